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
#include "logik/listen_ansicht.hpp"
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
class PraeferenzSpeicher;

enum class ListenArt { supermaerkte, artikel, kategorien, notizbuecher, standardProdukteBilder };

// A stored list whose text is not the JSON it should be. Its stored text is left alone: nothing
// writes or removes that key before a copy of the text has been kept, and while the load waits
// for the user's choice nothing writes it at all.
struct BeschaedigteListe {
  ListenArt art = ListenArt::supermaerkte;
  std::string key;
  // Article lists only: the name of the supermarket they belong to, empty when none has the id.
  std::string supermarktName;
  // What is wrong, in plain words (which entry, which field); technical, in English.
  std::string grund;
  // The same for the page to say in the user's language.
  enum class Schaden { keinJson, falscheForm, eintrag };
  Schaden schaden = Schaden::keinJson;
  // For a faulty entry: its number (from 1), how many there are, and the field, if known.
  std::size_t eintrag = 0;
  std::size_t eintraege = 0;
  std::string feld;
  // The preference store that holds the list.
  std::filesystem::path speicherDatei;
};

// "the supermarkets", "the article list of supermarket "Aldi"", ... for messages.
std::string listenBeschreibung(const BeschaedigteListe& liste);

// Outcome of keeping a copy of damaged stored text.
struct Sicherung {
  std::filesystem::path datei;
  std::string fehler;
  bool ok() const { return fehler.empty(); }
};

// State of the shopping-list page: owns every list for the whole run, loads them from the
// preference store and writes each changed list back under its key. The page draws only what
// the const derivations below give and forwards every user action to an operation; the
// operations change the lists, redraw and save. Dialogs and pages are asked for through the
// Oberflaeche and awaited.
class KorvellaPageState {
 public:
  // One write of a save. The planner decides when it runs: by default at once; the screen hands
  // it to the main loop's idle time so a slow disk never delays the frame showing the change.
  // A write that runs after the state is gone does nothing, so whoever defers writes runs them
  // before letting the state go.
  using SpeicherAuftrag = std::function<void()>;
  using SpeicherPlaner = std::function<void(SpeicherAuftrag)>;

  KorvellaPageState(AppEinstellungen& einstellungen, PraeferenzSpeicher& speicher,
                    KorvellaOberflaeche& oberflaeche, Plattform& plattform);
  // For loading without a screen (the command-line tool): every dialog answers "cancel" and
  // messages go nowhere.
  KorvellaPageState(AppEinstellungen& einstellungen, PraeferenzSpeicher& speicher,
                    Oberflaeche& oberflaeche, Plattform& plattform);
  ~KorvellaPageState();
  KorvellaPageState(const KorvellaPageState&) = delete;
  KorvellaPageState& operator=(const KorvellaPageState&) = delete;

  // Default duration of a short message.
  static constexpr std::chrono::milliseconds kNachrichtDauer{4000};

  // The lists; pages receive them by reference.
  std::vector<KorvellanItem> _artikel;  // of the selected supermarket
  std::vector<Kategorie> _kategorien;
  std::vector<Supermarkt> _supermaerkte;
  std::string _ausgewaehlterSupermarktId;
  bool _laedt = true;
  bool _auswahlModus = false;
  std::set<std::string> _ausgewaehlteArtikel;
  KategorieFilter _kategorieFilter = KategorieFilter::mitArtikeln;
  std::vector<Notizbuch> _notizbuecher;
  std::optional<std::string> _aktuellesNotizbuchId;
  bool _uebersetzungLaeuft = false;
  // Standard product name -> picture as base64 text.
  TextMap _standardProdukteBilder;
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

  // Each writes the whole list as it is at the call. Without waiting, the write goes to the
  // planner (repeated saves of a key before it runs become one write of the newest text);
  // waiting, it is written at once. A failed write is not reported; the list in memory stays
  // as it is and the key shows in ungespeicherteSchluessel(). False when a waiting write did
  // not reach the store, or the list cannot be written as JSON text.
  enum class Warten { nein, ja };
  bool _speichernArtikel(Warten warten = Warten::nein);
  bool _speichernKategorien(Warten warten = Warten::nein);
  bool _speichernSupermaerkte(Warten warten = Warten::nein);
  void _speichernNotizen();
  bool _speichereStandardProdukteBilder(Warten warten = Warten::nein);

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
  void _toggleWakelock();
  // Damaged target list: a message naming it, and nothing changes.
  void _supermarktWechseln(const std::string& id);
  // Removes the name at its first place in the categories (edit page).
  void standardProduktEntfernen(const std::string& name);
  // The management pages hand back whole lists.
  void supermaerkteUebernehmen(std::vector<Supermarkt> supermaerkte);
  void kategorienUebernehmen(std::vector<Kategorie> kategorien);
  void artikelUebernehmen(std::vector<KorvellanItem> artikel);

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
  // A main-menu value; false for the entries whose pages the screen opens itself.
  bool menueGewaehlt(const std::string& wert);

  // The list the load stopped at, if it did.
  const std::optional<BeschaedigteListe>& beschaedigteListe() const { return ladeStopp_; }
  // The user's choice after a stop: keep a copy of the damaged text in the backup folder, then
  // carry on with that list empty (stored as an empty list) and finish the load. When the copy
  // cannot be written nothing changes and the reason is returned. The copy is never removed.
  Sicherung mitLeererListeFortfahren();

  // The stored article list of any supermarket; empty when it never had one. A damaged list is
  // reported and guarded like one found by the load.
  struct GeleseneArtikel {
    std::vector<KorvellanItem> artikel;
    std::optional<BeschaedigteListe> fehler;
  };
  GeleseneArtikel leseArtikelliste(const std::string& supermarktId);

  void setSpeicherPlaner(SpeicherPlaner planer) { planer_ = std::move(planer); }
  // Keys whose last write did not reach the store.
  const std::set<std::string>& ungespeicherteSchluessel() const { return ungespeichert_; }
  // Where copies of damaged stored lists are kept.
  std::filesystem::path sicherungsVerzeichnis() const;

  static std::string artikelSchluessel(const std::string& supermarktId);

 private:
  struct Schaden {
    std::string text;
    bool wartetAufWahl = false;
    std::filesystem::path sicherung;  // empty until the copy is written
  };
  // One stored list, read: missing, decoded, or damaged with a reason.
  struct Gelesen {
    bool vorhanden = false;
    Json werte;  // the array, or the object for the pictures
    std::optional<std::string> grund;
    std::string text;  // the stored text, kept only when it is damaged
    BeschaedigteListe::Schaden schaden = BeschaedigteListe::Schaden::keinJson;
    std::size_t eintrag = 0;
    std::size_t eintraege = 0;
    std::string feld;
  };

  Gelesen lesen_(const std::string& key, bool objektErwartet);
  // Reads a whole list into `ziel` (left as it was when the key is missing). False when the
  // stored text is damaged; the key is then guarded and `fehler` says why.
  template <typename T>
  bool listeLesen_(ListenArt art, const std::string& key, std::vector<T>& ziel, bool& vorhanden,
                   std::optional<BeschaedigteListe>& fehler);
  BeschaedigteListe merken_(ListenArt art, const std::string& key, std::string text,
                            const std::string& grund, bool wartetAufWahl);
  bool anhalten_(BeschaedigteListe liste);
  Sicherung sichern_(const std::string& key);

  bool speichern_(const std::string& key, std::string text, Warten warten = Warten::nein);
  bool schreiben_(const std::string& key, const std::string& text);
  // Removes a key, guarded like a write; false when it stays.
  bool entfernen_(const std::string& key);
  bool aendern_(const std::string& key, const std::function<void()>& aenderung);
  bool darfSchreiben_(const std::string& key);
  // Another supermarket's list, written at once; false when it did not reach the store.
  bool schreibeArtikelliste_(const std::string& supermarktId,
                             const std::vector<KorvellanItem>& artikel);
  void ausstehendSchreiben_(const std::string& key);
  void neuZeichnen_();
  void nachricht_(const std::string& text, std::chrono::milliseconds dauer = kNachrichtDauer);
  // After a wait: the state still exists and its page is still shown.
  bool nochDa_(const std::weak_ptr<char>& lebt) const;
  KorvellanItem* finde_(const std::string& id);
  void hooksRegistrieren_();

  AppEinstellungen& einstellungen_;
  PraeferenzSpeicher& speicher_;
  // Only with a plain Oberflaeche; declared before the reference bound to it.
  std::unique_ptr<KorvellaOberflaeche> ohneDialoge_;
  KorvellaOberflaeche& oberflaeche_;
  Plattform& plattform_;

  SpeicherPlaner planer_;
  // Key -> newest text of a save the planner has not run yet. Reads see it, so another
  // supermarket's list is read as it will be stored.
  std::map<std::string, std::string> ausstehend_;
  std::set<std::string> ungespeichert_;
  std::map<std::string, Schaden> schaeden_;
  // Keys the user chose to go on with empty, mapped to their damaged text: read as an empty list
  // while the store still holds that text (when writing the empty list failed).
  std::map<std::string, std::string> leerStatt_;
  std::optional<BeschaedigteListe> ladeStopp_;
  sigc::connection einstellungenVerbindung_;
  // Deferred writes, callbacks handed to pages and flows after a wait check it, so none left
  // behind touches a destroyed state.
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
};

}  // namespace korvella
