// The article pages as the shopping list opens them in the application: the add button, an
// article's edit button and the search button each bring up their page over the list, and
// what the user does there shows on the list once the page is gone.

#include "logik/korvella_page_state.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "models/supermarkt.hpp"
#include "seiten/artikel_bearbeiten_seite.hpp"
#include "seiten/artikel_hinzufuegen_seite.hpp"
#include "seiten/artikelsuche_seite.hpp"
#include "seiten/korvella_page.hpp"
#include "test_artikel_seiten_hilfe.hpp"
#include "widgets/kategorie_section.hpp"
#include "widgets/artikel_zeile.hpp"
#include "widgets/listen_app_bar.hpp"

namespace korvella::test {
namespace {

template <typename T>
std::string alsText(const std::vector<T>& liste) {
  Json a = Json::array();
  for (const auto& x : liste) a.push_back(x.toJson());
  return a.dump();
}

// Labels drawn with `text` anywhere below `w` (mapped, not only visible).
bool zeigtGezeichnet(Gtk::Widget& w, const std::string& text) {
  if (auto* l = dynamic_cast<Gtk::Label*>(&w)) {
    if (l->get_text() == text && l->get_mapped()) return true;
  }
  bool gefunden = false;
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    c->forall([&](Gtk::Widget& k) { gefunden = gefunden || zeigtGezeichnet(k, text); });
  }
  return gefunden;
}

class MitListe : public ArtikelSeitenTest {
 protected:
  // The store the list starts from: one supermarket with Milch on its list.
  void SetUp() override {
    gtkStarten();
    PraeferenzSpeicher::instanzSchliessen();
    PraeferenzSpeicher& p = PraeferenzSpeicher::instanz();
    Supermarkt edeka;
    edeka.id = "s1";
    edeka.name = "Edeka";
    edeka.farbe = "#0066B3";
    p.setString(schluessel::kSupermaerkte, alsText(std::vector{edeka}));
    p.setString(schluessel::kAusgewaehlterSupermarkt, "s1");
    KorvellanItem milch;
    milch.id = "a1";
    milch.name = "Milch";
    milch.kategorie = "Milchprodukte";
    p.setString(schluessel::kArtikelPraefix + std::string("s1"), alsText(std::vector{milch}));
    p.setString(schluessel::kKategorien,
                alsText(std::vector{testKategorie("Obst & Gemuese", {"Aepfel", "Salat"}),
                                    testKategorie("Milchprodukte", {"Milch", "Quark"})}));
    ArtikelSeitenTest::SetUp();
    ASSERT_TRUE(laufenBis([&] { return liste().state()._artikel.size() == 1; }));
  }

  KorvellaPage& liste() { return dynamic_cast<KorvellaPage&>(app_->aktuelleSeite()); }

  std::vector<KorvellanItem> gespeichert() {
    laufenBisRuhig();
    std::vector<KorvellanItem> v;
    auto text = PraeferenzSpeicher::instanz().getString("korvella_s1");
    if (text) {
      for (const auto& j : Json::parse(*text)) v.push_back(KorvellanItem::fromJson(j));
    }
    return v;
  }
};

TEST_F(MitListe, HinzugefuegterArtikelMitEinerMengeInLiternStehtAufDerListe) {
  druecken(liste().hinzufuegenKnopf());
  auto* seite = oben<ArtikelHinzufuegenSeite>();
  ASSERT_NE(seite, nullptr);
  tippen(seite->formular().name().eingabe(), "Hafermilch");
  seite->formular().kategorie().auswahl().set_active(1);
  tippen(seite->formular().menge(), "1,5 Liter");
  druecken(seite->speichernKnopf());
  ASSERT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));

  // An open row reads "<count> x <name>".
  EXPECT_TRUE(laufenBis([&] { return zeigtGezeichnet(liste(), "1 x Hafermilch"); }));
  const auto artikel = gespeichert();
  ASSERT_EQ(artikel.size(), 2u);
  const KorvellanItem& neu = artikel.back().name == "Hafermilch" ? artikel.back() : artikel.front();
  EXPECT_EQ(neu.name, "Hafermilch");
  EXPECT_EQ(neu.menge, 1.5);
  EXPECT_EQ(neu.einheit, Mengeneinheit::liter);
  EXPECT_EQ(neu.kategorie, "Milchprodukte");
}

TEST_F(MitListe, BearbeiteterNameErscheintAufDerListe) {
  KategorieSection* section = nullptr;
  for (const auto& k : liste().state()._kategorien) {
    if (k.name == "Milchprodukte") section = liste().section(k.id);
  }
  ASSERT_NE(section, nullptr);
  ArtikelZeileWidget* zeile = section->zeile("a1");
  ASSERT_NE(zeile, nullptr);
  zeile->bearbeiten().clicked();
  laufenBisRuhig();
  auto* seite = oben<ArtikelBearbeitenSeite>();
  ASSERT_NE(seite, nullptr);
  tippen(seite->formular().name().eingabe(), "Bergmilch");
  druecken(seite->speichernKnopf());
  ASSERT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));

  EXPECT_TRUE(laufenBis([&] { return zeigtGezeichnet(liste(), "1 x Bergmilch"); }));
  EXPECT_FALSE(zeigtGezeichnet(liste(), "1 x Milch"));
  EXPECT_EQ(gespeichert().at(0).name, "Bergmilch");
}

// Test: an article whose category was deleted is edited from the "Ohne Kategorie" section;
// given a category again, it moves into that category's section and the other one goes.
TEST_F(MitListe, ArtikelOhneKategorieBekommtBeimBearbeitenEineKategorie) {
  auto kategorien = liste().state()._kategorien;
  std::erase_if(kategorien, [](const Kategorie& k) { return k.name == "Milchprodukte"; });
  liste().state().bestand().setKategorien(kategorien);
  laufenBisRuhig();
  KategorieSection* ohne = liste().section(kOhneKategorie);
  ASSERT_NE(ohne, nullptr);
  EXPECT_EQ(ohne->name().get_text(), "Ohne Kategorie");
  ASSERT_NE(ohne->zeile("a1"), nullptr);
  tippen(ohne->zeile("a1")->wisch());
  druecken(ohne->zeile("a1")->bearbeiten());
  auto* seite = oben<ArtikelBearbeitenSeite>();
  ASSERT_NE(seite, nullptr);
  auto& auswahl = seite->formular().kategorie().auswahl();
  // The category it names is offered as it is; "Obst & Gemüse" is the first of the others.
  EXPECT_EQ(auswahl.get_active_text(), "Milchprodukte");
  auswahl.set_active(0);
  druecken(seite->speichernKnopf());
  ASSERT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));

  EXPECT_EQ(gespeichert().at(0).kategorie, "Obst & Gemuese");
  EXPECT_TRUE(laufenBis([&] { return liste().section(kOhneKategorie) == nullptr; }));
  ASSERT_NE(liste().section("id-Obst & Gemuese"), nullptr);
  EXPECT_NE(liste().section("id-Obst & Gemuese")->zeile("a1"), nullptr);
}

TEST_F(MitListe, AusDerSucheMitAnzahlDreiHinzugefuegt) {
  druecken(liste().appBar().suchen());
  auto* seite = oben<ArtikelSuchePage>();
  ASSERT_NE(seite, nullptr);
  tippen(seite->suchfeld(), "sal");
  seite->liste().get_row_at_index(0)->activate();
  laufenBisRuhig();
  Modal* dialog = seite->modale().oben();
  ASSERT_NE(dialog, nullptr);
  druecken(findeAls<Gtk::Button>(dialog->inhalt(), "anzahl-plus"));
  druecken(findeAls<Gtk::Button>(dialog->inhalt(), "anzahl-plus"));
  druecken(findeAls<Gtk::Button>(dialog->inhalt(), "dialog-hinzufuegen"));
  EXPECT_EQ(seite->nachrichten().aktuellerText(), "3 x Salat zur Einkaufsliste hinzugefügt");

  druecken(seite->zurueckKnopf());
  ASSERT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));
  bool salat = false;
  for (const auto& a : gespeichert()) {
    if (a.name == "Salat") {
      salat = true;
      EXPECT_EQ(a.anzahl, 3);
    }
  }
  EXPECT_TRUE(salat);
  EXPECT_TRUE(laufenBis([&] { return zeigtGezeichnet(liste(), "3 x Salat"); }));
}

}  // namespace
}  // namespace korvella::test
