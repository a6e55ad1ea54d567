#include "logik/csv.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace korvella::csv {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Unchecked tail of a row end at `i`: length of the terminator, 0 when none starts there.
inline size_t zeilenEnde(std::string_view t, size_t i, bool crlf) {
  if (crlf) return (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 0;
  return t[i] == '\n' ? 1 : 0;
}

}  // namespace

// Shortest text that reads back as `v`, laid out the way a script language prints a double:
// plain digits for exponents from -6 to 20, a ".0" on whole values, else "1.5e-7" / "1e+21".
std::string zahlText(double v) {
  if (v == 0.0) return std::signbit(v) ? "-0.0" : "0.0";
  char puffer[64];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::scientific);
  if (fehler != std::errc{}) return {};
  std::string_view s(puffer, static_cast<size_t>(ende - puffer));
  std::string ergebnis;
  if (s.front() == '-') {
    ergebnis += '-';
    s.remove_prefix(1);
  }
  const auto e = s.find('e');
  std::string ziffern;
  for (char c : s.substr(0, e))
    if (c != '.') ziffern += c;
  int exponent = 0;
  std::string_view exp = s.substr(e + 1);
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // v = 0.ziffern * 10^n
  const int n = exponent + 1;
  const int k = static_cast<int>(ziffern.size());
  if (k <= n && n <= 21) {
    ergebnis += ziffern;
    ergebnis.append(static_cast<size_t>(n - k), '0');
    ergebnis += ".0";
  } else if (0 < n && n <= 21) {
    ergebnis += ziffern.substr(0, static_cast<size_t>(n));
    ergebnis += '.';
    ergebnis += ziffern.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    ergebnis += "0.";
    ergebnis.append(static_cast<size_t>(-n), '0');
    ergebnis += ziffern;
  } else {
    ergebnis += ziffern[0];
    if (k > 1) {
      ergebnis += '.';
      ergebnis += ziffern.substr(1);
    }
    ergebnis += 'e';
    ergebnis += (n - 1 >= 0) ? '+' : '-';
    ergebnis += std::to_string(std::abs(n - 1));
  }
  return ergebnis;
}

bool istUtf8Text(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* ende = p + text.size();
  while (p < ende) {
    unsigned char c = *p;
    if (c >= 0x01 && c < 0x80) {
      ++p;
      continue;
    }
    if (c == 0) return false;
    int folge;
    uint32_t min;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      folge = 1, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      folge = 2, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      folge = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (ende - p <= folge) return false;
    for (int j = 1; j <= folge; ++j) {
      if ((p[j] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[j] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += folge + 1;
  }
  return true;
}

namespace {

// Windows-1252 leaves these five bytes undefined; a text that holds one is no such text.
bool istWindows1252Text(std::string_view text) {
  for (unsigned char c : text)
    if (c == 0 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
  return true;
}

}  // namespace

Merkmale merkmale(std::string_view text) {
  Merkmale m;
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t komma = 0, semikolon = 0, tab = 0;
    bool zitiert = false;
    const size_t anfang = i;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') zitiert = !zitiert;
      if (zitiert) continue;
      if (c == '\n' || c == '\r') break;
      if (c == ',') ++komma;
      else if (c == ';') ++semikolon;
      else if (c == '\t') ++tab;
    }
    const bool leer = i == anfang;
    const bool marke = !leer && text[anfang] == '#';
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    if (leer || marke) continue;
    m.semikolon = semikolon > komma && semikolon >= tab;
    m.tabulator = tab > komma && tab > semikolon;
    break;
  }
  return m;
}

std::vector<std::string> hinweisSchluessel(const Merkmale& m) {
  std::vector<std::string> schluessel;
  if (m.semikolon) schluessel.emplace_back("csv_hinweis_semikolon");
  if (m.tabulator) schluessel.emplace_back("csv_hinweis_tabulator");
  if (m.windows1252) schluessel.emplace_back("csv_hinweis_windows1252");
  return schluessel;
}

bool windows1252StattUtf8(std::string_view text) {
  // A UTF-16 file starts with its byte-order mark; it is no Windows-1252 text.
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") return false;
  return !istUtf8Text(text) && istWindows1252Text(text);
}

bool alsZahlNormalisieren(std::string_view zelle, std::string& text) {
  // Long cells (photos, remarks) are never numbers worth reading; answer fast.
  if (zelle.empty() || zelle.size() > 400) return false;
  std::string_view s = zelle;
  bool minus = false;
  if (s.front() == '+' || s.front() == '-') {
    minus = s.front() == '-';
    s.remove_prefix(1);
  }
  size_t i = 0;
  size_t ganz = 0, bruch = 0;
  while (i < s.size() && istZiffer(s[i])) ++i, ++ganz;
  bool punkt = false, exponent = false;
  if (i < s.size() && s[i] == '.') {
    punkt = true;
    ++i;
    while (i < s.size() && istZiffer(s[i])) ++i, ++bruch;
  }
  if (ganz + bruch == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    exponent = true;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expZiffern = 0;
    while (i < s.size() && istZiffer(s[i])) ++i, ++expZiffern;
    if (expZiffern == 0) return false;
  }
  if (i != s.size()) return false;

  if (!punkt && !exponent) {
    // A whole number; one that does not fit 64 bits stays as written (barcodes lose nothing).
    int64_t wert = 0;
    std::string_view mitVorzeichen = zelle.front() == '+' ? zelle.substr(1) : zelle;
    auto [ende, fehler] =
        std::from_chars(mitVorzeichen.data(), mitVorzeichen.data() + mitVorzeichen.size(), wert);
    if (fehler != std::errc{} || ende != mitVorzeichen.data() + mitVorzeichen.size()) return false;
    text = std::to_string(wert);
    return true;
  }
  double wert = 0;
  auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  if (fehler != std::errc{} || ende != s.data() + s.size() || !std::isfinite(wert)) return false;
  if (minus) wert = -wert;
  std::string form = zahlText(wert);
  if (form.empty()) return false;
  text = std::move(form);
  return true;
}

std::vector<Zeile> lesen(std::string_view text, const Grenzen& grenzen) {
  std::vector<Zeile> zeilen;
  lesenJeZeile(text, [&](Zeile& z) { zeilen.push_back(std::move(z)); }, grenzen);
  return zeilen;
}

void lesenJeZeile(std::string_view text, const std::function<void(Zeile&)>& weiter,
                  const Grenzen& grenzen) {
  if (text.size() > grenzen.maxBytes)
    throw Fehler(Fehler::Art::zuGross, "file is larger than " + std::to_string(grenzen.maxBytes) + " bytes",
                 grenzen.maxBytes);
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  if (!istUtf8Text(text)) throw Fehler(Fehler::Art::keinUtf8, "file is not UTF-8 text");

  if (text.empty()) return;
  std::size_t zeilen = 0;
  const bool crlf = text.find("\r\n") != std::string_view::npos;
  const std::string_view stopp = crlf ? std::string_view(",\r") : std::string_view(",\n");
  const size_t n = text.size();
  size_t zellenGesamt = 0;
  Zeile zeile;
  size_t i = 0;

  while (true) {
    Zelle zelle;
    if (i < n && text[i] == '"') {
      zelle.zitiert = true;
      ++i;
      while (i < n) {
        const size_t q = text.find('"', i);
        if (q == std::string_view::npos) {
          // Never closed: the rest of the file is this cell.
          zelle.text.append(text.substr(i));
          i = n;
          break;
        }
        zelle.text.append(text.substr(i, q - i));
        i = q + 1;
        if (i < n && text[i] == '"') {
          zelle.text += '"';
          ++i;
          continue;
        }
        break;
      }
    }
    // The unquoted cell, or what follows a closing quote before the next separator (faulty
    // quoting such as "ab"c, kept as written).
    size_t endeLaenge = 0;
    while (i < n) {
      const size_t s = text.find_first_of(stopp, i);
      if (s == std::string_view::npos) {
        zelle.text.append(text.substr(i));
        i = n;
        break;
      }
      zelle.text.append(text.substr(i, s - i));
      i = s;
      if (text[i] == ',') break;
      endeLaenge = zeilenEnde(text, i, crlf);
      if (endeLaenge) break;
      zelle.text += text[i];  // a lone CR in a CR LF file
      ++i;
    }
    if (!zelle.zitiert) {
      std::string zahl;
      if (alsZahlNormalisieren(zelle.text, zahl)) {
        zelle.text = std::move(zahl);
        zelle.zahl = true;
      }
    }
    zeile.push_back(std::move(zelle));
    if (zeile.size() > grenzen.maxFelderJeZeile)
      throw Fehler(Fehler::Art::zuVieleFelder,
                   "a row has more than " + std::to_string(grenzen.maxFelderJeZeile) + " cells",
                   grenzen.maxFelderJeZeile, zeilen + 1);
    if (++zellenGesamt > grenzen.maxZellen)
      throw Fehler(Fehler::Art::zuVieleZellen, "file has more than " + std::to_string(grenzen.maxZellen) + " cells",
                   grenzen.maxZellen, zeilen + 1);

    if (i < n && text[i] == ',') {
      ++i;
      continue;  // next cell; a "," at the very end still gives a last empty cell
    }
    if (++zeilen > grenzen.maxZeilen)
      throw Fehler(Fehler::Art::zuVieleZeilen, "file has more than " + std::to_string(grenzen.maxZeilen) + " rows",
                   grenzen.maxZeilen, zeilen);
    weiter(zeile);
    zeile.clear();
    i += endeLaenge;
    // A row end at the very end closes the last row; it does not open an empty one.
    if (i >= n) break;
  }
}

void Schreiber::neueZeile() {
  if (begonnen_) text_ += "\r\n";
  begonnen_ = true;
  zeileLeer_ = true;
}

void Schreiber::trenner() {
  if (!begonnen_) neueZeile();
  if (!zeileLeer_) text_ += ',';
  zeileLeer_ = false;
}

void Schreiber::zelle(std::string_view inhalt) {
  trenner();
  if (inhalt.find_first_of(",\"\r\n") == std::string_view::npos) {
    text_.append(inhalt);
    return;
  }
  text_ += '"';
  for (char c : inhalt) {
    if (c == '"') text_ += '"';
    text_ += c;
  }
  text_ += '"';
}

void Schreiber::zeile(const std::vector<std::string>& zellen) {
  neueZeile();
  for (const auto& z : zellen) zelle(z);
}

std::string schreiben(const std::vector<std::vector<std::string>>& zeilen) {
  Schreiber s;
  for (const auto& z : zeilen) s.zeile(z);
  return s.fertig();
}

}  // namespace korvella::csv
