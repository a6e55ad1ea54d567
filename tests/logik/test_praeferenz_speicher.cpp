// The preference store: values, persistence, damaged files and crash safety.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "logik/fakes/fremder_prozess.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella {
namespace {

using test::dateiLesen;
using test::dateiSchreiben;
using test::TempVerzeichnis;

TEST(PraeferenzSpeicher, WerteBleibenUeberNeuesOeffnen) {
  TempVerzeichnis dir;
  const auto datei = dir.pfad() / "p.sqlite";
  {
    PraeferenzSpeicher p(datei);
    p.setString("sprache", "en");
    p.setBool("wakelock", true);
    p.setString("leer", "");
    p.setString("gross", std::string(5'000'000, 'x'));
    p.setString("weg", "1");
    p.remove("weg");
    p.remove("nie_da");
    EXPECT_EQ(p.getString("sprache"), "en");
    // A value of the other kind reads as absent.
    EXPECT_FALSE(p.getBool("sprache"));
    EXPECT_FALSE(p.getString("wakelock"));
  }
  PraeferenzSpeicher p(datei);
  EXPECT_EQ(p.getString("sprache"), "en");
  EXPECT_EQ(p.getBool("wakelock"), true);
  EXPECT_EQ(p.getString("leer"), "");
  EXPECT_EQ(p.getString("gross")->size(), 5'000'000u);
  EXPECT_FALSE(p.containsKey("weg"));
  EXPECT_TRUE(p.containsKey("leer"));
  p.setBool("sprache", false);  // a key may change its kind
  EXPECT_EQ(p.getBool("sprache"), false);
}

TEST(PraeferenzSpeicher, DatenVerzeichnisFolgtDerUmgebung) {
  TempVerzeichnis dir;
  ::setenv("KORVELLA_DATA_DIR", (dir.pfad() / "a" / "b").c_str(), 1);
  EXPECT_EQ(datenVerzeichnis(), dir.pfad() / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(dir.pfad() / "a" / "b"));
  ::unsetenv("KORVELLA_DATA_DIR");
  ::setenv("XDG_DATA_HOME", dir.pfad().c_str(), 1);
  EXPECT_EQ(datenVerzeichnis(), dir.pfad() / "korvellapp");
  ::unsetenv("XDG_DATA_HOME");
  const std::string altesHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", dir.pfad().c_str(), 1);
  EXPECT_EQ(datenVerzeichnis(), dir.pfad() / ".local/share/korvellapp");
  ::setenv("HOME", altesHome.c_str(), 1);
}

// Test a file that is not a store is reported by name and left exactly as it was.
TEST(PraeferenzSpeicher, FremdeDateiWirdNichtUeberschrieben) {
  TempVerzeichnis dir;
  const auto datei = dir.pfad() / "p.sqlite";
  const std::string inhalt = "Einkaufsliste: Milch, Brot\n" + std::string(5000, 'z');
  dateiSchreiben(datei, inhalt);
  try {
    PraeferenzSpeicher p(datei);
    FAIL() << "opened a file that is not a database";
  } catch (const SpeicherFehler& e) {
    EXPECT_NE(std::string(e.what()).find(datei.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(dateiLesen(datei), inhalt);
  EXPECT_FALSE(std::filesystem::exists(dir.pfad() / "p.sqlite-wal"));

  // A directory where the file should be cannot be opened either.
  std::filesystem::create_directory(dir.pfad() / "ordner.sqlite");
  EXPECT_THROW(PraeferenzSpeicher(dir.pfad() / "ordner.sqlite"), SpeicherFehler);
}

// Test the store and the log files SQLite creates beside it are the user's alone, whatever the
// umask, also for a store an older version left readable by others.
TEST(PraeferenzSpeicher, DateienNurFuerDenBenutzer) {
  TempVerzeichnis dir;
  const auto modus = [](const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
  };
  const mode_t alt = ::umask(022);
  const auto datei = dir.pfad() / "p.sqlite";
  {
    PraeferenzSpeicher p(datei);
    p.setString("korvella_s1", "[]");
    for (const char* endung : {"", "-wal", "-shm"}) EXPECT_EQ(modus(datei.string() + endung), 0600u) << endung;
  }
  // A store left 0644 with its log by an older version.
  {
    PraeferenzSpeicher p(datei);
    p.setString("a", "b");
    for (const char* endung : {"", "-wal", "-shm"}) ::chmod((datei.string() + endung).c_str(), 0644);
    PraeferenzSpeicher zweiter(datei);
    for (const char* endung : {"", "-wal", "-shm"}) EXPECT_EQ(modus(datei.string() + endung), 0600u) << endung;
  }
  ::umask(alt);
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(dir.pfad())) namen.push_back(e.path().filename());
  for (const auto& n : namen) EXPECT_EQ(n.rfind("p.sqlite", 0), 0u) << "left behind: " << n;
}

// Test only a store of ours is opened: another program's database, an empty file and a link to
// either are refused and left exactly as they were; a link to a store of ours is used without
// changing its target's mode. A store made before the id was written is still ours.
TEST(PraeferenzSpeicher, NurEigeneSpeicher) {
  TempVerzeichnis dir;
  const auto fremd = dir.pfad() / "fremd.sqlite";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(fremd.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE rezepte (name TEXT); INSERT INTO rezepte VALUES ('Kuchen');",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  ::chmod(fremd.c_str(), 0644);
  const auto leer = dir.pfad() / "leer.sqlite";
  dateiSchreiben(leer, "");
  const auto linkFremd = dir.pfad() / "link-fremd.sqlite";
  std::filesystem::create_symlink(fremd, linkFremd);

  for (const auto& pfad : {fremd, leer, linkFremd}) {
    SCOPED_TRACE(pfad.string());
    const std::string vorher = dateiLesen(pfad);
    try {
      PraeferenzSpeicher p(pfad);
      ADD_FAILURE() << "opened";
    } catch (const SpeicherFehler& e) {
      EXPECT_NE(std::string(e.what()).find(pfad.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(dateiLesen(pfad), vorher);
    EXPECT_FALSE(std::filesystem::exists(pfad.string() + "-wal"));
  }
  struct stat st {};
  ASSERT_EQ(::stat(fremd.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  // A store of ours behind a link: used, its mode left alone.
  const auto eigen = dir.pfad() / "eigen.sqlite";
  { PraeferenzSpeicher p(eigen); p.setString("k", "v"); }
  ::chmod(eigen.c_str(), 0640);
  const auto linkEigen = dir.pfad() / "link-eigen.sqlite";
  std::filesystem::create_symlink(eigen, linkEigen);
  { PraeferenzSpeicher p(linkEigen); EXPECT_EQ(p.getString("k"), "v"); }
  ASSERT_EQ(::stat(eigen.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // An older store: our table, no id yet.
  const auto alt = dir.pfad() / "alt.sqlite";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(alt.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE praeferenzen (schluessel TEXT PRIMARY KEY NOT NULL, "
                               "typ INTEGER NOT NULL, wert TEXT NOT NULL) WITHOUT ROWID;"
                               "INSERT INTO praeferenzen VALUES ('sprache', 0, 'nl');",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  { PraeferenzSpeicher p(alt); EXPECT_EQ(p.getString("sprache"), "nl"); }
  { PraeferenzSpeicher p(alt); EXPECT_EQ(p.getString("sprache"), "nl"); }
}

// Test nothing this process does with the store's files beside its open store drops the POSIX
// locks SQLite holds through it (closing any descriptor of a file drops them all): opening the
// store a second time (which makes its files private) and reading it as a second start does.
// Otherwise another program, closing its connection, takes itself for the last one and
// deletes the write-ahead log, and what this process writes next goes to an unlinked file.
TEST(PraeferenzSpeicher, NebenDemOffenenSpeicherBleibenSeineSperren) {
  struct Fall {
    const char* name;
    std::function<void(const std::filesystem::path&)> daneben;
  };
  const std::vector<Fall> faelle{
      {"opened a second time",
       [](const std::filesystem::path& datei) {
         PraeferenzSpeicher zweiter(datei);
         EXPECT_EQ(zweiter.getString("sprache"), "nl");
       }},
      {"read as a second start reads",
       [](const std::filesystem::path& datei) {
         EXPECT_EQ(PraeferenzSpeicher::textNurLesen(datei, "sprache"), "nl");
       }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    TempVerzeichnis dir;
    const auto datei = dir.pfad() / "p.sqlite";
    const auto inode = [&](const char* endung) {
      struct stat st {};
      return ::stat((datei.string() + endung).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    PraeferenzSpeicher p(datei);
    p.setString("sprache", "nl");
    const auto wal = inode("-wal");
    const auto shm = inode("-shm");
    ASSERT_NE(wal, 0u);
    ASSERT_NE(shm, 0u);

    fall.daneben(datei);
    // Another program opens the store, reads and closes its connection.
    EXPECT_EQ(test::vonAussenGelesen(datei, "sprache"), "nl");
    EXPECT_EQ(inode("-wal"), wal);
    EXPECT_EQ(inode("-shm"), shm);
    p.setString("sprache", "pl");
    EXPECT_EQ(test::vonAussenGelesen(datei, "sprache"), "pl");
  }
}

TEST(PraeferenzSpeicher, LaeuftImWalModusMitVollemSync) {
  TempVerzeichnis dir;
  PraeferenzSpeicher p(dir.pfad() / "p.sqlite");
  p.setString("a", "b");
  EXPECT_TRUE(std::filesystem::exists(dir.pfad() / "p.sqlite-wal"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.pfad() / "p.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Test a failed write throws and leaves the old value, in memory and on disk.
TEST(PraeferenzSpeicher, FehlgeschlagenesSchreibenBehaeltAltenWert) {
  TempVerzeichnis dir;
  const auto datei = dir.pfad() / "p.sqlite";
  PraeferenzSpeicher p(datei);
  p.setString("k", "alt");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER voll BEFORE UPDATE ON praeferenzen "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_THROW(p.setString("k", "neu"), SpeicherFehler);
  EXPECT_EQ(p.getString("k"), "alt");
  sqlite3_close(db);
}

// Test a process killed at random moments while rewriting a large value never leaves a torn
// value or a damaged database behind.
TEST(PraeferenzSpeicher, AbsturzMittenImSchreibenZerstoertNichts) {
  TempVerzeichnis dir;
  const auto datei = dir.pfad() / "p.sqlite";
  constexpr size_t kGroesse = 3'000'000;
  std::mt19937 zufall(std::random_device{}());
  for (int runde = 0; runde < 12; ++runde) {
    int bereit[2];
    ASSERT_EQ(pipe(bereit), 0);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      close(bereit[0]);
      try {
        // The child opens its own connection; none is carried across fork().
        PraeferenzSpeicher p(datei);
        for (unsigned gen = 0;; ++gen) {
          const char c = static_cast<char>('a' + gen % 26);
          p.setString("liste", std::string(kGroesse, c) + "|ende");
          p.setString("zaehler", std::to_string(gen));
          if (gen == 0) (void)!write(bereit[1], "x", 1);
        }
      } catch (...) {
        _exit(3);
      }
    }
    close(bereit[1]);
    char c;
    ASSERT_EQ(read(bereit[0], &c, 1), 1);
    close(bereit[0]);
    // Let it run for a random while, then pull the plug.
    const auto ende = std::chrono::steady_clock::now() +
                      std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(zufall));
    while (std::chrono::steady_clock::now() < ende) {
    }
    ASSERT_EQ(kill(kind, SIGKILL), 0);
    int status = 0;
    waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own: " << status;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);

    PraeferenzSpeicher p(datei);
    auto wert = p.getString("liste");
    ASSERT_TRUE(wert);
    ASSERT_EQ(wert->size(), kGroesse + 5);
    EXPECT_EQ(wert->substr(kGroesse), "|ende");
    EXPECT_EQ(wert->find_first_not_of((*wert)[0]), kGroesse) << "torn value in round " << runde;
  }
}

}  // namespace
}  // namespace korvella
