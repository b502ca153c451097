#!/usr/bin/env bash
# Two workplaces registering orders into one register at the same time: two
# kvf processes each register N different order files (1000 by default) into
# the same register database; afterwards every one of the 2N rows must be
# there. Prints the time of each process and the rows found; the exit status
# is 0 only when no row was lost and neither process failed.
#
#   bench/register_concurrency.sh [N] [KVF]
#
# SEQUENTIAL=1 runs the two processes one after the other, for comparison.
#
#   bench/register_concurrency.sh recycle [ROUNDS] [KVF]
#
# One workplace removes an order with "remove --recycle" while another
# registers the same file, ROUNDS times (100 by default). Counts the rounds
# that leave a row whose file is gone (and how each round ended); the exit
# status is 0 only when there is none.
set -euo pipefail
MODE=count
if [ "${1:-}" = recycle ]; then
    MODE=recycle
    shift
    N=${1:-100}
else
    N=${1:-1000}
fi
KVF=${2:-$(dirname "$0")/../build/release/src/app/kvf}
KVF=$(realpath "$KVF")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# kvf init-demo writes its configuration into this file, not the user's.
export KARVELO_REGISTRY=$WORK/registry.ini

"$KVF" init-demo "$WORK/demo" >/dev/null
DATA=$WORK/demo/data
# One priced order as the template; the copies differ only in the number,
# which has the same length in each, so the bytes can be replaced in place.
cat >"$WORK/order.json" <<'EOF'
{"OrderNo": "ZZ-000000", "Customer": "Нагрузка", "ObjectName": "Проверка реестра",
 "Positions": [{"Shape": {"Kind": 0, "B": 700, "H": 1400}}]}
EOF
"$KVF" calc "$WORK/order.json" --catalog "$WORK/demo/catalog" --save "$WORK/template.kfo370" >/dev/null
if [ "$MODE" = recycle ]; then
    mkdir -p "$DATA/Orders/race"
    orphans=0 refused=0 again=0
    for i in $(seq 1 "$N"); do
        no=$(printf 'RR-%06d' "$i")
        f="$DATA/Orders/race/r$i.kfo370"
        python3 -c 'import sys, pathlib; t = pathlib.Path(sys.argv[1]).read_bytes(); pathlib.Path(sys.argv[2]).write_bytes(t.replace(b"ZZ-000000", sys.argv[3].encode()))' \
            "$WORK/template.kfo370" "$f" "$no"
        "$KVF" register --data "$DATA" "$f" >/dev/null
        "$KVF" register --data "$DATA" remove "$no" --recycle >/dev/null 2>&1 &
        "$KVF" register --data "$DATA" "$f" >"$WORK/again.out" 2>/dev/null &
        wait || true
        if grep -q '^1 registered' "$WORK/again.out"; then again=$((again + 1)); else refused=$((refused + 1)); fi
        row=$("$KVF" register --data "$DATA" list | grep "^$no	" || true)
        if [ -n "$row" ]; then
            file=$(printf '%s' "$row" | cut -f7)
            [ -f "$file" ] || orphans=$((orphans + 1))
            "$KVF" register --data "$DATA" remove "$no" --keep >/dev/null
        fi
    done
    printf 'rounds: %d; registered again after the removal: %d, refused: %d; rows left without their file: %d\n' \
        "$N" "$again" "$refused" "$orphans"
    [ "$orphans" -eq 0 ]
    exit
fi

python3 - "$WORK/template.kfo370" "$DATA/Orders" "$N" <<'EOF'
import sys, pathlib
template = pathlib.Path(sys.argv[1]).read_bytes()
out = pathlib.Path(sys.argv[2]); n = int(sys.argv[3])
assert template.count(b"ZZ-000000") == 1
for w in ("A", "B"):
    d = out / w
    d.mkdir(parents=True, exist_ok=True)
    for i in range(1, n + 1):
        no = f"{w}{w}-{i:06d}".encode()
        (d / f"{w}{i:06d}.kfo370").write_bytes(template.replace(b"ZZ-000000", no))
EOF

run() {
    local w=$1 start end
    start=$(date +%s.%N)
    if "$KVF" register --data "$DATA" "$DATA"/Orders/$w/*.kfo370 >"$WORK/$w.out" 2>"$WORK/$w.err"; then
        echo 0 >"$WORK/$w.rc"
    else
        echo $? >"$WORK/$w.rc"
    fi
    end=$(date +%s.%N)
    echo "$end - $start" | bc >"$WORK/$w.time"
}
start=$(date +%s.%N)
if [ "${SEQUENTIAL:-0}" = 1 ]; then
    run A
    run B
else
    run A & run B &
    wait
fi
total=$(echo "$(date +%s.%N) - $start" | bc)

# The demo's own orders are registered as well: count the two processes' rows.
"$KVF" register --data "$DATA" list >"$WORK/list.txt"
rowsA=$(grep -cE '^AA-[0-9]{6}	' "$WORK/list.txt" || true)
rowsB=$(grep -cE '^BB-[0-9]{6}	' "$WORK/list.txt" || true)
rows=$((rowsA + rowsB))
status=0
for w in A B; do
    printf 'process %s: %s, exit %s, %s s\n' "$w" "$(cat "$WORK/$w.out")" "$(cat "$WORK/$w.rc")" "$(cat "$WORK/$w.time")"
    if [ "$(cat "$WORK/$w.rc")" != 0 ]; then
        status=1
        head -5 "$WORK/$w.err"
    fi
done
printf 'both together: %s s\nrows in the register: %d of %d (A %d, B %d)\n' "$total" "$rows" $((2 * N)) "$rowsA" "$rowsB"
[ "$rowsA" -eq "$N" ] && [ "$rowsB" -eq "$N" ] || status=1
exit $status
