#pragma once

// Reading what the user typed into the article pages: German decimal numbers, counts, a
// quantity with its unit word, and the choices the drop-downs and language fields offer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enums/mengeneinheit.hpp"

namespace korvella {

struct Kategorie;

// Superscript and subscript digits become plain digits; everything else stays.
std::string normalizeSuperscript(std::string_view text);

// A decimal number typed the German way ("1.299,00", "12,5 €") as digits and at most one
// point. May come back empty or as points only when the text holds no digit.
std::string parseGermanDouble(std::string_view text);

// The edit page's name for the same routine.
inline std::string convertGermanNumber(std::string_view text) { return parseGermanDouble(text); }

// Digits with at most one decimal point and at least one digit; anything else is none.
std::optional<double> leseDezimalzahl(std::string_view text);

// Digits, optionally signed; blanks around are allowed. None for anything else or a number
// that does not fit.
std::optional<long long> leseGanzzahl(std::string_view text);

struct MengeMitEinheit {
  double menge = 0;
  std::optional<Mengeneinheit> einheit;

  bool operator==(const MengeMitEinheit&) const = default;
};

// "1,5 Liter" gives 1.5 and liter; the longest unit word found anywhere in the text wins.
// The quantity is 0 when no number can be read.
MengeMitEinheit parseMengeMitEinheit(std::string_view text);

// The text shown in a number field for a stored value: the shortest decimal form that reads
// back to the same number, never with an exponent, at least one digit after the point ("3.0").
std::string zahlFuerFeld(double wert);

// Entries of the unit drop-down: all units by internal name, first letter capitalised.
struct EinheitEintrag {
  Mengeneinheit wert;
  std::string text;
};
const std::vector<EinheitEintrag>& einheitAuswahl();

// Entries of the category drop-down: the category name and its display form.
struct KategorieEintrag {
  std::string wert;
  std::string text;
};
std::vector<KategorieEintrag> kategorieAuswahl(const std::vector<Kategorie>& kategorien);

// One name field per language other than German, in the given order.
struct SprachFeld {
  std::string code;
  std::string beschriftung;
  std::optional<std::string> hinweis;
};
std::vector<SprachFeld> sprachFelder(const std::vector<std::string>& sprachen,
                                     const std::string& oberflaechenSprache);

// Text helpers shared by the article pages and the speech field.
namespace eingabe {

// Without white space at both ends (Unicode white space, as the platform's trim).
std::string getrimmt(std::string_view text);

// Lower case, Unicode-aware; invalid UTF-8 is repaired first.
std::string kleingeschrieben(std::string_view text);

// Every occurrence of `was` replaced by `durch`.
std::string ersetzt(std::string text, std::string_view was, std::string_view durch);

}  // namespace eingabe

}  // namespace korvella
