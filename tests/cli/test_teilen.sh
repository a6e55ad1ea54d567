#!/usr/bin/env bash
# korvella teilen: the open articles as text in store order (categories as headings, a box per
# article), the same text in a QR code that zbarimg reads back byte for byte, and a list too long
# for one code refused with a pointer to sync.
source "$(dirname "$0")/gemeinsam.sh"

k notiz --supermarkt Aldi "2 Äpfel" "Milch" "3 x 500 g Mehl" >/dev/null
text=$(k teilen --supermarkt Aldi)
pruefe "Überschrift" "Aldi" "$(head -n1 <<<"$text")"
pruefe "Kästchen je Artikel" "3" "$(grep -c '^☐ ' <<<"$text")"
pruefe "Kategorie als Überschrift" "1" "$(grep -cx 'Obst & Gemüse' <<<"$text")"
pruefe "Äpfel" "1" "$(grep -cx '☐ 2× Äpfel' <<<"$text")"

k teilen --supermarkt Aldi --qr "$daten/liste.png"
pruefe "QR-Datei" "0" "$?"
zbarimg --raw -q -Sbinary "$daten/liste.png" >"$daten/gelesen.txt" 2>/dev/null
k teilen --supermarkt Aldi >"$daten/text.txt"
# zbarimg ends the data with a line break of its own.
pruefe "QR-Code gelesen = Text" "$(cat "$daten/text.txt")" "$(cat "$daten/gelesen.txt")"

zeilen=()
for i in $(seq 1 200); do zeilen+=("Artikel mit einem langen Namen Nummer $i"); done
k notiz --supermarkt Lidl "${zeilen[@]}" >/dev/null
fehlertext=$(k teilen --supermarkt Lidl --qr "$daten/lang.png" 2>&1)
pruefe "zu lang: Status" "1" "$?"
pruefe "zu lang: verweist auf sync" "1" "$(grep -c 'korvella sync' <<<"$fehlertext")"
pruefe "zu lang: keine Datei" "nein" "$([ -e "$daten/lang.png" ] && echo ja || echo nein)"
pruefe "unbekannter Supermarkt" "1" "$(k teilen --supermarkt Nirgends >/dev/null 2>&1; echo $?)"
exit $fehler
