#!/usr/bin/env bash
# The companion's settings and text commands on a fresh data directory.
source "$(dirname "$0")/gemeinsam.sh"

k einstellung sprache >/dev/null 2>"$daten/err"; pruefe "absent key exits 1" 1 $?
grep -q 'sprache' "$daten/err"; pruefe "absent key names the key" 0 $?
k einstellung sprache en; pruefe "store string" 0 $?
pruefe "read string" en "$(k einstellung sprache)"
k einstellung --bool wakelock true; pruefe "store bool" 0 $?
pruefe "read bool" true "$(k einstellung wakelock)"
k einstellung --bool wakelock vielleicht 2>/dev/null; pruefe "bad bool exits 2" 2 $?
k einstellung leer ""; pruefe "empty string is a value" "" "$(k einstellung leer)"
k einstellung -- --komisch "a b"; pruefe "key after --" "a b" "$(k einstellung -- --komisch)"

pruefe "text de" "Äpfel" "$(k text Aepfel)"
pruefe "text nl" "Instellingen" "$(k text einstellungen nl)"
pruefe "text fallback" "Einstellungen" "$(k text einstellungen fr)"
pruefe "text unknown key" "gibt_es_nicht" "$(k text gibt_es_nicht)"

# The German table comes out complete and in table order.
k texte de >"$daten/de.json"; pruefe "texte de" 0 $?
pruefe "texte de count" 536 "$(/usr/bin/python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))))' "$daten/de.json")"
pruefe "texte de order" "Obst & Gemuese|Blumen|hinzufuegen|notizen_verteilt_meldung" \
  "$(/usr/bin/python3 -c 'import json,sys; k=list(json.load(open(sys.argv[1]))); print("|".join([k[0],k[159],k[160],k[-1]]))' "$daten/de.json")"
pruefe "texte en count" 537 "$(k texte en | /usr/bin/python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')"
k texte fr >/dev/null 2>&1; pruefe "texte unknown language exits 1" 1 $?

k gibtsnicht >/dev/null 2>&1; pruefe "unknown command exits 2" 2 $?
k text >/dev/null 2>&1; pruefe "missing argument exits 2" 2 $?
k text a b c >/dev/null 2>&1; pruefe "too many arguments exits 2" 2 $?
k text --unbekannt x >/dev/null 2>&1; pruefe "unknown option exits 2" 2 $?
k --help | grep -q einstellung; pruefe "--help lists commands" 0 $?
pruefe "--version" "korvella 1.0.4" "$(k --version)"
k texte --help | grep -q SPRACHE; pruefe "command --help" 0 $?
"$korvella" >/dev/null 2>&1; pruefe "no command exits 2" 2 $?

# Access keys: read from stdin, kept out of the preference store, never printed in full.
export KORVELLA_GEHEIMNISSE=datei
echo "geheim-deepl-schluessel-42" | k schluessel deepl; pruefe "store key" 0 $?
pruefe "key shown shortened" "deepl: ge…42" "$(k schluessel | head -1)"
k schluessel | grep -q "geheim-deepl-schluessel-42"; pruefe "key never shown in full" 1 $?
pruefe "key file private" 600 "$(stat -c %a "$daten/geheimnisse.json")"
grep -qa "geheim-deepl-schluessel-42" "$daten/praeferenzen.sqlite"*; pruefe "key not in preference store" 1 $?
k schluessel deepl --loeschen; pruefe "remove key" "deepl: (none)" "$(k schluessel | head -1)"
echo x | k schluessel mymemory 2>/dev/null; pruefe "mymemory has no key" 2 $?

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
