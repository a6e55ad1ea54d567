#pragma once

#include <filesystem>
#include <functional>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/expander.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "logik/korvella_page_state.hpp"

namespace korvella {

// Shown instead of the list when the load stopped at a stored list that cannot be read: which
// list, what is wrong with it, that nothing was changed, and the choice to go on with that list
// empty (after a copy of it has been kept). Nothing is written before the user chooses.
class BeschaedigtAnsicht : public Gtk::Box {
 public:
  BeschaedigtAnsicht();

  // In the user's language. A redraw of the same list keeps a shown failure; another list hides
  // it. `zurueck`: the list is not the one the load stopped at, so the page offers to go back
  // to the shown list.
  void zeigen(const BeschaedigteListe& liste, const std::filesystem::path& sicherungsOrdner,
              const std::string& sprache = "de", bool zurueck = false);
  // The copy could not be written: why, and that still nothing changed.
  void fehlerZeigen(const std::string& fehler);
  void setFortfahren(std::function<void()> f) { fortfahren_ = std::move(f); }
  void setZurueck(std::function<void()> f) { zurueck_ = std::move(f); }

  Gtk::Label& titel() { return titel_; }
  Gtk::Label& liste() { return liste_; }
  // What is wrong in the user's words; the technical reason is behind "Details".
  Gtk::Label& ursache() { return ursache_; }
  Gtk::Label& grund() { return grund_; }
  Gtk::Expander& details() { return details_; }
  Gtk::Label& fehler() { return fehler_; }
  Gtk::Button& fortfahrenKnopf() { return knopf_; }
  Gtk::Button& zurueckKnopf() { return zurueckKnopf_; }

 private:
  Gtk::ScrolledWindow rollen_;
  Gtk::Box spalte_{Gtk::ORIENTATION_VERTICAL, 16};
  Gtk::Label titel_;
  Gtk::Label liste_;
  Gtk::Label ursache_;
  Gtk::Expander details_;
  Gtk::Label grund_;
  Gtk::Label hinweis_;
  Gtk::Label fehler_;
  Gtk::Box knoepfe_{Gtk::ORIENTATION_HORIZONTAL, 12};
  Gtk::Button zurueckKnopf_;
  Gtk::Button knopf_;
  std::function<void()> fortfahren_;
  std::string sprache_ = "de";
  std::function<void()> zurueck_;
  // The list shown, so a redraw of it keeps the failure on screen.
  std::string gezeigt_;
};

// What is wrong with it, in `sprache`: which entry, which field.
std::string ursacheInWorten(const BeschaedigteListe& liste, const std::string& sprache);

}  // namespace korvella
