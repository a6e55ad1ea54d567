#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "enums/kategorie_filter.hpp"
#include "logik/standard_daten.hpp"
#include "models/json_text_map.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/notizbuch.hpp"
#include "models/supermarkt.hpp"

namespace korvella {

class AppEinstellungen;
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
  // What is wrong, in plain words (which entry, which field).
  std::string grund;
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
// preference store and writes each changed list back under its key.
class KorvellaPageState {
 public:
  // One write of a save. The planner decides when it runs: by default at once; the screen hands
  // it to the main loop's idle time so a slow disk never delays the frame showing the change.
  // A write that runs after the state is gone does nothing, so whoever defers writes runs them
  // before letting the state go.
  using SpeicherAuftrag = std::function<void()>;
  using SpeicherPlaner = std::function<void(SpeicherAuftrag)>;

  KorvellaPageState(AppEinstellungen& einstellungen, PraeferenzSpeicher& speicher,
                    Oberflaeche& oberflaeche, Plattform& plattform);
  KorvellaPageState(const KorvellaPageState&) = delete;
  KorvellaPageState& operator=(const KorvellaPageState&) = delete;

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

  // Loads every list, builds the first-run defaults where keys are missing, redraws, then
  // switches the wake lock on and starts the update check as the settings ask. Returns false
  // when it stopped at a damaged list (see beschaedigteListe()); the page then stays loading.
  bool _ladenDaten();
  // Failures leave the table as it was and are not reported.
  void _ladeStandardProdukteBilder();
  void _prefetchTranslations();

  // Each writes the whole list as it is at the call. A failed write is not reported; the list in
  // memory stays as it is and the key shows in ungespeicherteSchluessel().
  void _speichernArtikel();
  void _speichernKategorien();
  void _speichernSupermaerkte();
  void _speichernNotizen();
  void _speichereStandardProdukteBilder();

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

  void speichern_(const std::string& key, std::string text);
  void schreiben_(const std::string& key, const std::string& text);
  bool darfSchreiben_(const std::string& key);
  void neuZeichnen_();

  AppEinstellungen& einstellungen_;
  PraeferenzSpeicher& speicher_;
  Oberflaeche& oberflaeche_;
  Plattform& plattform_;

  SpeicherPlaner planer_;
  std::set<std::string> ungespeichert_;
  std::map<std::string, Schaden> schaeden_;
  // Keys the user chose to go on with empty, mapped to their damaged text: read as an empty list
  // while the store still holds that text (when writing the empty list failed).
  std::map<std::string, std::string> leerStatt_;
  std::optional<BeschaedigteListe> ladeStopp_;
  // Deferred writes check it, so one left behind never touches a destroyed state.
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
};

}  // namespace korvella
