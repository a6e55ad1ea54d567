/*
 * Turns categories into CSV text and back, words the message for a failed import, and merges
 * imported categories into an existing list. Reading yields either the records or an error code.
 * That code, the optional limit details and the same file text then go into the message builder,
 * which adds hints about the text. Merging is a separate step on records already read, so a failed
 * read leaves the existing list untouched. Nothing is kept between calls.
 */
#include "logik/kategorien_austausch.hpp"

#include <algorithm>
#include <unordered_map>

#include <glib.h>

#include "logik/artikel_eingabe.hpp"
#include "logik/csv.hpp"
#include "logik/kategorie_seite_state.hpp"

namespace korvella {

using eingabe::getrimmt;

namespace {

// Joins without a space and without quoting: {"Apfel", "Birne"} gives "Apfel,Birne", which
// leseProdukte splits at "," again on import. An empty list gives an empty cell.
std::string verbunden(const std::vector<std::string>& teile) {
  std::string aus;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i) aus += ',';
    aus += teile[i];
  }
  return aus;
}

// GLib allocates the string, so it is copied before g_free releases it.
std::string neueUuid() {
  gchar* u = g_uuid_string_random();
  std::string s = u;
  g_free(u);
  return s;
}

std::string klein(const std::string& text) {
  gchar* k = g_utf8_strdown(text.c_str(), static_cast<gssize>(text.size()));
  std::string s = k;
  g_free(k);
  return s;
}

// A blank line counts as a record with one empty cell, not as a record without cells.
bool leer(const csv::Zeile& z) { return z.size() == 1 && z[0].text.empty(); }

}  // namespace

// Missing Polish texts become empty cells, so each row keeps four columns; the import reads them
// by position.
std::string kategorienExportText(const std::vector<Kategorie>& kategorien) {
  csv::Schreiber s;
  s.zeile({"Kategorie_DE", "Kategorie_PL", "Produkte_DE", "Produkte_PL"});
  for (const Kategorie& k : kategorien) {
    std::string plName;
    if (k.nameTranslations)
      if (const std::string* n = k.nameTranslations->get("pl")) plName = *n;
    std::string plProdukte;
    if (k.produkteTranslations)
      if (const auto* p = k.produkteTranslations->get("pl")) plProdukte = verbunden(*p);
    s.zeile({k.name, plName, verbunden(k.produkte), plProdukte});
  }
  return s.fertig();
}

// `grenze` may be null; it is written only when a reading limit was exceeded, not for text that
// isn't UTF-8.
std::variant<std::vector<Kategorie>, KategorienImportFehler> kategorienAusCsv(
    std::string_view text, std::optional<csv::Fehler>* grenze) {
  std::vector<csv::Zeile> zeilen;
  try {
    csv::Grenzen grenzen;
    grenzen.maxBytes = kMaxKategorienBytes;
    zeilen = csv::lesen(text, grenzen);
  } catch (const csv::Fehler& f) {
    if (f.art() == csv::Fehler::Art::keinUtf8) return KategorienImportFehler::nichtLesbar;
    if (grenze) *grenze = f;
    return KategorienImportFehler::zuGross;
  }
  // Empty lines at the end (a final line break) are no records.
  while (!zeilen.empty() && leer(zeilen.back())) zeilen.pop_back();
  // A header alone holds nothing to import, so at least one record must follow it.
  if (zeilen.size() < 2) return KategorienImportFehler::leer;

  std::vector<std::string> kopf;
  for (const csv::Zelle& z : zeilen[0]) kopf.push_back(klein(getrimmt(z.text)));
  // One matching column name, in any letter case, selects the four-column format. The header only
  // picks the format; cells are then read by position.
  const bool austausch = std::find(kopf.begin(), kopf.end(), "kategorie_de") != kopf.end() ||
                         std::find(kopf.begin(), kopf.end(), "kategorie_pl") != kopf.end();
  const bool zweiSpalten =
      !austausch && kopf.size() >= 2 && kopf[0] == "kategorie" && kopf[1] == "produkte";
  if (!austausch && !zweiSpalten) return KategorienImportFehler::ungueltig;

  std::vector<Kategorie> gelesen;
  // Name -> place in `gelesen`, so a repeated name is found without a search.
  std::unordered_map<std::string, std::size_t> stelle;
  for (std::size_t i = 1; i < zeilen.size(); ++i) {
    const csv::Zeile& z = zeilen[i];
    if (z.empty()) continue;
    // Short rows are allowed: a column beyond the row's end reads as empty.
    auto feld = [&](std::size_t n) {
      return n < z.size() ? getrimmt(z[n].text) : std::string();
    };
    Kategorie k;
    if (austausch) {
      const std::string de = feld(0);
      const std::string pl = feld(1);
      if (de.empty() && pl.empty()) continue;
      if (de.empty()) {
        // With only a Polish name, that becomes the main name and no name translations are stored.
        k.name = pl;
      } else {
        k.name = de;
        if (!pl.empty()) k.nameTranslations = TextMap{{"de", de}, {"pl", pl}};
      }
      k.produkte = KategorieSeiteState::leseProdukte(feld(2));
      std::vector<std::string> plProdukte = KategorieSeiteState::leseProdukte(feld(3));
      // Unlike the name map, this one holds only "pl"; the German products stay in `k.produkte`.
      if (!plProdukte.empty()) k.produkteTranslations = TextListenMap{{"pl", std::move(plProdukte)}};
    } else {
      k.name = feld(0);
      if (k.name.empty()) continue;
      if (z.size() >= 2) k.produkte = KategorieSeiteState::leseProdukte(feld(1));
    }
    k.id = neueUuid();
    // The index is taken before push_back, so it is the place the new record will get. A repeated
    // name replaces the whole earlier record, id included, but keeps its place: Obst, Gemüse, Obst
    // gives the second Obst followed by Gemüse.
    auto [it, neu] = stelle.try_emplace(k.name, gelesen.size());
    if (neu)
      gelesen.push_back(std::move(k));
    else
      gelesen[it->second] = std::move(k);
  }
  // Records without a usable name only: nothing to take, and "replace all" must not empty the
  // user's categories.
  if (gelesen.empty()) return KategorienImportFehler::leer;
  return gelesen;
}

std::vector<std::string> kategorienImportHinweise(std::string_view text,
                                                  KategorienImportFehler fehler) {
  // A text over the limits gets no hints and isn't examined again.
  if (fehler == KategorienImportFehler::zuGross) return {};
  csv::Merkmale m = csv::merkmale(text);
  if (fehler == KategorienImportFehler::nichtLesbar) m.windows1252 = csv::windows1252StattUtf8(text);
  return csv::hinweisSchluessel(m);
}

std::string kategorienImportMeldung(KategorienImportFehler fehler,
                                    const std::optional<csv::Fehler>& grenze,
                                    const TextNachSchluessel& t, std::string_view text) {
  std::string meldung;
  switch (fehler) {
    case KategorienImportFehler::leer:
      meldung = t("csv_leer");
      break;
    case KategorienImportFehler::ungueltig:
      meldung = t("ungueltiges_csv_kategorien");
      break;
    case KategorienImportFehler::nichtLesbar:
      meldung = t("kategorien_import_unlesbar");
      break;
    case KategorienImportFehler::zuGross:
      // Returns at once, so no hints follow; without limit details the message names the general
      // size limit.
      return grenze ? csvGrenzMeldung(*grenze, t) : dateiZuGrossMeldung(kMaxKategorienBytes, t);
  }
  for (const auto& hinweis : kategorienImportHinweise(text, fehler)) meldung += "\n" + t(hinweis);
  return meldung;
}

// Names must match exactly, including letter case. For a known name only `produkte` is replaced;
// its id, name and translations stay. New names are appended and indexed, so a later duplicate in
// `gelesen` updates that entry.
void kategorienHinzufuegen(std::vector<Kategorie>& ziel, const std::vector<Kategorie>& gelesen) {
  // The first category of each name in `ziel`, by name.
  std::unordered_map<std::string, std::size_t> stelle;
  stelle.reserve(ziel.size() + gelesen.size());
  for (std::size_t i = 0; i < ziel.size(); ++i) stelle.try_emplace(ziel[i].name, i);
  for (const Kategorie& k : gelesen) {
    auto [it, neu] = stelle.try_emplace(k.name, ziel.size());
    if (neu)
      ziel.push_back(k);
    else
      ziel[it->second].produkte = k.produkte;
  }
}

}  // namespace korvella
