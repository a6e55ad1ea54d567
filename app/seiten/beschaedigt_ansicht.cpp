#include "seiten/beschaedigt_ansicht.hpp"

#include <utility>

#include "models/json_parsen.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

std::string listeInWorten(const BeschaedigteListe& liste) {
  switch (liste.art) {
    case ListenArt::supermaerkte:
      return "die Liste der Superm\u00E4rkte";
    case ListenArt::artikel:
      if (liste.supermarktName.empty())
        return "die Einkaufsliste unter \u201E" + textAuszug(liste.key) +
               "\u201C (kein Supermarkt hat diese Kennung)";
      return "die Einkaufsliste des Supermarkts \u201E" + textAuszug(liste.supermarktName) +
             "\u201C";
    case ListenArt::kategorien:
      return "die Liste der Kategorien";
    case ListenArt::notizbuecher:
      return "die Notizb\u00FCcher";
    case ListenArt::standardProdukteBilder:
      return "die Bilder der Standardprodukte";
  }
  return "die Liste \u201E" + textAuszug(liste.key) + "\u201C";
}

// The settings are readable (they live apart), but the failure is rare and the words must be
// exact, so this page speaks the base language like the start error does.
BeschaedigtAnsicht::BeschaedigtAnsicht() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {
  get_style_context()->add_class("beschaedigt-ansicht");
  set_name("beschaedigt-ansicht");
  spalte_.set_halign(Gtk::ALIGN_CENTER);
  spalte_.set_valign(Gtk::ALIGN_CENTER);
  spalte_.set_size_request(560, -1);
  pack_start(spalte_, Gtk::PACK_EXPAND_WIDGET);

  auto* icon = materialIconLabel(materialIcon("report_problem"), 48);
  icon->get_style_context()->add_class("fehler-icon");
  spalte_.pack_start(*icon, Gtk::PACK_SHRINK);

  for (Gtk::Label* l : {&titel_, &liste_, &grund_, &hinweis_, &fehler_}) {
    l->set_line_wrap(true);
    l->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    l->set_justify(Gtk::JUSTIFY_CENTER);
    l->set_max_width_chars(70);
    spalte_.pack_start(*l, Gtk::PACK_SHRINK);
  }
  titel_.set_text("Eine gespeicherte Liste l\u00E4sst sich nicht lesen.");
  titel_.get_style_context()->add_class("titel");
  liste_.get_style_context()->add_class("liste");
  grund_.set_selectable(true);
  grund_.get_style_context()->add_class("meldung");
  hinweis_.get_style_context()->add_class("hinweis");
  fehler_.get_style_context()->add_class("fehler");
  fehler_.set_selectable(true);
  fehler_.set_no_show_all(true);

  zurueckKnopf_.set_label("Zur\u00FCck zur Liste");
  zurueckKnopf_.set_name("beschaedigt-zurueck");
  zurueckKnopf_.signal_clicked().connect([this] {
    if (zurueck_) zurueck_();
  });
  zurueckKnopf_.set_no_show_all(true);
  knoepfe_.pack_start(zurueckKnopf_, Gtk::PACK_SHRINK);
  knopf_.set_label("Mit leerer Liste fortfahren");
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
                                const std::filesystem::path& sicherungsOrdner, bool zurueck) {
  zurueckKnopf_.set_visible(zurueck);
  std::string welche = liste.key + '\n' + liste.grund;
  if (welche != gezeigt_) fehler_.hide();
  gezeigt_ = std::move(welche);
  std::string worte = listeInWorten(liste);
  worte[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(worte[0])));
  liste_.set_text(worte + " ist besch\u00E4digt.");
  grund_.set_text(liste.grund);
  hinweis_.set_text(
      "Es wurde nichts ver\u00E4ndert. Du kannst korvella schlie\u00DFen und die Ursache beheben "
      "(die Daten liegen in " +
      liste.speicherDatei.string() +
      "), oder mit dieser Liste leer weitermachen. Vorher wird eine Kopie der besch\u00E4digten "
      "Liste im Ordner " +
      sicherungsOrdner.string() + " abgelegt.");
}

void BeschaedigtAnsicht::fehlerZeigen(const std::string& fehler) {
  fehler_.set_text("Die Kopie lie\u00DF sich nicht anlegen: " + fehler +
                   ". Es wurde nichts ver\u00E4ndert.");
  fehler_.show();
}

}  // namespace korvella
