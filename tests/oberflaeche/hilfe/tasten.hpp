#pragma once

// Keys as the keyboard sends them: to the window a widget sits in, which hands them to its
// accelerators, the focus widget and its parents, then to its own handlers. The main loop
// runs until idle afterwards.

#include <gdk/gdkkeysyms.h>
#include <gtkmm.h>

#include "hilfe/hauptschleife.hpp"

namespace korvella::test {

inline void taste(Gtk::Widget& imFenster, guint wert, guint mods = 0) {
  GdkWindow* fenster = imFenster.get_toplevel()->get_window()->gobj();
  GdkDisplay* anzeige = gdk_window_get_display(fenster);
  GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
  e->key.window = GDK_WINDOW(g_object_ref(fenster));
  e->key.keyval = wert;
  e->key.state = mods;
  e->key.time = GDK_CURRENT_TIME;
  // The hardware code of the key, as a real keyboard sends it.
  GdkKeymapKey* codes = nullptr;
  gint anzahl = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(anzeige), wert, &codes,
                                        &anzahl) &&
      anzahl > 0) {
    e->key.hardware_keycode = static_cast<guint16>(codes[0].keycode);
    e->key.group = static_cast<guint8>(codes[0].group);
  }
  g_free(codes);
  gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(anzeige)));
  gtk_main_do_event(e);
  gdk_event_free(e);
  laufenBisRuhig();
}

inline void strg(Gtk::Widget& imFenster, guint wert) {
  taste(imFenster, wert, GDK_CONTROL_MASK);
}

}  // namespace korvella::test
