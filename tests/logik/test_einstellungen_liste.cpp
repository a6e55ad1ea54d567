// The settings page and the shopping list share one settings object: a change on the settings
// page redraws the list at once, and "Bildschirm immer an" switches the wake lock exactly once.
#include <gtest/gtest.h>

#include "logik/einstellungen_state.hpp"
#include "logik/fakes/listen_umgebung.hpp"

namespace korvella {
namespace {

class StilleOberflaeche : public EinstellungenOberflaeche {
 public:
  void neuZeichnen() override {}
  bool istAngezeigt() const override { return true; }
  void zeigeNachricht(const std::string&) override {}
  bool urlStarten(const std::string&) override { return false; }
};

class EinstellungenUndListe : public ::testing::Test, protected test::ListenUmgebung {};

// Test the list redraws for every change made on the settings page, and the wake lock follows
// "Bildschirm immer an" once per change, not for other settings.
TEST_F(EinstellungenUndListe, ListeFolgt) {
  bestand();
  starten();
  StilleOberflaeche seite;
  EinstellungenState einstellungsSeite(einstellungen, *prefs, seite);
  const auto aufrufeVorher = plattform.aufrufe;

  int vorher = ui.neuGezeichnet;
  einstellungsSeite.setSchalter(Einstellung::produktChipsAnzeigen, false);
  EXPECT_GT(ui.neuGezeichnet, vorher);
  vorher = ui.neuGezeichnet;
  einstellungsSeite.setAuswahl(Einstellung::chipsSortierung, std::string("absteigend"));
  EXPECT_GT(ui.neuGezeichnet, vorher);
  EXPECT_EQ(plattform.aufrufe, aufrufeVorher);

  einstellungsSeite.setSchalter(Einstellung::bildschirmAn, true);
  einstellungsSeite.setSchalter(Einstellung::autokorrektur, false);
  einstellungsSeite.setSchalter(Einstellung::bildschirmAn, false);
  auto erwartet = aufrufeVorher;
  erwartet.push_back("wakelock an");
  erwartet.push_back("wakelock aus");
  EXPECT_EQ(plattform.aufrufe, erwartet);

  // The list's own button still switches it once per press.
  state->_toggleWakelock();
  erwartet.push_back("wakelock an");
  EXPECT_EQ(plattform.aufrufe, erwartet);
}

// Test the menu's "Hilfe" is always live and shows the list's help in the current language.
TEST_F(EinstellungenUndListe, HilfeAusDemMenue) {
  bestand();
  einstellungen.setAktuelleSprache("cs");
  starten();
  const auto menue = state->hauptMenue();
  const auto hilfe = std::find_if(menue.begin(), menue.end(),
                                  [](const auto& m) { return m.wert == "hilfe"; });
  ASSERT_NE(hilfe, menue.end());
  EXPECT_TRUE(hilfe->aktiv);
  EXPECT_TRUE(state->menueGewaehlt("hilfe"));
  EXPECT_EQ(ui.hilfeGezeigt, std::vector<std::string>{"cs"});
}

}  // namespace
}  // namespace korvella
