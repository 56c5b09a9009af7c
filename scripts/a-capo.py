#!/usr/bin/python3
# Sets a text in lines of at most WIDTH characters as a typesetter would:
# a word that does not fit is cut at one of its syllables (Debian's Italian
# hyphenation patterns) with a hyphen at the line's end. Prints the lines;
# writes to WORDS each cut word whole, a tab, and the three words around the
# cut (the cut word joined) as a phrase.
#   a-capo.py WIDTH TEXT WORDS
import re
import sys

import pyphen

larghezza = int(sys.argv[1])
parole = open(sys.argv[2], encoding="utf-8").read().split()
sillabe = pyphen.Pyphen(lang="it_IT", left=2, right=3)

righe, riga, tagli = [], "", []
k = 0
while k < len(parole):
    p = parole[k]
    spazio = larghezza - len(riga) - (1 if riga else 0)
    if len(p) <= spazio:
        riga = f"{riga} {p}" if riga else p
        k += 1
        continue
    pezzi = sillabe.wrap(p, spazio) if spazio >= 4 else None
    # Only a word of letters is cut: a hyphen after a number or a quote is
    # not what a typesetter does.
    if pezzi and re.fullmatch(r"\w+[,.;:]?", p) and not re.search(r"\d", p):
        riga = f"{riga} {pezzi[0]}" if riga else pezzi[0]
        parole[k] = pezzi[1]
        intero = re.sub(r"\W", "", p)
        prima = re.findall(r"\w+", parole[k - 1])[-1:] if k > 0 else []
        dopo = re.findall(r"\w+", parole[k + 1])[:1] if k + 1 < len(parole) else []
        tagli.append(f"{intero}\t{' '.join(prima + [intero] + dopo)}")
    righe.append(riga)
    riga = ""
if riga:
    righe.append(riga)
print("\n".join(righe))
with open(sys.argv[3], "w", encoding="utf-8") as f:
    f.write("".join(t + "\n" for t in tagli))
