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

pruefe "nothing changed" "$vorher" "$(inhalt)"

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
