/*
 * Translates a quantity unit to and from its stored index and its name, and gives its abbreviation
 * and decimals, all from one table indexed by the enum's position.
 */
#include "enums/mengeneinheit.hpp"

namespace korvella {

namespace {

struct EinheitInfo {
  std::string_view name;
  std::string_view abkuerzung;
  int nachkommastellen;
};

// The rows must follow the enum's order. A forgotten last row would still compile, with empty
// texts and 0 decimals.
constexpr std::array<EinheitInfo, kAnzahlMengeneinheiten> kInfos = {{
    {"stueck", "Stk", 0},
    {"gramm", "g", 0},
    {"kilogramm", "kg", 2},
    {"pfund", "\u2114", 2},
    {"liter", "L", 1},
    {"milliliter", "ml", 0},
    {"paar", "Paar", 0},
    {"bund", "Bund", 0},
    {"dutzend", "Dtz", 0},
    {"netz", "Netz", 0},
    {"schale", "Schale", 0},
    {"packung", "Pkg", 0},
    {"kiste", "Kiste", 0},
    {"kasten", "Kasten", 0},
}};

}  // namespace

std::optional<Mengeneinheit> mengeneinheitAusIndex(long long index) {
  // Checked as long long before the cast, so a huge stored number is not cut down to a valid
  // index.
  if (index < 0 || index >= kAnzahlMengeneinheiten) return std::nullopt;
  return static_cast<Mengeneinheit>(index);
}

std::string_view mengeneinheitName(Mengeneinheit e) { return kInfos[indexVon(e)].name; }

std::optional<Mengeneinheit> mengeneinheitAusName(std::string_view name) {
  for (int i = 0; i < kAnzahlMengeneinheiten; ++i)
    if (kInfos[i].name == name) return static_cast<Mengeneinheit>(i);
  return std::nullopt;
}

std::string_view einheitAbkuerzung(Mengeneinheit e) { return kInfos[indexVon(e)].abkuerzung; }

int mengeNachkommastellen(Mengeneinheit e) { return kInfos[indexVon(e)].nachkommastellen; }

}  // namespace korvella
