// The shopping-list page in a window: the real widgets are pressed, and what the page shows
// and what reached the store are checked. Dialogs are in test_korvella_page_dialoge.cpp.

#include "test_korvella_page_hilfe.hpp"


#include "logik/antwort.hpp"
#include "logik/fakes/fremder_prozess.hpp"
#include "logik/fakes/schreibsperre.hpp"
#include "testhilfe/voller_datentraeger.hpp"
#include "seiten/beschaedigt_ansicht.hpp"
#include "seiten/seiten_register.hpp"
#include "widgets/kurznachricht.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/supermarkt_leiste.hpp"

namespace korvella::test {
namespace {

using Liste = ListenSeite;

// Test: the loaded list shows one section per category with articles, in order, with name,
// badge, sum, the open rows, the collapsed ticked-off group and the total.
TEST_F(Liste, ZeigtDieSectionsMitIhrenZeilenUndDenGesamtbetrag) {
  bestand();
  auto& seite = starten();
  EXPECT_EQ(seite.ansicht(), "liste");
  std::vector<std::string> namen;
  for (auto* s : seite.sections()) namen.push_back(s->name().get_text());
  EXPECT_EQ(namen, (std::vector<std::string>{"Obst & Gem\u00FCse", "Milchprodukte", "Backwaren"}));

  auto& obst = section("k1");
  EXPECT_EQ(obst.badge().get_text(), "2");
  EXPECT_EQ(obst.summe().get_text(), "3.00 \u20AC");
  EXPECT_TRUE(obst.summe().is_visible());
  EXPECT_EQ(zeile("k1", "a1").titel().get_text(), "2 x \u00C4pfel");
  EXPECT_FALSE(obst.erledigtTitel().is_visible());

  auto& milch = section("k2");
  EXPECT_FALSE(milch.summe().is_visible());
  EXPECT_EQ(milch.erledigtTitel().get_text(), "Erledigt (1)");
  EXPECT_TRUE(milch.erledigtTitel().is_visible());
  EXPECT_FALSE(milch.erledigtOffen());
  EXPECT_TRUE(milch.trennlinie().is_visible());

  // Only ticked off: no open list, no divider, only the group.
  auto& brot = section("k3");
  EXPECT_FALSE(brot.offeneListe().is_visible());
  EXPECT_FALSE(brot.trennlinie().is_visible());
  EXPECT_TRUE(brot.erledigtTitel().is_visible());

  EXPECT_TRUE(seite.unteresPanel().is_visible());
  EXPECT_EQ(seite.gesamt().get_text(), "Gesamtbetrag: 3,00 \u20AC");
  EXPECT_TRUE(seite.supermarktLeiste().is_visible());
}

// Test: ticking an article off moves its row into the group and stores it; the redraw keeps
// the section, the other rows and an expanded row as they were.
TEST_F(Liste, AbhakenVerschiebtDieZeileUndBautSonstNichtsNeu) {
  bestand();
  auto& seite = starten();
  KategorieSection* obst = &section("k1");
  ArtikelZeileWidget* tomaten = &zeile("k1", "a2");
  tippen(tomaten->wisch());
  ASSERT_TRUE(tomaten->ausgeklappt());
  const double scroll = seite.liste().get_vadjustment()->get_value();

  zeile("k1", "a1").haken().clicked();
  laufenBisRuhig();

  EXPECT_EQ(&section("k1"), obst);
  EXPECT_EQ(&zeile("k1", "a2"), tomaten);
  EXPECT_TRUE(tomaten->ausgeklappt());
  // A folded group builds its rows when it opens.
  EXPECT_EQ(obst->zeile("a1"), nullptr);
  EXPECT_EQ(obst->erledigtTitel().get_text(), "Erledigt (1)");
  EXPECT_EQ(obst->badge().get_text(), "2");
  EXPECT_EQ(seite.liste().get_vadjustment()->get_value(), scroll);
  ASSERT_NE(gespeichert("s1", "a1"), nullptr);
  EXPECT_TRUE(gespeichert("s1", "a1")->istErledigt);

  // The group opens with its header; the ticked-off row shows.
  druecken(&obst->erledigtKopf());
  EXPECT_TRUE(obst->erledigtOffen());
  bisAngeordnet(zeile("k1", "a1"));
  EXPECT_TRUE(zeile("k1", "a1").get_mapped());
  EXPECT_TRUE(zeile("k1", "a1").erledigt());

  // And back.
  zeile("k1", "a1").haken().clicked();
  laufenBisRuhig();
  EXPECT_FALSE(zeile("k1", "a1").erledigt());
  EXPECT_TRUE(obst->erledigtOffen());
  EXPECT_FALSE(gespeichert("s1", "a1")->istErledigt);
}

// Test: tapping a section's header folds the card and unfolds it again; the state lives in
// the section and survives redraws.
TEST_F(Liste, KopfKlapptDieKarte) {
  bestand();
  starten();
  auto& obst = section("k1");
  tippen(obst.kopf());
  EXPECT_FALSE(obst.ausgeklappt());
  EXPECT_FALSE(zeile("k1", "a1").get_mapped());
  zeile("k2", "a3").haken().clicked();
  laufenBisRuhig();
  EXPECT_FALSE(section("k1").ausgeklappt());
  tippen(obst.kopf());
  EXPECT_TRUE(obst.ausgeklappt());
  bisAngeordnet(zeile("k1", "a1"));
  EXPECT_TRUE(zeile("k1", "a1").get_mapped());
}

// Test: plus and minus in the expanded row change the count within 1 to 999.
TEST_F(Liste, PlusUndMinusBleibenZwischenEinsUndNeunhundertneunundneunzig) {
  struct Fall {
    long long vorher;
    bool plus;
    long long nachher;
  };
  const Fall faelle[] = {{2, true, 3}, {2, false, 1}, {1, false, 1}, {999, true, 999}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.vorher) + (f.plus ? " +" : " -"));
    auto a = artikel("a1", "Aepfel", "Obst & Gemuese");
    a.anzahl = f.vorher;
    prefs_->setString("korvella_s1", alsText(std::vector{a}));
    prefs_->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Edeka")}));
    prefs_->setString("ausgewaehlterSupermarkt", "s1");
    prefs_->setString("kategorien", alsText(std::vector{kategorie("k1", "Obst & Gemuese")}));
    starten();
    auto& z = zeile("k1", "a1");
    tippen(z.wisch());
    druecken(f.plus ? &z.plus() : &z.minus());
    EXPECT_EQ(static_cast<Gtk::Label*>(zeile("k1", "a1").anzahlKnopf().get_child())->get_text(),
              std::to_string(f.nachher));
    EXPECT_EQ(zeile("k1", "a1").titel().get_text(), std::to_string(f.nachher) + " x \u00C4pfel");
    EXPECT_EQ(gespeichert("s1", "a1")->anzahl, f.nachher);
    schliessen();
  }
}

// Test: a product chip adds its product once; the chip then shows it on the list and cannot
// add it again.
TEST_F(Liste, ProduktChipFuegtHinzuUndZeigtDannDenProduktAlsAufDerListe) {
  bestand();
  starten();
  auto* chip = section("k1").chip("Bananen");
  ASSERT_NE(chip, nullptr);
  EXPECT_FALSE(chip->chip().aufListe);
  druecken(&chip->knopf());

  auto liste = gespeichert("s1");
  ASSERT_EQ(liste.size(), 6u);
  EXPECT_EQ(liste.back().name, "Bananen");
  EXPECT_EQ(liste.back().kategorie, "Obst & Gemuese");
  EXPECT_EQ(liste.back().anzahl, 1);
  EXPECT_EQ(section("k1").badge().get_text(), "3");
  chip = section("k1").chip("Bananen");
  EXPECT_TRUE(chip->chip().aufListe);

  druecken(&chip->knopf());
  EXPECT_EQ(gespeichert("s1").size(), 6u);
}

// Test: a chip of a product already on the list says so to an accessibility client, on the
// button and on the focus stop around it, in the interface language; a chip that can be
// added says nothing of the kind, until it is added.
TEST_F(Liste, ChipAufDerListeSagtEsDemScreenreader) {
  bestand();
  starten();
  auto beschreibung = [&](const std::string& produkt) {
    ProduktChipWidget* chip = section("k1").chip(produkt);
    if (chip == nullptr) throw std::runtime_error("no chip " + produkt);
    const std::string knopf = chip->knopf().get_accessible()->get_description();
    EXPECT_EQ(chip->get_parent()->get_accessible()->get_description(), knopf) << produkt;
    return knopf;
  };
  EXPECT_EQ(beschreibung("Aepfel"), "Auf der Liste");
  EXPECT_EQ(beschreibung("Bananen"), "");

  tippen(section("k1").chip("Bananen")->knopf());
  EXPECT_EQ(beschreibung("Bananen"), "Auf der Liste");

  UiUebersetzer::setCurrentLanguage("pl");
  einstellungen_.setAktuelleSprache("pl");
  laufenBisRuhig();
  EXPECT_EQ(beschreibung("Aepfel"), "Na li\u015Bcie");
}

// Test: swiping a row far towards the start deletes its article; a short swipe springs back.
TEST_F(Liste, WischenLoeschtErstUeberDerSchwelle) {
  bestand();
  starten();
  wischen(zeile("k1", "a2").wisch(), -40);
  ASSERT_NE(section("k1").zeile("a2"), nullptr);
  EXPECT_EQ(zeile("k1", "a2").wisch().versatz(), 0.0);
  EXPECT_NE(gespeichert("s1", "a2"), nullptr);

  wischen(zeile("k1", "a2").wisch(), -400);
  EXPECT_EQ(section("k1").zeile("a2"), nullptr);
  EXPECT_EQ(gespeichert("s1", "a2"), nullptr);
  EXPECT_EQ(gespeichert("s1").size(), 4u);

  // A chip swiped away leaves its category.
  wischen(*section("k1").chip("Bananen"), -300);
  EXPECT_EQ(section("k1").chip("Bananen"), nullptr);
  EXPECT_EQ(gespeicherteListe<Kategorie>("kategorien")[0].produkte,
            (std::vector<std::string>{"Aepfel", "Tomaten"}));
}

// Test: dropping the first open row below the last stores the new order in the supermarket.
TEST_F(Liste, AblegenNachDemLetztenSortiertUm) {
  bestand();
  starten();
  auto& obst = section("k1");
  obst.ablegen(zeile("k1", "a1"), 2);
  laufenBisRuhig();
  auto maerkte = gespeicherteListe<Supermarkt>("supermaerkte");
  EXPECT_EQ(maerkte[0].artikelReihenfolge, (std::vector<std::string>{"a2", "a1"}));
  EXPECT_EQ(obst.offeneListe().get_row_at_index(0), &zeile("k1", "a2"));
  EXPECT_EQ(obst.offeneListe().get_row_at_index(1), &zeile("k1", "a1"));
}

// Test: a category deleted in the management leaves its articles in a last section "Ohne
// Kategorie" (counted in the total, as they are printed), without category buttons, where they
// are ticked off, swiped away and dragged like any other; without any category the list still
// shows them instead of the empty-list text.
TEST_F(Liste, ArtikelEinerGeloeschtenKategorieStehenUnterOhneKategorie) {
  bestand();
  auto& seite = starten();
  auto kategorien = seite.state()._kategorien;
  kategorien.erase(kategorien.begin());  // Obst & Gemuese with Aepfel and Tomaten
  seite.state().bestand().setKategorien(kategorien);
  laufenBisRuhig();

  std::vector<std::string> namen;
  for (auto* s : seite.sections()) namen.push_back(s->name().get_text());
  EXPECT_EQ(namen, (std::vector<std::string>{"Milchprodukte", "Backwaren", "Ohne Kategorie"}));
  auto& ohne = section(kOhneKategorie);
  bisAngeordnet(zeile(kOhneKategorie, "a2"));
  EXPECT_EQ(ohne.badge().get_text(), "2");
  EXPECT_EQ(ohne.summe().get_text(), "3.00 \u20AC");
  EXPECT_EQ(zeile(kOhneKategorie, "a1").titel().get_text(), "2 x \u00C4pfel");
  EXPECT_FALSE(ohne.bearbeitenKnopf().get_mapped());
  EXPECT_FALSE(ohne.loeschenKnopf().get_mapped());
  EXPECT_TRUE(section("k2").loeschenKnopf().get_mapped());
  EXPECT_EQ(seite.gesamt().get_text(), "Gesamtbetrag: 3,00 \u20AC");

  ohne.ablegen(zeile(kOhneKategorie, "a1"), 2);
  laufenBisRuhig();
  EXPECT_EQ(gespeicherteListe<Supermarkt>("supermaerkte")[0].artikelReihenfolge,
            (std::vector<std::string>{"a2", "a1"}));
  EXPECT_EQ(ohne.offeneListe().get_row_at_index(0), &zeile(kOhneKategorie, "a2"));

  tippen(zeile(kOhneKategorie, "a1").haken());
  ASSERT_NE(gespeichert("s1", "a1"), nullptr);
  EXPECT_TRUE(gespeichert("s1", "a1")->istErledigt);
  EXPECT_EQ(section(kOhneKategorie).erledigtTitel().get_text(), "Erledigt (1)");

  wischen(zeile(kOhneKategorie, "a2").wisch(), -400);
  EXPECT_EQ(gespeichert("s1", "a2"), nullptr);
  EXPECT_EQ(section(kOhneKategorie).zeile("a2"), nullptr);

  // The heading follows the interface language, as the language dialog switches it.
  UiUebersetzer::setCurrentLanguage("en");
  einstellungen_.setAktuelleSprache("en");
  laufenBisRuhig();
  EXPECT_EQ(section(kOhneKategorie).name().get_text(), "No category");

  seite.state().bestand().setKategorien({});
  laufenBisRuhig();
  EXPECT_EQ(seite.ansicht(), "liste");
  ASSERT_EQ(seite.sections().size(), 1u);
  EXPECT_EQ(seite.sections()[0], &section(kOhneKategorie));
  EXPECT_EQ(section(kOhneKategorie).badge().get_text(), "4");
}

// Test: the filter menu keeps only categories with open articles, counts only those and hides
// the chips; its check mark follows the choice.
TEST_F(Liste, FilterNichtErledigteZeigtNurOffenes) {
  bestand();
  auto& seite = starten();
  auto& filter = seite.appBar().filter();
  druecken(filter.zeile("3"));
  std::vector<std::string> ids;
  for (auto* s : seite.sections()) ids.push_back(s->daten().kategorieId);
  EXPECT_EQ(ids, (std::vector<std::string>{"k1", "k2"}));
  EXPECT_EQ(section("k2").badge().get_text(), "1");
  EXPECT_FALSE(section("k2").erledigtTitel().is_visible());
  EXPECT_FALSE(section("k1").chips().is_visible());

  druecken(filter.zeile("0"));
  ids.clear();
  for (auto* s : seite.sections()) ids.push_back(s->daten().kategorieId);
  EXPECT_EQ(ids, (std::vector<std::string>{"k1", "k2", "k3"}));
  EXPECT_TRUE(section("k1").chips().is_visible());
}

// Test: selection mode shows the tick boxes and the move button with the count; leaving it
// empties the selection.
TEST_F(Liste, AuswahlModusMitVerschiebenKnopf) {
  bestand();
  auto& seite = starten();
  EXPECT_FALSE(zeile("k1", "a1").auswahl().is_visible());
  druecken(&seite.appBar().auswahl());
  EXPECT_TRUE(zeile("k1", "a1").auswahl().is_visible());
  EXPECT_TRUE(seite.verschiebenKnopf().is_visible());
  EXPECT_FALSE(seite.verschiebenKnopf().is_sensitive());
  EXPECT_FALSE(seite.gesamt().is_visible());

  zeile("k1", "a1").auswahl().clicked();
  laufenBisRuhig();
  EXPECT_TRUE(seite.verschiebenKnopf().is_sensitive());
  EXPECT_EQ(seite.verschiebenKnopf().get_accessible()->get_name(), "Verschieben (1)");
  EXPECT_TRUE(zeile("k1", "a1").auswahl().get_active());

  druecken(&seite.appBar().auswahl());
  EXPECT_FALSE(zeile("k1", "a1").auswahl().is_visible());
  EXPECT_TRUE(seite.state()._ausgewaehlteArtikel.empty());
  EXPECT_TRUE(seite.gesamt().is_visible());
}

// Test: switching supermarkets by their chip shows the other list (empty here) and stores
// the choice.
TEST_F(Liste, SupermarktWechselMitDemChip) {
  bestand();
  auto& seite = starten();
  druecken(seite.supermarktLeiste().chip("s2"));
  EXPECT_EQ(seite.ansicht(), "leer");
  EXPECT_EQ(gespeichertText("ausgewaehlterSupermarkt"), "s2");
  EXPECT_TRUE(seite.sections().empty());
  EXPECT_TRUE(zeigtText(seite, "Einkaufsliste ist leer"));

  druecken(seite.supermarktLeiste().chip("s1"));
  EXPECT_EQ(seite.ansicht(), "liste");
  EXPECT_EQ(seite.sections().size(), 3u);
}

// Test: switching between two supermarkets reuses the rows and sections of the one before for
// the other's articles: every row shows and acts on its own article, folded, and a category
// that only one supermarket uses comes back with its own rows.
TEST_F(Liste, SupermarktWechselZeigtInJederZeileIhrenArtikel) {
  bestand();
  prefs_->setString("korvella_s2",
                    alsText(std::vector{artikel("b1", "Birnen", "Obst & Gemuese"),
                                        artikel("b2", "Kefir", "Milchprodukte", true),
                                        artikel("b3", "Butter", "Milchprodukte")}));
  auto& seite = starten();
  zeile("k1", "a1").setAusgeklappt(true);
  laufenBisRuhig();
  druecken(seite.supermarktLeiste().chip("s2"));
  ASSERT_EQ(seite.sections().size(), 2u);
  EXPECT_EQ(section("k1").zeile("a1"), nullptr);
  EXPECT_EQ(zeile("k1", "b1").titel().get_text(), "1 x Birnen");
  EXPECT_FALSE(zeile("k1", "b1").ausgeklappt());
  EXPECT_EQ(zeile("k2", "b3").titel().get_text(), "1 x Butter");
  EXPECT_EQ(section("k1").offeneListe().get_children().size(), 1u);
  EXPECT_EQ(section("k2").offeneListe().get_children().size(), 1u);
  druecken(&section("k2").erledigtKopf());
  ASSERT_NE(section("k2").zeile("b2"), nullptr);
  EXPECT_EQ(zeile("k2", "b2").titel().get_text(), "Kefir");

  zeile("k1", "b1").haken().clicked();
  laufenBisRuhig();
  ASSERT_NE(gespeichert("s2", "b1"), nullptr);
  EXPECT_TRUE(gespeichert("s2", "b1")->istErledigt);
  EXPECT_FALSE(gespeichert("s1", "a1")->istErledigt);

  druecken(seite.supermarktLeiste().chip("s1"));
  ASSERT_EQ(seite.sections().size(), 3u);
  EXPECT_EQ(zeile("k1", "a1").titel().get_text(), "2 x \u00C4pfel");
  druecken(&section("k3").erledigtKopf());
  EXPECT_EQ(zeile("k3", "a5").titel().get_text(), "Brot");
  EXPECT_EQ(section("k2").zeile("b2"), nullptr);
  EXPECT_EQ(section("k1").offeneListe().get_children().size(), 2u);
  EXPECT_EQ(section("k1").zeile("b1"), nullptr);
  zeile("k1", "a2").haken().clicked();
  laufenBisRuhig();
  EXPECT_TRUE(gespeichert("s1", "a2")->istErledigt);
  EXPECT_TRUE(gespeichert("s2", "b1")->istErledigt);
  EXPECT_FALSE(gespeichert("s2", "b3")->istErledigt);
}

// Test: the bulb switches the wake lock and its tooltip.
TEST_F(Liste, WachKnopfSchaltetDieSperreUndDenTooltip) {
  bestand();
  auto& seite = starten();
  EXPECT_EQ(seite.appBar().wach().get_tooltip_text(), "Bildschirm aus");
  druecken(&seite.appBar().wach());
  EXPECT_EQ(plattform_.aufrufe.back(), "wakelock an");
  EXPECT_TRUE(einstellungen_.bildschirmAn());
  EXPECT_EQ(seite.appBar().wach().get_tooltip_text(), "Bildschirm an");
  druecken(&seite.appBar().wach());
  EXPECT_EQ(plattform_.aufrufe.back(), "wakelock aus");
}

// A page that only tells it was opened; it answers when it goes.
struct ProbeSeitenAufruf {
  static constexpr std::string_view kSeite = "einstellungen";
  using Ergebnis = void;
};
class ProbeSeite : public Gtk::Box {
 public:
  ~ProbeSeite() override { ende_.geben(); }
  Aufgabe<void> ende() { return ende_.aufgabe(); }

 private:
  Antwort<void> ende_;
};

// Test: pages that have not arrived yet leave their buttons and entries visible but
// insensitive; the entries the list handles itself can be chosen.
TEST_F(Liste, KnoepfeZuFehlendenSeitenSindNichtAktiv) {
  // The pages built into the library are registered at load; this test takes them away.
  const SeitenRegister vorher = seitenRegister();
  seitenRegister().eintraege.clear();
  bestand();
  auto& seite = starten();
  EXPECT_TRUE(seite.hinzufuegenKnopf().is_visible());
  EXPECT_FALSE(seite.hinzufuegenKnopf().is_sensitive());
  EXPECT_FALSE(seite.appBar().suchen().is_sensitive());
  auto& menue = seite.appBar().menue();
  for (const char* wert : {"supermaerkte", "kategorien", "notizbuch", "einstellungen"}) {
    ASSERT_NE(menue.zeile(wert), nullptr) << wert;
    EXPECT_FALSE(menue.zeile(wert)->is_sensitive()) << wert;
  }
  // Help and the exchange files are dialogs of the list itself, not pages.
  for (const char* wert : {"hilfe", "artikel_import", "artikel_export", "alle_erledigen",
                           "alle_loeschen", "alles_zuruecksetzen",
                           "nicht_erledigte", "verschieben", "sprache"}) {
    ASSERT_NE(menue.zeile(wert), nullptr) << wert;
    EXPECT_TRUE(menue.zeile(wert)->is_sensitive()) << wert;
  }
  EXPECT_FALSE(zeile("k1", "a1").bearbeiten().is_sensitive());
  EXPECT_FALSE(section("k1").bearbeitenKnopf().is_sensitive());

  // A registered page makes its entry live.
  int geoeffnet = 0;
  seiteRegistrieren<ProbeSeitenAufruf>([&geoeffnet](const SeitenKontext&, ProbeSeitenAufruf) {
    ++geoeffnet;
    return std::make_unique<ProbeSeite>();
  });
  seite.neuZeichnen();
  laufenBisRuhig();
  druecken(menue.zeile("einstellungen"));
  EXPECT_EQ(geoeffnet, 1);
  seitenRegister() = vorher;
}

// Test: "Alle erledigen" from the main menu ticks off every article and stores them.
TEST_F(Liste, AlleErledigenAusDemMenue) {
  bestand();
  auto& seite = starten();
  druecken(seite.appBar().menue().zeile("alle_erledigen"));
  for (const auto& a : gespeichert("s1")) EXPECT_TRUE(a.istErledigt) << a.name;
  EXPECT_EQ(section("k1").erledigtTitel().get_text(), "Erledigt (2)");
  EXPECT_EQ(seite.appBar().menue().zeile("nicht_erledigte"), nullptr);
}

// Test: the first start on an empty store shows the empty list with its texts.
TEST_F(Liste, ErsterStartZeigtDieLeereListe) {
  auto& seite = starten();
  EXPECT_EQ(seite.ansicht(), "leer");
  EXPECT_TRUE(zeigtText(seite, "Einkaufsliste ist leer"));
  EXPECT_TRUE(zeigtText(seite, "Tippen Sie unten auf +, um einen Artikel hinzuzuf\u00FCgen"));
  EXPECT_FALSE(seite.unteresPanel().is_visible());
}

// Test: without supermarkets the body is the store icon, the text and the management button.
TEST_F(Liste, OhneSupermaerkteDerHinweis) {
  prefs_->setString("supermaerkte", "[]");
  auto& seite = starten();
  EXPECT_EQ(seite.ansicht(), "kein-supermarkt");
  EXPECT_TRUE(zeigtText(seite, "Kein Supermarkt ausgew\u00E4hlt"));
  EXPECT_NE(knopfMitText(seite, "Superm\u00E4rkte verwalten"), nullptr);
  EXPECT_TRUE(seite.hinzufuegenKnopf().is_visible());
}

// Test: a damaged stored list is named on a full page; nothing is written until the user
// chooses to go on, and then the list is empty and a copy of the damaged text is kept.
TEST_F(Liste, BeschaedigteListeWirdBenanntUndErstNachDerWahlErsetzt) {
  bestand();
  const std::string kaputt = "[{\"id\": \"a1\", \"name\": ";
  prefs_->setString("korvella_s1", kaputt);
  auto& seite = starten();
  EXPECT_EQ(seite.ansicht(), "beschaedigt");
  auto& ansicht = seite.beschaedigtAnsicht();
  EXPECT_EQ(ansicht.liste().get_text(),
            "Die Einkaufsliste des Supermarkts \u201EEdeka\u201C ist besch\u00E4digt.");
  EXPECT_FALSE(ansicht.grund().get_text().empty());
  // What is wrong in German; the parser's English words only behind "Details".
  EXPECT_EQ(ansicht.ursache().get_text(),
            "Der gespeicherte Text ist unvollst\u00E4ndig oder kein g\u00FCltiges JSON; vermutlich "
            "wurde er abgeschnitten oder von Hand ver\u00E4ndert.");
  EXPECT_EQ(ansicht.details().get_label(), "Details");
  EXPECT_FALSE(ansicht.details().get_expanded());
  EXPECT_TRUE(ansicht.grund().is_ancestor(ansicht.details()));
  EXPECT_FALSE(seite.hinzufuegenKnopf().is_visible());
  laufenBisRuhig();
  EXPECT_EQ(gespeichertText("korvella_s1"), kaputt);

  druecken(&ansicht.fortfahrenKnopf());
  EXPECT_EQ(seite.ansicht(), "leer");
  EXPECT_EQ(gespeichertText("korvella_s1"), "[]");
  bool kopie = false;
  for (const auto& d : std::filesystem::directory_iterator(seite.state().sicherungsVerzeichnis()))
    kopie = kopie || dateiLesen(d.path()) == kaputt;
  EXPECT_TRUE(kopie);
}

// Test: the damaged-data page speaks the user's language and names the faulty entry and field.
TEST_F(Liste, BeschaedigteListeInDerSpracheDesNutzers) {
  struct Fall {
    const char* sprache;
    const char* liste;
    const char* ursache;
  };
  const Fall faelle[] = {
      {"de", "Die Einkaufsliste des Supermarkts \u201EEdeka\u201C ist besch\u00E4digt.",
       "Eintrag 2 von 2 ist fehlerhaft: das Feld \u201Eeinheit\u201C fehlt oder hat einen "
       "unpassenden Wert."},
      {"en", "The shopping list of the supermarket \u201CEdeka\u201D is damaged.",
       "Entry 2 of 2 is faulty: the field \u201Ceinheit\u201D is missing or has a wrong value."},
      {"nl", "De boodschappenlijst van supermarkt \u2018Edeka\u2019 is beschadigd.",
       "Item 2 van 2 is onjuist: het veld \u2018einheit\u2019 ontbreekt of heeft een verkeerde "
       "waarde."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.sprache);
    bestand();
    prefs_->setString("sprache", f.sprache);
    prefs_->setString("korvella_s1",
                      "[{\"id\":\"a1\",\"name\":\"Milch\"},{\"id\":\"a2\",\"name\":\"Brot\","
                      "\"einheit\":20}]");
    auto& seite = starten();
    auto& ansicht = seite.beschaedigtAnsicht();
    EXPECT_EQ(ansicht.liste().get_text(), f.liste);
    EXPECT_EQ(ansicht.ursache().get_text(), f.ursache);
    EXPECT_NE(ansicht.grund().get_text().find("entry 2 of 2"), std::string::npos);
    EXPECT_NE(ansicht.fortfahrenKnopf().get_label(), "");
    schliessen();
  }
}

// Test the backup folder cannot be made (a file is in its place): pressing "Mit leerer Liste
// fortfahren" says why, the message stays through the redraws that follow, and nothing is
// written.
TEST_F(Liste, SicherungScheitertUndDieMeldungBleibt) {
  bestand();
  prefs_->setString("korvella_s1", "[{");
  dateiSchreiben(daten_.pfad() / "sicherung", "kein Ordner");
  auto& seite = starten();
  auto& ansicht = seite.beschaedigtAnsicht();
  EXPECT_FALSE(ansicht.fehler().is_visible());
  druecken(&ansicht.fortfahrenKnopf());
  seite.neuZeichnen();
  laufenBisRuhig();
  EXPECT_EQ(seite.ansicht(), "beschaedigt");
  EXPECT_TRUE(ansicht.fehler().get_mapped());
  EXPECT_NE(std::string(ansicht.fehler().get_text()).find("Die Kopie lie\u00DF sich nicht anlegen"),
            std::string::npos);
  EXPECT_EQ(gespeichertText("korvella_s1"), "[{");
}

// Test another supermarket's damaged list, chosen by its chip, gets the damaged-list page:
// "Zurück zur Liste" shows the list as it was; going on keeps a copy and shows that
// supermarket's list, empty.
TEST_F(Liste, BeschaedigteListeEinesAnderenSupermarktsLaesstSichReparieren) {
  bestand();
  const std::string kaputt = "{kaputt";
  prefs_->setString("korvella_s2", kaputt);
  auto& seite = starten();
  auto& ansicht = seite.beschaedigtAnsicht();
  druecken(seite.supermarktLeiste().chip("s2"));
  EXPECT_EQ(seite.ansicht(), "beschaedigt");
  EXPECT_EQ(ansicht.liste().get_text(),
            "Die Einkaufsliste des Supermarkts \u201EAldi\u201C ist besch\u00E4digt.");
  EXPECT_TRUE(ansicht.zurueckKnopf().get_mapped());

  druecken(&ansicht.zurueckKnopf());
  EXPECT_EQ(seite.ansicht(), "liste");
  EXPECT_EQ(seite.sections().size(), 3u);
  EXPECT_EQ(gespeichertText("ausgewaehlterSupermarkt"), "s1");
  EXPECT_EQ(gespeichertText("korvella_s2"), kaputt);

  druecken(seite.supermarktLeiste().chip("s2"));
  druecken(&ansicht.fortfahrenKnopf());
  EXPECT_EQ(seite.ansicht(), "leer");
  EXPECT_EQ(gespeichertText("korvella_s2"), "[]");
  EXPECT_EQ(gespeichertText("ausgewaehlterSupermarkt"), "s2");
  bool kopie = false;
  for (const auto& d : std::filesystem::directory_iterator(seite.state().sicherungsVerzeichnis()))
    kopie = kopie || dateiLesen(d.path()) == kaputt;
  EXPECT_TRUE(kopie);
  druecken(seite.supermarktLeiste().chip("s1"));
  EXPECT_EQ(seite.sections().size(), 3u);
}

// Test the list the load stopped at offers no way back: there is no list to go back to.
TEST_F(Liste, BeschaedigteListeBeimLadenOhneZurueck) {
  bestand();
  prefs_->setString("korvella_s1", "[{");
  auto& seite = starten();
  EXPECT_FALSE(seite.beschaedigtAnsicht().zurueckKnopf().is_visible());
}

// Test a store another process has locked: a tick-off never waits more than a frame for it,
// the bar says the change is not stored and offers to try again, and once the lock is gone the
// button stores it and the bar goes. A change still unsaved when the page closes is written
// then.
TEST_F(Liste, GesperrterSpeicherZeigtNichtGespeichertUndHoltNach) {
  bestand();
  auto& seite = starten();
  EXPECT_LE(prefs_->warteZeit(), std::chrono::milliseconds(16));
  EXPECT_FALSE(seite.nichtGespeichertBanner().is_visible());
  const auto datei = daten_.pfad() / PraeferenzSpeicher::kDateiname;

  Schreibsperre sperre(datei);
  zeile("k1", "a1").haken().clicked();
  laufenBisRuhig();
  EXPECT_EQ(section("k1").erledigtTitel().get_text(), "Erledigt (1)");
  EXPECT_TRUE(seite.nichtGespeichertBanner().is_visible());
  EXPECT_NE(std::string(seite.nichtGespeichertText().get_text()).find("nicht gespeichert"),
            std::string::npos);
  EXPECT_FALSE(ausText<KorvellanItem>(*prefs_->getString("korvella_s1"))[0].istErledigt);

  sperre.freigeben();
  druecken(&seite.nochmalSpeichernKnopf());
  EXPECT_FALSE(seite.nichtGespeichertBanner().is_visible());
  ASSERT_NE(gespeichert("s1", "a1"), nullptr);
  EXPECT_TRUE(gespeichert("s1", "a1")->istErledigt);

  Schreibsperre zweite(datei);
  zeile("k1", "a2").haken().clicked();
  laufenBisRuhig();
  EXPECT_TRUE(seite.nichtGespeichertBanner().is_visible());
  zweite.freigeben();
  schliessen();
  PraeferenzSpeicher anderer(datei);
  const auto liste = ausText<KorvellanItem>(*anderer.getString("korvella_s1"));
  ASSERT_EQ(liste.size(), 5u);
  EXPECT_TRUE(liste[1].istErledigt) << liste[1].name;
}

// Test a change refused while another program held the lock is stored by the retry timer alone
// once that program has let go and ended: the bar goes at most the longest pause later, and
// other programs read the change from the store's files.
TEST_F(Liste, NachFremderSperreSpeichertDieWiederholungVonSelbst) {
  using namespace std::chrono_literals;
  bestand();
  const auto datei = daten_.pfad() / PraeferenzSpeicher::kDateiname;
  // Opened again, as at every start after the first: the store is in WAL mode already.
  prefs_.reset();
  prefs_ = std::make_unique<PraeferenzSpeicher>(datei);
  auto& seite = starten();

  FremdeSchreibsperre sperre(datei);
  zeile("k1", "a1").haken().clicked();
  laufenBisRuhig();
  ASSERT_TRUE(seite.nichtGespeichertBanner().is_visible());
  // A few rounds fail while the lock lasts.
  laufenBis([] { return false; }, 1800ms);
  EXPECT_TRUE(seite.nichtGespeichertBanner().is_visible());

  sperre.freigeben();
  EXPECT_TRUE(laufenBis([&] { return !seite.nichtGespeichertBanner().is_visible(); },
                        ListenBestand::kLaengstePause + 500ms));
  const auto text = vonAussenGelesen(datei, "korvella_s1");
  ASSERT_TRUE(text);
  EXPECT_TRUE(ausText<KorvellanItem>(*text)[0].istErledigt);
}

// Test: a setting the locked store refused shows the same bar; its button stores the setting
// once the lock is gone, and one still waiting when the page closes is stored then.
TEST_F(Liste, AbgelehnteEinstellungZeigtNichtGespeichertUndHoltNach) {
  bestand();
  auto& seite = starten();
  const auto datei = daten_.pfad() / PraeferenzSpeicher::kDateiname;
  {
    Schreibsperre sperre(datei);
    EXPECT_THROW(einstellungen_.setProduktChipsAnzeigen(false), SpeicherFehler);
    laufenBisRuhig();
    EXPECT_TRUE(seite.nichtGespeichertBanner().is_visible());
  }
  druecken(&seite.nochmalSpeichernKnopf());
  EXPECT_FALSE(seite.nichtGespeichertBanner().is_visible());
  EXPECT_EQ(PraeferenzSpeicher(datei).getBool("produktChipsAnzeigen"), std::optional<bool>(false));

  Schreibsperre zweite(datei);
  EXPECT_THROW(einstellungen_.setAutokorrektur(false), SpeicherFehler);
  laufenBisRuhig();
  EXPECT_TRUE(seite.nichtGespeichertBanner().is_visible());
  zweite.freigeben();
  schliessen();
  EXPECT_EQ(PraeferenzSpeicher(datei).getBool("autokorrektur"), std::optional<bool>(false));
}

// Test a full disk: a tick-off stays shown, the bar says the disk is full (in the interface
// language) rather than only "not saved", and once there is room the button stores the change
// and the bar goes.
TEST_F(Liste, VollerDatentraegerSagtEsUndBehaeltDieAenderung) {
  bestand();
  auto& seite = starten();
  {
    VollerDatentraeger voll;
    zeile("k1", "a1").haken().clicked();
    laufenBisRuhig();
    EXPECT_EQ(section("k1").erledigtTitel().get_text(), "Erledigt (1)");
    EXPECT_TRUE(seite.nichtGespeichertBanner().is_visible());
    EXPECT_EQ(std::string(seite.nichtGespeichertText().get_text()),
              "\u00C4nderungen nicht gespeichert: Der Datentr\u00E4ger ist voll. Sie bleiben hier, "
              "bis wieder Platz ist");
    EXPECT_FALSE(ausText<KorvellanItem>(*prefs_->getString("korvella_s1"))[0].istErledigt);
  }
  druecken(&seite.nochmalSpeichernKnopf());
  EXPECT_FALSE(seite.nichtGespeichertBanner().is_visible());
  ASSERT_NE(gespeichert("s1", "a1"), nullptr);
  EXPECT_TRUE(gespeichert("s1", "a1")->istErledigt);
}

}  // namespace
}  // namespace korvella::test
