#include "logik/praeferenz_speicher.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include <sqlite3.h>

namespace korvella {

namespace fs = std::filesystem;

fs::path datenVerzeichnisPfad() {
  fs::path p;
  if (const char* d = std::getenv("KORVELLA_DATA_DIR"); d && *d) {
    p = d;
  } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    p = fs::path(x) / "korvellapp";
  } else {
    const char* home = std::getenv("HOME");
    p = fs::path(home && *home ? home : ".") / ".local" / "share" / "korvellapp";
  }
  std::error_code ec;
  // Paths stored under it (photos) must not depend on the folder a command was started in.
  if (p.is_relative()) {
    if (auto absolut = fs::absolute(p, ec); !ec) p = absolut.lexically_normal();
  }
  return p;
}

fs::path datenVerzeichnis() {
  const fs::path p = datenVerzeichnisPfad();
  std::error_code ec;
  if (!fs::exists(p, ec)) {
    fs::create_directories(p, ec);
    if (!ec) ::chmod(p.c_str(), 0700);
  }
  return p;
}

namespace {

constexpr int kTypText = 0;
constexpr int kTypBool = 1;

// "KORV" in the database header: a file that carries it is one of our stores.
constexpr int kAnwendungsKennung = 0x4B4F5256;

constexpr const char* kTabelle =
    "CREATE TABLE IF NOT EXISTS praeferenzen ("
    "  schluessel TEXT PRIMARY KEY NOT NULL,"
    "  typ INTEGER NOT NULL,"
    "  wert TEXT NOT NULL) WITHOUT ROWID;";

std::unique_ptr<PraeferenzSpeicher>& instanzZeiger() {
  static std::unique_ptr<PraeferenzSpeicher> instanz;
  return instanz;
}

// Files created while this lives are the user's alone: the store holds the lists, and SQLite
// creates its -wal and -shm files along the way.
class NurFuerDenBenutzer {
 public:
  NurFuerDenBenutzer() : alt_(::umask(077)) {}
  ~NurFuerDenBenutzer() { ::umask(alt_); }
  NurFuerDenBenutzer(const NurFuerDenBenutzer&) = delete;
  NurFuerDenBenutzer& operator=(const NurFuerDenBenutzer&) = delete;

 private:
  mode_t alt_;
};

// Mode 0600 for a regular file, changed through its name: SQLite has the file open, and closing
// a descriptor of our own would drop every POSIX lock this process holds on it, SQLite's too;
// another program would then take itself for the last connection and delete the write-ahead
// log this process still writes to. A symbolic link is not followed (fchmodat refuses to
// change one), so a link never makes us change a file elsewhere.
void privatMachen(const fs::path& datei) {
  struct stat st {};
  if (::lstat(datei.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) == 0) return;
  ::fchmodat(AT_FDCWD, datei.c_str(), 0600, AT_SYMLINK_NOFOLLOW);
}

// The stores this process has open: textNurLesen answers from them rather than open their file
// a second time. Never destroyed: the process's own store goes only at exit, after it.
std::vector<const PraeferenzSpeicher*>& offeneSpeicher() {
  static auto* offen = new std::vector<const PraeferenzSpeicher*>();
  return *offen;
}

bool gleicheDatei(const struct stat& a, const fs::path& b) {
  struct stat st {};
  return ::stat(b.c_str(), &st) == 0 && st.st_dev == a.st_dev && st.st_ino == a.st_ino;
}

std::string sqliteGrund(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// What kept SQLite's last call on `db` from the disk. The error alone does not always say (a
// log file that cannot be made is "unable to open"), so the file system is asked as well.
SchreibHindernis hindernisVon(sqlite3* db, const fs::path& datei) {
  const int code = db ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
  if (code == SQLITE_FULL) return SchreibHindernis::voll;
  if (code == SQLITE_READONLY) return SchreibHindernis::schreibgeschuetzt;
  if (code != SQLITE_IOERR && code != SQLITE_CANTOPEN && code != SQLITE_PERM)
    return SchreibHindernis::sonstiges;
  // SQLite keeps the system's error only for these codes; after others it may be an old one.
  const int system = db ? sqlite3_system_errno(db) : 0;
  if (system == ENOSPC || system == EDQUOT || system == EFBIG) return SchreibHindernis::voll;
  if (system == EROFS) return SchreibHindernis::schreibgeschuetzt;
  // That error is the last system call's, which may not be the write that failed: a file-size
  // limit on this process (ulimit -f) leaves no room just like a full disk.
  struct rlimit grenze {};
  if (::getrlimit(RLIMIT_FSIZE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY)
    return SchreibHindernis::voll;
  const fs::path verzeichnis = datei.parent_path().empty() ? fs::path(".") : datei.parent_path();
  struct statvfs platz {};
  if (::statvfs(verzeichnis.c_str(), &platz) == 0) {
    if (platz.f_flag & ST_RDONLY) return SchreibHindernis::schreibgeschuetzt;
    if (platz.f_bavail == 0) return SchreibHindernis::voll;
  }
  if (::access(verzeichnis.c_str(), W_OK) != 0) return SchreibHindernis::schreibgeschuetzt;
  return SchreibHindernis::sonstiges;
}

// The path as an SQLite URI, so options can follow it.
std::string alsUri(const fs::path& datei) {
  std::string uri = "file:";
  for (char c : datei.string()) {
    if (c == '%') uri += "%25";
    else if (c == '?') uri += "%3f";
    else if (c == '#') uri += "%23";
    else uri += c;
  }
  return uri;
}

// One integer from a query; none when it fails.
std::optional<long long> zahlAbfragen(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  std::optional<long long> wert;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    wert = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return wert;
}

// A store made before the header carried our id: exactly our table with its three columns.
bool hatUnsereTabelle(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  std::set<std::string> spalten;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('praeferenzen')", -1, &st,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW)
      spalten.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  return spalten == std::set<std::string>{"schluessel", "typ", "wert"};
}

// Reads every stored value of `db` into `werte`; false when the store could not be read to the
// end.
template <typename Werte>
bool werteLesen(sqlite3* db, Werte& werte) {
  sqlite3_stmt* lies = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT schluessel, typ, wert FROM praeferenzen", -1, &lies,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(lies);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(lies)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(lies, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(lies, 0)));
    const int typ = sqlite3_column_int(lies, 1);
    std::string wert(reinterpret_cast<const char*>(sqlite3_column_text(lies, 2)),
                     static_cast<size_t>(sqlite3_column_bytes(lies, 2)));
    if (typ == kTypBool) werte[key] = (wert == "1");
    else werte[key] = std::move(wert);
  }
  sqlite3_finalize(lies);
  return rc == SQLITE_DONE;
}

// A new store is made under a temporary name and linked into place whole, so the store's path
// never shows an empty or half-made file (which a later start would refuse).
void neuAnlegen(const fs::path& datei) {
  std::random_device zufall;
  const fs::path temp =
      datei.parent_path() / ("." + datei.filename().string() + "-neu-" + std::to_string(zufall()));
  const auto scheitern = [&](const std::string& grund,
                             SchreibHindernis h = SchreibHindernis::sonstiges) {
    ::unlink(temp.c_str());
    ::unlink((temp.string() + "-journal").c_str());
    throw SpeicherFehler("Preference store " + datei.string() + ": cannot create: " +
                             hindernisText(h, grund),
                         false, h);
  };
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(temp.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    const std::string grund = sqliteGrund(db);
    const SchreibHindernis h = hindernisVon(db, temp);
    sqlite3_close(db);
    scheitern(grund, h);
  }
  const std::string einrichten =
      "PRAGMA application_id=" + std::to_string(kAnwendungsKennung) + ";" + kTabelle;
  const bool ok = sqlite3_exec(db, einrichten.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  const std::string grund = sqliteGrund(db);
  const SchreibHindernis h = ok ? SchreibHindernis::keins : hindernisVon(db, temp);
  sqlite3_close(db);
  if (!ok) scheitern(grund, h);
  // link() never replaces: a store that appeared meanwhile wins.
  if (::link(temp.c_str(), datei.c_str()) != 0 && errno != EEXIST) {
    const int e = errno;
    struct stat st {};
    if (::lstat(datei.c_str(), &st) == 0 || ::rename(temp.c_str(), datei.c_str()) != 0)
      scheitern(std::strerror(e));
  }
  ::unlink(temp.c_str());
  if (const int dfd = ::open(datei.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

PraeferenzSpeicher& PraeferenzSpeicher::instanz() {
  auto& p = instanzZeiger();
  if (!p) p = std::make_unique<PraeferenzSpeicher>(datenVerzeichnis() / kDateiname);
  return *p;
}

PraeferenzSpeicher* PraeferenzSpeicher::instanzFallsOffen() { return instanzZeiger().get(); }

void PraeferenzSpeicher::instanzSchliessen() { instanzZeiger().reset(); }

void PraeferenzSpeicher::fehler(const std::string& was, bool beimSchreiben) {
  SpeicherFehler f("Preference store " + datei_.string() + ": " + was + ": " + sqliteGrund(db_),
                   beimSchreiben);
  if (beimSchreiben && !ersterSchreibFehler_) ersterSchreibFehler_ = f.what();
  throw f;
}

std::string hindernisText(SchreibHindernis h, const std::string& sonst) {
  switch (h) {
    case SchreibHindernis::voll:
      return "the disk is full";
    case SchreibHindernis::schreibgeschuetzt:
      return "the data directory is read-only";
    case SchreibHindernis::keins:
    case SchreibHindernis::sonstiges:
      break;
  }
  return sonst;
}

PraeferenzSpeicher::PraeferenzSpeicher(const fs::path& datei) : datei_(datei) {
  try {
    oeffnen();
  } catch (const SpeicherFehler& f) {
    // A disk that takes no writes still gives the data to read and export.
    // Without a store file there is nothing to read (one that could not be made says why).
    if (!db_) throw;
    const SchreibHindernis h = hindernisVon(db_, datei_);
    schliessen_();
    if (h != SchreibHindernis::voll && h != SchreibHindernis::schreibgeschuetzt) throw;
    if (!nurLesendOeffnen_()) {
      schliessen_();
      throw SpeicherFehler(std::string(f.what()) + " (" + hindernisText(h, "") + ")", false, h);
    }
    nurLesen_ = true;
    hindernis_ = h;
  } catch (...) {
    schliessen_();
    throw;
  }
  offeneSpeicher().push_back(this);
}

PraeferenzSpeicher::PraeferenzSpeicher(const fs::path& datei, NurSchreibend) : datei_(datei) {
  try {
    oeffnen();
  } catch (const SpeicherFehler& f) {
    const SchreibHindernis h = db_ ? hindernisVon(db_, datei_) : f.hindernis();
    schliessen_();
    throw SpeicherFehler(f.what(), true, h);
  } catch (...) {
    schliessen_();
    throw;
  }
}

void PraeferenzSpeicher::schliessen_() {
  sqlite3_finalize(schreibe_);
  sqlite3_finalize(loesche_);
  sqlite3_close(db_);
  schreibe_ = loesche_ = nullptr;
  db_ = nullptr;
}

bool PraeferenzSpeicher::nurLesendOeffnen_() {
  // A plain read-only open needs a usable shared-memory file; readonly_shm reads the log
  // without writing that file; immutable reads the database file alone, which is all there is
  // only while the write-ahead log is missing or empty.
  std::vector<std::string> wege = {alsUri(datei_) + "?mode=ro",
                                   alsUri(datei_) + "?mode=ro&readonly_shm=1"};
  std::error_code ec;
  const auto logGroesse = fs::file_size(datei_.string() + "-wal", ec);
  if (ec || logGroesse == 0) wege.push_back(alsUri(datei_) + "?immutable=1");
  for (const auto& uri : wege) {
    schliessen_();
    werte_.clear();
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK)
      continue;
    sqlite3_busy_timeout(db_, static_cast<int>(warteZeit_.count()));
    const auto kennung = zahlAbfragen(db_, "PRAGMA application_id");
    if (!kennung || (*kennung != kAnwendungsKennung && (*kennung != 0 || !hatUnsereTabelle(db_))))
      continue;
    if (werteLesen(db_, werte_)) return true;
  }
  werte_.clear();
  return false;
}

void PraeferenzSpeicher::vorSchreiben_() {
  if (!nurLesen_) return;
  // The disk may have room again, or the directory be writable: then the store opens for
  // writing and takes over. The read-only connection goes first: SQLite shares one read-only
  // shared-memory file among the connections of a process, which would refuse the new one.
  // The values in memory are what the disk holds; they stay whatever happens here.
  schliessen_();
  try {
    PraeferenzSpeicher neu(datei_, NurSchreibend{});
    neu.setWarteZeit(warteZeit_);
    std::swap(db_, neu.db_);
    std::swap(schreibe_, neu.schreibe_);
    std::swap(loesche_, neu.loesche_);
    std::swap(werte_, neu.werte_);
    nurLesen_ = false;
    hindernis_ = SchreibHindernis::keins;
  } catch (const SpeicherFehler& f) {
    const SchreibHindernis h =
        f.hindernis() == SchreibHindernis::sonstiges ? hindernis_ : f.hindernis();
    letztesHindernis_ = h;
    auto werte = std::move(werte_);
    nurLesendOeffnen_();
    werte_ = std::move(werte);
    SpeicherFehler fehler("Preference store " + datei_.string() + ": cannot write: " +
                              hindernisText(h, "it opens for reading only"),
                          true, h);
    if (!ersterSchreibFehler_) ersterSchreibFehler_ = fehler.what();
    throw fehler;
  }
}

void PraeferenzSpeicher::schreibFehler_(const std::string& was) {
  const SchreibHindernis h = hindernisVon(db_, datei_);
  letztesHindernis_ = h;
  SpeicherFehler fehler(
      "Preference store " + datei_.string() + ": " + was + ": " + hindernisText(h, sqliteGrund(db_)),
      true, h);
  if (!ersterSchreibFehler_) ersterSchreibFehler_ = fehler.what();
  throw fehler;
}

void PraeferenzSpeicher::oeffnen() {
  const auto abgelehnt = [&](const std::string& grund) {
    throw SpeicherFehler("Preference store " + datei_.string() + ": " + grund);
  };
  NurFuerDenBenutzer maske;
  struct stat st {};
  bool ueberLink = false;
  if (::lstat(datei_.c_str(), &st) != 0) {
    if (errno != ENOENT) abgelehnt(std::string("cannot open: ") + std::strerror(errno));
    neuAnlegen(datei_);
  } else {
    ueberLink = S_ISLNK(st.st_mode);
  }
  if (::stat(datei_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) abgelehnt("not a regular file");
  if (st.st_size == 0) abgelehnt("the file is empty, not a korvella store");

  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(datei_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
    fehler("cannot open");
  sqlite3_busy_timeout(db_, static_cast<int>(warteZeit_.count()));
  // Reading the schema first makes a file that is not a database fail here, before anything
  // could write to it; a database of another program is refused as well.
  if (!zahlAbfragen(db_, "SELECT count(*) FROM sqlite_schema")) fehler("cannot open");
  const auto kennung = zahlAbfragen(db_, "PRAGMA application_id");
  if (!kennung) fehler("cannot open");
  if (*kennung != kAnwendungsKennung) {
    if (*kennung != 0 || !hatUnsereTabelle(db_))
      abgelehnt("it is not a korvella store (a database of another program?)");
    const std::string markieren = "PRAGMA application_id=" + std::to_string(kAnwendungsKennung);
    if (sqlite3_exec(db_, markieren.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      fehler("cannot open");
  }
  // Ours: private before the switch to WAL, as SQLite gives its log files the store's mode.
  // Through the names only: SQLite has these files open now.
  if (!ueberLink)
    for (const char* endung : {"", "-wal", "-shm"}) privatMachen(datei_.string() + endung);
  const std::string einrichten =
      std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") + kTabelle;
  if (sqlite3_exec(db_, einrichten.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    fehler("cannot open");

  if (!werteLesen(db_, werte_)) fehler("cannot read");

  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO praeferenzen (schluessel, typ, wert) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(schluessel) DO UPDATE SET typ = ?2, wert = ?3",
                         -1, &schreibe_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM praeferenzen WHERE schluessel = ?1", -1, &loesche_,
                         nullptr) != SQLITE_OK)
    fehler("cannot prepare");
}

std::optional<std::string> PraeferenzSpeicher::textNurLesen(const fs::path& datei,
                                                            const std::string& key) {
  std::error_code ec;
  if (!fs::is_regular_file(datei, ec)) return std::nullopt;
  // The store is open here already: its values are in memory, and a second connection must
  // not be made. The immutable one below keeps no locks of its own and closes its descriptor
  // directly, which would drop the locks this process holds through its open store.
  struct stat st {};
  if (::stat(datei.c_str(), &st) == 0) {
    for (const PraeferenzSpeicher* s : offeneSpeicher())
      if (gleicheDatei(st, sqlite3_db_filename(s->db_, "main"))) return s->getString(key);
  }
  sqlite3* db = nullptr;
  std::optional<std::string> wert;
  // immutable: no lock, no -wal or -shm file is made; a value the owner has not yet moved
  // out of its journal may be missed, which is fine for the few things read this way.
  const std::string uri = alsUri(datei) + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                      nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* lies = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT wert FROM praeferenzen WHERE schluessel = ?1 AND typ = ?2",
                           -1, &lies, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(lies, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(lies, 2, kTypText);
      if (sqlite3_step(lies) == SQLITE_ROW) {
        wert.emplace(reinterpret_cast<const char*>(sqlite3_column_text(lies, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(lies, 0)));
      }
    }
    sqlite3_finalize(lies);
  }
  sqlite3_close(db);
  return wert;
}

PraeferenzSpeicher::~PraeferenzSpeicher() {
  std::erase(offeneSpeicher(), this);
  schliessen_();
}

std::optional<std::string> PraeferenzSpeicher::getString(const std::string& key) const {
  auto it = werte_.find(key);
  if (it == werte_.end()) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<bool> PraeferenzSpeicher::getBool(const std::string& key) const {
  auto it = werte_.find(key);
  if (it == werte_.end()) return std::nullopt;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  return std::nullopt;
}

bool PraeferenzSpeicher::containsKey(const std::string& key) const {
  return werte_.count(key) > 0;
}

std::vector<std::string> PraeferenzSpeicher::getKeys() const {
  std::vector<std::string> keys;
  keys.reserve(werte_.size());
  for (const auto& [k, v] : werte_) keys.push_back(k);
  return keys;
}

void PraeferenzSpeicher::schreiben(const std::string& key, const Wert& wert) {
  vorSchreiben_();
  const bool istBool = std::holds_alternative<bool>(wert);
  const std::string text = istBool ? (std::get<bool>(wert) ? "1" : "0") : std::get<std::string>(wert);
  sqlite3_reset(schreibe_);
  sqlite3_bind_text(schreibe_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(schreibe_, 2, istBool ? kTypBool : kTypText);
  sqlite3_bind_text64(schreibe_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  const int rc = sqlite3_step(schreibe_);
  sqlite3_reset(schreibe_);
  sqlite3_clear_bindings(schreibe_);
  // The message never names the key: people know their lists, not "korvella_<id>".
  if (rc != SQLITE_DONE) schreibFehler_("cannot write");
  letztesHindernis_ = SchreibHindernis::keins;
  werte_[key] = wert;
}

void PraeferenzSpeicher::setString(const std::string& key, const std::string& wert) {
  schreiben(key, wert);
}

void PraeferenzSpeicher::setBool(const std::string& key, bool wert) { schreiben(key, wert); }

void PraeferenzSpeicher::remove(const std::string& key) {
  vorSchreiben_();
  sqlite3_reset(loesche_);
  sqlite3_bind_text(loesche_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(loesche_);
  sqlite3_reset(loesche_);
  sqlite3_clear_bindings(loesche_);
  if (rc != SQLITE_DONE) schreibFehler_("cannot remove a value");
  letztesHindernis_ = SchreibHindernis::keins;
  werte_.erase(key);
}

void PraeferenzSpeicher::setWarteZeit(std::chrono::milliseconds dauer) {
  warteZeit_ = dauer;
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(dauer.count()));
}

bool PraeferenzSpeicher::spurenBeseitigen() {
  if (nurLesen_) return false;
  // VACUUM leaves no freed page with the old value in the file; the truncating checkpoint
  // empties the log, which still holds the pages as they were.
  const bool neu = sqlite3_exec(db_, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
  const bool geleert = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                 nullptr, nullptr) == SQLITE_OK;
  return neu && geleert;
}

}  // namespace korvella
