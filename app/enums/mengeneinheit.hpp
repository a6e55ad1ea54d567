#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvella {

// Quantity unit of an article. The position is what gets stored, so the order is fixed.
enum class Mengeneinheit {
  stueck,
  gramm,
  kilogramm,
  pfund,
  liter,
  milliliter,
  paar,
  bund,
  dutzend,
  netz,
  schale,
  packung,
  kiste,
  kasten,
};

inline constexpr int kAnzahlMengeneinheiten = 14;

inline constexpr std::array<Mengeneinheit, kAnzahlMengeneinheiten> kAlleMengeneinheiten = {
    Mengeneinheit::stueck,  Mengeneinheit::gramm,      Mengeneinheit::kilogramm,
    Mengeneinheit::pfund,   Mengeneinheit::liter,      Mengeneinheit::milliliter,
    Mengeneinheit::paar,    Mengeneinheit::bund,       Mengeneinheit::dutzend,
    Mengeneinheit::netz,    Mengeneinheit::schale,     Mengeneinheit::packung,
    Mengeneinheit::kiste,   Mengeneinheit::kasten,
};

inline constexpr int indexVon(Mengeneinheit e) { return static_cast<int>(e); }

// None for an index outside 0..13.
std::optional<Mengeneinheit> mengeneinheitAusIndex(long long index);

// The value name as written in code and exchange files ("stueck", "kilogramm", ...).
std::string_view mengeneinheitName(Mengeneinheit e);
std::optional<Mengeneinheit> mengeneinheitAusName(std::string_view name);

// The abbreviation shown on the list ("Stk", "kg", "℔", ...).
std::string_view einheitAbkuerzung(Mengeneinheit e);

// How a quantity in this unit is written: 0 = whole number (cut toward zero), else decimals.
int mengeNachkommastellen(Mengeneinheit e);

}  // namespace korvella
