#!/bin/sh
# Instructions per sash of the fittings selection, counted by callgrind over
# the selection runs only (catalogue loading and each position's first
# selection excluded), on two catalogues:
#   - the standard synthetic catalogue (100,000 articles, 5,000 sets) and its
#     1,000-position order (kvf gen-catalog),
#   - the demo catalogue with an order that cycles every position of the
#     twelve demo orders (each position with its order's systems, rebate,
#     stulp, opening and dorn).
#   bench/sash-figures.sh [SASHES]   (default 400)
# BENCH=/path/to/bench_engine measures another build. Needs jq and valgrind;
# build first: cmake --build --preset release --target bench_engine kvf
set -eu
sashes=${1:-400}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
kvf="$build/src/app/kvf"
bench=${BENCH:-$build/bench/bench_engine}
[ -x "$bench" ] && [ -x "$kvf" ] || {
    echo "build first: cmake --build --preset release --target bench_engine kvf" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KARVELO_REGISTRY="$work/registry.ini"

per_sash() { # NAME CATALOG ORDER -> instructions per sash
    KARVELO_BENCH_CATALOG="$2" KARVELO_BENCH_ORDER="$3" \
        valgrind --tool=callgrind --callgrind-out-file="$work/$1.cg" --collect-atstart=no "$bench" --sashes "$sashes" \
        >"$work/$1.out" 2>"$work/$1.err" || { cat "$work/$1.err" >&2; exit 1; }
    total=$(callgrind_annotate "$work/$1.cg" 2>/dev/null |
        awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }')
    echo $((total / sashes))
}

"$kvf" gen-catalog "$work/synthetic" --articles 100000 --sets 5000 --orders 1000 >/dev/null
"$kvf" init-demo "$work/demo" >/dev/null
jq -s '
    [ .[] as $o | $o.Positions[]
      | . + { FurnSys: (.FurnSys // $o.FurnSys), ProfSys: (.ProfSys // $o.ProfSys),
              FurnColor: (.FurnColor // $o.FurnColor), FalzType: (.FalzType // $o.FalzType),
              StulpType: (.StulpType // $o.StulpType), OpenType: (.OpenType // $o.OpenType) }
      | if .Sash1 then .Sash1.Dorn = (.Sash1.Dorn // $o.DornType) else . end
      | if .Sash2 then .Sash2.Dorn = (.Sash2.Dorn // $o.DornType) else . end ] as $all
    | .[0] + { Positions: [ $all | to_entries[] | .value + { PosNo: (.key + 1 | tostring) } ] }' \
    "$root"/data/demo/orders/*.json >"$work/demo.json"

echo "sashes counted: $sashes"
echo "selection per sash, synthetic catalogue: $(per_sash synthetic "$work/synthetic" "$work/synthetic/orders/bench-1000.json")"
echo "selection per sash, demo: $(per_sash demo "$work/demo/catalog" "$work/demo.json")"
