#!/usr/bin/env bash
# Kills kvf at random moments while it writes, and looks at what is left.
#
#   bench/kill_during_save.sh [ROUNDS] [KVF]
#
# Orders: "kvf calc --save" writes two different orders in turn over one
# file; after a SIGKILL the file must be the old one byte for byte or a
# complete new one that loads. Register: "kvf register" enters 50 order files; after a SIGKILL
# the database must pass SQLite's integrity check, open for the next kvf, and
# every row in it must name an existing file. ROUNDS (100 by default) of each.
# Prints the counts; the exit status is 0 only when nothing was damaged.
set -euo pipefail
ROUNDS=${1:-100}
KVF=${2:-$(dirname "$0")/../build/release/src/app/kvf}
KVF=$(realpath "$KVF")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export KARVELO_REGISTRY=$WORK/registry.ini

"$KVF" init-demo "$WORK/demo" >/dev/null
CATALOG=$WORK/demo/catalog
DATA=$WORK/demo/data
ORDER=$(ls "$DATA"/Orders/*.kfo370 | head -1)

# A random delay within the run time of one command (its start included).
measure() {
    local s e
    s=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    e=$(date +%s%N)
    echo $(((e - s) / 1000))
}
killAfter() { # within span microseconds: command...
    local span=$1 us
    shift
    us=$(((RANDOM * 32768 + RANDOM) % (span + 1)))
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(printf '%d.%06d' $((us / 1000000)) $((us % 1000000)))"
    kill -9 "$pid" 2>/dev/null || true
    local rc
    wait "$pid" 2>/dev/null && rc=0 || rc=$?
    [ "$rc" -ne 137 ] || killed=$((killed + 1))
}

# ---- orders: two different orders saved in turn over one file
SAMPLES=("$WORK"/demo/samples/01_*.json "$WORK"/demo/samples/06_*.json)
"$KVF" calc "${SAMPLES[0]}" --catalog "$CATALOG" --save "$WORK/order.kfo370" >/dev/null 2>&1
span=$(measure "$KVF" calc "${SAMPLES[1]}" --catalog "$CATALOG" --save "$WORK/order.kfo370")
killed=0 old=0 new=0 damaged=0 leftovers=0
for i in $(seq 1 "$ROUNDS"); do
    cp "$WORK/order.kfo370" "$WORK/before.kfo370"
    killAfter "$span" "$KVF" calc "${SAMPLES[$((i % 2))]}" --catalog "$CATALOG" --save "$WORK/order.kfo370"
    if cmp -s "$WORK/order.kfo370" "$WORK/before.kfo370"; then
        old=$((old + 1))
    elif "$KVF" recalc "$WORK/order.kfo370" --catalog "$CATALOG" >/dev/null 2>&1; then
        new=$((new + 1))
    else
        damaged=$((damaged + 1))
        cp "$WORK/before.kfo370" "$WORK/order.kfo370"
    fi
done
leftovers=$(find "$WORK" -maxdepth 1 -name 'order.kfo370?*' | wc -l)
printf 'order saves: %d rounds (one save %d ms), killed while running %d; old file intact %d, new file complete %d, damaged %d; temporary files left %d\n' \
    "$ROUNDS" $((span / 1000)) "$killed" "$old" "$new" "$damaged" "$leftovers"
status=0
[ "$damaged" -eq 0 ] || status=1

# ---- register
mkdir -p "$DATA/Orders/kill"
cat >"$WORK/order.json" <<'EOF'
{"OrderNo": "ZZ-000000", "Customer": "Проверка", "Positions": [{"Shape": {"Kind": 0, "B": 700, "H": 1400}}]}
EOF
"$KVF" calc "$WORK/order.json" --catalog "$CATALOG" --save "$WORK/template.kfo370" >/dev/null
python3 - "$WORK/template.kfo370" "$DATA/Orders/kill" <<'EOF'
import sys, pathlib
t = pathlib.Path(sys.argv[1]).read_bytes()
assert t.count(b"ZZ-000000") == 1
for i in range(1, 51):
    (pathlib.Path(sys.argv[2]) / f"k{i:02d}.kfo370").write_bytes(t.replace(b"ZZ-000000", f"KK-{i:06d}".encode()))
EOF
files=("$DATA"/Orders/kill/*.kfo370)
"$KVF" register --data "$DATA" clear >/dev/null
span=$(measure "$KVF" register --data "$DATA" "${files[@]}")
killed=0 bad=0 orphans=0 unopened=0 partial=0
for i in $(seq 1 "$ROUNDS"); do
    "$KVF" register --data "$DATA" clear >/dev/null
    killAfter "$span" "$KVF" register --data "$DATA" "${files[@]}"
    check=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("PRAGMA integrity_check").fetchone()[0])' \
        "$DATA/Registry/register.sqlite" 2>&1 || true)
    [ "$check" = ok ] || bad=$((bad + 1))
    if list=$("$KVF" register --data "$DATA" list 2>/dev/null); then
        rows=$(printf '%s' "$list" | grep -c '^KK-' || true)
        [ "$rows" -gt 0 ] && [ "$rows" -lt 50 ] && partial=$((partial + 1))
        while read -r file; do
            [ -z "$file" ] || [ -f "$file" ] || orphans=$((orphans + 1))
        done < <(printf '%s\n' "$list" | cut -f7)
    else
        unopened=$((unopened + 1))
    fi
done
printf 'register writes: %d rounds (50 files in %d ms), killed while running %d, stopped part way %d; integrity check failed %d, not opened by the next kvf %d, rows without their file %d\n' \
    "$ROUNDS" $((span / 1000)) "$killed" "$partial" "$bad" "$unopened" "$orphans"
[ "$bad" -eq 0 ] && [ "$unopened" -eq 0 ] && [ "$orphans" -eq 0 ] || status=1
exit $status
