#include "logik/praeferenz_speicher.hpp"

#include <cstdlib>
#include <sys/stat.h>

#include <sqlite3.h>

namespace korvella {

namespace fs = std::filesystem;

fs::path datenVerzeichnis() {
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
  if (!fs::exists(p, ec)) {
    fs::create_directories(p, ec);
    if (!ec) ::chmod(p.c_str(), 0700);
  }
  return p;
}

namespace {

constexpr int kTypText = 0;
constexpr int kTypBool = 1;

std::unique_ptr<PraeferenzSpeicher>& instanzZeiger() {
  static std::unique_ptr<PraeferenzSpeicher> instanz;
  return instanz;
}

}  // namespace

PraeferenzSpeicher& PraeferenzSpeicher::instanz() {
  auto& p = instanzZeiger();
  if (!p) p = std::make_unique<PraeferenzSpeicher>(datenVerzeichnis() / kDateiname);
  return *p;
}

void PraeferenzSpeicher::instanzSchliessen() { instanzZeiger().reset(); }

void PraeferenzSpeicher::fehler(const std::string& was) const {
  std::string grund = db_ ? sqlite3_errmsg(db_) : "out of memory";
  throw SpeicherFehler("Preference store " + datei_.string() + ": " + was + ": " + grund);
}

PraeferenzSpeicher::PraeferenzSpeicher(const fs::path& datei) : datei_(datei) {
  std::error_code ec;
  if (fs::exists(datei_, ec) && !fs::is_regular_file(datei_, ec)) {
    throw SpeicherFehler("Preference store " + datei_.string() + ": not a regular file");
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(datei_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string grund = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SpeicherFehler("Preference store " + datei_.string() + ": cannot open: " + grund);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    // Reading the schema first makes a file that is not a database fail here, before anything
    // could write to it.
    const char* einrichten =
        "SELECT count(*) FROM sqlite_schema;"
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS praeferenzen ("
        "  schluessel TEXT PRIMARY KEY NOT NULL,"
        "  typ INTEGER NOT NULL,"
        "  wert TEXT NOT NULL) WITHOUT ROWID;";
    if (sqlite3_exec(db_, einrichten, nullptr, nullptr, nullptr) != SQLITE_OK)
      fehler("cannot open");

    sqlite3_stmt* lies = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT schluessel, typ, wert FROM praeferenzen", -1, &lies,
                           nullptr) != SQLITE_OK)
      fehler("cannot read");
    int rc;
    while ((rc = sqlite3_step(lies)) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(lies, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(lies, 0)));
      const int typ = sqlite3_column_int(lies, 1);
      std::string wert(reinterpret_cast<const char*>(sqlite3_column_text(lies, 2)),
                       static_cast<size_t>(sqlite3_column_bytes(lies, 2)));
      if (typ == kTypBool) werte_[key] = (wert == "1");
      else werte_[key] = std::move(wert);
    }
    sqlite3_finalize(lies);
    if (rc != SQLITE_DONE) fehler("cannot read");

    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO praeferenzen (schluessel, typ, wert) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(schluessel) DO UPDATE SET typ = ?2, wert = ?3",
                           -1, &schreibe_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM praeferenzen WHERE schluessel = ?1", -1, &loesche_,
                           nullptr) != SQLITE_OK)
      fehler("cannot prepare");
  } catch (...) {
    sqlite3_finalize(schreibe_);
    sqlite3_finalize(loesche_);
    sqlite3_close(db_);
    throw;
  }
  ::chmod(datei_.c_str(), 0600);
}

std::optional<std::string> PraeferenzSpeicher::textNurLesen(const fs::path& datei,
                                                            const std::string& key) {
  std::error_code ec;
  if (!fs::is_regular_file(datei, ec)) return std::nullopt;
  sqlite3* db = nullptr;
  std::optional<std::string> wert;
  // immutable: no lock, no -wal or -shm file is made; a value the owner has not yet moved
  // out of its journal may be missed, which is fine for the few things read this way.
  std::string uri = "file:";
  for (char c : datei.string()) {
    if (c == '%') uri += "%25";
    else if (c == '?') uri += "%3f";
    else if (c == '#') uri += "%23";
    else uri += c;
  }
  uri += "?immutable=1";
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
  sqlite3_finalize(schreibe_);
  sqlite3_finalize(loesche_);
  sqlite3_close(db_);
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
  const bool istBool = std::holds_alternative<bool>(wert);
  const std::string text = istBool ? (std::get<bool>(wert) ? "1" : "0") : std::get<std::string>(wert);
  sqlite3_reset(schreibe_);
  sqlite3_bind_text(schreibe_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(schreibe_, 2, istBool ? kTypBool : kTypText);
  sqlite3_bind_text64(schreibe_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  const int rc = sqlite3_step(schreibe_);
  sqlite3_reset(schreibe_);
  sqlite3_clear_bindings(schreibe_);
  if (rc != SQLITE_DONE) fehler("cannot write \"" + key + "\"");
  werte_[key] = wert;
}

void PraeferenzSpeicher::setString(const std::string& key, const std::string& wert) {
  schreiben(key, wert);
}

void PraeferenzSpeicher::setBool(const std::string& key, bool wert) { schreiben(key, wert); }

void PraeferenzSpeicher::remove(const std::string& key) {
  sqlite3_reset(loesche_);
  sqlite3_bind_text(loesche_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(loesche_);
  sqlite3_reset(loesche_);
  sqlite3_clear_bindings(loesche_);
  if (rc != SQLITE_DONE) fehler("cannot remove \"" + key + "\"");
  werte_.erase(key);
}

}  // namespace korvella
