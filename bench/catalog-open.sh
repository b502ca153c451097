#!/bin/sh
# Opening every catalogue table from a folder and from a PostgreSQL server,
# the demo catalogue and the large synthetic one (bench_catalog_open), and
# the server's cost as a multiple of the folder's (goal: at most 1.5), as
# wall time and as CPU time with the server process's included; medians of
# REPS runs (default 5). On a busy machine the wall time mostly measures
# waiting for a core. Starts a private server (bench/pg-lib.sh) unless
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
"$bench" --benchmark_filter="${1:-.}" --benchmark_repetitions="${REPS:-5}" --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/out.json" --benchmark_out_format=json >&2
# Medians of the repetitions; the server's CPU time is its process's for the
# connection, which the benchmark's CPU time (this process's) leaves out.
jq -r '
  def r: . * 10 | round / 10;
  [.benchmarks[] | select((.error_occurred | not) and .aggregate_name == "median")] as $b
  | ($b[] | "\(.run_name): \(.real_time | r) ms wall, \(.cpu_time | r) ms CPU"
            + (if .server_cpu_ms then " + \(.server_cpu_ms | r) ms server CPU" else "" end)),
    ("Demo", "Large") as $c
    | [$b[] | select(.run_name | startswith("BM_Open\($c)_Server"))] as $s
    | [$b[] | select(.run_name | startswith("BM_Open\($c)_Folder"))] as $f
    | if ($s | length) == 1 and ($f | length) == 1
      then "\($c): server / folder = \($s[0].real_time / $f[0].real_time * 100 | round / 100) wall, "
           + "\(($s[0].cpu_time + ($s[0].server_cpu_ms // 0)) / $f[0].cpu_time * 100 | round / 100) CPU (the server'"'"'s included)"
      else empty end' "$work/out.json"
