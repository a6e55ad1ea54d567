#!/usr/bin/env bash
# A change the store did not take exits 4 with the reason, in every writing command, and is not
# written later behind the command's back.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
inhalt() {
  py 'import sqlite3,sys; print(list(sqlite3.connect(sys.argv[1]).execute("select * from praeferenzen order by 1")))' \
    "$daten/praeferenzen.sqlite"
}
namen() { k liste | py 'import json,sys; print(" ".join(a["name"] for a in json.load(sys.stdin)))'; }

k einstellung uebersetzungsModus offline
k notiz Milch >/dev/null; pruefe "a note while the store is free" 0 $?

# Another program holds the store's write lock for longer than the companion waits for it.
coproc sperre {
  exec /usr/bin/python3 -c '
import sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("BEGIN EXCLUSIVE")
print("gesperrt", flush=True)
sys.stdin.readline()
c.execute("COMMIT")
c.close()' "$daten/praeferenzen.sqlite"
}
sperre_pid=$sperre_PID
read -r -t 20 gesperrt <&"${sperre[0]}"
pruefe "another program holds the write lock" gesperrt "$gesperrt"
k notiz Kaese2 >"$daten/out" 2>"$daten/err"; pruefe "a note the locked store refused exits 4" 4 $?
grep -q 'locked' "$daten/err"; pruefe "the message gives the reason" 0 $?
grep -q Kaese2 "$daten/out"; pruefe "the refused article is not reported as added" 1 $?
echo frei >&"${sperre[1]}"
wait "$sperre_pid"
pruefe "the list is as it was" "Milch" "$(namen)"

# A store that refuses every write (triggers stand in for a full disk): each writing command
# exits 4 with the reason, and the store stays as it was.
printf 'Kategorie,Produkte\r\nObst,Apfel\r\n' >"$daten/kat.csv"
printf '#ARTIKEL\r\nName_DE,Anzahl\r\nBrot,1\r\n' >"$daten/liste.csv"
printf '{"id":"b1","name":"Feier","notizen":[],"erstelltAm":"2026-12-01T10:00:00.000","geaendertAm":"2026-12-01T10:00:00.000"}' >"$daten/nb.json"
py 'import sqlite3,sys
c = sqlite3.connect(sys.argv[1])
for art in ("INSERT", "UPDATE", "DELETE"):
    c.execute(f"CREATE TRIGGER voll_{art} BEFORE {art} ON praeferenzen BEGIN SELECT RAISE(ABORT, \"disk full\"); END")
c.commit()' "$daten/praeferenzen.sqlite"
vorher=$(inhalt)
: >"$daten/out"
for befehl in "einstellung sprache en" "kategorien import $daten/kat.csv --hinzufuegen" \
  "import $daten/liste.csv --hinzufuegen" "notiz Kaese3" "notizbuch import $daten/nb.json"; do
  name=${befehl%% /*}
  k $befehl >>"$daten/out" 2>"$daten/err"; pruefe "$name: exits 4" 4 $?
  grep -q 'disk full' "$daten/err"; pruefe "$name: the reason" 0 $?
done
grep -q Kaese3 "$daten/out"; pruefe "the refused article is not reported as added" 1 $?
pruefe "nothing was stored" "$vorher" "$(inhalt)"
pruefe "reading still works" "Milch" "$(namen)"
exit $fehler
