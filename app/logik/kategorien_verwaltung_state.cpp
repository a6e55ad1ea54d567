/*
 * Runs category management on the page's own copies of the categories and articles. A change is
 * made in those copies first, then the view redraws and the whole list goes out through the
 * callback given at construction. The coroutines wait for dialogs or pages while the list can
 * change or this object can go away, so they keep a life token and category ids across the wait
 * and look positions up again afterwards. Merging gathers its input in two dialogs, checks the new
 * name and then calls zusammenfuehren, which makes the change without waiting.
 */
#include "logik/kategorien_verwaltung_state.hpp"

#include <algorithm>
#include <set>

#include <glib.h>

#include "logik/artikel_eingabe.hpp"
#include "logik/notiz_artikel.hpp"
#include "logik/umsortieren.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

using eingabe::getrimmt;

namespace {

// GLib hands over a string that the caller must release with g_free, so it is copied into s first.
std::string neueUuid() {
  gchar* u = g_uuid_string_random();
  std::string s = u;
  g_free(u);
  return s;
}

}  // namespace

// ---- Merge selection ------------------------------------------------------------------------

ZusammenfuehrenAuswahl::ZusammenfuehrenAuswahl(std::vector<std::string> namen)
    : namen_(std::move(namen)) {}

bool ZusammenfuehrenAuswahl::ausgewaehlt(std::size_t i) const {
  return std::find(auswahl_.begin(), auswahl_.end(), i) != auswahl_.end();
}

// The order of taps matters, as the first entry later supplies the suggested name and the icon.
// With {4, 1} selected a tap on 4 changes nothing; with {4, 1, 2} it leaves {1, 2}, and 1 is first
// from then on. A lone marked chip cannot be unmarked either.
void ZusammenfuehrenAuswahl::tippen(std::size_t i) {
  if (i >= namen_.size()) return;
  auto it = std::find(auswahl_.begin(), auswahl_.end(), i);
  if (it == auswahl_.end()) {
    auswahl_.push_back(i);
  } else if (auswahl_.size() > 2) {
    auswahl_.erase(it);
  }
}

// Sorts a copy, because auswahl_ has to keep the order of the taps: {4, 1} comes back as {1, 4}.
std::vector<std::size_t> ZusammenfuehrenAuswahl::inListenReihenfolge() const {
  std::vector<std::size_t> aus = auswahl_;
  std::sort(aus.begin(), aus.end());
  return aus;
}

std::string ZusammenfuehrenAuswahl::anzahlZeile() const {
  if (auswahl_.size() <= 1) return {};
  return std::to_string(auswahl_.size()) + " Kategorien ausgew\u00E4hlt";
}

// ---- Page -----------------------------------------------------------------------------------

KategorienVerwaltungState::KategorienVerwaltungState(Eingaben e, KategorienVerwaltungOberflaeche& ui)
    : _kategorien(e.kategorien),
      _artikel(e.artikel),
      _aktuelleSprache(std::move(e.sprache)),
      _mehrsprachig(e.mehrsprachig),
      kategorienGeaendert_(std::move(e.kategorienGeaendert)),
      artikelGeaendert_(std::move(e.artikelGeaendert)),
      ui_(ui) {
  // anzeigeName passes no language along, so the translator is set here before the first name is
  // asked for. The member is read because e.sprache has been moved from.
  UiUebersetzer::setCurrentLanguage(_aktuelleSprache);
}

KategorienVerwaltungState::~KategorienVerwaltungState() = default;

std::string KategorienVerwaltungState::anzeigeName(const Kategorie& k) const {
  return UiUebersetzer::translateProduct(k.name);
}

// A category stored as Obst and shown as Owoce counts with both names; where the two agree it is
// listed once. Adding leaves out no category, editing leaves out the edited one, and merging those
// it will delete.
std::vector<std::string> KategorienVerwaltungState::vergebeneNamen_(const std::set<std::string>& ohneIds) const {
  std::vector<std::string> namen;
  for (const Kategorie& k : _kategorien) {
    if (ohneIds.contains(k.id)) continue;
    namen.push_back(anzeigeName(k));
    if (namen.back() != k.name) namen.push_back(k.name);
  }
  return namen;
}

std::string KategorienVerwaltungState::produktZeile(const Kategorie& k) const {
  return eingabe::ersetzt(text("produkte_anzahl"), "{anzahl}", std::to_string(k.produkte.size()));
}

std::string KategorienVerwaltungState::text(const std::string& key) const {
  return UiTexte::translate(key, _aktuelleSprache);
}

std::string KategorienVerwaltungState::zusammenfuehrenTooltip() const {
  return text("kategorien_zusammenfuehren");
}

void KategorienVerwaltungState::kategorienMelden_() {
  if (kategorienGeaendert_) kategorienGeaendert_(_kategorien);
}

void KategorienVerwaltungState::verschieben(std::size_t alt, std::size_t neu) {
  if (!umsortieren(_kategorien, alt, neu)) return;
  ui_.neuZeichnen();
  kategorienMelden_();
}

Aufgabe<void> KategorienVerwaltungState::_kategorieHinzufuegen() {
  const Lebenszeichen lebt = leben_.zeichen();
  KategorieSeiteAufruf aufruf{std::nullopt, _mehrsprachig, _aktuelleSprache,
                              [this, lebt](Kategorie neu) {
                                // The new category arrives through this callback, not through the
                                // awaited result, so the life check belongs in here; nothing
                                // touches the page after the co_await.
                                if (!lebt.lebt()) return;
                                _kategorien.push_back(std::move(neu));
                                ui_.neuZeichnen();
                                kategorienMelden_();
                              }};
  aufruf.vergebeneNamen = vergebeneNamen_({});
  auto seite = ui_.oeffneKategorieSeite(std::move(aufruf));
  co_await seite;
}

Aufgabe<void> KategorienVerwaltungState::_kategorieBearbeiten(std::size_t index) {
  if (index >= _kategorien.size()) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  const std::string id = _kategorien[index].id;
  KategorieSeiteAufruf aufruf{_kategorien[index], _mehrsprachig, _aktuelleSprache,
                              [this, lebt, id, index](Kategorie bearbeitet) {
                                if (!lebt.lebt()) return;
                                // Found again by id: the list is this page's, but a
                                // position is only a hint once the page was open.
                                auto it = std::find_if(
                                    _kategorien.begin(), _kategorien.end(),
                                    [&](const Kategorie& k) { return k.id == id; });
                                if (it == _kategorien.end()) {
                                  if (index >= _kategorien.size()) return;
                                  it = _kategorien.begin() + static_cast<std::ptrdiff_t>(index);
                                }
                                *it = std::move(bearbeitet);
                                ui_.neuZeichnen();
                                kategorienMelden_();
                              }};
  aufruf.vergebeneNamen = vergebeneNamen_({id});
  auto seite = ui_.oeffneKategorieSeite(std::move(aufruf));
  co_await seite;
}

// Asks first and then deletes by id, so a reorder behind the dialog cannot make it hit another
// card. A category already gone ends the call without redraw or report. Articles are not touched
// and keep the deleted name.
Aufgabe<void> KategorienVerwaltungState::_kategorieLoeschen(std::size_t index) {
  if (index >= _kategorien.size()) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  const std::string id = _kategorien[index].id;
  BestaetigungsDialog d{BestaetigungsDialog::Art::kategorieLoeschen,
                        text("kategorie_loeschen_title"),
                        "M\u00F6chten Sie die Kategorie \"" + anzeigeName(_kategorien[index]) +
                            "\" wirklich l\u00F6schen?",
                        text("abbrechen"), text("loeschen")};
  auto dialog = ui_.zeigeBestaetigung(std::move(d));
  const bool ja = co_await dialog;
  if (!lebt.da() || !ja) co_return;
  auto it = std::find_if(_kategorien.begin(), _kategorien.end(),
                         [&](const Kategorie& k) { return k.id == id; });
  if (it == _kategorien.end()) co_return;
  _kategorien.erase(it);
  ui_.neuZeichnen();
  kategorienMelden_();
}

Aufgabe<void> KategorienVerwaltungState::_kategorienZusammenfuehren() {
  if (_kategorien.size() < 2) {
    ui_.zeigeNachricht(text("zusammenfuehren_mindestens_zwei"),
                       std::chrono::seconds(4));
    co_return;
  }
  const Lebenszeichen lebt = leben_.zeichen();
  // Both lists run parallel to _kategorien as it is now, so a position chosen in the dialog still
  // finds its id after the list has changed.
  std::vector<std::string> namen;
  std::vector<std::string> ids;
  for (const Kategorie& k : _kategorien) {
    namen.push_back(anzeigeName(k));
    ids.push_back(k.id);
  }
  // Shared with the dialog, which answers only yes or no; the taps are read from this object
  // afterwards.
  auto auswahl = std::make_shared<ZusammenfuehrenAuswahl>(std::move(namen));
  auswahl->titel = text("kategorien_zusammenfuehren");
  auswahl->text = text("zusammenfuehren_auswahl_text");
  auswahl->zielLabel = text("zusammenfuehren_ziel");
  auswahl->abbrechen = text("abbrechen");
  auswahl->weiter = text("weiter");
  auto erster = ui_.zeigeZusammenfuehrenAuswahl(auswahl);
  const bool weiter = co_await erster;
  // The minimum of two is checked here as well, since gewaehlteIds[0] is read below without a
  // test.
  if (!lebt.da() || !weiter || !auswahl->weiterAktiv()) co_return;
  // The list may have changed behind the dialog: keep only what is still there, by id.
  std::vector<std::string> gewaehlteIds;
  for (std::size_t i : auswahl->auswahl()) gewaehlteIds.push_back(ids[i]);

  // The first category tapped suggests the name, in its stored form and not the translated one. If
  // it is gone by now, the merge ends.
  const auto ersteIt = std::find_if(_kategorien.begin(), _kategorien.end(),
                                    [&](const Kategorie& k) { return k.id == gewaehlteIds[0]; });
  if (ersteIt == _kategorien.end()) co_return;
  ZusammenfuehrenNameDialog d{text("zielkategorie_waehlen"),
                              text("name_neue_kategorie"),
                              text("kategoriename"),
                              ersteIt->name,
                              text("zusammenfuehren_hinweis"),
                              text("urspruengliche_loeschen"),
                              text("kategorien_zusammen"),
                              text("abbrechen"),
                              text("zusammenfuehren")};
  auto zweiter = ui_.zeigeZusammenfuehrenName(std::move(d));
  std::optional<ZusammenfuehrenEingabe> eingabe = co_await zweiter;
  if (!lebt.da() || !eingabe) co_return;
  const std::string name = getrimmt(eingabe->name);
  if (name.empty()) co_return;

  // The merged category may take the name of one it replaces, never that of one that stays.
  std::set<std::string> ersetzt;
  // Merging Obst and Gemüse into Obst passes with deletion ticked, as Obst is then in ersetzt.
  // Unticked, ersetzt stays empty, every present name counts as taken, and the same input is
  // refused.
  if (eingabe->urspruenglicheLoeschen) {
    // Deleting goes by name: a second category of a selected name goes too.
    std::set<std::string> gewaehlteNamen;
    for (const Kategorie& k : _kategorien)
      if (std::find(gewaehlteIds.begin(), gewaehlteIds.end(), k.id) != gewaehlteIds.end())
        gewaehlteNamen.insert(k.name);
    for (const Kategorie& k : _kategorien)
      if (gewaehlteNamen.contains(k.name)) ersetzt.insert(k.id);
  }
  const std::string form = namensForm(name);
  for (const std::string& vergeben : vergebeneNamen_(ersetzt)) {
    if (namensForm(vergeben) != form) continue;
    nachricht_(eingabe::ersetzt(text("kategorie_name_vergeben"), "{name}", vergeben));
    co_return;
  }

  // Ids become positions again, in the order of selection because the first one supplies the icon.
  // No wait lies between here and the merge, so the positions stay right.
  std::vector<std::size_t> positionen;
  for (const std::string& id : gewaehlteIds) {
    for (std::size_t i = 0; i < _kategorien.size(); ++i)
      if (_kategorien[i].id == id) positionen.push_back(i);
  }
  if (positionen.size() < 2) co_return;
  zusammenfuehren(positionen, name, eingabe->urspruenglicheLoeschen);
}

// Needs at least one position, since auswahl.front() is read. `name` is used again after the list
// has changed, so it must not refer into _kategorien; the caller above passes a local string.
void KategorienVerwaltungState::zusammenfuehren(const std::vector<std::size_t>& auswahl,
                                                const std::string& name,
                                                bool urspruenglicheLoeschen) {
  Kategorie neu;
  neu.id = neueUuid();
  neu.name = name;
  std::set<std::string> gesehen;
  std::set<std::string> alteNamen;
  for (std::size_t i : auswahl) {
    // Up to here only local values were filled, so a bad position leaves both lists as they were.
    if (i >= _kategorien.size()) return;
    const Kategorie& k = _kategorien[i];
    alteNamen.insert(k.name);
    // The first occurrence fixes a product's place: Milch, Butter and Butter, Käse become Milch,
    // Butter, Käse.
    for (const std::string& p : k.produkte)
      if (gesehen.insert(p).second) neu.produkte.push_back(p);
  }
  // Has to come before the erase below, which shifts the positions.
  neu.iconCodePoint = _kategorien[auswahl.front()].iconCodePoint;

  std::size_t geaendert = 0;
  // Articles refer to their category by name, so they move to the new name even when the originals
  // stay. One that already had that name is counted too if it is among the old names.
  for (KorvellanItem& a : _artikel) {
    if (!a.kategorie || !alteNamen.contains(*a.kategorie)) continue;
    a.kategorie = name;
    ++geaendert;
  }
  // Goes by name, not position, so an unselected category of the same name is removed too,
  // matching the set `ersetzt` built before the call.
  if (urspruenglicheLoeschen)
    std::erase_if(_kategorien, [&](const Kategorie& k) { return alteNamen.contains(k.name); });
  const std::size_t produkte = neu.produkte.size();
  _kategorien.push_back(std::move(neu));
  ui_.neuZeichnen();
  kategorienMelden_();
  if (artikelGeaendert_) artikelGeaendert_(_artikel);
  std::string meldung = eingabe::ersetzt(text("kategorien_zusammengefuehrt"), "{name}", name);
  meldung = eingabe::ersetzt(std::move(meldung), "{produkte}", std::to_string(produkte));
  nachricht_(eingabe::ersetzt(std::move(meldung), "{artikel}", std::to_string(geaendert)));
}

}  // namespace korvella
