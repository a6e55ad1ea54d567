// Category and supermarket management on the real application root: opened from the list's
// main menu, driven by pressing their widgets, and the list screen following every change.
#include <gtest/gtest.h>

#include <set>

#include "logik/listen_bestand.hpp"
#include "utils/material_icons.hpp"
#include "seiten/kategorie_seite.hpp"
#include "seiten/kategorien_verwaltung_seite.hpp"
#include "seiten/korvella_page.hpp"
#include "utils/hilfe_utils.hpp"
#include "seiten/supermaerkte_verwaltung_seite.hpp"
#include "hilfe/tasten.hpp"
#include "test_artikel_seiten_hilfe.hpp"

namespace korvella::test {
namespace {

class KategorienSeitenTest : public ArtikelSeitenTest {
 protected:
  KorvellaPage& liste() {
    auto* p = dynamic_cast<KorvellaPage*>(&app_->aktuelleSeite());
    if (p == nullptr) throw std::runtime_error("the list is not on top");
    return *p;
  }
  // The list page sits below the pages opened over it; found once at the start.
  void start() {
    laufenBisRuhig();
    liste_ = &liste();
  }
  void menue(const char* wert) {
    liste_->state().menueGewaehlt(wert);
    laufenBisRuhig();
  }
  Gtk::Button& knopf(Gtk::Widget& in, const std::string& name) {
    return findeAls<Gtk::Button>(in, name);
  }
  std::vector<std::string> kategorieNamen() {
    std::vector<std::string> n;
    for (const auto& k : liste_->bestand().kategorien()) n.push_back(k.name);
    return n;
  }

  KorvellaPage* liste_ = nullptr;
};

// Test creating a category with products through management and the category page: it is on
// the list screen's categories (stored) with its products, and back on management's list.
TEST_F(KategorienSeitenTest, KategorieMitProduktenAnlegen) {
  start();
  einstellungen_.setMehrsprachig(false);
  menue("kategorien");
  auto* verwaltung = oben<KategorienVerwaltungSeite>();
  ASSERT_NE(verwaltung, nullptr);
  const std::size_t vorher = verwaltung->liste().anzahl();
  druecken(verwaltung->hinzufuegenKnopf());
  auto* seite = oben<KategorieSeite>();
  ASSERT_NE(seite, nullptr);
  tippen(seite->nameFeld("de"), "Drogerie");
  seite->produkteFeld("de").eingabe().get_buffer()->set_text("Seife, Zahnpasta ,Shampoo");
  laufenBisRuhig();
  druecken(findeAls<Gtk::Button>(seite->icons(), "icon-shower"));
  druecken(seite->speichernKnopf());
  ASSERT_TRUE(laufenBis([&] { return oben<KategorienVerwaltungSeite>() != nullptr; }));
  EXPECT_EQ(verwaltung->liste().anzahl(), vorher + 1);
  ASSERT_FALSE(liste_->bestand().kategorien().empty());
  const Kategorie& neu = liste_->bestand().kategorien().back();
  EXPECT_EQ(neu.name, "Drogerie");
  EXPECT_EQ(neu.produkte, (std::vector<std::string>{"Seife", "Zahnpasta", "Shampoo"}));
  EXPECT_EQ(neu.iconCodePoint, static_cast<long long>(materialIcon("shower")));
  // The chosen icon shows on management's row of the new category.
  auto* zeile = verwaltung->liste().get_row_at_index(static_cast<int>(vorher));
  ASSERT_NE(zeile, nullptr);
  EXPECT_EQ(findeAls<Gtk::Label>(*zeile, "kategorie-icon").get_text(), materialIconText(materialIcon("shower")));
  druecken(verwaltung->zurueckKnopf());
  EXPECT_EQ(&app_->aktuelleSeite(), static_cast<Gtk::Widget*>(liste_));
  EXPECT_EQ(kategorieNamen().back(), "Drogerie");
}

// Test the category page's step dialog with many translated products: it stays as wide as it
// opened, the products wrap, and the hint of German products wraps instead of being cut to a
// line. Test Escape on the progress of the automatic translation: it closes and the page stays.
TEST_F(KategorienSeitenTest, SchrittDialogBreiteUndFortschrittAbbrechen) {
  start();
  menue("kategorien");
  auto* verwaltung = oben<KategorienVerwaltungSeite>();
  ASSERT_NE(verwaltung, nullptr);
  druecken(verwaltung->hinzufuegenKnopf());
  auto* seite = oben<KategorieSeite>();
  ASSERT_NE(seite, nullptr);

  std::string deutsch, polnisch;
  for (int i = 0; i < 40; ++i) {
    deutsch += (i ? ", " : "") + std::string("Produkt") + std::to_string(i);
    polnisch += (i ? ", " : "") + std::string("PrzetłumaczonyProdukt") + std::to_string(i);
  }
  SchrittDialog d;
  d.sprache = "pl";
  d.titel = "Polnisch";
  d.nameLabel = "Kategoriename";
  d.produkteLabel = "Produkte (kommagetrennt)";
  d.produkteHinweis = deutsch;
  d.abbrechen = "Abbrechen";
  d.weiter = "Weiter";
  auto schritt = seite->oberflaeche().zeigeSchrittDialog(d);
  laufenBisRuhig();
  auto& karte = findeAls<Gtk::Widget>(*fenster_, "schritt-dialog");
  const int breite = karte.get_allocated_width();
  EXPECT_LE(breite, 600);
  auto& produkte = findeAls<Gtk::TextView>(karte, "schritt-produkte");
  produkte.get_buffer()->set_text(polnisch);
  laufenBisRuhig();
  EXPECT_EQ(karte.get_allocated_width(), breite);
  EXPECT_EQ(seite->zustand().produkte("pl"), polnisch);
  druecken(findeAls<Gtk::Button>(karte, "abbrechen"));
  EXPECT_TRUE(schritt.fertig());

  // The hint of an empty product field wraps within the field's width.
  seite->zustand().setProdukte("pl", "");
  auto schritt2 = seite->oberflaeche().zeigeSchrittDialog(d);
  laufenBisRuhig();
  auto& karte2 = findeAls<Gtk::Widget>(*fenster_, "schritt-dialog");
  Gtk::Label* hinweis = nullptr;
  std::function<void(Gtk::Widget&)> suchen = [&](Gtk::Widget& w) {
    if (auto* l = dynamic_cast<Gtk::Label*>(&w); l && l->get_text() == deutsch) hinweis = l;
    if (auto* c = dynamic_cast<Gtk::Container*>(&w))
      for (Gtk::Widget* k : c->get_children()) suchen(*k);
  };
  suchen(karte2);
  ASSERT_NE(hinweis, nullptr);
  EXPECT_LE(hinweis->get_allocated_width(), karte2.get_allocated_width());
  EXPECT_GT(hinweis->get_layout()->get_line_count(), 1);
  druecken(findeAls<Gtk::Button>(karte2, "abbrechen"));

  FortschrittsAnzeige f;
  f.status = "Translating...";
  f.anteil = 0.5;
  seite->oberflaeche().zeigeFortschritt(f);
  laufenBisRuhig();
  ASSERT_NE(finde(*fenster_, "fortschritt"), nullptr);
  taste(*seite, GDK_KEY_Escape);
  EXPECT_EQ(finde(*fenster_, "fortschritt"), nullptr);
  EXPECT_EQ(oben<KategorieSeite>(), seite);
}

// Test the category page in a wide and a narrow window: every icon of the grid lies inside it
// and the grey note below it, not cut off below the grid's end.
TEST_F(KategorienSeitenTest, AlleIconsUndHinweisInJederBreite) {
  start();
  menue("kategorien");
  auto* verwaltung = oben<KategorienVerwaltungSeite>();
  ASSERT_NE(verwaltung, nullptr);
  druecken(verwaltung->hinzufuegenKnopf());
  auto* seite = oben<KategorieSeite>();
  ASSERT_NE(seite, nullptr);
  for (int breite : {1280, 1000, 700}) {
    SCOPED_TRACE(breite);
    fenster_->resize(breite, 900);
    ASSERT_TRUE(laufenBis([&] { return fenster_->get_allocated_width() == breite; }));
    laufenBisRuhig();
    auto& raster = seite->icons();
    std::vector<Gtk::Button*> icons;
    alleFinden(raster, icons);
    ASSERT_EQ(icons.size(), KategorieSeiteState::iconWahlen().size());
    for (auto* icon : icons) {
      int x = 0;
      int y = 0;
      ASSERT_TRUE(icon->translate_coordinates(raster, 0, 0, x, y));
      EXPECT_LE(y + icon->get_allocated_height(), raster.get_allocated_height()) << icon->get_name();
      EXPECT_LE(x + icon->get_allocated_width(), raster.get_allocated_width()) << icon->get_name();
    }
    auto& hinweis = findeAls<Gtk::Label>(*seite, "produkte-hinweis");
    int hx = 0;
    int hy = 0;
    ASSERT_TRUE(hinweis.translate_coordinates(raster, 0, 0, hx, hy));
    EXPECT_GE(hy, raster.get_allocated_height());
    EXPECT_GT(hinweis.get_allocated_height(), 1);
  }
}

// Test each management page's help button opens that page's help over it, with its title,
// first entry and closing button in the interface language (English here), like the button's
// own tooltip.
TEST_F(KategorienSeitenTest, HilfeKnoepfeOeffnenIhreHilfe) {
  struct Fall {
    const char* menue;
    HilfeSeite seite;
    const char* titel;
  };
  for (const Fall& f : {Fall{"kategorien", HilfeSeite::kategorien, "Manage categories"},
                        Fall{"supermaerkte", HilfeSeite::supermaerkte, "Manage supermarkets"}}) {
    SCOPED_TRACE(f.menue);
    start();
    einstellungen_.setAktuelleSprache("en");
    menue(f.menue);
    Gtk::Button* hilfe = nullptr;
    Gtk::Widget* verwaltung = nullptr;
    if (auto* k = oben<KategorienVerwaltungSeite>()) {
      hilfe = &k->hilfeKnopf();
      verwaltung = k;
    } else if (auto* s = oben<SupermaerkteVerwaltungSeite>()) {
      hilfe = &s->hilfeKnopf();
      verwaltung = s;
    }
    ASSERT_NE(hilfe, nullptr);
    Gtk::Widget& seite = *verwaltung;
    ASSERT_TRUE(hilfe->is_sensitive());
    EXPECT_EQ(hilfe->get_tooltip_text(), "Help");
    const bool maerkte = f.seite == HilfeSeite::supermaerkte;
    EXPECT_EQ(findeAls<Gtk::Button>(seite, maerkte ? "reihenfolge" : "importieren").get_tooltip_text(),
              maerkte ? "Change order" : "Import CSV");
    EXPECT_EQ(finde(seite, "hilfe-dialog"), nullptr);
    druecken(*hilfe);
    Gtk::Widget* dialog = finde(seite, "hilfe-dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(zeigtText(*dialog, f.titel));
    EXPECT_TRUE(zeigtText(*dialog, hilfeEintraege(f.seite).front().getText("en")));
    EXPECT_EQ(findeAls<Gtk::Button>(*dialog, "hilfe-schliessen").get_label(), "Close");
    druecken(findeAls<Gtk::Button>(*dialog, "hilfe-schliessen"));
    EXPECT_TRUE(laufenBis([&] { return finde(seite, "hilfe-dialog") == nullptr; }));
    druecken(findeAls<Gtk::Button>(seite, "zurueck"));
  }
}

// Test merging the first two categories through both dialogs: one new category at the end
// with both product lists, the originals gone, and the message.
TEST_F(KategorienSeitenTest, ZweiZusammenfuehren) {
  start();
  menue("kategorien");
  auto* verwaltung = oben<KategorienVerwaltungSeite>();
  ASSERT_NE(verwaltung, nullptr);
  const auto alt = liste_->bestand().kategorien();
  ASSERT_GE(alt.size(), 2u);
  druecken(verwaltung->zusammenfuehrenKnopf());
  auto& chips = findeAls<Gtk::FlowBox>(*verwaltung, "auswahl-chips");
  for (int i : {0, 1}) {
    auto* t = dynamic_cast<Gtk::ToggleButton*>(chips.get_child_at_index(i)->get_child());
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(findeAls<Gtk::Label>(*t, "chip-haken").is_visible());
    druecken(*t);
    // A selected chip shows its check mark and says so to a screen reader.
    EXPECT_TRUE(findeAls<Gtk::Label>(*t, "chip-haken").is_visible());
    EXPECT_TRUE(t->get_active());
    EXPECT_EQ(t->get_accessible()->get_name(), verwaltung->zustand().anzeigeName(alt[static_cast<std::size_t>(i)]));
  }
  druecken(knopf(*verwaltung, "weiter"));
  tippen(findeAls<Gtk::Entry>(*verwaltung, "neuer-name"), "Frisch");
  druecken(knopf(*verwaltung, "zusammenfuehren-ok"));
  const auto& jetzt = liste_->bestand().kategorien();
  ASSERT_EQ(jetzt.size(), alt.size() - 1);
  EXPECT_EQ(jetzt.back().name, "Frisch");
  for (const auto& p : alt[0].produkte)
    EXPECT_NE(std::find(jetzt.back().produkte.begin(), jetzt.back().produkte.end(), p),
              jetzt.back().produkte.end());
  EXPECT_EQ(std::count_if(jetzt.begin(), jetzt.end(),
                          [&](const Kategorie& k) { return k.name == alt[0].name; }),
            0);
}

std::vector<std::string> chipNamen(KorvellaPage& p) {
  std::vector<std::string> n;
  for (const auto& c : p.state().supermarktChips()) n.push_back(c.name);
  return n;
}

// Test dragging the first supermarket below the last: the list screen's chips follow at once.
TEST_F(KategorienSeitenTest, SupermaerkteSortierenChipsFolgen) {
  start();
  menue("supermaerkte");
  auto* seite = oben<SupermaerkteVerwaltungSeite>();
  ASSERT_NE(seite, nullptr);
  const auto vorher = chipNamen(*liste_);
  ASSERT_GE(vorher.size(), 3u);
  seite->liste().ablegen(0, seite->liste().anzahl());
  laufenBisRuhig();
  auto erwartet = vorher;
  std::rotate(erwartet.begin(), erwartet.begin() + 1, erwartet.end());
  EXPECT_EQ(chipNamen(*liste_), erwartet);
  EXPECT_EQ(seite->liste().anzahl(), vorher.size());
}

// Test the category order dialog: dragging the last category first and saving makes the list
// screen sort its categories that way for the supermarket.
TEST_F(KategorienSeitenTest, KategorieReihenfolgeListeFolgt) {
  start();
  menue("supermaerkte");
  auto* seite = oben<SupermaerkteVerwaltungSeite>();
  ASSERT_NE(seite, nullptr);
  const std::string gezeigt = liste_->bestand().ausgewaehlterSupermarktId();
  std::size_t index = 0;
  const auto& sm = liste_->bestand().supermaerkte();
  while (index < sm.size() && sm[index].id != gezeigt) ++index;
  ASSERT_LT(index, sm.size());
  auto* zeile = seite->liste().get_row_at_index(static_cast<int>(index));
  druecken(knopf(*zeile, "reihenfolge"));
  druecken(knopf(*seite, "standard"));
  auto& ordnung = findeAls<SortierListe>(*seite, "reihenfolge-liste");
  const std::size_t n = ordnung.anzahl();
  ASSERT_GE(n, 2u);
  // The lines name the categories as the list does, not in their stored spelling.
  std::vector<Gtk::Label*> texte;
  alleFinden(ordnung, texte);
  std::set<std::string> gezeigteNamen;
  for (auto* t : texte) gezeigteNamen.insert(t->get_text());
  EXPECT_TRUE(gezeigteNamen.contains("Getr\u00E4nke"));
  EXPECT_FALSE(gezeigteNamen.contains("Getraenke"));
  EXPECT_FALSE(gezeigteNamen.contains("Tiefkuehl"));
  ordnung.ablegen(n - 1, 0);
  laufenBisRuhig();
  druecken(knopf(*seite, "speichern"));
  const auto& reihenfolge = liste_->bestand().supermaerkte()[index].kategorieReihenfolge;
  ASSERT_EQ(reihenfolge.size(), n);
  const auto sortiert = liste_->state()._getSortierteKategorien();
  ASSERT_FALSE(sortiert.empty());
  EXPECT_EQ(sortiert.front()->name, reihenfolge.front());
  EXPECT_EQ(reihenfolge.front(), liste_->bestand().kategorien().back().name);
}

}  // namespace
}  // namespace korvella::test
