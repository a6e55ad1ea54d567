#include "utils/extrahiere_zahl_aus_text.hpp"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <vector>

// Plain code instead of regular expressions: every rule reads whole words, and a line must be
// read in well under a microsecond when a long note is distributed. The comments name the
// pattern each step stands for.

namespace korvella {

namespace {

// ---- characters -------------------------------------------------------------------------------
// Scanned byte by byte: white space is ASCII or starts with a lead byte that never occurs inside
// another character, so this is exact for UTF-8 and still safe for broken input.

// Byte length of the white-space character at s[i], else 0. Unicode white space and U+FEFF:
// pasted or dictated text brings no-break and thin spaces.
size_t leerzeichenLaenge(std::string_view s, size_t i) {
  const auto b = [&](size_t k) -> unsigned {
    return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
  };
  if (b(0) == ' ' || (b(0) >= '\t' && b(0) <= '\r')) return 1;
  switch (b(0)) {
    case 0xC2:  // U+0085, U+00A0
      return b(1) == 0x85 || b(1) == 0xA0 ? 2 : 0;
    case 0xE1:  // U+1680
      return b(1) == 0x9A && b(2) == 0x80 ? 3 : 0;
    case 0xE2:  // U+2000..200A, U+2028, U+2029, U+202F, U+205F
      if (b(1) == 0x80)
        return (b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF ? 3
                                                                                              : 0;
      return b(1) == 0x81 && b(2) == 0x9F ? 3 : 0;
    case 0xE3:  // U+3000
      return b(1) == 0x80 && b(2) == 0x80 ? 3 : 0;
    case 0xEF:  // U+FEFF
      return b(1) == 0xBB && b(2) == 0xBF ? 3 : 0;
    default:
      return 0;
  }
}

// The words of s, cut at every run of white space; views into s.
std::vector<std::string_view> woerter(std::string_view s) {
  std::vector<std::string_view> w;
  size_t anfang = std::string_view::npos;
  for (size_t i = 0; i <= s.size();) {
    const size_t n = i < s.size() ? leerzeichenLaenge(s, i) : 1;
    if (n == 0) {
      if (anfang == std::string_view::npos) anfang = i;
      ++i;
      continue;
    }
    if (anfang != std::string_view::npos) w.push_back(s.substr(anfang, i - anfang));
    anfang = std::string_view::npos;
    i += n;
  }
  return w;
}

std::string_view trimmen(std::string_view s) {
  size_t anfang = 0, ende = 0;
  for (size_t i = 0; i < s.size();) {
    if (const size_t n = leerzeichenLaenge(s, i)) {
      i += n;
    } else {
      if (ende == 0) anfang = i;
      ende = ++i;
    }
  }
  return s.substr(anfang, ende - anfang);
}

// The text of `zeile` from word `wort` (a view into it) to the end.
std::string_view abWort(std::string_view zeile, std::string_view wort) {
  return zeile.substr(static_cast<size_t>(wort.data() - zeile.data()));
}

std::string verbinden(const std::vector<std::string_view>& w, size_t ab) {
  std::string s;
  for (size_t i = ab; i < w.size(); ++i) {
    if (i > ab) s += ' ';
    s += w[i];
  }
  return s;
}

bool nurZiffern(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Composed form of one word. GLib's normalisation takes time quadratic in a run of combining
// marks, so it runs per word, only on words that hold a code point from U+0300 on (below that
// every text is already composed), and not at all on words too long to be a number or a unit.
void zusammensetzen(std::string_view wort, std::string& aus) {
  constexpr size_t kLaengstesNormalisiertesWort = 256;
  const bool schonZusammengesetzt = std::all_of(wort.begin(), wort.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0xCC;  // lead bytes from 0xCC on start U+0300 and above
  });
  if (schonZusammengesetzt || wort.size() > kLaengstesNormalisiertesWort) {
    aus += wort;
    return;
  }
  using GText = std::unique_ptr<gchar, decltype(&g_free)>;
  const GText nfc(g_utf8_normalize(wort.data(), static_cast<gssize>(wort.size()),
                                   G_NORMALIZE_DEFAULT_COMPOSE),
                  g_free);
  aus += nfc ? std::string_view(nfc.get()) : wort;
}

std::string kleinschreiben(std::string_view s) {
  if (std::all_of(s.begin(), s.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string aus(s);
    for (char& c : aus) c = g_ascii_tolower(c);
    return aus;
  }
  // Broken bytes become U+FFFD first, as GLib's text functions need valid UTF-8; composed next,
  // so an ä typed as a plus a combining diaeresis is read as ä. White space never takes part in
  // a composition, so composing word by word gives the same text as composing the line.
  using GText = std::unique_ptr<gchar, decltype(&g_free)>;
  const GText gueltig(g_utf8_make_valid(s.data(), static_cast<gssize>(s.size())), g_free);
  const std::string_view g(gueltig.get());
  std::string nfc;
  nfc.reserve(g.size());
  size_t anfang = 0;
  for (size_t i = 0; i <= g.size();) {
    const size_t n = i < g.size() ? leerzeichenLaenge(g, i) : 1;
    if (n == 0) {
      ++i;
      continue;
    }
    zusammensetzen(g.substr(anfang, i - anfang), nfc);
    if (i < g.size()) nfc += g.substr(i, n);
    i += n;
    anfang = i;
  }
  const GText klein(g_utf8_strdown(nfc.data(), static_cast<gssize>(nfc.size())), g_free);
  return klein.get();
}

// ä, ö, ü, ß written out; each is two bytes, as is its replacement.
std::string umschreiben(std::string s) {
  for (const auto& [umlaut, ersatz] :
       {std::pair{"\xC3\xA4", "ae"}, {"\xC3\xB6", "oe"}, {"\xC3\xBC", "ue"}, {"\xC3\x9F", "ss"}})
    for (size_t p = s.find(umlaut); p != std::string::npos; p = s.find(umlaut, p + 2))
      s.replace(p, 2, ersatz);
  return s;
}

// ---- number readings --------------------------------------------------------------------------

// The readings below get text without white space around it.

// Decimal digits with an optional sign that fit 64 bits.
std::optional<std::int64_t> ganzeZahl(std::string_view s) {
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') return std::nullopt;
  }
  std::int64_t wert = 0;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  if (s.empty() || fehler != std::errc() || ende != s.data() + s.size()) return std::nullopt;
  return wert;
}

// Sign, digits, optional fraction after a point, optional exponent. A comma is no decimal
// separator here. A number too large for a double is none rather than infinity.
std::optional<double> dezimalzahl(std::string_view s) {
  size_t i = 0, ziffern = 0;
  const auto istZiffer = [&] { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  for (; istZiffer(); ++i) ++ziffern;
  if (i < s.size() && s[i] == '.')
    for (++i; istZiffer(); ++i) ++ziffern;
  if (ziffern == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    for (; istZiffer(); ++i) ++exponent;
    if (exponent == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  const std::string kopie(s);
  const double wert = g_ascii_strtod(kopie.c_str(), nullptr);
  if (!std::isfinite(wert)) return std::nullopt;
  return wert;
}

std::int64_t gerundet(double wert) {
  constexpr double kGrenze = 9223372036854775808.0;  // 2^63
  if (std::isnan(wert)) return 0;
  if (wert >= kGrenze) return std::numeric_limits<std::int64_t>::max();
  if (wert < -kGrenze) return std::numeric_limits<std::int64_t>::min();
  return std::llround(wert);  // halves away from zero
}

// ---- word tables ------------------------------------------------------------------------------

// clang-format off
constexpr std::string_view kZweiBisZweiunddreissig[] = {
    "zwei", "drei", "vier", "fuenf", "sechs", "sieben", "acht", "neun", "zehn", "elf", "zwoelf",
    "dreizehn", "vierzehn", "fuenfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn", "zwanzig",
    "einundzwanzig", "zweiundzwanzig", "dreiundzwanzig", "vierundzwanzig", "fuenfundzwanzig",
    "sechsundzwanzig", "siebenundzwanzig", "achtundzwanzig", "neunundzwanzig", "dreissig",
    "einunddreissig", "zweiunddreissig"};
// clang-format on

struct Zahlwort {
  std::string_view wort;
  std::int64_t wert;
};

// 1..9 as they stand before "und", "hundert" and "tausend".
constexpr Zahlwort kEinerVorn[] = {{"ein", 1},    {"zwei", 2},  {"drei", 3},
                                   {"vier", 4},   {"fuenf", 5}, {"sechs", 6},
                                   {"sieben", 7}, {"acht", 8},  {"neun", 9}};
constexpr Zahlwort kZehner[] = {{"zwanzig", 20},  {"dreissig", 30}, {"vierzig", 40},
                                {"fuenfzig", 50}, {"sechzig", 60},  {"siebzig", 70},
                                {"achtzig", 80},  {"neunzig", 90}};

// Entries shared by both tables: 2..32, 40..90 with 55, the full hundreds and thousands.
void setzeGemeinsame(ZahlwortTabelle& t, int bisTausender) {
  for (int i = 0; i < 31; ++i) t.emplace(kZweiBisZweiunddreissig[i], i + 2);
  for (const auto& z : kZehner)
    if (z.wert >= 40) t.emplace(z.wort, z.wert);
  t.emplace("fuenfundfuenfzig", 55);
  for (const auto& e : kEinerVorn) t.emplace(std::string(e.wort) + "hundert", e.wert * 100);
  t.emplace("tausend", 1000);
  for (int i = 0; i < bisTausender; ++i)
    t.emplace(std::string(kEinerVorn[i].wort) + "tausend", (i + 1) * 1000);
}

ZahlwortTabelle baueZahlwortTabelle() {
  ZahlwortTabelle t;
  t.emplace("null", 0);
  for (const char* w : {"eins", "ein", "eine", "einer", "einem"}) t.emplace(w, 1);
  setzeGemeinsame(t, 5);
  t.emplace("einhunderteins", 101);
  for (int i = 0; i < 31; ++i)
    t.emplace("einhundert" + std::string(kZweiBisZweiunddreissig[i]), 102 + i);
  t.emplace("einhunderteinhundert", 200);
  // clang-format off
  constexpr Zahlwort kNachZweihundertUnd[] = {{"eins", 1}, {"zwei", 2}, {"drei", 3}, {"vier", 4},
      {"fuenf", 5}, {"zehn", 10}, {"elf", 11}, {"zwoelf", 12}, {"zwanzig", 20}};
  // clang-format on
  for (const auto& z : kNachZweihundertUnd)
    t.emplace("zweihundertund" + std::string(z.wort), 200 + z.wert);
  for (int i = 19; i < 28; ++i)  // einundzwanzig .. neunundzwanzig
    t.emplace("zweihundert" + std::string(kZweiBisZweiunddreissig[i]), 202 + i);
  for (const auto& z : kZehner) {
    if (z.wert >= 40) t.emplace("einhundert" + std::string(z.wort), 100 + z.wert);
    if (z.wert >= 30) t.emplace("zweihundert" + std::string(z.wort), 200 + z.wert);
  }
  for (int h = 2; h < 9; ++h) {  // drei .. neun
    const std::string hundert = std::string(kEinerVorn[h].wort) + "hundert";
    t.emplace(hundert + "undeins", kEinerVorn[h].wert * 100 + 1);
    t.emplace(hundert + "fuenfzig", kEinerVorn[h].wert * 100 + 50);
    t.emplace(hundert + "undfuenfzig", kEinerVorn[h].wert * 100 + 50);
  }
  for (int i = 0; i < 3; ++i) {
    const std::string tausend = std::string(kEinerVorn[i].wort) + "tausend";
    const std::int64_t basis = (i + 1) * 1000;
    t.emplace(tausend + (i == 0 ? "eins" : "undeins"), basis + 1);
    t.emplace(tausend + "fuenfzig", basis + 50);
    t.emplace(tausend + "fuenfhundert", basis + 500);
    t.emplace(tausend + "fuenfhundertfuenfzig", basis + 550);
  }
  return t;
}

ZahlwortTabelle baueMengenwortTabelle() {
  ZahlwortTabelle t;
  for (const char* w : {"eins", "ein", "eine"}) t.emplace(w, 1);
  setzeGemeinsame(t, 9);
  for (const auto& e : kEinerVorn) {
    const std::string hundert = std::string(e.wort) + "hundert";
    t.emplace(hundert + "fuenfzig", e.wert * 100 + 50);
    if (e.wert >= 2 && e.wert <= 5) t.emplace(hundert + "undfuenfzig", e.wert * 100 + 50);
    t.emplace("eintausend" + hundert, 1000 + e.wert * 100);
    t.emplace("eintausend" + hundert + "fuenfzig", 1000 + e.wert * 100 + 50);
  }
  t.emplace("zweitausendfuenfhundert", 2500);
  t.emplace("zweitausendfuenfhundertfuenfzig", 2550);
  return t;
}

struct Einheitswort {
  std::string_view wort;
  Mengeneinheit einheit;
};

// The plural forms are what people write after a count ("zwei Packungen Eier").
constexpr Einheitswort kEinheitswoerter[] = {
    {"gramm", Mengeneinheit::gramm},     {"kilogramm", Mengeneinheit::kilogramm},
    {"liter", Mengeneinheit::liter},     {"milliliter", Mengeneinheit::milliliter},
    {"pfund", Mengeneinheit::pfund},     {"stueck", Mengeneinheit::stueck},
    {"stk", Mengeneinheit::stueck},      {"paar", Mengeneinheit::paar},
    {"bund", Mengeneinheit::bund},       {"dutzend", Mengeneinheit::dutzend},
    {"netz", Mengeneinheit::netz},       {"netze", Mengeneinheit::netz},
    {"schale", Mengeneinheit::schale},   {"schalen", Mengeneinheit::schale},
    {"packung", Mengeneinheit::packung}, {"packungen", Mengeneinheit::packung},
    {"kiste", Mengeneinheit::kiste},     {"kisten", Mengeneinheit::kiste},
    {"kasten", Mengeneinheit::kasten},   {"kaesten", Mengeneinheit::kasten}};

// Longest first, so "500kg" is not read as "500k" + "g".
constexpr Einheitswort kAbkuerzungen[] = {{"kg", Mengeneinheit::kilogramm},
                                          {"ml", Mengeneinheit::milliliter},
                                          {"g", Mengeneinheit::gramm},
                                          {"l", Mengeneinheit::liter}};

std::optional<Mengeneinheit> einheitIn(std::span<const Einheitswort> liste, std::string_view w) {
  for (const auto& e : liste)
    if (e.wort == w) return e.einheit;
  return std::nullopt;
}

bool istGewichtOderVolumen(Mengeneinheit e) {
  return e == Mengeneinheit::gramm || e == Mengeneinheit::kilogramm || e == Mengeneinheit::pfund ||
         e == Mengeneinheit::liter || e == Mengeneinheit::milliliter;
}

// ---- compound number words --------------------------------------------------------------------
// Read as German numerals are built: [N tausend [und]] [E hundert [und]] [1..99], so that a word
// is a number only when it is wholly made of number words ("vierkornbrot" is not).

std::int64_t wertIn(std::span<const Zahlwort> liste, std::string_view w) {
  for (const auto& z : liste)
    if (z.wort == w) return z.wert;
  return 0;
}

// 1..99; `amEnde`: the last number of the word says "eins", one before a multiplier "ein".
std::int64_t unterHundert(std::string_view s, bool amEnde) {
  if (s == (amEnde ? "eins" : "ein")) return 1;
  if (std::int64_t v = wertIn(std::span(kEinerVorn).subspan(1), s)) return v;
  for (int i = 8; i < 18; ++i)  // zehn .. neunzehn
    if (s == kZweiBisZweiunddreissig[i]) return i + 2;
  if (std::int64_t v = wertIn(kZehner, s)) return v;
  for (const auto& e : kEinerVorn) {
    if (s.size() > e.wort.size() + 3 && s.starts_with(e.wort) &&
        s.substr(e.wort.size(), 3) == "und")
      if (std::int64_t z = wertIn(kZehner, s.substr(e.wort.size() + 3))) return e.wert + z;
  }
  return 0;
}

// faktor × `stufe` + what follows the word `wort` ("hundert", "tausend"): nothing, or a number,
// optionally after "und". 0 when the text is not of that form.
std::int64_t mitStufe(std::string_view s, std::string_view wort, std::int64_t stufe,
                      std::int64_t (*faktorLesen)(std::string_view),
                      std::int64_t (*restLesen)(std::string_view, bool)) {
  const size_t p = s.find(wort);
  if (p == std::string_view::npos) return 0;
  const std::int64_t faktor = p == 0 ? 1 : faktorLesen(s.substr(0, p));
  std::string_view rest = s.substr(p + wort.size());
  if (faktor == 0) return 0;
  if (rest.empty()) return faktor * stufe;
  if (std::int64_t r = restLesen(rest, true)) return faktor * stufe + r;
  if (rest.starts_with("und"))
    if (std::int64_t r = restLesen(rest.substr(3), true)) return faktor * stufe + r;
  return 0;
}

std::int64_t unterTausend(std::string_view s, bool amEnde) {
  if (std::int64_t v = unterHundert(s, amEnde)) return v;
  return mitStufe(
      s, "hundert", 100, [](std::string_view f) { return wertIn(kEinerVorn, f); }, unterHundert);
}

std::int64_t zusammengesetzt(std::string_view s) {
  if (std::int64_t v = unterTausend(s, true)) return v;
  return mitStufe(
      s, "tausend", 1000, [](std::string_view f) { return unterTausend(f, false); }, unterTausend);
}

// The built-in reading of a lower-case, written-out word without white space.
std::int64_t eingebauterWert(std::string_view w) {
  const auto& tabelle = zahlwortTabelle();
  if (const auto it = tabelle.find(w); it != tabelle.end()) return it->second;
  // "dreiundvierzig": every piece between the "und"s a table word, summed.
  if (w.find("und") != std::string_view::npos) {
    std::int64_t summe = 0;
    bool alle = true;
    for (size_t anfang = 0;;) {
      const size_t p = w.find("und", anfang);
      const auto it = tabelle.find(w.substr(anfang, p == std::string_view::npos ? p : p - anfang));
      if (it == tabelle.end()) {
        alle = false;
        break;
      }
      summe += it->second;
      if (p == std::string_view::npos) break;
      anfang = p + 3;
    }
    if (alle) return summe;
  }
  return _parseGermanSimple(w, tabelle);
}

// parseGermanNumber of a word taken from a normalised line (already lower case, written out,
// without white space).
std::int64_t zahlwert(std::string_view w) {
  const auto& benutzer = benutzerDefinierteZahlen();
  if (!benutzer.empty())
    if (const auto it = benutzer.find(std::string(w)); it != benutzer.end())
      return gerundet(it->second);
  return eingebauterWert(w);
}

// ---- the rules --------------------------------------------------------------------------------

// "2 mal 500 g Mehl", "3 x Milch": ^(.+?)\s+(?:mal|x)\s+(.+)$, cut at the first inner mal or x.
std::optional<ZahlAusText> malRegel(std::string_view zeile,
                                    const std::vector<std::string_view>& w) {
  size_t j = 1;
  while (j + 1 < w.size() && w[j] != "mal" && w[j] != "x") ++j;
  if (j + 1 >= w.size()) return std::nullopt;
  const auto vorn = w[j - 1];
  const std::string_view zaehltext =
      zeile.substr(0, static_cast<size_t>(vorn.data() + vorn.size() - zeile.data()));
  const auto ganz = ganzeZahl(zaehltext);
  const std::int64_t anzahl = ganz ? *ganz : parseGermanNumber(zaehltext);
  if (anzahl <= 0) return std::nullopt;

  const std::vector<std::string_view> r(w.begin() + static_cast<std::ptrdiff_t>(j) + 1, w.end());
  for (size_t i = 0; i < r.size(); ++i) {
    auto einheit = einheitIn(kEinheitswoerter, r[i]);
    if (!einheit) einheit = einheitIn(kAbkuerzungen, r[i]);
    if (einheit) {
      double menge = 1;
      if (i > 0) {
        if (auto d = dezimalzahl(r[i - 1]))
          menge = *d;
        else if (std::int64_t z = zahlwert(r[i - 1]); z > 0)
          menge = static_cast<double>(z);
      }
      return ZahlAusText{anzahl, einheit, menge, verbinden(r, i + 1)};
    }
    // "500g": quantity and abbreviation written together.
    for (const auto& a : kAbkuerzungen) {
      if (r[i].size() <= a.wort.size() || !r[i].ends_with(a.wort)) continue;
      if (auto d = dezimalzahl(r[i].substr(0, r[i].size() - a.wort.size())))
        return ZahlAusText{anzahl, a.einheit, *d, verbinden(r, i + 1)};
    }
  }
  if (auto d = dezimalzahl(r[0])) return ZahlAusText{anzahl, std::nullopt, *d, verbinden(r, 1)};
  if (std::int64_t z = zahlwert(r[0]); z > 0)
    return ZahlAusText{anzahl, std::nullopt, static_cast<double>(z), verbinden(r, 1)};
  return ZahlAusText{anzahl, std::nullopt, 1.0, verbinden(r, 0)};
}

// "zwei Brote", "ein Bund Petersilie", "eine Packung drei Eier".
std::optional<ZahlAusText> zahlwortRegel(std::string_view zeile,
                                         const std::vector<std::string_view>& w) {
  if (w.size() < 2) return std::nullopt;
  const std::int64_t anzahl = zahlwert(w[0]);
  if (anzahl <= 0) return std::nullopt;
  const auto einheit = einheitIn(kEinheitswoerter, w[1]);
  if (!einheit)
    return ZahlAusText{anzahl, std::nullopt, std::nullopt, std::string(abWort(zeile, w[1]))};
  if (w.size() == 2) return ZahlAusText{anzahl, einheit, 1.0, ""};
  if (auto d = dezimalzahl(w[2])) return ZahlAusText{anzahl, einheit, *d, verbinden(w, 3)};
  if (std::int64_t m = _parseGermanSimple(w[2], mengenwortTabelle()); m > 0)
    return ZahlAusText{anzahl, einheit, static_cast<double>(m), verbinden(w, 3)};
  return ZahlAusText{anzahl, einheit, 1.0, verbinden(w, 2)};
}

// "500 g Mehl", "500g Mehl", "3 Stück Kuchen": a weight or volume is the quantity of one
// article, a piece or pack unit counts the articles.
std::optional<ZahlAusText> ziffernEinheitRegel(std::string_view zeile,
                                               const std::vector<std::string_view>& w) {
  if (w.empty()) return std::nullopt;
  std::string_view ziffern;
  std::optional<Mengeneinheit> einheit;
  size_t nameAb = 1;
  if (nurZiffern(w[0])) {
    if (w.size() < 2) return std::nullopt;
    ziffern = w[0];
    einheit = w[1] == "stuck" ? Mengeneinheit::stueck : einheitIn(kEinheitswoerter, w[1]);
    if (!einheit) einheit = einheitIn(kAbkuerzungen, w[1]);
    nameAb = 2;
  } else {
    size_t n = 0;
    while (n < w[0].size() && w[0][n] >= '0' && w[0][n] <= '9') ++n;
    if (n == 0) return std::nullopt;
    ziffern = w[0].substr(0, n);
    einheit = einheitIn(kAbkuerzungen, w[0].substr(n));
  }
  if (!einheit) return std::nullopt;
  std::string name = nameAb < w.size() ? std::string(abWort(zeile, w[nameAb])) : std::string();
  if (istGewichtOderVolumen(*einheit)) {
    const auto menge = dezimalzahl(ziffern);
    if (!menge) return std::nullopt;
    return ZahlAusText{1, einheit, *menge, std::move(name)};
  }
  const auto anzahl = ganzeZahl(ziffern);
  if (!anzahl) return std::nullopt;
  return ZahlAusText{*anzahl, einheit, 1.0, std::move(name)};
}

// "3 Äpfel", "2 x3 Eier".
std::optional<ZahlAusText> ziffernRegel(std::string_view zeile,
                                        const std::vector<std::string_view>& w) {
  if (w.size() < 2 || !nurZiffern(w[0])) return std::nullopt;
  const std::int64_t anzahl = ganzeZahl(w[0]).value_or(1);
  // ^(\d+)\s*(?:mal|x)\s*(\d+)\s+(.+)$
  std::string_view nachMal;
  size_t nameAb = 0;
  for (std::string_view mal : {"mal", "x"}) {
    if (!w[1].starts_with(mal)) continue;
    if (w[1].size() > mal.size()) {
      nachMal = w[1].substr(mal.size());
      nameAb = 2;
    } else if (w.size() > 2) {
      nachMal = w[2];
      nameAb = 3;
    }
    break;
  }
  if (nameAb > 0 && nameAb < w.size() && nurZiffern(nachMal))
    return ZahlAusText{anzahl, std::nullopt, dezimalzahl(nachMal).value_or(1.0),
                       std::string(abWort(zeile, w[nameAb]))};
  return ZahlAusText{anzahl, std::nullopt, std::nullopt, std::string(abWort(zeile, w[1]))};
}

}  // namespace

const ZahlwortTabelle& zahlwortTabelle() {
  static const ZahlwortTabelle t = baueZahlwortTabelle();
  return t;
}

const ZahlwortTabelle& mengenwortTabelle() {
  static const ZahlwortTabelle t = baueMengenwortTabelle();
  return t;
}

std::unordered_map<std::string, double>& benutzerDefinierteZahlen() {
  static std::unordered_map<std::string, double> zahlen;
  return zahlen;
}

std::int64_t _parseGermanSimple(std::string_view stueck, const ZahlwortTabelle& tabelle) {
  if (const auto it = tabelle.find(stueck); it != tabelle.end()) return it->second;
  return zusammengesetzt(stueck);
}

std::int64_t parseGermanNumber(std::string_view wort) {
  const std::string klein = kleinschreiben(trimmen(wort));
  if (klein.empty()) return 0;
  const auto& benutzer = benutzerDefinierteZahlen();
  if (const auto it = benutzer.find(klein); it != benutzer.end()) return gerundet(it->second);
  std::string ohneLeer;
  for (const auto w : woerter(klein)) ohneLeer += w;
  // Written out here, so "fünf" and "fuenf" read alike without two spellings in the tables.
  return eingebauterWert(umschreiben(std::move(ohneLeer)));
}

ZahlAusText extrahiereZahlAusText(std::string_view text) {
  const std::string_view getrimmt = trimmen(text);
  const std::string zeile = umschreiben(kleinschreiben(getrimmt));
  const auto w = woerter(zeile);
  if (auto r = malRegel(zeile, w)) return *r;
  if (auto r = zahlwortRegel(zeile, w)) return *r;
  if (auto r = ziffernEinheitRegel(zeile, w)) return *r;
  if (auto r = ziffernRegel(zeile, w)) return *r;
  return ZahlAusText{1, std::nullopt, std::nullopt, std::string(getrimmt)};
}

}  // namespace korvella
