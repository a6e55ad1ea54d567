#pragma once

#include <string>

#include <gtkmm/box.h>
#include <gtkmm/label.h>

namespace korvella {

// Shown instead of the application when the stored data cannot be opened: what happened and
// which file it is, so the user can act; the file is left exactly as it was.
class StartFehler : public Gtk::Box {
 public:
  explicit StartFehler(const std::string& meldung);

  const Gtk::Label& meldung() const { return meldung_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  Gtk::Box spalte_;
  Gtk::Label titel_;
  Gtk::Label meldung_;
  Gtk::Label hinweis_;
};

}  // namespace korvella
