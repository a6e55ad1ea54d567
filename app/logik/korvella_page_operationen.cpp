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

KorvellaPageState::KorvellaPageState(AppEinstellungen& einstellungen, ListenBestand& bestand,
                                     KorvellaOberflaeche& oberflaeche, Plattform& plattform)
    : KorvellaPageState(einstellungen, nullptr, &bestand, oberflaeche, plattform) {}

KorvellaPageState::KorvellaPageState(AppEinstellungen& einstellungen, PraeferenzSpeicher& speicher,
                                     KorvellaOberflaeche& oberflaeche, Plattform& plattform)
    : KorvellaPageState(einstellungen, std::make_unique<ListenBestand>(speicher), nullptr,
                        oberflaeche, plattform) {}

// The lists are bound before the members that own the store: `eigener` still holds it then.
KorvellaPageState::KorvellaPageState(AppEinstellungen& einstellungen,
                                     std::unique_ptr<ListenBestand>&& eigener,
                                     ListenBestand* fremd, KorvellaOberflaeche& oberflaeche,
                                     Plattform& plattform)
    : _artikel((fremd ? *fremd : *eigener).artikelBearbeiten()),
      _kategorien((fremd ? *fremd : *eigener).kategorienBearbeiten()),
      _supermaerkte((fremd ? *fremd : *eigener).supermaerkteBearbeiten()),
      _ausgewaehlterSupermarktId((fremd ? *fremd : *eigener).ausgewaehlterSupermarktIdBearbeiten()),
      _notizbuecher((fremd ? *fremd : *eigener).notizbuecherBearbeiten()),
      _aktuellesNotizbuchId((fremd ? *fremd : *eigener).aktuellesNotizbuchIdBearbeiten()),
      _standardProdukteBilder((fremd ? *fremd : *eigener).standardProdukteBilderBearbeiten()),
      einstellungen_(einstellungen),
      eigenerBestand_(std::move(eigener)),
      bestand_(fremd ? *fremd : *eigenerBestand_),
      speicher_(bestand_.speicher()),
      oberflaeche_(oberflaeche),
      plattform_(plattform),
      leben_(oberflaeche) {
  // Lists that other pages replace through the store show at once.
  bestandVerbindung_ = bestand_.signalGeaendert().connect([this](ListenArt) { neuZeichnen_(); });
}

KorvellaPageState::~KorvellaPageState() {
  einstellungenVerbindung_.disconnect();
  bestandVerbindung_.disconnect();
}

// ---- Lifecycle -----------------------------------------------------------------------------

void KorvellaPageState::hooksRegistrieren_() {
  // The hooks stay for the run; once this state is gone they answer like unregistered ones.
  const Lebenszeichen lebt = leben_.zeichen();
  UiUebersetzer::_uiTranslate = [this, lebt](const std::string& key) {
    return !lebt.lebt() ? key : _uebersetzeUI(key);
  };
  UiUebersetzer::_getKategorien = [this, lebt]() -> const std::vector<Kategorie>& {
    static const std::vector<Kategorie> keine;
    return !lebt.lebt() ? keine : _kategorien;
  };
}

void KorvellaPageState::beimErstenAnzeigen() {
  hooksRegistrieren_();
  UiUebersetzer::setCurrentLanguage(einstellungen_.aktuelleSprache());
  einstellungenVerbindung_.disconnect();
  einstellungenVerbindung_ = einstellungen_.addListener([this] { _einstellungenListener(); });
  _ladenDaten();
}

std::string KorvellaPageState::_uebersetzeUI(const std::string& key) const {
  return UiTexte::translate(key, einstellungen_.aktuelleSprache());
}

void KorvellaPageState::_einstellungenListener() {
  // "Bildschirm immer an" may change on the settings page; the lock follows once loaded.
  if (!_laedt) wakelockSetzen_(einstellungen_.bildschirmAn());
  neuZeichnen_();
}

void KorvellaPageState::wakelockSetzen_(bool an) {
  if (an == wakelockAn_) return;
  wakelockAn_ = an;
  plattform_.setWakelock(an);
}

void KorvellaPageState::nachricht_(const std::string& text, std::chrono::milliseconds dauer) {
  if (oberflaeche_.istAngezeigt()) oberflaeche_.zeigeNachricht(text, dauer);
}

KorvellanItem* KorvellaPageState::finde_(const std::string& id) {
  auto it = std::find_if(_artikel.begin(), _artikel.end(),
                         [&](const KorvellanItem& a) { return a.id == id; });
  return it == _artikel.end() ? nullptr : &*it;
}

// ---- Section callbacks ---------------------------------------------------------------------

void KorvellaPageState::onToggleErledigt(const std::string& id) {
  if (KorvellanItem* a = finde_(id)) a->istErledigt = !a->istErledigt;
  neuZeichnen_();
  _speichernArtikel();
}

void KorvellaPageState::onLoeschen(const std::string& id) {
  // Gone already (a second delete of the same row): nothing to change, nothing to offer.
  const KorvellanItem* artikel = finde_(id);
  if (!artikel) return;
  auto vorher = schnappschuss_({artikelSchluessel(_ausgewaehlterSupermarktId)});
  const std::string name = UiUebersetzer::translateArticle(artikel->name, artikel->nameTranslations);
  std::erase_if(_artikel, [&](const KorvellanItem& a) { return a.id == id; });
  neuZeichnen_();
  _speichernArtikel();
  rueckgaengigAnbieten_(std::move(vorher), desktopText(DesktopText::artikelGeloescht,
                                                       einstellungen_.aktuelleSprache(), name));
}

void KorvellaPageState::onAnzahlAendern(const std::string& id, long long delta) {
  if (KorvellanItem* a = finde_(id)) {
    // Saturating: a stored count far outside the range must not overflow.
    const long long basis = std::clamp(a->anzahl, -1'000'000LL, 1'000'000LL);
    const long long d = std::clamp(delta, -1'000'000LL, 1'000'000LL);
    a->anzahl = std::clamp(basis + d, 1LL, 999LL);
  }
  neuZeichnen_();
  _speichernArtikel();
}

void KorvellaPageState::anzahlWaehlen(const std::string& id, long long anzahl) {
  const KorvellanItem* a = finde_(id);
  if (!a) return;
  onAnzahlAendern(
      id, std::clamp(anzahl, 1LL, 999LL) - std::clamp(a->anzahl, -1'000'000LL, 1'000'000LL));
}

void KorvellaPageState::onProduktEntfernen(const std::string& kategorieId,
                                           const std::string& name) {
  for (auto& k : _kategorien) {
    if (k.id != kategorieId) continue;
    if (auto it = std::find(k.produkte.begin(), k.produkte.end(), name); it != k.produkte.end())
      k.produkte.erase(it);
    break;
  }
  neuZeichnen_();
  _speichernKategorien();
}

void KorvellaPageState::onReorder(const std::string& kategorieName, std::size_t alt,
                                  std::size_t neu) {
  Supermarkt* m = nullptr;
  for (auto& s : _supermaerkte)
    if (s.id == _ausgewaehlterSupermarktId) {
      m = &s;
      break;
    }
  if (!m && !_supermaerkte.empty()) m = &_supermaerkte.front();
  if (!m) return;

  std::vector<std::string> ids;
  const ArtikelJeKategorie je = artikelJeKategorie();
  if (auto it = je.find(kategorieName); it != je.end())
    for (const KorvellanItem* a : it->second)
      if (!a->istErledigt) ids.push_back(a->id);
  if (alt >= ids.size()) return;

  std::string bewegt = ids[alt];
  ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(alt));
  std::size_t ziel = alt < neu ? neu - 1 : neu;
  ziel = std::min(ziel, ids.size());
  ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(ziel), std::move(bewegt));

  for (const auto& id : m->artikelReihenfolge)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  m->artikelReihenfolge = std::move(ids);
  _speichernSupermaerkte();
  neuZeichnen_();
}

// ---- Operations ----------------------------------------------------------------------------

bool KorvellaPageState::_artikelHinzufuegen(const std::string& name, const std::string& kategorie,
                                            long long anzahl) {
  const std::string klein = eingabe::kleingeschrieben(name);
  const bool schonDa = std::any_of(_artikel.begin(), _artikel.end(), [&](const KorvellanItem& a) {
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
  if (auto bild = _standardProdukteBilder.find(name); bild != _standardProdukteBilder.end())
    a.fotoPath = bild->second;
  _artikel.push_back(std::move(a));
  neuZeichnen_();
  _speichernArtikel();
  return true;
}

void KorvellaPageState::_artikelAuswahlUmschalten(const std::string& id) {
  if (!_ausgewaehlteArtikel.erase(id)) _ausgewaehlteArtikel.insert(id);
  neuZeichnen_();
}

void KorvellaPageState::_alleNichtErledigtenAuswaehlen() {
  _ausgewaehlteArtikel.clear();
  for (const auto& a : _artikel)
    if (!a.istErledigt) _ausgewaehlteArtikel.insert(a.id);
  neuZeichnen_();
}

void KorvellaPageState::_alleErledigen() {
  for (auto& a : _artikel) a.istErledigt = true;
  neuZeichnen_();
  _speichernArtikel();
}

void KorvellaPageState::_toggleAuswahlModus() {
  _auswahlModus = !_auswahlModus;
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
  const bool an = !einstellungen_.bildschirmAn();
  try {
    einstellungen_.setBildschirmAn(an);
  } catch (const SpeicherFehler&) {
    // Kept in memory for this run; the lock follows what the user pressed.
  }
  wakelockSetzen_(an);
  neuZeichnen_();
}

void KorvellaPageState::_supermarktWechseln(const std::string& id) {
  if (id == _ausgewaehlterSupermarktId) return;
  // Read first: a damaged list must not become the shown one, and nothing is switched.
  if (auto fehler = bestand_.supermarktWaehlen(id)) {
    // The page names it and offers to go on with it empty, or back.
    reparatur_ = std::move(fehler);
    reparaturId_ = id;
    neuZeichnen_();
    return;
  }
  reparatur_.reset();
  neuZeichnen_();
}

void KorvellaPageState::standardProduktEntfernen(const std::string& name) {
  for (auto& k : _kategorien) {
    auto it = std::find(k.produkte.begin(), k.produkte.end(), name);
    if (it != k.produkte.end()) {
      k.produkte.erase(it);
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

bool KorvellaPageState::menueGewaehlt(const std::string& wert) {
  if (wert == menue::kAlleErledigen) {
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

Aufgabe<void> KorvellaPageState::_menueSeiteOeffnen(std::string wert) {
  const Lebenszeichen lebt = leben_.zeichen();
  auto seite = oberflaeche_.oeffneSeite(wert);
  co_await seite;
  if (!lebt.da()) co_return;
  neuZeichnen_();
}

}  // namespace korvella
