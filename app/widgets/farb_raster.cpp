/*
 * Draws the colours as a grid on one drawing area inside the scroller and turns clicks back into
 * colours. Height, drawing and hit test all work from zelle_() and the same gap, so a change to
 * one has to be made in the others. A click becomes an index for tippen(), which stores the
 * colour, queues a redraw and then emits the signal.
 */
#include "widgets/farb_raster.hpp"

#include <cmath>

#include "utils/color_utils.hpp"
#include "widgets/zeichnen.hpp"

namespace korvella {

FarbRaster::FarbRaster(std::vector<std::string> farben) : farben_(std::move(farben)) {
  get_style_context()->add_class("farb-raster");
  set_name("farb-raster");
  set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  set_size_request(340, 340);
  set_hexpand(false);
  set_halign(Gtk::ALIGN_CENTER);
  add(flaeche_);
  flaeche_.show();
}

void FarbRaster::setGewaehlt(const std::string& farbe) {
  gewaehlt_ = farbe;
  flaeche_.queue_draw();
}

// The index check also catches clicks on the empty places of the last row. The colour is stored
// before the signal goes out, so a handler already reads it through gewaehlt(); setGewaehlt()
// alone emits nothing.
void FarbRaster::tippen(std::size_t index) {
  if (index >= farben_.size()) return;
  setGewaehlt(farben_[index]);
  signal_.emit(gewaehlt_);
}

FarbRaster::Flaeche::Flaeche(FarbRaster& raster) : raster_(raster) {
  add_events(Gdk::BUTTON_PRESS_MASK);
  const int zeilen = (static_cast<int>(raster_.farben_.size()) + kSpalten - 1) / kSpalten;
  // The height follows the width once allocated; until then a cell of 19.
  set_size_request(-1, zeilen * (19 + kAbstand));
}

double FarbRaster::Flaeche::zelle_() const {
  const double breite = get_allocated_width();
  // 16 columns need 17 gaps: a width of 340 gives (340 - 34) / 16 = 19.125.
  return std::max(4.0, (breite - kAbstand * (kSpalten + 1)) / kSpalten);
}

void FarbRaster::Flaeche::on_size_allocate(Gtk::Allocation& a) {
  // The base class goes first because zelle_() reads the newly allocated width.
  Gtk::DrawingArea::on_size_allocate(a);
  const int zeilen = (static_cast<int>(raster_.farben_.size()) + kSpalten - 1) / kSpalten;
  const int hoehe = static_cast<int>(std::ceil(zeilen * (zelle_() + kAbstand) + kAbstand));
  if (hoehe != get_height()) set_size_request(-1, hoehe);
}

bool FarbRaster::Flaeche::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double z = zelle_();
  for (std::size_t i = 0; i < raster_.farben_.size(); ++i) {
    const double x = kAbstand + static_cast<double>(i % kSpalten) * (z + kAbstand);
    const double y = kAbstand + static_cast<double>(i / kSpalten) * (z + kAbstand);
    const Farbe f = _hexToColorSafe(raster_.farben_[i]);
    const bool gewaehlt = raster_.farben_[i] == raster_.gewaehlt_;
    if (gewaehlt) {
      // The soft dark shadow under the chosen cell.
      abgerundetesRechteck(cr, x - 1, y + 1, z + 2, z + 2, 4);
      cr->set_source_rgba(0, 0, 0, 0.35);
      cr->fill();
    }
    abgerundetesRechteck(cr, x, y, z, z, 3);
    cr->set_source_rgb(f.rotAnteil(), f.gruenAnteil(), f.blauAnteil());
    cr->fill();
    if (gewaehlt) {
      abgerundetesRechteck(cr, x + 1, y + 1, z - 2, z - 2, 3);
      cr->set_source_rgb(1, 1, 1);
      cr->set_line_width(2);
      cr->stroke();
    }
  }
  return true;
}

bool FarbRaster::Flaeche::on_button_press_event(GdkEventButton* event) {
  if (event->button != 1) return false;
  const double z = zelle_();
  // Shifting by half a gap splits each gap between its two neighbours.
  const int spalte = static_cast<int>((event->x - kAbstand / 2.0) / (z + kAbstand));
  const int zeile = static_cast<int>((event->y - kAbstand / 2.0) / (z + kAbstand));
  // Without the column check, a click past the last column would choose the next row's first cell.
  if (spalte < 0 || spalte >= kSpalten || zeile < 0) return true;
  raster_.tippen(static_cast<std::size_t>(zeile * kSpalten + spalte));
  return true;
}

}  // namespace korvella
