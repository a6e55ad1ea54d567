#!/usr/bin/env bash
# korvella drucken: the printed list of 30 articles in 5 categories follows the supermarket's
# category and article order (read back with pdftotext), leaves ticked-off articles out, and
# fails cleanly on a wrong supermarket, a damaged list or a file it cannot write.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
id_von() {
  k einstellung supermaerkte | py 'import json,sys; print(next(s["id"] for s in json.load(sys.stdin) if s["name"]==sys.argv[1]))' "$1"
}

k liste >/dev/null  # first run: standard supermarkets and categories
lidl=$(id_von Lidl)

# Lidl walks Getränke, Backwaren, Milchprodukte, Obst & Gemüse, Tiefkühl; within Backwaren
# the article order puts b5 first. Each category has six articles, one of them ticked off
# (that one stays off paper); prices on some, notes and quantities on others.
py '
import json, sys
kategorien = ["Obst & Gemuese", "Milchprodukte", "Backwaren", "Getraenke", "Tiefkuehl"]
kurz = ["o", "m", "b", "g", "t"]
artikel = []
for k, z in zip(kategorien, kurz):
    for i in range(6):
        artikel.append({"id": z + str(i), "name": "Ware-%s%d" % (z.upper(), i),
                        "anzahl": i + 1, "istErledigt": i == 3, "kategorie": k,
                        "menge": 1.5 if i == 1 else None, "einheit": 2 if i == 1 else None,
                        "preis": 1.25 if i == 2 else None,
                        "bemerkung": "Notiz-%s%d" % (z.upper(), i) if i == 4 else None})
json.dump(artikel, open(sys.argv[1], "w"))
' "$daten/artikel.json"
k einstellung "korvella_$lidl" "$(cat "$daten/artikel.json")"
supermaerkte=$(k einstellung supermaerkte | py '
import json, sys
s = json.load(sys.stdin)
for m in s:
    if m["name"] == "Lidl":
        m["kategorieReihenfolge"] = ["Getraenke", "Backwaren", "Milchprodukte", "Obst & Gemuese", "Tiefkuehl"]
        m["artikelReihenfolge"] = ["b5", "b0", "b1"]
print(json.dumps(s))')
k einstellung supermaerkte "$supermaerkte"

k drucken --supermarkt Lidl --pdf "$daten/liste.pdf"; pruefe "drucken exits 0" 0 $?
pruefe "a PDF" "%PDF" "$(head -c 4 "$daten/liste.pdf")"
pdftotext "$daten/liste.pdf" "$daten/liste.txt"
# Reading order as on paper: page by page, the left column top to bottom, then the right one
# (word boxes from pdftotext -bbox; the columns meet at the middle of an A4 page).
pdftotext -bbox "$daten/liste.pdf" "$daten/liste.html"
reihenfolge=$(py '
import re, sys
import xml.etree.ElementTree as ET
html = open(sys.argv[1], encoding="utf-8").read()
woerter = []
for s, seite in enumerate(re.findall(r"<page .*?</page>", html, re.S)):
    breite = float(re.search(r"width=\"([0-9.]+)\"", seite).group(1))
    for m in re.finditer(r"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>(.*?)</word>", seite):
        x, y, wort = float(m.group(1)), float(m.group(2)), m.group(3)
        wort = wort.replace("&amp;", "&")
        woerter.append((s, 0 if x < breite / 2 else 1, round(y, 1), x, wort))
text = " ".join(w[4] for w in sorted(woerter))
marken = re.findall(r"Getränke|Backwaren|Milchprodukte|Obst & Gemüse|Tiefkühl|Ware-[A-Z]\d|Notiz-[A-Z]\d|Gesamtbetrag: [0-9,]+ €", text)
print(" ".join(marken))' "$daten/liste.html")
erwartet="Getränke Ware-G0 Ware-G1 Ware-G2 Ware-G4 Notiz-G4 Ware-G5"
erwartet+=" Backwaren Ware-B5 Ware-B0 Ware-B1 Ware-B2 Ware-B4 Notiz-B4"
erwartet+=" Milchprodukte Ware-M0 Ware-M1 Ware-M2 Ware-M4 Notiz-M4 Ware-M5"
erwartet+=" Obst & Gemüse Ware-O0 Ware-O1 Ware-O2 Ware-O4 Notiz-O4 Ware-O5"
erwartet+=" Tiefkühl Ware-T0 Ware-T1 Ware-T2 Ware-T4 Notiz-T4 Ware-T5"
erwartet+=" Gesamtbetrag: 18,75 €"
pruefe "store order, open articles only, total of the open prices" "$erwartet" "$reihenfolge"
grep -q "^Lidl" "$daten/liste.txt"; pruefe "title names the supermarket" 0 $?
grep -q "Einkaufsliste · $(date +%d.%m.%Y)" "$daten/liste.txt"; pruefe "title has the date" 0 $?
grep -q "1.50 kg" "$daten/liste.txt"; pruefe "quantity with its unit" 0 $?
grep -q "Seite 1 von 1" "$daten/liste.txt"; pruefe "page number" 0 $?

# The interface language decides the texts; the selection that is stored stays as it was.
vorher=$(k einstellung ausgewaehlterSupermarkt 2>/dev/null)
k einstellung sprache en
k drucken --supermarkt Lidl --pdf "$daten/en.pdf"; pruefe "english exits 0" 0 $?
pdftotext "$daten/en.pdf" - | grep -q "Beverages"; pruefe "english category name" 0 $?
pdftotext "$daten/en.pdf" - | grep -q "Page 1 of 1"; pruefe "english page number" 0 $?
pruefe "selection unchanged" "$vorher" "$(k einstellung ausgewaehlterSupermarkt 2>/dev/null)"
k einstellung sprache de

# The selected supermarket with nothing on its list: the empty-list text.
k drucken --pdf "$daten/leer.pdf"; pruefe "empty list exits 0" 0 $?
pdftotext "$daten/leer.pdf" - | grep -q "Einkaufsliste ist leer"; pruefe "empty list text" 0 $?

# Mistakes: no file named, no such supermarket, a file that cannot be written (the old one
# stays), a damaged list (nothing written).
k drucken >/dev/null 2>&1; pruefe "without --pdf exits 2" 2 $?
k drucken --supermarkt Penny --pdf "$daten/p.pdf" 2>/dev/null; pruefe "unknown supermarket exits 1" 1 $?
pruefe "no file for an unknown supermarket" "" "$(ls "$daten/p.pdf" 2>/dev/null)"
k drucken --pdf "$daten/gibtsnicht/x.pdf" 2>"$daten/err"; pruefe "unwritable path exits 1" 1 $?
grep -q "cannot write" "$daten/err"; pruefe "unwritable path says so" 0 $?
k einstellung "korvella_$lidl" '[{"id":"a1","name":"Milch","einheit":20}]'
cp "$daten/liste.pdf" "$daten/alt.pdf"
k drucken --supermarkt Lidl --pdf "$daten/liste.pdf" 2>/dev/null; pruefe "damaged list exits 3" 3 $?
cmp -s "$daten/liste.pdf" "$daten/alt.pdf"; pruefe "damaged list: old PDF untouched" 0 $?

cp "$daten"/*.pdf /tmp/dk/ 2>/dev/null
exit $fehler
