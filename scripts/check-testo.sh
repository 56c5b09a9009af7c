#!/usr/bin/env bash
# How well pages read themselves, on pages no one here typed: Italian prose
# (the fortunes-it collection) and Latin prose (Livy's Lucretia, shipped with
# collatinus), rendered by ImageMagick at 300 dpi in several fonts and sizes,
# then degraded as scans are (turned by up to 2 degrees, noise, blur, JPEG
# quality 85). Beside the one-column pages: two-column pages (the columns
# must come one after the other) and pages set in short lines with words cut
# by a hyphen at the line's end (Debian's Italian hyphenation patterns).
# Prints each page's character error rate beside the tesseract command's
# (its automatic page layout, the same three languages) on the same picture,
# each set's, how many incipits have their first five words right, and
# whether a word search finds every hyphen-cut word and the phrase around it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh imagemagick fortunes-it collatinus tesseract-ocr hyphen-it python3-pyphen
cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=ON -DVELMORA_WERROR=ON >/dev/null
cmake --build build/tests --target ocr_verifica_lettura

lavoro=build/testo
rm -rf "$lavoro"
insiemi=(it-pulite la-pulite it-degradate la-degradate it2-pulite it2-degradate itsill-pulite itsill-degradate)
mkdir -p "$lavoro/brani"
for s in "${insiemi[@]}"; do mkdir -p "$lavoro/$s"; done

# Italian: prose entries of 300 to 800 characters (no dialogue, verse or
# quotes within), without their attribution line: the first five for the
# one-column pages, the next eight for the hyphenated ones (two to a page),
# the next sixteen for the two-column ones (four to a column). Latin: the
# text cut into passages of 11 lines.
awk -v RS='%\n' -v cartella="$lavoro/brani" '
    function scrivi(f) { printf "%s", $0 >> f; close(f) }
    { sub(/\n[ \t]+--[^\n]*\n?$/, "\n"); }
    length($0) >= 300 && length($0) <= 800 && $0 !~ /^[ \t]|["\[]|\n[ \t]|--/ {
        n++
        if (n <= 5) scrivi(sprintf("%s/it%02d.txt", cartella, n))
        else if (n <= 13) scrivi(sprintf("%s/sill%02d.txt", cartella, int((n - 6) / 2) + 1))
        else if (n <= 29) scrivi(sprintf("%s/col%d-%d-%d.txt", cartella, int((n - 14) / 8) + 1,
                                         int((n - 14) % 8 / 4) + 1, (n - 14) % 4 + 1))
    }
' /usr/share/games/fortunes/it/italia.u8
tail -n +3 /usr/share/collatinus/data/lucretia.txt | awk -v cartella="$lavoro/brani" '
    NF { righe[++n] = $0 }
    END { for (k = 0; k * 11 < n && k < 4; k++) {
            f = sprintf("%s/la%02d.txt", cartella, k + 1)
            for (r = 1; r <= 11 && k * 11 + r <= n; r++) print righe[k * 11 + r] > f
            close(f) } }'

caratteri=(
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf 12"
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf 11"
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf 10"
)
angoli=(-1.8 -0.7 0.4 1.2 2.0 -1.3)

# degrada PULITA.png DEGRADATA.jpg ANGOLO
degrada() {
    convert "$1" -background white -rotate "$3" -attenuate 0.5 +noise Gaussian -blur 0x0.8 -colorspace Gray \
        -density 300 -quality 85 "$2"
}
# testo LINGUA TESTO PAGINA SET: the true text beside both pictures
testo() {
    for s in pulite degradate; do { echo "$1"; cat "$2"; } >"$lavoro/$4-$s/$3.txt"; done
}

n=0
for brano in "$lavoro"/brani/it*.txt "$lavoro"/brani/la*.txt; do
    nome=$(basename "$brano" .txt)
    lingua=Italiano; set=it
    case "$nome" in la*) lingua=Latino; set=la ;; esac
    for k in 0 1; do
        read -r font punti <<<"${caratteri[$(((n + k) % 3))]}"
        pagina="$nome-$k"
        convert -density 300 -size 2000x -font "$font" -pointsize "$punti" caption:"$(cat "$brano")" \
            -bordercolor white -border 240 "$lavoro/$set-pulite/$pagina.png"
        degrada "$lavoro/$set-pulite/$pagina.png" "$lavoro/$set-degradate/$pagina.jpg" "${angoli[$(((n + k) % 6))]}"
        testo "$lingua" "$brano" "$pagina" "$set"
    done
    n=$((n + 1))
done

# Two columns of 960 pixels with 80 between them, each of four
# paragraphs; the true text is the first column, then the second.
for c in 1 2; do
    read -r font punti <<<"${caratteri[$((c % 3))]}"
    punti=$((punti - 1))
    pagina="col$c"
    for lato in 1 2; do
        paragrafi=()
        for f in "$lavoro/brani/col$c-$lato"-*.txt; do
            paragrafi+=(-size 960x caption:"$(tr '\n' ' ' <"$f")" -size 960x30 xc:white)
        done
        convert -density 300 -font "$font" -pointsize "$punti" "${paragrafi[@]}" -append "$lavoro/brani/col$c-$lato.png"
    done
    convert "$lavoro/brani/col$c-1.png" -size 80x1 xc:white "$lavoro/brani/col$c-2.png" -background white \
        -gravity north +append -bordercolor white -border 240 "$lavoro/it2-pulite/$pagina.png"
    degrada "$lavoro/it2-pulite/$pagina.png" "$lavoro/it2-degradate/$pagina.jpg" "${angoli[$((c + 2))]}"
    cat "$lavoro/brani/col$c"-[12]-*.txt >"$lavoro/brani/col$c.txt"
    testo Italiano "$lavoro/brani/col$c.txt" "$pagina" it2
done

# Lines of at most 50 characters as a typesetter cuts them, drawn as they
# are; the true text is the lines as printed, hyphens included. Beside
# it, PAGINA.parole: each cut word and the phrase around it.
n=0
for brano in "$lavoro"/brani/sill*.txt; do
    nome=$(basename "$brano" .txt)
    for k in 0 1; do
        read -r font punti <<<"${caratteri[$(((n + k) % 3))]}"
        pagina="$nome-$k"
        /usr/bin/python3 scripts/a-capo.py $((50 + 8 * k)) "$brano" "$lavoro/brani/$pagina.parole" \
            >"$lavoro/brani/$pagina.righe"
        convert -density 300 -font "$font" -pointsize "$punti" label:"$(cat "$lavoro/brani/$pagina.righe")" \
            -bordercolor white -border 240 "$lavoro/itsill-pulite/$pagina.png"
        degrada "$lavoro/itsill-pulite/$pagina.png" "$lavoro/itsill-degradate/$pagina.jpg" \
            "${angoli[$(((n + k) % 6))]}"
        testo Italiano "$lavoro/brani/$pagina.righe" "$pagina" itsill
        for s in pulite degradate; do cp "$lavoro/brani/$pagina.parole" "$lavoro/itsill-$s/"; done
    done
    n=$((n + 1))
done

# The tesseract command on each picture, its automatic page layout.
for s in "${insiemi[@]}"; do
    for immagine in "$lavoro/$s"/*.png "$lavoro/$s"/*.jpg; do
        [ -e "$immagine" ] || continue
        tesseract "$immagine" "${immagine%.*}.tesseract" -l ita+lat+eng >/dev/null 2>&1
    done
done

QT_QPA_PLATFORM=offscreen build/tests/tests/ocr_verifica_lettura qualita "${insiemi[@]/#/$lavoro/}"
