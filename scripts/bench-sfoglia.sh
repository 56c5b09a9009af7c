#!/usr/bin/env bash
# The window of pages' rows of scripts/bench.sh (run by it, or alone), on an
# archive of 100,000 records whose every record has an A4 300 dpi colour
# JPEG scan (20 different pages, the rest hard links to them):
#   first screen, cache filled          vs the editor showing one record
#                                          (next, its scan loaded; goal 1.5)
#   first screen's frames, empty cache  vs the same (goal 1.5)
#   first screen's pictures, empty cache   goal 1 s
#   small pictures of 1,000 scans on    vs djpeg -scale 1/8 of the same files
#   two threads, from an empty cache       in two parallel streams (goal 1.2)
#   peak memory scrolling from the      vs the editor alone on the same
#   first record to the last               archive (goal + 150 MB)
# The first three are timed inside one process, turn by turn.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
build=${1:-build/bench}
bash scripts/deps.sh libjpeg-turbo-progs time >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target editor_bench_sfoglia search_bench_elenco >&2
sfoglia="$build/tests/editor_bench_sfoglia"
runs=${BENCH_RUNS:-5}
dati=$(realpath -m "$build/dati/sfoglia")
mkdir -p "$dati"
export QT_QPA_PLATFORM=offscreen
unset QT_QPA_PLATFORMTHEME
export QT_LOGGING_RULES="velmora.*=false"

archivio="$dati/Bench.kpx"
if [ ! -f "$archivio" ] || [ "$(stat -c %s "$archivio")" -ne $((100000 * 3990)) ]; then
    "$build/tests/search_bench_elenco" genera 100000 "$archivio"
fi
if [ "$(find "$dati/grande/Pagine_Documenti" -name '*.jpg' 2>/dev/null | wc -l)" -ne 100000 ]; then
    echo "writing the scans" >&2
    "$sfoglia" scansioni "$dati/grande" 100000 20 2>/dev/null
fi
# The thousand scans: links to the same 20 pages under names of their own.
mkdir -p "$dati/mille/Pagine_Documenti"
if [ "$(find "$dati/mille/Pagine_Documenti" -name '*.jpg' | wc -l)" -ne 1000 ]; then
    for n in $(seq 1 1000); do
        ln -f "$dati/grande/Pagine_Documenti/Bench_Foto_$n.jpg" "$dati/mille/Pagine_Documenti/Bench_Foto_$n.jpg"
    done
fi
(cd "$dati/mille/Pagine_Documenti" && ls | awk 'NR % 2 == 1' >"$dati/flusso1" && ls | awk 'NR % 2 == 0' >"$dati/flusso2")

risultati=$(mktemp -d)
trap 'rm -rf "$risultati"' EXIT
secondi() { # OUT COMMAND...: wall seconds and peak kB of one run
    local out=$1 inizio fine
    shift
    inizio=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$risultati/rss" "$@" >/dev/null 2>"$risultati/err" || { cat "$risultati/err" >&2; exit 1; }
    fine=$EPOCHREALTIME
    echo "$(awk -v a="$inizio" -v b="$fine" 'BEGIN { printf "%.3f", b - a }') $(tail -n 1 "$risultati/rss")" >>"$out"
}
djpeg2() {
    cd "$dati/mille/Pagine_Documenti"
    (while read -r f; do djpeg -scale 1/8 -outfile /dev/null "$f"; done <"$dati/flusso1") &
    (while read -r f; do djpeg -scale 1/8 -outfile /dev/null "$f"; done <"$dati/flusso2")
    wait
}
export -f djpeg2
export dati
for ((r = 1; r <= runs; r++)); do
    echo "run $r of $runs" >&2
    "$sfoglia" schermo "$dati/grande" "$archivio" 2>/dev/null >>"$risultati/schermo"
    secondi "$risultati/miniature" "$sfoglia" miniature "$dati/mille"
    secondi "$risultati/djpeg" bash -c djpeg2
    secondi "$risultati/scorri" "$sfoglia" scorri "$dati/grande" "$archivio"
    secondi "$risultati/editore" "$sfoglia" editore "$dati/grande" "$archivio"
done

mediana() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
voce() { grep "^$1 " "$risultati/schermo" | awk '{ print $2 }' | mediana; }
colonna() { awk -v c="$2" '{ print $c }' "$1" | mediana; }
rapporto() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
editore=$(voce editore)
piena=$(voce piena)
cornici=$(voce vuota_cornici)
immagini=$(voce vuota_immagini)
mini=$(colonna "$risultati/miniature" 1)
djpeg=$(colonna "$risultati/djpeg" 1)
picco=$(colonna "$risultati/scorri" 2)
piccoEditore=$(colonna "$risultati/editore" 2)
echo
echo "Window of pages, 100,000 records with scans: medians of $runs runs"
printf '| %-44s | %10s | %10s | %6s | %-9s |\n' what program baseline ratio goal
printf '|%s|%s|%s|%s|%s|\n' ---------------------------------------------- ------------ ------------ -------- -----------
printf '| %-44s | %7s ms | %7s ms | %6s | %-9s |\n' "first screen, cache filled vs editor record" "$piena" "$editore" \
    "$(rapporto "$piena" "$editore")" "<= 1.5"
printf '| %-44s | %7s ms | %7s ms | %6s | %-9s |\n' "first screen frames, empty cache vs editor" "$cornici" "$editore" \
    "$(rapporto "$cornici" "$editore")" "<= 1.5"
printf '| %-44s | %7s ms | %10s | %6s | %-9s |\n' "first screen pictures, empty cache" "$immagini" "1000 ms" \
    "$(rapporto "$immagini" 1000)" "<= 1"
printf '| %-44s | %8s s | %8s s | %6s | %-9s |\n' "1,000 small pictures, 2 threads vs djpeg x2" "$mini" "$djpeg" \
    "$(rapporto "$mini" "$djpeg")" "<= 1.2"
printf '| %-44s | %7s MB | %7s MB | %6s | %-9s |\n' "peak memory scrolling to the last vs editor" \
    "$(awk -v k="$picco" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(awk -v k="$piccoEditore" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "+$(awk -v a="$picco" -v b="$piccoEditore" 'BEGIN { printf "%.0f", (a - b) / 1024 }')" "<= +150 MB"
