#!/usr/bin/env bash
# The searchable PDF row of scripts/bench.sh (run by it, or alone): an
# archive of 20 scans (BENCH_PDF_PAGINE) already read (A4 pages of Italian prose from
# fortunes-it at 300 dpi, grey, degraded as a scan, JPEG 85), exported as
# the command does (tests/ocr/bench_pdf.cpp: the kept words from the index,
# then the PDF, written and synced), beside copying its scans with cp
# (goal <= 1.5). Whole processes, one after the other, BENCH_RUNS times.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
build=${1:-build/bench}
bash scripts/deps.sh imagemagick fortunes-it time >&2
# scripts/bench.sh has configured its Release tree; alone, one is made.
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target ocr_bench_pdf >&2
bench="$build/tests/ocr_bench_pdf"
runs=${BENCH_RUNS:-5}
pagine=${BENCH_PDF_PAGINE:-20}
dati="$build/dati/pdf"
programma="$dati/programma/"
scansioni="$programma/Pagine_Documenti"
mkdir -p "$scansioni"
export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="velmora.*=false"

if [ ! -f "$scansioni/Bench_Foto_$pagine.jpg" ]; then
    rm -f "$programma/Testi_Pagine.db"
    awk -v RS='%\n' 'length($0) > 200 && $0 !~ /["\[]|\n[ \t]|--/ { sub(/\n[ \t]+--[^\n]*\n?$/, ""); print }' \
        /usr/share/games/fortunes/it/*.u8 | tr '\n\t' '  ' | tr -s ' ' | fold -s -w 1100 | head -n "$pagine" >"$dati/testi.txt"
    n=0
    while IFS= read -r testo; do
        n=$((n + 1))
        [ -f "$scansioni/Bench_Foto_$n.jpg" ] && continue
        convert -density 300 -size 2000x -font /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf \
            -pointsize 11 caption:"$testo" -gravity north -extent 2000x3000 -bordercolor white -border 240 \
            -background white -rotate 0.5 -attenuate 0.5 +noise Gaussian -blur 0x0.8 -colorspace Gray \
            -density 300 -quality 85 "$scansioni/Bench_Foto_$n.jpg"
    done <"$dati/testi.txt"
fi
# Read once, as the archive's reading does; unchanged scans are not read again.
"$bench" prepara "$programma" Bench "$pagine"

secondi() { /usr/bin/time -f %e -o "$dati/t" "$@" >"$dati/out" 2>&1; cat "$dati/t"; }
mediana() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$dati/pdf.t"; : >"$dati/cp.t"
for _ in $(seq "$runs"); do
    secondi "$bench" esporta "$programma" Bench "$pagine" "$dati/Bench.pdf" >>"$dati/pdf.t"
    grep -q "pages read again: 0" "$dati/out" || { echo "the export read pages again:" >&2; cat "$dati/out" >&2; exit 1; }
    rm -rf "$dati/copia"
    secondi cp -r "$scansioni" "$dati/copia" >>"$dati/cp.t"
done
p=$(mediana <"$dati/pdf.t"); c=$(mediana <"$dati/cp.t")
echo
echo "Searchable PDF of an archive already read, $pagine scans of $(du -sh "$scansioni" | cut -f1) (medians of $runs runs):"
printf '| %-46s | %9s | %9s | %6s | %-7s |\n' what "s" baseline ratio goal
printf '| %-46s | %9s | %9s | %6s | %-7s |\n' "PDF export vs cp of its scans" "$p" "$c" \
    "$(awk -v a="$p" -v b="$c" 'BEGIN { printf "%.2f", a / b }')" "<= 1.5"
echo "PDF $(du -h "$dati/Bench.pdf" | cut -f1), pages $(pdfinfo "$dati/Bench.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')"
