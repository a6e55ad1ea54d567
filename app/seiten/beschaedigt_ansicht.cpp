/*
 * Builds and fills the page that stands in for the list when stored data is damaged, and puts the
 * damage into words in the user's language. The constructor lays out the widgets once; zeigen()
 * then writes the texts from a BeschaedigteListe and can run again for a redraw. fehlerZeigen()
 * adds a failure line in the language the last zeigen() stored. The two buttons call functions the
 * owner sets and do nothing until then.
 */
#include "seiten/beschaedigt_ansicht.hpp"

#include <utility>

#include "models/json_parsen.hpp"
#include "utils/ui_texte.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

namespace {

// Swaps the first match of `was` and leaves later ones alone; a text without the placeholder comes
// back unchanged. With "{nr}" and "3", "{nr}/{nr}" becomes "3/{nr}".
std::string ersetzen(std::string t, const std::string& was, const std::string& durch) {
  if (const auto p = t.find(was); p != std::string::npos) t.replace(p, was.size(), durch);
  return t;
}

std::string listeImSatz(const BeschaedigteListe& liste, const std::string& sprache) {
  auto t = [&](const char* key) { return UiTexte::translate(key, sprache); };
  switch (liste.art) {
    case ListenArt::supermaerkte:
      return t("beschaedigt_supermaerkte");
    case ListenArt::artikel:
      // An article list whose market has no name is named by an excerpt of its key, so the
      // sentence still says which list is meant.
      if (liste.supermarktName.empty())
        return ersetzen(t("beschaedigt_artikel_ohne_markt"), "{name}", textAuszug(liste.key));
      return ersetzen(t("beschaedigt_artikel"), "{name}", textAuszug(liste.supermarktName));
    case ListenArt::kategorien:
      return t("beschaedigt_kategorien");
    case ListenArt::notizbuecher:
      return t("beschaedigt_notizbuecher");
    case ListenArt::standardProdukteBilder:
      return t("beschaedigt_bilder");
  }
  return t("beschaedigt_titel");
}

}  // namespace

std::string ursacheInWorten(const BeschaedigteListe& liste, const std::string& sprache) {
  using Schaden = BeschaedigteListe::Schaden;
  switch (liste.schaden) {
    case Schaden::keinJson:
      return UiTexte::translate("beschaedigt_kein_json", sprache);
    case Schaden::falscheForm:
      return UiTexte::translate("beschaedigt_form", sprache);
    case Schaden::eintrag: {
      std::string t = UiTexte::translate(
          liste.feld.empty() ? "beschaedigt_eintrag" : "beschaedigt_eintrag_feld", sprache);
      // The field name goes in last, so a name that itself contains "{nr}" or "{anzahl}" stays as
      // it is. For entry 3 of 12, "{nr}" turns into "3" and "{anzahl}" into "12".
      t = ersetzen(t, "{nr}", std::to_string(liste.eintrag));
      t = ersetzen(t, "{anzahl}", std::to_string(liste.eintraege));
      return ersetzen(t, "{feld}", liste.feld);
    }
  }
  return {};
}

// The settings are readable (they live apart), so the page speaks the user's language; the
// parser's own words stay behind "Details" for whoever repairs the data.
BeschaedigtAnsicht::BeschaedigtAnsicht() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {
  get_style_context()->add_class("beschaedigt-ansicht");
  set_name("beschaedigt-ansicht");
  spalte_.set_halign(Gtk::ALIGN_CENTER);
  spalte_.set_valign(Gtk::ALIGN_CENTER);
  // Narrow windows wrap the texts rather than cutting them off.
  spalte_.set_size_request(300, -1);
  spalte_.set_margin_start(24);
  spalte_.set_margin_end(24);
  rollen_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen_.set_propagate_natural_height(true);
  rollen_.add(spalte_);
  pack_start(rollen_, Gtk::PACK_EXPAND_WIDGET);

  auto* icon = materialIconLabel(materialIcon("report_problem"), 48);
  icon->get_style_context()->add_class("fehler-icon");
  spalte_.pack_start(*icon, Gtk::PACK_SHRINK);

  for (Gtk::Label* l : {&titel_, &liste_, &ursache_, &hinweis_, &fehler_, &grund_}) {
    l->set_line_wrap(true);
    l->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    l->set_justify(Gtk::JUSTIFY_CENTER);
    l->set_max_width_chars(70);
    // grund_ goes into the expander below instead, as a widget can have just one parent.
    if (l != &grund_) spalte_.pack_start(*l, Gtk::PACK_SHRINK);
  }
  titel_.get_style_context()->add_class("titel");
  liste_.get_style_context()->add_class("liste");
  ursache_.get_style_context()->add_class("meldung");
  grund_.set_selectable(true);
  // Has to follow the loop, which centred this label along with the others.
  grund_.set_justify(Gtk::JUSTIFY_LEFT);
  grund_.set_xalign(0);
  grund_.get_style_context()->add_class("details-text");
  details_.add(grund_);
  details_.set_halign(Gtk::ALIGN_CENTER);
  details_.get_style_context()->add_class("details");
  // Appended at index 6, after the icon at 0, titel_ 1, liste_ 2, ursache_ 3, hinweis_ 4 and
  // fehler_ 5; the move to index 4 below puts it right after ursache_.
  spalte_.pack_start(details_, Gtk::PACK_SHRINK);
  hinweis_.get_style_context()->add_class("hinweis");
  fehler_.get_style_context()->add_class("fehler");
  fehler_.set_selectable(true);
  // Keeps the show_all() at the end from revealing an empty failure line; fehlerZeigen() shows it.
  fehler_.set_no_show_all(true);
  // The details sit right below the cause they explain.
  spalte_.reorder_child(details_, 4);

  zurueckKnopf_.set_name("beschaedigt-zurueck");
  zurueckKnopf_.signal_clicked().connect([this] {
    if (zurueck_) zurueck_();
  });
  // Stays hidden through show_all(); zeigen() decides by its `zurueck` argument.
  zurueckKnopf_.set_no_show_all(true);
  knoepfe_.pack_start(zurueckKnopf_, Gtk::PACK_SHRINK);
  knopf_.set_name("beschaedigt-fortfahren");
  knopf_.get_style_context()->add_class("suggested-action");
  knopf_.signal_clicked().connect([this] {
    if (fortfahren_) fortfahren_();
  });
  knoepfe_.pack_start(knopf_, Gtk::PACK_SHRINK);
  knoepfe_.set_halign(Gtk::ALIGN_CENTER);
  spalte_.pack_start(knoepfe_, Gtk::PACK_SHRINK);
  show_all();
}

void BeschaedigtAnsicht::zeigen(const BeschaedigteListe& liste,
                                const std::filesystem::path& sicherungsOrdner,
                                const std::string& sprache, bool zurueck) {
  sprache_ = sprache;
  auto t = [&](const char* key) { return UiTexte::translate(key, sprache); };
  titel_.set_text(t("beschaedigt_titel"));
  liste_.set_text(listeImSatz(liste, sprache));
  ursache_.set_text(ursacheInWorten(liste, sprache));
  details_.set_label(t("details"));
  grund_.set_text(liste.grund);
  std::string hinweis = ersetzen(t("beschaedigt_hinweis"), "{datei}", liste.speicherDatei.string());
  hinweis_.set_text(ersetzen(hinweis, "{ordner}", sicherungsOrdner.string()));
  knopf_.set_label(t("beschaedigt_fortfahren"));
  zurueckKnopf_.set_label(t("beschaedigt_zurueck"));
  zurueckKnopf_.set_visible(zurueck);
  // Key and reason together identify what is shown, so the same key with another reason counts as
  // a new case and hides the old failure. gezeigt_ starts empty while this string holds at least
  // the line break, so the first call differs too.
  std::string welche = liste.key + '\n' + liste.grund;
  if (welche != gezeigt_) fehler_.hide();
  gezeigt_ = std::move(welche);
}

void BeschaedigtAnsicht::fehlerZeigen(const std::string& fehler) {
  fehler_.set_text(ersetzen(UiTexte::translate("beschaedigt_kopie_fehler", sprache_), "{name}", fehler));
  fehler_.show();
}

}  // namespace korvella
