#pragma once

// The shopping-list page in a real window on a fresh store, with a recording platform, and
// the few input events a test needs besides pressing buttons: a tap and a drag on a widget
// that has no button of its own (a row, a chip's swipe).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "einstellungen.hpp"
#include "hilfe/hauptschleife.hpp"
#include "logik/fakes/fake_oberflaeche.hpp"
#include "logik/fakes/listen_daten.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/korvella_page.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "utils/kategorie_section.hpp"
#include "utils/ui_uebersetzer.hpp"
#include "widgets/modal.hpp"

namespace korvella::test {

// The GdkWindow that takes a widget's input: its own input window when it has one (an event
// box, a button), else the window it draws on.
inline GdkWindow* eingabeFenster(Gtk::Widget& w) {
  GdkWindow* eltern = gtk_widget_get_window(GTK_WIDGET(w.gobj()));
  for (GList* k = gdk_window_peek_children(eltern); k != nullptr; k = k->next) {
    gpointer besitzer = nullptr;
    gdk_window_get_user_data(GDK_WINDOW(k->data), &besitzer);
    if (besitzer == w.gobj()) return GDK_WINDOW(k->data);
  }
  return eltern;
}

// The time stamp of the next synthetic input event; a test moves it on to play with the
// desktop's double-click time.
inline guint32& ereignisZeit() {
  static guint32 zeit = 1000;
  return zeit;
}

// One pointer event at (x, y) of the widget's own coordinates, handed to GTK as if it came
// from the display.
inline void zeigerEreignis(Gtk::Widget& w, GdkEventType typ, double x, double y) {
  GdkWindow* fenster = eingabeFenster(w);
  double fx = x;
  double fy = y;
  if (fenster == gtk_widget_get_window(GTK_WIDGET(w.gobj()))) {
    // A window shared with the parent: its coordinates start at the parent's origin.
    const Gtk::Allocation a = w.get_allocation();
    fx += a.get_x();
    fy += a.get_y();
  }
  GdkSeat* sitz = gdk_display_get_default_seat(gdk_window_get_display(fenster));
  GdkDevice* zeiger = gdk_seat_get_pointer(sitz);
  guint32& zeit = ereignisZeit();
  zeit += 20;
  int wurzelX = 0;
  int wurzelY = 0;
  gdk_window_get_root_coords(fenster, static_cast<int>(fx), static_cast<int>(fy), &wurzelX,
                             &wurzelY);
  GdkEvent* e = gdk_event_new(typ);
  if (typ == GDK_MOTION_NOTIFY) {
    e->motion.window = GDK_WINDOW(g_object_ref(fenster));
    e->motion.x = fx;
    e->motion.y = fy;
    e->motion.state = GDK_BUTTON1_MASK;
    e->motion.time = zeit;
    e->motion.x_root = wurzelX;
    e->motion.y_root = wurzelY;
  } else {
    e->button.window = GDK_WINDOW(g_object_ref(fenster));
    e->button.x = fx;
    e->button.y = fy;
    e->button.button = 1;
    e->button.time = zeit;
    e->button.x_root = wurzelX;
    e->button.y_root = wurzelY;
    e->button.state = typ == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
  }
  gdk_event_set_device(e, zeiger);
  gdk_event_set_source_device(e, zeiger);
  gtk_main_do_event(e);
  gdk_event_free(e);
}

// GTK lays out with the next frame; events need the widget where it is drawn.
inline void bisAngeordnet(Gtk::Widget& w) {
  laufenBis([&w] { return w.get_mapped() && w.get_allocated_width() > 1; });
}

// Press and release in the middle of the widget.
inline void tippen(Gtk::Widget& w) {
  bisAngeordnet(w);
  const double x = w.get_allocated_width() / 2.0;
  const double y = w.get_allocated_height() / 2.0;
  zeigerEreignis(w, GDK_BUTTON_PRESS, x, y);
  zeigerEreignis(w, GDK_BUTTON_RELEASE, x, y);
  laufenBisRuhig();
}

// Press near the end of the widget, move by dx in steps, release.
inline void wischen(Gtk::Widget& w, double dx) {
  bisAngeordnet(w);
  const double x = w.get_allocated_width() - 20.0;
  const double y = w.get_allocated_height() / 2.0;
  zeigerEreignis(w, GDK_BUTTON_PRESS, x, y);
  for (int i = 1; i <= 10; ++i) zeigerEreignis(w, GDK_MOTION_NOTIFY, x + dx * i / 10.0, y);
  zeigerEreignis(w, GDK_BUTTON_RELEASE, x + dx, y);
  laufenBisRuhig();
}

// All descendants of `w` of type T, in tree order.
template <typename T>
void alleFinden(Gtk::Widget& w, std::vector<T*>& aus) {
  if (auto* t = dynamic_cast<T*>(&w)) aus.push_back(t);
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    // forall also reaches internal children (a popover's, a button's label).
    std::vector<Gtk::Widget*> kinder;
    c->forall([&kinder](Gtk::Widget& k) { kinder.push_back(&k); });
    for (auto* k : kinder) alleFinden(*k, aus);
  }
}

// The first button below `w` whose label or accessible name is `text`.
inline Gtk::Button* knopfMitText(Gtk::Widget& w, const std::string& text) {
  std::vector<Gtk::Button*> knoepfe;
  alleFinden(w, knoepfe);
  for (auto* k : knoepfe) {
    if (k->get_label() == text || k->get_accessible()->get_name() == text) return k;
    std::vector<Gtk::Label*> labels;
    alleFinden(*k, labels);
    for (auto* l : labels)
      if (l->get_text() == text) return k;
  }
  return nullptr;
}

inline bool zeigtText(Gtk::Widget& w, const std::string& text) {
  std::vector<Gtk::Label*> labels;
  alleFinden(w, labels);
  for (auto* l : labels)
    if (l->get_text() == text && l->is_visible()) return true;
  return false;
}

// The page on a store that holds: Edeka (selected, blue) and Aldi (red); categories Obst &
// Gemuese (Aepfel, Bananen, Tomaten), Milchprodukte (Milch, Joghurt), Backwaren (Brot); on
// Edeka's list Aepfel (2, 1.50 €) and Tomaten open, Milch open, Joghurt and Brot ticked off.
class ListenSeite : public ::testing::Test {
 protected:
  void SetUp() override {
    gtkStarten();
    Gtk::Main::init_gtkmm_internals();
    Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
    UiUebersetzer::zuruecksetzen();
    prefs_ = std::make_unique<PraeferenzSpeicher>(daten_.pfad() / PraeferenzSpeicher::kDateiname);
  }

  void TearDown() override {
    delete fenster_;
    fenster_ = nullptr;
    laufenBisRuhig();
    UiUebersetzer::zuruecksetzen();
  }

  void bestand() {
    auto aepfel = artikel("a1", "Aepfel", "Obst & Gemuese");
    aepfel.anzahl = 2;
    aepfel.preis = 1.5;
    prefs_->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Edeka", "#0066B3"),
                                                          supermarkt("s2", "Aldi", "#E31837")}));
    prefs_->setString("ausgewaehlterSupermarkt", "s1");
    prefs_->setString("korvella_s1",
                      alsText(std::vector{aepfel, artikel("a2", "Tomaten", "Obst & Gemuese"),
                                          artikel("a3", "Milch", "Milchprodukte"),
                                          artikel("a4", "Joghurt", "Milchprodukte", true),
                                          artikel("a5", "Brot", "Backwaren", true)}));
    prefs_->setString(
        "kategorien",
        alsText(std::vector{kategorie("k1", "Obst & Gemuese", {"Aepfel", "Bananen", "Tomaten"}),
                            kategorie("k2", "Milchprodukte", {"Milch", "Joghurt"}),
                            kategorie("k3", "Backwaren", {"Brot"})}));
  }

  // Settings are read when the page is built; set them before.
  KorvellaPage& starten() {
    einstellungen_.initialisieren(*prefs_);
    fenster_ = new Gtk::Window();
    fenster_->set_default_size(1000, 1400);
    seite_ = Gtk::make_managed<KorvellaPage>(einstellungen_, *prefs_, plattform_);
    fenster_->add(*seite_);
    fenster_->show_all();
    laufenBisRuhig();
    bisAngeordnet(*seite_);
    return *seite_;
  }

  KategorieSection& section(const std::string& id) {
    KategorieSection* s = seite_->section(id);
    if (s == nullptr) throw std::runtime_error("no section " + id);
    return *s;
  }
  ArtikelZeileWidget& zeile(const std::string& kategorieId, const std::string& artikelId) {
    ArtikelZeileWidget* z = section(kategorieId).zeile(artikelId);
    if (z == nullptr) throw std::runtime_error("no row " + artikelId);
    return *z;
  }

  // A key's text once the page has written what it had to (writes wait for idle time).
  std::optional<std::string> gespeichertText(const std::string& key) {
    laufenBisRuhig();
    if (seite_ != nullptr && fenster_ != nullptr) {
      EXPECT_TRUE(laufenBis([this] { return !seite_->speichernAusstehend(); }));
    }
    return prefs_->getString(key);
  }
  template <typename T>
  std::vector<T> gespeicherteListe(const std::string& key) {
    auto text = gespeichertText(key);
    return text ? ausText<T>(*text) : std::vector<T>{};
  }
  std::vector<KorvellanItem> gespeichert(const std::string& markt = "s1") {
    auto text = gespeichertText("korvella_" + markt);
    return text ? ausText<KorvellanItem>(*text) : std::vector<KorvellanItem>{};
  }
  const KorvellanItem* gespeichert(const std::string& markt, const std::string& id) {
    gespeichertCache_ = gespeichert(markt);
    for (const auto& a : gespeichertCache_)
      if (a.id == id) return &a;
    return nullptr;
  }

  // The surface of the open dialog or sheet, once it has been laid out (GTK lays out with the
  // next frame, which a test has to wait for before it taps beside it).
  Gtk::Widget& oben() {
    Modal* m = seite_->modale().oben();
    if (m == nullptr) throw std::runtime_error("no dialog open");
    laufenBis([m] { return m->inhalt().get_allocated_width() > 1; });
    return m->inhalt();
  }
  void druecken(Gtk::Button* knopf) {
    ASSERT_NE(knopf, nullptr);
    knopf->clicked();
    laufenBisRuhig();
  }

  TempDatenVerzeichnis daten_;
  std::unique_ptr<PraeferenzSpeicher> prefs_;
  AppEinstellungen einstellungen_;
  FakePlattform plattform_;
  Gtk::Window* fenster_ = nullptr;
  KorvellaPage* seite_ = nullptr;
  std::vector<KorvellanItem> gespeichertCache_;
};

}  // namespace korvella::test
