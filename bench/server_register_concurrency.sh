#!/usr/bin/env bash
# Workplaces registering orders into one register on a PostgreSQL server at
# the same time, three ways:
#   distinct  P kvf processes register N different orders each: P*N rows
#   same      P kvf processes register the same M numbers: exactly M rows
#   kill      P workers register K orders each, one kvf process per order,
#             while random registrars are killed with SIGKILL: every order a
#             worker saw committed is there, with its cost; no number twice
# Prints what it found; the exit status is 0 only when every check held.
#
#   bench/server_register_concurrency.sh [P] [N] [M] [K] [KVF]
#
# The server: KARVELO_BENCH_PG_URI (a maintenance database where this script
# may create its own), else a private one started here and stopped at the end.
set -euo pipefail
P=${1:-8}
N=${2:-250}
M=${3:-100}
K=${4:-40}
root=$(cd "$(dirname "$0")/.." && pwd)
KVF=$(realpath "${5:-$root/build/release/src/app/kvf}")
WORK=$(mktemp -d)
. "$root/bench/pg-lib.sh"
trap 'pg_stop; rm -rf "$WORK"' EXIT
export KARVELO_REGISTRY=$WORK/registry.ini

pg_server
pg_fresh_db kv_bench_register
URI=$PG_URI
sql() { psql -qAt "$URI" -c "$1"; }

"$KVF" init-demo "$WORK/demo" --name bench --database "$URI" >/dev/null
DATA=$WORK/demo/data
cat >"$WORK/order.json" <<'EOF'
{"OrderNo": "ZZ-000000", "Customer": "Нагрузка", "ObjectName": "Проверка реестра",
 "Positions": [{"Shape": {"Kind": 0, "B": 700, "H": 1400}}]}
EOF
"$KVF" calc "$WORK/order.json" --config bench --save "$WORK/template.kfo370" >/dev/null
# Order files: numbers of the template's length (9), so the bytes are replaced in place.
python3 - "$WORK/template.kfo370" "$WORK/files" "$P" "$N" "$M" "$K" <<'EOF'
import sys, pathlib
template = pathlib.Path(sys.argv[1]).read_bytes()
out = pathlib.Path(sys.argv[2]); p, n, m, k = map(int, sys.argv[3:7])
assert template.count(b"ZZ-000000") == 1
def write(d, name, no):
    assert len(no) == 9, no
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(template.replace(b"ZZ-000000", no.encode()))
for w in range(p):
    for i in range(n):
        write(out / "distinct" / str(w), f"{i:06d}.kfo370", f"D{w}-{i:06d}")
    for i in range(m):  # the same numbers for every process, in another letter case for odd ones
        write(out / "same" / str(w), f"{i:06d}.kfo370", (f"s-{i:07d}" if w % 2 else f"S-{i:07d}"))
    for i in range(k):
        write(out / "kill" / str(w), f"{i:06d}.kfo370", f"K{w}-{i:06d}")
EOF

failed=0
check() { # what, expected, found
    if [ "$2" = "$3" ]; then echo "  ok   $1: $3"; else echo "  FAIL $1: expected $2, found $3"; failed=1; fi
}
elapsed() { echo "$(date +%s.%N) - $1" | bc; }

echo "distinct: $P processes x $N orders"
sql 'DELETE FROM "OrderLst"'
start=$(date +%s.%N)
for w in $(seq 0 $((P - 1))); do
    "$KVF" register --config bench "$WORK"/files/distinct/$w/*.kfo370 >"$WORK/d$w.out" 2>"$WORK/d$w.err" &
done
rcs=0
for job in $(jobs -p); do wait "$job" || rcs=$((rcs + 1)); done
echo "  $(elapsed "$start") s"
check "failed processes" 0 "$rcs"
check "rows" $((P * N)) "$(sql 'SELECT count(*) FROM "OrderLst" WHERE "No" LIKE '"'D%'")"
check "distinct numbers" $((P * N)) "$(sql 'SELECT count(DISTINCT "NoKey") FROM "OrderLst"')"

echo "same: $P processes x the same $M numbers (half of them in lower case)"
sql 'DELETE FROM "OrderLst"'
start=$(date +%s.%N)
for w in $(seq 0 $((P - 1))); do
    "$KVF" register --config bench "$WORK"/files/same/$w/*.kfo370 >"$WORK/s$w.out" 2>"$WORK/s$w.err" &
done
for job in $(jobs -p); do wait "$job" || true; done
echo "  $(elapsed "$start") s"
check "rows" "$M" "$(sql 'SELECT count(*) FROM "OrderLst"')"
check "distinct numbers" "$M" "$(sql 'SELECT count(DISTINCT "NoKey") FROM "OrderLst"')"
added=0
for w in $(seq 0 $((P - 1))); do
    n=$(sed -n 's/^\([0-9]*\) registered$/\1/p' "$WORK/s$w.out")
    added=$((added + ${n:-0}))
done
check "rows the processes reported as added" "$M" "$added"

echo "kill: $P workers x $K orders, one registrar per order, random SIGKILLs"
sql 'DELETE FROM "OrderLst"'
start=$(date +%s.%N)
for w in $(seq 0 $((P - 1))); do
    (
        for f in "$WORK"/files/kill/$w/*.kfo370; do
            if "$KVF" register --config bench "$f" >/dev/null 2>&1; then
                echo "K$w-$(basename "$f" .kfo370)" >>"$WORK/committed"
            fi
        done
    ) 2>/dev/null &
done
killed=0
while [ -n "$(jobs -rp)" ]; do
    sleep "0.$((RANDOM % 5 + 1))"
    victim=$(pgrep -f "$KVF register --config bench" | shuf -n 1 || true)
    if [ -n "$victim" ] && kill -9 "$victim" 2>/dev/null; then killed=$((killed + 1)); fi
done
wait || true
echo "  $(elapsed "$start") s, $killed registrars killed"
committed=$(sort -u "$WORK/committed" | wc -l)
sort -u "$WORK/committed" >"$WORK/committed.sorted"
sql 'SELECT "No" FROM "OrderLst" ORDER BY 1' | sort >"$WORK/present"
lost=$(comm -23 "$WORK/committed.sorted" "$WORK/present" | wc -l)
echo "  committed $committed, present $(wc -l <"$WORK/present"), killed before commit $(comm -13 "$WORK/committed.sorted" "$WORK/present" | wc -l) (present but unreported)"
check "committed rows lost" 0 "$lost"
check "duplicate numbers" 0 "$(sql 'SELECT count(*) - count(DISTINCT "NoKey") FROM "OrderLst"')"
check "rows without their customer or file" 0 \
    "$(sql 'SELECT count(*) FROM "OrderLst" WHERE "Customer" <> '"'Нагрузка'"' OR "OrderFile" = '"''"'')"
exit $failed
