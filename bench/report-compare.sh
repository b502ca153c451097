#!/bin/sh
# Whether two kvf builds print the same reports, and how long the large
# quotation takes with each:
#   - every demo order with the quotation and the fittings template, and the
#     quotation of an order of 100 positions, written to PDF by both builds;
#   - compared as text (pdftotext -layout), as word boxes (pdftotext -bbox)
#     and as page images (pdftoppm, every page, 60 dpi, differing pixels);
#   - whether a second run of NEW writes the same PDF bytes;
#   - CPU seconds (user + sys) of the 100-position quotation: the median of
#     RUNS runs of each build, the builds alternating.
#   bench/report-compare.sh OLD-KVF NEW-KVF [RUNS]   (default 5)
# A kvf finds its program data beside its build directory: keep the old
# binary inside a build tree (e.g. copy it to build/release/src/app/kvf.old).
# Needs jq, pdftotext, pdftoppm, compare (ImageMagick). Exits 1 on a difference.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 OLD-KVF NEW-KVF [RUNS]" >&2; exit 2; }
old=$1
new=$2
runs=${3:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KARVELO_REGISTRY="$work/registry.ini"
"$new" init-demo "$work/demo" >/dev/null
cat="$work/demo/catalog"
reports="$work/demo/reports"

. "$root/bench/figures-lib.sh"

mkdir "$work/orders"
for f in "$root"/data/demo/orders/*.json; do
    "$new" calc "$f" --catalog "$cat" --save "$work/orders/$(basename "$f" .json).kfo370" >/dev/null 2>&1
done
make_order 100 "$work/q100.json"
"$new" calc "$work/q100.json" --catalog "$cat" --save "$work/q100.kfo370" >/dev/null 2>&1

render() { # KVF OUT-DIR
    mkdir -p "$2"
    for o in "$work"/orders/*.kfo370 "$work/q100.kfo370"; do
        for t in order_quotation order_fittings; do
            case "$o" in *q100.kfo370) [ $t = order_quotation ] || continue ;; esac
            n="$(basename "$o" .kfo370)-$t"
            "$1" report "$o" --template "$reports/$t.html" --out "$2/$n.pdf" >/dev/null 2>&1 ||
                { echo "report failed: $1 $n" >&2; exit 1; }
            pdftotext -layout "$2/$n.pdf" "$2/$n.txt"
            # The title names the template; compare the words only.
            pdftotext -bbox "$2/$n.pdf" - | grep '<word' >"$2/$n.bbox"
            mkdir "$2/$n.png"
            pdftoppm -r 60 -png "$2/$n.pdf" "$2/$n.png/p"
        done
    done
}
render "$old" "$work/old"
render "$new" "$work/new"

bad=0
pages=0
for t in "$work"/old/*.txt; do
    n=$(basename "$t" .txt)
    cmp -s "$t" "$work/new/$n.txt" || { echo "text differs: $n"; bad=1; }
    cmp -s "$work/old/$n.bbox" "$work/new/$n.bbox" || { echo "word boxes differ: $n"; bad=1; }
    a=$(ls "$work/old/$n.png" | wc -l)
    b=$(ls "$work/new/$n.png" | wc -l)
    [ "$a" = "$b" ] || { echo "page count differs: $n ($a, $b)"; bad=1; continue; }
    for p in "$work/old/$n.png"/*.png; do
        pages=$((pages + 1))
        q="$work/new/$n.png/$(basename "$p")"
        cmp -s "$p" "$q" && continue
        d=$(compare -metric AE "$p" "$q" null: 2>&1 || true)
        [ "$d" = 0 ] || { echo "page image differs: $n $(basename "$p"): $d pixels"; bad=1; }
    done
done
echo "compared $(ls "$work"/old/*.pdf | wc -l) reports, $pages pages: $([ $bad = 0 ] && echo same || echo DIFFERENT)"

"$new" report "$work/q100.kfo370" --template "$reports/order_quotation.html" --out "$work/again.pdf" >/dev/null 2>&1
cmp -s "$work/again.pdf" "$work/new/q100-order_quotation.pdf" && same=identical || { same=DIFFERENT; bad=1; }
echo "quotation of 100 positions, second run of NEW: $same bytes"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$work/old.cpu"
: >"$work/new.cpu"
i=0
while [ $i -lt "$runs" ]; do
    cpu_seconds "$old" report "$work/q100.kfo370" --template "$reports/order_quotation.html" --out "$work/t.pdf" >>"$work/old.cpu"
    cpu_seconds "$new" report "$work/q100.kfo370" --template "$reports/order_quotation.html" --out "$work/t.pdf" >>"$work/new.cpu"
    i=$((i + 1))
done
echo "quotation of 100 positions, CPU seconds (median of $runs): OLD $(median <"$work/old.cpu")," \
    "NEW $(median <"$work/new.cpu") (load $(cut -d' ' -f1-3 /proc/loadavg))"
exit $bad
