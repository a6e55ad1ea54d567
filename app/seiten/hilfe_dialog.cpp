/*
 * Builds the modal help card, with a header, a scrolling list of entries and a close button, and
 * opens it on the modal layer found for the given widget. The overload taking a HilfeSeite settles
 * language, title and entries, then hands over to the general overload, which does the building.
 * HilfeKarte limits the card's size while GTK measures it. Closing goes through one lambda that
 * the button and the modal layer share.
 */
#include "seiten/hilfe_dialog.hpp"

#include <algorithm>
#include <memory>

#include <glibmm/markup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "seiten/seiten_modale.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/modal.hpp"

namespace korvella {

namespace {

constexpr int kHoechstBreite = 450;
constexpr int kHoechstHoehe = 500;

// The dialog's card: 85 % of the window wide, but no wider than 450 and no higher than 500;
// the entries scroll inside.
class HilfeKarte : public Gtk::Box {
 public:
  HilfeKarte() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {}

 protected:
  // A window 400 wide gives 340; one of 800 would give 680 and is cut to 450. The content's own
  // minimum wins over both.
  void get_preferred_width_vfunc(int& minimum, int& natural) const override {
    Gtk::Box::get_preferred_width_vfunc(minimum, natural);
    // Stays at 450 while the card is not yet in a window, which gives 450 * 85 / 100 = 382.
    // get_toplevel can return a widget that is no window, hence the second test.
    int fenster = kHoechstBreite;
    if (const Gtk::Widget* oben = get_toplevel(); oben && oben->get_is_toplevel())
      fenster = oben->get_allocated_width();
    natural = std::max(minimum, std::min(kHoechstBreite, fenster * 85 / 100));
  }
  void get_preferred_height_for_width_vfunc(int breite, int& minimum,
                                            int& natural) const override {
    Gtk::Box::get_preferred_height_for_width_vfunc(breite, minimum, natural);
    // GTK expects natural to be no smaller than minimum, so content with a minimum above 500 still
    // gets its height.
    natural = std::max(minimum, std::min(natural, kHoechstHoehe));
  }
};

Gtk::Label* iconIn(const char* icon, int pixel, const char* klasse) {
  const auto cp = materialIconSuchen(icon);
  // A name the lookup does not find falls back to help_outline, so the entry keeps a symbol.
  auto* l = materialIconLabel(cp.value_or(materialIcon("help_outline")), pixel);
  l->get_style_context()->add_class(klasse);
  return l;
}

Gtk::Box* eintragKarte(const HilfeItem& item, const std::string& sprache, bool hell) {
  auto* karte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
  karte->get_style_context()->add_class("hilfe-eintrag");
  karte->get_style_context()->add_class(hell ? "hell" : "weiss");

  auto* iconBox = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
  iconBox->get_style_context()->add_class("hilfe-eintrag-icon");
  iconBox->set_valign(Gtk::ALIGN_START);
  iconBox->pack_start(*iconIn(item.icon.c_str(), 22, "hilfe-icon"), Gtk::PACK_SHRINK);
  karte->pack_start(*iconBox, Gtk::PACK_SHRINK);

  auto* text = Gtk::make_managed<Gtk::Label>();
  // The text becomes Pango markup, so characters such as & and < have to be escaped or the markup
  // would not parse.
  text->set_markup("<span line_height=\"1.4\">" + Glib::Markup::escape_text(item.getText(sprache)) +
                   "</span>");
  text->set_line_wrap(true);
  text->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  text->set_xalign(0);
  text->set_valign(Gtk::ALIGN_CENTER);
  text->set_max_width_chars(1);  // wraps to the card's width instead of widening it
  text->get_style_context()->add_class("hilfe-text");
  karte->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  return karte;
}

}  // namespace

void zeigeHilfe(Gtk::Widget& screen, HilfeSeite seite, const std::string& sprache) {
  // Settled once, so that title, entries and close button use the same language.
  const std::string in = hilfeSprache(seite, sprache);
  zeigeHilfe(screen, Glib::ustring(hilfeTitel(seite, in)), hilfeEintraege(seite), in);
}

void zeigeHilfe(Gtk::Widget& screen, const Glib::ustring& titel,
                const std::vector<HilfeItem>& items, const std::string& sprache) {
  ModalEbene* ebene = modaleEbeneVon(screen);
  // Tested before any widget is built: without a modal layer the call does nothing.
  if (ebene == nullptr) return;

  auto* karte = Gtk::make_managed<HilfeKarte>();
  karte->get_style_context()->add_class("hilfe-dialog");
  karte->set_name("hilfe-dialog");

  auto* kopf = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
  kopf->get_style_context()->add_class("hilfe-kopf");
  auto* kopfIcon = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
  kopfIcon->get_style_context()->add_class("hilfe-kopf-icon");
  kopfIcon->set_valign(Gtk::ALIGN_CENTER);
  kopfIcon->pack_start(*iconIn("help_outline", 24, "hilfe-kopf-symbol"), Gtk::PACK_SHRINK);
  kopf->pack_start(*kopfIcon, Gtk::PACK_SHRINK);
  auto* titelLabel = Gtk::make_managed<Gtk::Label>(titel);
  titelLabel->get_style_context()->add_class("hilfe-titel");
  titelLabel->set_xalign(0);
  titelLabel->set_line_wrap(true);
  kopf->pack_start(*titelLabel, Gtk::PACK_EXPAND_WIDGET);
  karte->pack_start(*kopf, Gtk::PACK_SHRINK);

  auto* liste = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 8);
  liste->get_style_context()->add_class("hilfe-liste");
  liste->set_name("hilfe-liste");
  for (size_t i = 0; i < items.size(); ++i)
    liste->pack_start(*eintragKarte(items[i], sprache, i % 2 == 0), Gtk::PACK_SHRINK);
  auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  // Passes the list's full height up to HilfeKarte, which caps it; otherwise the scroller would
  // ask for little height however long the list is.
  scroller->set_propagate_natural_height(true);
  scroller->add(*liste);
  karte->pack_start(*scroller, Gtk::PACK_EXPAND_WIDGET);

  auto* fuss = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
  fuss->get_style_context()->add_class("hilfe-fuss");
  auto* schliessen = Gtk::make_managed<Gtk::Button>(Glib::ustring(std::string(_getCloseText(sprache))));
  schliessen->get_style_context()->add_class("hilfe-schliessen");
  schliessen->set_name("hilfe-schliessen");
  fuss->pack_start(*schliessen, Gtk::PACK_SHRINK);
  karte->pack_end(*fuss, Gtk::PACK_SHRINK);
  karte->show_all();

  // oeffnen needs the closing lambda before it can return the modal, so this shared cell is filled
  // afterwards. Until then zu does nothing.
  auto modal = std::make_shared<Modal*>(nullptr);
  auto zu = [ebene, modal] {
    if (*modal) ebene->schliessen(**modal);
  };
  *modal = &ebene->oeffnen(ModalArt::dialog, *karte, zu);
  schliessen->signal_clicked().connect(zu);
  schliessen->grab_focus();
}

}  // namespace korvella
