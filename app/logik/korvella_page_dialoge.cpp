// The shopping-list page's flows that wait for a dialog or a page.
#include <glib.h>

#include <algorithm>

#include "logik/app_einstellungen.hpp"
#include "logik/artikel_kopie.hpp"
#include "logik/desktop_texte.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/listen_texte.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

// Every wait below awaits a named task: GCC 12 destroys some temporaries of a co_await
// expression twice, so no object is built inside one.

namespace korvella {

using namespace std::chrono_literals;

namespace {

Aufgabe<void> nichts() { co_return; }

std::string alsBase64(const Bytes& bytes) {
  gsize laenge = 0;
  const auto* daten = static_cast<const guchar*>(g_bytes_get_data(bytes.get(), &laenge));
  gchar* text = g_base64_encode(daten, laenge);
  std::string s = text;
  g_free(text);
  return s;
}

// A failed settings write keeps the value for this run and is tried again (the list screen's
// unsaved-changes bar says so); the dialog's outcome still applies.
template <typename F>
void einstellen(F setzen) {
  try {
    setzen();
  } catch (const SpeicherFehler&) {
  }
}

}  // namespace

Aufgabe<void> KorvellaPageState::_artikelHinzufuegenMitDialog() {
  const Lebenszeichen lebt = leben_.zeichen();
  ArtikelHinzufuegenAufruf aufruf{einstellungen_, _sprachen, _kategorien};
  auto seite = oberflaeche_.oeffneSeite(std::move(aufruf));
  auto ergebnis = co_await seite;
  if (!lebt.da() || !ergebnis) co_return;

  const KorvellanItem& a = ergebnis->artikel;
  std::optional<std::string> bild = a.fotoPath;
  if (!bild)
    if (auto it = _standardProdukteBilder.find(a.name); it != _standardProdukteBilder.end())
      bild = it->second;

  KorvellanItem neu = artikelMitNeuerId(a);
  neu.kategorie = a.kategorie;
  neu.fotoPath = bild;

  const bool alsStandard = ergebnis->alsStandardprodukt && a.kategorie && !_kategorien.empty();
  if (alsStandard) {
    // A category name that matches none goes to the first category.
    auto k = std::find_if(_kategorien.begin(), _kategorien.end(),
                          [&](const Kategorie& x) { return x.name == *a.kategorie; });
    if (k == _kategorien.end()) k = _kategorien.begin();
    if (std::find(k->produkte.begin(), k->produkte.end(), a.name) != k->produkte.end()) {
      nachricht_(
          listenText(ListenText::standardProduktExistiert, einstellungen_.aktuelleSprache()));
    } else {
      k->produkte.push_back(a.name);
      _speichernKategorien(Warten::ja);
    }
  }
  const std::string name = a.name;

  // The article goes in before the picture is read, so nothing the user entered hangs on it.
  _artikel.push_back(std::move(neu));
  _speichernArtikel(Warten::ja);
  neuZeichnen_();

  if (alsStandard && bild && !bild->empty() && istDateiVorhanden(*bild)) {
    auto lesen = dateiLaden(*bild);
    auto bytes = co_await lesen;
    if (!lebt.lebt() || !bytes) co_return;
    _standardProdukteBilder[name] = alsBase64(*bytes);
    _speichereStandardProdukteBilder(Warten::ja);
  }
}

Aufgabe<void> KorvellaPageState::_artikelBearbeiten(KorvellanItem& artikel) {
  const Lebenszeichen lebt = leben_.zeichen();
  ArtikelBearbeitenEingaben e{
      einstellungen_,
      _sprachen,
      _kategorien,
      _artikel,
      _standardProdukte,
      artikel,
      _ausgewaehlterSupermarktId,
      speicher_,
      [this, lebt] {
        if (!lebt.lebt()) return;
        _speichernArtikel();
        neuZeichnen_();
      },
      [this, lebt](const std::string& name) {
        if (lebt.lebt()) standardProduktEntfernen(name);
      },
      _standardProdukteBilder,
  };
  return oberflaeche_.oeffneSeite(std::move(e));
}

Aufgabe<void> KorvellaPageState::onBearbeiten(const std::string& id) {
  KorvellanItem* a = finde_(id);
  return a ? _artikelBearbeiten(*a) : nichts();
}

Aufgabe<void> KorvellaPageState::_artikelSucheOeffnen() {
  const Lebenszeichen lebt = leben_.zeichen();
  ArtikelSucheEingaben e{
      _kategorien,
      [this, lebt](const KorvellanItem&) {
        if (lebt.lebt()) _speichernArtikel();
      },
      [this, lebt](const std::string& name, const std::string& kategorie, long long anzahl) {
        if (!lebt.lebt()) return false;
        const bool ok = _artikelHinzufuegen(name, kategorie, anzahl);
        neuZeichnen_();
        return ok;
      },
      [this, lebt] {
        if (lebt.lebt()) neuZeichnen_();
      },
      // The search page lives inside the screen, never longer than this state.
      [this]() -> std::vector<KorvellanItem>& { return _artikel; },
      [this, lebt](const std::string& id) {
        if (lebt.lebt()) onLoeschen(id);
      },
      [this, lebt](KorvellanItem& a) -> Aufgabe<void> {
        return !lebt.lebt() ? nichts() : _artikelBearbeiten(a);
      },
  };
  auto seite = oberflaeche_.oeffneSeite(std::move(e));
  co_await seite;
  if (!lebt.da()) co_return;
  neuZeichnen_();
}

Aufgabe<void> KorvellaPageState::_artikelVerschieben() {
  if (_ausgewaehlteArtikel.empty()) co_return;
  VerschiebenDialog d;
  for (const auto& m : _supermaerkte)
    if (m.id != _ausgewaehlterSupermarktId)
      d.ziele.push_back({m.id, m.name, _hexToColorSafe(m.farbe, kGrau)});
  if (d.ziele.empty()) {
    nachricht_("Keine anderen Superm\u00E4rkte verfuegbar", 4000ms);
    co_return;
  }
  d.titel = text("artikel_verschieben");
  d.anzahlZeile = std::to_string(_ausgewaehlteArtikel.size()) + " Artikel auswaehlen";
  d.abbrechen = text("abbrechen");
  const auto ziele = d.ziele;

  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeVerschiebenDialog(std::move(d));
  const auto zielId = co_await dialog;
  if (!lebt.da() || !zielId) co_return;
  // Only a target that was offered and still is not the shown supermarket.
  auto ziel = std::find_if(ziele.begin(), ziele.end(),
                           [&](const VerschiebenZiel& z) { return z.id == *zielId; });
  if (ziel == ziele.end() || *zielId == _ausgewaehlterSupermarktId) co_return;
  const std::string zielName = ziel->name;

  GeleseneArtikel gelesen = leseArtikelliste(*zielId);
  if (gelesen.fehler) {
    nachricht_(
        listenText(ListenText::listeBeschaedigt, einstellungen_.aktuelleSprache(), zielName));
    co_return;
  }
  std::vector<KorvellanItem> bleiben;
  std::vector<KorvellanItem>& zielListe = gelesen.artikel;
  std::size_t anzahl = 0;
  for (auto& a : _artikel) {
    if (_ausgewaehlteArtikel.contains(a.id)) {
      zielListe.push_back(a);
      ++anzahl;
    } else {
      bleiben.push_back(a);
    }
  }
  auto vorher = schnappschuss_(
      {artikelSchluessel(_ausgewaehlterSupermarktId), artikelSchluessel(*zielId)});
  // The target first: if it cannot be stored, the articles stay where they are.
  if (!schreibeArtikelliste_(*zielId, zielListe)) {
    nachricht_(listenText(ListenText::verschiebenFehlgeschlagen, einstellungen_.aktuelleSprache(),
                          zielName));
    co_return;
  }
  _artikel = std::move(bleiben);
  _ausgewaehlteArtikel.clear();
  _auswahlModus = false;
  if (_kategorieFilter == KategorieFilter::mitAusgewaehlten)
    _kategorieFilter = KategorieFilter::mitArtikeln;
  neuZeichnen_();
  _speichernArtikel(Warten::ja);
  rueckgaengigAnbieten_(std::move(vorher),
                        std::to_string(anzahl) + " Artikel nach " + zielName + " verschoben");
}

Aufgabe<void> KorvellaPageState::_kategorieLoeschen(Kategorie kategorie) {
  const std::string& sprache = einstellungen_.aktuelleSprache();
  // German shows the stored name; the other languages the name as the section shows it.
  const std::string name =
      sprache == "de" ? kategorie.name : UiUebersetzer::translateProduct(kategorie.name);
  BestaetigungsDialog d{BestaetigungsDialog::Art::kategorieLoeschen,
                        text("kategorie_loeschen_title"), kategorieLoeschenText(name, sprache),
                        text("abbrechen"), text("loeschen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeBestaetigung(std::move(d));
  const bool loeschen = co_await dialog;
  if (!lebt.da() || !loeschen) co_return;
  auto vorher = schnappschuss_(
      {artikelSchluessel(_ausgewaehlterSupermarktId), std::string(schluessel::kKategorien)});
  std::erase_if(_artikel, [&](const KorvellanItem& a) { return a.kategorie == kategorie.name; });
  std::erase_if(_kategorien, [&](const Kategorie& k) { return k.id == kategorie.id; });
  neuZeichnen_();
  _speichernArtikel();
  _speichernKategorien();
  // The message names the category as its section did, in every language.
  rueckgaengigAnbieten_(std::move(vorher), desktopText(DesktopText::kategorieGeloescht, sprache,
                                                       UiUebersetzer::translateProduct(kategorie.name)));
}

Aufgabe<void> KorvellaPageState::_kategorieBearbeiten(Kategorie kategorie) {
  const Lebenszeichen lebt = leben_.zeichen();
  KategorieSeiteAufruf aufruf{std::move(kategorie), einstellungen_.mehrsprachig(),
                              einstellungen_.aktuelleSprache(), [this, lebt](Kategorie bearbeitet) {
                                if (!lebt.lebt()) return;
                                for (auto& k : _kategorien) {
                                  if (k.id != bearbeitet.id) continue;
                                  k = std::move(bearbeitet);
                                  neuZeichnen_();
                                  _speichernKategorien();
                                  return;
                                }
                              }};
  auto seite = oberflaeche_.oeffneSeite(std::move(aufruf));
  co_await seite;
}

Aufgabe<void> KorvellaPageState::_farbeAendernDialog(std::string id) {
  const KorvellanItem* a = finde_(id);
  if (!a) co_return;
  FarbDialog d{text("farbe_waehlen"), farbDialogFelder(a->farbe), text("abbrechen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeFarbDialog(std::move(d));
  const FarbWahl wahl = co_await dialog;
  if (!lebt.da() || wahl.art == FarbWahl::Art::abbrechen) co_return;
  // Found again: the list may have changed while the dialog was open.
  KorvellanItem* artikel = finde_(id);
  if (!artikel) co_return;
  if (wahl.art == FarbWahl::Art::farbe)
    artikel->farbe = wahl.farbe;
  else
    artikel->farbe.reset();
  neuZeichnen_();
  _speichernArtikel();
}

Aufgabe<void> KorvellaPageState::_alleLoeschenDialog() {
  // "Rückgängig" is offered right after, so the dialog says so rather than the opposite.
  AlleLoeschenDialog d{text("alle_artikel_loeschen"),
                       text("alle_loeschen_rueckgaengig_moeglich"),
                       text("auch_kategorien_loeschen"),
                       text("loescht_kategorien_mit_produkten"),
                       text("abbrechen"),
                       text("loeschen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeAlleLoeschenDialog(std::move(d));
  const auto antwort = co_await dialog;
  if (!lebt.da() || !antwort) co_return;
  std::vector<std::string> keys{artikelSchluessel(_ausgewaehlterSupermarktId)};
  if (*antwort) keys.emplace_back(schluessel::kKategorien);
  auto vorher = schnappschuss_(keys);
  _artikel.clear();
  if (*antwort) {
    _kategorien.clear();
    _speichernKategorien();
  }
  neuZeichnen_();
  _speichernArtikel();
  rueckgaengigAnbieten_(std::move(vorher), desktopText(DesktopText::alleArtikelGeloescht,
                                                       einstellungen_.aktuelleSprache()));
}

Aufgabe<void> KorvellaPageState::_allesZuruecksetzenDialog() {
  BestaetigungsDialog d{BestaetigungsDialog::Art::allesZuruecksetzen, text("alles_zuruecksetzen"),
                        text("alles_zuruecksetzen_text"), text("abbrechen"),
                        text("zuruecksetzen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeBestaetigung(std::move(d));
  const bool ja = co_await dialog;
  if (!lebt.da() || !ja) co_return;
  _allesZuruecksetzen();
}

void KorvellaPageState::_allesZuruecksetzen() {
  std::vector<std::string> keys;
  for (const auto& m : _supermaerkte) keys.push_back(artikelSchluessel(m.id));
  keys.push_back(artikelSchluessel(_ausgewaehlterSupermarktId));
  keys.emplace_back(schluessel::kKategorien);
  auto vorher = schnappschuss_(keys);
  bool ok = true;
  for (const auto& m : _supermaerkte) ok = bestand_.entfernen(artikelSchluessel(m.id)) && ok;
  // A selection that names no supermarket any more still has the list on screen.
  if (std::none_of(_supermaerkte.begin(), _supermaerkte.end(),
                   [&](const Supermarkt& m) { return m.id == _ausgewaehlterSupermarktId; }))
    ok = bestand_.entfernen(artikelSchluessel(_ausgewaehlterSupermarktId)) && ok;
  ok = bestand_.entfernen(schluessel::kKategorien) && ok;
  _artikel.clear();
  _kategorien = erzeugeStandardKategorien();
  neuZeichnen_();
  ok = _speichernKategorien(Warten::ja) && ok;
  _ladeStandardProdukteBilder();
  if (ok)
    rueckgaengigAnbieten_(std::move(vorher), "Alle Kategorien und Artikel zur\u00FCckgesetzt",
                          4000ms);
  else
    nachricht_(
        listenText(ListenText::zuruecksetzenUnvollstaendig, einstellungen_.aktuelleSprache()),
        4000ms);
}

Aufgabe<std::optional<std::string>> KorvellaPageState::_showTextInputDialog(std::string titel) {
  return oberflaeche_.zeigeTextEingabe(
      TextEingabeDialog{titel, titel, text("abbrechen"), text("weiter")});
}

Aufgabe<void> KorvellaPageState::_spracheAendern() {
  auto zustand = std::make_shared<SprachDialogZustand>(einstellungen_.aktuelleSprache(),
                                                       einstellungen_.mehrsprachig(),
                                                       einstellungen_.spracheToggleSichtbar());
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeSprachDialog(zustand);
  const auto sprache = co_await dialog;
  if (!lebt.da()) co_return;

  // The switches count whatever button closed the dialog.
  if (zustand->mehrsprachig() != einstellungen_.mehrsprachig()) {
    einstellen([&] { einstellungen_.setMehrsprachig(zustand->mehrsprachig()); });
    if (!zustand->mehrsprachig()) {
      einstellen([&] { einstellungen_.setAktuelleSprache("de"); });
      UiUebersetzer::setCurrentLanguage("de");
      UiUebersetzer::_onlineEnabled = false;
    }
  }
  if (zustand->spracheToggleSichtbar() != einstellungen_.spracheToggleSichtbar())
    einstellen([&] { einstellungen_.setSpracheToggleSichtbar(zustand->spracheToggleSichtbar()); });

  if (sprache && *sprache != einstellungen_.aktuelleSprache()) {
    einstellen([&] { einstellungen_.setAktuelleSprache(*sprache); });
    hooksRegistrieren_();
    UiUebersetzer::setCurrentLanguage(*sprache);
    UiUebersetzer::_onlineEnabled = true;
    _prefetchTranslations();
    nachricht_(UiTexte::translate("sprache_geaendert_auf", *sprache) + sprachName(*sprache));
  }
  neuZeichnen_();
}

}  // namespace korvella
