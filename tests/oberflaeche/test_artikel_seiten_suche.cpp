// The article search page in the application root: typing filters, a product is added with a
// count from the dialog and the message says so, colour and remove buttons act on the list,
// and an article on the list opens for editing once the page is gone.

#include "seiten/seiten_register.hpp"
#include "seiten/artikelsuche_seite.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "test_artikel_seiten_hilfe.hpp"

namespace korvella::test {
namespace {

class Suche : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    ArtikelSeitenTest::SetUp();
    // Display names as the list wires them when it is first shown; set here so that the
    // order does not depend on which test showed the list first.
    UiUebersetzer::_uiTranslate = [](const std::string& key) {
      return UiTexte::translate(key, "de");
    };
    kategorien_ = {testKategorie("Obst & Gemuese", {"Aepfel", "Salat"}),
                   testKategorie("Milchprodukte", {"Milch", "Quark"})};
    KorvellanItem milch;
    milch.id = "m1";
    milch.name = "Milch";
    milch.kategorie = "Milchprodukte";
    KorvellanItem papier;
    papier.id = "p1";
    papier.name = "Geschenkpapier";
    liste_ = {milch, papier};
  }

  ArtikelSuchePage& oeffnen() {
    fertig_ = false;
    ArtikelSucheEingaben e{
        kategorien_,
        [this](const KorvellanItem& a) { geaendert_.push_back(a.id); },
        [this](const std::string& name, const std::string& kategorie, long long anzahl) {
          KorvellanItem a;
          a.id = "neu-" + name;
          a.name = name;
          a.kategorie = kategorie;
          a.anzahl = anzahl;
          liste_.push_back(a);
          return true;
        },
        [this] { ++neuGezeichnet_; },
        [this]() -> std::vector<KorvellanItem>& { return liste_; },
        [this](const std::string& id) {
          std::erase_if(liste_, [&](const KorvellanItem& a) { return a.id == id; });
        },
        [this](KorvellanItem& a) -> Aufgabe<void> {
          // The search page is gone before the edit page would open.
          bearbeitet_.push_back(a.id);
          suchseiteOffenBeimBearbeiten_ = oben<ArtikelSuchePage>() != nullptr;
          return fertigeAufgabe();
        }};
    oeffneSeite(kontext(), std::move(e)).dann([this] { fertig_ = true; });
    laufenBisRuhig();
    auto* seite = oben<ArtikelSuchePage>();
    if (seite == nullptr) throw std::runtime_error("the search page did not open");
    return *seite;
  }

  static Aufgabe<void> fertigeAufgabe() { co_return; }

  // The row showing `name`, pressed as a tap.
  Gtk::ListBoxRow& zeile(ArtikelSuchePage& seite, const std::string& name) {
    const auto& items = seite.zustand().ergebnisse();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].name == name) return *seite.liste().get_row_at_index(static_cast<int>(i));
    }
    throw std::runtime_error("no row " + name);
  }

  std::vector<std::string> zeilenTitel(ArtikelSuchePage& seite) {
    std::vector<std::string> titel;
    for (Gtk::Widget* z : seite.liste().get_children()) {
      titel.push_back(findeAls<Gtk::Label>(*z, "suche-titel").get_text());
    }
    return titel;
  }

  std::vector<Kategorie> kategorien_;
  std::vector<KorvellanItem> liste_;
  std::vector<std::string> geaendert_;
  std::vector<std::string> bearbeitet_;
  bool suchseiteOffenBeimBearbeiten_ = true;
  int neuGezeichnet_ = 0;
  bool fertig_ = false;
};

// Test: the page opens with the keyboard in the search field, also when the focus was on the
// list screen before (a stack moves it on to the first result by itself).
TEST_F(Suche, DasSuchfeldHatDenFokus) {
  app_->aktuelleSeite().child_focus(Gtk::DIR_TAB_FORWARD);
  ASSERT_NE(fenster_->get_focus(), nullptr);
  auto& seite = oeffnen();
  EXPECT_TRUE(seite.suchfeld().is_focus());
  ASSERT_NE(seite.liste().get_row_at_index(0), nullptr);
  EXPECT_FALSE(seite.liste().get_row_at_index(0)->is_focus());
}

TEST_F(Suche, TippenFiltertUndDieZeilenFolgen) {
  ArtikelSuchePage& seite = oeffnen();
  // Sorted by the lower-case display name in character codes: "äpfel" after "salat".
  EXPECT_EQ(zeilenTitel(seite),
            (std::vector<std::string>{"Geschenkpapier", "Milch", "Quark", "Salat", "Äpfel"}));
  EXPECT_EQ(seite.anzahlZeile().get_text(), "5 Artikel");
  EXPECT_FALSE(seite.leerenKnopf().is_visible());

  tippen(seite.suchfeld(), "MIL");
  EXPECT_EQ(zeilenTitel(seite), std::vector<std::string>{"Milch"});
  EXPECT_EQ(seite.anzahlZeile().get_text(), "1 Artikel");
  EXPECT_TRUE(seite.leerenKnopf().is_visible());

  tippen(seite.suchfeld(), "Ananas");
  EXPECT_TRUE(zeilenTitel(seite).empty());
  EXPECT_TRUE(seite.leerText().get_mapped());
  EXPECT_EQ(seite.leerText().get_text(), "Keine Artikel gefunden");

  druecken(seite.leerenKnopf());
  EXPECT_EQ(seite.suchfeld().get_text(), "");
  EXPECT_EQ(zeilenTitel(seite).size(), 5u);
  EXPECT_FALSE(seite.leerText().get_mapped());
}

// Test a search over 300 more articles: rows are built for the first results and the rest as
// the list is scrolled to its end; typing keeps the row of every result that stays, in order.
TEST_F(Suche, LangeListeWirdBeimRollenGebautUndZeilenBleibenBeimTippen) {
  for (int i = 0; i < 300; ++i) {
    KorvellanItem a;
    a.id = "w" + std::to_string(i);
    a.name = "Ware " + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
    liste_.push_back(a);
  }
  ArtikelSuchePage& seite = oeffnen();
  const std::size_t alle = seite.zustand().ergebnisse().size();
  ASSERT_EQ(alle, 305u);
  EXPECT_LT(seite.liste().get_children().size(), alle);
  auto* rollen = dynamic_cast<Gtk::ScrolledWindow*>(seite.liste().get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
  ASSERT_NE(rollen, nullptr);
  for (int i = 0; i < 50 && seite.liste().get_children().size() < alle; ++i) {
    auto adj = rollen->get_vadjustment();
    adj->set_value(adj->get_upper());
    laufenBisRuhig();
  }
  ASSERT_EQ(seite.liste().get_children().size(), alle);
  Gtk::ListBoxRow* ware150 = &zeile(seite, "Ware 150");

  tippen(seite.suchfeld(), "ware 1");
  const auto titel = zeilenTitel(seite);
  ASSERT_EQ(titel.size(), 100u);
  EXPECT_EQ(titel.front(), "Ware 100");
  EXPECT_EQ(titel.back(), "Ware 199");
  EXPECT_EQ(&zeile(seite, "Ware 150"), ware150);
  EXPECT_EQ(seite.anzahlZeile().get_text(), "100 Artikel");

  // Pressing a row acts on its own result.
  druecken(findeAls<Gtk::Button>(zeile(seite, "Ware 150"), "entfernen"));
  EXPECT_TRUE(std::none_of(liste_.begin(), liste_.end(), [](const KorvellanItem& a) { return a.id == "w150"; }));
  EXPECT_EQ(zeilenTitel(seite).size(), 99u);
}

TEST_F(Suche, ProduktMitAnzahlDreiHinzufuegenZeigtDieNachricht) {
  ArtikelSuchePage& seite = oeffnen();
  tippen(seite.suchfeld(), "sal");
  zeile(seite, "Salat").activate();
  laufenBisRuhig();
  Modal* dialog = seite.modale().oben();
  ASSERT_NE(dialog, nullptr);
  auto& minus = findeAls<Gtk::Button>(dialog->inhalt(), "anzahl-minus");
  auto& plus = findeAls<Gtk::Button>(dialog->inhalt(), "anzahl-plus");
  auto& wert = findeAls<Gtk::Label>(dialog->inhalt(), "anzahl-wert");
  // The keyboard starts on the dialog's main choice, not on "+".
  EXPECT_TRUE(findeAls<Gtk::Button>(dialog->inhalt(), "dialog-hinzufuegen").is_focus());
  EXPECT_FALSE(seite.suchfeld().is_sensitive());
  EXPECT_EQ(wert.get_text(), "1");
  EXPECT_FALSE(minus.is_sensitive());
  druecken(plus);
  druecken(plus);
  druecken(plus);
  druecken(minus);
  EXPECT_EQ(wert.get_text(), "3");
  druecken(findeAls<Gtk::Button>(dialog->inhalt(), "dialog-hinzufuegen"));

  ASSERT_EQ(liste_.size(), 3u);
  EXPECT_EQ(liste_[2].name, "Salat");
  EXPECT_EQ(liste_[2].kategorie, "Obst & Gemuese");
  EXPECT_EQ(liste_[2].anzahl, 3);
  EXPECT_EQ(seite.nachrichten().aktuellerText(), "3 x Salat zur Einkaufsliste hinzugefügt");
  EXPECT_GE(neuGezeichnet_, 1);
  // The row now shows the product as on the list: struck through, with the check circle.
  EXPECT_TRUE(seite.zustand().ergebnisse().at(0).aufListe);
  EXPECT_TRUE(findeAls<Gtk::Label>(zeile(seite, "Salat"), "suche-titel")
                  .get_style_context()
                  ->has_class("auf-liste"));
  EXPECT_EQ(seite.modale().oben(), nullptr);
}

// Test: a double click on "+" counts twice and keeps the dialog open; only a click on the
// scrim beside the card cancels it.
TEST_F(Suche, DoppelklickAufPlusImAnzahlDialog) {
  ArtikelSuchePage& seite = oeffnen();
  zeile(seite, "Salat").activate();
  laufenBisRuhig();
  Modal* dialog = seite.modale().oben();
  ASSERT_NE(dialog, nullptr);
  auto& plus = findeAls<Gtk::Button>(dialog->inhalt(), "anzahl-plus");
  bisAngeordnet(plus);
  const double x = plus.get_allocated_width() / 2.0;
  const double y = plus.get_allocated_height() / 2.0;
  // As the display delivers a double click: the second press is followed by its
  // double-press event.
  for (GdkEventType typ : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_BUTTON_PRESS,
                           GDK_2BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    zeigerEreignis(plus, typ, x, y);
  }
  laufenBisRuhig();
  ASSERT_EQ(seite.modale().oben(), dialog);
  EXPECT_EQ(findeAls<Gtk::Label>(dialog->inhalt(), "anzahl-wert").get_text(), "3");
  druecken(findeAls<Gtk::Button>(dialog->inhalt(), "dialog-hinzufuegen"));
  ASSERT_EQ(liste_.size(), 3u);
  EXPECT_EQ(liste_[2].anzahl, 3);

  // A click on the scrim itself still cancels.
  zeile(seite, "Quark").activate();
  laufenBisRuhig();
  dialog = seite.modale().oben();
  ASSERT_NE(dialog, nullptr);
  bisAngeordnet(*dialog);
  zeigerEreignis(*dialog, GDK_BUTTON_PRESS, 2, 2);
  zeigerEreignis(*dialog, GDK_BUTTON_RELEASE, 2, 2);
  ASSERT_TRUE(laufenBis([&] { return seite.modale().oben() == nullptr; }));
  EXPECT_EQ(liste_.size(), 3u);
}

TEST_F(Suche, AbgebrochenerAnzahlDialogFuegtNichtsHinzu) {
  ArtikelSuchePage& seite = oeffnen();
  zeile(seite, "Quark").activate();
  laufenBisRuhig();
  druecken(findeAls<Gtk::Button>(seite.modale().oben()->inhalt(), "dialog-abbrechen"));
  EXPECT_EQ(liste_.size(), 2u);
  EXPECT_EQ(seite.nachrichten().aktuellerText(), "");
}

TEST_F(Suche, FarbeUndEntfernenWirkenAufDieListe) {
  ArtikelSuchePage& seite = oeffnen();
  druecken(findeAls<Gtk::Button>(zeile(seite, "Milch"), "farbe-aendern"));
  Modal* dialog = seite.modale().oben();
  ASSERT_NE(dialog, nullptr);
  // Without a colour there is no clear swatch.
  EXPECT_EQ(finde(dialog->inhalt(), "farbe-keine"), nullptr);
  druecken(findeAls<Gtk::Button>(dialog->inhalt(), "farbe-#FFD700"));
  EXPECT_EQ(liste_[0].farbe, "#FFD700");
  EXPECT_EQ(geaendert_, std::vector<std::string>{"m1"});

  druecken(findeAls<Gtk::Button>(zeile(seite, "Milch"), "farbe-aendern"));
  druecken(findeAls<Gtk::Button>(seite.modale().oben()->inhalt(), "farbe-keine"));
  EXPECT_FALSE(liste_[0].farbe.has_value());

  druecken(findeAls<Gtk::Button>(zeile(seite, "Geschenkpapier"), "entfernen"));
  EXPECT_EQ(liste_.size(), 1u);
  EXPECT_EQ(seite.nachrichten().aktuellerText(), "Geschenkpapier aus Einkaufsliste entfernt");
  // Not a standard product: its row is gone with it.
  EXPECT_EQ(zeilenTitel(seite), (std::vector<std::string>{"Milch", "Quark", "Salat", "Äpfel"}));
}

TEST_F(Suche, ArtikelAufDerListeSchliesstDieSeiteUndOeffnetIhnZumBearbeiten) {
  ArtikelSuchePage& seite = oeffnen();
  zeile(seite, "Milch").activate();
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  EXPECT_EQ(bearbeitet_, std::vector<std::string>{"m1"});
  EXPECT_FALSE(suchseiteOffenBeimBearbeiten_);
  EXPECT_EQ(app_->seitenAnzahl(), 1u);
}

}  // namespace
}  // namespace korvella::test
