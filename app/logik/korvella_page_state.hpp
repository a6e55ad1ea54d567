#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "enums/kategorie_filter.hpp"
#include "logik/aufgabe.hpp"
#include "logik/kategorie_section_daten.hpp"
#include "logik/lebenszeichen.hpp"
#include "logik/leeren_fluss.hpp"
#include "logik/listen_ansicht.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/listen_kontext.hpp"
#include "logik/loesch_fluss.hpp"
#include "logik/notiz_artikel_fluss.hpp"
#include "logik/reparatur_fluss.hpp"
#include "logik/rueckgaengig_verlauf.hpp"
#include "logik/uebersetzung_vorab.hpp"
#include "logik/verschieben_fluss.hpp"
#include "logik/wachhalten.hpp"
#include "logik/notiz_artikel.hpp"
#include "logik/sprach_dialog.hpp"
#include "logik/standard_daten.hpp"
#include "models/json_text_map.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/notizbuch.hpp"
#include "models/supermarkt.hpp"

namespace korvella {

class AppEinstellungen;
class KorvellaOberflaeche;
class Oberflaeche;
class Plattform;
struct NotizbuchEingaben;

// State of the shopping-list page: the list screen's own state (selection, filter, loading)
// on the lists of the ListenBestand, which it shows read-only. The page draws only what the
// const derivations below give and forwards every user action to an operation; the operations
// change the lists in place, redraw and save them through the store. Changes that other pages
// make through the store redraw the page. The flows that wait or keep something between calls
// (delete, clear, move, undo, notes to articles, repair, wake lock, translation prefetch) are
// classes of their own, each with its own liveness check; the state hands them the lists.
class KorvellaPageState {
 public:
  // One write of a save. The planner decides when it runs: by default at once; the screen hands
  // it to the main loop's idle time so a slow disk never delays the frame showing the change.
  // A write that runs after the state is gone does nothing, so whoever defers writes runs them
  // before letting the state go.
  using SpeicherAuftrag = ListenBestand::SpeicherAuftrag;
  using SpeicherPlaner = ListenBestand::SpeicherPlaner;
  using Warten = ListenBestand::Warten;
  using GeleseneArtikel = korvella::GeleseneArtikel;

  // On the lists of `bestand`, which outlives the state.
  KorvellaPageState(AppEinstellungen& einstellungen, ListenBestand& bestand,
                    KorvellaOberflaeche& oberflaeche, Plattform& plattform);
  ~KorvellaPageState();
  KorvellaPageState(const KorvellaPageState&) = delete;
  KorvellaPageState& operator=(const KorvellaPageState&) = delete;

  // Default duration of a short message.
  static constexpr std::chrono::milliseconds kNachrichtDauer = ListenKontext::kNachrichtDauer;

 private:
  // The store's lists, edited in place by the operations and flows; bound first, as the views
  // below are bound to them.
  std::vector<KorvellanItem>& artikel_;
  std::vector<Kategorie>& kategorien_;
  std::vector<Supermarkt>& supermaerkte_;
  std::string& ausgewaehlterSupermarktId_;
  std::vector<Notizbuch>& notizbuecher_;
  std::optional<std::string>& aktuellesNotizbuchId_;
  TextMap& standardProdukteBilder_;

 public:
  // The store's lists, read-only; they change through the operations below.
  const std::vector<KorvellanItem>& _artikel;  // of the selected supermarket
  const std::vector<Kategorie>& _kategorien;
  const std::vector<Supermarkt>& _supermaerkte;
  const std::string& _ausgewaehlterSupermarktId;
  bool _laedt = true;
  bool _auswahlModus = false;
  std::set<std::string> _ausgewaehlteArtikel;
  KategorieFilter _kategorieFilter = KategorieFilter::mitArtikeln;
  const std::vector<Notizbuch>& _notizbuecher;
  const std::optional<std::string>& _aktuellesNotizbuchId;
  bool _uebersetzungLaeuft = false;
  // Standard product name -> picture as base64 text.
  const TextMap& _standardProdukteBilder;
  const StandardProdukte& _standardProdukte = standardProdukte();
  // The languages offered by the article pages, in order.
  const std::vector<std::string>& _sprachen = sprachCodes();

  // When the page is first shown: registers the translator's hooks, sets its language, starts
  // listening to the settings and loads the lists. The listener ends with the state.
  void beimErstenAnzeigen();
  // Text lookup in the settings language; the translator's _uiTranslate.
  std::string _uebersetzeUI(const std::string& key) const;
  // Every settings change redraws the page while it is shown.
  void _einstellungenListener();

  // Loads every list, builds the first-run defaults where keys are missing, redraws, then
  // switches the wake lock on and starts the update check as the settings ask. Returns false
  // when it stopped at a damaged list (see beschaedigteListe()); the page then stays loading.
  bool _ladenDaten();
  // Failures leave the table as it was and are not reported.
  void _ladeStandardProdukteBilder();
  void _prefetchTranslations();

  // Each writes the whole list as it is at the call, through the store (see
  // ListenBestand::Warten). A failed write is not reported; the list in memory stays as it is
  // and the key shows in ungespeicherteSchluessel(). False when a waiting write did not reach
  // the store, or the list cannot be written as JSON text.
  bool _speichernArtikel(Warten warten = Warten::nein) { return bestand_.speichernArtikel(warten); }
  bool _speichernKategorien(Warten warten = Warten::nein) {
    return bestand_.speichernKategorien(warten);
  }
  bool _speichernSupermaerkte(Warten warten = Warten::nein) {
    return bestand_.speichernSupermaerkte(warten);
  }
  void _speichernNotizen() { bestand_.speichernNotizen(); }
  bool _speichereStandardProdukteBilder(Warten warten = Warten::nein) {
    return bestand_.speichernStandardProdukteBilder(warten);
  }

  ListenBestand& bestand() { return bestand_; }

  // ---- Derived on every redraw (korvella_page_ansicht.cpp) ----
  // The selected supermarket; the first one when the id names none; none without supermarkets.
  const Supermarkt* ausgewaehlterSupermarkt() const;
  Farbe seitenFarbe() const;
  // By the selected supermarket's kategorieReihenfolge (exact id only, no fallback).
  std::vector<const Kategorie*> _getSortierteKategorien() const;
  ArtikelJeKategorie artikelJeKategorie() const;
  std::vector<const Kategorie*> gefilterteKategorien(const std::vector<const Kategorie*>& sortiert,
                                                     const ArtikelJeKategorie& jeKategorie) const;
  double gesamtpreis() const;
  // "Gesamtbetrag: 12,50 €" and its counterparts.
  std::string gesamtText() const;
  // All of the above in one pass.
  ListenAnsicht ansicht() const;
  // The input of one section; `artikel` from ansicht().artikelJeKategorie.
  KategorieSectionDaten sectionDaten(const Kategorie& kategorie,
                                     const ArtikelJeKategorie& jeKategorie) const;

  // Without supermarkets the body is the "kein_supermarkt" text and button.
  bool keinSupermarkt() const { return _supermaerkte.empty(); }
  bool supermarktLeisteSichtbar() const { return _supermaerkte.size() >= 2; }
  std::vector<SupermarktChip> supermarktChips() const;
  AppBarDaten appBar() const;
  // The fixed text of the banner while notes are turned into articles; none otherwise.
  std::optional<std::string> uebersetzungsBanner() const;
  std::vector<FilterEintrag> filterEintraege() const;
  std::vector<MenueEintrag> hauptMenue() const;
  UnteresPanel unteresPanel() const;
  // Interface text in the current language (empty-list texts, button labels).
  std::string text(const std::string& key) const { return _uebersetzeUI(key); }

  // ---- Operations (korvella_page_operationen.cpp) ----
  // Section callbacks.
  void onToggleErledigt(const std::string& id);
  void onLoeschen(const std::string& id);
  // Held within 1 to 999.
  void onAnzahlAendern(const std::string& id, long long delta);
  // The quantity sheet's choice n: the count becomes n.
  void anzahlWaehlen(const std::string& id, long long anzahl);
  void onProduktEntfernen(const std::string& kategorieId, const std::string& name);
  // An open article of the category was dragged from `alt` to `neu` (counted before removal).
  void onReorder(const std::string& kategorieName, std::size_t alt, std::size_t neu);

  // False, with the message, when an open article of that name (any case) is on the list.
  bool _artikelHinzufuegen(const std::string& name, const std::string& kategorie,
                           long long anzahl = 1);
  void _artikelAuswahlUmschalten(const std::string& id);
  void _alleNichtErledigtenAuswaehlen();
  void _alleErledigen();
  void _toggleAuswahlModus();
  void setKategorieFilter(KategorieFilter filter);
  // The end of a list import, which reloads the lists as the start does: the filter shows what
  // came in, and the update check runs again when the settings ask for it.
  void nachImport();
  void _toggleWakelock();
  // Damaged target list: nothing switches; the page offers to repair it (zuReparieren()).
  void _supermarktWechseln(const std::string& id);
  // Removes the name at its first place in the categories (edit page).
  void standardProduktEntfernen(const std::string& name);
  // The supermarket management hands back the whole list.
  void supermaerkteUebernehmen(std::vector<Supermarkt> supermaerkte);

  // ---- Flows with dialogs and pages (korvella_page_dialoge.cpp) ----
  // Each stops when the page is no longer shown after a wait.
  Aufgabe<void> _artikelHinzufuegenMitDialog();
  // The record must be an element of _artikel; the edit page changes it in place.
  Aufgabe<void> _artikelBearbeiten(KorvellanItem& artikel);
  Aufgabe<void> onBearbeiten(const std::string& id);
  Aufgabe<void> _artikelSucheOeffnen();
  Aufgabe<void> _artikelVerschieben();
  Aufgabe<void> _kategorieLoeschen(Kategorie kategorie);
  Aufgabe<void> _kategorieBearbeiten(Kategorie kategorie);
  Aufgabe<void> _farbeAendernDialog(std::string id);
  Aufgabe<void> _alleLoeschenDialog();
  Aufgabe<void> _allesZuruecksetzenDialog();
  void _allesZuruecksetzen();
  Aufgabe<std::optional<std::string>> _showTextInputDialog(std::string titel);
  Aufgabe<void> _spracheAendern();
  // A main-menu value: runs the list's own action or opens the entry's page. False when the
  // value names neither or a page that is not there.
  bool menueGewaehlt(const std::string& wert);
  // The exchange dialogs ("artikel_export", "artikel_import"), set by the list's view; their
  // menu entries can be chosen once it is set.
  std::function<void(const std::string& wert)> listenAustausch;
  // A main-menu page (kategorien, supermaerkte, ...), opened by its id; redraws when it closes.
  Aufgabe<void> _menueSeiteOeffnen(std::string wert);
  // The notebook page needs the screen's notebooks and callbacks in its call.
  Aufgabe<void> _notizbuchOeffnen();

  // ---- Notebooks (korvella_page_notizen.cpp) ----
  // The notebook of _notizbuecher named by _aktuellesNotizbuchId; none when it names none.
  Notizbuch* _aktuellesNotizbuch();
  // Each changes the current notebook (nothing without one) and stores all notebooks.
  void _notizHinzufuegen(const Notiz& notiz);
  void _notizLoeschen(const Notiz& notiz);
  void _notizBearbeiten(const Notiz& notiz);
  // The notebook management hands back the whole list and the current notebook.
  void notizbuecherUebernehmen(std::vector<Notizbuch> notizbuecher,
                               std::optional<std::string> aktuellesId);
  // One note line becomes an article on the shown or another supermarket's list. A damaged
  // target list is left untouched and named in the answer's message.
  Aufgabe<NotizArtikelAntwort> _artikelErstellenAusNotiz(NotizArtikelAufruf aufruf,
                                                         DuplikatFrage frage);
  // Appends a category (notes distributed while none exists).
  void kategorieAnlegen(const std::string& name);
  // What the notebook page is opened with: the notebooks, the lists and the callbacks above.
  NotizbuchEingaben notizbuchEingaben();

  // ---- Undo (korvella_page_rueckgaengig.cpp) ----
  // Deleting an article or a category's articles, "Alle löschen", "Alles zurücksetzen" and a
  // move can be taken back, newest first, the last twenty of the run, unless the lists changed
  // in another way since (RueckgaengigVerlauf).
  bool kannRueckgaengig() const;
  // Puts back exactly what was there: the lists in memory and every stored list the change
  // wrote or removed. False when there is nothing (any more) to take back.
  bool rueckgaengigMachen();

  // The list the load stopped at, if it did.
  const std::optional<BeschaedigteListe>& beschaedigteListe() const {
    return bestand_.beschaedigteListe();
  }
  // The user's choice after a stop (ListenBestand::mitLeererListeFortfahren), then the load
  // is finished. For a list chosen with _supermarktWechseln the same, then it is shown.
  Sicherung mitLeererListeFortfahren();
  // The damaged list the page shows instead of the list: the one the load stopped at, else
  // another supermarket's that the user switched to; none otherwise.
  const std::optional<BeschaedigteListe>& zuReparieren() const {
    return reparatur_.zuReparieren();
  }
  // Back from another supermarket's damaged list to the shown one, nothing changed.
  void reparaturVerlassen();

  GeleseneArtikel leseArtikelliste(const std::string& supermarktId) {
    return bestand_.leseArtikel(supermarktId);
  }
  // Writes another supermarket's list at once; false when it did not reach the store.
  bool speichereArtikelliste(const std::string& supermarktId,
                             const std::vector<KorvellanItem>& artikel) {
    return bestand_.setArtikel(supermarktId, artikel, Warten::ja);
  }

  void setSpeicherPlaner(SpeicherPlaner planer) { bestand_.setSpeicherPlaner(std::move(planer)); }
  const std::set<std::string>& ungespeicherteSchluessel() const {
    return bestand_.ungespeicherteSchluessel();
  }
  std::filesystem::path sicherungsVerzeichnis() const { return bestand_.sicherungsVerzeichnis(); }

  static std::string artikelSchluessel(const std::string& supermarktId) {
    return ListenBestand::artikelSchluessel(supermarktId);
  }

 private:
  void neuZeichnen_() { kontext_.neuZeichnen(); }
  void nachricht_(const std::string& text, std::chrono::milliseconds dauer = kNachrichtDauer) {
    kontext_.nachricht(text, dauer);
  }
  KorvellanItem* finde_(const std::string& id) { return kontext_.finde(id); }
  void hooksRegistrieren_();

  AppEinstellungen& einstellungen_;
  ListenBestand& bestand_;
  PraeferenzSpeicher& speicher_;
  KorvellaOberflaeche& oberflaeche_;
  Plattform& plattform_;

  sigc::connection einstellungenVerbindung_;
  sigc::connection bestandVerbindung_;
  // What the flows share, and the flows.
  ListenKontext kontext_;
  RueckgaengigVerlauf rueckgaengig_;
  LoeschFluss loeschen_;
  LeerenFluss leeren_;
  VerschiebenFluss verschieben_;
  NotizArtikelFluss notizArtikel_;
  ReparaturFluss reparatur_;
  Wachhalten wachhalten_;
  UebersetzungVorab vorab_;
  // Callbacks handed to pages and flows after a wait check it, so none left behind touches a
  // destroyed state or acts for a page that is no longer shown.
  Lebenslinie leben_;
};

}  // namespace korvella
