// The update check: how versions compare, how the server's document is read, and that every
// failure ends silently. Real HTTP against a fake server on 127.0.0.1.
#include <gtest/gtest.h>

#include <gio/gio.h>

#include "fakes/fake_update_oberflaeche.hpp"
#include "fakes/gzip_gepolstert.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/update_pruefung.hpp"
#include "testhilfe/fake_dienst_server.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "version.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;

// Test versions compare as numbers, part by part, over the first three parts only.
TEST(AppVersion, IsNewer) {
  EXPECT_EQ(AppVersion::version, "1.0.4");
  struct Fall {
    const char* remote;
    bool neuer;
  };
  for (const Fall& f : {Fall{"1.0.5", true}, Fall{"1.1.0", true}, Fall{"2.0.0", true},
                        Fall{"1.0.4", false}, Fall{"1.0.3", false}, Fall{"0.9.9", false},
                        Fall{"1.0.10", true}, Fall{"1.0", false}, Fall{"1.0.5-beta", false},
                        Fall{"1.0.5.1", true}, Fall{"1.0.4.9", false}, Fall{"1.0.5.x", false},
                        Fall{"", false}, Fall{"1..5", false}, Fall{" 1.0.5", false},
                        Fall{"+1.0.5", false}, Fall{"-1.0.5", false},
                        Fall{"1.0.99999999999999999999999", false}, Fall{"v1.0.5", false}})
    EXPECT_EQ(AppVersion::isNewer(f.remote), f.neuer) << f.remote;
  // A damaged own version never claims anything is newer.
  EXPECT_FALSE(AppVersion::isNewer("1.0", "2.0.0"));
}

// Test the document: members of another type end the check; a download address that is not
// plain http(s) is dropped, so the dialog offers nothing to open.
TEST(UpdateDokument, Lesen) {
  struct Fall {
    const char* text;
    std::optional<UpdateDokument> erwartet;
  };
  const std::string web = "https://example.org/korvella-1.0.5.tar.gz";
  for (const Fall& f : {
           Fall{R"({"version":"1.0.5","download_linux":"https://example.org/korvella-1.0.5.tar.gz","x":1})",
                UpdateDokument{"1.0.5", web}},
           Fall{R"({"version":"1.0.5"})", UpdateDokument{"1.0.5", std::nullopt}},
           Fall{R"({"version":"1.0.5","download_linux":"HTTP://example.org/a"})",
                UpdateDokument{"1.0.5", "HTTP://example.org/a"}},
           Fall{R"({"version":"1.0.5","download_linux":"file:///etc/passwd"})",
                UpdateDokument{"1.0.5", std::nullopt}},
           Fall{R"j({"version":"1.0.5","download_linux":"javascript:alert(1)"})j",
                UpdateDokument{"1.0.5", std::nullopt}},
           Fall{R"({"version":"1.0.5","download_linux":"https:///ohne-host"})",
                UpdateDokument{"1.0.5", std::nullopt}},
           Fall{R"({"version":"1.0.5","download_linux":"https://a.org/x\nb"})",
                UpdateDokument{"1.0.5", std::nullopt}},
           Fall{R"({"version":"1.0.5","download_linux":""})", UpdateDokument{"1.0.5", std::nullopt}},
           Fall{R"({"version":105})", std::nullopt},
           Fall{R"({"version":"1.0.5","download_linux":7})", std::nullopt},
           Fall{R"({"version":"1.0.5","download_linux":null})", std::nullopt},
           Fall{R"({"download_linux":"https://example.org"})", std::nullopt},
           Fall{R"(["1.0.5"])", std::nullopt},
           Fall{R"({"version":"1.0.5")", std::nullopt},
           Fall{"<html>Not found</html>", std::nullopt},
           Fall{"", std::nullopt},
       })
    EXPECT_EQ(updateDokumentLesen(f.text), f.erwartet) << f.text;
}

// A valid document padded with `n` spaces, gzipped: a few kilobytes on the wire.
std::string gezippterLangerText(std::size_t n) {
  return test::gzipGepolstert(R"({"version":"9.9.9",)", n, R"("x":1})");
}

class UpdatePruefungTest : public ::testing::Test {
 protected:
  void SetUp() override { prefs().setString(schluessel::kUpdateUrl, server.basis()); }
  void TearDown() override { PraeferenzSpeicher::instanzSchliessen(); }

  static PraeferenzSpeicher& prefs() { return PraeferenzSpeicher::instanz(); }

  void pruefen(std::chrono::milliseconds limit = kUpdateZeitLimit) {
    warteBlockierend(_checkForUpdates(prefs(), ui, limit));
  }

  test::TempDatenVerzeichnis daten;
  test::FakeDienstServer server;
  std::shared_ptr<test::FakeUpdateOberflaeche> ui = std::make_shared<test::FakeUpdateOberflaeche>();
};

// Test a newer version is offered with its download, which "Jetzt aktualisieren" opens; the
// request is one GET of the document under the configured address.
TEST_F(UpdatePruefungTest, NeuereVersionWirdAngeboten) {
  prefs().setString(schluessel::kUpdateUrl, server.basis() + "/");
  server.antworte(200, R"({"version":"1.0.5","download_linux":"https://example.org/k.tar.gz"})");
  ui->jetztAktualisieren = true;
  pruefen();
  ASSERT_EQ(server.anfragen().size(), 1u);
  EXPECT_EQ(server.anfragen()[0].methode, "GET");
  EXPECT_EQ(server.anfragen()[0].pfad, "/einkaufsliste/version.json");
  ASSERT_EQ(ui->dialoge.size(), 1u);
  EXPECT_EQ(ui->dialoge[0].version, "1.0.5");
  EXPECT_EQ(ui->dialoge[0].downloadLinux, "https://example.org/k.tar.gz");
  EXPECT_EQ(ui->geoeffnet, std::vector<std::string>{"https://example.org/k.tar.gz"});

  // "Später" opens nothing; the next check offers the version again.
  ui->jetztAktualisieren = false;
  pruefen();
  EXPECT_EQ(ui->dialoge.size(), 2u);
  EXPECT_EQ(ui->geoeffnet.size(), 1u);
}

// Test a document without a usable download address gives the dialog with nothing to open,
// even when the user asks to update.
TEST_F(UpdatePruefungTest, OhneDownloadAdresse) {
  ui->jetztAktualisieren = true;
  for (const char* koerper :
       {R"({"version":"2.0.0"})", R"({"version":"2.0.0","download_linux":"file:///tmp/x.sh"})",
        R"j({"version":"2.0.0","download_linux":"javascript:alert(1)"})j"}) {
    server.antworte(200, koerper);
    pruefen();
  }
  ASSERT_EQ(ui->dialoge.size(), 3u);
  for (const auto& d : ui->dialoge) EXPECT_EQ(d.downloadLinux, std::nullopt);
  EXPECT_TRUE(ui->geoeffnet.empty());
}

// Test the check stays silent for the same or an older version and for every kind of failure.
TEST_F(UpdatePruefungTest, StillBeiGleichAelterUndFehlern) {
  struct Fall {
    const char* name;
    unsigned status;
    std::string koerper;
  };
  const Fall faelle[] = {
      {"gleich", 200, R"({"version":"1.0.4","download_linux":"https://example.org/a"})"},
      {"aelter", 200, R"({"version":"0.9.9","download_linux":"https://example.org/a"})"},
      {"kein JSON", 200, "<html>version 9.9.9</html>"},
      {"abgeschnitten", 200, R"({"version":"9.9.9")"},
      {"Zahl statt Text", 200, R"({"version":999})"},
      {"Download keine Zeichenkette", 200, R"({"version":"9.9.9","download_linux":["x"]})"},
      {"404", 404, R"({"version":"9.9.9"})"},
      {"500", 500, R"({"version":"9.9.9"})"},
      {"zu gross", 200,
       R"({"version":"9.9.9","x":")" + std::string(kUpdateHoechstGroesse, 'a') + "\"}"},
  };
  for (const Fall& f : faelle) {
    server.antworte(f.status, f.koerper);
    pruefen();
    EXPECT_TRUE(ui->dialoge.empty()) << f.name;
  }
  EXPECT_EQ(server.anfragen().size(), std::size(faelle));
  EXPECT_TRUE(ui->geoeffnet.empty());
}

// Test a small gzip answer that inflates to a valid but huge document is dropped.
TEST_F(UpdatePruefungTest, GzipBombe) {
  test::FakeDienstServer::Antwort a;
  a.kopfzeilen = {{"Content-Encoding", "gzip"}};
  // Below the limit the same document is read.
  a.koerper = gezippterLangerText(1024);
  server.antworte(a);
  pruefen();
  EXPECT_EQ(ui->dialoge.size(), 1u);

  a.koerper = gezippterLangerText(64 * 1024 * 1024);
  ASSERT_LT(a.koerper.size(), 200u * 1024);
  server.antworte(a);
  pruefen();
  EXPECT_EQ(server.anfragen().size(), 2u);
  EXPECT_EQ(ui->dialoge.size(), 1u);
}

// Test a server that never answers ends the check at the time limit.
TEST_F(UpdatePruefungTest, ZeitUeberschreitung) {
  test::FakeDienstServer::Antwort a;
  a.nie = true;
  server.antworte(a);
  const auto start = std::chrono::steady_clock::now();
  pruefen(300ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(server.anfragen().size(), 1u);
  EXPECT_TRUE(ui->dialoge.empty());
}

// Test nothing is offered once the screen that started the check is gone.
TEST_F(UpdatePruefungTest, SeiteNichtMehrAngezeigt) {
  server.antworte(200, R"({"version":"1.0.5"})");
  ui->angezeigt = false;
  pruefen();
  EXPECT_EQ(server.anfragen().size(), 1u);
  EXPECT_TRUE(ui->dialoge.empty());
}

// Test without a configured address (the default) no request goes out at all, and an address
// that is not http(s) sends nothing either.
TEST_F(UpdatePruefungTest, OhneAdresseKeineAnfrage) {
  server.antworte(200, R"({"version":"9.9.9"})");
  prefs().remove(schluessel::kUpdateUrl);
  pruefen();
  prefs().setString(schluessel::kUpdateUrl, "  ");
  pruefen();
  prefs().setString(schluessel::kUpdateUrl, "file:///tmp");
  pruefen();
  // Whatever would have gone out is due by now.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  EXPECT_TRUE(server.anfragen().empty());
  EXPECT_TRUE(ui->dialoge.empty());
}

}  // namespace
}  // namespace korvella
