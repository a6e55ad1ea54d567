#!/usr/bin/env bash
# Files past the size limits: what was read counts, so /dev/zero and endless pipes stop at the
# limit; the message names the limit; nothing changes. Each run has a time limit: without the
# count such a read grows until the kernel ends it.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
inhalt() { k einstellung kategorien; k liste; }
begrenzt() { timeout 60 "$korvella" --daten "$daten" "$@"; }

k einstellung kategorien '[{"id":"k1","name":"Obst","produkte":["Apfel"]}]'
vorher=$(inhalt)

# Notebooks: at most 32 MiB.
begrenzt notizbuch import /dev/zero >/dev/null 2>"$daten/err"; pruefe "notebook from /dev/zero exits 1" 1 $?
pruefe "notebook from /dev/zero says why" \
  "korvella: Import fehlgeschlagen: the file is too large to be a notebook (at most 32 MiB)" "$(cat "$daten/err")"
yes '{"id":"a","name":"x","notizen":[' | begrenzt notizbuch import /dev/stdin >/dev/null 2>"$daten/err"
pruefe "notebook from an endless pipe exits 1" 1 "${PIPESTATUS[1]}"
grep -q 'too large to be a notebook (at most 32 MiB)' "$daten/err"; pruefe "notebook from a pipe says why" 0 $?

# Categories: at most 64 MiB, in the user's language.
begrenzt kategorien import /dev/zero --ersetzen >/dev/null 2>"$daten/err"; pruefe "categories from /dev/zero exit 1" 1 $?
pruefe "categories from /dev/zero say why" \
  "korvella: Die Datei ist zu groß und wurde nicht gelesen: höchstens 64 MiB" "$(cat "$daten/err")"
yes 'Obst,Apfel' | begrenzt kategorien import /dev/stdin --hinzufuegen >/dev/null 2>"$daten/err"
pruefe "categories from an endless pipe exit 1" 1 "${PIPESTATUS[1]}"
grep -q 'höchstens 64 MiB' "$daten/err"; pruefe "categories from a pipe say why" 0 $?
truncate -s 65M "$daten/gross.csv"
begrenzt kategorien import "$daten/gross.csv" --ersetzen >/dev/null 2>&1; pruefe "categories over 64 MiB exit 1" 1 $?
k einstellung sprache en
py 'print("Kategorie,Produkte\r\nObst" + ",x" * 20000, end="")' >"$daten/breit.csv"
begrenzt kategorien import "$daten/breit.csv" --ersetzen >/dev/null 2>"$daten/err"; pruefe "a row of 20,000 fields exits 1" 1 $?
pruefe "a row of 20,000 fields: the limit and where" \
  "The CSV file is too large and was not imported: row 2 has more than 9999 fields" "$(cat "$daten/err")"

# Lists: the same row of a list file.
py 'print("#ARTIKEL\r\nName_DE\r\nMilch" + ",x" * 20000, end="")' >"$daten/liste.csv"
begrenzt import "$daten/liste.csv" --ersetzen >/dev/null 2>"$daten/err"; pruefe "a list row of 20,000 fields exits 1" 1 $?
pruefe "a list row of 20,000 fields: the limit and where" \
  "korvella: The CSV file is too large and was not imported: row 3 has more than 9999 fields" "$(cat "$daten/err")"

# Access keys: one line of at most 4 KiB from standard input; the key file at most 1 MiB.
echo "alter-schluessel-1234" | k schluessel deepl; pruefe "a key is stored" 0 $?
begrenzt schluessel deepl </dev/zero >/dev/null 2>"$daten/err"; pruefe "a key from /dev/zero exits 2" 2 $?
grep -q 'longer than 4 KiB; nothing was stored' "$daten/err"; pruefe "a key from /dev/zero says why" 0 $?
yes x | tr -d '\n' | begrenzt schluessel deepl >/dev/null 2>"$daten/err"
pruefe "a key from an endless pipe exits 2" 2 "${PIPESTATUS[2]}"
pruefe "the old key is kept" "deepl: al…34" "$(k schluessel | head -1)"
cp "$daten/geheimnisse.json" "$daten/geheimnisse.alt"
ln -sf /dev/zero "$daten/geheimnisse.json"
begrenzt schluessel >"$daten/out" 2>"$daten/err"; pruefe "an endless key file: keys listed" 0 $?
grep -q 'geheimnisse.json is larger than 1 MiB' "$daten/err"; pruefe "an endless key file says why" 0 $?
echo "neu-1234" | begrenzt schluessel deepl >/dev/null 2>"$daten/err"; pruefe "no key stored over an endless key file" 4 $?
grep -q 'larger than 1 MiB; it is not used and not overwritten' "$daten/err"; pruefe "storing says why" 0 $?
[ -L "$daten/geheimnisse.json" ]; pruefe "the key file is left as it was" 0 $?
mv "$daten/geheimnisse.alt" "$daten/geheimnisse.json"

pruefe "nothing changed" "$vorher" "$(inhalt)"

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
