#!/usr/bin/env bash
# Start-up benchmark: time from exec to the window being mapped (MapNotify of a window whose
# _NET_WM_PID is the started process), median of RUNS starts; the CPU time used until then
# (other load on the machine disturbs it far less than the wall-clock time); and the private
# memory (USS) after one idle second. korvellapp with an empty and with a filled data
# directory, and gnote (a gtkmm-3 note application) in the same run when it is installed.
#   bench/startup.sh [RUNS]          (default 9; build dir: $KORVELLA_BENCH_BUILD or build)
# Runs under Xvfb with a private session bus; one warm-up start per program is not counted.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--innen" ]; then
  runs=${1:-9}
  build=${KORVELLA_BENCH_BUILD:-build}
  scripts/setup
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target korvellapp korvella_screenshots
  mkdir -p "$build/bench"
  cc -O2 -Wall -o "$build/bench/startzeit" bench/startzeit.c -lX11
  export KORVELLA_BENCH_BUILD=$build
  exec xvfb-run -a -s "-nolisten tcp -screen 0 1400x900x24" \
    dbus-run-session -- "$0" --innen "$runs"
fi

runs=$2
build=$KORVELLA_BENCH_BUILD
messer=$build/bench/startzeit
programm=$(realpath "$build/bundle/korvellapp")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Both programs alike: no accessibility bridge, settings in memory, a home of their own.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GDK_BACKEND=x11 KORVELLA_GEHEIMNISSE=datei

"$build/tools/korvella_screenshots" --demo-daten "$tmp/voll" --viele
voll_groesse=$(du -sh "$tmp/voll" | cut -f1)

# One start in a fresh home; prints "MS KIB CPU_MS".
start() {
  local art=$1 n=$2
  local heim=$tmp/lauf-$art-$n
  mkdir -p "$heim"
  case $art in
    leer) env HOME="$heim" KORVELLA_DATA_DIR="$heim/daten" "$messer" "$programm" ;;
    voll) cp -r "$tmp/voll" "$heim/daten"
          env HOME="$heim" KORVELLA_DATA_DIR="$heim/daten" "$messer" "$programm" ;;
    gnote) env HOME="$heim" XDG_DATA_HOME="$heim/.local/share" XDG_CONFIG_HOME="$heim/.config" \
             XDG_CACHE_HOME="$heim/.cache" "$messer" gnote ;;
  esac
  rm -rf "$heim"
}

arten=(leer voll)
command -v gnote >/dev/null && arten+=(gnote)

# Starts alternate between the programs, so a busy moment of the machine hits all alike.
for art in "${arten[@]}"; do start "$art" 0 >/dev/null; done
for ((i = 1; i <= runs; i++)); do
  for art in "${arten[@]}"; do start "$art" "$i" >>"$tmp/$art.txt"; done
done

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

printf '%-34s %10s %10s %10s %12s %10s\n' "start-up, $runs runs" "median ms" "min ms" "max ms" \
  "USS MiB" "CPU ms"
for art in "${arten[@]}"; do
  case $art in
    leer) name="korvellapp, empty data directory" ;;
    voll) name="korvellapp, filled ($voll_groesse)" ;;
    gnote) name="gnote $(dpkg-query -W -f='${Version}' gnote 2>/dev/null)" ;;
  esac
  ms=$(cut -d' ' -f1 "$tmp/$art.txt" | median)
  min=$(cut -d' ' -f1 "$tmp/$art.txt" | sort -n | head -1)
  max=$(cut -d' ' -f1 "$tmp/$art.txt" | sort -n | tail -1)
  uss=$(cut -d' ' -f2 "$tmp/$art.txt" | median)
  cpu=$(cut -d' ' -f3 "$tmp/$art.txt" | median)
  printf '%-34s %10s %10s %10s %12s %10s\n' "$name" "$ms" "$min" "$max" \
    "$(awk -v k="$uss" 'BEGIN { printf "%.1f", k / 1024 }')" "$cpu"
done
