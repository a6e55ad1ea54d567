// The stored choice of online translation service and where its access keys live.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "logik/geheim_speicher.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ml_translator.hpp"

namespace korvella {
namespace {

class UebersetzerWahlTest : public ::testing::Test {
 protected:
  void SetUp() override { MlTranslator::zuruecksetzen(); }
  void TearDown() override { MlTranslator::zuruecksetzen(); }

  test::TempVerzeichnis dir;
  std::filesystem::path datei = dir.pfad() / "p.sqlite";
  std::unique_ptr<PraeferenzSpeicher> prefs = std::make_unique<PraeferenzSpeicher>(datei);
  GeheimSpeicher geheim{dir.pfad(), GeheimSpeicher::Ort::nurDatei};
};

TEST_F(UebersetzerWahlTest, LeererSpeicherGibtMyMemoryUndLeereSchluessel) {
  MlTranslator::initialize(*prefs, geheim);
  EXPECT_EQ(MlTranslator::_aktuellerUebersetzer, UebersetzerTyp::mymemory);
  EXPECT_EQ(MlTranslator::deeplApiKey(), "");
  EXPECT_EQ(MlTranslator::libreApiKey(), "");
  EXPECT_TRUE(MlTranslator::_initialized);
}

TEST_F(UebersetzerWahlTest, GespeicherteWahl) {
  struct Fall {
    const char* gespeichert;
    UebersetzerTyp erwartet;
  };
  for (const Fall& f : {Fall{"deepl", UebersetzerTyp::deepl},
                        Fall{"libretranslate", UebersetzerTyp::libretranslate},
                        Fall{"mymemory", UebersetzerTyp::mymemory},
                        Fall{"google", UebersetzerTyp::mymemory},
                        Fall{"DeepL", UebersetzerTyp::mymemory}}) {
    MlTranslator::zuruecksetzen();
    MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::libretranslate;
    prefs->setString("uebersetzer_typ", f.gespeichert);
    MlTranslator::initialize(*prefs, geheim);
    EXPECT_EQ(MlTranslator::_aktuellerUebersetzer, f.erwartet) << f.gespeichert;
  }
}

TEST_F(UebersetzerWahlTest, ZweitesInitialisierenAendertNichts) {
  MlTranslator::initialize(*prefs, geheim);
  prefs->setString("uebersetzer_typ", "deepl");
  MlTranslator::initialize(*prefs, geheim);
  EXPECT_EQ(MlTranslator::_aktuellerUebersetzer, UebersetzerTyp::mymemory);
}

TEST_F(UebersetzerWahlTest, WahlWirdGespeichertUndGiltBeimNaechstenStart) {
  MlTranslator::initialize(*prefs, geheim);
  MlTranslator::setUebersetzer(UebersetzerTyp::deepl);
  EXPECT_EQ(MlTranslator::_aktuellerUebersetzer, UebersetzerTyp::deepl);
  EXPECT_EQ(prefs->getString("uebersetzer_typ"), "deepl");
  MlTranslator::zuruecksetzen();
  MlTranslator::initialize(*prefs, geheim);
  EXPECT_EQ(MlTranslator::_aktuellerUebersetzer, UebersetzerTyp::deepl);
}

// Test keys found in clear text move into the private secret file and leave the store.
TEST_F(UebersetzerWahlTest, KlartextSchluesselZiehenInDenGeheimSpeicher) {
  prefs->setString("deepl_api_key", "deepl-geheim-1234:fx");
  prefs->setString("libre_api_key", "libre-geheim-5678");
  MlTranslator::initialize(*prefs, geheim);
  EXPECT_FALSE(prefs->containsKey("deepl_api_key"));
  EXPECT_FALSE(prefs->containsKey("libre_api_key"));
  // Right away, store still open (a kill now must not leave them behind): neither the file nor
  // its log holds them any more.
  for (const char* endung : {"", "-wal"}) {
    const std::string roh = test::dateiLesen(datei.string() + endung);
    EXPECT_EQ(roh.find("deepl-geheim"), std::string::npos) << endung;
    EXPECT_EQ(roh.find("libre-geheim"), std::string::npos) << endung;
  }
  EXPECT_EQ(MlTranslator::deeplApiKey(), "deepl-geheim-1234:fx");
  EXPECT_EQ(MlTranslator::libreApiKey(), "libre-geheim-5678");

  struct stat st{};
  ASSERT_EQ(::stat(geheim.dateiPfad().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The next run reads them from the secret store.
  MlTranslator::zuruecksetzen();
  MlTranslator::initialize(*prefs, geheim);
  EXPECT_EQ(MlTranslator::deeplApiKey(), "deepl-geheim-1234:fx");
  // And the clear-text copy is really gone from the database file.
  prefs.reset();
  EXPECT_EQ(test::dateiLesen(datei).find("deepl-geheim"), std::string::npos);
}

// Test a secret file we cannot read (not JSON, or nested far too deeply) is never overwritten,
// and the key then stays where it was.
TEST_F(UebersetzerWahlTest, KaputteGeheimDateiBleibtUndSchluesselGehtNichtVerloren) {
  const std::string faelle[] = {
      "kein json",
      "{\"deepl_api_key\":" + std::string(65000, '[') + std::string(65000, ']') + "}",
  };
  for (const auto& inhalt : faelle) {
    MlTranslator::zuruecksetzen();
    test::dateiSchreiben(geheim.dateiPfad(), inhalt);
    prefs->setString("deepl_api_key", "k-1");
    MlTranslator::initialize(*prefs, geheim);
    EXPECT_EQ(test::dateiLesen(geheim.dateiPfad()), inhalt);
    EXPECT_EQ(prefs->getString("deepl_api_key"), "k-1");
    EXPECT_EQ(MlTranslator::deeplApiKey(), "k-1");
    EXPECT_FALSE(geheim.lesen("deepl_api_key"));
  }
}

// Test a key file that is endless or too large is read only to its limit, is neither used nor
// overwritten, and says why; a damaged one is kept too.
TEST(GeheimSpeicher, DateiMitGrenze) {
  struct Fall {
    const char* name;
    std::function<void(const std::filesystem::path&)> anlegen;
    const char* grund;
  };
  const Fall faelle[] = {
      {"device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "larger than 1 MiB"},
      {"large", [](const auto& p) {
         test::dateiSchreiben(p, "{\"deepl_api_key\":\"" + std::string(GeheimSpeicher::kMaxDateiBytes, 'k') + "\"}");
       }, "larger than 1 MiB"},
      {"damaged", [](const auto& p) { test::dateiSchreiben(p, "{\"deepl_api_key\":"); }, "holds no keys"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::TempVerzeichnis dir;
    GeheimSpeicher geheim{dir.pfad(), GeheimSpeicher::Ort::nurDatei};
    f.anlegen(geheim.dateiPfad());
    const auto vorher = std::filesystem::symlink_status(geheim.dateiPfad());
    EXPECT_FALSE(geheim.lesen("deepl_api_key"));
    EXPECT_FALSE(geheim.schreiben("deepl_api_key", "neu"));
    EXPECT_FALSE(geheim.loeschen("deepl_api_key"));
    const auto fehler = geheim.dateiFehler();
    ASSERT_TRUE(fehler);
    EXPECT_NE(fehler->find(f.grund), std::string::npos) << *fehler;
    EXPECT_EQ(std::filesystem::symlink_status(geheim.dateiPfad()).type(), vorher.type());
  }
  test::TempVerzeichnis dir;
  GeheimSpeicher geheim{dir.pfad(), GeheimSpeicher::Ort::nurDatei};
  EXPECT_FALSE(geheim.dateiFehler());
  EXPECT_TRUE(geheim.schreiben("deepl_api_key", "k-1"));
  EXPECT_EQ(geheim.lesen("deepl_api_key"), "k-1");
  EXPECT_FALSE(geheim.dateiFehler());
}

// Test a key is shown with at most a quarter of its characters and never more than four, cut
// on character boundaries.
TEST(GeheimSpeicher, GekuerztZeigtNieDenGanzenSchluessel) {
  const std::pair<std::string, std::string> faelle[] = {
      {"", ""},
      {"abc", "…"},
      {"abcdefg", "a…"},
      {"123456789", "1…9"},
      {"abcd-efgh-ijkl", "ab…l"},
      {"abcd-efgh-ijkl-mnop", "ab…op"},
      {"deepl-geheim-1234:fx-0123456789abcdef", "de…ef"},
      {"\u00e4\u00f6\u00fc\u00df\u00e4\u00f6\u00fc\u00df", "\u00e4…\u00df"},
      {"\U0001F511\U0001F511\U0001F511\U0001F511x", "\U0001F511…"},
  };
  for (const auto& [schluessel, gezeigt] : faelle)
    EXPECT_EQ(geheimnisGekuerzt(schluessel), gezeigt) << schluessel;
}

}  // namespace
}  // namespace korvella
