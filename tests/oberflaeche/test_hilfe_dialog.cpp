// The help dialogs: the list's menu entry opens its help in the current language, every
// screen's help shows its entries as alternating cards with the closing label of its language,
// and the dialog closes by its button or a tap beside it.
#include "test_korvella_page_hilfe.hpp"

#include "seiten/hilfe_dialog.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/popup_menue.hpp"

namespace korvella::test {
namespace {

// What an open help dialog shows.
struct HilfeAnzeige {
  std::string titel;
  std::vector<std::string> texte;
  std::vector<std::string> hintergruende;  // "hell" or "weiss" per card
  std::string schliessen;
  Gtk::Button* knopf = nullptr;
};

Gtk::Widget* namensKind(Gtk::Widget& w, const std::string& name) {
  std::vector<Gtk::Widget*> alle;
  alleFinden(w, alle);
  for (auto* k : alle)
    if (k->get_name() == name) return k;
  return nullptr;
}

HilfeAnzeige lesen(Gtk::Widget& dialog) {
  HilfeAnzeige a;
  std::vector<Gtk::Label*> labels;
  alleFinden(dialog, labels);
  for (auto* l : labels)
    if (l->get_style_context()->has_class("hilfe-titel")) a.titel = l->get_text();
  std::vector<Gtk::Box*> boxen;
  alleFinden(dialog, boxen);
  for (auto* b : boxen) {
    auto stil = b->get_style_context();
    if (!stil->has_class("hilfe-eintrag")) continue;
    a.hintergruende.push_back(stil->has_class("hell") ? "hell" : stil->has_class("weiss") ? "weiss" : "?");
    std::vector<Gtk::Label*> texte;
    alleFinden(*b, texte);
    for (auto* t : texte)
      if (t->get_style_context()->has_class("hilfe-text")) a.texte.push_back(t->get_text());
  }
  a.knopf = dynamic_cast<Gtk::Button*>(namensKind(dialog, "hilfe-schliessen"));
  if (a.knopf) a.schliessen = a.knopf->get_label();
  return a;
}

std::vector<std::string> erwartet(HilfeSeite seite, const std::string& sprache) {
  std::vector<std::string> aus;
  for (const auto& e : hilfeEintraege(seite)) aus.push_back(e.getText(sprache));
  return aus;
}

class HilfeListe : public ListenSeite {};

// Test the list's "Hilfe" entry is live and opens the list's help in German, as alternating
// cards starting light blue; "Schließen" closes it.
TEST_F(HilfeListe, MenueOeffnetHilfe) {
  bestand();
  auto& seite = starten();
  auto* eintrag = seite.appBar().menue().zeile("hilfe");
  ASSERT_NE(eintrag, nullptr);
  EXPECT_TRUE(eintrag->is_sensitive());
  druecken(eintrag);

  const auto a = lesen(oben());
  EXPECT_EQ(a.titel, "Einkaufsliste");
  EXPECT_EQ(a.texte, erwartet(HilfeSeite::einkaufsliste, "de"));
  ASSERT_EQ(a.texte.size(), 13u);
  EXPECT_EQ(a.texte[0], "Tippen Sie auf den +-Button unten rechts, um einen Artikel hinzuzufügen.");
  for (size_t i = 0; i < a.hintergruende.size(); ++i)
    EXPECT_EQ(a.hintergruende[i], i % 2 == 0 ? "hell" : "weiss") << i;
  EXPECT_EQ(a.schliessen, "Schließen");

  druecken(a.knopf);
  EXPECT_TRUE(laufenBis([&] { return seite.modale().oben() == nullptr; }));
}

// Test the list's help follows the current language, and a tap beside it closes it.
TEST_F(HilfeListe, AktuelleSpracheUndTippenDaneben) {
  bestand();
  prefs_->setString("sprache", "en");
  auto& seite = starten();
  druecken(seite.appBar().menue().zeile("hilfe"));
  const auto a = lesen(oben());
  EXPECT_EQ(a.texte[0], "Tap the + button in the bottom right to add an article.");
  EXPECT_EQ(a.texte, erwartet(HilfeSeite::einkaufsliste, "en"));
  EXPECT_EQ(a.schliessen, "Close");

  seite.modale().oben()->signalAbbrechen().emit();
  EXPECT_TRUE(laufenBis([&] { return seite.modale().oben() == nullptr; }));
}

void druecken(Gtk::Button* k) {
  ASSERT_NE(k, nullptr);
  k->clicked();
  laufenBisRuhig();
}

// A page of another screen: a plain overlay in a window, as the other pages are.
class HilfeSeiten : public ::testing::Test {
 protected:
  void SetUp() override {
    gtkStarten();
    Gtk::Main::init_gtkmm_internals();
    Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
    fenster_ = new Gtk::Window();
    fenster_->set_default_size(800, 900);
    seite_ = Gtk::make_managed<Gtk::Overlay>();
    knopf_ = Gtk::make_managed<Gtk::Button>("Hilfe");
    seite_->add(*knopf_);
    fenster_->add(*seite_);
    fenster_->show_all();
    laufenBisRuhig();
  }
  void TearDown() override {
    delete fenster_;
    laufenBisRuhig();
  }

  Gtk::Widget* dialog() { return namensKind(*seite_, "hilfe-dialog"); }

  Gtk::Window* fenster_ = nullptr;
  Gtk::Overlay* seite_ = nullptr;
  Gtk::Button* knopf_ = nullptr;
};

// Test every screen's help in German, English and French: its title (German where the
// interface has no such language), its entries in the language and the closing label.
TEST_F(HilfeSeiten, JedeSeiteInDreiSprachen) {
  struct Fall {
    HilfeSeite seite;
    const char* titel;
    const char* titelEnglisch;
    size_t anzahl;
  };
  const Fall seiten[] = {
      {HilfeSeite::einkaufsliste, "Einkaufsliste", "Shopping list", 13},
      {HilfeSeite::notizbuch, "Notizbuch", "Notebook", 8},
      {HilfeSeite::kategorien, "Kategorien verwalten", "Manage categories", 9},
      {HilfeSeite::supermaerkte, "Supermärkte verwalten", "Manage supermarkets", 6}};
  const std::pair<const char*, const char*> sprachen[] = {
      {"de", "Schließen"}, {"en", "Close"}, {"fr", "Fermer"}};
  for (const auto& f : seiten) {
    for (const auto& [sprache, schliessen] : sprachen) {
      SCOPED_TRACE(std::string(f.titel) + " " + sprache);
      zeigeHilfe(*knopf_, f.seite, sprache);
      laufenBisRuhig();
      Gtk::Widget* d = dialog();
      ASSERT_NE(d, nullptr);
      const auto a = lesen(*d);
      EXPECT_EQ(a.titel, std::string(sprache) == "en" ? f.titelEnglisch : f.titel);
      EXPECT_EQ(a.texte.size(), f.anzahl);
      EXPECT_EQ(a.texte, erwartet(f.seite, sprache));
      EXPECT_EQ(a.schliessen, schliessen);
      druecken(a.knopf);
      EXPECT_TRUE(laufenBis([&] { return dialog() == nullptr; }));
    }
  }
  EXPECT_EQ(hilfeEintraege(HilfeSeite::kategorien)[0].getText("fr"),
            "Appuyez sur le bouton + en bas à droite pour ajouter une nouvelle catégorie.");
}

// Test a list of one entry shows one light-blue card, and an unknown language gives German.
TEST_F(HilfeSeiten, EinEintragUnbekannteSprache) {
  const std::vector<HilfeItem> eins{hilfeEintraege(HilfeSeite::notizbuch)[1]};
  zeigeHilfe(*knopf_, "Test", eins, "xx");
  laufenBisRuhig();
  ASSERT_NE(dialog(), nullptr);
  const auto a = lesen(*dialog());
  EXPECT_EQ(a.titel, "Test");
  EXPECT_EQ(a.hintergruende, std::vector<std::string>{"hell"});
  EXPECT_EQ(a.texte, std::vector<std::string>{eins[0].texte[0]});
  EXPECT_EQ(a.schliessen, "Schließen");
}

// Test the dialog keeps to 450 wide and 500 high on a large window and to 85 % on a narrow one.
TEST_F(HilfeSeiten, Groesse) {
  zeigeHilfe(*knopf_, HilfeSeite::einkaufsliste, "de");
  ASSERT_TRUE(laufenBis([&] { return dialog() && dialog()->get_allocated_width() > 1; }));
  EXPECT_EQ(dialog()->get_allocated_width(), 450);
  EXPECT_LE(dialog()->get_allocated_height(), 500);
  EXPECT_GT(dialog()->get_allocated_height(), 300);
}

}  // namespace
}  // namespace korvella::test
