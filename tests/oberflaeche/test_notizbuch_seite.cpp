// The notebook page as the shopping list opens it: typing a note with its command word,
// distributing notes onto the list, and importing a notebook whose name is taken.
#include <gtest/gtest.h>

#include <gtkmm.h>

#include "logik/fakes/listen_daten.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/notizbuch_datei.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/notizbuch_seite.hpp"
#include "seiten/seiten_register.hpp"
#include "hilfe/tasten.hpp"
#include "test_artikel_seiten_hilfe.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/sprach_text_feld.hpp"

namespace korvella::test {
namespace {

template <typename T>
std::string alsText(const std::vector<T>& liste) {
  Json a = Json::array();
  for (const auto& x : liste) a.push_back(x.toJson());
  return a.dump();
}

bool zeigtText(Gtk::Widget& w, const std::string& text) {
  if (auto* l = dynamic_cast<Gtk::Label*>(&w)) {
    if (l->get_text() == text && l->get_mapped()) return true;
  }
  bool gefunden = false;
  if (auto* c = dynamic_cast<Gtk::Container*>(&w))
    c->forall([&](Gtk::Widget& k) { gefunden = gefunden || zeigtText(k, text); });
  return gefunden;
}

template <typename T>
void alle(Gtk::Widget& w, std::vector<T*>& aus, const std::string& name = "") {
  if (auto* t = dynamic_cast<T*>(&w); t && (name.empty() || w.get_name() == name)) aus.push_back(t);
  if (auto* c = dynamic_cast<Gtk::Container*>(&w))
    c->forall([&](Gtk::Widget& k) { alle(k, aus, name); });
}

template <typename T = Gtk::Button>
T& benannt(Gtk::Widget& w, const std::string& name) {
  std::vector<T*> v;
  alle(w, v, name);
  if (v.empty()) throw std::runtime_error("no widget named " + name);
  return *v.front();
}

Gtk::Button& knopfText(Gtk::Widget& w, const std::string& text) {
  std::vector<Gtk::Button*> v;
  alle(w, v);
  for (auto* b : v)
    if (b->get_label() == text || b->get_accessible()->get_name() == text) return *b;
  throw std::runtime_error("no button " + text);
}

Notizbuch buch(std::string id, std::string name, std::vector<std::string> texte) {
  Notizbuch b;
  b.id = std::move(id);
  b.name = std::move(name);
  for (auto& t : texte) b.notizen.push_back({"n-" + t, t, jetzt(), false});
  return b;
}

class NotizbuchSeiteTest : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    gtkStarten();
    PraeferenzSpeicher::instanzSchliessen();
    PraeferenzSpeicher& p = PraeferenzSpeicher::instanz();
    p.setString(schluessel::kSupermaerkte, alsText(std::vector{supermarkt("s1", "Edeka")}));
    p.setString(schluessel::kAusgewaehlterSupermarkt, "s1");
    p.setString(schluessel::kKategorien,
                alsText(std::vector{testKategorie("Obst & Gemuese", {"Aepfel", "Salat"}),
                                    testKategorie("Milchprodukte", {"Milch", "Quark"})}));
    p.setString("notizbuecher", alsText(std::vector{buch("b1", "Einkauf", einkauf_),
                                                    buch("b2", "Haus", {})}));
    p.setString("aktuellesNotizbuchId", "b1");
    p.setString(schluessel::kUebersetzungsModus, "offline");
    ArtikelSeitenTest::SetUp();
    liste_ = &dynamic_cast<KorvellaPage&>(app_->aktuelleSeite());
    ASSERT_TRUE(laufenBis([&] { return !liste().state()._laedt; }));
  }

  KorvellaPage& liste() { return *liste_; }
  KorvellaPage* liste_ = nullptr;
  // The notes of the notebook "Einkauf", newest first.
  std::vector<std::string> einkauf_{"Eier"};

  NotizbuchSeite& oeffnen() {
    EXPECT_TRUE(liste().state().menueGewaehlt("notizbuch"));
    laufenBisRuhig();
    NotizbuchSeite* s = oben<NotizbuchSeite>();
    if (s == nullptr) throw std::runtime_error("the notebook page did not open");
    return *s;
  }
  Gtk::Widget& dialog(NotizbuchSeite& s) {
    EXPECT_TRUE(laufenBis([&] { return s.modale().oben() != nullptr; }));
    return s.modale().oben()->inhalt();
  }
};

// Test typing "Brot ok" adds the note "Brot", empties the input and shows the card.
TEST_F(NotizbuchSeiteTest, BrotOkWirdNotiz) {
  NotizbuchSeite& s = oeffnen();
  tippen(s.eingabe().eingabe(), "Brot ok");
  ASSERT_TRUE(laufenBis([&] { return s.zustand().aktuellesNotizbuch()->notizen.size() == 2; }));
  EXPECT_EQ(s.zustand().aktuellesNotizbuch()->notizen.front().text, "Brot");
  EXPECT_TRUE(laufenBis([&] { return s.eingabe().text().empty(); }));
  laufenBisRuhig();
  EXPECT_TRUE(zeigtText(s.notizListe(), "Brot"));
  EXPECT_EQ(liste().state()._notizbuecher[0].notizen.front().text, "Brot");
}

// Test: after a click on "+" the focus is back in the input, so the next note typed lands
// there.
TEST_F(NotizbuchSeiteTest, NachPlusGehtDasTippenImFeldWeiter) {
  NotizbuchSeite& s = oeffnen();
  Gtk::Entry& feld = s.eingabe().eingabe();
  tippen(feld, "Milch");
  auto& plus = benannt<Gtk::Button>(s, "notiz-hinzufuegen");
  tippen(static_cast<Gtk::Widget&>(plus));
  ASSERT_EQ(s.zustand().aktuellesNotizbuch()->notizen.front().text, "Milch");
  EXPECT_TRUE(feld.is_focus());
  taste(s, GDK_KEY_Q);
  EXPECT_EQ(feld.get_text(), "Q");
}

// Test: a short message given while a sheet is open lies above the sheet, not behind it.
TEST_F(NotizbuchSeiteTest, NachrichtLiegtUeberDemOffenenBlatt) {
  NotizbuchSeite& s = oeffnen();
  auto frage = zeigeBestaetigung(
      s.modale(), BestaetigungsDialog{BestaetigungsDialog::Art::kategorieLoeschen, "Titel",
                                      "Text", "Abbrechen", "L\u00F6schen"});
  laufenBisRuhig();
  Modal* blatt = s.modale().oben();
  ASSERT_NE(blatt, nullptr);
  s.nachrichten().zeigen("2 Notizen kopiert", std::chrono::milliseconds(4000));
  laufenBisRuhig();
  auto stelle = [&](Gtk::Widget& w) {
    int i = -1;
    gtk_container_child_get(GTK_CONTAINER(s.gobj()), w.gobj(), "index", &i, nullptr);
    return i;
  };
  EXPECT_GT(stelle(s.nachrichten()), stelle(*blatt));
  EXPECT_EQ(s.nachrichten().aktuellerText(), "2 Notizen kopiert");
  s.modale().alleAbbrechen();
  laufenBisRuhig();
}

// Test distributing two notes puts their articles on the shopping list.
TEST_F(NotizbuchSeiteTest, ZweiNotizenVerteilen) {
  NotizbuchSeite& s = oeffnen();
  for (const char* t : {"3 Äpfel", "Quark"}) {
    tippen(s.eingabe().eingabe(), t);
    druecken(benannt(s, "notiz-hinzufuegen"));
  }
  druecken(benannt(s, "verteilen"));
  // The bar's text buttons are named by their text, not by their icon's code point.
  EXPECT_EQ(benannt(s, "abbrechen").get_accessible()->get_name(), "Abbrechen");
  EXPECT_TRUE(benannt(s, "abbrechen").get_style_context()->has_class("app-bar-text-knopf"));
  std::vector<Gtk::CheckButton*> haken;
  alle(s.notizListe(), haken, "notiz-auswahl");
  ASSERT_EQ(haken.size(), 3u);
  haken[0]->set_active(true);
  laufenBisRuhig();
  haken.clear();
  alle(s.notizListe(), haken, "notiz-auswahl");
  haken[1]->set_active(true);
  laufenBisRuhig();
  EXPECT_EQ(s.zustand().ausgewaehlt().size(), 2u);
  druecken(benannt(s, "verteilen-bestaetigen"));
  ASSERT_TRUE(laufenBis([&] { return !s.zustand().arbeitet(); }));
  EXPECT_EQ(s.zustand().modus(), NotizbuchModus::normal);
  druecken(s.zurueckKnopf());
  ASSERT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));
  std::vector<std::string> namen;
  for (const auto& a : liste().state()._artikel) namen.push_back(a.name + ":" + std::to_string(a.anzahl));
  EXPECT_EQ(namen, (std::vector<std::string>{"Quark:1", "Aepfel:3"}));
  EXPECT_TRUE(laufenBis([&] { return zeigtText(liste(), "3 x \u00C4pfel"); }));
  EXPECT_TRUE(laufenBis([&] { return zeigtText(liste(), "1 x Quark"); }));
}

// Test importing a notebook whose name exists, with each answer of the clash dialog.
TEST_F(NotizbuchSeiteTest, ImportMitVorhandenemNamen) {
  const auto datei = daten_.pfad() / "einkauf.json";
  dateiSchreiben(datei, notizbuchAlsJsonText(buch("x", "Einkauf", {"Brot", "Milch"})));
  auswahl_->antwort = datei.string();
  NotizbuchSeite& s = oeffnen();

  struct Fall {
    const char* knopf;
    std::size_t buecher;
    std::size_t einkaufNotizen;
  };
  for (const Fall& f : {Fall{"Abbrechen", 2, 1}, Fall{"Hinzufügen", 2, 3}, Fall{"Umbenennen", 3, 3}}) {
    druecken(benannt(s, "notizbuecher"));
    ASSERT_NE(s.verwaltung(), nullptr);
    druecken(benannt(dialog(s), "notizbuch-importieren"));
    Gtk::Widget& konflikt = dialog(s);
    ASSERT_EQ(konflikt.get_name(), "konflikt-dialog");
    // The whole question shows, its second choice included: the card is as tall as its text.
    std::vector<Gtk::Label*> texte;
    alleFinden(konflikt, texte);
    Gtk::Label* frage = nullptr;
    for (auto* l : texte)
      if (l->get_text().find("Einen neuen Namen vergeben") != Glib::ustring::npos) frage = l;
    ASSERT_NE(frage, nullptr);
    // Laid out at the next frame, which on a busy machine comes after the loop was idle.
    ASSERT_TRUE(laufenBis([&] { return frage->get_allocated_height() > 1; }));
    GtkWidget* rolle = gtk_widget_get_ancestor(GTK_WIDGET(frage->gobj()), GTK_TYPE_SCROLLED_WINDOW);
    ASSERT_NE(rolle, nullptr);
    int fx = 0;
    int fy = 0;
    ASSERT_TRUE(gtk_widget_translate_coordinates(GTK_WIDGET(frage->gobj()), rolle, 0, 0, &fx, &fy));
    EXPECT_GE(fy, 0);
    EXPECT_LE(fy + frage->get_allocated_height(), gtk_widget_get_allocated_height(rolle));
    int min = 0;
    int nat = 0;
    frage->get_preferred_height_for_width(frage->get_allocated_width(), min, nat);
    EXPECT_GE(frage->get_allocated_height(), min);
    druecken(knopfText(konflikt, f.knopf));
    if (std::string(f.knopf) == "Umbenennen") {
      Gtk::Widget& name = dialog(s);
      ASSERT_TRUE(name.get_style_context()->has_class("text-eingabe"));
      tippen(benannt<Gtk::Entry>(name, "dialog-feld"), "Einkauf alt");
      druecken(benannt(name, "dialog-weiter"));
    }
    laufenBisRuhig();
    const auto& buecher = liste().state()._notizbuecher;
    EXPECT_EQ(s.zustand().notizbuecher().size(), f.buecher) << f.knopf;
    EXPECT_EQ(s.zustand().notizbuecher()[0].notizen.size(), f.einkaufNotizen) << f.knopf;
    if (f.buecher == 3) {
      ASSERT_EQ(buecher.size(), 3u);
      EXPECT_EQ(buecher[2].name, "Einkauf alt");
    }
    if (s.verwaltung()) druecken(benannt(dialog(s), "verwaltung-abbrechen"));
    laufenBisRuhig();
  }
  EXPECT_EQ(liste().state()._notizbuecher[0].notizen.size(), 3u);
}

class LangesNotizbuchTest : public NotizbuchSeiteTest {
 protected:
  LangesNotizbuchTest() {
    einkauf_.clear();
    for (int i = 0; i < 200; ++i) einkauf_.push_back("Notiz " + std::to_string(i));
  }
  std::vector<Gtk::Widget*> karten(NotizbuchSeite& s) { return s.notizListe().get_children(); }
  // Scrolls to the end until every entry has its widget; the number of steps is bounded.
  void bisZumEndeRollen(NotizbuchSeite& s, std::size_t eintraege) {
    auto* rollen = dynamic_cast<Gtk::ScrolledWindow*>(s.notizListe().get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
    ASSERT_NE(rollen, nullptr);
    for (int i = 0; i < 50 && s.gebauteEintraege() < eintraege; ++i) {
      auto adj = rollen->get_vadjustment();
      adj->set_value(adj->get_upper());
      laufenBisRuhig();
    }
    EXPECT_EQ(s.gebauteEintraege(), eintraege);
  }
};

// Test a notebook of 200 notes: it opens with the first cards only and builds the rest as the
// list is scrolled to its end; a new note builds its own card and every other card stays the
// same widget; deleting a note takes only its card away.
TEST_F(LangesNotizbuchTest, KartenBeimRollenUndNurDieGeaenderteKarte) {
  NotizbuchSeite& s = oeffnen();
  // The heading and 200 cards.
  EXPECT_LT(s.gebauteEintraege(), 201u);
  EXPECT_EQ(karten(s).size(), s.gebauteEintraege());
  EXPECT_TRUE(zeigtText(s.notizListe(), "Notiz 0"));
  bisZumEndeRollen(s, 201);
  EXPECT_TRUE(zeigtText(s.notizListe(), "Notiz 199"));

  const auto vorher = karten(s);
  tippen(s.eingabe().eingabe(), "Brot");
  druecken(benannt(s, "notiz-hinzufuegen"));
  const auto nachher = karten(s);
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  EXPECT_EQ(nachher[0], vorher[0]);
  EXPECT_TRUE(zeigtText(*nachher[1], "Brot"));
  EXPECT_TRUE(std::equal(vorher.begin() + 1, vorher.end(), nachher.begin() + 2));

  // The trash can of "Notiz 5" (the heading, "Brot", then "Notiz 0").
  druecken(benannt(*nachher[7], "notiz-loeschen"));
  const auto danach = karten(s);
  ASSERT_EQ(danach.size(), nachher.size() - 1);
  EXPECT_FALSE(zeigtText(s.notizListe(), "Notiz 5"));
  EXPECT_TRUE(std::equal(nachher.begin(), nachher.begin() + 7, danach.begin()));
  EXPECT_TRUE(std::equal(nachher.begin() + 8, nachher.end(), danach.begin() + 7));
  EXPECT_EQ(liste().state()._notizbuecher[0].notizen.size(), 200u);
}

}  // namespace
}  // namespace korvella::test
