#!/usr/bin/env bash
# korvella liste: the app's load on a fresh directory, one supermarket's list, damaged lists.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
# Every stored key and value, to see that a command changed nothing.
inhalt() {
  py 'import sqlite3,sys; print(list(sqlite3.connect(sys.argv[1]).execute("select * from praeferenzen order by 1")))' \
    "$daten/praeferenzen.sqlite"
}
id_von() {  # supermarket name -> its identifier
  k einstellung supermaerkte | py 'import json,sys; print(next(s["id"] for s in json.load(sys.stdin) if s["name"]==sys.argv[1]))' "$1"
}

# Fresh directory: the standard supermarkets are stored, Aldi's list is empty.
pruefe "fresh: empty list" "[]" "$(k liste)"
pruefe "fresh: six supermarkets stored" "Aldi Edeka Lidl Rewe Kaufland Netto" \
  "$(k einstellung supermaerkte | py 'import json,sys; print(" ".join(s["name"] for s in json.load(sys.stdin)))')"
k einstellung kategorien >/dev/null 2>&1; pruefe "fresh: categories not stored" 1 $?
aldi=$(id_von Aldi)
lidl=$(id_von Lidl)
pruefe "second run keeps the supermarkets" "$aldi" "$(k liste >/dev/null; id_von Aldi)"

# A named supermarket's list, printed as the records' JSON forms with two-space indent.
artikel='[{"id":"a1","name":"Äpfel","nameTranslations":{"en":"apples"},"bemerkung":null,"anzahl":2,"istErledigt":false,"kategorie":"Obst & Gemuese","menge":1.5,"einheit":2,"preis":2.99,"farbe":"#FFD700","fotoPath":null},{"id":"a2","name":"Brot","nameTranslations":null,"bemerkung":"dunkel","anzahl":1,"istErledigt":true,"kategorie":null,"menge":null,"einheit":null,"preis":null,"farbe":null,"fotoPath":null}]'
k einstellung "korvella_$lidl" "$artikel"
erwartet=$(printf '%s' "$artikel" | py 'import json,sys; print(json.dumps(json.load(sys.stdin), indent=2, ensure_ascii=False))')
pruefe "--supermarkt Lidl" "$erwartet" "$(k liste --supermarkt Lidl)"
pruefe "selected stays Aldi" "[]" "$(k liste)"
k einstellung ausgewaehlterSupermarkt "$lidl"
pruefe "selected Lidl" "$erwartet" "$(k liste)"
pruefe "--supermarkt=Aldi" "[]" "$(k liste --supermarkt=Aldi)"
k liste --supermarkt Penny >/dev/null 2>"$daten/err"; pruefe "unknown supermarket exits 1" 1 $?
grep -q '"Penny"' "$daten/err"; pruefe "unknown supermarket named" 0 $?
k liste extra >/dev/null 2>&1; pruefe "stray argument exits 2" 2 $?

# A damaged list: exit 3, a message naming list, reason and file, and nothing written.
k einstellung "korvella_$lidl" '[{"id":"a1","name":"Milch","einheit":20}]'
vorher=$(inhalt)
k liste >/dev/null 2>"$daten/err"; pruefe "damaged selected list exits 3" 3 $?
grep -q 'supermarket "Lidl"' "$daten/err"; pruefe "message names the list" 0 $?
grep -q 'einheit' "$daten/err"; pruefe "message says why" 0 $?
grep -qF "$daten/praeferenzen.sqlite" "$daten/err"; pruefe "message says where" 0 $?
k einstellung ausgewaehlterSupermarkt "$aldi"
vorher=$(inhalt)
k liste --supermarkt Lidl >/dev/null 2>&1; pruefe "damaged named list exits 3" 3 $?
pruefe "damaged list: store unchanged" "$vorher" "$(inhalt)"
pruefe "no backup from a listing" "" "$(ls -A "$daten/sicherung" 2>/dev/null)"

# Cut-off supermarkets: no defaults written over them.
k einstellung supermaerkte '[{"id":"s1","name":"Al'
vorher=$(inhalt)
k liste >/dev/null 2>"$daten/err"; pruefe "cut-off supermarkets exit 3" 3 $?
grep -q 'not valid JSON' "$daten/err"; pruefe "cut-off reason" 0 $?
pruefe "cut-off: store unchanged" "$vorher" "$(inhalt)"

# Missing supermarkets and a damaged selected list: even the first-run supermarkets wait.
py 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("delete from praeferenzen where schluessel=?", ("supermaerkte",)); c.commit()' \
  "$daten/praeferenzen.sqlite"
k einstellung ausgewaehlterSupermarkt "$lidl"
vorher=$(inhalt)
k liste >/dev/null 2>&1; pruefe "defaults not written when the load stops" 3 $?
pruefe "stopped load: store unchanged" "$vorher" "$(inhalt)"
pruefe "no backup at all" "" "$(ls -A "$daten/sicherung" 2>/dev/null)"

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
