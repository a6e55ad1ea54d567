/*
 * Turns text typed into the article form into numbers, counts and units, and builds the entries
 * for its drop-downs and language fields. A decimal text goes through normalizeSuperscript and
 * parseGermanDouble, which reduce it to digits and points, then through leseDezimalzahl, which
 * refuses what still is not one number. parseMengeMitEinheit first cuts the unit word out of a
 * folded copy and sends the rest down the same path. Apart from the unit list, which is built
 * once, no state is kept between calls.
 */
#include "logik/artikel_eingabe.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include <glib.h>

#include "models/kategorie.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

namespace eingabe {

namespace {

// U+FEFF, the byte order mark, is a format character to GLib and not a space, so it is named
// separately.
bool istLeerraum(gunichar c) { return g_unichar_isspace(c) || c == 0xFEFF; }

// g_utf8_strdown needs valid UTF-8, so bad bytes are replaced before kleingeschrieben calls it.
// The repaired buffer comes from GLib's allocator: it is copied into a string and then released
// with g_free.
std::string gueltigesUtf8(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return std::string(text);
  }
  gchar* repariert = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string s = repariert;
  g_free(repariert);
  return s;
}

}  // namespace

std::string getrimmt(std::string_view text) {
  // Walk characters, not bytes, so that a no-break space or an ideographic space counts too;
  // an invalid byte stops the walk and stays.
  const char* p = text.data();
  const char* ende = p + text.size();
  while (p < ende) {
    gunichar c = g_utf8_get_char_validated(p, ende - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !istLeerraum(c)) break;
    p = g_utf8_next_char(p);
  }
  const char* hinten = ende;
  while (hinten > p) {
    const char* vorher = g_utf8_find_prev_char(p, hinten);
    // No character start between p and hinten means stray continuation bytes; the stretch is then
    // checked from p, found invalid and kept.
    if (!vorher) vorher = p;
    gunichar c = g_utf8_get_char_validated(vorher, hinten - vorher);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !istLeerraum(c)) break;
    hinten = vorher;
  }
  return std::string(p, hinten);
}

std::string kleingeschrieben(std::string_view text) {
  const std::string gueltig = gueltigesUtf8(text);
  gchar* klein = g_utf8_strdown(gueltig.data(), static_cast<gssize>(gueltig.size()));
  std::string s = klein;
  g_free(klein);
  return s;
}

std::string ersetzt(std::string text, std::string_view was, std::string_view durch) {
  // find would match an empty search text at the same place again and again, and the loop would
  // not end.
  if (was.empty()) return text;
  std::string ergebnis;
  ergebnis.reserve(text.size());
  size_t von = 0;
  // The search goes on behind each match in the source text, so inserted text is not searched
  // again: "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t pos; (pos = text.find(was, von)) != std::string::npos; von = pos + was.size()) {
    ergebnis.append(text, von, pos - von);
    ergebnis.append(durch);
  }
  ergebnis.append(text, von, std::string::npos);
  return ergebnis;
}

}  // namespace eingabe

namespace {

using eingabe::ersetzt;
using eingabe::getrimmt;
using eingabe::kleingeschrieben;

// Superscript digits ⁰ ¹ ² ³ ⁴..⁹ and subscript digits ₀..₉ in UTF-8, by value.
constexpr std::array<std::pair<std::string_view, char>, 20> kHochTiefZiffern = {{
    {"\u2070", '0'}, {"\u00B9", '1'}, {"\u00B2", '2'}, {"\u00B3", '3'}, {"\u2074", '4'},
    {"\u2075", '5'}, {"\u2076", '6'}, {"\u2077", '7'}, {"\u2078", '8'}, {"\u2079", '9'},
    {"\u2080", '0'}, {"\u2081", '1'}, {"\u2082", '2'}, {"\u2083", '3'}, {"\u2084", '4'},
    {"\u2085", '5'}, {"\u2086", '6'}, {"\u2087", '7'}, {"\u2088", '8'}, {"\u2089", '9'},
}};

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Lower case with ä, ö, ü, ß written out, so "Stück" and "stueck" meet.
std::string gefaltet(std::string_view text) {
  // Lower case has to come first, as only the small umlauts are replaced below: "STÜCK" becomes
  // "stück", then "stueck".
  std::string s = kleingeschrieben(getrimmt(text));
  s = ersetzt(std::move(s), "\u00E4", "ae");
  s = ersetzt(std::move(s), "\u00F6", "oe");
  s = ersetzt(std::move(s), "\u00FC", "ue");
  return ersetzt(std::move(s), "\u00DF", "ss");
}

struct Einheitswort {
  std::string_view wort;  // already folded
  Mengeneinheit einheit;
};

// Table order decides between words of equal length.
constexpr std::array<Einheitswort, 16> kEinheitswoerter = {{
    {"g", Mengeneinheit::gramm},
    {"gramm", Mengeneinheit::gramm},
    {"kg", Mengeneinheit::kilogramm},
    {"kilogramm", Mengeneinheit::kilogramm},
    {"l", Mengeneinheit::liter},
    {"liter", Mengeneinheit::liter},
    {"ml", Mengeneinheit::milliliter},
    {"pfund", Mengeneinheit::pfund},
    {"stueck", Mengeneinheit::stueck},
    {"stk", Mengeneinheit::stueck},
    {"paar", Mengeneinheit::paar},
    {"bund", Mengeneinheit::bund},
    {"dutzend", Mengeneinheit::dutzend},
    {"netz", Mengeneinheit::netz},
    {"schale", Mengeneinheit::schale},
    {"packung", Mengeneinheit::packung},
}};

}  // namespace

std::string normalizeSuperscript(std::string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    bool getroffen = false;
    for (const auto& [zeichen, ziffer] : kHochTiefZiffern) {
      if (text.substr(i, zeichen.size()) == zeichen) {
        ergebnis.push_back(ziffer);
        i += zeichen.size();
        getroffen = true;
        break;
      }
    }
    if (!getroffen) ergebnis.push_back(text[i++]);
  }
  return ergebnis;
}

std::string parseGermanDouble(std::string_view text) {
  std::string s;
  for (char c : normalizeSuperscript(text)) {
    if (c == ',') c = '.';
    if (istZiffer(c) || c == '.') s.push_back(c);
  }
  // With no point or just one there is nothing to drop: "12,5 €" is already "12.5". For "1.299,00"
  // s is "1.299.00" and letzter is 5; the loop keeps the point at 5 and drops the one at 1, giving
  // "1299.00".
  const auto letzter = s.rfind('.');
  if (letzter == std::string::npos || s.find('.') == letzter) return s;
  // Thousands separators: only the last point is the decimal point.
  std::string ergebnis;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '.' || i == letzter) ergebnis.push_back(s[i]);
  }
  return ergebnis;
}

// The characters are checked beforehand because from_chars would also take a minus sign, an
// exponent, "inf" or "nan". So ".5" gives 0.5, while "." and "1.2.3" give none. A value too large
// for a double is none as well.
std::optional<double> leseDezimalzahl(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int punkte = 0;
  bool ziffer = false;
  for (char c : text) {
    if (c == '.') {
      ++punkte;
    } else if (istZiffer(c)) {
      ziffer = true;
    } else {
      return std::nullopt;
    }
  }
  if (!ziffer || punkte > 1) return std::nullopt;
  double wert = 0;
  auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc() || ende != text.data() + text.size() || !std::isfinite(wert)) {
    return std::nullopt;
  }
  return wert;
}

std::optional<long long> leseGanzzahl(std::string_view text) {
  const std::string t = getrimmt(text);
  std::string_view rest = t;
  bool negativ = false;
  // The sign is taken off by hand because from_chars does not accept a leading '+'. Just one is
  // removed: "+5" reads as 5, whereas "+-5" fails the digit check and a bare "-" leaves nothing to
  // read.
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negativ = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty() || !std::all_of(rest.begin(), rest.end(), istZiffer)) return std::nullopt;
  // Read the magnitude with its sign so that the smallest long long still fits.
  std::string mitVorzeichen = (negativ ? "-" : "") + std::string(rest);
  long long wert = 0;
  auto [ende, fehler] =
      std::from_chars(mitVorzeichen.data(), mitVorzeichen.data() + mitVorzeichen.size(), wert);
  if (fehler != std::errc() || ende != mitVorzeichen.data() + mitVorzeichen.size()) {
    return std::nullopt;
  }
  return wert;
}

MengeMitEinheit parseMengeMitEinheit(std::string_view text) {
  const std::string folded = gefaltet(text);
  const Einheitswort* treffer = nullptr;
  // Short unit words sit inside longer ones: in "500 gramm" first "g" and then "gramm" matches,
  // and the longer takes over. At equal length the earlier entry stays, because the comparison is
  // strict.
  for (const auto& w : kEinheitswoerter) {
    if (folded.find(w.wort) == std::string::npos) continue;
    if (!treffer || w.wort.size() > treffer->wort.size()) treffer = &w;
  }
  MengeMitEinheit ergebnis;
  std::string rest;
  if (treffer) {
    ergebnis.einheit = treffer->einheit;
    // Cutting the unit out of "500 gramm" leaves "500"; the folding does not touch the digits.
    rest = getrimmt(ersetzt(folded, treffer->wort, ""));
  } else {
    rest = std::string(text);
  }
  ergebnis.menge = leseDezimalzahl(parseGermanDouble(rest)).value_or(0.0);
  return ergebnis;
}

std::string zahlFuerFeld(double wert) {
  // 400 characters hold every finite double in fixed notation: the largest has 309 digits before
  // the point, and the smallest needs 324 places after it.
  char puffer[400];
  auto [ende, fehler] =
      std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
  std::string s = fehler == std::errc() ? std::string(puffer, ende) : std::to_string(wert);
  // Whole numbers come out of to_chars without a point, so 3 becomes "3" and then "3.0". Infinity
  // and NaN are left as they are.
  if (std::isfinite(wert) && s.find('.') == std::string::npos) s += ".0";
  return s;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept. Sorting compares the internal names, not the capitalised texts.
const std::vector<EinheitEintrag>& einheitAuswahl() {
  static const std::vector<EinheitEintrag> eintraege = [] {
    std::vector<EinheitEintrag> v;
    for (Mengeneinheit e : kAlleMengeneinheiten) {
      std::string text(mengeneinheitName(e));
      text[0] = static_cast<char>(g_ascii_toupper(text[0]));
      v.push_back({e, std::move(text)});
    }
    std::sort(v.begin(), v.end(), [](const EinheitEintrag& a, const EinheitEintrag& b) {
      return mengeneinheitName(a.wert) < mengeneinheitName(b.wert);
    });
    return v;
  }();
  return eintraege;
}

std::vector<KategorieEintrag> kategorieAuswahl(const std::vector<Kategorie>& kategorien) {
  std::vector<KategorieEintrag> v;
  v.reserve(kategorien.size());
  for (const Kategorie& k : kategorien) {
    v.push_back({k.name, UiUebersetzer::translateProduct(k.name)});
  }
  return v;
}

// A code that kBekannt lacks still gets a field, labelled with the code itself and without an
// example. The label is the translated template with "{sprache}" replaced, for "pl" by "Polski".
std::vector<SprachFeld> sprachFelder(const std::vector<std::string>& sprachen,
                                     const std::string& oberflaechenSprache) {
  struct Bekannt {
    std::string_view code, eigenname, beispiel;
  };
  static constexpr std::array<Bekannt, 4> kBekannt = {{
      {"pl", "Polski", "z.B. Jab\u0142ko"},
      {"en", "English", "e.g. Apple"},
      {"cs", "\u010Ce\u0161tina", "nap\u0159. Jablko"},
      {"nl", "Nederlands", "bijv. Appel"},
  }};
  const std::string vorlage = UiTexte::translate("artikelname_sprache", oberflaechenSprache);
  std::vector<SprachFeld> felder;
  for (const std::string& code : sprachen) {
    if (code == "de") continue;
    std::string eigenname = code;
    std::optional<std::string> beispiel;
    for (const auto& b : kBekannt) {
      if (b.code != code) continue;
      eigenname = b.eigenname;
      beispiel = std::string(b.beispiel);
    }
    SprachFeld f{code, ersetzt(vorlage, "{sprache}", eigenname), std::nullopt};
    // Examples are written for German speakers only.
    if (oberflaechenSprache == "de") f.hinweis = beispiel;
    felder.push_back(std::move(f));
  }
  return felder;
}

}  // namespace korvella
