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

// Gives a branch with no work a finished task to return, so callers such as onBearbeiten can await
// the result without asking whether the id was found.
Aufgabe<void> nichts() { co_return; }

std::string alsBase64(const Bytes& bytes) {
  gsize laenge = 0;
  // The pointer is only borrowed from the GBytes, and the length comes back through laenge because
  // the data carries no terminator.
  const auto* daten = static_cast<const guchar*>(g_bytes_get_data(bytes.get(), &laenge));
  gchar* text = g_base64_encode(daten, laenge);
  // GLib allocates the encoded text and leaves freeing it to the caller, so it is copied into a
  // std::string before g_free.
  std::string s = text;
  g_free(text);
  return s;
}

// A failed settings write keeps the value for this run and is tried again (the list screen's
// unsaved-changes bar says so); the dialog's outcome still applies.
template <typename F>
void einstellen(F setzen) {
  // Only SpeicherFehler is swallowed here; any other exception from setzen still reaches the
  // caller.
  try {
    setzen();
  } catch (const SpeicherFehler&) {
  }
}

}  // namespace

// Waits for the add page, turns its result into a new article and, if asked, files the name among
// a category's standard products. The article is saved before the optional picture step, which
// waits a second time.
Aufgabe<void> KorvellaPageState::_artikelHinzufuegenMitDialog() {
  // Taken before the wait because this state may be gone when the coroutine resumes. After each
  // co_await it has to be asked before any member is touched.
  const Lebenszeichen lebt = leben_.zeichen();
  ArtikelHinzufuegenAufruf aufruf{einstellungen_, _sprachen, kategorien_};
  auto seite = oberflaeche_.oeffneSeite(std::move(aufruf));
  auto ergebnis = co_await seite;
  if (!lebt.da() || !ergebnis) co_return;

  const KorvellanItem& a = ergebnis->artikel;
  std::optional<std::string> bild = a.fotoPath;
  // The article's own picture wins over the one remembered for its name. Remembered pictures are
  // stored as Base64 at the end of this method, so fotoPath can hold encoded data as well as a
  // path.
  if (!bild)
    if (auto it = standardProdukteBilder_.find(a.name); it != standardProdukteBilder_.end())
      bild = it->second;

  KorvellanItem neu = artikelMitNeuerId(a);
  neu.kategorie = a.kategorie;
  neu.fotoPath = bild;

  // The test for a category and a non-empty list is what allows the block below to dereference
  // a.kategorie and to fall back to kategorien_.begin().
  const bool alsStandard = ergebnis->alsStandardprodukt && a.kategorie && !kategorien_.empty();
  if (alsStandard) {
    // A category name that matches none goes to the first category.
    auto k = std::find_if(kategorien_.begin(), kategorien_.end(),
                          [&](const Kategorie& x) { return x.name == *a.kategorie; });
    if (k == kategorien_.end()) k = kategorien_.begin();
    // The comparison is exact, so "Milch" and "milch" count as two products. A duplicate only
    // brings the message; the article itself still goes into the list.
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
  artikel_.push_back(std::move(neu));
  _speichernArtikel(Warten::ja);
  neuZeichnen_();

  // alsStandard stays true when the product already existed, so adding it again with a new picture
  // file replaces the remembered picture.
  if (alsStandard && bild && !bild->empty() && istDateiVorhanden(*bild)) {
    auto lesen = dateiLaden(*bild);
    auto bytes = co_await lesen;
    // A failed read ends the flow here with the article already saved; only the remembered picture
    // stays as it was.
    if (!lebt.lebt() || !bytes) co_return;
    standardProdukteBilder_[name] = alsBase64(*bytes);
    _speichereStandardProdukteBilder(Warten::ja);
  }
}

// Not a coroutine: it fills in the page's inputs and returns the page's own task, so no code of
// this method runs after the page closes. Changes are saved and drawn by the callbacks, which
// check lebt first.
Aufgabe<void> KorvellaPageState::_artikelBearbeiten(KorvellanItem& artikel) {
  const Lebenszeichen lebt = leben_.zeichen();
  ArtikelBearbeitenEingaben e{
      einstellungen_,
      _sprachen,
      kategorien_,
      artikel_,
      _standardProdukte,
      artikel,
      ausgewaehlterSupermarktId_,
      speicher_,
      [this, lebt] {
        if (!lebt.lebt()) return;
        _speichernArtikel();
        neuZeichnen_();
      },
      [this, lebt](const std::string& name) {
        if (lebt.lebt()) standardProduktEntfernen(name);
      },
      standardProdukteBilder_,
  };
  return oberflaeche_.oeffneSeite(std::move(e));
}

Aufgabe<void> KorvellaPageState::onBearbeiten(const std::string& id) {
  KorvellanItem* a = finde_(id);
  return a ? _artikelBearbeiten(*a) : nichts();
}

// Hands the search page callbacks for adding, deleting, editing and saving, so these run through
// the same methods as on the list itself, and redraws the list once the page has closed.
Aufgabe<void> KorvellaPageState::_artikelSucheOeffnen() {
  const Lebenszeichen lebt = leben_.zeichen();
  ArtikelSucheEingaben e{
      kategorien_,
      [this, lebt](const KorvellanItem&) {
        // The article passed in is not needed, since the save covers the whole list.
        if (lebt.lebt()) _speichernArtikel();
      },
      [this, lebt](const std::string& name, const std::string& kategorie, long long anzahl) {
        // The page gets the same false as for a duplicate name, meaning that nothing was added.
        if (!lebt.lebt()) return false;
        const bool ok = _artikelHinzufuegen(name, kategorie, anzahl);
        neuZeichnen_();
        return ok;
      },
      [this, lebt] {
        if (lebt.lebt()) neuZeichnen_();
      },
      // The search page lives inside the screen, never longer than this state.
      [this]() -> std::vector<KorvellanItem>& { return artikel_; },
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

Aufgabe<void> KorvellaPageState::_artikelVerschieben() { return verschieben_.starten(); }

Aufgabe<void> KorvellaPageState::_kategorieLoeschen(Kategorie kategorie) {
  return loeschen_.kategorie(std::move(kategorie));
}

// The page edits its own copy of the category, and the callback puts the result back into
// kategorien_. Nothing of this state is used after the wait, so no check follows it.
Aufgabe<void> KorvellaPageState::_kategorieBearbeiten(Kategorie kategorie) {
  const Lebenszeichen lebt = leben_.zeichen();
  KategorieSeiteAufruf aufruf{std::move(kategorie), einstellungen_.mehrsprachig(),
                              einstellungen_.aktuelleSprache(), [this, lebt](Kategorie bearbeitet) {
                                if (!lebt.lebt()) return;
                                for (auto& k : kategorien_) {
                                  // Matched by id, so the name may have been changed on the page.
                                  // If the category has been removed meanwhile, the loop finds
                                  // nothing and the edit is dropped without a save.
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

// The id is taken by value because the coroutine needs it again after the wait, when a caller's
// string could be gone.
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
  // Cancelling has already returned, so every other choice than a colour removes the article's
  // colour.
  if (wahl.art == FarbWahl::Art::farbe)
    artikel->farbe = wahl.farbe;
  else
    artikel->farbe.reset();
  neuZeichnen_();
  _speichernArtikel();
}

Aufgabe<void> KorvellaPageState::_alleLoeschenDialog() { return leeren_.alleLoeschen(); }

Aufgabe<void> KorvellaPageState::_allesZuruecksetzenDialog() {
  return leeren_.allesZuruecksetzenDialog();
}

void KorvellaPageState::_allesZuruecksetzen() { leeren_.allesZuruecksetzen(); }

Aufgabe<std::optional<std::string>> KorvellaPageState::_showTextInputDialog(std::string titel) {
  return oberflaeche_.zeigeTextEingabe(
      TextEingabeDialog{titel, titel, text("abbrechen"), text("weiter")});
}

Aufgabe<void> KorvellaPageState::_spracheAendern() {
  // Shared between the dialog and this coroutine, so the switch positions can still be read after
  // the dialog has closed.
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
    // Turning multilingual use off also returns the app to German and stops online translation;
    // turning it on leaves the language alone.
    if (!zustand->mehrsprachig()) {
      einstellen([&] { einstellungen_.setAktuelleSprache("de"); });
      UiUebersetzer::setCurrentLanguage("de");
      UiUebersetzer::_onlineEnabled = false;
    }
  }
  if (zustand->spracheToggleSichtbar() != einstellungen_.spracheToggleSichtbar())
    einstellen([&] { einstellungen_.setSpracheToggleSichtbar(zustand->spracheToggleSichtbar()); });

  // Closing the dialog without a choice, or choosing the language already in use, skips the
  // prefetch and the message.
  if (sprache && *sprache != einstellungen_.aktuelleSprache()) {
    einstellen([&] { einstellungen_.setAktuelleSprache(*sprache); });
    // The hooks are static members of UiUebersetzer, shared by the whole program, so they are
    // pointed at this state again before the language changes.
    hooksRegistrieren_();
    UiUebersetzer::setCurrentLanguage(*sprache);
    UiUebersetzer::_onlineEnabled = true;
    _prefetchTranslations();
    // Translated with the new language passed explicitly, so the message appears in the language
    // just chosen.
    nachricht_(UiTexte::translate("sprache_geaendert_auf", *sprache) + sprachName(*sprache));
  }
  neuZeichnen_();
}

}  // namespace korvella
