/*
 * Shows a form's photo area as a stack of two faces, the add button and the picture. setFoto() is
 * the one place that changes the photo: it stores the source text, asks fotoVorschau() for a
 * decoded preview and picks the face. The face follows the text, not the decoding, so a source
 * that gives no picture still shows the second face, where zeichnen_() paints a placeholder and
 * the close button stays reachable.
 */
#include "widgets/formular_foto.hpp"

#include "logik/ui_uebersetzer.hpp"

#include <algorithm>
#include <cmath>

#include <gdkmm/general.h>
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "widgets/foto_bild.hpp"
#include "widgets/zeichnen.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

namespace {

// Wide enough for the form column on a doubled screen without decoding a 12-megapixel photo
// at full size.
constexpr int kVorschauSeite = 720;

}  // namespace

FotoBereich::FotoBereich(const Glib::ustring& hinzufuegenText) {
  get_style_context()->add_class("foto-bereich");
  set_transition_type(Gtk::STACK_TRANSITION_TYPE_CROSSFADE);
  set_transition_duration(150);
  // The stack takes the height of the visible face alone, so the lower add button leaves no gap of
  // kHoehe; interpolating the size lets the height glide during the crossfade.
  set_vhomogeneous(false);
  set_hhomogeneous(true);
  set_interpolate_size(true);

  auto* inhalt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  inhalt->set_halign(Gtk::ALIGN_CENTER);
  inhalt->pack_start(*materialIconLabel(materialIcon("add_a_photo"), 20), Gtk::PACK_SHRINK);
  inhalt->pack_start(*Gtk::make_managed<Gtk::Label>(hinzufuegenText), Gtk::PACK_SHRINK);
  hinzufuegen_.add(*inhalt);
  hinzufuegen_.get_style_context()->add_class("foto-hinzufuegen");
  hinzufuegen_.set_name("foto-hinzufuegen");
  hinzufuegen_.get_accessible()->set_name(hinzufuegenText);
  hinzufuegen_.set_halign(Gtk::ALIGN_FILL);
  hinzufuegen_.set_valign(Gtk::ALIGN_START);
  hinzufuegen_.show_all();
  add(hinzufuegen_, "knopf");

  bildZeichnung_.set_size_request(-1, kHoehe);
  bildZeichnung_.signal_draw().connect(sigc::mem_fun(*this, &FotoBereich::zeichnen_));
  // Without a visible window the event box only catches clicks and paints no background of its own
  // behind the rounded corners.
  bildKlick_.set_visible_window(false);
  bildKlick_.add(bildZeichnung_);
  bildKlick_.signal_button_release_event().connect([this](GdkEventButton* e) {
    // The placeholder reports no tap, since there is no decoded picture to enlarge.
    if (e->button == 1 && bild_) angetippt_.emit();
    return true;
  });
  bildFlaeche_.add(bildKlick_);

  schliessen_.add(*materialIconLabel(materialIcon("close"), 18));
  schliessen_.get_style_context()->add_class("foto-schliessen");
  schliessen_.set_name("foto-schliessen");
  schliessen_.set_tooltip_text(UiUebersetzer::text("tooltip_foto_entfernen"));
  schliessen_.get_accessible()->set_name(UiUebersetzer::text("tooltip_foto_entfernen"));
  schliessen_.set_relief(Gtk::RELIEF_NONE);
  schliessen_.set_halign(Gtk::ALIGN_END);
  schliessen_.set_valign(Gtk::ALIGN_START);
  schliessen_.set_margin_top(8);
  schliessen_.set_margin_end(8);
  bildFlaeche_.add_overlay(schliessen_);
  bildFlaeche_.show_all();
  add(bildFlaeche_, "bild");

  // GTK switches only to a child that is itself shown, so this must come after the show_all()
  // calls above.
  set_visible_child(hinzufuegen_);
}

void FotoBereich::setFoto(const std::optional<std::string>& quelle) {
  // Setting the same source again neither decodes nor redraws.
  if (quelle == quelle_) return;
  quelle_ = quelle;
  bild_.reset();
  if (quelle_) {
    // The preview is asked for in device pixels: at scale factor 2 its shorter side is 1440.
    bild_ = fotoVorschau(quelle_, kVorschauSeite * std::max(1, get_scale_factor()));
    set_visible_child(bildFlaeche_);
  } else {
    set_visible_child(hinzufuegen_);
  }
  bildZeichnung_.queue_draw();
}

bool FotoBereich::zeichnen_(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double b = bildZeichnung_.get_allocated_width();
  const double h = bildZeichnung_.get_allocated_height();
  if (!bild_) {
    abgerundetesRechteck(cr, 0, 0, b, h, 12);
    cr->clip();
    // A file that is no picture (or gone): the surface with a broken-picture sign.
    auto farbe = bildZeichnung_.get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL);
    cr->set_source_rgba(farbe.get_red(), farbe.get_green(), farbe.get_blue(), 0.08);
    cr->paint();
    auto layout = bildZeichnung_.create_pango_layout(materialIconText(materialIcon("broken_image")));
    Pango::FontDescription schrift("Material Icons 48px");
    layout->set_font_description(schrift);
    int lb = 0;
    int lh = 0;
    layout->get_pixel_size(lb, lh);
    cr->set_source_rgba(farbe.get_red(), farbe.get_green(), farbe.get_blue(), 0.45);
    // Centres the sign by its measured size: 48 by 48 in an area of 400 by 200 starts at (176,
    // 76).
    cr->move_to((b - lb) / 2, (h - lh) / 2);
    layout->show_in_cairo_context(cr);
    return true;
  }
  bildFuellendZeichnen(cr, bild_, b, h, 12);
  return true;
}

}  // namespace korvella
