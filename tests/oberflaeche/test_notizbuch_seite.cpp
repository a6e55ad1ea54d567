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
    p.setString("notizbuecher", alsText(std::vector{buch("b1", "Einkauf", {"Eier"}),
                                                    buch("b2", "Haus", {})}));
    p.setString("aktuellesNotizbuchId", "b1");
    p.setString(schluessel::kUebersetzungsModus, "offline");
    ArtikelSeitenTest::SetUp();
    liste_ = &dynamic_cast<KorvellaPage&>(app_->aktuelleSeite());
    ASSERT_TRUE(laufenBis([&] { return !liste().state()._laedt; }));
  }

  KorvellaPage& liste() { return *liste_; }
  KorvellaPage* liste_ = nullptr;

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

// A click as the display sends it: aimed at the window under the pointer when it is made;
// GTK handles it later, when the page may already have redrawn.
struct Klick {
  GdkWindow* fenster;
  double x;
  double y;
};

Klick klickZiel(Gtk::Widget& w) {
  bisAngeordnet(w);
  GdkWindow* fenster = eingabeFenster(w);
  double x = w.get_allocated_width() / 2.0;
  double y = w.get_allocated_height() / 2.0;
  if (fenster == gtk_widget_get_window(GTK_WIDGET(w.gobj()))) {
    x += w.get_allocation().get_x();
    y += w.get_allocation().get_y();
  }
  return {GDK_WINDOW(g_object_ref(fenster)), x, y};
}

void klickSenden(const Klick& k) {
  GdkDevice* zeiger = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(k.fenster)));
  // The pointer enters first: a button clicks only when released inside it.
  GdkEvent* rein = gdk_event_new(GDK_ENTER_NOTIFY);
  rein->crossing.window = GDK_WINDOW(g_object_ref(k.fenster));
  rein->crossing.x = k.x;
  rein->crossing.y = k.y;
  rein->crossing.mode = GDK_CROSSING_NORMAL;
  rein->crossing.detail = GDK_NOTIFY_NONLINEAR;
  rein->crossing.time = (ereignisZeit() += 20);
  gdk_event_set_device(rein, zeiger);
  gtk_main_do_event(rein);
  gdk_event_free(rein);
  for (GdkEventType typ : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* e = gdk_event_new(typ);
    e->button.window = GDK_WINDOW(g_object_ref(k.fenster));
    e->button.x = k.x;
    e->button.y = k.y;
    e->button.button = 1;
    e->button.time = (ereignisZeit() += 400);
    e->button.state = typ == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    gdk_event_set_device(e, zeiger);
    gdk_event_set_source_device(e, zeiger);
    gtk_main_do_event(e);
    gdk_event_free(e);
  }
}

// Test three quick ticks in distribute mode, all aimed before the page handled the first:
// none is lost to the redraw.
// Disabled: these hand-made events do not reach a tick box yet (no tick at all lands, before
// or after the in-place update), so the test shows nothing about the redraw until they do.
TEST_F(NotizbuchSeiteTest, DISABLED_DreiSchnelleHakenGehenNichtVerloren) {
  NotizbuchSeite& s = oeffnen();
  for (const char* t : {"Milch", "Quark"}) {
    tippen(s.eingabe().eingabe(), t);
    druecken(benannt(s, "notiz-hinzufuegen"));
  }
  druecken(benannt(s, "verteilen"));
  std::vector<Gtk::CheckButton*> haken;
  alle(s.notizListe(), haken, "notiz-auswahl");
  ASSERT_EQ(haken.size(), 3u);
  std::vector<Klick> klicks;
  for (auto* h : haken) klicks.push_back(klickZiel(*h));
  for (const Klick& k : klicks) klickSenden(k);
  laufenBisRuhig();
  EXPECT_EQ(s.zustand().ausgewaehlt().size(), 3u);
  std::vector<Gtk::CheckButton*> danach;
  alle(s.notizListe(), danach, "notiz-auswahl");
  for (auto* h : danach) EXPECT_TRUE(h->get_active());
  for (const Klick& k : klicks) g_object_unref(k.fenster);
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

}  // namespace
}  // namespace korvella::test
