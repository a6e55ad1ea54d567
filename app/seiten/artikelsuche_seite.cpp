/*
 * Shows the article search: a search field, a line with the number of results, and either the
 * result rows or a text for an empty result. Typing sets the query on ArtikelSucheState, which
 * calls neuZeichnen through ArtikelSucheOberflaeche, and the NachladeListe then brings the rows in
 * line with the state's results. Taps on a row or its buttons go to the state, which asks for
 * dialogs, messages and closing through the same surface. Every way of closing answers ende_ with
 * true, so the value itself tells nothing.
 */
#include "seiten/artikelsuche_seite.hpp"

#include <glibmm/main.h>
#include <pangomm/attrlist.h>

#include "logik/app_einstellungen.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "seiten/seiten_register.hpp"
#include "utils/ui_texte.hpp"
#include "widgets/farb_stil.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/formular_feld.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

// The row list gets a reference to rollen_, which is declared before it and so already exists. Its
// callbacks use liste_ and the state only when rows are built, placed or removed.
ArtikelSuchePage::ArtikelSuchePage(const AppEinstellungen& einstellungen,
                                   ArtikelSucheEingaben eingaben)
    : FormularSeite(UiUebersetzer::text("tooltip_zurueck")),
      einstellungen_(einstellungen),
      zeilen_(rollen_, {.schluessel =
                            [](const SucheItem& item) {
                              // The key of a row joins category, name and article id with a
                              // separator character, so that "ab" + "c" and "a" + "bc" give
                              // different keys. A result without an article ends in an empty id:
                              // category "Obst" and name "Apfel" give "Obst", separator, "Apfel",
                              // separator.
                              return item.kategorie + '\x1f' + item.name + '\x1f' +
                                     (item.artikel ? item.artikel->id : std::string());
                            },
                        .bauen = [this](const SucheItem& item) { return zeile_(item); },
                        .platzieren =
                            [this](Gtk::Widget& w, int position, bool neu) {
                              // A widget can have only one parent, so a row that moves must leave
                              // the list before it is inserted at its new position. A new row has
                              // no parent yet.
                              if (!neu) liste_.remove(w);
                              liste_.insert(w, position);
                            },
                        .entfernen = [this](Gtk::Widget& w) { liste_.remove(w); }}) {
  get_style_context()->add_class("artikelsuche-seite");
  set_name("artikelsuche-seite");
  appBar().get_style_context()->add_class("app-bar-farbig");
  appBar().setTitel(text_("artikel_suchen"));

  suchRahmen_.get_style_context()->add_class("suchfeld");
  suchRahmen_.pack_start(*materialIconLabel(materialIcon("search")), Gtk::PACK_SHRINK);
  suchfeld_.set_name("suchfeld");
  suchfeld_.set_placeholder_text(ArtikelSucheState::kHinweis);
  // The placeholder disappears once text is entered, so the hint is also set as the name a screen
  // reader gets.
  suchfeld_.get_accessible()->set_name(ArtikelSucheState::kHinweis);
  suchfeld_.set_has_frame(false);
  suchfeld_.set_hexpand(true);
  suchRahmen_.pack_start(suchfeld_, Gtk::PACK_EXPAND_WIDGET);
  leeren_ = iconKnopf(materialIcon("clear"), UiUebersetzer::text("tooltip_leeren"));
  leeren_->set_name("suche-leeren");
  // Keeps the show_all further down from revealing the button; neuZeichnen alone decides whether
  // it is seen.
  leeren_->set_no_show_all(true);
  suchRahmen_.pack_start(*leeren_, Gtk::PACK_SHRINK);

  anzahl_.set_name("ergebnis-anzahl");
  anzahl_.get_style_context()->add_class("ergebnis-anzahl");
  anzahl_.set_xalign(0);

  auto* kopf = Gtk::make_managed<FormularSpalte>();
  kopf->set_spacing(12);
  kopf->set_margin_start(16);
  kopf->set_margin_end(16);
  kopf->set_margin_top(16);
  kopf->set_margin_bottom(8);
  kopf->pack_start(suchRahmen_, Gtk::PACK_SHRINK);
  kopf->pack_start(anzahl_, Gtk::PACK_SHRINK);
  koerper_.pack_start(*kopf, Gtk::PACK_SHRINK);

  liste_.set_name("ergebnisse");
  liste_.get_style_context()->add_class("such-ergebnisse");
  // Rows are not selectable, but a single click still activates them, which is what the handler
  // below listens to.
  liste_.set_selection_mode(Gtk::SELECTION_NONE);
  liste_.set_activate_on_single_click(true);
  auto* listenSpalte = Gtk::make_managed<FormularSpalte>();
  listenSpalte->set_margin_bottom(16);
  listenSpalte->pack_start(liste_, Gtk::PACK_SHRINK);
  // Without horizontal scrolling the rows have to fit the page width, so long titles are cut with
  // an ellipsis instead of widening the list.
  rollen_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen_.add(*listenSpalte);
  leer_.set_name("keine-ergebnisse");
  leer_.get_style_context()->add_class("keine-ergebnisse");
  leer_.set_justify(Gtk::JUSTIFY_CENTER);
  leer_.set_line_wrap(true);
  inhalt_.add(rollen_, "liste");
  inhalt_.add(leer_, "leer");
  koerper_.pack_start(inhalt_, Gtk::PACK_EXPAND_WIDGET);
  koerper_.show_all();
  koerperSetzen(koerper_);

  // Created after the widgets, because neuZeichnen writes to them, and before the signals are
  // connected, because their handlers dereference state_.
  state_ = std::make_unique<ArtikelSucheState>(std::move(eingaben),
                                               static_cast<ArtikelSucheOberflaeche&>(*this));

  suchfeld_.signal_changed().connect([this] { state_->setQuery(suchfeld_.get_text()); });
  leeren_->signal_clicked().connect([this] {
    // Emptying the field emits changed, so the query is reset by the handler above and needs no
    // call of its own here.
    suchfeld_.set_text("");
    suchfeld_.grab_focus_without_selecting();
  });
  liste_.signal_row_activated().connect([this](Gtk::ListBoxRow* zeile) {
    // Rows stand in the order of the results, so the row index is also the result index. A row
    // outside the list reports -1, and the upper bound covers a row whose result is already gone.
    const int i = zeile->get_index();
    const auto& items = state_->ergebnisse();
    if (i < 0 || i >= static_cast<int>(items.size())) return;
    state_->zeileAntippen(items[static_cast<std::size_t>(i)]);
  });
  // After the page change has run: a stack that shows a new page moves the focus on to the
  // page's first focusable widget (the first result) by itself.
  suchfeld_.signal_map().connect([this] {
    suchfeld_.grab_focus_without_selecting();
    // track_obj ties the idle call to the page: if the page is destroyed before the main loop gets
    // to it, the call is dropped.
    Glib::signal_idle().connect_once(
        sigc::track_obj([this] { suchfeld_.grab_focus_without_selecting(); }, *this));
  });
  neuZeichnen();
}

// Covers a page destroyed without being closed, so that a task awaiting ende() still gets an
// answer.
ArtikelSuchePage::~ArtikelSuchePage() { ende_.geben(true); }

std::string ArtikelSuchePage::text_(const std::string& key) const {
  return UiTexte::translate(key, einstellungen_.aktuelleSprache());
}

void ArtikelSuchePage::neuZeichnen() {
  const ArtikelSucheState& s = *state_;
  leeren_->set_visible(s.leerenSichtbar());
  anzahl_.set_text(s.anzahlText());
  leer_.set_text(s.leerText());

  // Rows are built for the first results and then as the user scrolls; a row whose result
  // is unchanged stays.
  const auto& items = s.ergebnisse();
  // The accessor reads the results from the state again on each call instead of holding on to the
  // local reference, since rows can be built later, while the user scrolls.
  zeilen_.setzen(items.size(), [this](std::size_t i) -> const SucheItem& { return state_->ergebnisse()[i]; });
  // The cast gives both branches the common type Gtk::Widget; a label and a scrolled window have
  // none by themselves.
  inhalt_.set_visible_child(items.empty() ? static_cast<Gtk::Widget&>(leer_) : rollen_);
}

// Builds one result row. The caller owns the row; the widgets inside are managed and go with the
// container that holds them.
std::unique_ptr<Gtk::Widget> ArtikelSuchePage::zeile_(const SucheItem& item) {
  auto zeile = std::make_unique<Gtk::ListBoxRow>();
  zeile->set_name("suche-zeile");
  zeile->get_style_context()->add_class("such-zeile");
  zeile->get_accessible()->set_name(item.anzeigeName);
  if (auto hg = ArtikelSucheState::zeilenHintergrund(item)) {
    // 128 of 255 is an opacity of about one half, so the colour only tints the row and the text
    // stays readable.
    eigenerStil(*zeile, "background-color: " + cssFarbe(*hg, 128.0 / 255.0) + ";");
  }

  auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
  box->get_style_context()->add_class("such-zeile-inhalt");
  Gtk::Label* icon = materialIconLabel(
      item.aufListe ? materialIcon("check_circle") : materialIcon("shopping_cart"), 24);
  icon->get_style_context()->add_class(item.aufListe ? "auf-liste" : "nicht-auf-liste");
  box->pack_start(*icon, Gtk::PACK_SHRINK);

  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  texte->set_valign(Gtk::ALIGN_CENTER);
  auto* titel = Gtk::make_managed<Gtk::Label>(item.anzeigeName);
  titel->set_name("suche-titel");
  titel->set_xalign(0);
  titel->set_ellipsize(Pango::ELLIPSIZE_END);
  titel->get_style_context()->add_class("such-titel");
  if (item.aufListe) {
    titel->get_style_context()->add_class("auf-liste");
    // Striking through with an attribute leaves the name as plain text, so characters such as & or
    // < need no escaping as they would in markup.
    Pango::AttrList attribute;
    auto durch = Pango::Attribute::create_attr_strikethrough(true);
    attribute.insert(durch);
    titel->set_attributes(attribute);
  }
  auto* untertitel = Gtk::make_managed<Gtk::Label>(item.kategorieAnzeige);
  untertitel->set_xalign(0);
  untertitel->set_ellipsize(Pango::ELLIPSIZE_END);
  untertitel->get_style_context()->add_class("such-untertitel");
  texte->pack_start(*titel, Gtk::PACK_SHRINK);
  texte->pack_start(*untertitel, Gtk::PACK_SHRINK);
  box->pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);

  // A result without an article has nothing to colour or to take off the list, so it gets neither
  // button.
  if (item.artikel) {
    const bool hatFarbe = item.artikel->farbe.has_value();
    Gtk::Button* farbe = iconKnopf(hatFarbe ? materialIcon("format_color_fill") : materialIcon("palette"),
                                   UiUebersetzer::text("tooltip_farbe_aendern"));
    farbe->set_name("farbe-aendern");
    farbe->set_valign(Gtk::ALIGN_CENTER);
    if (hatFarbe) {
      // The colour is set on the icon inside the button, not on the button itself.
      if (auto* bild = farbe->get_child()) {
        eigenerStil(*bild, "color: " + cssFarbe(_hexToColorSafe(*item.artikel->farbe)) + ";");
      }
    } else {
      farbe->get_style_context()->add_class("ohne-farbe");
    }
    // The item is captured by copy: the results can be replaced while this row stays, and a
    // reference into them would then dangle.
    farbe->signal_clicked().connect([this, item] { state_->_farbeAendern(item); });
    box->pack_start(*farbe, Gtk::PACK_SHRINK);

    Gtk::Button* entfernen =
        iconKnopf(materialIcon("remove_shopping_cart"), UiUebersetzer::text("tooltip_aus_liste_entfernen"));
    entfernen->set_name("entfernen");
    entfernen->set_valign(Gtk::ALIGN_CENTER);
    entfernen->signal_clicked().connect([this, item] { state_->entfernen(item); });
    box->pack_start(*entfernen, Gtk::PACK_SHRINK);
  }
  zeile->add(*box);
  zeile->show_all();
  return zeile;
}

void ArtikelSuchePage::zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) {
  nachrichten().zeigen(text, dauer);
}

void ArtikelSuchePage::schliessen() {
  // A repeated call must not take the page off the stack again.
  if (geschlossen()) return;
  ausDemStapel();
  ende_.geben(true);
}

Aufgabe<std::optional<long long>> ArtikelSuchePage::zeigeAnzahlDialog() {
  return zeigeAnzahlAuswahl(modale(), text_("artikel_hinzufuegen"), text_("anzahl"),
                            text_("abbrechen"), text_("hinzufuegen"));
}

// The dialog starts from the article's present colour, which may be unset.
Aufgabe<FarbWahl> ArtikelSuchePage::zeigeFarbDialog(const KorvellanItem& artikel) {
  return zeigeFarbAuswahl(modale(), FarbDialog{text_("farbe_waehlen"),
                                               farbDialogFelder(artikel.farbe),
                                               text_("abbrechen")});
}

void ArtikelSuchePage::zurueck() {
  ausDemStapel();
  ende_.geben(true);
}

namespace {

// Only the settings come from the page context; the inputs are moved into the page.
const bool registriert = seiteRegistrieren<ArtikelSucheEingaben>(
    [](const SeitenKontext& k, ArtikelSucheEingaben e) {
      return std::make_unique<ArtikelSuchePage>(k.einstellungen, std::move(e));
    });

}  // namespace

}  // namespace korvella
