#!/bin/sh
# cmake --install into an empty prefix: the tree validates, both programs tell
# the same version, the installed kvf reads its data from the installed tree.
#   install_tree.sh CMAKE BUILD_DIR VERSION APP_ID
set -eu
cmake=$1 build=$2 version=$3 id=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

p=$tmp/prefix
"$cmake" --install "$build" --prefix "$p" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "cmake --install"; }

desktop=$p/share/applications/$id.desktop
metainfo=$p/share/metainfo/$id.metainfo.xml
for f in bin/karvelo bin/kvf share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/kvf.1.gz share/man/man1/karvelo.1.gz share/doc/karvelo/copyright \
         share/karvelo/demo/KVFurniture.ini share/karvelo/demo/02_catalog.sql share/karvelo/schema/catalog.sql; do
    [ -f "$p/$f" ] || fail "not installed: $f"
done

desktop-file-validate "$desktop" || fail "desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "metainfo"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = "karvelo %F" ] || fail "Exec line"
grep -q "^MimeType=application/x-karvelo-order;application/x-karvelo-selection;\$" "$desktop" || fail "MimeType line"
grep -q "^Icon=$id\$" "$desktop" || fail "Icon line"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release is not $version"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "metainfo licence"
grep -q "^License: MIT\$" "$p/share/doc/karvelo/copyright" || fail "copyright licence"

# One version, and --version needs no display.
kvf_v=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$p/bin/kvf" --version)
karvelo_v=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$p/bin/karvelo" --version)
[ "$kvf_v" = "kvf $version" ] || fail "kvf --version: $kvf_v"
[ "$karvelo_v" = "karvelo $version" ] || fail "karvelo --version: $karvelo_v"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$p/bin/karvelo" --help | grep -q -- "--no-presentation" \
    || fail "karvelo --help"

# The file types: both signatures as magic, the three name patterns.
update-mime-database "$p/share/mime" >"$tmp/mime.log" 2>&1 || { cat "$tmp/mime.log"; fail "update-mime-database"; }
for g in "application/x-karvelo-order:\*.kfo370" "application/x-karvelo-order:\*.kfo" \
         "application/x-karvelo-selection:\*.kfs370"; do
    grep -q ":$g\$" "$p/share/mime/globs2" || fail "glob $g"
done

# The manual pages format without warnings, and kvf(1) has every command.
for m in kvf karvelo; do
    w=$(zcat "$p/share/man/man1/$m.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$w" ] || fail "$m.1: $w"
done
commands=$("$p/bin/kvf" --help | awk '/^commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || fail "kvf --help lists no commands"
zcat "$p/share/man/man1/kvf.1.gz" | sed 's/\\-/-/g' >"$tmp/kvf.1"
for c in $commands; do
    grep -q "^\.SS \"kvf $c" "$tmp/kvf.1" || fail "kvf(1) lacks the command $c"
done

# The installed kvf takes the demo from below its own prefix ...
KARVELO_REGISTRY=$tmp/registry.ini "$p/bin/kvf" init-demo "$tmp/demo" >"$tmp/demo.log" 2>&1 \
    || { cat "$tmp/demo.log"; fail "installed kvf init-demo"; }
[ -f "$tmp/demo/catalog/catalog.sqlite" ] || fail "no demo catalogue"
ls "$tmp/demo/data/Orders/"*.kfo370 >/dev/null 2>&1 || fail "no sample orders"
# ... and never from the sources it was built from.
mv "$p/share/karvelo/demo" "$p/share/karvelo/moved"
if KARVELO_REGISTRY=$tmp/registry2.ini "$p/bin/kvf" init-demo "$tmp/demo2" >"$tmp/demo2.log" 2>&1; then
    fail "init-demo succeeded without the installed data"
fi
grep -q "$p/share/karvelo" "$tmp/demo2.log" || { cat "$tmp/demo2.log"; fail "message does not name the data folder"; }
echo "install tree ok: $p"
