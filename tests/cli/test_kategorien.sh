#!/usr/bin/env bash
# korvella kategorien export/import and korvella supermaerkte.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
inhalt() {
  py 'import sqlite3,sys; print(list(sqlite3.connect(sys.argv[1]).execute("select * from praeferenzen order by 1")))' \
    "$daten/praeferenzen.sqlite"
}
namen() { k einstellung kategorien | py 'import json,sys; print("|".join(c["name"] for c in json.load(sys.stdin)))'; }

k einstellung kategorien '[{"id":"k1","name":"Milchprodukte","produkte":["Milch 1,5%","Käse"],"nameTranslations":{"de":"Milchprodukte","pl":"Nabiał","en":"Dairy"},"produkteTranslations":{"pl":["Mleko","Ser"]},"iconCodePoint":58800},{"id":"k2","name":"Getränke","produkte":["Wasser"]}]'

# Export: the exact bytes, CR LF between records and none at the end.
pruefe "export output" "2 Kategorie(n) exportiert: $daten/k.csv" "$(k kategorien export "$daten/k.csv")"
pruefe "export bytes" \
  "$(printf 'Kategorie_DE,Kategorie_PL,Produkte_DE,Produkte_PL\r\nMilchprodukte,Nabiał,"Milch 1,5%%,Käse","Mleko,Ser"\r\nGetränke,,Wasser,')" \
  "$(cat "$daten/k.csv")"
mkdir "$daten/ordner.csv"
k kategorien export "$daten/ordner.csv" >/dev/null 2>&1; pruefe "export over a folder exits 1" 1 $?
pruefe "export over a folder: nothing left behind" "k.csv ordner.csv praeferenzen.sqlite" \
  "$(cd "$daten" && ls -d *.csv *.sqlite | tr '\n' ' ' | sed 's/ $//')"

# Import: two-column form with --hinzufuegen keeps the existing category's id.
printf 'Kategorie,Produkte\r\nGetränke,"Saft,Cola"\r\nBrot,Semmel\r\nBrot,Laib' >"$daten/neu.csv"
pruefe "import --hinzufuegen" "2 Kategorie(n) importiert" "$(k kategorien import "$daten/neu.csv" --hinzufuegen)"
pruefe "names after adding" "Milchprodukte|Getränke|Brot" "$(namen)"
pruefe "existing keeps its id" "k2 Saft,Cola" \
  "$(k einstellung kategorien | py 'import json,sys; c=json.load(sys.stdin)[1]; print(c["id"], ",".join(c["produkte"]))')"
pruefe "import --ersetzen" "2 Kategorie(n) importiert" "$(k kategorien import "$daten/k.csv" --ersetzen)"
pruefe "names after replacing" "Milchprodukte|Getränke" "$(namen)"
pruefe "products split at the comma" "Milch 1|5%|Käse" \
  "$(k einstellung kategorien | py 'import json,sys; print("|".join(json.load(sys.stdin)[0]["produkte"]))')"

# Bad files: the message, exit 1, nothing changed.
vorher=$(inhalt)
printf '' >"$daten/leer.csv"
printf 'Kategorie;Produkte\r\nA;b' >"$daten/falsch.csv"
printf 'kategorie,produkte\r\nK\xe4se,x' >"$daten/latin1.csv"
k kategorien import "$daten/leer.csv" --ersetzen >/dev/null 2>"$daten/err"; pruefe "empty exits 1" 1 $?
pruefe "empty message" "CSV-Datei ist leer oder ungültig" "$(cat "$daten/err")"
k kategorien import "$daten/falsch.csv" --ersetzen >/dev/null 2>"$daten/err"; pruefe "invalid exits 1" 1 $?
pruefe "invalid message" "Ungültiges CSV-Format. Erwartet: Kategorie, Produkte" "$(head -n1 "$daten/err")"
pruefe "and why: semicolons" 1 "$(grep -c "mit Semikolons" "$daten/err")"
k kategorien import "$daten/latin1.csv" --hinzufuegen >/dev/null 2>&1; pruefe "not UTF-8 exits 1" 1 $?
k kategorien import "$daten/fehlt.csv" --hinzufuegen >/dev/null 2>&1; pruefe "missing file exits 1" 1 $?
pruefe "bad files: store unchanged" "$vorher" "$(inhalt)"
k kategorien import "$daten/k.csv" >/dev/null 2>&1; pruefe "import without a mode exits 2" 2 $?
k kategorien import "$daten/k.csv" --ersetzen --hinzufuegen >/dev/null 2>&1; pruefe "both modes exit 2" 2 $?
k kategorien loeschen x >/dev/null 2>&1; pruefe "unknown subcommand exits 2" 2 $?

# Supermarkets in order with colour and category order.
k einstellung supermaerkte '[{"id":"s1","name":"Aldi","farbe":"#E31837","kategorieReihenfolge":["Brot","Obst"],"artikelReihenfolge":[]},{"id":"s2","name":"Lidl","farbe":"#00529B","kategorieReihenfolge":[],"artikelReihenfolge":[]}]'
pruefe "supermaerkte" "$(printf 'Aldi\t#E31837\tBrot, Obst\nLidl\t#00529B\tStandard')" "$(k supermaerkte)"

exit $fehler
