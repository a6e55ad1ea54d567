#pragma once

#include <optional>
#include <string>

#include <gdkmm/pixbuf.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/gesturedrag.h>
#include <gtkmm/gesturezoom.h>

namespace korvella {

// An article's picture from its picture text: the decoded bytes when the text is picture data,
// else the file it names. Null when there is neither or the bytes are no picture.
Glib::RefPtr<Gdk::Pixbuf> fotoLaden(const std::optional<std::string>& fotoPath);

// The picture shrunk so that its shorter side is `seite` pixels (it is cropped when drawn).
// Kept per picture text for the run, so a redraw of a long list decodes nothing again.
Glib::RefPtr<Gdk::Pixbuf> fotoVorschau(const std::optional<std::string>& fotoPath, int seite);

// The 40 × 40 rounded thumbnail of a row, cropped to fill; pressing it opens the picture.
class FotoMiniatur : public Gtk::Button {
 public:
  explicit FotoMiniatur(int seite = 40);

  // Loads only when the text differs from the last one. False when there is nothing to show.
  bool setFoto(const std::optional<std::string>& fotoPath);
  bool hatBild() const { return static_cast<bool>(bild_); }

 private:
  bool zeichnen_(const Cairo::RefPtr<Cairo::Context>& cr);

  int seite_;
  Gtk::DrawingArea flaeche_;
  std::optional<std::string> text_;
  Glib::RefPtr<Gdk::Pixbuf> bild_;
};

// Shows a picture fitted into its area; the wheel and a pinch zoom around the pointer, a drag
// moves the enlarged picture. Empty without a picture.
class FotoBetrachter : public Gtk::DrawingArea {
 public:
  explicit FotoBetrachter(Glib::RefPtr<Gdk::Pixbuf> bild);

  double zoom() const { return zoom_; }
  // Zooms by `faktor` keeping the picture point under (x, y) where it is.
  void zoomen(double faktor, double x, double y);

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_scroll_event(GdkEventScroll* event) override;
  void on_size_allocate(Gtk::Allocation& allocation) override;

 private:
  double passend_() const;
  void begrenzen_();

  Glib::RefPtr<Gdk::Pixbuf> bild_;
  // 1 = the whole picture fits; the offset moves the picture's centre from the area's centre.
  double zoom_ = 1.0;
  double versatzX_ = 0.0;
  double versatzY_ = 0.0;
  double zoomBeimStart_ = 1.0;
  double versatzBeimStartX_ = 0.0;
  double versatzBeimStartY_ = 0.0;
  Glib::RefPtr<Gtk::GestureDrag> ziehen_;
  Glib::RefPtr<Gtk::GestureZoom> kneifen_;
};

}  // namespace korvella
