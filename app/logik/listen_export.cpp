/*
 * Turns the lists into the text of the exchange file and keeps the choices of the export dialog.
 * exportErstellen() reads the stored lists it needs, then writes the chosen sections through one
 * csv::Schreiber, with the articles last, and proposes a file name. Cells are written by position,
 * so each row must follow the order of its section's header. ExportDialogZustand only changes its
 * own ExportOptionen, which the export later takes as input.
 */
#include "logik/listen_export.hpp"

#include <algorithm>
#include <system_error>

#include "logik/base64.hpp"
#include "logik/bild_pruefung.hpp"
#include "logik/csv.hpp"
#include "logik/datei_lesen.hpp"

namespace korvella {

namespace {

// Same order as the Name_PL, Name_EN, Name_CS and Name_NL header cells; reordering one without the
// other puts texts under the wrong language.
constexpr const char* kSprachenOhneDe[] = {"pl", "en", "cs", "nl"};

// Empty pieces keep their comma: {"a", "", "b"} gives "a,,b". Translated product lists are matched
// to the products by position, so a gap must survive.
std::string verbunden(const std::vector<std::string>& teile) {
  std::string s;
  for (size_t i = 0; i < teile.size(); ++i) {
    if (i) s += ',';
    s += teile[i];
  }
  return s;
}

template <typename T>
bool enthaelt(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// No map and no entry for the language both give an empty text, so the caller still writes a cell
// and the columns after it stay in place.
std::string uebersetzung(const std::optional<TextMap>& m, const std::string& sprache) {
  if (!m) return {};
  auto it = m->find(sprache);
  return it == m->end() ? std::string() : it->second;
}

std::string produktUebersetzungen(const std::optional<TextListenMap>& m, const std::string& sprache) {
  if (!m) return {};
  auto it = m->find(sprache);
  return it == m->end() ? std::string() : verbunden(it->second);
}

// The photo file's bytes as base64 straight into the file text; nothing when there is no photo
// file or it cannot be read.
void fotoZelle(csv::Schreiber& schreiber, const std::optional<std::string>& pfad) {
  // Stays empty on every failure below; the cell is written all the same, so the row keeps its
  // full length.
  std::string bytes;
  if (pfad && !pfad->empty()) {
    std::error_code fehler;
    const std::filesystem::path p(*pfad);
    // With the error code an unreachable path counts as "no file" instead of throwing and ending
    // the export.
    if (std::filesystem::is_regular_file(p, fehler)) {
      DateiGelesen datei = dateiBegrenztLesen(p, kMaxFotoBytes);
      if (datei.ok()) bytes = std::move(datei.text);
    }
  }
  schreiber.rohZelle([&](std::string& ziel) { base64::anhaengen(ziel, bytes); });
}

// Writes one row in the order of `kopf` in exportErstellen(); a new column has to be added in both
// places.
void artikelZeile(csv::Schreiber& s, const KorvellanItem& a, const std::string& supermarkt,
                  const ExportOptionen& o) {
  s.neueZeile();
  s.zelle(a.name);
  for (const char* sprache : kSprachenOhneDe) s.zelle(uebersetzung(a.nameTranslations, sprache));
  // The new category name replaces an existing category only; an article without one keeps an
  // empty cell.
  if (a.kategorie)
    s.zelle(o.neuerKategoriename.empty() ? *a.kategorie : o.neuerKategoriename);
  else
    s.zelle("");
  s.zelle(supermarkt);
  s.zelle(std::to_string(a.anzahl));
  s.zelle(a.menge ? csv::zahlText(*a.menge) : std::string());
  s.zelle(a.einheit ? std::string(mengeneinheitName(*a.einheit)) : std::string());
  s.zelle(a.preis ? csv::zahlText(*a.preis) : std::string());
  s.zelle(a.bemerkung.value_or(""));
  // The import looks for "ja" in any case and takes every other text as not done.
  s.zelle(a.istErledigt ? "Ja" : "Nein");
  s.zelle(a.farbe.value_or(""));
  // Last cell of the row, under the same option that appends Foto_Base64 to the header.
  if (o.bilder) fotoZelle(s, a.fotoPath);
}

}  // namespace

std::string_view auswahlModusName(AuswahlModus m) {
  return m == AuswahlModus::alle ? "alle" : "einzelne";
}

ExportOptionen exportStandardOptionen(const ExportQuelle& quelle) {
  ExportOptionen o;
  // With fewer than two supermarkets the mode is "einzelne" with nothing ticked, which
  // exportErstellen() takes as the current list alone.
  o.supermarktModus = quelle.supermaerkte.size() >= 2 ? AuswahlModus::alle : AuswahlModus::einzelne;
  o.kategorieModus = quelle.kategorien.empty() ? AuswahlModus::einzelne : AuswahlModus::alle;
  return o;
}

bool exportLeer(const ExportQuelle& quelle) {
  // With two or more supermarkets the others may hold articles even when the current list is
  // empty, and those lists are not looked at here.
  return quelle.aktuelleArtikel.empty() && quelle.supermaerkte.size() <= 1;
}

ExportDatei exportErstellen(const ExportQuelle& quelle, const ExportOptionen& o) {
  const bool alleSupermaerkte = o.supermarktModus == AuswahlModus::alle;
  auto exportiert = [&](const Supermarkt& s) {
    return alleSupermaerkte || enthaelt(o.ausgewaehlteSupermaerkte, s.id);
  };
  // "einzelne" with nothing ticked does not mean an empty export: it switches to the current list,
  // written without supermarket names and without the supermarket section.
  const bool supermarktModus = alleSupermaerkte || !o.ausgewaehlteSupermaerkte.empty();

  // Stored lists are read first: a damaged one stops the export before anything is built.
  std::vector<std::pair<const Supermarkt*, std::vector<KorvellanItem>>> listen;
  // `listen` points into quelle.supermaerkte, so that vector must not change during the call. An
  // ExportFehler from artikelliste() passes straight through to the caller.
  if (supermarktModus) {
    for (const auto& s : quelle.supermaerkte)
      if (exportiert(s)) listen.emplace_back(&s, quelle.artikelliste(s));
  }

  csv::Schreiber s;
  auto leerzeile = [&] { s.neueZeile(); };
  if (supermarktModus) {
    s.zeile({"#SUPERMAERKTE"});
    s.zeile({"Name", "Farbe", "KategorieReihenfolge"});
    for (const auto& m : quelle.supermaerkte) {
      if (!exportiert(m)) continue;
      // One new name goes to every exported supermarket, and the article rows below use the same
      // rule so both sections agree.
      s.zeile({o.neuerSupermarktName.empty() ? m.name : o.neuerSupermarktName, m.farbe,
               verbunden(m.kategorieReihenfolge)});
    }
    leerzeile();
  }

  // With single categories and none ticked the whole section is left out, header included.
  if (o.kategorieModus == AuswahlModus::alle || !o.ausgewaehlteKategorien.empty()) {
    s.zeile({"#KATEGORIEN"});
    s.zeile({"Name_DE", "Name_PL", "Name_EN", "Name_CS", "Name_NL", "Produkte", "Produkte_de",
             "Produkte_pl", "Produkte_en", "Produkte_cs", "Produkte_nl"});
    for (const auto& k : quelle.kategorien) {
      if (o.kategorieModus != AuswahlModus::alle && !enthaelt(o.ausgewaehlteKategorien, k.name))
        continue;
      s.neueZeile();
      // Name_DE takes the category's own name, not a "de" entry of the translations.
      s.zelle(o.neuerKategoriename.empty() ? k.name : o.neuerKategoriename);
      for (const char* sprache : kSprachenOhneDe) s.zelle(uebersetzung(k.nameTranslations, sprache));
      s.zelle(verbunden(k.produkte));
      for (const char* sprache : {"de", "pl", "en", "cs", "nl"})
        s.zelle(produktUebersetzungen(k.produkteTranslations, sprache));
    }
    leerzeile();
  }

  if (o.standardProdukte) {
    s.zeile({"#STANDARDPRODUKTE"});
    s.zeile({"Kategorie", "Produkte_DE", "Produkte_PL", "Produkte_EN", "Produkte_CS", "Produkte_NL"});
    for (const auto& [name, produkte] : quelle.standardProdukte) {
      s.neueZeile();
      s.zelle(name);
      s.zelle(verbunden(produkte));
      // Translations are kept on the category, not with the standard products, so they are taken
      // from the first category of the same name; without one the four cells stay empty.
      const Kategorie* kategorie = nullptr;
      for (const auto& k : quelle.kategorien) {
        if (k.name == name) {
          kategorie = &k;
          break;
        }
      }
      for (const char* sprache : kSprachenOhneDe)
        s.zelle(kategorie ? produktUebersetzungen(kategorie->produkteTranslations, sprache) : "");
    }
    leerzeile();
  }

  // Written in every export, even when no article follows.
  s.zeile({"#ARTIKEL"});
  std::vector<std::string> kopf = {"Name_DE",   "Name_PL", "Name_EN", "Name_CS", "Name_NL",
                                   "Kategorie", "Supermarkt", "Anzahl", "Menge", "Einheit",
                                   "Preis",     "Bemerkung", "Erledigt", "Farbe"};
  if (o.bilder) kopf.push_back("Foto_Base64");
  s.zeile(kopf);
  if (supermarktModus) {
    for (const auto& [markt, artikel] : listen) {
      // Both branches name existing strings, so the reference binds without a copy per
      // supermarket.
      const std::string& name = o.neuerSupermarktName.empty() ? markt->name : o.neuerSupermarktName;
      for (const auto& a : artikel) artikelZeile(s, a, name, o);
    }
  } else {
    // The empty supermarket cell makes the import treat the file as a plain list for the current
    // supermarket.
    for (const auto& a : quelle.aktuelleArtikel) artikelZeile(s, a, "", o);
  }

  ExportDatei datei;
  datei.text = s.fertig();
  if (supermarktModus) {
    datei.dateiname = "korvella_export.csv";
  } else {
    // Used when the id matches no supermarket: "einkauf_einkauf.csv". A supermarket "Nord/West"
    // gives "Nord_West_einkauf.csv".
    std::string name = "einkauf";
    for (const auto& m : quelle.supermaerkte) {
      if (m.id == quelle.aktuellerSupermarktId) {
        name = m.name;
        break;
      }
    }
    // Only a proposal for the chooser; a "/" would make it a path.
    std::replace(name.begin(), name.end(), '/', '_');
    datei.dateiname = name + "_einkauf.csv";
  }
  return datei;
}

ExportDialogZustand::ExportDialogZustand(std::vector<Supermarkt> supermaerkte,
                                         std::vector<std::string> kategorien, ExportOptionen start)
    : supermaerkte_(std::move(supermaerkte)), kategorien_(std::move(kategorien)), o_(std::move(start)) {}

bool ExportDialogZustand::supermarktGewaehlt(const std::string& id) const {
  return enthaelt(o_.ausgewaehlteSupermaerkte, id);
}

bool ExportDialogZustand::kategorieGewaehlt(const std::string& name) const {
  return enthaelt(o_.ausgewaehlteKategorien, name);
}

// Ticks or unticks. The order of ticking does not reach the file, because the export walks the
// supermarkets in their own order.
void ExportDialogZustand::supermarktUmschalten(const std::string& id) {
  auto& v = o_.ausgewaehlteSupermaerkte;
  if (auto it = std::find(v.begin(), v.end(), id); it != v.end())
    v.erase(it);
  else
    v.push_back(id);
}

void ExportDialogZustand::kategorieUmschalten(const std::string& name) {
  auto& v = o_.ausgewaehlteKategorien;
  if (auto it = std::find(v.begin(), v.end(), name); it != v.end())
    v.erase(it);
  else
    v.push_back(name);
}

// The object must be owned by a shared_ptr. `selbst` keeps it alive while the question is open, so
// the answer can be stored even if the dialog has let go of it meanwhile. False when no question
// could be asked or it was cancelled.
Aufgabe<bool> ExportDialogZustand::neuenSupermarktNamenFragen() {
  auto selbst = shared_from_this();
  if (!textEingabe) co_return false;
  auto frage = textEingabe("neuer_supermarkt_name");
  auto antwort = co_await frage;
  if (!antwort) co_return false;
  selbst->o_.neuerSupermarktName = *antwort;
  co_return true;
}

// Works like neuenSupermarktNamenFragen(), including the need for a shared_ptr owner.
Aufgabe<bool> ExportDialogZustand::neuenKategorienamenFragen() {
  auto selbst = shared_from_this();
  if (!textEingabe) co_return false;
  auto frage = textEingabe("neuer_kategoriename");
  auto antwort = co_await frage;
  if (!antwort) co_return false;
  selbst->o_.neuerKategoriename = *antwort;
  co_return true;
}

}  // namespace korvella
