/*
 * Computes the rows and captions of the language dialog afresh on each call, so a changed choice
 * shows as soon as the dialog asks again. The waehle and setMehrsprachig methods change the
 * selected language, which text() then uses for its lookups. Both the rows and the check in waehle
 * draw on sprachCodes, so they accept the same codes.
 */
#include "logik/sprach_dialog.hpp"

#include <algorithm>
#include <utility>

#include "utils/ui_texte.hpp"

namespace korvella {

const std::vector<std::string>& sprachCodes() {
  static const std::vector<std::string> codes = {"de", "pl", "en", "cs", "nl"};
  return codes;
}

// Each flag is a pair of regional indicator letters naming a country, not a language: "en" yields
// G and B, "cs" yields C and Z.
std::string sprachFlagge(const std::string& code) {
  if (code == "pl") return "\U0001F1F5\U0001F1F1";
  if (code == "en") return "\U0001F1EC\U0001F1E7";
  if (code == "cs") return "\U0001F1E8\U0001F1FF";
  if (code == "nl") return "\U0001F1F3\U0001F1F1";
  return "\U0001F1E9\U0001F1EA";
}

std::string sprachName(const std::string& code) {
  if (code == "pl") return "Polski";
  if (code == "en") return "English";
  if (code == "cs") return "\u010Ce\u0161tina";
  if (code == "nl") return "Nederlands";
  return "Deutsch";
}

SprachDialogZustand::SprachDialogZustand(std::string sprache, bool mehrsprachig,
                                         bool spracheToggleSichtbar)
    : sprache_(std::move(sprache)),
      mehrsprachig_(mehrsprachig),
      toggleSichtbar_(spracheToggleSichtbar) {}

std::string SprachDialogZustand::text(const std::string& key) const {
  return UiTexte::translate(key, sprache_);
}

std::string SprachDialogZustand::titel() const { return text("sprache_waehlen"); }

std::vector<SprachOption> SprachDialogZustand::optionen() const {
  if (!mehrsprachig_)
    return {{"", sprachFlagge("de"), text("sprache_de_nur_deutsch"), true, false}};
  std::vector<SprachOption> o;
  // A code added to sprachCodes also needs a "sprache_" text, here "sprache_pl" looked up in "pl",
  // and its own branch in sprachFlagge, or its row carries the German flag.
  for (const auto& code : sprachCodes())
    o.push_back({code, sprachFlagge(code), UiTexte::translate("sprache_" + code, code),
                 code == sprache_, true});
  return o;
}

std::string SprachDialogZustand::mehrsprachigTitel() const {
  return text(mehrsprachig_ ? "mehrsprachig_aktiviert" : "nur_deutsch");
}

std::string SprachDialogZustand::mehrsprachigUntertitel() const {
  return text(mehrsprachig_ ? "alle_sprachen_verfuegbar" : "keine_sprachauswahl_moeglich");
}

std::string SprachDialogZustand::toggleTitel() const { return text("sprache_toggle_sichtbar"); }
std::string SprachDialogZustand::abbrechenText() const { return text("abbrechen"); }
std::string SprachDialogZustand::speichernText() const { return text("speichern"); }

void SprachDialogZustand::waehle(const std::string& code) {
  if (!mehrsprachig_) return;
  const auto& codes = sprachCodes();
  // An unlisted code, such as the empty one of the German-only row, leaves the selection
  // unchanged.
  if (std::find(codes.begin(), codes.end(), code) != codes.end()) sprache_ = code;
}

// The earlier choice is not kept: after "pl", switching off and on again leaves "de" selected.
void SprachDialogZustand::setMehrsprachig(bool an) {
  mehrsprachig_ = an;
  if (!an) sprache_ = "de";
}

}  // namespace korvella
