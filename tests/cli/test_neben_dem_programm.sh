#!/usr/bin/env bash
# The companion beside a running program: reading commands leave the program's write-ahead log
# and shared-memory file alone, so what the program writes afterwards reaches the store's files
# and survives the program being killed.
source "$(dirname "$0")/gemeinsam.sh"
[ -x "$halter" ] || { echo "FAIL no holder program given"; exit 1; }
log=$daten/praeferenzen.sqlite-wal
shm=$daten/praeferenzen.sqlite-shm
inodes() { stat -c %i "$log" "$shm" 2>/dev/null | tr '\n' ' '; }

# Lists to read, written before anyone owns the directory.
k liste >/dev/null; pruefe "first-run lists stored" 0 $?
k einstellung kategorien '[]'; pruefe "a setting stored" 0 $?

coproc programm { exec "$halter" "$daten"; }
# bash unsets programm_PID as soon as it reaps the coprocess, so keep a copy.
programm_pid=$programm_PID
frage() {  # one command to the program, its one-line answer
  echo "$*" >&"${programm[1]}"
  local antwort
  read -r -t 20 antwort <&"${programm[0]}"
  echo "$antwort"
}
read -r -t 20 bereit <&"${programm[0]}"
pruefe "the program has the store open" bereit "$bereit"
pruefe "the program writes" ok "$(frage schreibe vorher eins)"
[ -e "$log" ] && [ -e "$shm" ]; pruefe "log and shared memory exist" 0 $?
vorher=$(inodes)

# What a second start reads while the directory has its owner, read here by the owner itself.
pruefe "the program reads its own store as a second start would" "[]" "$(frage nurlesen kategorien)"
k liste >/dev/null; pruefe "liste beside the program" 0 $?
k supermaerkte >/dev/null; pruefe "supermaerkte beside the program" 0 $?
pruefe "einstellung beside the program" "[]" "$(k einstellung kategorien)"
pruefe "log and shared memory are the same files" "$vorher" "$(inodes)"
offen=$(ls -l "/proc/$programm_pid/fd" 2>/dev/null | grep -c 'praeferenzen.*(deleted)')
pruefe "the program holds no deleted store file" 0 "$offen"

# A write after the companion ran, then the program dies without closing anything.
pruefe "the program writes after the companion ran" ok "$(frage schreibe nachher zwei)"
kill -9 "$programm_pid"
wait "$programm_pid" 2>/dev/null
pruefe "the earlier write survived" eins "$(k einstellung vorher)"
pruefe "the write after the companion survived" zwei "$(k einstellung nachher)"
exit $fehler
