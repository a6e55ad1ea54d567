#include "widgets/umbruch_label.hpp"

#include <algorithm>

#include <gtkmm/stylecontext.h>
#include <pangomm/layout.h>

namespace korvella {

namespace {

// The narrowest a wrapping label gets, in average character widths.
constexpr int kMindestZeichen = 8;

}  // namespace

UmbruchLabel::UmbruchLabel() {
  set_line_wrap(true);
  set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
}

void UmbruchLabel::einzeilig_(int& breite, int& hoehe) const {
  // The label's own layout carries its font, attributes and markup; a copy leaves its width alone.
  auto layout = const_cast<UmbruchLabel*>(this)->get_layout()->copy();
  layout->set_width(-1);
  layout->get_pixel_size(breite, hoehe);
}

int UmbruchLabel::rand_(Gtk::Orientation richtung) const {
  auto stil = get_style_context();
  const auto zustand = stil->get_state();
  const Gtk::Border m = stil->get_margin(zustand);
  const Gtk::Border b = stil->get_border(zustand);
  const Gtk::Border p = stil->get_padding(zustand);
  if (richtung == Gtk::ORIENTATION_HORIZONTAL)
    return m.get_left() + m.get_right() + b.get_left() + b.get_right() + p.get_left() +
           p.get_right();
  return m.get_top() + m.get_bottom() + b.get_top() + b.get_bottom() + p.get_top() +
         p.get_bottom();
}

void UmbruchLabel::get_preferred_width_vfunc(int& minimum, int& natural) const {
  int breite = 0;
  int hoehe = 0;
  einzeilig_(breite, hoehe);
  auto kontext = const_cast<UmbruchLabel*>(this)->get_pango_context();
  auto metrik = kontext->get_metrics(kontext->get_font_description());
  const int zeichen = PANGO_PIXELS_CEIL(metrik.get_approximate_char_width());
  const int rand = rand_(Gtk::ORIENTATION_HORIZONTAL);
  natural = breite + rand;
  minimum = std::min(breite, kMindestZeichen * zeichen) + rand;
}

void UmbruchLabel::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const {
  // Horizontal text wraps by width; the height offered changes nothing.
  get_preferred_width_vfunc(minimum, natural);
}

void UmbruchLabel::get_preferred_height_vfunc(int& minimum, int& natural) const {
  // Without a width, the height of the text on its natural lines; containers that know the
  // width ask for the height for that width, which GTK's label answers by laying it out there.
  int breite = 0;
  int hoehe = 0;
  einzeilig_(breite, hoehe);
  minimum = natural = hoehe + rand_(Gtk::ORIENTATION_VERTICAL);
}

}  // namespace korvella
