/*
 * Reads an exchange file, holds the user's choices about it and works out the resulting lists.
 * importLesen() turns the text into an ImportDatei, ImportAuswahl starts from what that holds, and
 * importPlanen() applies the choices to copies of the current lists and returns an
 * ImportAenderung. Storing that result is left to the caller; only photos are put away during
 * planning, through a callback, and they are taken back if planning throws. Planning uses up the
 * photo texts of the ImportDatei, so a file is read anew for another import with pictures.
 */
#include "logik/listen_import.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

#include "logik/artikel_kopie.hpp"
#include "logik/base64.hpp"
#include "logik/bild_pruefung.hpp"
#include "logik/datei_lesen.hpp"
#include "logik/grenz_meldungen.hpp"

namespace korvella {

namespace {

// For supermarkets the import creates without a colour of their own: a row with only a name, or a
// name that appears only with the articles.
constexpr const char* kStandardFarbe = "#1976D2";

// Tests ASCII characters only, independent of the locale. Bytes of multi-byte UTF-8 characters
// never match, so trimming cannot cut one apart.
bool istLeerzeichen(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string getrimmt(std::string_view s) {
  while (!s.empty() && istLeerzeichen(s.front())) s.remove_prefix(1);
  while (!s.empty() && istLeerzeichen(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Changes A to Z only; the bytes of other UTF-8 characters stay as they are. Enough for column
// names, section names and "ja".
std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// "a, b,,c" -> trimmed pieces; empty ones dropped or kept.
std::vector<std::string> teilen(const std::string& s, bool leereBehalten) {
  // With `leereBehalten` "a,,b" gives "a", "", "b", which keeps translations at the position of
  // their product; without it the gap is dropped. An empty text gives one empty piece or none.
  std::vector<std::string> teile;
  size_t start = 0;
  while (true) {
    const size_t komma = s.find(',', start);
    std::string teil = getrimmt(std::string_view(s).substr(start, komma == std::string::npos ? std::string::npos : komma - start));
    if (leereBehalten || !teil.empty()) teile.push_back(std::move(teil));
    if (komma == std::string::npos) break;
    start = komma + 1;
  }
  return teile;
}

// The whole text must be a number: " +3 " gives 3, while "3.5", "3 kg", an empty text or a value
// beyond long long give none. from_chars takes neither blanks nor a plus sign, so both go first.
std::optional<long long> ganzzahl(std::string_view s) {
  while (!s.empty() && istLeerzeichen(s.front())) s.remove_prefix(1);
  while (!s.empty() && istLeerzeichen(s.back())) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long long wert = 0;
  auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  if (s.empty() || fehler != std::errc{} || ende != s.data() + s.size()) return std::nullopt;
  return wert;
}

// Takes a comma or a point as the decimal mark: "1,5" gives 1.5. "1,2,3" becomes "1.2.3", where
// parsing stops at the second point, so it gives none. Blanks are not removed here; callers pass
// trimmed text.
std::optional<double> dezimalzahl(std::string s) {
  std::replace(s.begin(), s.end(), ',', '.');
  std::string_view v = s;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double wert = 0;
  auto [ende, fehler] = std::from_chars(v.data(), v.data() + v.size(), wert);
  // from_chars also reads "inf" and "nan", which must not become an amount or a price.
  if (v.empty() || fehler != std::errc{} || ende != v.data() + v.size() || !std::isfinite(wert))
    return std::nullopt;
  return wert;
}

// Strips `zeichen` from either end of `v`; true when something was taken.
bool abschneiden(std::string_view& v, std::string_view zeichen) {
  // The front is tried first and one call takes one piece from one side only.
  if (v.size() >= zeichen.size() && v.substr(0, zeichen.size()) == zeichen) {
    v.remove_prefix(zeichen.size());
    return true;
  }
  if (v.size() >= zeichen.size() && v.substr(v.size() - zeichen.size()) == zeichen) {
    v.remove_suffix(zeichen.size());
    return true;
  }
  return false;
}

void leerzeichenWeg(std::string_view& v) {
  // Repeats until a whole round takes nothing, because ordinary and no-break spaces can alternate.
  // abschneiden() stands left of the || so that it runs even when `weiter` is already true.
  for (bool weiter = true; weiter;) {
    weiter = false;
    while (!v.empty() && istLeerzeichen(v.front())) v.remove_prefix(1), weiter = true;
    while (!v.empty() && istLeerzeichen(v.back())) v.remove_suffix(1), weiter = true;
    // No-break spaces, which spreadsheets put between number and currency.
    for (std::string_view nb : {"\u00A0", "\u202F"}) weiter = abschneiden(v, nb) || weiter;
  }
}

// Digit groups of three after each `trenner`: "1.234.567" but not "1.5" or "12.34.5".
bool tausenderGruppen(std::string_view v, char trenner) {
  size_t pos = v.find(trenner);
  // Something must stand before the first separator, and at least one separator is needed.
  if (pos == 0 || pos == std::string_view::npos) return false;
  while (pos != std::string_view::npos) {
    const size_t naechste = v.find(trenner, pos + 1);
    const size_t ende = naechste == std::string_view::npos ? v.size() : naechste;
    // In "1.234.567" the separators are at 1 and 5 and the length is 9: 5-1-1 and 9-5-1 are both
    // 3. In "12.34.5" the first group has 5-2-1 = 2 characters and is refused. Whether they are
    // digits is left to dezimalzahl().
    if (ende - pos - 1 != 3) return false;
    pos = naechste;
  }
  return true;
}

template <typename T>
bool enthaelt(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

template <typename T>
void umschalten(std::vector<T>& v, const T& x) {
  if (auto it = std::find(v.begin(), v.end(), x); it != v.end())
    v.erase(it);
  else
    v.push_back(x);
}

// Column positions of a header row: first cell with that lower-case text.
class Spalten {
 public:
  // Keys are stored in lower case, so names looked up must be lower case too. namen[] repeats
  // nameDe and namePl as its first two entries, for the loop over all five languages.
  explicit Spalten(const csv::Zeile& kopf) {
    for (size_t i = 0; i < kopf.size(); ++i) spalten_.emplace(klein(kopf[i].text), i);
    nameDe = (*this)["name_de"];
    namePl = (*this)["name_pl"];
    static const char* const kSprachen[] = {"de", "pl", "en", "cs", "nl"};
    for (int i = 0; i < 5; ++i) namen[i] = (*this)["name_" + std::string(kSprachen[i])];
    kategorie = (*this)["kategorie"];
    supermarkt = (*this)["supermarkt"];
    anzahl = (*this)["anzahl"];
    menge = (*this)["menge"];
    preis = (*this)["preis"];
    einheit = (*this)["einheit"];
    bemerkung = (*this)["bemerkung"];
    farbe = (*this)["farbe"];
    fotoBase64 = (*this)["foto_base64"];
    erledigt = (*this)["erledigt"];
  }
  std::optional<size_t> operator[](const std::string& name) const {
    auto it = spalten_.find(name);
    if (it == spalten_.end()) return std::nullopt;
    return it->second;
  }

  // The article columns, looked up once for all rows.
  std::optional<size_t> nameDe, namePl, namen[5], kategorie, supermarkt, anzahl, menge, preis,
      einheit, bemerkung, farbe, fotoBase64, erledigt;

 private:
  // emplace keeps the first of equal keys.
  std::map<std::string, size_t> spalten_;
};

// The cell of a column in a row; none when the column is absent or the row is shorter.
csv::Zelle* zelle(csv::Zeile& zeile, std::optional<size_t> spalte) {
  // An absent cell differs from an empty one: artikelLesen() relies on that to tell a missing
  // column from a blank name.
  if (!spalte || *spalte >= zeile.size()) return nullptr;
  return &zeile[*spalte];
}

// Builds one article from a row, or none when it has no usable name. The photo text is moved out
// of the row, so the row must not be used afterwards.
std::optional<ImportArtikel> artikelLesen(csv::Zeile& zeile, const Spalten& spalten) {
  auto text = [&](std::optional<size_t> spalte) -> std::optional<std::string> {
    if (auto* z = zelle(zeile, spalte)) return getrimmt(z->text);
    return std::nullopt;
  };
  const auto de = text(spalten.nameDe);
  // A Name_DE cell that is there but blank drops the row.
  if (de && de->empty()) return std::nullopt;

  ImportArtikel a;
  // Asks whether the row has a Name_PL cell, not whether it has text. Without the cell the article
  // has one name and no translations.
  if (!text(spalten.namePl)) {
    if (!de) return std::nullopt;
    a.name = *de;
  } else {
    static const char* const kSprachen[] = {"de", "pl", "en", "cs", "nl"};
    std::string namen[5];
    for (int i = 0; i < 5; ++i) namen[i] = text(spalten.namen[i]).value_or("");
    TextMap uebersetzungen;
    for (int i = 0; i < 5; ++i) {
      if (namen[i].empty()) continue;
      // The first name in the order de, pl, en, cs, nl becomes the article's name; all names that
      // are not empty, that one included, go into the translations.
      if (a.name.empty()) a.name = namen[i];
      uebersetzungen[kSprachen[i]] = namen[i];
    }
    if (a.name.empty()) return std::nullopt;
    a.nameTranslations = std::move(uebersetzungen);
  }

  a.kategorie = text(spalten.kategorie).value_or("");
  // Both a missing category column and a blank cell end here, so each imported article has a
  // category.
  if (a.kategorie.empty()) a.kategorie = "Sonstiges";
  a.supermarkt = text(spalten.supermarkt).value_or("");
  // A quantity that is no whole number counts as 1: "drei" and "1.5" both give 1.
  if (auto* z = zelle(zeile, spalten.anzahl)) a.anzahl = ganzzahl(z->text).value_or(1);
  if (auto m = text(spalten.menge)) a.menge = dezimalzahl(*m);
  if (auto p = text(spalten.preis)) {
    a.preis = preisLesen(*p);
    // Only a cell with text is marked, since a blank one simply means no price. The article comes
    // in without the price, and importLesen() collects its name for the user.
    if (!a.preis && !p->empty()) a.preisUnlesbar = true;
  }
  if (auto e = text(spalten.einheit)) a.einheit = mengeneinheitAusName(klein(*e));
  // Turns a blank cell into "none", so a value that is set has text.
  auto nichtLeer = [](std::optional<std::string> s) -> std::optional<std::string> {
    if (s && s->empty()) return std::nullopt;
    return s;
  };
  a.bemerkung = nichtLeer(text(spalten.bemerkung));
  a.farbe = nichtLeer(text(spalten.farbe));
  if (auto* z = zelle(zeile, spalten.fotoBase64)) {
    // Photos are the large cells: moved out of the row, trimmed in place.
    std::string foto = std::move(z->text);
    // For a cell of blanks only, `anfang` equals the old length and the second loop empties the
    // text; erase() then clips the count, and no photo is set.
    size_t anfang = 0;
    while (anfang < foto.size() && istLeerzeichen(foto[anfang])) ++anfang;
    while (!foto.empty() && istLeerzeichen(foto.back())) foto.pop_back();
    foto.erase(0, anfang);
    if (!foto.empty()) a.fotoBase64 = std::move(foto);
  }
  a.istErledigt = klein(text(spalten.erledigt).value_or("")) == "ja";
  return a;
}

}  // namespace

// Reads a price as people and spreadsheets write it. "€ 1.234,50" loses the currency and its
// blank, then the thousands point, and "1234,50" gives 1234.5. None when the rest is not a plain
// number.
std::optional<double> preisLesen(std::string_view zelle) {
  std::string_view v = zelle;
  leerzeichenWeg(v);
  // A currency on either side, as spreadsheets format prices ("2,49 €", "€ 3,00").
  for (std::string_view w : {"\u20AC", "EUR", "K\u010D", "CZK", "z\u0142", "PLN", "$", "\u00A3", "CHF"}) {
    // At most one currency is taken, from one side, and blanks next to it go with a second pass.
    if (abschneiden(v, w)) {
      leerzeichenWeg(v);
      break;
    }
  }
  std::string zahl(v);
  // Thousands written with apostrophes or spaces ("1'234.50", "1 234,50").
  std::erase_if(zahl, [](char c) { return c == '\'' || c == ' '; });
  // The last point and the last comma decide the case. A single separator of one kind counts as
  // the decimal mark, so "1.234" is 1.234 and not 1234.
  const size_t punkt = zahl.rfind('.');
  const size_t komma = zahl.rfind(',');
  if (punkt != std::string::npos && komma != std::string::npos) {
    // Both: the last one is the decimal mark, the other groups thousands.
    const char tausender = punkt > komma ? ',' : '.';
    // Only the part before the decimal mark has to be grouped. "1,234.50" passes with the head
    // "1,234"; "1,23.4" is refused, because two characters follow the comma in "1,23".
    const size_t dezimal = std::max(punkt, komma);
    if (!tausenderGruppen(std::string_view(zahl).substr(0, dezimal), tausender)) return std::nullopt;
    std::erase(zahl, tausender);
  } else if (komma != std::string::npos && zahl.find(',') != komma) {
    // Several commas and no point can only be thousands: "1,234,567" gives 1234567.
    if (!tausenderGruppen(zahl, ',')) return std::nullopt;
    std::erase(zahl, ',');
  } else if (punkt != std::string::npos && zahl.find('.') != punkt) {
    // The same with points: "1.234.567" gives 1234567, while "12.34.5" gives none instead of a
    // wrong price.
    if (!tausenderGruppen(zahl, '.')) return std::nullopt;
    std::erase(zahl, '.');
  }
  // Turns a remaining decimal comma into a point and refuses whatever is left besides the number,
  // such as letters or a second mark.
  return dezimalzahl(std::move(zahl));
}

// Checks whether a JPEG or PNG runs to its proper end, by walking its structure without decoding
// it. Empty input and other formats give true, so a true result does not mean that the bytes are a
// picture.
bool bildVollstaendig(std::string_view bytes) {
  // Read as unsigned: with a signed char, 0xFF would be negative and both the comparisons and the
  // length sums would go wrong.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  constexpr std::string_view kJpeg("\xFF\xD8\xFF", 3);
  constexpr std::string_view kPng("\x89PNG\r\n\x1A\n", 8);
  // Cut before its signature was whole.
  for (std::string_view signatur : {kJpeg, kPng})
    if (n > 0 && n < signatur.size() && signatur.substr(0, n) == bytes) return false;
  if (bytes.substr(0, kJpeg.size()) == kJpeg) {
    // JPEG: walk the segments to the end marker; the decoder itself fills a cut picture with
    // grey and says nothing. Data after the end marker (motion photos) is fine.
    size_t i = 2;
    while (i < n) {
      // Each segment must begin with FF. Further FF bytes before the marker code are fill and are
      // skipped.
      if (b[i] != 0xFF) return false;
      while (i < n && b[i] == 0xFF) ++i;
      if (i >= n) return false;
      const unsigned char marke = b[i++];
      if (marke == 0xD9) return true;
      // These markers stand alone, without a length field, so the next marker follows at once.
      if ((marke >= 0xD0 && marke <= 0xD7) || marke == 0x01) continue;
      if (i + 1 >= n) return false;
      // Big-endian, and it counts its own two bytes but not the marker. After FF E0 the bytes 00
      // 10 mean 16, so adding 16 from here lands on the next marker. A value below 2 would not
      // even cover the field; one past the end finishes the loop with false.
      const size_t laenge = (size_t{b[i]} << 8) | b[i + 1];
      if (laenge < 2) return false;
      i += laenge;
      // Only a scan header (DA) is followed by picture data whose length is written nowhere and
      // has to be searched.
      if (marke != 0xDA) continue;
      // Entropy-coded data up to the next marker: FF 00 is a data byte, FF D0..D7 restarts.
      while (true) {
        // The data ended before another marker came: the picture is cut.
        if (i + 1 >= n) return false;
        // FF FF moves on by one byte, so the last FF before the marker code is the one that stops
        // the search. The outer loop then goes on from there, which also covers pictures with
        // several scans.
        if (b[i] == 0xFF && b[i + 1] != 0x00 && b[i + 1] != 0xFF && !(b[i + 1] >= 0xD0 && b[i + 1] <= 0xD7))
          break;
        ++i;
      }
    }
    return false;
  }
  if (bytes.substr(0, kPng.size()) == kPng) {
    // PNG: chunk by chunk to IEND.
    size_t i = 8;
    // A chunk is 4 bytes length, 4 bytes type, the data and a 4 byte checksum. The condition
    // guarantees the first eight, so n - i - 8 below cannot go below zero.
    while (i + 8 <= n) {
      const size_t laenge = (size_t{b[i]} << 24) | (size_t{b[i + 1]} << 16) | (size_t{b[i + 2]} << 8) | b[i + 3];
      const std::string_view typ = bytes.substr(i + 4, 4);
      // The data and its checksum must be there in full, for IEND too: a file that stops right
      // after the letters IEND is cut. The checksum's value is not compared.
      if (laenge > 0x7FFFFFFF || n - i - 8 < laenge + 4) return false;
      if (typ == "IEND") return true;
      i += 8 + laenge + 4;
    }
    return false;
  }
  // Other formats: their decoders report a cut file themselves.
  return true;
}

// Keeps a message short: twelve names give the first ten followed by ", … (+2)".
std::string namensAufzaehlung(const std::vector<std::string>& namen) {
  constexpr size_t kHoechstens = 10;
  std::string text;
  for (size_t i = 0; i < namen.size() && i < kHoechstens; ++i) {
    if (i > 0) text += ", ";
    text += namen[i];
  }
  if (namen.size() > kHoechstens) text += ", \u2026 (+" + std::to_string(namen.size() - kHoechstens) + ")";
  return text;
}

// Gives a translation key, except for keineGueltigenArtikel, whose text is the message itself;
// importFehlerMeldung() therefore does not translate that one.
std::string importFehlerSchluessel(ImportFehler f) {
  switch (f) {
    case ImportFehler::csvLeer: return "csv_leer";
    case ImportFehler::keineArtikel: return "keine_artikel_gefunden";
    case ImportFehler::ungueltigesCsv: return "ungueltiges_csv";
    case ImportFehler::keineGueltigenArtikel: return "Keine gueltigen Artikel gefunden";
    case ImportFehler::keinText: return "csv_kein_text";
    case ImportFehler::ungueltigeDatei: return "csv_leer";
  }
  return "csv_leer";
}

// Reads the file row by row and either fills an ImportDatei or names the reason for refusing it.
// The text is taken by value so it can be freed as soon as the rows are read.
ImportGelesen importLesen(std::string text) {
  // Only a refused file's message needs them; the header line is all that is looked at.
  csv::Merkmale merkmale = csv::merkmale(text);
  auto abgelehnt = [&](ImportFehler f) { return ImportGelesen{std::nullopt, f, std::nullopt, merkmale}; };

  // Article rows become articles as they are read, so the file is never held as rows; the
  // other sections are short and kept as rows. A section seen again starts over.
  ImportDatei datei;
  std::map<std::string, std::vector<csv::Zeile>> sektionen;
  // Points into `sektionen`; map entries stay where they are when others are added. Null while
  // article rows are read or no section has begun.
  std::vector<csv::Zeile>* aktuell = nullptr;
  bool inArtikeln = false;
  bool artikelSektion = false;
  std::optional<Spalten> spalten;
  std::size_t zeilen = 0;
  auto artikelNeu = [&] {
    artikelSektion = true;
    // Makes the next row count as the header again, since a repeated section may have its columns
    // in another order.
    spalten.reset();
    datei.artikel.clear();
    datei.unlesbarePreise.clear();
    datei.gefundeneSupermaerkte.clear();
  };
  try {
    csv::lesenJeZeile(text, [&](csv::Zeile& z) {
      ++zeilen;
      // A first cell starting with '#' opens a section, and the rest of that row is ignored.
      // "#ARTIKEL" becomes "artikel".
      if (!z.empty() && !z[0].text.empty() && z[0].text[0] == '#') {
        const std::string name = klein(z[0].text.substr(1));
        inArtikeln = name == "artikel";
        if (inArtikeln) {
          artikelNeu();
          aktuell = nullptr;
        } else {
          aktuell = &sektionen[name];
          aktuell->clear();
        }
        return;
      }
      if (aktuell) {
        // The header row is kept as row 0, which is why the readers of these sections start at row
        // 1.
        aktuell->push_back(std::move(z));
        return;
      }
      // Rows before the first section line are passed over, though `zeilen` has counted them.
      if (!inArtikeln) return;
      if (!spalten) {
        spalten.emplace(z);
        return;
      }
      // Without a name column the file is refused at the end; nothing is built.
      if (!spalten->nameDe) return;
      auto a = artikelLesen(z, *spalten);
      if (!a) return;
      if (a->preisUnlesbar) datei.unlesbarePreise.push_back(a->name);
      // Keeps each name once, in the order of the file; the dialog offers them as targets.
      if (!a->supermarkt.empty() && !enthaelt(datei.gefundeneSupermaerkte, a->supermarkt))
        datei.gefundeneSupermaerkte.push_back(a->supermarkt);
      datei.artikel.push_back(std::move(*a));
    });
  } catch (const csv::Fehler& f) {
    // Every kind other than bad UTF-8 is kept in `grenze`, so importFehlerMeldung() can word it
    // from the error itself.
    if (f.art() != csv::Fehler::Art::keinUtf8) {
      ImportGelesen g = abgelehnt(ImportFehler::ungueltigeDatei);
      g.grenze = f;
      return g;
    }
    // The text is looked at again for this hint, so it must not be released before this point.
    merkmale.windows1252 = csv::windows1252StattUtf8(text);
    return abgelehnt(ImportFehler::keinText);
  }
  // Swapping with an empty string gives the memory back, where clear() would be free to keep it.
  // The file can be large because of its photos.
  std::string().swap(text);
  // From the general reason to the particular one. The order also matters for the code: `spalten`
  // may only be dereferenced after the check that it was set.
  if (zeilen < 2) return abgelehnt(ImportFehler::csvLeer);
  if (!artikelSektion || !spalten) return abgelehnt(ImportFehler::keineArtikel);
  if (!spalten->nameDe) return abgelehnt(ImportFehler::ungueltigesCsv);
  datei.hatFotoSpalte = spalten->fotoBase64.has_value();
  if (datei.artikel.empty()) return abgelehnt(ImportFehler::keineGueltigenArtikel);
  // The column alone is not enough: an export of the current list has it with blank cells, and
  // such a file goes into the current list.
  datei.supermarktImport = spalten->supermarkt.has_value() && !datei.gefundeneSupermaerkte.empty();
  datei.artikel.shrink_to_fit();

  // None means the section was not in the file; an empty vector means its line was there without
  // rows. The dialog decides by the first.
  auto nehmen = [&](const char* name) -> std::optional<std::vector<csv::Zeile>> {
    auto it = sektionen.find(name);
    if (it == sektionen.end()) return std::nullopt;
    return std::move(it->second);
  };
  datei.kategorien = nehmen("kategorien");
  datei.standardProdukte = nehmen("standardprodukte");
  datei.supermaerkte = nehmen("supermaerkte");
  return {std::move(datei), std::nullopt, std::nullopt, merkmale};
}

// An error kept in `grenze` is worded from itself and comes first. Otherwise the reason is
// followed by one line for each hint drawn from the file's features.
std::string importFehlerMeldung(const ImportGelesen& gelesen,
                                const std::function<std::string(const std::string&)>& t) {
  if (gelesen.grenze) return csvGrenzMeldung(*gelesen.grenze, t);
  const ImportFehler f = gelesen.fehler.value_or(ImportFehler::csvLeer);
  const std::string schluessel = importFehlerSchluessel(f);
  std::string meldung = f == ImportFehler::keineGueltigenArtikel ? schluessel : t(schluessel);
  for (const auto& hinweis : csv::hinweisSchluessel(gelesen.merkmale)) meldung += "\n" + t(hinweis);
  return meldung;
}

// The text is filled only when reading succeeded; `zuGross` tells a file over the limit from other
// failures.
DateiInhalt dateiLesen(const std::filesystem::path& pfad, std::size_t maxBytes) {
  DateiInhalt inhalt;
  inhalt.grenze = maxBytes;
  DateiGelesen gelesen = dateiBegrenztLesen(pfad, maxBytes);
  inhalt.zuGross = gelesen.zuGross();
  if (gelesen.ok()) inhalt.text = std::move(gelesen.text);
  return inhalt;
}

// Builds the same kind of error as the CSV reader, so a file refused by its size is worded by
// csvGrenzMeldung() too.
std::string importZuGrossMeldung(std::size_t grenze, const std::function<std::string(const std::string&)>& t) {
  return csvGrenzMeldung(csv::Fehler(csv::Fehler::Art::zuGross, "too large", grenze), t);
}

// ---- Selection dialog ----

ImportAuswahl::ImportAuswahl(const ImportDatei& datei, std::vector<std::string> vorhandene)
    : vorhandene_(std::move(vorhandene)) {
  // Everything the file offers is switched on at the start, and every supermarket found is a
  // target.
  hatSupermarktSection_ = datei.supermaerkte.has_value();
  hatKategorieSection_ = datei.kategorien.has_value();
  hatStandardProduktSection_ = datei.standardProdukte.has_value();
  hatFotoSpalte_ = datei.hatFotoSpalte;
  anzahlArtikel_ = datei.artikel.size();
  // The header row does not count. Without the test for empty, 0 - 1 would wrap around to a huge
  // number.
  if (datei.standardProdukte && !datei.standardProdukte->empty())
    anzahlStandardProdukte_ = datei.standardProdukte->size() - 1;
  gefundeneSupermaerkte_ = datei.gefundeneSupermaerkte;
  if (datei.kategorien) {
    for (size_t i = 1; i < datei.kategorien->size(); ++i) {
      const auto& z = (*datei.kategorien)[i];
      if (z.empty()) continue;
      // Trimmed, as kategorienLesen() trims the first cell before comparing it with the ticked
      // names.
      std::string name = getrimmt(z[0].text);
      if (!name.empty() && !enthaelt(gefundeneKategorien_, name)) gefundeneKategorien_.push_back(name);
    }
  }
  kategorien = hatKategorieSection_;
  standardProdukte = hatStandardProduktSection_;
  supermaerkte = hatSupermarktSection_;
  bilder = hatFotoSpalte_;
  supermarktImport = datei.supermarktImport;
  supermaerkteZiel = datei.gefundeneSupermaerkte;
}

bool ImportAuswahl::supermarktGewaehlt(const std::string& name) const {
  return enthaelt(ausgewaehlteSupermaerkte, name);
}
bool ImportAuswahl::kategorieGewaehlt(const std::string& name) const {
  return enthaelt(ausgewaehlteKategorien, name);
}
bool ImportAuswahl::istZiel(const std::string& name) const { return enthaelt(supermaerkteZiel, name); }
void ImportAuswahl::supermarktUmschalten(const std::string& name) { umschalten(ausgewaehlteSupermaerkte, name); }
void ImportAuswahl::kategorieUmschalten(const std::string& name) { umschalten(ausgewaehlteKategorien, name); }

// The last remaining target cannot be unticked, so there is somewhere for the articles to go.
// Picking a target here also ends the choice made by alternativWaehlen().
void ImportAuswahl::zielUmschalten(const std::string& name) {
  zielAusAlternative = false;
  auto it = std::find(supermaerkteZiel.begin(), supermaerkteZiel.end(), name);
  if (it == supermaerkteZiel.end())
    supermaerkteZiel.push_back(name);
  else if (supermaerkteZiel.size() > 1)
    supermaerkteZiel.erase(it);
}

// Sends the articles of all permitted supermarkets to this one: with the flag set,
// artikelFuerZiel() no longer compares names.
void ImportAuswahl::alternativWaehlen(const std::string& name) {
  supermaerkteZiel = {name};
  zielAusAlternative = true;
}

// Shows the first target, but only when it is one of the supermarkets handed to the constructor.
std::optional<std::string> ImportAuswahl::alternativAnzeige() const {
  if (!supermaerkteZiel.empty() && enthaelt(vorhandene_, supermaerkteZiel.front()))
    return supermaerkteZiel.front();
  return std::nullopt;
}

// Needs a shared_ptr owner, which `selbst` joins for the length of the wait. An empty answer is
// stored as well and means that no new name is set.
Aufgabe<bool> ImportAuswahl::neuenSupermarktNamenFragen() {
  auto selbst = shared_from_this();
  if (!textEingabe) co_return false;
  auto frage = textEingabe("supermarkt_name_aendern");
  auto antwort = co_await frage;
  if (!antwort) co_return false;
  selbst->neuerSupermarktName = *antwort;
  co_return true;
}

Aufgabe<bool> ImportAuswahl::neuenKategorienamenFragen() {
  auto selbst = shared_from_this();
  if (!textEingabe) co_return false;
  auto frage = textEingabe("kategorie_name_aendern");
  auto antwort = co_await frage;
  if (!antwort) co_return false;
  selbst->neuerKategoriename = *antwort;
  co_return true;
}

// ---- Applying ----

namespace {

// Mode "einzelne" limits the import to the chosen supermarkets.
bool supermarktErlaubt(const ImportAuswahl& auswahl, const std::string& name) {
  // Articles without a supermarket pass in both modes, since there is no name that could be ticked
  // for them.
  return auswahl.supermarktModus == AuswahlModus::alle || name.empty() ||
         enthaelt(auswahl.ausgewaehlteSupermaerkte, name);
}

// The targets without duplicates, as a repeated one would import its articles twice. An
// alternative target skips the check, because it need not be among the supermarkets ticked in the
// file.
std::vector<std::string> ziele(const ImportAuswahl& auswahl) {
  std::vector<std::string> z;
  for (const auto& n : auswahl.supermaerkteZiel)
    if (!enthaelt(z, n) && (auswahl.zielAusAlternative || supermarktErlaubt(auswahl, n))) z.push_back(n);
  return z;
}

// Two questions: whether the article's supermarket is ticked, and whether it belongs to this
// target. The second matters only when the file is imported by supermarket.
bool artikelFuerZiel(const ImportAuswahl& auswahl, const ImportArtikel& a, const std::string& ziel) {
  if (!supermarktErlaubt(auswahl, a.supermarkt)) return false;
  if (!auswahl.supermarktImport) return true;
  return auswahl.zielAusAlternative || a.supermarkt == ziel;
}

// Appends the file's categories to the list. Row 0 is the header, so `reihen` must not be empty.
void kategorienLesen(const std::vector<csv::Zeile>& reihen, const ImportAuswahl& auswahl,
                     std::vector<Kategorie>& kategorien) {
  std::vector<std::string> kopf;
  for (const auto& z : reihen[0]) kopf.push_back(klein(z.text));
  // With a name column the cells are found by header; otherwise the name is in the first cell and
  // the products in the second.
  const bool zweiSprachen = enthaelt(kopf, std::string("name_de")) || enthaelt(kopf, std::string("name_pl"));
  auto spalte = [&](const csv::Zeile& z, const char* name) -> std::string {
    auto it = std::find(kopf.begin(), kopf.end(), name);
    const size_t i = static_cast<size_t>(it - kopf.begin());
    return (it == kopf.end() || i >= z.size()) ? std::string() : z[i].text;
  };
  for (size_t r = 1; r < reihen.size(); ++r) {
    const auto& z = reihen[r];
    if (z.empty()) continue;
    if (auswahl.kategorieModus == AuswahlModus::einzelne &&
        !enthaelt(auswahl.ausgewaehlteKategorien, getrimmt(z[0].text)))
      continue;
    Kategorie k;
    if (zweiSprachen) {
      const std::string d = spalte(z, "name_de");
      const std::string p = spalte(z, "name_pl");
      // The German name wins and the Polish one only stands in for it. Translations are set only
      // when both exist.
      if (!d.empty()) {
        k.name = d;
        if (!p.empty()) k.nameTranslations = TextMap{{"de", d}, {"pl", p}};
      } else if (!p.empty()) {
        k.name = p;
      } else {
        continue;
      }
      const std::string produkte = spalte(z, "produkte");
      if (!produkte.empty()) k.produkte = teilen(produkte, false);
      const std::string pl = spalte(z, "produkte_pl");
      // Empty pieces stay so each translation keeps the position of its product; without products
      // there is nothing to match.
      if (!pl.empty() && !k.produkte.empty()) k.produkteTranslations = TextListenMap{{"pl", teilen(pl, true)}};
    } else {
      k.name = z[0].text;
      if (k.name.empty()) continue;
      if (z.size() > 1) k.produkte = teilen(z[1].text, false);
    }
    // A category that exists already keeps its products and translations. As the list grows here,
    // the first of two equal names in the file wins too.
    if (std::any_of(kategorien.begin(), kategorien.end(), [&](const Kategorie& v) { return v.name == k.name; }))
      continue;
    k.id = neueUuid();
    kategorien.push_back(std::move(k));
  }
}

// Collects the standard products and, for a file with translations, updates the category of the
// same name. It runs after kategorienLesen(), so categories that have just been imported are found
// as well.
void standardProdukteLesen(const std::vector<csv::Zeile>& reihen, std::vector<Kategorie>& kategorien,
                           ImportAenderung& aenderung) {
  std::vector<std::string> kopf;
  for (const auto& z : reihen[0]) kopf.push_back(klein(z.text));
  const bool uebersetzt = (enthaelt(kopf, std::string("produkte_de")) || enthaelt(kopf, std::string("produkte_pl"))) &&
                          kopf.size() >= 6;
  for (size_t r = 1; r < reihen.size(); ++r) {
    const auto& z = reihen[r];
    if (z.empty() || z[0].text.empty()) continue;
    const std::string& name = z[0].text;
    std::vector<std::string> produkte;
    if (z.size() > 1) produkte = teilen(z[1].text, false);
    // Recorded whether or not a category of that name exists.
    aenderung.standardProdukte.emplace_back(name, produkte);
    if (!uebersetzt) continue;
    auto k = std::find_if(kategorien.begin(), kategorien.end(), [&](const Kategorie& v) { return v.name == name; });
    if (k == kategorien.end()) continue;
    // Products and translations are replaced together; old products beside new translations would
    // no longer match by position.
    k->produkte = produkte;
    TextListenMap uebersetzungen;
    const char* sprachen[] = {"pl", "en", "cs", "nl"};
    for (size_t i = 0; i < 4; ++i) {
      // The cells after name and products are pl, en, cs, nl: i = 1 reads cell 3 as "en". Short
      // rows and empty cells leave that language out.
      if (2 + i < z.size() && !z[2 + i].text.empty()) uebersetzungen[sprachen[i]] = teilen(z[2 + i].text, true);
    }
    if (uebersetzungen.empty())
      k->produkteTranslations.reset();
    else
      k->produkteTranslations = std::move(uebersetzungen);
  }
}

void supermaerkteLesen(const std::vector<csv::Zeile>& reihen, const ImportAuswahl& auswahl,
                       std::vector<Supermarkt>& supermaerkte) {
  for (size_t r = 1; r < reihen.size(); ++r) {
    const auto& z = reihen[r];
    if (z.empty() || z[0].text.empty()) continue;
    const std::string& name = z[0].text;
    if (auswahl.supermarktModus == AuswahlModus::einzelne && !enthaelt(auswahl.ausgewaehlteSupermaerkte, name))
      continue;
    // A known supermarket keeps its id, colour and category order; the row is skipped.
    if (std::any_of(supermaerkte.begin(), supermaerkte.end(), [&](const Supermarkt& s) { return s.name == name; }))
      continue;
    Supermarkt s;
    s.id = neueUuid();
    s.name = name;
    s.farbe = z.size() >= 2 ? z[1].text : kStandardFarbe;
    if (z.size() >= 3) s.kategorieReihenfolge = teilen(z[2].text, false);
    supermaerkte.push_back(std::move(s));
  }
}

}  // namespace

// Predicts how many articles importPlanen() will add. Both go through ziele(), artikelFuerZiel()
// and supermarktErlaubt(), so a new filter belongs in those and not in one of the callers.
size_t importAnzahl(const ImportDatei& datei, const ImportAuswahl& auswahl) {
  if (!auswahl.supermarktImport) {
    return static_cast<size_t>(std::count_if(datei.artikel.begin(), datei.artikel.end(), [&](const auto& a) {
      return supermarktErlaubt(auswahl, a.supermarkt);
    }));
  }
  size_t n = 0;
  for (const auto& ziel : ziele(auswahl))
    for (const auto& a : datei.artikel) n += artikelFuerZiel(auswahl, a, ziel) ? 1 : 0;
  return n;
}

ImportAenderung importPlanen(ImportDatei& datei, const ImportAuswahl& auswahl, ImportArt art,
                             const ImportQuelle& quelle,
                             const std::function<void(const std::string&)>& fotoEntfernen) {
  ImportAenderung aenderung;
  try {
    // Copies, so an import that fails halfway leaves the lists of `quelle` as they were.
    std::vector<Kategorie> kategorien = quelle.kategorien;
    std::vector<Supermarkt> supermaerkte = quelle.supermaerkte;
    bool supermaerkteGeaendert = false;

    // At least two rows, a header and one entry; the readers use row 0 without asking.
    if (auswahl.kategorien && datei.kategorien && datei.kategorien->size() >= 2)
      kategorienLesen(*datei.kategorien, auswahl, kategorien);
    if (auswahl.standardProdukte && datei.standardProdukte && datei.standardProdukte->size() >= 2)
      standardProdukteLesen(*datei.standardProdukte, kategorien, aenderung);
    if (auswahl.supermaerkte && datei.supermaerkte && datei.supermaerkte->size() >= 2) {
      // supermaerkteLesen() only appends, so a different size is enough to notice a change.
      const size_t vorher = supermaerkte.size();
      supermaerkteLesen(*datei.supermaerkte, auswahl, supermaerkte);
      supermaerkteGeaendert = supermaerkte.size() != vorher;
    }

    // The pointer goes into a vector that neuerSupermarkt() enlarges, so it must not be used after
    // a supermarket has been added.
    auto ersterNamens = [&](const std::string& name) -> Supermarkt* {
      for (auto& s : supermaerkte)
        if (s.name == name) return &s;
      return nullptr;
    };
    auto neuerSupermarkt = [&](Supermarkt s) -> std::string {
      s.id = neueUuid();
      supermaerkte.push_back(std::move(s));
      supermaerkteGeaendert = true;
      return supermaerkte.back().id;
    };

    // One photo file per imported article; the name is a new identifier.
    auto artikelAnhaengen = [&](std::vector<KorvellanItem>& liste, ImportArtikel& a) {
      KorvellanItem item = artikelMitNeuerId(a);
      item.istErledigt = a.istErledigt;
      item.farbe = a.farbe;
      if (auswahl.bilder && a.fotoBase64 && quelle.fotoAblegen) {
        // A spreadsheet cuts long cells: such a photo is no longer standard base64, or its
        // picture ends early. The article comes without it, and the user is told which.
        if (auto bytes = base64::dekodieren(*a.fotoBase64); bytes && bildVollstaendig(*bytes)) {
          if (auto pfad = quelle.fotoAblegen(*bytes)) {
            // Noted as soon as the file exists, so the handler at the end can remove it if a later
            // step throws.
            aenderung.fotos.push_back(*pfad);
            item.fotoPath = *pfad;
          }
        }
        // Reached by all three failures: not decodable, cut short, or refused by fotoAblegen().
        if (!item.fotoPath) aenderung.beschaedigteFotos.push_back(a.name);
        // The base64 text is not needed again; free it as the import goes.
        std::string().swap(*a.fotoBase64);
        a.fotoBase64.reset();
      }
      const std::string kategorie = auswahl.neuerKategoriename.empty() ? a.kategorie : auswahl.neuerKategoriename;
      // Adds a missing category, so the name given to the article is in the returned list. Later
      // articles with the same name find it there.
      if (std::none_of(kategorien.begin(), kategorien.end(), [&](const Kategorie& k) { return k.name == kategorie; })) {
        Kategorie k;
        k.id = neueUuid();
        k.name = kategorie;
        kategorien.push_back(std::move(k));
      }
      item.kategorie = kategorie;
      liste.push_back(std::move(item));
      ++aenderung.anzahl;
    };

    if (!auswahl.supermarktImport) {
      std::vector<KorvellanItem> liste;
      // For the other kind the list starts empty, so the imported articles replace the current
      // ones.
      if (art == ImportArt::hinzufuegen) liste = quelle.aktuelleArtikel;
      for (auto& a : datei.artikel)
        if (supermarktErlaubt(auswahl, a.supermarkt)) artikelAnhaengen(liste, a);
      aenderung.aktuelleArtikel = std::move(liste);
    } else {
      const std::string& neuerName = auswahl.neuerSupermarktName;
      for (const auto& ziel : ziele(auswahl)) {
        Supermarkt* s = ersterNamens(ziel);
        // The final name of the target. A known supermarket is not renamed: its articles go to the
        // one called `neuerName`, which is created if needed. Two targets can thus end at the same
        // id.
        const std::string z = neuerName.empty() ? ziel : neuerName;
        std::string rId;
        if (!s) {
          if (Supermarkt* vorhanden = ersterNamens(z))
            rId = vorhanden->id;
          else
            rId = neuerSupermarkt(Supermarkt{"", z, kStandardFarbe, {}, {}});
        } else if (!neuerName.empty() && s->name != neuerName) {
          // Colour and category order are copied into the argument before the vector grows. `s`
          // may dangle afterwards and is not used again.
          if (Supermarkt* vorhanden = ersterNamens(neuerName))
            rId = vorhanden->id;
          else
            rId = neuerSupermarkt(Supermarkt{"", neuerName, s->farbe, s->kategorieReihenfolge, {}});
        } else {
          rId = s->id;
        }

        // A list filled earlier in this import is its starting point, as if it had been stored.
        auto frueher = std::find_if(aenderung.artikellisten.begin(), aenderung.artikellisten.end(),
                                    [&](const auto& p) { return p.first == rId; });
        std::vector<KorvellanItem> liste;
        if (art == ImportArt::hinzufuegen) {
          if (frueher != aenderung.artikellisten.end()) {
            // With targets "A" and "B" both renamed to "C", the articles of "B" join those of "A".
            // The move leaves the earlier list empty, so the clean-up below finds no photos to
            // remove, and the full list is put back there.
            liste = std::move(frueher->second);
          } else {
            const Supermarkt* r = nullptr;
            for (const auto& m : supermaerkte)
              if (m.id == rId) r = &m;
            // The current supermarket's list comes from memory, as `quelle` holds it; the others
            // are fetched.
            if (r && rId == quelle.aktuellerSupermarktId)
              liste = quelle.aktuelleArtikel;
            else if (r)
              liste = quelle.artikelliste(*r);
          }
        }
        for (auto& a : datei.artikel)
          if (artikelFuerZiel(auswahl, a, ziel)) artikelAnhaengen(liste, a);
        if (frueher != aenderung.artikellisten.end()) {
          // Replaced within this import: photos written for the replaced articles go again.
          for (const auto& alt : frueher->second) {
            auto f = alt.fotoPath ? std::find(aenderung.fotos.begin(), aenderung.fotos.end(), *alt.fotoPath)
                                  : aenderung.fotos.end();
            if (f == aenderung.fotos.end()) continue;
            // Before the erase, which ends the life of the string that `f` points to.
            if (fotoEntfernen) fotoEntfernen(*f);
            aenderung.fotos.erase(f);
          }
          frueher->second = std::move(liste);
        }
        else
          aenderung.artikellisten.emplace_back(rId, std::move(liste));
      }
    }
    aenderung.kategorien = std::move(kategorien);
    // Set only when a supermarket was added, while the categories are handed back every time.
    if (supermaerkteGeaendert) aenderung.supermaerkte = std::move(supermaerkte);
  } catch (...) {
    // Takes back the photos put away so far; everything else was held in local copies. The
    // exception then goes on to the caller.
    if (fotoEntfernen)
      for (const auto& f : aenderung.fotos) fotoEntfernen(f);
    throw;
  }
  return aenderung;
}

bool istBild(std::string_view bytes) {
  // Decoded small: the question is only whether it is a picture within the pixel limit.
  return bildDekodieren(bytes, 64).art == DekodiertesBild::Art::ok;
}

// Stores a photo under a new name and returns its path, or none with no partial file left behind.
// The bytes are written as they came, whatever picture format they have.
std::optional<std::string> fotoAblegen(const std::filesystem::path& ordner, std::string_view bytes) {
  if (!istBild(bytes)) return std::nullopt;
  std::error_code fehler;
  std::filesystem::create_directories(ordner, fehler);
  if (fehler) return std::nullopt;
  const std::filesystem::path pfad = ordner / (neueUuid() + ".jpg");
  // O_EXCL refuses a name that is already taken, so the unlink() below can only hit the file
  // created here.
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::nullopt;
  size_t geschrieben = 0;
  // write() may take fewer bytes than asked for, so the rest is sent again. An interruption by a
  // signal is repeated; a result of 0 ends the loop instead of spinning.
  while (geschrieben < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    geschrieben += static_cast<size_t>(n);
  }
  // close() can report a late write error, so it counts towards success. It runs here only when
  // everything was written, and below only in the other case, so the descriptor is closed once.
  const bool ok = geschrieben == bytes.size() && ::close(fd) == 0;
  if (!ok) {
    if (geschrieben != bytes.size()) ::close(fd);
    ::unlink(pfad.c_str());
    return std::nullopt;
  }
  return pfad.string();
}

// Removes a photo only when it lies directly in `ordner`, and does nothing for other paths. The
// folder must be spelled as it was for fotoAblegen(), because the paths are compared as text.
void importFotoEntfernen(const std::filesystem::path& ordner, const std::string& pfad) {
  std::error_code fehler;
  const std::filesystem::path p(pfad);
  if (p.parent_path() != ordner) return;
  // symlink_status() looks at the entry itself, so a link is left alone and not followed. A
  // missing file ends here as well, without an exception.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(p, fehler))) return;
  std::filesystem::remove(p, fehler);
}

}  // namespace korvella
