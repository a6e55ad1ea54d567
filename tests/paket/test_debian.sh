#!/usr/bin/env bash
# The Debian package: built from a copy of the source tree with dpkg-buildpackage, checked with
# lintian, unpacked into a scratch root (dpkg -x) and started from there, without the build
# tree and without the system's copy of the icon font.
set -uo pipefail
export LC_ALL=C.UTF-8 TZ=Europe/Berlin
quelle=$1
arbeit=$(mktemp -d)
trap 'kill "${programm:-}" 2>/dev/null; rm -rf "$arbeit"' EXIT
fehler=0
pruefe() {  # name, expected, actual
  if [ "$2" != "$3" ]; then echo "FAIL $1: expected [$2], got [$3]"; fehler=1; else echo "ok   $1"; fi
}

# The tracked and new files of the tree, without build folders: what a clean clone has.
mkdir "$arbeit/src"
(cd "$quelle" && git ls-files -co --exclude-standard 2>/dev/null || find . -type f -printf '%P\n') |
  grep -v -e '^build' -e '^obj-' | (cd "$quelle" && tar -cf - -T -) | tar -xf - -C "$arbeit/src"
(cd "$arbeit/src" && DEB_BUILD_OPTIONS="parallel=$(nproc) nocheck" \
  dpkg-buildpackage -us -uc -b >"$arbeit/bau.log" 2>&1)
status=$?
pruefe "dpkg-buildpackage succeeds" 0 "$status"
if [ "$status" -ne 0 ]; then tail -40 "$arbeit/bau.log"; exit 1; fi
paket=$(ls "$arbeit"/korvella_*.deb)
pruefe "one package" 1 "$(echo "$paket" | wc -l)"

# lintian: no errors (warnings are listed for the reader).
lintian --fail-on error --tag-display-limit 0 "$paket" >"$arbeit/lintian.log" 2>&1
pruefe "lintian finds no error" 0 "$?"
cat "$arbeit/lintian.log"

# The libraries the programs link come from dh_shlibdeps.
abhaengig=$(dpkg-deb -f "$paket" Depends)
for bibliothek in libgtkmm-3.0 libsoup-3.0 libsqlite3 libsecret-1 libical3 libxml2 libqrencode; do
  pruefe "Depends names $bibliothek" 1 "$(grep -c "$bibliothek" <<<"$abhaengig")"
done

wurzel=$arbeit/wurzel
dpkg -x "$paket" "$wurzel"
for datei in usr/bin/korvellapp usr/bin/korvella usr/lib/korvella/libkorvellapp_core.so \
  usr/share/korvella/theme.css usr/share/korvella/fonts/MaterialIcons-Regular.ttf \
  usr/share/applications/de.korvella.korvellapp.desktop \
  usr/share/dbus-1/services/de.korvella.korvellapp.service \
  usr/share/icons/hicolor/scalable/apps/de.korvella.korvellapp.svg \
  usr/share/metainfo/de.korvella.korvellapp.metainfo.xml \
  usr/share/man/man1/korvellapp.1.gz usr/share/man/man1/korvella.1.gz \
  usr/share/bash-completion/completions/korvella usr/share/doc/korvella/copyright; do
  pruefe "package has /$datei" yes "$([ -f "$wurzel/$datei" ] && echo yes || echo no)"
done
pruefe "desktop entry starts /usr/bin/korvellapp" "Exec=/usr/bin/korvellapp" \
  "$(grep '^Exec=' "$wurzel/usr/share/applications/de.korvella.korvellapp.desktop")"

# Started from the scratch root: the companion works on a data directory of its own, and the
# window appears with the icon font the package carries (the system's copy hidden).
daten=$arbeit/daten
pruefe "installed companion answers" 0 \
  "$("$wurzel/usr/bin/korvella" --daten "$daten" liste >/dev/null 2>&1; echo $?)"
pruefe "installed program's version" "korvellapp $(dpkg-deb -f "$paket" Version)" \
  "$("$wurzel/usr/bin/korvellapp" --version)"
FONTCONFIG_FILE=$quelle/tests/dateien/schriften_ohne_icons.conf KORVELLA_DATA_DIR=$daten \
  KORVELLA_GEHEIMNISSE=datei NO_AT_BRIDGE=1 GDK_BACKEND=x11 \
  "$wurzel/usr/bin/korvellapp" >"$arbeit/programm.log" 2>&1 &
programm=$!
fenster=""
for _ in $(seq 1 600); do
  fenster=$(xdotool search --onlyvisible --pid "$programm" 2>/dev/null | head -1)
  [ -n "$fenster" ] || ! kill -0 "$programm" 2>/dev/null && break
  sleep 0.1
done
pruefe "installed program shows its window" yes "$([ -n "$fenster" ] && echo yes || echo no)"
pruefe "installed program still runs" yes "$(kill -0 "$programm" 2>/dev/null && echo yes || echo no)"
pruefe "installed program stored its data" yes \
  "$([ -f "$daten/praeferenzen.sqlite" ] && echo yes || echo no)"
kill "$programm" 2>/dev/null
wait "$programm" 2>/dev/null
pruefe "nothing on standard error" "" "$(grep -v '^$' "$arbeit/programm.log")"
exit $fehler
