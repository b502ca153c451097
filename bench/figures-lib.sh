# Shared by the bench/*-figures.sh scripts (sourced): an order cycling the
# positions of the demo orders, and callgrind instruction counts.
# Needs $root (the source tree) and $work (a scratch folder).

make_order() { # COUNT OUT [ORDERNO]
    jq -s --argjson n "$1" --arg no "${3:-}" '
        [ .[] as $o | $o.Positions[]
          | . + { FurnSys: (.FurnSys // $o.FurnSys), ProfSys: (.ProfSys // $o.ProfSys),
                  FurnColor: (.FurnColor // $o.FurnColor), FalzType: (.FalzType // $o.FalzType),
                  StulpType: (.StulpType // $o.StulpType), OpenType: (.OpenType // $o.OpenType) }
          | if .Sash1 then .Sash1.Dorn = (.Sash1.Dorn // $o.DornType) else . end
          | if .Sash2 then .Sash2.Dorn = (.Sash2.Dorn // $o.DornType) else . end ] as $all
        | .[0] + { Positions: [ range(0; $n) as $i | $all[$i % ($all | length)]
                                | .PosNo = ($i + 1 | tostring) ] }
        | if $no != "" then .OrderNo = $no else . end' \
        "$root"/data/demo/orders/*.json >"$2"
}

# Instructions of a whole process (or of what --toggle-collect names, given
# as extra valgrind options before "--"); its output goes to $work/OUT-NAME.txt.
count() { # OUT-NAME [VALGRIND-OPTION... --] CMD...
    out=$1; shift
    opts=""
    case " $* " in *" -- "*)
        while [ "$1" != "--" ]; do opts="$opts $1"; shift; done
        shift ;;
    esac
    set -f # the options may hold patterns for valgrind
    # shellcheck disable=SC2086
    valgrind --tool=callgrind $opts --callgrind-out-file="$work/$out.cg" "$@" >"$work/$out.txt" 2>"$work/$out.err" ||
        { cat "$work/$out.err" >&2; exit 1; }
    set +f
    callgrind_annotate "$work/$out.cg" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
}

# User plus system CPU seconds of a process, natively.
cpu_seconds() { # CMD...
    /usr/bin/time -f "%U %S" -o "$work/cpu.time" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    awk '{ printf "%.2f\n", $1 + $2 }' "$work/cpu.time"
}
