#include "widgets/produkt_chip.hpp"

#include <glibmm/markup.h>
#include <pangomm/attrlist.h>

#include "utils/material_icons.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

ProduktChipWidget::ProduktChipWidget() : WischLoeschen(8.0) {
  get_style_context()->add_class("produkt-chip-halter");
  knopf_.get_style_context()->add_class("produkt-chip");
  knopf_.set_relief(Gtk::RELIEF_NONE);
  icon_.get_style_context()->add_class("material-icon");
  icon_.get_style_context()->add_class("chip-icon");
  icon_.get_accessible()->set_name("");
  Pango::AttrList a;
  auto groesse = Pango::Attribute::create_attr_size_absolute(18 * PANGO_SCALE);
  a.insert(groesse);
  icon_.set_attributes(a);
  box_.pack_start(icon_, Gtk::PACK_SHRINK);
  box_.pack_start(name_, Gtk::PACK_SHRINK);
  knopf_.add(box_);
  add(knopf_);
  knopf_.signal_clicked().connect([this] {
    if (!chip_.aufListe) hinzufuegen_.emit();
  });
  // A tap beside the button's label area (the chip's padding) adds as well.
  signalTippen().connect([this] {
    if (!chip_.aufListe) hinzufuegen_.emit();
  });
  show_all();
}

void ProduktChipWidget::aktualisieren(const ProduktChip& chip) {
  if (!erstes_ && chip == chip_) return;
  erstes_ = false;
  chip_ = chip;
  auto kontext = knopf_.get_style_context();
  if (chip.aufListe) {
    kontext->add_class("auf-liste");
    icon_.set_text(materialIconText(materialIcon("check")));
    name_.set_markup("<s>" + Glib::Markup::escape_text(chip.anzeige) + "</s>");
  } else {
    kontext->remove_class("auf-liste");
    icon_.set_text(materialIconText(materialIcon("add")));
    name_.set_text(chip.anzeige);
  }
  // The flow box's child is the chip's one focus stop; the button inside is for the pointer.
  knopf_.set_can_focus(false);
  knopf_.get_accessible()->set_name(chip.anzeige);
  texteSetzen();
}

void ProduktChipWidget::texteSetzen() {
  knopf_.set_tooltip_text(chip_.aufListe ? std::string()
                                         : UiUebersetzer::text("tooltip_produkt_hinzufuegen", chip_.anzeige));
  // What the check mark and the strike-through show, for a screen reader.
  knopf_.get_accessible()->set_description(chip_.aufListe ? UiUebersetzer::text("produkt_auf_liste")
                                                          : std::string());
}

}  // namespace korvella
