#!/usr/bin/env bash
# While korvellapp owns the data directory the companion only reads; writing commands exit 4.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
inhalt() {
  py 'import sqlite3,sys; print(list(sqlite3.connect(sys.argv[1]).execute("select * from praeferenzen order by 1")))' \
    "$daten/praeferenzen.sqlite"
}

k einstellung sprache en; pruefe "store before anyone owns the data" 0 $?

# A process that holds the lock like korvellapp does, until it is killed.
coproc besitzer {
  py 'import fcntl,sys; f=open(sys.argv[1],"w"); fcntl.flock(f,fcntl.LOCK_EX); print("da",flush=True); sys.stdin.read()' \
    "$daten/korvellapp.lock"
}
# bash unsets besitzer_PID as soon as it reaps the coprocess, so keep a copy.
besitzer_pid=$besitzer_PID
read -r bereit <&"${besitzer[0]}"
pruefe "owner holds the lock" da "$bereit"

vorher=$(inhalt)
k einstellung sprache pl 2>"$daten/err"; pruefe "writing a setting exits 4" 4 $?
grep -q 'korvellapp has the data' "$daten/err"; pruefe "message says why" 0 $?
printf 'geheim\n' | k schluessel deepl 2>/dev/null; pruefe "storing a key exits 4" 4 $?
printf 'Kategorie,Produkte\r\nObst,Apfel\r\n' >"$daten/kat.csv"
k kategorien import "$daten/kat.csv" --hinzufuegen 2>/dev/null; pruefe "importing categories exits 4" 4 $?
k import "$daten/kat.csv" --hinzufuegen 2>/dev/null; pruefe "importing a list exits 4" 4 $?
k notiz "2 Milch" 2>/dev/null; pruefe "a note onto the list exits 4" 4 $?
printf '{"id":"b1","name":"Feier","notizen":[],"erstelltAm":"2026-12-01T10:00:00.000","geaendertAm":"2026-12-01T10:00:00.000"}' >"$daten/nb.json"
k notizbuch import "$daten/nb.json" 2>/dev/null; pruefe "importing a notebook exits 4" 4 $?
k sync >/dev/null 2>&1; pruefe "a sync exits 4" 4 $?
printf 'pw\n' | k sync einrichten http://127.0.0.1:1/ anna >/dev/null 2>&1; pruefe "setting up sync exits 4" 4 $?
k export "$daten/aus.csv" >/dev/null 2>&1; pruefe "export still reads" 0 $?
pruefe "reading a setting still works" en "$(k einstellung sprache)"
pruefe "reading the list still works" "[]" "$(k liste)"
pruefe "nothing was written" "$vorher" "$(inhalt)"
k einstellung supermaerkte >/dev/null 2>&1; pruefe "the list's defaults are left to the owner" 1 $?

# Killed, not closed: the kernel drops the lock.
kill -9 "$besitzer_pid"
wait "$besitzer_pid" 2>/dev/null
k einstellung sprache pl; pruefe "writing works after the owner died" 0 $?
pruefe "and was stored" pl "$(k einstellung sprache)"
exit $fehler
