/*
 * Loads photos from base64 text or a file path and shows them as a thumbnail or in a viewer with
 * zoom. Both loaders go through laden() and dekodieren(); fotoVorschau() adds a cache shared by
 * its callers, while fotoLaden() decodes at full size each time. The viewer keeps a zoom relative
 * to the fitted size and an offset from the centre; wheel, pinch and drag change these,
 * begrenzen_() limits the offset, and on_draw() turns both into a transform.
 */
#include "widgets/foto_bild.hpp"

#include "logik/ui_uebersetzer.hpp"
#include "widgets/zeichnen.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include <gdkmm/general.h>
#include <glib.h>

#include "logik/bild_pruefung.hpp"
#include "logik/datei_lesen.hpp"
#include "logik/foto_speicher.hpp"

namespace korvella {

namespace {

// Decodes bytes; with `seite` > 0 at a size whose shorter side is `seite`. A picture of too many
// pixels is refused at its header: an old stored photo must not take gigabytes at every start.
Glib::RefPtr<Gdk::Pixbuf> dekodieren(std::string_view bytes, int seite) {
  DekodiertesBild d = bildDekodieren(bytes, seite);
  if (d.art != DekodiertesBild::Art::ok) return {};
  // release() gives up the reference and Glib::wrap() adopts it without adding another.
  auto bild = Glib::wrap(d.bild.release());
  // Phone photos carry their rotation in EXIF.
  if (auto gedreht = Glib::wrap(gdk_pixbuf_apply_embedded_orientation(bild->gobj()))) return gedreht;
  return bild;
}

Glib::RefPtr<Gdk::Pixbuf> laden(const std::optional<std::string>& fotoPath, int seite) {
  if (!fotoPath || fotoPath->empty()) return {};
  // The text is tested for a picture first; only other texts are treated as a path.
  if (_istBase64Bild(fotoPath)) {
    gsize laenge = 0;
    guchar* bytes = g_base64_decode(fotoPath->c_str(), &laenge);
    auto bild = dekodieren(std::string_view(reinterpret_cast<const char*>(bytes), laenge), seite);
    // dekodieren() only borrows the bytes through a view, so they are freed after it returns.
    g_free(bytes);
    return bild;
  }
  if (!istDateiVorhanden(*fotoPath)) return {};
  const DateiGelesen datei = dateiBegrenztLesen(*fotoPath, kMaxFotoBytes);
  if (!datei.ok()) return {};
  return dekodieren(datei.text, seite);
}

// Picture texts can be megabytes of base64; the cache keys them by length and hash.
std::string cacheSchluessel(const std::string& text, int seite) {
  // The size leads the key, so one picture at two sizes gets two entries: "a.jpg" at 96 becomes
  // "96:a.jpg".
  std::string k = std::to_string(seite) + ":";
  if (text.size() > 200) {
    k += std::to_string(text.size()) + ":" + std::to_string(std::hash<std::string>{}(text));
  } else {
    k += text;
  }
  return k;
}

}  // namespace

Glib::RefPtr<Gdk::Pixbuf> fotoLaden(const std::optional<std::string>& fotoPath) {
  return laden(fotoPath, 0);
}

Glib::RefPtr<Gdk::Pixbuf> fotoVorschau(const std::optional<std::string>& fotoPath, int seite) {
  if (!fotoPath || fotoPath->empty()) return {};
  static std::unordered_map<std::string, Glib::RefPtr<Gdk::Pixbuf>> cache;
  const auto schluessel = cacheSchluessel(*fotoPath, seite);
  if (auto it = cache.find(schluessel); it != cache.end()) return it->second;
  auto bild = laden(fotoPath, seite);
  // A file may appear later (an import still writing); only hits are kept.
  if (bild) {
    // Dropping the whole cache leaves shown pictures intact, since each widget holds its own
    // reference.
    if (cache.size() > 2000) cache.clear();
    cache.emplace(schluessel, bild);
  }
  return bild;
}

// ---- Thumbnail --------------------------------------------------------------------------------

FotoMiniatur::FotoMiniatur(int seite) : seite_(seite) {
  get_style_context()->add_class("foto-miniatur");
  set_relief(Gtk::RELIEF_NONE);
  set_tooltip_text(UiUebersetzer::text("tooltip_foto_anzeigen"));
  get_accessible()->set_name(UiUebersetzer::text("tooltip_foto_anzeigen"));
  flaeche_.set_size_request(seite_, seite_);
  flaeche_.signal_draw().connect(sigc::mem_fun(*this, &FotoMiniatur::zeichnen_));
  add(flaeche_);
  flaeche_.show();
}

bool FotoMiniatur::setFoto(const std::optional<std::string>& fotoPath) {
  // An unchanged text keeps the earlier result, so repeated calls from a list refresh cost no
  // decoding.
  if (text_ == fotoPath) return hatBild();
  text_ = fotoPath;
  bild_ = fotoVorschau(fotoPath, seite_ * std::max(1, get_scale_factor()));
  flaeche_.queue_draw();
  return hatBild();
}

bool FotoMiniatur::zeichnen_(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (!bild_) return true;
  const double b = flaeche_.get_allocated_width();
  const double h = flaeche_.get_allocated_height();
  bildFuellendZeichnen(cr, bild_, b, h, 8);
  return true;
}

// ---- Viewer -----------------------------------------------------------------------------------

FotoBetrachter::FotoBetrachter(Glib::RefPtr<Gdk::Pixbuf> bild) : bild_(std::move(bild)) {
  get_style_context()->add_class("foto-betrachter");
  add_events(Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::BUTTON_PRESS_MASK |
             Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK | Gdk::TOUCH_MASK);

  ziehen_ = Gtk::GestureDrag::create(*this);
  ziehen_->set_propagation_phase(Gtk::PHASE_BUBBLE);
  ziehen_->signal_drag_begin().connect([this](double, double) {
    versatzBeimStartX_ = versatzX_;
    versatzBeimStartY_ = versatzY_;
  });
  ziehen_->signal_drag_update().connect([this](double dx, double dy) {
    // dx and dy count from the start of the drag, not from the last update, so they are added to
    // the offset saved there.
    versatzX_ = versatzBeimStartX_ + dx;
    versatzY_ = versatzBeimStartY_ + dy;
    begrenzen_();
    queue_draw();
  });

  kneifen_ = Gtk::GestureZoom::create(*this);
  kneifen_->set_propagation_phase(Gtk::PHASE_BUBBLE);
  kneifen_->signal_begin().connect([this](GdkEventSequence*) { zoomBeimStart_ = zoom_; });
  kneifen_->signal_scale_changed().connect([this](double skala) {
    double x = get_allocated_width() / 2.0;
    double y = get_allocated_height() / 2.0;
    kneifen_->get_bounding_box_center(x, y);
    // The gesture's scale is relative to its start, but zoomen() multiplies the current zoom, so
    // that is divided out: start 2, scale 1.5 and current zoom 2.5 give the factor 1.2 and the
    // zoom 3.
    zoomen(zoomBeimStart_ * skala / zoom_, x, y);
  });
}

double FotoBetrachter::passend_() const {
  if (!bild_) return 1.0;
  // The smaller ratio shows the whole picture: 1000 by 500 in a view of 400 by 600 gives min(0.4,
  // 1.2) = 0.4, which is zoom 1.
  return std::min(static_cast<double>(get_allocated_width()) / bild_->get_width(),
                  static_cast<double>(get_allocated_height()) / bild_->get_height());
}

void FotoBetrachter::zoomen(double faktor, double x, double y) {
  const double neu = std::clamp(zoom_ * faktor, 1.0, 8.0);
  // The offset must follow the factor left after clamping, or the picture would drift at the
  // limits: zoom 7 times 1.2 stops at 8, a real factor of 8/7.
  const double wirklich = neu / zoom_;
  // The point under the pointer stays: shift the centre's offset by the same factor.
  const double mx = x - get_allocated_width() / 2.0;
  const double my = y - get_allocated_height() / 2.0;
  // With the pointer 100 right of the centre, no offset and factor 1.2, the point would move to
  // 120; the new offset of -20 brings it back to 100.
  versatzX_ = mx - (mx - versatzX_) * wirklich;
  versatzY_ = my - (my - versatzY_) * wirklich;
  zoom_ = neu;
  begrenzen_();
  queue_draw();
}

// The enlarged picture may be moved only as far as its edges reach.
void FotoBetrachter::begrenzen_() {
  if (!bild_) return;
  const double f = passend_() * zoom_;
  // Half of what sticks out on each axis: a picture drawn 800 wide in a view of 400 may move 200
  // either way. One that fits gets 0 and stays centred.
  const double randX = std::max(0.0, (bild_->get_width() * f - get_allocated_width()) / 2.0);
  const double randY = std::max(0.0, (bild_->get_height() * f - get_allocated_height()) / 2.0);
  versatzX_ = std::clamp(versatzX_, -randX, randX);
  versatzY_ = std::clamp(versatzY_, -randY, randY);
}

void FotoBetrachter::on_size_allocate(Gtk::Allocation& allocation) {
  Gtk::DrawingArea::on_size_allocate(allocation);
  // The limits depend on the allocation, so the base class has to store the new one first.
  begrenzen_();
}

bool FotoBetrachter::on_scroll_event(GdkEventScroll* event) {
  double faktor = 1.0;
  if (event->direction == GDK_SCROLL_UP) faktor = 1.2;
  else if (event->direction == GDK_SCROLL_DOWN) faktor = 1 / 1.2;
  else if (event->direction == GDK_SCROLL_SMOOTH) faktor = std::pow(1.2, -event->delta_y);
  // Smooth scrolling by -1 equals one step up, factor 1.2; sideways scrolling leaves 1.0 and
  // changes nothing.
  if (faktor != 1.0) zoomen(faktor, event->x, event->y);
  return true;
}

bool FotoBetrachter::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (!bild_) return true;
  const double f = passend_() * zoom_;
  const double b = bild_->get_width() * f;
  const double h = bild_->get_height() * f;
  // Moving before scaling keeps the offset in widget pixels, the unit in which drags and
  // begrenzen_() reckon.
  cr->translate((get_allocated_width() - b) / 2 + versatzX_,
                (get_allocated_height() - h) / 2 + versatzY_);
  cr->scale(f, f);
  Gdk::Cairo::set_source_pixbuf(cr, bild_, 0, 0);
  // Smooth when shrunk, sharp pixels when enlarged far.
  cairo_pattern_set_filter(cr->get_source()->cobj(), f > 3 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cr->paint();
  return true;
}

}  // namespace korvella
