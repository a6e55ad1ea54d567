// What the shopping-list page does when the user acts on the list without a dialog, and its
// wiring when first shown.
#include <algorithm>

#include "logik/app_einstellungen.hpp"
#include "logik/artikel_eingabe.hpp"
#include "logik/desktop_texte.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/listen_texte.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/supermaerkte_verwaltung_state.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

using namespace std::chrono_literals;

// Members are initialised in the order the class declares them, not in the order written here. The
// class must therefore keep bestand_ ahead of speicher_, and kontext_ and rueckgaengig_ ahead of
// the helpers built from them.
KorvellaPageState::KorvellaPageState(AppEinstellungen& einstellungen, ListenBestand& bestand,
                                     KorvellaOberflaeche& oberflaeche, Plattform& plattform)
    : artikel_(bestand.artikelBearbeiten()),
      kategorien_(bestand.kategorienBearbeiten()),
      supermaerkte_(bestand.supermaerkteBearbeiten()),
      ausgewaehlterSupermarktId_(bestand.ausgewaehlterSupermarktIdBearbeiten()),
      notizbuecher_(bestand.notizbuecherBearbeiten()),
      aktuellesNotizbuchId_(bestand.aktuellesNotizbuchIdBearbeiten()),
      standardProdukteBilder_(bestand.standardProdukteBilderBearbeiten()),
      _artikel(artikel_),
      _kategorien(kategorien_),
      _supermaerkte(supermaerkte_),
      _ausgewaehlterSupermarktId(ausgewaehlterSupermarktId_),
      _notizbuecher(notizbuecher_),
      _aktuellesNotizbuchId(aktuellesNotizbuchId_),
      _standardProdukteBilder(standardProdukteBilder_),
      einstellungen_(einstellungen),
      bestand_(bestand),
      speicher_(bestand_.speicher()),
      oberflaeche_(oberflaeche),
      plattform_(plattform),
      kontext_(einstellungen, bestand, oberflaeche,
               ListenAuswahl{_auswahlModus, _ausgewaehlteArtikel, _kategorieFilter}),
      rueckgaengig_(kontext_),
      loeschen_(kontext_, rueckgaengig_),
      leeren_(kontext_, rueckgaengig_),
      verschieben_(kontext_, rueckgaengig_),
      notizArtikel_(kontext_, _uebersetzungLaeuft),
      reparatur_(kontext_, [this] { return _ladenDaten(); }),
      wachhalten_(einstellungen, plattform),
      vorab_(einstellungen),
      leben_(oberflaeche) {
  // Lists that other pages replace through the store show at once.
  bestandVerbindung_ = bestand_.signalGeaendert().connect([this](ListenArt) { neuZeichnen_(); });
}

KorvellaPageState::~KorvellaPageState() {
  // Both listeners capture this without a life check, so they have to be cut off before the
  // members they use are destroyed.
  einstellungenVerbindung_.disconnect();
  bestandVerbindung_.disconnect();
}

// ---- Lifecycle -----------------------------------------------------------------------------

void KorvellaPageState::hooksRegistrieren_() {
  // The hooks stay for the run; once this state is gone they answer like unregistered ones.
  const Lebenszeichen lebt = leben_.zeichen();
  // Without a living state the key itself comes back, so the caller still has a text to show.
  UiUebersetzer::_uiTranslate = [this, lebt](const std::string& key) {
    return !lebt.lebt() ? key : _uebersetzeUI(key);
  };
  UiUebersetzer::_getKategorien = [this, lebt]() -> const std::vector<Kategorie>& {
    // The hook returns a reference, so the empty list has to outlive the call; a local one would
    // leave it dangling.
    static const std::vector<Kategorie> keine;
    return !lebt.lebt() ? keine : kategorien_;
  };
}

// Hooks and language are set before the data is loaded, so texts asked for during loading already
// come in the user's language.
void KorvellaPageState::beimErstenAnzeigen() {
  hooksRegistrieren_();
  UiUebersetzer::setCurrentLanguage(einstellungen_.aktuelleSprache());
  // Dropping the earlier connection first keeps a second call from leaving two listeners behind.
  einstellungenVerbindung_.disconnect();
  einstellungenVerbindung_ = einstellungen_.addListener([this] { _einstellungenListener(); });
  _ladenDaten();
}

std::string KorvellaPageState::_uebersetzeUI(const std::string& key) const {
  return UiTexte::translate(key, einstellungen_.aktuelleSprache());
}

void KorvellaPageState::_einstellungenListener() {
  // "Bildschirm immer an" may change on the settings page; the lock follows once loaded.
  if (!_laedt) wachhalten_.folgen();
  neuZeichnen_();
}

// ---- Section callbacks ---------------------------------------------------------------------

void KorvellaPageState::onToggleErledigt(const std::string& id) {
  if (KorvellanItem* a = finde_(id)) a->istErledigt = !a->istErledigt;
  neuZeichnen_();
  _speichernArtikel();
}

void KorvellaPageState::onLoeschen(const std::string& id) { loeschen_.artikel(id); }

void KorvellaPageState::onAnzahlAendern(const std::string& id, long long delta) {
  if (KorvellanItem* a = finde_(id)) {
    // Saturating: a stored count far outside the range must not overflow.
    const long long basis = std::clamp(a->anzahl, -1'000'000LL, 1'000'000LL);
    const long long d = std::clamp(delta, -1'000'000LL, 1'000'000LL);
    // The result stays within 1 to 999: 998 plus 5 gives 999, and 1 minus 1 stays 1, so counting
    // down does not remove an article.
    a->anzahl = std::clamp(basis + d, 1LL, 999LL);
  }
  neuZeichnen_();
  _speichernArtikel();
}

// Turns a wanted count into the delta that onAnzahlAendern expects, so limits, redraw and save
// stay in one place. With 3 stored and 7 wanted it passes 4.
void KorvellaPageState::anzahlWaehlen(const std::string& id, long long anzahl) {
  const KorvellanItem* a = finde_(id);
  if (!a) return;
  // The stored count is clamped just as in onAnzahlAendern, so both start from the same base. With
  // 5,000,000 stored and 10 wanted, the delta is 10 - 1,000,000 = -999,990, and 1,000,000 -
  // 999,990 gives 10 there.
  onAnzahlAendern(
      id, std::clamp(anzahl, 1LL, 999LL) - std::clamp(a->anzahl, -1'000'000LL, 1'000'000LL));
}

void KorvellaPageState::onProduktEntfernen(const std::string& kategorieId,
                                           const std::string& name) {
  for (auto& k : kategorien_) {
    if (k.id != kategorieId) continue;
    // Removes the first entry with this name and only in the category with the given id;
    // standardProduktEntfernen searches all categories instead.
    if (auto it = std::find(k.produkte.begin(), k.produkte.end(), name); it != k.produkte.end())
      k.produkte.erase(it);
    break;
  }
  neuZeichnen_();
  _speichernKategorien();
}

// Moves one open article within its category and stores the result in the supermarket's order. alt
// and neu count only the articles not yet done, and neu is the gap to insert at, counted before
// the article is taken out.
void KorvellaPageState::onReorder(const std::string& kategorieName, std::size_t alt,
                                  std::size_t neu) {
  Supermarkt* m = nullptr;
  for (auto& s : supermaerkte_)
    if (s.id == ausgewaehlterSupermarktId_) {
      m = &s;
      break;
    }
  // If no supermarket has the selected id, the first one takes the new order; with no supermarkets
  // at all the move is dropped.
  if (!m && !supermaerkte_.empty()) m = &supermaerkte_.front();
  if (!m) return;

  std::vector<std::string> ids;
  const ArtikelJeKategorie je = artikelJeKategorie();
  if (auto it = je.find(kategorieName); it != je.end())
    for (const KorvellanItem* a : it->second)
      if (!a->istErledigt) ids.push_back(a->id);
  // Also ends the call for an unknown category or one with no open articles, since ids is then
  // empty.
  if (alt >= ids.size()) return;

  std::string bewegt = ids[alt];
  ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(alt));
  // Taking the article out shifts everything behind it one place forward. In A, B, C, moving alt 0
  // to neu 2 leaves B, C and inserts at 1, giving B, A, C; moving alt 2 to neu 0 needs no
  // correction and gives C, A, B.
  std::size_t ziel = alt < neu ? neu - 1 : neu;
  // A neu beyond the end puts the article last instead of inserting outside the list.
  ziel = std::min(ziel, ids.size());
  ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(ziel), std::move(bewegt));

  // The remaining ids follow in their old order, so other categories keep their sequence. With B,
  // A, C in ids and X, A, B, C stored, the result is B, A, C, X. An id stored twice is kept once,
  // because ids is searched as it grows.
  for (const auto& id : m->artikelReihenfolge)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  m->artikelReihenfolge = std::move(ids);
  _speichernSupermaerkte();
  neuZeichnen_();
}

// ---- Operations ----------------------------------------------------------------------------

bool KorvellaPageState::_artikelHinzufuegen(const std::string& name, const std::string& kategorie,
                                            long long anzahl) {
  // Upper and lower case do not matter for the duplicate check, and done articles are left out of
  // it, so something already ticked off can be added again as a new article.
  const std::string klein = eingabe::kleingeschrieben(name);
  const bool schonDa = std::any_of(artikel_.begin(), artikel_.end(), [&](const KorvellanItem& a) {
    return !a.istErledigt && eingabe::kleingeschrieben(a.name) == klein;
  });
  if (schonDa) {
    nachricht_("\"" + name + "\" bereits in der Liste", 2000ms);
    return false;
  }
  KorvellanItem a;
  a.id = neueUuid();
  a.name = name;
  a.anzahl = anzahl;
  a.kategorie = kategorie;
  // The picture is looked up by the name as given, not by the lowercased form used for the
  // duplicate check.
  if (auto bild = standardProdukteBilder_.find(name); bild != standardProdukteBilder_.end())
    a.fotoPath = bild->second;
  artikel_.push_back(std::move(a));
  neuZeichnen_();
  _speichernArtikel();
  return true;
}

void KorvellaPageState::_artikelAuswahlUmschalten(const std::string& id) {
  // erase returns how many ids it removed; zero means the article was not selected, so it is
  // inserted.
  if (!_ausgewaehlteArtikel.erase(id)) _ausgewaehlteArtikel.insert(id);
  neuZeichnen_();
}

void KorvellaPageState::_alleNichtErledigtenAuswaehlen() {
  // Clearing first drops done articles, and ids no longer in the list, from an earlier selection.
  _ausgewaehlteArtikel.clear();
  for (const auto& a : artikel_)
    if (!a.istErledigt) _ausgewaehlteArtikel.insert(a.id);
  neuZeichnen_();
}

void KorvellaPageState::_alleErledigen() {
  for (auto& a : artikel_) a.istErledigt = true;
  neuZeichnen_();
  _speichernArtikel();
}

void KorvellaPageState::_toggleAuswahlModus() {
  _auswahlModus = !_auswahlModus;
  // Leaving selection mode empties the selection, and a filter on selected articles would then
  // have nothing to match, so it changes to the one for categories with articles.
  if (!_auswahlModus) {
    _ausgewaehlteArtikel.clear();
    if (_kategorieFilter == KategorieFilter::mitAusgewaehlten)
      _kategorieFilter = KategorieFilter::mitArtikeln;
  }
  neuZeichnen_();
}

void KorvellaPageState::setKategorieFilter(KategorieFilter filter) {
  _kategorieFilter = filter;
  neuZeichnen_();
}

void KorvellaPageState::_toggleWakelock() {
  wachhalten_.umschalten();
  neuZeichnen_();
}

void KorvellaPageState::_supermarktWechseln(const std::string& id) { reparatur_.wechseln(id); }

void KorvellaPageState::standardProduktEntfernen(const std::string& name) {
  for (auto& k : kategorien_) {
    auto it = std::find(k.produkte.begin(), k.produkte.end(), name);
    if (it != k.produkte.end()) {
      k.produkte.erase(it);
      // Stops at the first category that holds the name, so the same product listed in a later
      // category stays there.
      break;
    }
  }
  _speichernKategorien();
  neuZeichnen_();
}

void KorvellaPageState::supermaerkteUebernehmen(std::vector<Supermarkt> supermaerkte) {
  // A deleted supermarket's stored list goes with it (supermaerkte_verwaltung_state).
  supermaerkteSetzen(bestand_, std::move(supermaerkte));
}

// Runs the action behind a menu entry and returns false if no branch takes it. The dialog tasks
// are not awaited, so true means the entry was recognised, not that its action succeeded or
// finished.
bool KorvellaPageState::menueGewaehlt(const std::string& wert) {
  if (wert == menue::kRueckgaengig) {
    rueckgaengigMachen();
  } else if (wert == menue::kAlleErledigen) {
    _alleErledigen();
  } else if (wert == menue::kAlleLoeschen) {
    _alleLoeschenDialog();
  } else if (wert == menue::kAllesZuruecksetzen) {
    _allesZuruecksetzenDialog();
  } else if (wert == menue::kNichtErledigte) {
    _alleNichtErledigtenAuswaehlen();
  } else if (wert == menue::kVerschieben) {
    _artikelVerschieben();
  } else if (wert == menue::kSprache) {
    _spracheAendern();
  } else if (wert == menue::kHilfe) {
    if (oberflaeche_.istAngezeigt()) oberflaeche_.zeigeHilfe(einstellungen_.aktuelleSprache());
  } else if ((wert == menue::kArtikelExport || wert == menue::kArtikelImport) && listenAustausch) {
    listenAustausch(wert);
  } else if (wert == menue::kDrucken) {
    oberflaeche_.listeDrucken();
  } else if (wert == seiten::kNotizbuch.id && oberflaeche_.seiteVorhanden(wert)) {
    _notizbuchOeffnen();
  } else if (oberflaeche_.seiteVorhanden(wert)) {
    _menueSeiteOeffnen(wert);
  } else {
    return false;
  }
  return true;
}

// Taken by value, since the coroutine may still be waiting after the caller's string is gone. The
// list is redrawn after the page closes, because its contents may have changed there.
Aufgabe<void> KorvellaPageState::_menueSeiteOeffnen(std::string wert) {
  const Lebenszeichen lebt = leben_.zeichen();
  auto seite = oberflaeche_.oeffneSeite(wert);
  co_await seite;
  if (!lebt.da()) co_return;
  neuZeichnen_();
}

}  // namespace korvella
