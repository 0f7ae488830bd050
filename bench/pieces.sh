#!/usr/bin/env bash
# The cost of one more piece, over several runs of room_pieces_bench. Each run is a process of
# its own, with its own memory layout; a run's frame times at one room size can sit a good
# quarter above another's for that alone. The least median of each size over the runs is kept
# (as each run keeps the least over its repetitions), and the growth per added piece between
# 100 and 300 pieces and between 2,500 and 5,000 is worked out from those, with the ratio.
#
#   bench/pieces.sh [build folder] [runs]
# The build folder (default: build) holds room_pieces_bench. A benchmark, not a test: it
# reports; nothing fails on a figure.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-5}
bench=$build/room_pieces_bench
[[ -x $bench ]] || { echo "missing $bench (build it first)"; exit 2; }

lines=()
for ((r = 1; r <= runs; r++)); do
    line=$("$bench" 2>/dev/null | grep '^median frame:') || { echo "run $r printed no medians"; exit 1; }
    echo "run $r: ${line#median frame: }"
    lines+=("$line")
done
printf '%s\n' "${lines[@]}" | awk '
    {
        sub(/ pieces/, "")
        for (i = 1; i <= NF; i++) {
            if ($i !~ /^[0-9]+$/ || $(i + 1) !~ /^[0-9]+$/ || $(i + 2) !~ /^us/) continue
            n = $i; v = $(i + 1)
            if (!(n in best) || v < best[n]) best[n] = v
        }
    }
    END {
        small = (best[300] - best[100]) / 200
        large = (best[5000] - best[2500]) / 2500
        printf "least median frame: 100 pieces %.0f us, 300 %.0f us, 2500 %.0f us, 5000 %.0f us\n",
            best[100], best[300], best[2500], best[5000]
        printf "cost per added piece: %.2f us between 100 and 300, %.2f us between 2500 and 5000; ratio %.2f\n",
            small, large, (small > 0 ? large / small : 0)
    }'
