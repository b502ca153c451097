#!/bin/sh
# Opening every catalogue table from a folder and from a PostgreSQL server,
# the demo catalogue and the large synthetic one (bench_catalog_open), and
# the server's time as a multiple of the folder's (wall time; goal: at most
# 1.5). Starts a private server with scripts/pg-test-server.sh unless
# KARVELO_BENCH_PG_URI names one.
#   bench/catalog-open.sh [BENCHMARK_FILTER]     (e.g. Demo)
# Needs jq; build first: cmake --build --preset release --target bench_catalog_open
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench="$root/build/release/bench/bench_catalog_open"
[ -x "$bench" ] || { echo "build first: cmake --build --preset release --target bench_catalog_open" >&2; exit 1; }
work=$(mktemp -d)
. "$root/bench/pg-lib.sh"
trap 'pg_stop; rm -rf "$work"' EXIT
pg_server
export KARVELO_BENCH_PG_URI="$PG_ADMIN" KARVELO_REGISTRY="$work/registry.ini"
"$bench" --benchmark_filter="${1:-.}" --benchmark_out="$work/out.json" --benchmark_out_format=json >&2
jq -r '
  [.benchmarks[] | select(.error_occurred | not)] as $b
  | ($b[] | "\(.name): \(.real_time | . * 10 | round / 10) ms wall, \(.cpu_time | . * 10 | round / 10) ms CPU"),
    ("Demo", "Large") as $c
    | [$b[] | select(.name == "BM_Open\($c)_Folder" or .name == "BM_Open\($c)_Server")] as $p
    | if ($p | length) == 2
      then "\($c): server / folder = \(($p[] | select(.name | endswith("Server")) | .real_time)
                                     / ($p[] | select(.name | endswith("Folder")) | .real_time) * 100 | round / 100)"
      else empty end' "$work/out.json"
