// The preference store on a disk that takes no writes (full, or a read-only directory): it
// opens for reading, a write says why it failed without naming the key, and writes work again
// once the disk takes them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "testhilfe/voller_datentraeger.hpp"

namespace korvella {
namespace {

using test::TempVerzeichnis;
using test::VollerDatentraeger;

// Test a full disk, with the store closed cleanly (no log files; a writable open has to make
// them and cannot) and with another connection holding the log open (its newest value still
// in the log): the values read, a write fails as "the disk is full" without its key in the
// message, and once there is room the write goes through.
TEST(VollerDatentraeger, LesenGehtSchreibenSagtWarumUndKlapptDanach) {
  struct Fall {
    const char* name;
    bool schreiberOffen;
  };
  for (const Fall f : {Fall{"closed cleanly", false}, Fall{"log held open", true}}) {
    SCOPED_TRACE(f.name);
    TempVerzeichnis dir;
    const auto datei = dir.pfad() / "p.sqlite";
    std::unique_ptr<PraeferenzSpeicher> schreiber = std::make_unique<PraeferenzSpeicher>(datei);
    schreiber->setString("supermaerkte", "[\"Lidl\"]");
    schreiber->setString("korvella_s1", "[1]");
    if (!f.schreiberOffen) schreiber.reset();

    VollerDatentraeger voll;
    std::unique_ptr<PraeferenzSpeicher> p;
    ASSERT_NO_THROW(p = std::make_unique<PraeferenzSpeicher>(datei));
    EXPECT_EQ(p->getString("supermaerkte"), "[\"Lidl\"]");
    EXPECT_EQ(p->getString("korvella_s1"), "[1]");
    try {
      p->setString("korvella_s1", std::string(100'000, 'x'));
      ADD_FAILURE() << "the write went through";
    } catch (const SpeicherFehler& e) {
      EXPECT_TRUE(e.beimSchreiben());
      EXPECT_EQ(e.hindernis(), SchreibHindernis::voll);
      EXPECT_NE(std::string(e.what()).find("the disk is full"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("korvella_s1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(p->letztesHindernis(), SchreibHindernis::voll);
    EXPECT_EQ(p->getString("korvella_s1"), "[1]");

    voll.freigeben();
    ASSERT_NO_THROW(p->setString("korvella_s1", "[2]"));
    EXPECT_FALSE(p->nurLesen());
    EXPECT_EQ(p->letztesHindernis(), SchreibHindernis::keins);
    p.reset();
    schreiber.reset();
    EXPECT_EQ(PraeferenzSpeicher(datei).getString("korvella_s1"), "[2]");
  }
}

// Test a data directory that cannot be written: the store opens for reading only and a write
// says the directory is read-only. Root writes anywhere, so the store is handed to an ordinary
// user in a child process there.
TEST(VollerDatentraeger, SchreibgeschuetzterOrdnerOeffnetNurLesend) {
  TempVerzeichnis dir;
  const auto datei = dir.pfad() / "p.sqlite";
  { PraeferenzSpeicher(datei).setString("sprache", "pl"); }
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    int fehler = 0;
    if (::geteuid() == 0) {
      const uid_t niemand = 65534;
      if (::chown(dir.pfad().c_str(), niemand, niemand) != 0 ||
          ::chown(datei.c_str(), niemand, niemand) != 0 || ::setgid(niemand) != 0 ||
          ::setuid(niemand) != 0)
        ::_exit(100);
    }
    ::chmod(dir.pfad().c_str(), 0500);
    try {
      PraeferenzSpeicher p(datei);
      if (!p.nurLesen()) fehler |= 1;
      if (p.getString("sprache") != "pl") fehler |= 2;
      try {
        p.setString("sprache", "en");
        fehler |= 4;
      } catch (const SpeicherFehler& e) {
        if (e.hindernis() != SchreibHindernis::schreibgeschuetzt || !e.beimSchreiben()) fehler |= 8;
        if (std::string(e.what()).find("read-only") == std::string::npos) fehler |= 16;
      }
    } catch (const std::exception& e) {
      fehler |= 32;
    }
    ::_exit(fehler);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  ::chmod(dir.pfad().c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 not read-only, 2 value, 4 write went through, "
                                       "8 wrong reason, 16 message, 32 did not open, 100 setup";
  EXPECT_EQ(PraeferenzSpeicher(datei).getString("sprache"), "pl");
}

}  // namespace
}  // namespace korvella
