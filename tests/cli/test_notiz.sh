#!/usr/bin/env bash
# korvella notiz and notizbuch: note lines to articles, duplicates, other and damaged lists,
# notebook export and import with clashes.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
inhalt() {
  py 'import sqlite3,sys; print(list(sqlite3.connect(sys.argv[1]).execute("select * from praeferenzen order by 1")))' \
    "$daten/praeferenzen.sqlite"
}
id_von() {
  k einstellung supermaerkte | py 'import json,sys; print(next(s["id"] for s in json.load(sys.stdin) if s["name"]==sys.argv[1]))' "$1"
}
T=$'\t'

# Offline: no translation service is asked for the other languages.
k einstellung uebersetzungsModus offline >/dev/null
pruefe "3 Äpfel to the selected supermarket" "Aepfel${T}3${T}${T}Aldi${T}Obst & Gemuese" "$(k notiz '3 Äpfel')"
pruefe "two lines, blank lines skipped" \
  "Milch${T}1${T}${T}Aldi${T}Milchprodukte
Butter${T}2${T}500 g${T}Aldi${T}Milchprodukte" "$(k notiz $'Milch\n\n  2 mal 500 g Butter ')"
pruefe "duplicate raised by the line's count" "Aepfel${T}5${T}${T}Aldi${T}Obst & Gemuese" "$(k notiz '2 Äpfel')"
pruefe "duplicate kept" "Aepfel${T}5${T}${T}Aldi${T}Obst & Gemuese" "$(k notiz 'Äpfel' --bei-duplikat behalten)"
pruefe "stored on Aldi's list" "Aepfel:5 Milch:1 Butter:2" \
  "$(k liste | py 'import json,sys; print(" ".join(a["name"]+":"+str(a["anzahl"]) for a in json.load(sys.stdin)))')"
pruefe "no standard product: chosen category; on another list a duplicate by name alone" \
  "Hafermilch${T}1${T}${T}Lidl${T}Getraenke
Hafermilch${T}3${T}${T}Lidl${T}Getraenke" \
  "$(k notiz Hafermilch '2 Hafermilch' --supermarkt Lidl --kategorie Getraenke)"
pruefe "Lidl's list written, Aldi's unchanged" "1 3" \
  "$(k liste --supermarkt Lidl | py 'import json,sys; print(len(json.load(sys.stdin)))') $(k liste | py 'import json,sys; print(len(json.load(sys.stdin)))')"
k notiz Brot --supermarkt Penny >/dev/null 2>"$daten/err"; pruefe "unknown supermarket exits 1" 1 $?
grep -q '"Penny"' "$daten/err"; pruefe "unknown supermarket named" 0 $?
k notiz Brot --kategorie Nichts >/dev/null 2>&1; pruefe "unknown category exits 1" 1 $?
k notiz Brot --bei-duplikat immer >/dev/null 2>&1; pruefe "bad --bei-duplikat exits 2" 2 $?
k notiz >/dev/null 2>&1; pruefe "no text exits 2" 2 $?

# A damaged list of another supermarket: that line stops, its text stays, exit 3.
edeka=$(id_von Edeka)
k einstellung "korvella_$edeka" '[{"id":'
vorher=$(inhalt)
k notiz Brot --supermarkt Edeka >/dev/null 2>"$daten/err"; pruefe "damaged target exits 3" 3 $?
grep -q '"Edeka"' "$daten/err"; pruefe "damaged target named" 0 $?
pruefe "nothing written" "$vorher" "$(inhalt)"

# Online with an unreachable service: the article is made all the same.
k einstellung uebersetzungsModus online >/dev/null
k einstellung mymemory_url http://127.0.0.1:9 >/dev/null
pruefe "online, service unreachable" "Brot${T}1${T}${T}Aldi${T}Backwaren" "$(k notiz Brot 2>/dev/null)"

# Notebooks: export, import under a clash, --als.
k einstellung notizbuecher '[{"id":"b1","name":"Einkauf","notizen":[{"id":"n1","text":"Brot","erstelltAm":"2026-12-01T10:00:00.000","istVerteilt":true}],"erstelltAm":"2026-12-01T10:00:00.000","geaendertAm":"2026-12-01T10:00:00.000"}]' >/dev/null
pruefe "export" 'Notizbuch "Einkauf" exportiert' "$(k notizbuch export Einkauf "$daten/e.json")"
pruefe "export file is the notebook" "Einkauf 1 True" \
  "$(py 'import json,sys; d=json.load(open(sys.argv[1])); print(d["name"], len(d["notizen"]), d["notizen"][0]["istVerteilt"])' "$daten/e.json")"
k notizbuch export Haus "$daten/h.json" >/dev/null 2>&1; pruefe "export unknown notebook exits 1" 1 $?
vorher=$(inhalt)
k notizbuch import "$daten/e.json" >/dev/null 2>"$daten/err"; pruefe "import clash exits 1" 1 $?
pruefe "clash changes nothing" "$vorher" "$(inhalt)"
k notizbuch import "$daten/e.json" --als EINKAUF >/dev/null 2>&1; pruefe "--als a taken name (any case) exits 1" 1 $?
pruefe "import --als" 'Notizbuch "Einkauf 2" importiert' "$(k notizbuch import "$daten/e.json" --als 'Einkauf 2')"
pruefe "imported with new ids" "Einkauf,Einkauf 2 True True" \
  "$(k einstellung notizbuecher | py 'import json,sys; b=json.load(sys.stdin); print(",".join(x["name"] for x in b), b[1]["id"]!="b1", b[1]["notizen"][0]["id"]!="n1")')"
printf '{"id":"x","name":' > "$daten/kaputt.json"
k notizbuch import "$daten/kaputt.json" >/dev/null 2>"$daten/err"; pruefe "invalid file exits 1" 1 $?
grep -q 'Import fehlgeschlagen: not valid JSON' "$daten/err"; pruefe "invalid file says why" 0 $?
k notizbuch umbenennen >/dev/null 2>&1; pruefe "unknown verb exits 2" 2 $?
exit $fehler
