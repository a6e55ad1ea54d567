#pragma once

// The help of the four screens that offer one. Each entry carries its own text in nine
// languages (more than the rest of the program speaks); the texts live in
// app/data/hilfe_texte.tsv, one row per entry, and are built into the library.
// The dialog itself is zeigeHilfe in widgets/hilfe_dialog.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "utils/seiten.hpp"

namespace korvella {

// "de", "pl", "en", "cs", "nl", "fr", "es", "it", "tr": the order of the texts in an entry.
inline constexpr std::array<std::string_view, 9> kHilfeSprachen = {"de", "pl", "en", "cs", "nl",
                                                                   "fr", "es", "it", "tr"};

struct HilfeItem {
  // The Material name of the icon shown before the text ("add").
  std::string icon;
  // One text per language of kHilfeSprachen, in that order.
  std::array<std::string, kHilfeSprachen.size()> texte;

  // The text in `sprache`; German for "de" and for any code the entry has no text in.
  const std::string& getText(std::string_view sprache) const;
};

// The closing button's label in `sprache`; "Schließen" for any code not among the nine.
std::string_view _getCloseText(std::string_view sprache);

// The page's help title (its description's), and that title in `sprache`.
std::string_view hilfeTitel(HilfeSeite seite);
std::string hilfeTitel(HilfeSeite seite, const std::string& sprache);
// The screen's entries in the order shown.
const std::vector<HilfeItem>& hilfeEintraege(HilfeSeite seite);
// The language a screen's help is shown in: the screen's own, unless its description says
// German only.
std::string hilfeSprache(HilfeSeite seite, std::string_view sprache);

}  // namespace korvella
