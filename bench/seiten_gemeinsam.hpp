#pragma once

// What the benchmarks of the pages over the list share: a window that counts the main loop's
// work until the next painted frame, the process's memory, and a plain-GTK reference list.

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include <glib.h>
#include <gtkmm.h>

#include "bild_gemalt.hpp"

namespace korvella::bench {

using SeitenUhr = std::chrono::steady_clock;

inline double sek(SeitenUhr::time_point von, SeitenUhr::time_point bis) {
  return std::chrono::duration<double>(bis - von).count();
}

inline void gtkStarten() {
  gtk_init_check(nullptr, nullptr);
  Gtk::Main::init_gtkmm_internals();
}

// Resident memory of this process in MiB (VmRSS).
inline double rssMiB() {
  std::ifstream f("/proc/self/status");
  std::string zeile;
  while (std::getline(f, zeile)) {
    if (zeile.rfind("VmRSS:", 0) == 0) return std::stod(zeile.substr(6)) / 1024.0;
  }
  return 0;
}


// Runs whatever is pending, idle handlers included; returns the time spent.
inline double bisRuhig() {
  const auto t = SeitenUhr::now();
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  return sek(t, SeitenUhr::now());
}

// Lets the main loop run for a while; a later input then paints at once instead of waiting
// for the frame clock's next tick.
inline void ruhen(std::chrono::milliseconds dauer) {
  bool um = false;
  g_timeout_add(
      static_cast<guint>(dauer.count()),
      [](gpointer u) -> gboolean {
        *static_cast<bool*>(u) = true;
        return G_SOURCE_REMOVE;
      },
      &um);
  while (!um) g_main_context_iteration(nullptr, TRUE);
}

// The plain-GTK reference: a scrolled list box of `anzahl` rows of two labels, as a GTK
// developer would write it without any care for size.
struct ReferenzListe {
  explicit ReferenzListe(int anzahl) {
    fenster.set_default_size(1280, 720);
    rollen.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    rollen.add(liste);
    box.pack_start(feld, Gtk::PACK_SHRINK);
    box.pack_start(rollen, Gtk::PACK_EXPAND_WIDGET);
    fenster.add(box);
    for (int i = 0; i < anzahl; ++i) liste.append(*zeile("Zeile " + std::to_string(i)));
    fenster.show_all();
  }
  Gtk::Widget* zeile(const std::string& text) {
    auto* b = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
    auto* t = Gtk::make_managed<Gtk::Label>(text);
    t->set_xalign(0);
    b->pack_start(*t, Gtk::PACK_SHRINK);
    b->pack_start(*Gtk::make_managed<Gtk::Label>("heute"), Gtk::PACK_SHRINK);
    b->show_all();
    return b;
  }
  Gtk::Window fenster;
  Gtk::Box box{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Entry feld;
  Gtk::ScrolledWindow rollen;
  Gtk::ListBox liste;
};

}  // namespace korvella::bench
