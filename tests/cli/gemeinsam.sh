# Sourced by the companion's tests: $korvella is the tool, $halter a second process that holds
# the data directory as korvellapp does (tests/cli/helfer), $daten a fresh data directory
# removed at exit, pruefe compares and counts failures, k runs the tool on $daten.
set -uo pipefail
# Texts and dates as the tests expect them, however the test was started.
export LC_ALL=C.UTF-8 TZ=Europe/Berlin
korvella=$1
halter=${2:-}
daten=$(mktemp -d)
trap 'rm -rf "$daten"' EXIT
fehler=0
pruefe() {  # name, expected, actual
  if [ "$2" != "$3" ]; then echo "FAIL $1: expected [$2], got [$3]"; fehler=1; else echo "ok   $1"; fi
}
k() { "$korvella" --daten "$daten" "$@"; }
