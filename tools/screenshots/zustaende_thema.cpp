// A sample page with the shared widgets, to judge the theme as a whole: app bar, cards with
// icons, text field, check box, switch, buttons and the floating action button.

#include <memory>

#include <glibmm/main.h>
#include <gtkmm.h>

#include "korvella_app.hpp"
#include "widgets/app_bar.hpp"
#include "widgets/karte.hpp"
#include "widgets/material_icon.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Builds one row of a card: icon, text, price and menu button. The widgets are managed, so the
// container the row is packed into owns them, and the caller must pack the returned pointer
// somewhere.
Gtk::Widget* zeile(char32_t icon, const char* text, const char* rechts) {
  auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
  box->set_margin_start(16);
  box->set_margin_end(8);
  box->set_margin_top(8);
  box->set_margin_bottom(8);
  box->pack_start(*materialIconLabel(icon), Gtk::PACK_SHRINK);
  auto* label = Gtk::make_managed<Gtk::Label>(text);
  // The label gets all the spare width of the row; without this its text would stand in the middle
  // of it.
  label->set_xalign(0);
  box->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
  // pack_end fills from the right edge inwards: the button packed first stands outermost, the
  // price to its left.
  box->pack_end(*iconKnopf(materialIcon("more_vert"), "Mehr"), Gtk::PACK_SHRINK);
  box->pack_end(*Gtk::make_managed<Gtk::Label>(rechts), Gtk::PACK_SHRINK);
  return box;
}

// Builds the page from the outside in and hands it over as a unique_ptr, the form in which
// seiteOeffnen() is given it. The children are managed and go with the page.
std::unique_ptr<Gtk::Widget> musterSeite() {
  // An overlay, so that the floating button can lie above the column instead of taking room in it.
  auto seite = std::make_unique<Gtk::Overlay>();
  seite->get_style_context()->add_class("seite");
  auto* spalte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
  seite->add(*spalte);

  auto* bar = Gtk::make_managed<AppBar>("Edeka");
  bar->vorne(*iconKnopf(materialIcon("arrow_back"), "Zurück"));
  bar->hinten(*iconKnopf(materialIcon("more_vert"), "Menü"));
  bar->hinten(*iconKnopf(materialIcon("search"), "Suchen"));
  spalte->pack_start(*bar, Gtk::PACK_SHRINK);

  auto* inhalt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 8);
  inhalt->set_margin_start(12);
  inhalt->set_margin_end(12);
  inhalt->set_margin_top(8);
  // Takes the height left below the app bar, while the cards inside keep their natural height.
  spalte->pack_start(*inhalt, Gtk::PACK_EXPAND_WIDGET);

  auto* obst = Gtk::make_managed<Karte>();
  auto* kopf = Gtk::make_managed<Gtk::Label>("Obst & Gemüse");
  kopf->set_xalign(0);
  kopf->set_margin_start(16);
  kopf->set_margin_top(12);
  obst->pack_start(*kopf, Gtk::PACK_SHRINK);
  obst->pack_start(*zeile(materialIcon("shopping_basket"), "2 × Äpfel  1.50 kg", "1.99 €"),
                   Gtk::PACK_SHRINK);
  obst->pack_start(*zeile(materialIcon("check_circle"), "Bananen", "0.99 €"), Gtk::PACK_SHRINK);
  obst->pack_start(*zeile(materialIcon("eco"), "Salat", ""), Gtk::PACK_SHRINK);
  inhalt->pack_start(*obst, Gtk::PACK_SHRINK);

  auto* milch = Gtk::make_managed<Karte>();
  milch->pack_start(*zeile(materialIcon("local_drink"), "Milch  1 l", "1.15 €"), Gtk::PACK_SHRINK);
  milch->pack_start(*zeile(materialIcon("egg"), "Eier  1 Dutzend", "3.49 €"), Gtk::PACK_SHRINK);
  inhalt->pack_start(*milch, Gtk::PACK_SHRINK);

  auto* formular = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
  formular->set_margin_top(12);
  auto* feld = Gtk::make_managed<Gtk::Entry>();
  feld->set_placeholder_text("Artikelname");
  feld->set_width_chars(28);
  formular->pack_start(*feld, Gtk::PACK_SHRINK);
  auto* haken = Gtk::make_managed<Gtk::CheckButton>("Erledigt");
  // Ticked, as the switch below is turned on, so that the picture shows the theme's colours for
  // the active state.
  haken->set_active(true);
  formular->pack_start(*haken, Gtk::PACK_SHRINK);
  auto* schalter = Gtk::make_managed<Gtk::Switch>();
  schalter->set_active(true);
  // Without this the switch would be stretched to the height of the tallest widget in the row.
  schalter->set_valign(Gtk::ALIGN_CENTER);
  formular->pack_start(*schalter, Gtk::PACK_SHRINK);
  auto* abbrechen = Gtk::make_managed<Gtk::Button>("Abbrechen");
  abbrechen->get_style_context()->add_class("text-knopf");
  formular->pack_start(*abbrechen, Gtk::PACK_SHRINK);
  auto* speichern = Gtk::make_managed<Gtk::Button>("Speichern");
  // GTK's own style class for the main action of a form, here beside the plainer "text-knopf"
  // button.
  speichern->get_style_context()->add_class("suggested-action");
  formular->pack_start(*speichern, Gtk::PACK_SHRINK);
  inhalt->pack_start(*formular, Gtk::PACK_SHRINK);

  seite->add_overlay(*fab(materialIcon("add"), "Artikel hinzufügen"));
  // GTK 3 widgets start hidden, so this comes last, when the whole tree is in place.
  seite->show_all();
  return seite;
}

const Registrierung thema({"thema_muster", "sample page with the shared widgets in the theme", {},
                           [](Gtk::Widget& wurzel, Fertig fertig) {
                             auto* app = KorvellaApp::von(wurzel);
                             // On the start error page app is null: no sample page is opened, but
                             // fertig still follows.
                             if (app != nullptr) app->seiteOeffnen(musterSeite());
                             // After the page change has faded in.
                             Glib::signal_timeout().connect_once(fertig, 400);
                           }});

}  // namespace
}  // namespace korvella::screenshots
