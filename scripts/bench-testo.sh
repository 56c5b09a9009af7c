#!/usr/bin/env bash
# The page text rows of scripts/bench.sh (run by it, or alone):
#   one page recognised as the editor's command does   vs the tesseract
#                                                          command with Italian
#                                                          alone on the same
#                                                          picture (goal <= 1.1)
#   one Latin page, which is read again in the three     vs the tesseract
#   languages                                              command with the three
#                                                          (no goal: the price of
#                                                          a page in another
#                                                          language)
#   a whole archive of 8 scans read on two threads      vs one (goal >= 1.7 x)
#   a word search over 100,000 pages' texts, as the      goal <= 50 ms
#   search window's click runs it, beside the first way
#   long searches over the same: a word typed 300 and    goal <= 1 s
#   2,000 times, 1,000 pasted words, the most common
#   words alone and as a phrase, a full field
#   the text index's size per page
# The page: Italian prose from fortunes-it set by ImageMagick on an A4 page
# at 300 dpi, then degraded as a scan (turned, noise, blur, JPEG 85); the
# Latin page the same with Livy's Lucretia from collatinus.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
build=${1:-build/bench}
bash scripts/deps.sh imagemagick fortunes-it collatinus tesseract-ocr time >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target ocr_verifica_lettura >&2
verifica="$build/tests/ocr_verifica_lettura"
runs=${BENCH_RUNS:-5}
dati="$build/dati/testo"
mkdir -p "$dati/programma/Pagine_Documenti"
export QT_QPA_PLATFORM=offscreen
unset QT_QPA_PLATFORMTHEME

pagina="$dati/pagina.jpg"
if [ ! -f "$pagina" ]; then
    awk -v RS='%\n' 'length($0) > 200 && $0 !~ /["\[]|\n[ \t]|--/ { sub(/\n[ \t]+--[^\n]*\n?$/, ""); print; n++ } n == 4 { exit }' \
        /usr/share/games/fortunes/it/italia.u8 | tr '\n' ' ' >"$dati/pagina.txt"
    convert -density 300 -size 2000x -font /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf \
        -pointsize 11 caption:"$(cat "$dati/pagina.txt")" -bordercolor white -border 240 "$dati/pulita.png"
    convert "$dati/pulita.png" -background white -rotate 0.8 -attenuate 0.5 +noise Gaussian -blur 0x0.8 \
        -colorspace Gray -density 300 -quality 85 "$pagina"
fi
latina="$dati/latina.jpg"
if [ ! -f "$latina" ]; then
    tail -n +3 /usr/share/collatinus/data/lucretia.txt | head -n 22 | tr '\n' ' ' >"$dati/latina.txt"
    convert -density 300 -size 2000x -font /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf \
        -pointsize 11 caption:"$(cat "$dati/latina.txt")" -bordercolor white -border 240 "$dati/latina.png"
    convert "$dati/latina.png" -background white -rotate 0.8 -attenuate 0.5 +noise Gaussian -blur 0x0.8 \
        -colorspace Gray -density 300 -quality 85 "$latina"
fi
for n in $(seq 1 8); do cp "$pagina" "$dati/programma/Pagine_Documenti/Bench_Foto_$n.jpg"; done
cat /usr/share/games/fortunes/it/*.u8 >"$dati/corpus.txt"

secondi() { /usr/bin/time -f %e -o "$dati/t" "$@" >/dev/null 2>&1; cat "$dati/t"; }
mediana() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$dati/programma.t"; : >"$dati/tesseract.t"; : >"$dati/uno.t"; : >"$dati/due.t"
: >"$dati/latino.t"; : >"$dati/tesseract-tre.t"
for _ in $(seq "$runs"); do
    secondi "$verifica" pagina "$pagina" >>"$dati/programma.t"
    secondi tesseract "$pagina" - -l ita >>"$dati/tesseract.t"
    secondi "$verifica" pagina "$latina" >>"$dati/latino.t"
    secondi tesseract "$latina" - -l ita+lat+eng >>"$dati/tesseract-tre.t"
done
# Each run's wall seconds, then the process's user+sys CPU seconds: two
# threads that really share the work keep both cores busy (CPU ~ 2 x wall).
archivio() {
    /usr/bin/time -f '%U %S' -o "$dati/cpu" "$verifica" archivio "$dati/programma/" Bench 8 "$1" 2>/dev/null |
        awk '{ print $4 }' >"$dati/wall"
    echo "$(cat "$dati/wall") $(awk '{ print $1 + $2 }' "$dati/cpu")"
}
: >"$dati/uno.cpu"; : >"$dati/due.cpu"
for _ in $(seq $(((runs + 1) / 2))); do
    archivio 1 | tee -a "$dati/uno.cpu" | awk '{ print $1 }' >>"$dati/uno.t"
    archivio 2 | tee -a "$dati/due.cpu" | awk '{ print $1 }' >>"$dati/due.t"
done
p=$(mediana <"$dati/programma.t"); t=$(mediana <"$dati/tesseract.t")
l=$(mediana <"$dati/latino.t"); t3=$(mediana <"$dati/tesseract-tre.t")
u=$(mediana <"$dati/uno.t"); d=$(mediana <"$dati/due.t")
echo
echo "Page text recognition (medians of $runs runs; archive of 8 scans, $(((runs + 1) / 2)) runs):"
printf '| %-46s | %9s | %9s | %6s | %-7s |\n' what "s" baseline ratio goal
printf '| %-46s | %9s | %9s | %6s | %-7s |\n' "one page vs the tesseract command, Italian" "$p" "$t" \
    "$(awk -v a="$p" -v b="$t" 'BEGIN { printf "%.2f", a / b }')" "<= 1.1"
printf '| %-46s | %9s | %9s | %6s | %-7s |\n' "Latin page vs the command, three languages" "$l" "$t3" \
    "$(awk -v a="$l" -v b="$t3" 'BEGIN { printf "%.2f", a / b }')" "-"
printf '| %-46s | %9s | %9s | %6s | %-7s |\n' "archive on 2 threads vs 1 (speed-up)" "$d" "$u" \
    "$(awk -v a="$u" -v b="$d" 'BEGIN { printf "%.2f", a / b }')" ">= 1.7"
echo "CPU (user+sys) over wall, per run: one thread $(awk '{ printf "%.2f ", $2 / $1 }' "$dati/uno.cpu")," \
    "two threads $(awk '{ printf "%.2f ", $2 / $1 }' "$dati/due.cpu")"
echo "Load average during the runs: $(cut -d' ' -f1-3 /proc/loadavg) (the speed-up needs two idle cores)"
echo
echo "Text index of 100,000 pages (about 300 words each, drawn from fortunes-it) and an archive of as many full"
echo "records: each search as the window's click runs it (search, records read, list shown), beside the first way"
echo "(the context of every match made before ordering, up to 10,000 lines); goal <= 50 ms; then long requests,"
echo "goal <= 1 s each:"
"$verifica" ricerca "$dati/corpus.txt" 100000
