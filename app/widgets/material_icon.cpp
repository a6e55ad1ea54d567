#include "widgets/material_icon.hpp"

#include <pangomm/attrlist.h>

namespace korvella {

Gtk::Label* materialIconLabel(char32_t codePoint, int pixel) {
  auto* label = Gtk::make_managed<Gtk::Label>(materialIconText(codePoint));
  label->get_style_context()->add_class("material-icon");
  // The size belongs to the place the icon sits in, so it is set here and not in the theme.
  Pango::AttrList attribute;
  auto groesse = Pango::Attribute::create_attr_size_absolute(pixel * PANGO_SCALE);
  attribute.insert(groesse);
  label->set_attributes(attribute);
  // A glyph of the icon font means nothing read aloud; the widget around it carries the name.
  label->get_accessible()->set_name("");
  return label;
}

namespace {
Gtk::Button* knopfMitIcon(char32_t codePoint, const Glib::ustring& tooltip, int pixel,
                          const char* klasse) {
  auto* knopf = Gtk::make_managed<Gtk::Button>();
  knopf->add(*materialIconLabel(codePoint, pixel));
  knopf->get_style_context()->add_class(klasse);
  knopf->set_tooltip_text(tooltip);
  knopf->get_accessible()->set_name(tooltip);
  knopf->set_relief(Gtk::RELIEF_NONE);
  knopf->show_all();
  return knopf;
}
}  // namespace

Gtk::Button* iconKnopf(char32_t codePoint, const Glib::ustring& tooltip) {
  return knopfMitIcon(codePoint, tooltip, 24, "icon-knopf");
}

Gtk::Button* fab(char32_t codePoint, const Glib::ustring& tooltip) {
  auto* knopf = knopfMitIcon(codePoint, tooltip, 24, "fab");
  knopf->set_halign(Gtk::ALIGN_END);
  knopf->set_valign(Gtk::ALIGN_END);
  return knopf;
}

}  // namespace korvella
