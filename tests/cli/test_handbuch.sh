#!/usr/bin/env bash
# The man page and the bash completion against the companion itself: every command it lists,
# every option its --help names and every exit status it defines are in the man page and are
# offered by the completion.
quelle=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/gemeinsam.sh"
handbuch=$quelle/desktop/man/korvella.1
vervollstaendigung=$quelle/desktop/completion/korvella

# The commands as `korvella --help` lists them: indented lines between "Commands:" and the blank
# line after them.
mapfile -t befehle < <(k --help | awk '/^Commands:/ {an = 1; next} an && /^$/ {exit}
                                        an {print $1}')
pruefe "the overview lists sync" "sync" "$(printf '%s\n' "${befehle[@]}" | grep -x sync)"

# A command's part of the man page: from its first .SS heading to the next heading of another
# command or section.
abschnitt() {
  awk -v name="$1" '
    /^\.SH/ {drin = 0}
    /^\.SS/ {kopf = $2; gsub(/"/, "", kopf); drin = (kopf == name)}
    drin' "$handbuch"
}
# Options named in a help text, one per line.
optionen_in() { grep -o -- '--[a-z][a-z-]*' | sort -u; }

source "$vervollstaendigung"
vervollstaendige() {  # words of the command line; the last is completed
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _korvella
  printf '%s\n' "${COMPREPLY[@]}"
}

angeboten=$(vervollstaendige korvella "")
for b in "${befehle[@]}"; do
  teil=$(abschnitt "$b")
  pruefe "man page has a section for $b" "ja" "$([ -n "$teil" ] && echo ja || echo nein)"
  pruefe "completion offers $b" "$b" "$(grep -x -- "$b" <<<"$angeboten")"
  # The man page escapes dashes.
  teil_ohne_escape=${teil//\\-/-}
  optionen_angeboten=$(vervollstaendige korvella "$b" --)
  while IFS= read -r o; do
    [ -z "$o" ] && continue
    pruefe "man page: $b $o" "ja" "$(grep -q -- "$o\b" <<<"$teil_ohne_escape" && echo ja || echo nein)"
    pruefe "completion: $b $o" "$o" "$(grep -x -- "$o" <<<"$optionen_angeboten")"
  done < <(k "$b" --help | optionen_in)
  pruefe "completion: $b --help" "--help" "$(grep -x -- --help <<<"$optionen_angeboten")"
done

# The options before a command.
oben=$(sed -n '/^\.SH OPTIONS/,/^\.SH COMMANDS/p' "$handbuch")
oben=${oben//\\-/-}
angeboten=$(vervollstaendige korvella --)
while IFS= read -r o; do
  pruefe "man page: $o" "ja" "$(grep -q -- "$o\b" <<<"$oben" && echo ja || echo nein)"
  pruefe "completion: $o" "$o" "$(grep -x -- "$o" <<<"$angeboten")"
done < <(k --help | sed -n '/^Options:/,$p' | optionen_in)

# Every exit status the companion defines is explained.
status=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH/p' "$handbuch")
while read -r n; do
  pruefe "man page explains exit status $n" "ja" \
    "$(grep -qx "\.B $n" <<<"$status" && echo ja || echo nein)"
done < <(grep -o 'inline constexpr int k[A-Za-z]* = [0-9]*' "$quelle/cli/befehl.hpp" | awk '{print $NF}')

# --supermarkt is completed with the supermarkets of the data directory on the command line.
erwartet=$(k supermaerkte | cut -f1 | sort)
pruefe "supermarkets offered" "$erwartet" \
  "$(vervollstaendige "$korvella" --daten "$daten" teilen --supermarkt "" | sort)"
pruefe "a language after texte" "$(printf 'cs\nde\nen\nnl\npl')" \
  "$(vervollstaendige korvella texte "" | sort)"

# Both pages are clean troff (groff reports unknown macros and bad escapes).
for seite in korvella korvellapp; do
  pruefe "groff accepts $seite.1" "" \
    "$(LC_ALL=C.UTF-8 groff -man -ww -z -Kutf8 "$quelle/desktop/man/$seite.1" 2>&1)"
done

exit $fehler
