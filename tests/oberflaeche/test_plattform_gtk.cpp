// The states' platform services in the application library reach the plugins only through the
// engine's registry: here fakes stand in the plugins' places.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hilfe/hauptschleife.hpp"
#include "korvella_engine/dienste.hpp"
#include "widgets/plattform_gtk.hpp"

namespace korvella {
namespace {

namespace engine = korvella::engine;

// Drives PlattformGtk's file and URL calls against fakes set under the services' kName, and checks
// both the value handed back and what the service was given. The fixture empties the registry
// around each test, so a test sees only the fakes it sets itself. The file calls are waited for
// with warteBlockierend, and the fake chooser can answer inside the call or from an idle callback,
// which covers both orders of answer and wait. Each test keeps its own shared_ptr where it reads a
// fake's records afterwards.
struct FakeAuswahl : engine::DateiAuswahl {
  // The path the fake hands back; nullopt plays a cancelled dialog.
  std::optional<std::string> antwort;
  bool sofort = false;
  int aufrufe = 0;
  std::string titel;
  std::string vorschlag;
  std::vector<engine::DateiFilter> filter;

  void speichern(GtkWindow*, const std::string& t, const std::string& v,
                 const engine::DateiFilter& f, Antwort a) override {
    ++aufrufe;
    titel = t;
    vorschlag = v;
    filter = {f};
    // Answer last: with sofort set the callback runs inside this call, so the records above must
    // already be complete.
    antworten(std::move(a));
  }
  void oeffnen(GtkWindow*, const std::string& t, const std::vector<engine::DateiFilter>& f,
               Antwort a) override {
    ++aufrufe;
    titel = t;
    filter = f;
    antworten(std::move(a));
  }
  // A real dialog answers later from the main loop; some fakes answer at once.
  void antworten(Antwort a) {
    if (sofort) {
      a(antwort);
      return;
    }
    // The idle callback runs after this function has returned, so the callback and a copy of the
    // answer go on the heap and travel through the gpointer.
    auto* rest = new std::pair<Antwort, std::optional<std::string>>(std::move(a), antwort);
    g_idle_add(
        [](gpointer d) -> gboolean {
          // Takes ownership back, so the pair is freed once the answer is delivered.
          // G_SOURCE_REMOVE matters for the same reason: a second run would use freed memory.
          std::unique_ptr<std::pair<Antwort, std::optional<std::string>>> p(
              static_cast<std::pair<Antwort, std::optional<std::string>>*>(d));
          p->first(p->second);
          return G_SOURCE_REMOVE;
        },
        rest);
  }
};

struct FakeStarter : engine::UrlStarter {
  std::vector<std::string> gestartet;
  // Agrees to every address, so a refusal seen in a test comes from PlattformGtk and not from the
  // service.
  bool kannStarten(const std::string&) override { return true; }
  bool starten(GtkWindow*, const std::string& adresse) override {
    gestartet.push_back(adresse);
    return true;
  }
};

class PlattformGtkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::gtkStarten();
    engine::pluginsLeeren();
  }
  void TearDown() override { engine::pluginsLeeren(); }
};

TEST_F(PlattformGtkTest, SpeichernGibtDenGewaehltenPfadOderNichts) {
  struct Fall {
    const char* was;
    std::optional<std::string> antwort;
    bool sofort;
  };
  const Fall faelle[] = {
      {"chosen, answered later", "/home/a/liste.csv", false},
      {"chosen, answered at once", "/home/a/liste.csv", true},
      {"cancelled", std::nullopt, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    // A new fake for each case starts aufrufe at 0, so the check for exactly one call holds in
    // every round.
    auto auswahl = std::make_shared<FakeAuswahl>();
    auswahl->antwort = fall.antwort;
    auswahl->sofort = fall.sofort;
    engine::pluginSetzen(engine::DateiAuswahl::kName, auswahl);

    auto pfad = warteBlockierend(PlattformGtk::dateiSpeichern(
        "Liste exportieren", "korvella_export.csv", {"CSV", {"csv"}, {}}));

    // The fake answers with a string, the call hands back a path; a cancelled dialog has to stay
    // nullopt and not become an empty path.
    EXPECT_EQ(pfad, fall.antwort ? std::optional<std::filesystem::path>(*fall.antwort)
                                 : std::nullopt);
    EXPECT_EQ(auswahl->aufrufe, 1);
    EXPECT_EQ(auswahl->titel, "Liste exportieren");
    EXPECT_EQ(auswahl->vorschlag, "korvella_export.csv");
    ASSERT_EQ(auswahl->filter.size(), 1u);
    EXPECT_EQ(auswahl->filter[0].endungen, std::vector<std::string>{"csv"});
  }
}

TEST_F(PlattformGtkTest, OhneDateiAuswahlGibtEsNichts) {
  // SetUp left the registry empty: the wait must still end, with no path.
  EXPECT_EQ(warteBlockierend(PlattformGtk::dateiOeffnen("Import", {{"CSV", {"csv"}, {}}})),
            std::nullopt);
  // A service of another kind under the name does not count either.
  engine::pluginSetzen(engine::DateiAuswahl::kName, std::make_shared<FakeStarter>());
  EXPECT_EQ(warteBlockierend(PlattformGtk::bildAuswaehlen("Foto")), std::nullopt);
}

TEST_F(PlattformGtkTest, BildAuswahlBietetNurBilderAn) {
  auto auswahl = std::make_shared<FakeAuswahl>();
  auswahl->antwort = "/home/a/Bilder/IMG_0001.JPG";
  engine::pluginSetzen(engine::DateiAuswahl::kName, auswahl);

  auto pfad = warteBlockierend(PlattformGtk::bildAuswaehlen("Foto wählen"));

  EXPECT_EQ(pfad, std::filesystem::path("/home/a/Bilder/IMG_0001.JPG"));
  ASSERT_EQ(auswahl->filter.size(), 1u);
  EXPECT_EQ(auswahl->filter[0].mimeTypen, std::vector<std::string>{"image/*"});
  // Searched for and not compared as a whole, because the image filter may list further endings.
  EXPECT_NE(std::find(auswahl->filter[0].endungen.begin(), auswahl->filter[0].endungen.end(),
                      "jpg"),
            auswahl->filter[0].endungen.end());
}

TEST_F(PlattformGtkTest, StartetNurWebUndMailAdressen) {
  auto starter = std::make_shared<FakeStarter>();
  engine::pluginSetzen(engine::UrlStarter::kName, starter);
  struct Fall {
    const char* adresse;
    bool erlaubt;
  };
  const Fall faelle[] = {
      {"https://korvella.de/download", true},
      {"http://example.org", true},
      {"mailto:support@korvella.de?subject=Hilfe", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"", false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.adresse);
    // One starter serves all cases; without clearing, addresses started earlier would count in the
    // size check below.
    starter->gestartet.clear();
    EXPECT_EQ(PlattformGtk::kannUrlStarten(fall.adresse), fall.erlaubt);
    EXPECT_EQ(PlattformGtk::urlStarten(fall.adresse), fall.erlaubt);
    EXPECT_EQ(starter->gestartet.size(), fall.erlaubt ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korvella
