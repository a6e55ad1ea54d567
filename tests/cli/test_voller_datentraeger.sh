#!/usr/bin/env bash
# A data directory on a disk that takes no writes. Reading commands work; writing ones exit 4
# and say that the disk is full or read-only, never with an internal key. A full disk is a
# file-size limit (ulimit -f: no file may grow, as on a full disk; no root, no mount needed);
# a read-only directory is one its user may not write (root writes anywhere, so as root the
# companion runs as "nobody" on a directory handed to that user).
source "$(dirname "$0")/gemeinsam.sh"
ziel=$(mktemp -d)
chmod 777 "$ziel"
trap 'chmod -R u+w "$daten" 2>/dev/null; rm -rf "$daten" "$ziel"' EXIT

k liste >/dev/null
k notiz --supermarkt Lidl "3 Äpfel" >/dev/null
k einstellung sprache de
vorher=$(k liste --supermarkt Lidl)

voll() { (trap '' XFSZ; ulimit -f 24; "$korvella" --daten "$daten" "$@"); }
nurLesbar() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$korvella" --daten "$daten" "$@"
  else
    "$korvella" --daten "$daten" "$@"
  fi
}

pruefeDisk() {  # how, what the message says
  local wie=$1 grund=$2
  $wie liste --supermarkt Lidl >"$ziel/out" 2>"$ziel/err"; pruefe "$wie: liste" 0 $?
  pruefe "$wie: liste shows the list" "$vorher" "$(cat "$ziel/out")"
  $wie supermaerkte >"$ziel/out" 2>>"$ziel/err"; pruefe "$wie: supermaerkte" 0 $?
  grep -q "^Lidl" "$ziel/out"; pruefe "$wie: supermaerkte lists Lidl" 0 $?
  $wie export "$ziel/$wie.csv" >/dev/null 2>>"$ziel/err"; pruefe "$wie: export" 0 $?
  grep -q "Aepfel" "$ziel/$wie.csv"; pruefe "$wie: export holds the list" 0 $?
  $wie drucken --supermarkt Lidl --pdf "$ziel/$wie.pdf" 2>>"$ziel/err"; pruefe "$wie: drucken" 0 $?
  pruefe "$wie: nothing said while reading" "" "$(cat "$ziel/err")"

  $wie einstellung sprache en 2>"$ziel/err"; pruefe "$wie: einstellung exits 4" 4 $?
  grep -q "$grund" "$ziel/err"; pruefe "$wie: einstellung says why" 0 $?
  printf '#ARTIKEL\r\nName_DE,Supermarkt,Anzahl\r\nBrot,Lidl,1\r\n' >"$ziel/neu.csv"
  $wie import "$ziel/neu.csv" --hinzufuegen >/dev/null 2>"$ziel/err"; pruefe "$wie: import exits 4" 4 $?
  grep -q "$grund" "$ziel/err"; pruefe "$wie: import says why" 0 $?
  grep -q "korvella_" "$ziel/err"; pruefe "$wie: import names no key" 1 $?
  printf 'Kategorie,Produkte\r\nGetränke,"Saft,Cola"\r\n' >"$ziel/kategorien.csv"
  $wie kategorien import "$ziel/kategorien.csv" --hinzufuegen >/dev/null 2>"$ziel/err"
  pruefe "$wie: kategorien import exits 4" 4 $?
  grep -q "$grund" "$ziel/err"; pruefe "$wie: kategorien import says why" 0 $?
  pruefe "$wie: nothing changed" "$vorher" "$(k liste --supermarkt Lidl)"
  pruefe "$wie: language kept" de "$(k einstellung sprache)"
}

pruefeDisk voll "the disk is full"

if [ "$(id -u)" = 0 ]; then chown -R 65534:65534 "$daten"; fi
chmod 500 "$daten"
pruefeDisk nurLesbar "read-only"
chmod 700 "$daten"

# Temporary files a killed export left beside its target go at the next export into that
# folder; one another export is writing (it holds the file's lock) stays, as do other files.
: >"$ziel/.korvella-tot12345.tmp"
: >"$ziel/.korvella-lebt1234.tmp"
: >"$ziel/.fremd.tmp"
/usr/bin/python3 -c '
import fcntl, sys, time
f = open(sys.argv[1], "r+"); fcntl.flock(f, fcntl.LOCK_EX)
print("gesperrt", flush=True); time.sleep(300)' "$ziel/.korvella-lebt1234.tmp" >"$ziel/gesperrt" &
halter=$!
while [ ! -s "$ziel/gesperrt" ]; do sleep 0.05; done
k export "$ziel/liste.csv" >/dev/null; pruefe "export" 0 $?
pruefe "left-over temporary file removed" "" "$(ls -A "$ziel" | grep tot12345)"
pruefe "temporary file being written kept" ".korvella-lebt1234.tmp" "$(ls -A "$ziel" | grep lebt)"
pruefe "other files kept" ".fremd.tmp" "$(ls -A "$ziel" | grep fremd)"
kill $halter 2>/dev/null

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
