#!/bin/sh
# How kvf scales with large selections, registers and reports, on the demo data:
#   - kvf selection create of 10 and of 100 order files of 100 positions each:
#     instructions (callgrind) and CPU seconds, and their ratio (linear: 10x),
#   - registering order files into a register of 100 and of 10,000 rows:
#     instructions inside TOrderRegister::insert per registered file,
#   - the demo quotation of an order of 100 positions to PDF: CPU seconds,
#     pages and milliseconds per page,
#   - whether a second run writes the same PDF bytes,
#   - hashes of the outputs, so a change of bytes shows. With BASE=/path/to/kvf
#     (another build) the selection outputs are compared with cmp and pages 1
#     and the middle page of both PDFs with ImageMagick (differing pixels).
#   bench/scale-figures.sh [REGISTER-ROWS]   (default 10000)
# Needs jq, valgrind, sqlite3, pdfinfo, pdftoppm and compare; build first:
# cmake --build --preset release --target kvf (KVF=/path/to/kvf measures another build).
set -eu
rows=${1:-10000}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release/src/app/kvf"
kvf=${KVF:-$build}
base=${BASE:-}
[ -x "$kvf" ] && [ -x "$build" ] || { echo "build first: cmake --build --preset release --target kvf" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KARVELO_REGISTRY="$work/registry.ini"
"$build" init-demo "$work/demo" >/dev/null
cat="$work/demo/catalog"

. "$root/bench/figures-lib.sh"

# 100 order files of 100 positions, each with its own number.
mkdir "$work/orders"
make_order 100 "$work/order.json"
i=1
while [ $i -le 100 ]; do
    jq --arg no "S-$i" '.OrderNo = $no' "$work/order.json" >"$work/o.json"
    "$build" calc "$work/o.json" --catalog "$cat" --save "$work/orders/o$i.kfo370" >/dev/null 2>&1
    i=$((i + 1))
done
files() { seq 1 "$1" | sed "s|.*|$work/orders/o&.kfo370|"; }

# ---- selection
selection() { # KVF COUNT OUT-NAME
    # shellcheck disable=SC2046
    count "$3" "$1" selection create "$work/$3.kfs370" $(files "$2") --catalog "$cat" --orders "$work/orders" \
        --date 01.01.2026
}
sel10=$(selection "$kvf" 10 sel10)
sel100=$(selection "$kvf" 100 sel100)
# shellcheck disable=SC2046
cpu10=$(cpu_seconds "$kvf" selection create "$work/t.kfs370" $(files 10) --catalog "$cat" --orders "$work/orders")
# shellcheck disable=SC2046
cpu100=$(cpu_seconds "$kvf" selection create "$work/t.kfs370" $(files 100) --catalog "$cat" --orders "$work/orders")
echo "kvf selection create, 10 orders x 100 positions: $sel10 instructions, $cpu10 s CPU"
echo "kvf selection create, 100 orders x 100 positions: $sel100 instructions, $cpu100 s CPU"
echo "selection 100 / 10 orders: $(echo "$sel100 $sel10" | awk '{ printf "%.1f", $1 / $2 }')x instructions," \
    "$(echo "$cpu100 $cpu10" | awk '{ printf "%.1f", $1 / $2 }')x CPU"
echo "selection output sha256 (10 / 100): $(sha256sum <"$work/sel10.txt" | cut -c1-16) / $(sha256sum <"$work/sel100.txt" | cut -c1-16)"
if [ -n "$base" ]; then
    # shellcheck disable=SC2046
    "$base" selection create "$work/b.kfs370" $(files 100) --catalog "$cat" --orders "$work/orders" \
        --date 01.01.2026 >"$work/base100.txt" 2>/dev/null
    cmp -s "$work/base100.txt" "$work/sel100.txt" && same=identical || same=DIFFERENT
    echo "selection output of 100 orders against BASE: $same"
fi

# ---- register
register() { # ROWS -> instructions per registered file
    d="$work/reg$1"
    mkdir -p "$d/Orders" "$d/Registry" "$d/Recycled" "$d/Archive"
    db="$d/Registry/register.sqlite"
    sqlite3 "$db" <"$root/data/schema/register.sql"
    # The rows as the program writes them: number key, and file key where the schema has one.
    if [ "$(sqlite3 "$db" "SELECT count(*) FROM pragma_table_info('OrderLst') WHERE name = 'FileKey'")" = 1 ]; then
        keycol=', FileKey'; keyval=", 'R'||i||'.KFO370'"
    else
        keycol=''; keyval=''
    fi
    sqlite3 "$db" "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < $1)
        INSERT INTO OrderLst (No, RegDate, Customer, Object, Address, Phone, Cost, Currency, OrderFile, NoKey$keycol)
        SELECT 'R-'||i, '2024-03-12', 'Customer '||i, 'Object', 'Address', '+7 900', 100.5, 1,
               '%/r'||i||'.kfo370', 'R-'||i$keyval FROM c;"
    for f in $(files 20); do cp "$f" "$d/Orders/"; done
    # shellcheck disable=SC2046
    total=$(count "reg$1" "--toggle-collect=kv::TOrderRegister::insert*" -- \
        "$kvf" register --data "$d" $(seq 1 20 | sed "s|.*|$d/Orders/o&.kfo370|"))
    [ "$(sqlite3 "$db" 'SELECT count(*) FROM OrderLst')" = $(($1 + 20)) ] || { echo "registering failed" >&2; exit 1; }
    echo $((total / 20))
}
ins100=$(register 100)
insn=$(register "$rows")
echo "register, instructions per insert: $ins100 at 100 rows, $insn at $rows rows" \
    "($(echo "$insn $ins100" | awk '{ printf "%.2f", $1 / $2 }')x)"

# ---- quotation
"$build" calc "$work/order.json" --catalog "$cat" --save "$work/q100.kfo370" >/dev/null 2>&1
template="$work/demo/reports/order_quotation.html"
cpu=$(cpu_seconds "$kvf" report "$work/q100.kfo370" --template "$template" --out "$work/q100.pdf")
pages=$(pdfinfo "$work/q100.pdf" | awk '/^Pages:/ { print $2 }')
echo "quotation of 100 positions to PDF: $cpu s CPU, $pages pages," \
    "$(echo "$cpu $pages" | awk '{ printf "%.0f", $1 * 1000 / $2 }') ms per page"
"$kvf" report "$work/q100.kfo370" --template "$template" --out "$work/q100b.pdf" >/dev/null 2>&1
cmp -s "$work/q100.pdf" "$work/q100b.pdf" && same=identical || same=DIFFERENT
echo "quotation PDF of a second run: $same bytes, sha256 $(sha256sum <"$work/q100.pdf" | cut -c1-16)"
if [ -n "$base" ]; then
    "$base" report "$work/q100.kfo370" --template "$template" --out "$work/base.pdf" >/dev/null 2>&1
    mid=$(((pages + 1) / 2))
    for p in 1 "$mid"; do
        pdftoppm -r 150 -png -f "$p" -l "$p" -singlefile "$work/q100.pdf" "$work/new"
        pdftoppm -r 150 -png -f "$p" -l "$p" -singlefile "$work/base.pdf" "$work/old"
        echo "quotation page $p against BASE, differing pixels at 150 dpi:" \
            "$(compare -metric AE "$work/new.png" "$work/old.png" null: 2>&1)"
    done
fi
