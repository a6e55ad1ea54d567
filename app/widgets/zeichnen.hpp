#pragma once

#include <cairomm/context.h>
#include <gdkmm/pixbuf.h>

namespace korvella {

// A rectangle with round corners as the current path; the radius shrinks to fit small areas.
void abgerundetesRechteck(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double b,
                          double h, double r);

// The picture filling a b × h area with round corners: the shorter side fills, the longer one
// is cut evenly on both ends.
void bildFuellendZeichnen(const Cairo::RefPtr<Cairo::Context>& cr,
                          const Glib::RefPtr<Gdk::Pixbuf>& bild, double b, double h,
                          double radius);

}  // namespace korvella
