#!/usr/bin/env bash
# Time of `kvf db copy` for a catalogue, both directions: a folder of SQLite
# files to a server database, and that server database back to a new folder.
# Prints wall and CPU time of kvf and, for a private server, the CPU time the
# server spent; checks that every table arrives with its rows unchanged.
#
#   bench/db_copy.sh [ARTICLES] [SETS] [KVF]      synthetic catalogue (default
#                                                  100000 articles, 5000 sets)
#   KARVELO_BENCH_CATALOG=DIR bench/db_copy.sh    an existing folder instead
#
# The server: KARVELO_BENCH_PG_URI (a maintenance database where this script
# may create its own), else a private one started here and stopped at the end.
set -euo pipefail
ARTICLES=${1:-100000}
SETS=${2:-5000}
root=$(cd "$(dirname "$0")/.." && pwd)
KVF=$(realpath "${3:-$root/build/release/src/app/kvf}")
WORK=$(mktemp -d)
. "$root/bench/pg-lib.sh"
trap 'pg_stop; rm -rf "$WORK"' EXIT
export KARVELO_REGISTRY=$WORK/registry.ini

SRC=${KARVELO_BENCH_CATALOG:-}
if [ -z "$SRC" ]; then
    SRC=$WORK/source
    "$KVF" gen-catalog "$SRC" --articles "$ARTICLES" --sets "$SETS" --orders 1 >/dev/null
fi
pg_server
DB=kv_bench_copy
pg_fresh_db $DB
URI=$PG_URI

# CPU seconds of the server's finished backends (the postmaster reaps them,
# so first wait until the copy's sessions have gone).
server_cpu() {
    [ -n "$PG_DIR" ] || { echo 0; return; }
    local pid
    while [ "$(psql -qAt "$PG_ADMIN" -c "SELECT count(*) FROM pg_stat_activity WHERE datname = '$DB'")" != 0 ]; do
        sleep 0.2
    done
    sleep 0.5
    pid=$(head -1 "$PG_DIR/data/postmaster.pid")
    awk -v hz="$(getconf CLK_TCK)" '{ print ($16 + $17) / hz }' "/proc/$pid/stat"
}

run() { # label, source, target
    local before after
    before=$(server_cpu)
    /usr/bin/time -f "%e %U %S" -o "$WORK/time" "$KVF" db copy "$2" "$3" >"$WORK/out"
    after=$(server_cpu)
    read -r wall user sys <"$WORK/time"
    printf '%-16s wall %7.2f s   kvf cpu %7.2f s (user %.2f, sys %.2f)   server cpu %s\n' "$1" "$wall" \
        "$(echo "$user + $sys" | bc)" "$user" "$sys" \
        "$([ -n "$PG_DIR" ] && printf '%.2f s' "$(echo "$after - $before" | bc)" || echo "n/a")"
    grep KMDB_Catalog "$WORK/out"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
run "folder -> server" "$SRC" "$URI"
mkdir "$WORK/back"
run "server -> folder" "$URI" "$WORK/back"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# Every table the same, row for row, in both files.
status=0
for t in $(sqlite3 "$SRC/catalog.sqlite" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"); do
    a=$(sqlite3 "$SRC/catalog.sqlite" "SELECT * FROM \"$t\" ORDER BY rowid" | md5sum)
    b=$(sqlite3 "$WORK/back/catalog.sqlite" "SELECT * FROM \"$t\" ORDER BY rowid" | md5sum)
    if [ "$a" != "$b" ]; then
        echo "table $t differs after the round trip"
        status=1
    fi
done
[ $status -eq 0 ] && echo "round trip: every table identical"
exit $status
