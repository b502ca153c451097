#!/bin/sh
# Instruction counts (callgrind, machine-independent) of kvf on the demo data:
#   - kvf show of an order of N positions (whole process),
#   - kvf calc of that order and of 1 position: the marginal cost per position,
#   - the output of the kvf runs and of kvf calc of each demo order, hashed,
#     so a change of bytes shows.
# The order cycles every position of the twelve demo orders (each position
# carries its order's systems, rebate, stulp, opening and dorn).
#   - peak memory of kvf calc of an order of M positions (GNU time, natively),
#   - kvf calc of one position on the large synthetic catalogue (100,000
#     articles, 5,000 sets): instructions, output hash and peak memory, which
#     is mostly opening the catalogue (LARGE=0 skips it).
#   bench/perf-figures.sh [POSITIONS [PEAK_POSITIONS]]   (default 1000 10000)
# bench/catalog-open.sh compares opening from a folder and from a server.
# Needs jq and valgrind; build first: cmake --build --preset release --target kvf
# (KVF=/path/to/kvf measures another build; the demo is made with this tree's).
set -eu
n=${1:-1000}
m=${2:-10000}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release/src/app/kvf"
kvf=${KVF:-$build}
[ -x "$kvf" ] && [ -x "$build" ] || { echo "build first: cmake --build --preset release --target kvf" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KARVELO_REGISTRY="$work/registry.ini"
"$build" init-demo "$work/demo" >/dev/null
cat="$work/demo/catalog"

. "$root/bench/figures-lib.sh"

make_order 1 "$work/one.json"
make_order "$n" "$work/big.json"
"$build" calc "$work/big.json" --catalog "$cat" --save "$work/big.kfo370" >/dev/null 2>&1

show=$(count show "$kvf" show "$work/big.kfo370")
calc1=$(count calc1 "$kvf" calc "$work/one.json" --catalog "$cat")
calcn=$(count calcn "$kvf" calc "$work/big.json" --catalog "$cat")
echo "positions: $n"
echo "kvf show, whole process: $show"
echo "kvf calc of 1 position: $calc1"
echo "kvf calc of $n positions: $calcn"
echo "kvf calc per position: $(( (calcn - calc1) / (n - 1) ))"
echo "kvf calc output sha256 (1 / $n): $(sha256sum <"$work/calc1.txt" | cut -c1-16) / $(sha256sum <"$work/calcn.txt" | cut -c1-16)"
for f in "$root"/data/demo/orders/*.json; do "$kvf" calc "$f" --catalog "$cat" 2>/dev/null; done >"$work/demo.txt"
echo "kvf calc of each demo order, output sha256: $(sha256sum <"$work/demo.txt" | cut -c1-16)"
echo "kvf show output sha256: $(sha256sum <"$work/show.txt" | cut -c1-16)"

if [ -x /usr/bin/time ]; then
    make_order "$m" "$work/peak.json"
    /usr/bin/time -f %M -o "$work/peak.kb" "$kvf" calc "$work/peak.json" --catalog "$cat" >/dev/null 2>&1
    echo "kvf calc of $m positions, peak memory: $(( $(cat "$work/peak.kb") / 1024 )) MB"
fi

# Opening the large synthetic catalogue: kvf calc of one position on it,
# instructions of the whole process and peak memory (skip with LARGE=0).
if [ "${LARGE:-1}" != 0 ]; then
    mkdir "$work/large"
    "$build" gen-catalog "$work/large" --articles 100000 --sets 5000 --orders 1 >/dev/null
    large1=$(count large1 "$kvf" calc "$work/large/orders/bench-1.json" --catalog "$work/large")
    echo "large catalogue, kvf calc of 1 position: $large1"
    echo "large catalogue, kvf calc output sha256: $(sha256sum <"$work/large1.txt" | cut -c1-16)"
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M -o "$work/large.kb" "$kvf" calc "$work/large/orders/bench-1.json" --catalog "$work/large" >/dev/null 2>&1
        echo "large catalogue, kvf calc of 1 position, peak memory: $(( $(cat "$work/large.kb") / 1024 )) MB"
    fi
fi
