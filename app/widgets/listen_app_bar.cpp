/*
 * Builds the row of controls once and afterwards only rewrites what they show. The constructor
 * packs all the widgets but leaves the flag, name, wake and selection parts without content.
 * aktualisieren fills these from AppBarDaten and skips data equal to the last it was given. The
 * sync icon runs separately through syncZustandSetzen, so its changes bypass that comparison.
 */
#include "widgets/listen_app_bar.hpp"

#include "logik/ui_uebersetzer.hpp"

#include <pangomm/attrlist.h>

#include "utils/material_icons.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

namespace {

// A name that materialIconSuchen does not find falls back to the "circle" glyph. Pango counts
// absolute sizes in 1/1024 units, so 24 pixels become 24576.
void iconLabel(Gtk::Label& label, const std::string& name, int pixel) {
  label.set_text(materialIconText(materialIconSuchen(name).value_or(materialIcon("circle"))));
  label.get_accessible()->set_name("");
  Pango::AttrList a;
  auto g = Pango::Attribute::create_attr_size_absolute(pixel * PANGO_SCALE);
  a.insert(g);
  label.set_attributes(a);
}

// The icon label goes in still empty; its glyph and size follow in aktualisieren.
void aktion(Gtk::Button& knopf, Gtk::Label& icon) {
  knopf.set_relief(Gtk::RELIEF_NONE);
  knopf.get_style_context()->add_class("icon-knopf");
  knopf.get_style_context()->add_class("app-bar-aktion");
  icon.get_style_context()->add_class("material-icon");
  knopf.add(icon);
  knopf.set_valign(Gtk::ALIGN_CENTER);
}

// Sets the accessible name too, since the glyph inside a button has had its own name cleared.
void tooltip(Gtk::Widget& w, const std::string& text) {
  w.set_tooltip_text(text);
  w.get_accessible()->set_name(text);
}

}  // namespace

// Each later pack_end lands further left, so the order of these blocks is the order on screen.
ListenAppBar::ListenAppBar()
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 4),
      filter_(materialIcon("filter_list"), kTooltipKategoriefilter),
      menue_(materialIcon("more_vert"), UiUebersetzer::text("tooltip_menue")) {
  get_style_context()->add_class("app-bar");
  get_style_context()->add_class("listen-app-bar");
  get_style_context()->add_class("seitenfarbe-hg");
  set_name("listen-app-bar");

  // Packed from the right edge inwards.
  filter_.get_style_context()->add_class("app-bar-aktion");
  menue_.get_style_context()->add_class("app-bar-aktion");
  filter_.set_valign(Gtk::ALIGN_CENTER);
  menue_.set_valign(Gtk::ALIGN_CENTER);
  pack_end(menue_, Gtk::PACK_SHRINK);
  pack_end(filter_, Gtk::PACK_SHRINK);
  syncZustand_.set_name("sync-zustand");
  syncZustand_.get_style_context()->add_class("material-icon");
  syncZustand_.get_style_context()->add_class("sync-zustand");
  syncZustand_.set_valign(Gtk::ALIGN_CENTER);
  // Keeps the closing show_all() from revealing an icon that has no state yet.
  syncZustand_.set_no_show_all(true);
  pack_end(syncZustand_, Gtk::PACK_SHRINK);

  suchen_.set_relief(Gtk::RELIEF_NONE);
  suchen_.get_style_context()->add_class("icon-knopf");
  suchen_.get_style_context()->add_class("app-bar-aktion");
  suchen_.add(*materialIconLabel(materialIcon("search"), 24));
  suchen_.set_valign(Gtk::ALIGN_CENTER);
  tooltip(suchen_, kTooltipArtikelSuchen);
  pack_end(suchen_, Gtk::PACK_SHRINK);

  aktion(auswahl_, auswahlIcon_);
  pack_end(auswahl_, Gtk::PACK_SHRINK);
  aktion(wach_, wachIcon_);
  pack_end(wach_, Gtk::PACK_SHRINK);

  // The flag in a 40 × 40 light grey rounded box.
  flaggenBox_.get_style_context()->add_class("flaggen-box");
  flaggenBox_.set_valign(Gtk::ALIGN_CENTER);
  flagge_.set_relief(Gtk::RELIEF_NONE);
  flagge_.get_style_context()->add_class("flaggen-knopf");
  flaggenText_.get_style_context()->add_class("flagge");
  flagge_.add(flaggenText_);
  flaggenBox_.pack_start(flagge_, Gtk::PACK_SHRINK);
  // show_all() skips this box and its children, so aktualisieren must show the flag button itself;
  // the same goes for nameBox_ and its label.
  flaggenBox_.set_no_show_all(true);
  pack_end(flaggenBox_, Gtk::PACK_SHRINK);

  nameBox_.get_style_context()->add_class("name-box");
  nameBox_.set_valign(Gtk::ALIGN_CENTER);
  name_.get_style_context()->add_class("supermarkt-name");
  name_.set_ellipsize(Pango::ELLIPSIZE_END);
  name_.set_max_width_chars(24);
  nameBox_.pack_start(name_, Gtk::PACK_SHRINK);
  nameBox_.set_no_show_all(true);
  pack_end(nameBox_, Gtk::PACK_SHRINK);

  show_all();
}

void ListenAppBar::aktualisieren(const AppBarDaten& d) {
  // The menu's tooltip follows the interface language, which the data do not carry.
  if (sprache_ != UiUebersetzer::_currentLanguage) {
    sprache_ = UiUebersetzer::_currentLanguage;
    tooltip(menue_, UiUebersetzer::text("tooltip_menue"));
  }
  // The first call always passes: data equal to a default AppBarDaten would otherwise leave both
  // boxes hidden.
  if (!erstes_ && d == daten_) return;
  erstes_ = false;
  daten_ = d;

  // Exactly one of flaggenBox_ and nameBox_ is visible, though both get their texts.
  flaggenBox_.set_visible(d.flaggenKnopf);
  flagge_.show_all();
  flaggenText_.set_text(d.flagge);
  tooltip(flagge_, d.flaggenTooltip);
  nameBox_.set_visible(!d.flaggenKnopf);
  name_.show();
  name_.set_text(d.supermarktName);
  // The box stays, even without a name, as the layout always had it.
  nameBox_.get_accessible()->set_name(d.supermarktName);

  iconLabel(wachIcon_, d.wachIcon, 24);
  tooltip(wach_, d.wachTooltip);
  // Style classes persist between calls, so the off state has to remove "an" explicitly.
  if (d.bildschirmAn) {
    wach_.get_style_context()->add_class("an");
  } else {
    wach_.get_style_context()->remove_class("an");
  }
  iconLabel(auswahlIcon_, d.auswahlIcon, 24);
  tooltip(auswahl_, d.auswahlTooltip);
}

void ListenAppBar::syncZustandSetzen(const std::string& icon, const std::string& text) {
  if (icon.empty()) {
    syncZustand_.hide();
    return;
  }
  // Must come before tooltip(): both set the accessible name of this same label, and iconLabel
  // empties it.
  iconLabel(syncZustand_, icon, 20);
  tooltip(syncZustand_, text);
  syncZustand_.show();
}

}  // namespace korvella
