#pragma once

#include <glibmm/ustring.h>
#include <gtkmm/box.h>
#include <gtkmm/label.h>

namespace korvella {

// A page's top bar: a centred title, widgets at the start (a back button) and actions at the
// end. Flat: it does not cast a shadow, as the theme asks.
class AppBar : public Gtk::Box {
 public:
  explicit AppBar(const Glib::ustring& titel = {});

  void setTitel(const Glib::ustring& titel);
  // Added from the outer edge inwards.
  void vorne(Gtk::Widget& widget);
  void hinten(Gtk::Widget& widget);

  Gtk::Label& titel() { return titel_; }

 private:
  Gtk::Label titel_;
};

}  // namespace korvella
