#!/usr/bin/env bash
# korvella export / import: the exchange file written and read back, refused files, options.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
inhalt() {
  py 'import sqlite3,sys; print(list(sqlite3.connect(sys.argv[1]).execute("select * from praeferenzen order by 1")))' \
    "$daten/praeferenzen.sqlite"
}
namen() {  # supermarket name -> names on its stored list
  k liste --supermarkt "$1" | py 'import json,sys; print(" ".join(a["name"] for a in json.load(sys.stdin)))'
}
datei=$daten/liste.csv

# A fresh directory: six supermarkets, so the default export is of every supermarket.
k liste >/dev/null
k export "$datei" >/dev/null; pruefe "default export" 0 $?
pruefe "starts with the supermarkets" "#SUPERMAERKTE" "$(head -c 13 "$datei")"
pruefe "no line break at the end" "Farbe" "$(tail -c 5 "$datei")"

# Import with the file's targets; the articles land in the named supermarkets.
printf '#ARTIKEL\r\nName_DE,Supermarkt,Anzahl\r\n"Milch, frisch",Lidl,2\r\nBrot,Penny,1\r\n' >"$datei"
pruefe "import prints the count" "2 Artikel importiert" "$(k import "$datei" --hinzufuegen)"
pruefe "Lidl got Milch" "Milch, frisch" "$(namen Lidl)"
pruefe "Penny was created" "Brot" "$(namen Penny)"
pruefe "--supermarkt NAME takes every article" "2 Artikel importiert" \
  "$(k import "$datei" --ersetzen --supermarkt Rewe)"
pruefe "Rewe got both" "Milch, frisch Brot" "$(namen Rewe)"

# Export of chosen supermarkets, read back as the same bytes.
k export "$datei" --supermarkt Rewe --supermarkt Lidl >/dev/null
erwartet=$(printf '#SUPERMAERKTE\r\nName,Farbe,KategorieReihenfolge\r\nLidl,#00529B,\r\nRewe,#E2000A,\r\n\r\n#ARTIKEL\r\n')
pruefe "chosen supermarkets" "$erwartet" "$(head -c ${#erwartet} "$datei")"
grep -q '"Milch, frisch",,,,,Sonstiges,Rewe,2' "$datei"; pruefe "quoted name, category, supermarket" 0 $?
cp "$datei" "$daten/vorher.csv"
k export "$datei" --supermarkt Rewe --supermarkt Lidl >/dev/null
cmp -s "$datei" "$daten/vorher.csv"; pruefe "same choices, same bytes" 0 $?

# Refused files: exit 1, the message, and nothing changed.
vorher=$(inhalt)
printf 'Gr\xfc\xdfe\r\nx' >"$datei"
k import "$datei" --ersetzen >/dev/null 2>"$daten/err"; pruefe "not UTF-8 exits 1" 1 $?
grep -q 'UTF-8' "$daten/err"; pruefe "not UTF-8 message" 0 $?
printf '#ARTIKEL\r\nName,Anzahl\r\nMilch,1' >"$datei"
k import "$datei" --ersetzen >/dev/null 2>"$daten/err"; pruefe "no Name_DE exits 1" 1 $?
grep -q 'Spalte "Name" fehlt' "$daten/err"; pruefe "no Name_DE message" 0 $?
head -c 100000 /dev/urandom >"$datei"
k import "$datei" --ersetzen >/dev/null 2>&1; pruefe "binary exits 1" 1 $?
pruefe "refused files change nothing" "$vorher" "$(inhalt)"

# Wrong use.
k import "$datei" >/dev/null 2>&1; pruefe "import without option exits 2" 2 $?
k import "$datei" --ersetzen --hinzufuegen >/dev/null 2>&1; pruefe "both options exit 2" 2 $?
k export >/dev/null 2>&1; pruefe "export without file exits 2" 2 $?
k export "$datei" --supermarkt Penny2 >/dev/null 2>&1; pruefe "unknown supermarket exits 1" 1 $?
k export "$daten/fehlt/x.csv" >/dev/null 2>&1; pruefe "unwritable target exits 1" 1 $?

# A relative --daten: photos it imports are stored with absolute paths, so an export run from
# another folder still finds them.
ort=$(mktemp -d -p "$daten")
png=iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==
printf '#ARTIKEL\r\nName_DE,Foto_Base64\r\nBild,%s\r\n' "$png" >"$ort/foto.csv"
(cd "$ort" && "$korvella" --daten relativ import foto.csv --ersetzen >/dev/null)
pruefe "import into a relative data directory" 0 $?
(cd / && "$korvella" --daten "$ort/relativ" export "$ort/aus.csv" --bilder >/dev/null)
pruefe "export from another folder" 0 $?
pruefe "the photo travels" 1 "$(grep -c "$png" "$ort/aus.csv")"

# Files as German spreadsheets save them are refused with the reason and the way out.
dateien=$(dirname "$0")/../dateien
k import "$dateien/liste_excel_de.csv" --ersetzen >/dev/null 2>"$daten/err"
pruefe "German Excel file exits 1" 1 $?
pruefe "and says semicolons and Windows-1252" 2 "$(grep -c -e Semikolons -e Windows-1252 "$daten/err")"

# An export never replaces the program's own files: the store, its log files, the key file, the
# documents; neither through a link nor through "..". Exit 2, the reason, and nothing changed.
vorher=$(inhalt)
ln -sf "$daten/praeferenzen.sqlite" "$ort/verweis.csv"
for ziel in "$daten/praeferenzen.sqlite" "$daten/praeferenzen.sqlite-wal" "$daten/praeferenzen.sqlite-shm" \
    "$daten/geheimnisse.json" "$daten/dokumente/fotos/x.jpg" "$ort/verweis.csv" "$ort/../praeferenzen.sqlite"; do
  for befehl in "export" "kategorien export" "notizbuch export Einkauf" "drucken --pdf" "teilen --qr"; do
    # shellcheck disable=SC2086
    k $befehl "$ziel" >/dev/null 2>"$daten/err"; pruefe "$befehl $ziel exits 2" 2 $?
    grep -q "Diese Datei gehört zu den Daten von Korvella ($daten) und wird nicht überschrieben" "$daten/err"
    pruefe "$befehl $ziel says why" 0 $?
  done
done
[ -L "$ort/verweis.csv" ]; pruefe "the link is left" 0 $?
pruefe "the store is unchanged" "$vorher" "$(inhalt)"
k export "$daten/eigene.csv" >/dev/null; pruefe "a file of the user's in the data directory is fine" 0 $?

exit $fehler
