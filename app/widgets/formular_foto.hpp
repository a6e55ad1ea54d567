#pragma once

#include <optional>
#include <string>

#include <gdkmm/pixbuf.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/overlay.h>
#include <gtkmm/stack.h>

namespace korvella {

// The photo area of the article pages: without a picture an outlined "Foto +" button; with
// one the picture, 200 high over the full width, cropped to fill, with rounded corners and a
// close button in its upper right corner.
class FotoBereich : public Gtk::Stack {
 public:
  static constexpr int kHoehe = 200;

  explicit FotoBereich(const Glib::ustring& hinzufuegenText);

  // A file path or the picture as base64 text; none shows the add button. A text that gives
  // no picture (an unreadable file) shows a placeholder, so it can still be closed.
  void setFoto(const std::optional<std::string>& quelle);
  const std::optional<std::string>& foto() const { return quelle_; }
  bool zeigtBild() const { return quelle_.has_value(); }
  bool bildGeladen() const { return static_cast<bool>(bild_); }

  Gtk::Button& hinzufuegenKnopf() { return hinzufuegen_; }
  Gtk::Button& schliessenKnopf() { return schliessen_; }
  // The picture was tapped (to see it large).
  sigc::signal<void()>& signalAngetippt() { return angetippt_; }

 private:
  bool zeichnen_(const Cairo::RefPtr<Cairo::Context>& cr);

  Gtk::Button hinzufuegen_;
  Gtk::Overlay bildFlaeche_;
  Gtk::EventBox bildKlick_;
  Gtk::DrawingArea bildZeichnung_;
  Gtk::Button schliessen_;
  std::optional<std::string> quelle_;
  Glib::RefPtr<Gdk::Pixbuf> bild_;
  sigc::signal<void()> angetippt_;
};

}  // namespace korvella
