// Long lists: rows are built where the user looks and a screen ahead, never all at once, and
// titles of any length wrap without being cut.

#include <chrono>
#include <string>
#include <vector>

#include "test_korvella_page_hilfe.hpp"
#include "widgets/artikel_zeile.hpp"
#include "widgets/produkt_chip.hpp"

namespace korvella::test {
namespace {

class LangeListe : public ListenSeite {
 protected:
  // Edeka's list: `obst` open articles in Obst & Gemuese (o0, o1, ...), then three open
  // articles in Milchprodukte (m0, m1, m2).
  void langerBestand(int obst, const std::string& zusatz = "") {
    bestand();
    std::vector<KorvellanItem> liste;
    for (int i = 0; i < obst; ++i)
      liste.push_back(artikel("o" + std::to_string(i), "Artikel " + std::to_string(i) + zusatz,
                              "Obst & Gemuese"));
    for (int i = 0; i < 3; ++i)
      liste.push_back(artikel("m" + std::to_string(i), "Milch " + std::to_string(i), "Milchprodukte"));
    prefs_->setString("korvella_s1", alsText(liste));
  }

  // Keeps scrolling to the end until the row `id` of `kategorie` is built and shown; false if
  // it never is. GTK lays out with its next frame, so the end is only known after that.
  bool blaetternBis(const std::string& kategorie, const std::string& id) {
    auto lage = seite_->liste().get_vadjustment();
    return laufenBis(
        [&] {
          if (auto* z = section(kategorie).zeile(id); z != nullptr && z->get_mapped()) return true;
          lage->set_value(lage->get_upper() - lage->get_page_size());
          return false;
        },
        std::chrono::seconds(60));
  }
};

// Test: a list of 400 articles shows its first rows and builds no more than a few screens; the
// rows further down appear as the user scrolls to them, in their order, the last one included.
TEST_F(LangeListe, ZeilenEntstehenBeimBlaettern) {
  langerBestand(400);
  starten();
  EXPECT_TRUE(zeile("k1", "o0").get_mapped());
  EXPECT_EQ(section("k1").zeile("o399"), nullptr);
  EXPECT_EQ(section("k2").zeile("m0"), nullptr);

  ASSERT_TRUE(blaetternBis("k2", "m2"));
  EXPECT_EQ(zeile("k1", "o399").get_index(), 399);
  EXPECT_EQ(zeile("k1", "o200").get_index(), 200);
}

// Test: folding a long section brings the next one into view, whose rows are then built
// although the long one still misses most of its rows; unfolding builds those as they show.
TEST_F(LangeListe, ZugeklappteSectionLaesstDieNaechsteBauen) {
  langerBestand(400);
  starten();
  ASSERT_EQ(section("k2").zeile("m0"), nullptr);
  section("k1").setAusgeklappt(false);
  ASSERT_TRUE(laufenBis(
      [this] {
        auto* z = section("k2").zeile("m2");
        return z != nullptr && z->get_mapped();
      },
      std::chrono::seconds(60)));
  EXPECT_EQ(section("k1").zeile("o399"), nullptr);

  section("k1").setAusgeklappt(true);
  laufenBisRuhig();
  EXPECT_TRUE(blaetternBis("k1", "o399"));
}

// Test: a title of several hundred characters wraps over many lines and gets all the height
// its lines need; its narrowest width stays a few characters, so a narrow window still fits.
TEST_F(LangeListe, LangerTitelWirdUmbrochenUndNichtAbgeschnitten) {
  std::string lang;
  for (int i = 0; i < 40; ++i) lang += " Vollkorn-Dinkelbrot";
  langerBestand(3, lang);
  starten();
  auto& titel = zeile("k1", "o1").titel();
  bisAngeordnet(titel);

  const int breite = titel.get_allocated_width();
  int minimum = 0;
  int natuerlich = 0;
  titel.get_preferred_height_for_width(breite, minimum, natuerlich);
  EXPECT_GE(titel.get_allocated_height(), minimum);

  int einzeilig = 0;
  int egal = 0;
  zeile("k2", "m0").titel().get_preferred_height(einzeilig, egal);
  EXPECT_GT(titel.get_allocated_height(), 4 * einzeilig);

  int minBreite = 0;
  int natBreite = 0;
  titel.get_preferred_width(minBreite, natBreite);
  EXPECT_LE(minBreite, 200);
  EXPECT_GT(natBreite, breite);
}

// The place of a chip among its section's chips; -1 when it is not built.
int chipStelle(KategorieSection& section, const std::string& produkt) {
  ProduktChipWidget* chip = section.chip(produkt);
  if (chip == nullptr) return -1;
  auto* kind = dynamic_cast<Gtk::FlowBoxChild*>(chip->get_parent());
  return kind ? kind->get_index() : -1;
}

// Test: a category of 600 known products shows its first chips at once; the others, and the
// sections below, are built as the user scrolls, every chip at its product's place; a chip
// built late adds its product like any other.
TEST_F(LangeListe, VieleProdukteWerdenBeimBlaetternZuChips) {
  langerBestand(2);
  std::vector<std::string> produkte;
  for (int i = 0; i < 600; ++i) produkte.push_back("Produkt " + std::to_string(i));
  prefs_->setString("kategorien",
                    alsText(std::vector{kategorie("k1", "Obst & Gemuese", produkte),
                                        kategorie("k2", "Milchprodukte", {"Milch", "Quark"})}));
  starten();
  EXPECT_EQ(chipStelle(section("k1"), "Produkt 0"), 0);
  EXPECT_EQ(section("k1").chip("Produkt 599"), nullptr);
  EXPECT_EQ(section("k2").chip("Quark"), nullptr);

  ASSERT_TRUE(blaetternBis("k2", "m2"));
  ASSERT_NE(section("k2").chip("Quark"), nullptr);
  for (int i : {0, 1, 299, 598, 599})
    EXPECT_EQ(chipStelle(section("k1"), "Produkt " + std::to_string(i)), i);
  druecken(&section("k1").chip("Produkt 599")->knopf());
  int gefunden = 0;
  for (const auto& a : seite_->state()._artikel) gefunden += a.name == "Produkt 599";
  EXPECT_EQ(gefunden, 1);
}

// Test: a product added to or removed from a category changes its chip alone; the other
// chips stay the same widgets at their places (a long category is not built again).
TEST_F(LangeListe, ProduktAenderungBehaeltDieAnderenChips) {
  bestand();
  starten();
  ProduktChipWidget* aepfel = section("k1").chip("Aepfel");
  ProduktChipWidget* tomaten = section("k1").chip("Tomaten");
  ASSERT_NE(aepfel, nullptr);
  ASSERT_NE(tomaten, nullptr);
  auto& produkte = seite_->state().bestand().kategorienBearbeiten()[0].produkte;
  produkte.insert(produkte.begin() + 1, "Birnen");
  seite_->neuZeichnen();
  laufenBisRuhig();
  EXPECT_EQ(section("k1").chip("Aepfel"), aepfel);
  EXPECT_EQ(section("k1").chip("Tomaten"), tomaten);
  EXPECT_EQ(chipStelle(section("k1"), "Birnen"), 1);
  EXPECT_EQ(chipStelle(section("k1"), "Bananen"), 2);
  EXPECT_EQ(chipStelle(section("k1"), "Tomaten"), 3);

  produkte.erase(produkte.begin());
  seite_->neuZeichnen();
  laufenBisRuhig();
  EXPECT_EQ(section("k1").chip("Aepfel"), nullptr);
  EXPECT_EQ(section("k1").chip("Tomaten"), tomaten);
  EXPECT_EQ(chipStelle(section("k1"), "Birnen"), 0);
  EXPECT_EQ(chipStelle(section("k1"), "Tomaten"), 2);
  EXPECT_EQ(section("k1").chips().get_children().size(), 3u);
}

}  // namespace
}  // namespace korvella::test
