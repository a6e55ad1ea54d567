// The stored choice of online translation service and where its access keys live.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// Test a secret file we cannot read is never overwritten, and the key then stays where it was.
TEST_F(UebersetzerWahlTest, KaputteGeheimDateiBleibtUndSchluesselGehtNichtVerloren) {
  test::dateiSchreiben(geheim.dateiPfad(), "kein json");
  prefs->setString("deepl_api_key", "k-1");
  MlTranslator::initialize(*prefs, geheim);
  EXPECT_EQ(test::dateiLesen(geheim.dateiPfad()), "kein json");
  EXPECT_EQ(prefs->getString("deepl_api_key"), "k-1");
  EXPECT_EQ(MlTranslator::deeplApiKey(), "k-1");
}

TEST(GeheimSpeicher, GekuerztZeigtNieDenGanzenSchluessel) {
  EXPECT_EQ(geheimnisGekuerzt(""), "");
  EXPECT_EQ(geheimnisGekuerzt("12345678"), "…");
  EXPECT_EQ(geheimnisGekuerzt("abcd-efgh-ijkl"), "abcd…ijkl");
}

}  // namespace
}  // namespace korvella
