#!/usr/bin/env bash
# korvella lesen: one note line in, one JSON object out; bad use exits 2.
source "$(dirname "$0")/gemeinsam.sh"

pruefe "unit and quantity" '{"anzahl":2,"einheit":"kilogramm","menge":1.0,"name":"aepfel"}' \
  "$("$korvella" lesen "zwei Kilogramm Äpfel")"
pruefe "multiplier" '{"anzahl":2,"einheit":"gramm","menge":500.0,"name":"mehl"}' \
  "$("$korvella" lesen "2 mal 500 g Mehl")"
pruefe "unread line" '{"anzahl":1,"einheit":null,"menge":null,"name":"Äpfel"}' \
  "$("$korvella" lesen "  Äpfel ")"
pruefe "text after --" '{"anzahl":1,"einheit":null,"menge":null,"name":"--3 Eier"}' \
  "$("$korvella" lesen -- "--3 Eier")"

"$korvella" lesen >/dev/null 2>&1; pruefe "no text exits 2" 2 $?
"$korvella" lesen 3 Äpfel >/dev/null 2>"${TMPDIR:-/tmp}/lesen_err.$$"; pruefe "two texts exit 2" 2 $?
grep -q "exactly one TEXT" "${TMPDIR:-/tmp}/lesen_err.$$"; pruefe "bad use says why" 0 $?
rm -f "${TMPDIR:-/tmp}/lesen_err.$$"
"$korvella" lesen --help | grep -q "Usage: korvella lesen TEXT"; pruefe "--help" 0 $?

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
