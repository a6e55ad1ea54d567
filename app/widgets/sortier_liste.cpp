/*
 * Turns a GTK list box into one whose rows are dragged by a handle. The handle is the drag source
 * and the list the drop target; what travels between them is the row's widget pointer. While the
 * pointer moves, the y position becomes a gap that is marked by a CSS class on a neighbouring row.
 * A drop becomes an old index and a gap, and is emitted from an idle callback without moving any
 * row here. zeilen_ has to keep the order of the list box, because row indices from GTK are used
 * as positions in it.
 */
#include "widgets/sortier_liste.hpp"

#include <algorithm>

#include <cairomm/context.h>
#include <cairomm/surface.h>
#include <glibmm/main.h>

#include "utils/material_icons.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

namespace {

constexpr const char* kZiel = "KORVELLA_SORTIER_ZEILE";

// The target is limited to this application because the payload is a raw pointer, which means
// nothing in another process.
std::vector<Gtk::TargetEntry> ziele() {
  return {Gtk::TargetEntry(kZiel, Gtk::TARGET_SAME_APP, 0)};
}

}  // namespace

Gtk::EventBox& ziehGriff() {
  auto* griff = Gtk::make_managed<Gtk::EventBox>();
  griff->get_style_context()->add_class("zieh-griff");
  griff->set_tooltip_text("Ziehen zum Sortieren");
  griff->add(*materialIconLabel(materialIcon("drag_indicator")));
  griff->set_valign(Gtk::ALIGN_CENTER);
  griff->show_all();
  return *griff;
}

SortierListe::SortierListe() {
  get_style_context()->add_class("sortier-liste");
  set_selection_mode(Gtk::SELECTION_NONE);
  // With these defaults GTK itself accepts the motion and fetches the data on a drop, so the
  // handlers below only mark the gap and read the result.
  drag_dest_set(ziele(), Gtk::DEST_DEFAULT_MOTION | Gtk::DEST_DEFAULT_DROP, Gdk::ACTION_MOVE);
  signal_drag_motion().connect(
      [this](const Glib::RefPtr<Gdk::DragContext>&, int, int y, guint) {
        markieren_(static_cast<int>(lueckeBei_(y)));
        return false;
      },
      false);
  signal_drag_leave().connect([this](const Glib::RefPtr<Gdk::DragContext>&, guint) {
    markieren_(-1);
  });
  signal_drag_data_received().connect([this](const Glib::RefPtr<Gdk::DragContext>&, int, int y,
                                             const Gtk::SelectionData& daten, guint, guint) {
    markieren_(-1);
    if (daten.get_length() != static_cast<int>(sizeof(GtkWidget*))) return;
    // The pointer is only compared with the known rows, never dereferenced, so a row of another
    // list simply matches nothing.
    GtkWidget* row = *reinterpret_cast<GtkWidget* const*>(daten.get_data());
    // Only rows of this very list.
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
      if (GTK_WIDGET(zeilen_[i]->gobj()) == row) {
        const std::size_t luecke = lueckeBei_(y);
        // The owner rebuilds the rows: not inside GTK's drop handling.
        Glib::signal_idle().connect_once([this, i, luecke] { ablegen(i, luecke); });
        return;
      }
    }
  });
}

Gtk::ListBoxRow& SortierListe::anhaengen(Gtk::Widget& inhalt, Gtk::EventBox& griff) {
  auto* zeile = Gtk::make_managed<Gtk::ListBoxRow>();
  zeile->get_style_context()->add_class("sortier-zeile");
  zeile->set_activatable(false);
  zeile->add(inhalt);
  append(*zeile);
  zeile->show_all();
  // Appended to the list box and to zeilen_ alike, so that get_index() of a row is also its place
  // in the vector.
  zeilen_.push_back(zeile);

  griff.drag_source_set(ziele(), Gdk::BUTTON1_MASK, Gdk::ACTION_MOVE);
  griff.signal_drag_begin().connect([zeile, &griff](const Glib::RefPtr<Gdk::DragContext>& k) {
    // The row itself follows the pointer.
    const int b = std::max(1, zeile->get_allocated_width());
    const int h = std::max(1, zeile->get_allocated_height());
    auto bild = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, b, h);
    auto cr = Cairo::Context::create(bild);
    // The class is on just while the picture is drawn; the row left in the list keeps its normal
    // look.
    zeile->get_style_context()->add_class("wird-gezogen");
    gtk_widget_draw(GTK_WIDGET(zeile->gobj()), cr->cobj());
    zeile->get_style_context()->remove_class("wird-gezogen");
    int x = 0;
    int y = 0;
    griff.translate_coordinates(*zeile, 0, 0, x, y);
    // Puts the pointer 12 pixels inside the handle's top left corner: with the handle at (300, 8)
    // in the row, the offset is (-312, -20) and the pointer sits on pixel (312, 20) of the
    // picture.
    bild->set_device_offset(-x - 12, -y - 12);
    k->set_icon(bild);
  });
  griff.signal_drag_data_get().connect(
      [zeile](const Glib::RefPtr<Gdk::DragContext>&, Gtk::SelectionData& daten, guint, guint) {
        GtkWidget* row = GTK_WIDGET(zeile->gobj());
        daten.set(kZiel, 32, reinterpret_cast<const guint8*>(&row), sizeof row);
      });
  return *zeile;
}

void SortierListe::leeren() {
  // The marker points at one of the rows that are about to go.
  markiert_ = nullptr;
  for (Gtk::ListBoxRow* z : zeilen_) remove(*z);
  // The rows go when the main loop is idle: the press that led here may be one of theirs.
  if (!zeilen_.empty()) {
    // The callback gets a list of its own, so rows appended before it runs are not touched by it.
    auto alt = std::make_shared<std::vector<Gtk::ListBoxRow*>>(std::move(zeilen_));
    Glib::signal_idle().connect_once([alt] {
      for (Gtk::ListBoxRow* z : *alt) delete z;
    });
  }
  zeilen_.clear();
}

void SortierListe::ablegen(std::size_t alt, std::size_t luecke) {
  if (alt >= zeilen_.size() || luecke > zeilen_.size()) return;
  // Both gaps beside a row leave it where it is: row 1 of four stays put for gaps 1 and 2, while
  // gap 3 moves it between rows 2 and 3.
  if (luecke == alt || luecke == alt + 1) return;
  verschoben_.emit(alt, luecke);
}

std::size_t SortierListe::lueckeBei_(int y) {
  Gtk::ListBoxRow* row = get_row_at_y(y);
  // No row at this height means above the first row, or below the last one, or an empty list.
  if (row == nullptr) return y < 0 ? 0 : zeilen_.size();
  const Gtk::Allocation a = row->get_allocation();
  // The upper half of a row means before it, the lower half after it.
  return static_cast<std::size_t>(row->get_index() + (y - a.get_y() > a.get_height() / 2 ? 1 : 0));
}

void SortierListe::markieren_(int luecke) {
  if (markiert_ != nullptr) {
    markiert_->get_style_context()->remove_class("ablage-davor");
    markiert_->get_style_context()->remove_class("ablage-danach");
    markiert_ = nullptr;
  }
  if (luecke < 0 || zeilen_.empty()) return;
  const auto n = static_cast<int>(zeilen_.size());
  // The gap after the last row has no row behind it, so the last row carries the mark on its other
  // side: with three rows, gap 3 marks row 2.
  if (luecke < n) {
    markiert_ = zeilen_[static_cast<std::size_t>(luecke)];
    markiert_->get_style_context()->add_class("ablage-davor");
  } else {
    markiert_ = zeilen_.back();
    markiert_->get_style_context()->add_class("ablage-danach");
  }
}

}  // namespace korvella
