#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korvella {

// Why the disk took no write, as far as it can be told: people can act on a full disk or a
// read-only directory, not on an error code.
enum class SchreibHindernis { keins, sonstiges, voll, schreibgeschuetzt };

// The store could not be opened, read or written. The message names the file.
class SpeicherFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  SpeicherFehler(const std::string& meldung, bool beimSchreiben,
                 SchreibHindernis hindernis = SchreibHindernis::sonstiges)
      : std::runtime_error(meldung), beimSchreiben_(beimSchreiben), hindernis_(hindernis) {}
  // A write (or removal) that did not commit, as opposed to a store that cannot be opened.
  bool beimSchreiben() const { return beimSchreiben_; }
  SchreibHindernis hindernis() const { return hindernis_; }

 private:
  bool beimSchreiben_ = false;
  SchreibHindernis hindernis_ = SchreibHindernis::sonstiges;
};

// The user's data directory: $KORVELLA_DATA_DIR, else $XDG_DATA_HOME/korvellapp, else
// ~/.local/share/korvellapp. Created (mode 0700) when missing.
std::filesystem::path datenVerzeichnis();
// The same path, without creating the folder.
std::filesystem::path datenVerzeichnisPfad();

// Key-value store of strings and booleans on SQLite. Every write is one committed transaction
// (WAL, synchronous=FULL), so a crash leaves either the old or the new value. Values are cached
// in memory; reads never touch the disk.
class PraeferenzSpeicher {
 public:
  static constexpr const char* kDateiname = "praeferenzen.sqlite";

  // Opens or creates the store. A file that is not a store of ours (not a database, another
  // program's database, an empty file), or cannot be opened, throws SpeicherFehler and is left
  // exactly as it was. The store and its log files are readable by the user only; a store
  // reached through a symbolic link is used but its mode is left alone. On a full disk or in a
  // read-only directory the store is opened for reading only (see nurLesen()).
  explicit PraeferenzSpeicher(const std::filesystem::path& datei);
  ~PraeferenzSpeicher();
  PraeferenzSpeicher(const PraeferenzSpeicher&) = delete;
  PraeferenzSpeicher& operator=(const PraeferenzSpeicher&) = delete;

  // The store of this process in the data directory, opened on first use.
  static PraeferenzSpeicher& instanz();
  // That store if it is open; nothing is opened.
  static PraeferenzSpeicher* instanzFallsOffen();
  // Closes the process's store, so the next instanz() opens the current data directory again.
  static void instanzSchliessen();

  // One stored text, read without opening the store for writing (for a process that does
  // not own the data directory). Nothing when the file or the value is missing or unreadable.
  // When this process has that store open, the value comes from it.
  static std::optional<std::string> textNurLesen(const std::filesystem::path& datei,
                                                 const std::string& key);

  std::optional<std::string> getString(const std::string& key) const;
  std::optional<bool> getBool(const std::string& key) const;
  bool containsKey(const std::string& key) const;
  std::vector<std::string> getKeys() const;

  // Each throws SpeicherFehler when the write did not commit; memory then keeps the old value.
  void setString(const std::string& key, const std::string& wert);
  void setBool(const std::string& key, bool wert);
  void remove(const std::string& key);
  // After removing a secret: rewrites the file and empties the write-ahead log, so the old
  // value is nowhere in the store's files any more. False when that did not fully succeed
  // (another process reading, for example); the value is removed either way.
  bool spurenBeseitigen();

  // The reason of the first write or removal since the store was opened that did not commit;
  // none while every one did. The companion reports a command that changed less than it meant
  // to with it.
  const std::optional<std::string>& ersterSchreibFehler() const { return ersterSchreibFehler_; }

  const std::filesystem::path& datei() const { return datei_; }

  // Opened for reading only, as the disk is full or the directory read-only: everything reads,
  // and each write first tries to open the store for writing again (the disk may have room by
  // then) and otherwise throws SpeicherFehler saying why.
  bool nurLesen() const { return nurLesen_; }
  // What kept the last write from the disk; keins after a write that committed.
  SchreibHindernis letztesHindernis() const { return letztesHindernis_; }

  // How long a write waits for another process that holds the store's write lock before it
  // fails (5 s unless set). The window sets a few milliseconds and retries later instead, so a
  // busy store never freezes it.
  void setWarteZeit(std::chrono::milliseconds dauer);
  std::chrono::milliseconds warteZeit() const { return warteZeit_; }

 private:
  using Wert = std::variant<std::string, bool>;
  void schreiben(const std::string& key, const Wert& wert);
  void oeffnen();
  [[noreturn]] void fehler(const std::string& was, bool beimSchreiben = false);
  struct NurSchreibend {};
  PraeferenzSpeicher(const std::filesystem::path& datei, NurSchreibend);
  void schliessen_();
  bool nurLesendOeffnen_();
  void vorSchreiben_();
  [[noreturn]] void schreibFehler_(const std::string& was);

  std::filesystem::path datei_;
  std::chrono::milliseconds warteZeit_{5000};
  sqlite3* db_ = nullptr;
  sqlite3_stmt* schreibe_ = nullptr;
  sqlite3_stmt* loesche_ = nullptr;
  std::unordered_map<std::string, Wert> werte_;
  bool nurLesen_ = false;
  SchreibHindernis hindernis_ = SchreibHindernis::keins;  // why it was opened for reading only
  SchreibHindernis letztesHindernis_ = SchreibHindernis::keins;
  std::optional<std::string> ersterSchreibFehler_;
};

// "the disk is full", "the data directory is read-only", or `sonst`.
std::string hindernisText(SchreibHindernis h, const std::string& sonst);

}  // namespace korvella
