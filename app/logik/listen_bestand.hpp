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

#include <sigc++/signal.h>

#include "models/json_text_map.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/notizbuch.hpp"
#include "models/supermarkt.hpp"

namespace korvella {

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

// The stored article list of one supermarket, read.
struct GeleseneArtikel {
  std::vector<KorvellanItem> artikel;
  std::optional<BeschaedigteListe> fehler;
};

// Every list the program stores, for the whole run: loaded once (with the first-run defaults),
// guarded against damaged stored text, and written back under its key. The list screen, the
// companion and every page read and change the lists here.
//
// Pages replace a list with set…(); that stores it and tells everyone through signalGeaendert()
// (the list screen redraws from it). The list screen itself edits its lists in place through
// the …Bearbeiten() references and stores them with speichern…().
class ListenBestand {
 public:
  // One write of a save. The planner decides when it runs: by default at once; the screen hands
  // it to the main loop's idle time so a slow disk never delays the frame showing the change.
  // A write that runs after the store is gone does nothing, so whoever defers writes runs them
  // before letting the store go.
  using SpeicherAuftrag = std::function<void()>;
  using SpeicherPlaner = std::function<void(SpeicherAuftrag)>;
  // Without waiting, a write goes to the planner (repeated saves of a key before it runs become
  // one write of the newest text); waiting, it is written at once and replaces a pending one.
  enum class Warten { nein, ja };
  // Runs a task after a pause: the screen's timers, for trying failed writes again.
  using WiederholPlaner = std::function<void(std::chrono::milliseconds, SpeicherAuftrag)>;
  // Pauses between tries of a failed write: doubled after every failed round, up to the last.
  static constexpr std::chrono::milliseconds kErstePause{250};
  static constexpr std::chrono::milliseconds kLaengstePause{8000};

  // What becomes of a write the store refuses (locked by another program, disk full). The
  // window keeps it and tries again (see Writing). The companion ends with its command and has
  // no later: it keeps nothing, so nothing lands behind its back after it has said what was not
  // stored (ungespeicherteSchluessel(), the store's ersterSchreibFehler()).
  enum class BeiFehler { behalten, verwerfen };

  explicit ListenBestand(PraeferenzSpeicher& speicher, BeiFehler beiFehler = BeiFehler::behalten);
  ~ListenBestand();
  ListenBestand(const ListenBestand&) = delete;
  ListenBestand& operator=(const ListenBestand&) = delete;

  // ---- Load ----
  // Reads every list and builds the first-run defaults where keys are missing: the standard
  // supermarkets (stored), the standard categories (not stored until changed), one notebook.
  // `nachArtikeln(vorhanden)` runs once the shown supermarket's list is read. False when it
  // stopped at a damaged list (beschaedigteListe()).
  bool laden(const std::function<void(bool vorhanden)>& nachArtikeln = {});
  const std::optional<BeschaedigteListe>& beschaedigteListe() const { return ladeStopp_; }
  // The user's choice after a stop: keep a copy of the damaged text in the backup folder, then
  // store that list empty. When the copy cannot be written nothing changes and the reason is
  // returned. The copy is never removed. Load again afterwards.
  Sicherung mitLeererListeFortfahren();
  // The same for a damaged list found later (another supermarket's, from leseArtikel); the
  // shown lists stay as they are.
  Sicherung mitLeererListeFortfahren(const std::string& key);
  // The pictures of standard products; failures leave the table as it was.
  void standardProdukteBilderLaden();

  // ---- Reading ----
  const std::vector<Supermarkt>& supermaerkte() const { return supermaerkte_; }
  const std::vector<Kategorie>& kategorien() const { return kategorien_; }
  // The articles of the selected supermarket.
  const std::vector<KorvellanItem>& artikel() const { return artikel_; }
  // May name no supermarket (a stale choice keeps showing its own list).
  const std::string& ausgewaehlterSupermarktId() const { return ausgewaehlt_; }
  const std::vector<Notizbuch>& notizbuecher() const { return notizbuecher_; }
  const std::optional<std::string>& aktuellesNotizbuchId() const { return aktuellesNotizbuch_; }
  // Standard product name -> picture as base64 text.
  const TextMap& standardProdukteBilder() const { return bilder_; }
  // The stored article list of any supermarket (as it will be stored, pending writes
  // included); empty when it never had one. A damaged list is reported and guarded like one
  // found by the load.
  GeleseneArtikel leseArtikel(const std::string& supermarktId);

  // ---- Replacing (pages): stores the list and emits signalGeaendert ----
  // Each is false when a waiting write did not reach the store, or the list cannot be written
  // as JSON text; the list in memory is replaced either way and the key shows in
  // ungespeicherteSchluessel().
  bool setSupermaerkte(std::vector<Supermarkt> liste, Warten warten = Warten::nein);
  bool setKategorien(std::vector<Kategorie> liste, Warten warten = Warten::nein);
  // The selected supermarket's list replaces the one in memory; another one's is written at
  // once.
  bool setArtikel(const std::string& supermarktId, std::vector<KorvellanItem> liste,
                  Warten warten = Warten::nein);
  bool setNotizbuecher(std::vector<Notizbuch> liste, Warten warten = Warten::nein);
  bool setAktuellesNotizbuchId(std::string id, Warten warten = Warten::nein);
  bool setStandardProdukteBilder(TextMap bilder, Warten warten = Warten::nein);
  // Shows another supermarket's list: reads it first, and a damaged list is returned and
  // nothing switches. The choice is written at once.
  std::optional<BeschaedigteListe> supermarktWaehlen(const std::string& id);
  // Removes a stored key, guarded like a write (cancels a pending write of it); false when it
  // stays.
  bool entfernen(const std::string& key);

  // Emitted after a set…() or supermarktWaehlen(), with the kind of list that changed.
  sigc::signal<void(ListenArt)>& signalGeaendert() { return geaendert_; }
  // Every text handed over for storing, by its key, whoever changed it and however (the sync
  // watches it to send changes soon after they were made).
  sigc::signal<void(const std::string&)>& signalText() { return text_; }

  // ---- In-place editing (the list screen) ----
  std::vector<Supermarkt>& supermaerkteBearbeiten() { return supermaerkte_; }
  std::vector<Kategorie>& kategorienBearbeiten() { return kategorien_; }
  std::vector<KorvellanItem>& artikelBearbeiten() { return artikel_; }
  std::string& ausgewaehlterSupermarktIdBearbeiten() { return ausgewaehlt_; }
  std::vector<Notizbuch>& notizbuecherBearbeiten() { return notizbuecher_; }
  std::optional<std::string>& aktuellesNotizbuchIdBearbeiten() { return aktuellesNotizbuch_; }
  TextMap& standardProdukteBilderBearbeiten() { return bilder_; }
  // Each writes the whole list as it is at the call (see Warten); no signal.
  bool speichernArtikel(Warten warten = Warten::nein);
  bool speichernKategorien(Warten warten = Warten::nein);
  bool speichernSupermaerkte(Warten warten = Warten::nein);
  // The notebooks and the current notebook's id.
  void speichernNotizen();
  bool speichernStandardProdukteBilder(Warten warten = Warten::nein);

  // ---- Raw texts, for taking a change back ----
  // The stored text of `key` as it will be stored (a pending write included); none when the
  // key is missing or cannot be read.
  std::optional<std::string> gespeicherterText(const std::string& key) const;
  // Stores `text` under `key` as it stands, guarded like every write.
  bool textSpeichern(const std::string& key, std::string text, Warten warten = Warten::ja) {
    return speichern_(key, std::move(text), warten);
  }
  // Counts every write and removal, so a caller can tell whether anything was stored since.
  unsigned long schreibStand() const { return schreibStand_; }

  // ---- Writing ----
  // A write that fails in the store (locked by another process, disk full) is kept (unless the
  // store was made with BeiFehler::verwerfen), newest text per key, and tried again: at the next round of the WiederholPlaner (with growing pauses),
  // when nachholen() is called, and once more when the store goes away. Reads see the kept text.
  // Only a waiting write of another supermarket's list is not kept: its caller reports the
  // failure and changes nothing, so it must never land later.
  void setSpeicherPlaner(SpeicherPlaner planer) { planer_ = std::move(planer); }
  void setWiederholPlaner(WiederholPlaner planer) { wiederholPlaner_ = std::move(planer); }
  // A write of this key has not reached the store yet (planned or kept after a failure).
  bool schreibenAusstehend(const std::string& key) const { return ausstehend_.contains(key); }
  // Keys whose write failed and is kept for another try.
  const std::set<std::string>& nichtGespeichert() const { return nachholen_; }
  // Tries every kept write now; true when none is left.
  bool nachholen();
  // Tries every kept write once more, a busy store waited for once; true when all of them
  // reached the store. Runs by itself when the store goes away. Writes still waiting for the
  // planner are the planner's to run first.
  bool allesSchreiben();
  // Emitted when nichtGespeichert() changes.
  sigc::signal<void()>& signalSpeicherStand() { return speicherStand_; }
  // Keys whose last write did not reach the store.
  const std::set<std::string>& ungespeicherteSchluessel() const { return ungespeichert_; }
  // Where copies of damaged stored lists are kept.
  std::filesystem::path sicherungsVerzeichnis() const;
  PraeferenzSpeicher& speicher() { return speicher_; }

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
  Sicherung sichern_(const std::string& key);

  template <typename T>
  bool listeSpeichern_(const std::string& key, const std::vector<T>& liste, Warten warten,
                       bool behalten = true);
  bool speichern_(const std::string& key, std::string text, Warten warten = Warten::nein,
                  bool behalten = true);
  // Writes `text` (none: removes the key). A failure in the store keeps it for another try
  // when `behalten`.
  bool schreiben_(const std::string& key, const std::optional<std::string>& text,
                  bool behalten = true);
  bool aendern_(const std::string& key, const std::function<void()>& aenderung,
                bool* speicherFehler = nullptr);
  bool darfSchreiben_(const std::string& key);
  void ausstehendSchreiben_(const std::string& key);
  void wiederholungPlanen_();

  PraeferenzSpeicher& speicher_;
  BeiFehler beiFehler_;

  std::vector<KorvellanItem> artikel_;
  std::vector<Kategorie> kategorien_;
  std::vector<Supermarkt> supermaerkte_;
  std::string ausgewaehlt_;
  std::vector<Notizbuch> notizbuecher_;
  std::optional<std::string> aktuellesNotizbuch_;
  TextMap bilder_;

  SpeicherPlaner planer_;
  WiederholPlaner wiederholPlaner_;
  // Key -> newest text not in the store yet (none: a removal), waiting for the planner or
  // kept after a failed write. Reads see it, so a list is read as it will be stored.
  std::map<std::string, std::optional<std::string>> ausstehend_;
  // Keys with a task of the planner still to come.
  std::set<std::string> imPlaner_;
  // Keys whose kept write failed; a subset of ausstehend_.
  std::set<std::string> nachholen_;
  bool wiederholungGeplant_ = false;
  std::chrono::milliseconds pause_{0};
  sigc::signal<void()> speicherStand_;
  std::set<std::string> ungespeichert_;
  std::map<std::string, Schaden> schaeden_;
  // Keys the user chose to go on with empty, mapped to their damaged text: read as an empty list
  // while the store still holds that text (when writing the empty list failed).
  std::map<std::string, std::string> leerStatt_;
  std::optional<BeschaedigteListe> ladeStopp_;
  unsigned long schreibStand_ = 0;
  sigc::signal<void(ListenArt)> geaendert_;
  sigc::signal<void(const std::string&)> text_;
  // Deferred writes check it, so none left behind touches a destroyed store.
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
};

}  // namespace korvella
