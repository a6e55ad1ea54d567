/*
 * Cairo helpers for round corners: the picture function clips to the path the rectangle function
 * builds, then scales and centres the image.
 */
#include "widgets/zeichnen.hpp"

#include <algorithm>
#include <cmath>

#include <gdkmm/general.h>

namespace korvella {

void abgerundetesRechteck(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double b,
                          double h, double r) {
  // At most half the shorter side: r = 20 in a 100 × 30 area becomes 15.
  r = std::min({r, b / 2, h / 2});
  if (r <= 0) {
    cr->rectangle(x, y, b, h);
    return;
  }
  cr->begin_new_sub_path();
  cr->arc(x + b - r, y + r, r, -M_PI / 2, 0);
  cr->arc(x + b - r, y + h - r, r, 0, M_PI / 2);
  cr->arc(x + r, y + h - r, r, M_PI / 2, M_PI);
  cr->arc(x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cr->close_path();
}

void bildFuellendZeichnen(const Cairo::RefPtr<Cairo::Context>& cr,
                          const Glib::RefPtr<Gdk::Pixbuf>& bild, double b, double h,
                          double radius) {
  cr->save();
  abgerundetesRechteck(cr, 0, 0, b, h, radius);
  cr->clip();
  // The larger factor covers both sides: a 400 × 200 picture in 100 × 100 takes 0.5, becomes 200 ×
  // 100 and is shifted left by 50.
  const double f = std::max(b / bild->get_width(), h / bild->get_height());
  cr->translate((b - bild->get_width() * f) / 2, (h - bild->get_height() * f) / 2);
  cr->scale(f, f);
  Gdk::Cairo::set_source_pixbuf(cr, bild, 0, 0);
  cairo_pattern_set_filter(cr->get_source()->cobj(), CAIRO_FILTER_GOOD);
  cr->paint();
  cr->restore();
}

}  // namespace korvella
