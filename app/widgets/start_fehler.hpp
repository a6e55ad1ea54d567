#pragma once

#include <string>

#include <memory>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace korvella {

// Shown instead of the application when the stored data cannot be opened: what happened and
// which file it is, so the user can act; the file is left exactly as it was.
class StartFehler : public Gtk::Box {
 public:
  explicit StartFehler(const std::string& meldung);

  // Another process owns the data directory: said in the stored language, with a button that
  // closes this window.
  struct Texte {
    std::string titel;
    std::string hinweis;
    std::string schliessen;
  };
  explicit StartFehler(const Texte& texte);

  Gtk::Button* schliessenKnopf() { return schliessen_.get(); }
  const Gtk::Label& titel() const { return titel_; }

  const Gtk::Label& meldung() const { return meldung_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  Gtk::Box spalte_;
  Gtk::Label titel_;
  Gtk::Label meldung_;
  Gtk::Label hinweis_;
  std::unique_ptr<Gtk::Button> schliessen_;

  void aufbauen();
};

}  // namespace korvella
