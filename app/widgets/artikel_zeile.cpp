#include "widgets/artikel_zeile.hpp"

#include <cmath>

#include <gdk/gdkkeysyms.h>
#include <glibmm/markup.h>
#include <gtkmm/settings.h>

#include "logik/ui_uebersetzer.hpp"
#include "widgets/farb_stil.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/section_aktionen.hpp"

namespace korvella {

namespace {

void iconInKnopf(Gtk::Button& knopf, char32_t icon, int pixel, const char* klasse = "icon-knopf") {
  knopf.add(*materialIconLabel(icon, pixel));
  knopf.set_relief(Gtk::RELIEF_NONE);
  knopf.get_style_context()->add_class(klasse);
  knopf.set_valign(Gtk::ALIGN_CENTER);
  knopf.set_halign(Gtk::ALIGN_CENTER);
}

void tooltipSetzen(Gtk::Widget& w, const std::string& text) {
  w.set_tooltip_text(text);
  w.get_accessible()->set_name(text);
}

// Mid grey for ticked-off names without colour.
constexpr Farbe kMittelgrau{0xFF9E9E9E};
// The card the rows lie on (the theme's lowest surface container).
constexpr Farbe kKartenHintergrund{0xFFFFFFFF};

// The last click that ticked a box: a ticked row leaves at once and the next one slides under
// the pointer, so the second click of a double click must not land on that next article.
struct LetzterHaken {
  bool gueltig = false;
  guint32 zeit = 0;
  double x = 0;
  double y = 0;
  std::string artikelId;
};

LetzterHaken& letzterHaken() {
  static LetzterHaken l;
  return l;
}

// Whether a press on the tick box of `artikelId` is the second half of a double click that
// began on another article's box.
bool zweiterKlickAufAnderemArtikel(Gtk::Widget& w, const GdkEventButton& e,
                                   const std::string& artikelId) {
  auto einstellungen = w.get_settings();
  const int zeitGrenze = einstellungen->property_gtk_double_click_time();
  const int abstand = einstellungen->property_gtk_double_click_distance();
  LetzterHaken& l = letzterHaken();
  const bool naheDran = l.gueltig && e.time - l.zeit <= static_cast<guint32>(zeitGrenze) &&
                        std::abs(e.x_root - l.x) <= abstand && std::abs(e.y_root - l.y) <= abstand;
  if (naheDran && l.artikelId != artikelId) return true;
  l = LetzterHaken{true, e.time, e.x_root, e.y_root, artikelId};
  return false;
}

}  // namespace

ArtikelZeileWidget::ArtikelZeileWidget(bool erledigt, SectionAktionen& aktionen)
    : erledigt_(erledigt), aktionen_(aktionen) {
  aufbauen_();
}

void ArtikelZeileWidget::aufbauen_() {
  get_style_context()->add_class("artikel-zeile");
  get_style_context()->add_class(erledigt_ ? "erledigt" : "offen");
  set_activatable(false);
  set_selectable(false);

  add(wisch_);
  wisch_.add(spalte_);
  spalte_.get_style_context()->add_class("zeilen-inhalt");
  spalte_.pack_start(haupt_, Gtk::PACK_SHRINK);
  haupt_.get_style_context()->add_class("zeilen-haupt");

  // Leading.
  if (!erledigt_) {
    foto_.set_valign(Gtk::ALIGN_CENTER);
    foto_.set_no_show_all(true);
    foto_.signal_clicked().connect([this] { aktionen_.fotoZeigen(zeile_.artikel.id); });
    haupt_.pack_start(foto_, Gtk::PACK_SHRINK);

    griff_.set_visible_window(false);
    griff_.get_style_context()->add_class("griff");
    auto* griffIcon = materialIconLabel(materialIcon("drag_indicator"), 24);
    griffIcon->get_style_context()->add_class("griff-icon");
    griff_.add(*griffIcon);
    griff_.set_valign(Gtk::ALIGN_CENTER);
    haupt_.pack_start(griff_, Gtk::PACK_SHRINK);
    wisch_.ausnehmen(griff_);
  }
  haken_.get_style_context()->add_class("seitenfarbe");
  haken_.set_valign(Gtk::ALIGN_CENTER);
  haken_.signal_button_press_event().connect(
      [this](GdkEventButton* e) {
        if (e->button != GDK_BUTTON_PRIMARY) return false;
        if (e->type != GDK_BUTTON_PRESS) return true;  // GTK's own double-click event
        return zweiterKlickAufAnderemArtikel(haken_, *e, zeile_.artikel.id);
      },
      false);
  haken_.signal_toggled().connect([this] {
    if (!setzt_) aktionen_.onToggleErledigt(zeile_.artikel.id);
  });
  haupt_.pack_start(haken_, Gtk::PACK_SHRINK);

  // Title and lines.
  titel_.set_xalign(0);
  titel_.get_style_context()->add_class("zeilen-titel");
  texte_.pack_start(titel_, Gtk::PACK_SHRINK);
  zeilen_.get_style_context()->add_class("zeilen-detail");
  zeilen_.set_xalign(0);
  zeilen_.set_no_show_all(true);
  texte_.pack_start(zeilen_, Gtk::PACK_SHRINK);
  texte_.set_valign(Gtk::ALIGN_CENTER);
  haupt_.pack_start(texte_, Gtk::PACK_EXPAND_WIDGET);

  // Trailing.
  farbKnopf_.get_style_context()->add_class("farb-box");
  farbKnopf_.set_valign(Gtk::ALIGN_CENTER);
  farbKnopf_.set_relief(Gtk::RELIEF_NONE);
  farbIcon_.get_style_context()->add_class("material-icon");
  farbIcon_.set_text(materialIconText(materialIcon("palette")));
  farbIcon_.get_accessible()->set_name("");
  {
    Pango::AttrList a;
    auto g = Pango::Attribute::create_attr_size_absolute(14 * PANGO_SCALE);
    a.insert(g);
    farbIcon_.set_attributes(a);
  }
  farbKnopf_.add(farbIcon_);
  farbKnopf_.signal_clicked().connect([this] { aktionen_.onFarbeAendern(zeile_.artikel.id); });
  auswahl_.set_valign(Gtk::ALIGN_CENTER);
  auswahl_.get_style_context()->add_class("auswahl-haken");
  auswahl_.signal_toggled().connect([this] {
    if (!setzt_) aktionen_.onAuswahlUmschalten(zeile_.artikel.id);
  });
  auswahl_.set_no_show_all(true);
  anzahlText_.get_style_context()->add_class("anzahl-text");
  anzahlText_.set_no_show_all(true);
  haupt_.pack_end(auswahl_, Gtk::PACK_SHRINK);
  haupt_.pack_end(anzahlText_, Gtk::PACK_SHRINK);
  haupt_.pack_end(farbKnopf_, Gtk::PACK_SHRINK);

  klappe_.set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
  klappe_.set_transition_duration(150);

  wisch_.signalTippen().connect([this] { setAusgeklappt(!ausgeklappt()); });
  wisch_.signalLoeschen().connect([this] { aktionen_.onLoeschen(zeile_.artikel.id); });
  show_all();
}

ArtikelZeileWidget::Steuerung& ArtikelZeileWidget::steuerungBauen_() {
  if (steuerung_) return *steuerung_;
  steuerung_ = std::make_unique<Steuerung>();
  Steuerung& s = *steuerung_;
  // Not homogeneous: five buttons as wide as the count button would not fit a narrow window;
  // the spare width is still shared out evenly.
  s.box.set_homogeneous(false);
  s.box.get_style_context()->add_class("zeilen-steuerung");
  iconInKnopf(s.bearbeiten, materialIcon("edit"), 24);
  s.bearbeiten.signal_clicked().connect([this] { aktionen_.onBearbeiten(zeile_.artikel.id); });
  s.box.pack_start(s.bearbeiten);
  if (erledigt_) {
    iconInKnopf(s.palette, materialIcon("palette"), 24);
    s.palette.signal_clicked().connect([this] { aktionen_.onFarbeAendern(zeile_.artikel.id); });
    s.box.pack_start(s.palette);
  }
  iconInKnopf(s.loeschen, materialIcon("delete"), 24);
  s.loeschen.get_style_context()->add_class("rot");
  s.loeschen.signal_clicked().connect([this] { aktionen_.onLoeschen(zeile_.artikel.id); });
  s.box.pack_start(s.loeschen);
  if (!erledigt_) {
    iconInKnopf(s.minus, materialIcon("remove_circle_outline"), 32);
    s.minus.signal_clicked().connect([this] { aktionen_.onAnzahlAendern(zeile_.artikel.id, -1); });
    s.box.pack_start(s.minus);
  }
  s.anzahl.set_relief(Gtk::RELIEF_NONE);
  s.anzahl.get_style_context()->add_class("anzahl-knopf");
  if (!erledigt_) s.anzahl.get_style_context()->add_class("seitenfarbe-leicht");
  s.anzahl.set_halign(Gtk::ALIGN_CENTER);
  s.anzahl.set_valign(Gtk::ALIGN_CENTER);
  s.anzahl.set_tooltip_text(kAnzahlWaehlenTitel);
  s.anzahl.get_accessible()->set_name(kAnzahlWaehlenTitel);
  s.anzahl.add(s.anzahlLabel);
  s.anzahl.signal_clicked().connect([this] { aktionen_.anzahlWaehlen(zeile_.artikel.id); });
  s.box.pack_start(s.anzahl);
  if (!erledigt_) {
    iconInKnopf(s.plus, materialIcon("add_circle"), 32);
    s.plus.get_style_context()->add_class("seitenfarbe-text");
    s.plus.signal_clicked().connect([this] { aktionen_.onAnzahlAendern(zeile_.artikel.id, +1); });
    s.box.pack_start(s.plus);
  }
  klappe_.add(s.box);
  s.box.show_all();
  texteSetzen();
  // Joins the row only now: an empty revealer in every row would still be laid out.
  spalte_.pack_start(klappe_, Gtk::PACK_SHRINK);
  klappe_.show();
  steuerungAktualisieren_();
  return s;
}

void ArtikelZeileWidget::steuerungAktualisieren_() {
  if (!steuerung_) return;
  steuerung_->anzahlLabel.set_text(std::to_string(zeile_.artikel.anzahl));
  steuerung_->bearbeiten.set_sensitive(aktionen_.kannBearbeiten());
}

void ArtikelZeileWidget::texteSetzen() {
  griff_.set_tooltip_text(UiUebersetzer::text("tooltip_ziehen"));
  griff_.get_accessible()->set_name(UiUebersetzer::text("tooltip_verschieben", zeile_.titel));
  auswahl_.get_accessible()->set_name(UiUebersetzer::text("tooltip_auswaehlen", zeile_.titel));
  farbKnopf_.get_accessible()->set_name(UiUebersetzer::text("tooltip_farbe_aendern"));
  if (!steuerung_) return;
  Steuerung& s = *steuerung_;
  tooltipSetzen(s.bearbeiten, UiUebersetzer::text("tooltip_bearbeiten"));
  tooltipSetzen(s.palette, UiUebersetzer::text("tooltip_farbe_aendern"));
  tooltipSetzen(s.loeschen, UiUebersetzer::text("tooltip_loeschen"));
  tooltipSetzen(s.minus, UiUebersetzer::text("tooltip_weniger"));
  tooltipSetzen(s.plus, UiUebersetzer::text("tooltip_mehr"));
}

void ArtikelZeileWidget::setAusgeklappt(bool an) {
  if (an) steuerungBauen_();
  klappe_.set_reveal_child(an);
  // The article's colour shows on the collapsed row only.
  farbeZeigen_(zeile_.farbe);
  if (an) {
    get_style_context()->add_class("ausgeklappt");
  } else {
    get_style_context()->remove_class("ausgeklappt");
  }
}

bool ArtikelZeileWidget::wiederverwendbar() {
  if (wisch_.weggewischt()) return false;
  if (ausgeklappt()) setAusgeklappt(false);
  get_style_context()->remove_class("ablage-davor");
  get_style_context()->remove_class("ablage-danach");
  return true;
}

bool ArtikelZeileWidget::on_key_press_event(GdkEventKey* event) {
  // Alt+Up / Alt+Down move an open row without dragging, wherever in the row the focus is.
  const auto mods = event->state & gtk_accelerator_get_default_mod_mask();
  if (!erledigt_ && mods == GDK_MOD1_MASK) {
    if (event->keyval == GDK_KEY_Up || event->keyval == GDK_KEY_KP_Up) {
      verschieben_.emit(-1);
      return true;
    }
    if (event->keyval == GDK_KEY_Down || event->keyval == GDK_KEY_KP_Down) {
      verschieben_.emit(+1);
      return true;
    }
  }
  const bool istFokus = has_focus();
  if (istFokus && (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter ||
                   event->keyval == GDK_KEY_space)) {
    setAusgeklappt(!ausgeklappt());
    return true;
  }
  return Gtk::ListBoxRow::on_key_press_event(event);
}

// Only the collapsed open row is filled with the colour; its texts then take dark or light by
// the colour's luminance, so the grey lines do not vanish on it. A ticked-off row keeps the
// card's background and shows the colour in its title instead.
void ArtikelZeileWidget::farbeZeigen_(const std::optional<Farbe>& farbe) {
  const bool fuellen = farbe && !erledigt_ && !ausgeklappt();
  eigenerStil(spalte_, fuellen ? "background-color: " + cssFarbe(*farbe) + ";" : "");
  const std::string text = fuellen ? "color: " + cssFarbe(textFarbeAuf(*farbe)) + ";" : "";
  eigenerStil(titel_, text);
  eigenerStil(zeilen_, text);
}

void ArtikelZeileWidget::aktualisieren(const ArtikelZeile& z, bool auswahlModus) {
  if (!erstes_ && z == zeile_ && auswahlModus == auswahlModus_) return;
  const bool erstes = std::exchange(erstes_, false);
  setzt_ = true;
  const KorvellanItem& a = z.artikel;

  if (erstes || a.fotoPath != zeile_.artikel.fotoPath) {
    if (!erledigt_) foto_.set_visible(foto_.setFoto(a.fotoPath));
  }
  if (erstes || z.titel != zeile_.titel || z.farbe != zeile_.farbe) {
    const auto text = Glib::Markup::escape_text(z.titel);
    if (erledigt_) {
      // The colour as it is where it reads on the card; gold or white darkened until it does.
      const Farbe f = z.farbe ? lesbarAuf(*z.farbe, kKartenHintergrund) : kMittelgrau;
      titel_.set_markup("<s><span foreground=\"" + cssFarbe(f) + "\">" + text + "</span></s>");
    } else if (z.farbe) {
      titel_.set_markup("<span background=\"" + cssFarbe(*z.farbe) + "\">" + text + "</span>");
    } else {
      titel_.set_text(z.titel);
    }
    haken_.get_accessible()->set_name(z.titel);
    // The row is a focus stop of its own: a screen reader names it by its article.
    get_accessible()->set_name(z.titel);
  }
  if (erstes || z.zeilen != zeile_.zeilen) {
    std::string text;
    for (const auto& zeile : z.zeilen) text += (text.empty() ? "" : "\n") + zeile;
    zeilen_.set_text(text);
    zeilen_.set_visible(!z.zeilen.empty());
  }
  haken_.set_active(a.istErledigt);
  if (erstes || z.farbe != zeile_.farbe) {
    eigenerStil(farbKnopf_, z.farbe ? "background-color: " + cssFarbe(*z.farbe) + ";" : "");
    farbIcon_.set_visible(!z.farbe);
  }
  auswahl_.set_visible(auswahlModus);
  auswahl_.set_active(z.ausgewaehlt);
  anzahlText_.set_text(z.anzahlText);
  anzahlText_.set_visible(erledigt_ && !auswahlModus);
  const bool titelNeu = erstes || z.titel != zeile_.titel;
  zeile_ = z;
  auswahlModus_ = auswahlModus;
  if (titelNeu) texteSetzen();
  steuerungAktualisieren_();
  farbeZeigen_(z.farbe);
  setzt_ = false;
}

}  // namespace korvella
