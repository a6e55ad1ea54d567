#pragma once

#include <gtkmm/label.h>

namespace korvella {

// A word-wrapping label whose size costs time linear in its text.
//
// GTK's own label finds its narrowest width by laying the text out at width zero, one line per
// character, and does so again for every plain size request; for a name of a few hundred
// characters that is thousands of shaping runs, and a list of such rows takes seconds to show.
// Here the narrowest width is a few characters (or the whole text, if shorter) and only widths
// that the label is actually offered are laid out: the height for a given width is GTK's own.
class UmbruchLabel : public Gtk::Label {
 public:
  UmbruchLabel();

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_width_for_height_vfunc(int height, int& minimum,
                                            int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;

 private:
  // Text extent on one line, in pixels, without the CSS box around it.
  void einzeilig_(int& breite, int& hoehe) const;
  // Margin, border and padding on both sides.
  int rand_(Gtk::Orientation richtung) const;
};

}  // namespace korvella
