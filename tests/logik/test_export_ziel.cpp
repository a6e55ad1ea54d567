// Export targets that would replace the program's own files: the store, its log files, the key
// file, the documents and backups, also when reached through a link or ".."; files of the
// user's in the data directory stay the user's.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "logik/export_ziel.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella {
namespace {

namespace fs = std::filesystem;

// Test which targets are refused, from outside and inside the data directory.
TEST(ExportZiel, NieInDieEigenenDaten) {
  test::TempVerzeichnis tmp;
  const fs::path daten = tmp.pfad() / "korvellapp";
  const fs::path aussen = tmp.pfad() / "export";
  fs::create_directories(daten / "dokumente" / "fotos");
  fs::create_directories(aussen);
  test::dateiSchreiben(daten / "praeferenzen.sqlite", "SQLite format 3");
  test::dateiSchreiben(aussen / "alt.csv", "x");
  fs::create_symlink(daten / "praeferenzen.sqlite", aussen / "verweis.csv");
  fs::create_symlink(daten, aussen / "ordner");
  // A folder whose name only starts like the data directory's is elsewhere.
  fs::create_directories(tmp.pfad() / "korvellapp2");

  struct Fall {
    fs::path ziel;
    bool abgelehnt;
  };
  const Fall faelle[] = {
      {daten / "praeferenzen.sqlite", true},
      {daten / "praeferenzen.sqlite-wal", true},
      {daten / "praeferenzen.sqlite-shm", true},
      {daten / "geheimnisse.json", true},
      {daten / "praeferenzen.sqlite-journal", true},
      {daten / "korvellapp.lock", true},
      {daten / "geheimnisse.json.neu", true},
      {daten / "dokumente" / "fotos" / "foto_1.jpg", true},
      {daten / "dokumente", true},
      {daten / "sicherung" / "korvella_s1.json", true},
      {daten / "liste.csv", false},
      {daten / "andere" / "praeferenzen.sqlite", false},
      {daten, true},
      {aussen / ".." / "korvellapp" / "praeferenzen.sqlite", true},
      {aussen / "verweis.csv", true},
      {aussen / "ordner" / "praeferenzen.sqlite", true},
      {aussen / "alt.csv", false},
      {aussen / "neu.csv", false},
      {aussen / "fehlt" / "neu.csv", false},
      {tmp.pfad() / "korvellapp2" / "liste.csv", false},
      {tmp.pfad() / "korvellapp.csv", false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(exportZielIstEigeneDatei(f.ziel, daten), f.abgelehnt) << f.ziel;

  // Relative to the folder the command was started in.
  const fs::path vorher = fs::current_path();
  fs::current_path(aussen);
  EXPECT_TRUE(exportZielIstEigeneDatei("../korvellapp/praeferenzen.sqlite-wal", daten));
  EXPECT_FALSE(exportZielIstEigeneDatei("liste.csv", daten));
  fs::current_path(vorher);
}

// Test the refusal names the data directory, in the user's words; nothing for other targets.
TEST(ExportZiel, AblehnungNenntDenOrdner) {
  test::TempDatenVerzeichnis daten;
  const auto t = [](const std::string& k) { return k == "export_ziel_eigene_daten" ? "nicht ({ordner})" : k; };
  EXPECT_EQ(exportZielAblehnung(daten.pfad() / "praeferenzen.sqlite", t), "nicht (" + daten.pfad().string() + ")");
  EXPECT_FALSE(exportZielAblehnung(daten.pfad().parent_path() / "liste.csv", t));
}

}  // namespace
}  // namespace korvella
