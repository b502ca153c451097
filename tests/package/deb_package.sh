#!/bin/sh
# cpack -G DEB from the build folder: the package's metadata, its
# dependencies from the shared libraries, its contents, and the programs
# unpacked into a private root run. Nothing is installed into the system.
#   deb_package.sh CPACK BUILD_DIR VERSION APP_ID
set -eu
cpack=$1 build=$2 version=$3 id=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log"; fail "cpack"; }
set -- "$tmp"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package, found: $*"
deb=$1

# What Debian's own checker says about the package (it warns that it runs as root).
lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; fail "lintian"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = karvelo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Homepage)" ] || fail "no Homepage"
field Description | grep -q "fittings" || fail "Description"

# Libraries found by dpkg-shlibdeps come with a version; the plug-ins are named by hand.
depends=$(field Depends)
has() { echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -q "^$1\$"; }
for d in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libcurl4 libsqlite3-0 pxlib1; do
    has "$d (>= .*)" || fail "Depends lacks $d with a version: $depends"
done
# libpq5's own shlibs file names no version.
for d in libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n libpq5; do
    has "$d" || fail "Depends lacks $d: $depends"
done

dpkg-deb -c "$deb" >"$tmp/contents"
awk '{ print $6 }' "$tmp/contents" >"$tmp/paths"
for f in ./usr/bin/karvelo ./usr/bin/kvf ./usr/share/applications/$id.desktop ./usr/share/mime/packages/$id.xml \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/man/man1/kvf.1.gz ./usr/share/man/man1/karvelo.1.gz ./usr/share/doc/karvelo/copyright \
         ./usr/share/karvelo/demo/KVFurniture.ini ./usr/share/karvelo/schema/catalog.sql; do
    grep -qx "$f" "$tmp/paths" || fail "not in the package: $f"
done
! grep -v -e '^\./$' -e '^\./usr/' "$tmp/paths" || fail "files outside /usr"
! grep -E '_test$|/bench|\.a$|/include/|/lib/' "$tmp/paths" || fail "build-only files in the package"
! awk '{ print $2 }' "$tmp/contents" | grep -vx 'root/root' || fail "files not owned by root"

# Unpacked into a private root, the stripped programs run and find their data there.
dpkg -x "$deb" "$tmp/root"
for b in kvf karvelo; do
    ! readelf -S "$tmp/root/usr/bin/$b" | grep -q debug_info || fail "$b is not stripped"
done
[ "$("$tmp/root/usr/bin/kvf" --version)" = "kvf $version" ] || fail "kvf --version"
[ "$(env -u DISPLAY "$tmp/root/usr/bin/karvelo" --version)" = "karvelo $version" ] || fail "karvelo --version"
KARVELO_REGISTRY=$tmp/registry.ini "$tmp/root/usr/bin/kvf" init-demo "$tmp/demo" >"$tmp/demo.log" 2>&1 \
    || { cat "$tmp/demo.log"; fail "kvf init-demo from the package"; }
KARVELO_REGISTRY=$tmp/registry.ini "$tmp/root/usr/bin/kvf" register list >"$tmp/list" \
    || fail "kvf register list"
grep -q "Д-001" "$tmp/list" || fail "the sample orders are not registered"
echo "package ok: $(basename "$deb"), Depends: $depends"
