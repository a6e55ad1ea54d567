#!/usr/bin/env bash
# What the companion prints: access keys never, names from imported files without terminal
# escapes, line breaks or bidirectional overrides, and one field per column.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
export KORVELLA_GEHEIMNISSE=datei
speicher=$daten/praeferenzen.sqlite
# Bytes that must never reach the terminal: C0 controls other than tab and line break, DEL,
# C1 controls, bidirectional controls.
roh() {
  py 'import sys,re; t=sys.stdin.buffer.read().decode("utf-8","replace")
print(len(re.findall("[\x00-\x08\x0b-\x1f\x7f-\x9f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]", t)))'
}

# Access keys only through "korvella schluessel": never stored in clear, never printed.
k liste >/dev/null
for key in deepl_api_key libre_api_key; do
  k einstellung "$key" GEHEIM-12345678 >/dev/null 2>"$daten/err"
  pruefe "$key: storing refused" 2 $?
  grep -q "korvella schluessel" "$daten/err"; pruefe "$key: points at schluessel" 0 $?
  py 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("insert or replace into praeferenzen values (?,0,?)", (sys.argv[2], "ALT-KLAR-87654321")); c.commit()' \
    "$speicher" "$key"
  k einstellung "$key" >"$daten/out" 2>&1; pruefe "$key: reading refused" 2 $?
  grep -q "KLAR" "$daten/out"; pruefe "$key: clear key not printed" 1 $?
  py 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("delete from praeferenzen where schluessel=?", (sys.argv[2],)); c.commit()' \
    "$speicher" "$key"
done
grep -qa "GEHEIM-12345678" "$speicher"* ; pruefe "no key in the store's files" 1 $?

# A file whose names carry a screen clear, a window-title sequence, a line break, a tab and a
# right-to-left override.
markt=$(printf 'Lidl\033[2J\nfalsch\tSpalte\u202eegnaro')
artikel=$(printf 'Milch\033]0;gekapert\007\u202ekaes\x7f\xc2\x9b')
py 'import sys; open(sys.argv[1],"w",newline="").write("#ARTIKEL\r\nName_DE,Supermarkt,Anzahl\r\n\"%s\",\"%s\",2\r\n" % (sys.argv[2], sys.argv[3]))' \
  "$daten/feindlich.csv" "$artikel" "$markt"
k import "$daten/feindlich.csv" --hinzufuegen >/dev/null; pruefe "hostile file imports" 0 $?

k supermaerkte >"$daten/out" 2>&1; pruefe "supermaerkte" 0 $?
pruefe "supermaerkte: nothing raw" 0 "$(roh <"$daten/out")"
pruefe "supermaerkte: one line per supermarket" \
  "$(k einstellung supermaerkte | py 'import json,sys; print(len(json.load(sys.stdin)))')" \
  "$(wc -l <"$daten/out")"
pruefe "supermaerkte: three fields a line" 3 "$(awk -F'\t' '{print NF}' "$daten/out" | sort -u)"

k liste --supermarkt "$markt" >"$daten/out" 2>&1; pruefe "liste" 0 $?
pruefe "liste: nothing raw" 0 "$(roh <"$daten/out")"
pruefe "liste: the name reads back whole" ok \
  "$(py 'import json,sys; print("ok" if json.load(open(sys.argv[1]))[0]["name"] == sys.argv[2] else "changed")' "$daten/out" "$artikel")"

k notiz --supermarkt "$markt" --kategorie Sonstiges "2 Brot" >"$daten/out" 2>&1; pruefe "notiz" 0 $?
pruefe "notiz: nothing raw" 0 "$(roh <"$daten/out")"
pruefe "notiz: one line of five fields" "1 5" "$(wc -l <"$daten/out") $(awk -F'\t' '{print NF}' "$daten/out")"

# Messages that quote a name, and names typed on the command line.
ohneRoh() {  # name, command...
  local name=$1; shift
  k "$@" >"$daten/out" 2>&1
  pruefe "$name: message without raw characters" 0 "$(roh <"$daten/out")"
}
ohneRoh "liste" liste --supermarkt "$markt-x"
ohneRoh "drucken" drucken --supermarkt "$markt-x" --pdf "$daten/x.pdf"
ohneRoh "notiz" notiz --supermarkt "$markt-x" Brot
ohneRoh "notiz category" notiz --kategorie "$artikel" Brot
ohneRoh "texte" texte "$markt"
ohneRoh "unknown command" "$markt"

pruefe "uebersetzen: no override" abc "$(k uebersetzen "$(printf 'a\u202eb\u2066c')" de)"

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
