#!/usr/bin/env bash
# Pictures of the desktop program on a 1024x768 screen, on the demo
# configuration: the main window with the register and an order, the open
# dialog, the position dialog and the fittings dialog.
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]   (default: build/release docs/screenshots)
# Needs xvfb-run, xdotool and import (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
out=$(realpath "${2:-docs/screenshots}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KARVELO_REGISTRY=$work/registry.ini
"$build/src/app/kvf" init-demo "$work/demo" >/dev/null
order=$(ls "$work"/demo/data/Orders/*.kfo370 | sort | sed -n 8p)

cat >"$work/drive.sh" <<DRIVE
#!/usr/bin/env bash
set -u
shot() { sleep 1.5; import -window root "$out/\$1.png"; }
# The keys go to whichever window has the focus; each step waits for its window.
wait_for() { for _ in \$(seq 60); do xdotool search --onlyvisible --name "\$1" >/dev/null 2>&1 && return 0; sleep 0.25; done; echo "no window \$1" >&2; }
"$build/src/app/karvelo" /nopresentation "$order" &
pid=\$!
wait_for '^Конфигурация$'; sleep 0.5; xdotool key Return        # the demo configuration
wait_for '^Курсы валют'; sleep 0.5; xdotool key Escape          # today's rates as they are
# Without a window manager the keys go where the input focus was put.
focus() { xdotool search --onlyvisible --name "\$1" windowfocus --sync >/dev/null 2>&1; sleep 0.3; }
wait_for '^Karvelo'; sleep 3
focus '^Karvelo'
shot main-window
xdotool key ctrl+o; wait_for '^Открыть\.\.\.$'
shot file-dialog
focus '^Открыть'; xdotool key Escape; sleep 0.5
focus '^Karvelo'; xdotool key Insert; wait_for '^Новая позиция$'
focus '^Новая позиция$'
xdotool key Tab Tab Tab Tab Down   # the figure, chosen with the keys
shot position-dialog
xdotool key Return; wait_for '^Фурнитура$'
shot fittings-dialog
focus '^Фурнитура$'; xdotool key Escape; sleep 0.5
kill \$pid 2>/dev/null
wait \$pid 2>/dev/null
true
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/drive.sh"
echo "pictures in $out"
