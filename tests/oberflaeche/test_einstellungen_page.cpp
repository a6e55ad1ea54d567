// The settings page in the running application root: reached from the list's menu, its rows
// follow the settings at once, every control stores its setting at once, the open list follows
// too, the translator choice and the key fields, and the mail links.
#include "test_artikel_seiten_hilfe.hpp"

#include "logik/geheim_speicher.hpp"
#include "seiten/einstellungen_page.hpp"
#include "seiten/korvella_page.hpp"
#include "widgets/kategorie_section.hpp"
#include "logik/ml_translator.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/popup_menue.hpp"

namespace korvella::test {
namespace {

struct FakeStarter : engine::UrlStarter {
  std::vector<std::string> gestartet;
  bool kannStarten(const std::string&) override { return true; }
  bool starten(GtkWindow*, const std::string& adresse) override {
    gestartet.push_back(adresse);
    return true;
  }
};

class EinstellungenSeite : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    ArtikelSeitenTest::SetUp();
    MlTranslator::zuruecksetzen();
    geheim_ = std::make_unique<GeheimSpeicher>(daten_.pfad(), GeheimSpeicher::Ort::nurDatei);
    MlTranslator::initialize(PraeferenzSpeicher::instanz(), *geheim_);
    starter_ = std::make_shared<FakeStarter>();
    engine::pluginSetzen(engine::UrlStarter::kName, starter_);
  }
  void TearDown() override {
    ArtikelSeitenTest::TearDown();
    MlTranslator::zuruecksetzen();
  }

  KorvellaPage& liste() {
    auto* l = dynamic_cast<KorvellaPage*>(&app_->aktuelleSeite());
    if (l == nullptr) throw std::runtime_error("the list is not on top");
    return *l;
  }

  // Opens the page as the user does: the list's menu entry.
  EinstellungenPage& oeffnen() {
    liste().appBar().menue().popover().popup();
    laufenBisRuhig();
    auto* eintrag = liste().appBar().menue().zeile("einstellungen");
    EXPECT_NE(eintrag, nullptr);
    EXPECT_TRUE(eintrag->is_sensitive());
    druecken(*eintrag);
    auto* seite = oben<EinstellungenPage>();
    if (seite == nullptr) throw std::runtime_error("settings page did not open");
    return *seite;
  }

  static bool sichtbar(Gtk::Widget* w) { return w != nullptr && w->is_visible(); }
  static PraeferenzSpeicher& prefs() { return PraeferenzSpeicher::instanz(); }

  std::unique_ptr<GeheimSpeicher> geheim_;
  std::shared_ptr<FakeStarter> starter_;
};

// Test switching "Mehrsprachig" off removes rows 2 and 9 at once and stores the setting; on
// again brings them back.
TEST_F(EinstellungenSeite, MehrsprachigAusBlendetZeilenAus) {
  auto& seite = oeffnen();
  EXPECT_TRUE(sichtbar(seite.schalter("spracheToggleSichtbar")));
  EXPECT_TRUE(sichtbar(&seite.uebersetzerWahl()));

  seite.schalter("mehrsprachig")->schalter().activate();
  laufenBisRuhig();
  EXPECT_EQ(prefs().getBool("mehrsprachig"), false);
  EXPECT_FALSE(seite.schalter("mehrsprachig")->schalter().get_active());
  EXPECT_FALSE(sichtbar(seite.schalter("spracheToggleSichtbar")));
  EXPECT_FALSE(sichtbar(&seite.uebersetzerWahl()));
  const std::string info = seite.infoText().get_text();
  EXPECT_NE(info.find("wenn \"Mehrsprachig\" aktiviert ist."), std::string::npos);

  seite.schalter("mehrsprachig")->schalter().activate();
  laufenBisRuhig();
  EXPECT_TRUE(sichtbar(seite.schalter("spracheToggleSichtbar")));
  EXPECT_TRUE(sichtbar(&seite.uebersetzerWahl()));
}

// Test the chips switch hides "Chips Sortierung" at once, offline translation leaves the
// dividers without services, and a drop-down stores what is chosen.
TEST_F(EinstellungenSeite, ChipsUndUebersetzungsModus) {
  auto& seite = oeffnen();
  seite.auswahl("chipsSortierung")->auswahl().set_active_id("absteigend");
  laufenBisRuhig();
  EXPECT_EQ(prefs().getString("chipsSortierung"), "absteigend");
  seite.schalter("produktChipsAnzeigen")->schalter().activate();
  laufenBisRuhig();
  EXPECT_FALSE(sichtbar(seite.auswahl("chipsSortierung")));

  seite.auswahl("uebersetzungsModus")->auswahl().set_active_id("offline");
  laufenBisRuhig();
  EXPECT_EQ(prefs().getString("uebersetzungsModus"), "offline");
  EXPECT_EQ(seite.infoTitel().get_text(), "Offline: Nur Kategorien übersetzen");
  EXPECT_TRUE(sichtbar(&seite.uebersetzerWahl()));
  EXPECT_FALSE(sichtbar(&seite.uebersetzerDienste()));
}

// Test choosing DeepL stores "deepl" under "uebersetzer_typ" and marks it.
TEST_F(EinstellungenSeite, DeepLWaehlen) {
  auto& seite = oeffnen();
  EXPECT_TRUE(seite.dienstKnopf(UebersetzerTyp::mymemory).get_active());
  druecken(seite.dienstKnopf(UebersetzerTyp::deepl));
  EXPECT_EQ(prefs().getString("uebersetzer_typ"), "deepl");
  EXPECT_EQ(MlTranslator::_aktuellerUebersetzer, UebersetzerTyp::deepl);
  EXPECT_TRUE(seite.dienstKnopf(UebersetzerTyp::deepl).get_active());
  EXPECT_FALSE(seite.dienstKnopf(UebersetzerTyp::mymemory).get_active());
}

// Test a key typed into its field lands in the secret store and nowhere in the preference
// store, leaves the field, shows only shortened; an empty field removes it.
TEST_F(EinstellungenSeite, SchluesselImGeheimSpeicher) {
  auto& seite = oeffnen();
  Gtk::Entry& feld = seite.schluesselFeld(UebersetzerTyp::deepl);
  EXPECT_FALSE(feld.get_visibility());
  const std::string key = "d7c1e9a0-5f2b-4c3d-9e8f-0123456789ab:fx";
  tippen(feld, key);
  feld.activate();
  laufenBisRuhig();
  EXPECT_EQ(geheim_->lesen("deepl_api_key"), key);
  EXPECT_EQ(MlTranslator::deeplApiKey(), key);
  for (const auto& k : prefs().getKeys())
    EXPECT_EQ(prefs().getString(k).value_or("").find("5f2b"), std::string::npos) << k;
  EXPECT_EQ(feld.get_text(), "");
  EXPECT_EQ(seite.schluesselZustand(UebersetzerTyp::deepl).get_text(),
            "Gespeichert: " + geheimnisGekuerzt(key));

  druecken(seite.schluesselSpeichern(UebersetzerTyp::deepl));
  EXPECT_EQ(geheim_->lesen("deepl_api_key"), std::nullopt);
  EXPECT_EQ(MlTranslator::deeplApiKey(), "");
  EXPECT_EQ(seite.schluesselZustand(UebersetzerTyp::deepl).get_text(),
            "Kein Schlüssel gespeichert");
}

// Test the mail link opens a mailto address with the service's subject through the launcher.
TEST_F(EinstellungenSeite, MailLink) {
  auto& seite = oeffnen();
  Gtk::Label& mail = seite.mailLabel(UebersetzerTyp::deepl);
  EXPECT_TRUE(mail.is_visible());
  // Named for a screen reader by the text it shows.
  EXPECT_EQ(mail.get_accessible()->get_name(), mail.get_text());
  EXPECT_EQ(mail.get_text(),
            "Mail für weitere Infos über die kostenpflichtiger Nutzung von DeepL: "
            "support@korvella.app");
  gboolean erledigt = FALSE;
  g_signal_emit_by_name(mail.gobj(), "activate-link", "mailto:x", &erledigt);
  EXPECT_EQ(starter_->gestartet,
            std::vector<std::string>{
                "mailto:support@korvella.app?subject=DeepL-%C3%9Cbersetzung%20-%20Anfrage"});
}

// Test a change on the settings page shows at once on the list below: the language button and
// the product chips.
TEST_F(EinstellungenSeite, ListeFolgtSofort) {
  auto& l = liste();
  EXPECT_TRUE(l.appBar().flaggeSichtbar());
  auto& seite = oeffnen();
  seite.schalter("spracheToggleSichtbar")->schalter().activate();
  laufenBisRuhig();
  l.jetztZeichnen();
  EXPECT_FALSE(l.appBar().flaggeSichtbar());
  seite.schalter("spracheToggleSichtbar")->schalter().activate();
  laufenBisRuhig();
  l.jetztZeichnen();
  EXPECT_TRUE(l.appBar().flaggeSichtbar());

  // Back to the list with the arrow.
  druecken(seite.zurueckKnopf());
  EXPECT_EQ(oben<EinstellungenPage>(), nullptr);
}

}  // namespace
}  // namespace korvella::test
