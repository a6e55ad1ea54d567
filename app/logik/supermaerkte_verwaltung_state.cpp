/*
 * Keeps the supermarket list while the user edits it, and takes an edited list into the store. The
 * page state changes its own copy by a drag or after a dialog, then redraws and passes the whole
 * list to the callback. The dialog coroutines wait for the answer and use the page's members again
 * only if it is still there. As the list can change during that wait, supermarkets are found again
 * by id, not by index. supermaerkteSetzen is the separate step that compares a list with the
 * stored one.
 */
#include "logik/supermaerkte_verwaltung_state.hpp"

#include <algorithm>

#include <glib.h>

#include "logik/app_einstellungen.hpp"
#include "logik/artikel_eingabe.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/umsortieren.hpp"
#include "utils/color_utils.hpp"
#include "utils/ui_texte.hpp"

namespace korvella {

using eingabe::getrimmt;

bool supermaerkteSetzen(ListenBestand& bestand, std::vector<Supermarkt> liste) {
  // Collected before the list is moved into the store, because afterwards the old supermarkets and
  // `liste` can no longer be compared. With A, B and C stored and A and C handed in, this holds
  // only B's id.
  std::vector<std::string> entfernt;
  for (const Supermarkt& alt : bestand.supermaerkte()) {
    if (std::none_of(liste.begin(), liste.end(),
                     [&](const Supermarkt& s) { return s.id == alt.id; }))
      entfernt.push_back(alt.id);
  }
  if (entfernt.empty()) return bestand.setSupermaerkte(std::move(liste));
  const bool gespeichert = bestand.setSupermaerkte(std::move(liste), ListenBestand::Warten::ja);
  const bool gezeigtEntfernt = std::find(entfernt.begin(), entfernt.end(),
                                         bestand.ausgewaehlterSupermarktId()) != entfernt.end();
  // Comes before the check of the write, so the selection moves on even when storing failed.
  if (gezeigtEntfernt && !bestand.supermaerkte().empty())
    bestand.supermarktWaehlen(bestand.supermaerkte().front().id);
  if (!gespeichert) return false;
  for (const std::string& id : entfernt) {
    // Still shown when the next list could not be read: it stays until the user moves on.
    if (id != bestand.ausgewaehlterSupermarktId())
      bestand.entfernen(ListenBestand::artikelSchluessel(id));
  }
  return true;
}

const std::vector<std::string>& SupermarktDialogZustand::palette256Farben() {
  static const std::vector<std::string> farben = generate256Colors();
  return farben;
}

// Tests the trimmed name, the same form the add and edit dialogs store, so a name that trims to
// nothing cannot be confirmed.
bool SupermarktDialogZustand::bestaetigenMoeglich() const { return !getrimmt(name).empty(); }

ReihenfolgeZustand::ReihenfolgeZustand(std::vector<std::string> reihenfolge,
                                       std::vector<std::string> standard)
    : reihenfolge_(std::move(reihenfolge)), standard_(std::move(standard)) {}

void ReihenfolgeZustand::verschieben(std::size_t alt, std::size_t neu) {
  umsortieren(reihenfolge_, alt, neu);
}

// The supermarkets are copied, but the categories, the settings and the view are held by reference
// and must outlive this object.
SupermaerkteVerwaltungState::SupermaerkteVerwaltungState(Eingaben e,
                                                         SupermaerkteVerwaltungOberflaeche& ui)
    : _supermaerkte(e.supermaerkte),
      kategorien_(e.kategorien),
      geaendert_(std::move(e.geaendert)),
      einstellungen_(e.einstellungen),
      ui_(ui) {}

SupermaerkteVerwaltungState::~SupermaerkteVerwaltungState() = default;

std::string SupermaerkteVerwaltungState::text(const std::string& key) const {
  return UiTexte::translate(key, einstellungen_.aktuelleSprache());
}

void SupermaerkteVerwaltungState::melden_() {
  ui_.neuZeichnen();
  if (geaendert_) geaendert_(_supermaerkte);
}

// The pointer leads into the vector and holds only until the list next changes, so it is fetched
// after a dialog has closed and not kept across a wait.
Supermarkt* SupermaerkteVerwaltungState::finde_(const std::string& id) {
  auto it = std::find_if(_supermaerkte.begin(), _supermaerkte.end(),
                         [&](const Supermarkt& s) { return s.id == id; });
  return it == _supermaerkte.end() ? nullptr : &*it;
}

void SupermaerkteVerwaltungState::verschieben(std::size_t alt, std::size_t neu) {
  if (umsortieren(_supermaerkte, alt, neu)) melden_();
}

Aufgabe<void> SupermaerkteVerwaltungState::_supermarktHinzufuegen() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto z = std::make_shared<SupermarktDialogZustand>();
  z->neu = true;
  z->titel = text("neuer_supermarkt");
  z->nameLabel = text("supermarkt_name");
  z->abbrechen = text("abbrechen");
  z->bestaetigen = text("hinzufuegen_btn");
  z->farbe = kNeueFarbe;
  auto dialog = ui_.zeigeSupermarktDialog(z);
  const bool ja = co_await dialog;
  // The page may be gone after the wait, so the sign of life is tested before any member is used.
  // The name is tested again whatever the view's button allowed.
  if (!lebt.da() || !ja || !z->bestaetigenMoeglich()) co_return;
  Supermarkt s;
  gchar* uuid = g_uuid_string_random();
  s.id = uuid;
  g_free(uuid);
  s.name = getrimmt(z->name);
  s.farbe = z->farbe;
  _supermaerkte.push_back(std::move(s));
  melden_();
}

Aufgabe<void> SupermaerkteVerwaltungState::_supermarktBearbeiten(std::size_t index) {
  if (index >= _supermaerkte.size()) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  // The index holds only until the wait; the id still finds the supermarket if the list was
  // reordered meanwhile.
  const std::string id = _supermaerkte[index].id;
  auto z = std::make_shared<SupermarktDialogZustand>();
  z->neu = false;
  z->titel = text("supermarkt_bearbeiten");
  z->nameLabel = text("supermarkt_name");
  z->abbrechen = text("abbrechen");
  z->bestaetigen = text("speichern");
  z->name = _supermaerkte[index].name;
  z->farbe = _supermaerkte[index].farbe;
  auto dialog = ui_.zeigeSupermarktDialog(z);
  const bool ja = co_await dialog;
  if (!lebt.da() || !ja || !z->bestaetigenMoeglich()) co_return;
  Supermarkt* s = finde_(id);
  // Deleted while the dialog was open: the edit is dropped and nothing is reported.
  if (!s) co_return;
  s->name = getrimmt(z->name);
  s->farbe = z->farbe;
  melden_();
}

Aufgabe<void> SupermaerkteVerwaltungState::_supermarktLoeschen(std::size_t index) {
  if (index >= _supermaerkte.size() || !loeschenMoeglich()) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  const std::string id = _supermaerkte[index].id;
  BestaetigungsDialog d{BestaetigungsDialog::Art::supermarktLoeschen, text("supermarkt_loeschen"),
                        eingabe::ersetzt(text("supermarkt_loeschen_frage"), "{name}", _supermaerkte[index].name),
                        text("abbrechen"), text("loeschen")};
  auto dialog = ui_.zeigeBestaetigung(std::move(d));
  const bool ja = co_await dialog;
  // The last one stays even when two dialogs raced each other.
  if (!lebt.da() || !ja || !loeschenMoeglich()) co_return;
  std::erase_if(_supermaerkte, [&](const Supermarkt& s) { return s.id == id; });
  melden_();
}

Aufgabe<void> SupermaerkteVerwaltungState::_kategorieReihenfolgeAendern(std::size_t index) {
  if (index >= _supermaerkte.size()) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  const std::string id = _supermaerkte[index].id;
  std::vector<std::string> standard;
  for (const Kategorie& k : kategorien_) standard.push_back(k.name);
  // A reference into the list, so it is read only before the wait. With nothing stored the dialog
  // starts from the category names in their current order.
  const auto& gespeichert = _supermaerkte[index].kategorieReihenfolge;
  auto z = std::make_shared<ReihenfolgeZustand>(gespeichert.empty() ? standard : gespeichert,
                                                standard);
  z->titel = text("reihenfolge_supermarkt") + " " + _supermaerkte[index].name;
  z->abbrechen = text("abbrechen");
  z->standardText = text("standard");
  z->speichern = text("speichern");
  auto dialog = ui_.zeigeReihenfolgeDialog(z);
  const bool speichern = co_await dialog;
  if (!lebt.da() || !speichern) co_return;
  Supermarkt* s = finde_(id);
  if (!s) co_return;
  // Even an unchanged standard order is stored as explicit names, so the next dialog opens with
  // these and not with the current categories.
  s->kategorieReihenfolge = z->reihenfolge();
  melden_();
}

}  // namespace korvella
