#pragma once

// The one helper of every GTK test: finding widgets by name, type or text, and the input a
// user makes (pressing a button, typing into a field, a tap, a swipe), each followed by the
// main loop running until idle.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "hilfe/hauptschleife.hpp"

namespace korvella::test {

// The first widget named `name` below `w` (depth first), or null.
inline Gtk::Widget* finde(Gtk::Widget& w, const std::string& name) {
  if (w.get_name() == name) return &w;
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    for (Gtk::Widget* kind : c->get_children()) {
      if (Gtk::Widget* f = finde(*kind, name)) return f;
    }
  }
  return nullptr;
}

template <typename T>
T& findeAls(Gtk::Widget& w, const std::string& name) {
  auto* gefunden = dynamic_cast<T*>(finde(w, name));
  if (gefunden == nullptr) throw std::runtime_error("no widget named " + name);
  return *gefunden;
}

// A press as the user can make it: only on a shown, sensitive button.
inline void druecken(Gtk::Button& knopf) {
  ASSERT_TRUE(knopf.is_visible()) << knopf.get_name();
  ASSERT_TRUE(knopf.is_sensitive()) << knopf.get_name();
  knopf.clicked();
  laufenBisRuhig();
}

// Replaces the field's text as typing and pasting do, firing the same signals.
inline void tippen(Gtk::Entry& feld, const std::string& text) {
  feld.grab_focus();
  feld.set_text(text);
  laufenBisRuhig();
}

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

}  // namespace korvella::test
