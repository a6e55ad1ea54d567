/*
 * Builds the notebook page and keeps its widgets in step with a page state. What the user does
 * goes to state_, and a redraw reads the state back into the app bar, the distribute panel, the
 * cards, the veil and an open management sheet. The state gets the page as its surface, through
 * which dialogs and file choosers hand their answers back as an Aufgabe. The management sheet has
 * a state of its own that lives from opening to closing. Widgets cleared in a redraw are destroyed
 * at idle time, because a handler of one of them may still be running.
 */
#include "seiten/notizbuch_seite.hpp"

#include <glibmm/main.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/textview.h>
#include <pangomm/attrlist.h>

#include "logik/listen_ansicht.hpp"
#include "widgets/plattform_gtk.hpp"
#include "seiten/hilfe_dialog.hpp"
#include "seiten/seiten_register.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/fortschrittskreis.hpp"
#include "widgets/karte.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/sprach_text_feld.hpp"
#include "widgets/wisch_loeschen.hpp"

namespace korvella {

namespace {

// A name without an icon gives the help_outline sign instead of failing; this matters for the
// chips of the management sheet, whose icon names come from the state.
char32_t icon(const std::string& name) {
  return materialIconSuchen(name).value_or(materialIcon("help_outline"));
}

// Wraps between words and, where a single word is too long, inside it, so that a note without
// spaces cannot force the page wider. The label is managed: the container it is packed into takes
// it over.
Gtk::Label* label(const std::string& text, const char* klasse = nullptr) {
  auto* l = Gtk::make_managed<Gtk::Label>(text);
  l->set_xalign(0);
  l->set_line_wrap(true);
  l->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  if (klasse) l->get_style_context()->add_class(klasse);
  return l;
}

// Widgets rebuilt on a redraw may hold the button whose press led there: they go at idle time.
template <typename W>
void spaeterLoeschen(std::vector<std::unique_ptr<W>>& alt) {
  // Without this, each clearing of an empty box would queue an idle call for nothing.
  if (alt.empty()) return;
  // A slot has to be copyable and a vector of unique_ptr is not, so the vector moves into a shared
  // holder that the lambda can carry.
  auto halter = std::make_shared<std::vector<std::unique_ptr<W>>>(std::move(alt));
  // The lambda does nothing when it runs. Its capture is the point: the widgets are destroyed when
  // the slot is dropped after its one call, once the handler that led here has returned.
  Glib::signal_idle().connect_once([halter] {});
  alt.clear();
}

// Detaches the children at once, so the box can be refilled straight away, but leaves their
// destruction to spaeterLoeschen(). get_children() returns a list of its own, so removing inside
// the loop does not disturb it.
void leeren(Gtk::Box& box) {
  std::vector<std::unique_ptr<Gtk::Widget>> alt;
  for (Gtk::Widget* w : box.get_children()) {
    box.remove(*w);
    alt.emplace_back(w);
  }
  spaeterLoeschen(alt);
}

}  // namespace

// Builds the lasting frame once: panel, input row, card list, empty hint and veil. Later redraws
// fill or show these parts but do not create them again. The closing neuZeichnen() needs them all
// in place.
NotizbuchSeite::NotizbuchSeite(NotizbuchEingaben eingaben)
    : FormularSeite("Zur\u00FCck"),
      karten_(rollen_, {.schluessel =
                            [](const NotizEintrag& e) {
                              // The prefixes keep cards and headings apart: a note with the id "7"
                              // has the key "n:7", a heading with the text "7" has "h:7". The keys
                              // have to differ within the list, as they tell which widget belongs
                              // to which entry.
                              return e.karte ? "n:" + e.karte->id : "h:" + e.ueberschrift;
                            },
                        .bauen = [this](const NotizEintrag& e) { return eintrag_(e); },
                        .platzieren =
                            [this](Gtk::Widget& w, int position, bool neu) {
                              // A new widget is packed at the end first and then moved to its
                              // position; one that is already in the list is just moved, as
                              // packing it a second time would fail.
                              if (neu) liste_.pack_start(w, Gtk::PACK_SHRINK);
                              liste_.reorder_child(w, position);
                            },
                        .entfernen = [this](Gtk::Widget& w) { liste_.remove(w); }}) {
  get_style_context()->add_class("notizbuch-seite");
  set_name("notizbuch-seite");
  appBar().get_style_context()->add_class("app-bar-farbig");
  appBar().hinten(aktionen_);

  // Has to come before the widgets below, which take their texts and the autocorrect setting from
  // the state.
  state_ = std::make_unique<NotizbuchPageState>(std::move(eingaben),
                                                static_cast<NotizbuchOberflaeche&>(*this));

  // Distribute mode's panel.
  panel_.set_name("verteilen-panel");
  panel_.get_style_context()->add_class("verteilen-panel");
  // Keeps koerper_.show_all() further down from showing the panel outside distribute mode;
  // panelZeichnen_() lifts the flag when there is something to show.
  panel_.set_no_show_all(true);
  auto* wahlen = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
  wahlen->set_homogeneous(true);
  supermarktWahl_.set_name("supermarkt-wahl");
  kategorieWahl_.set_name("kategorie-wahl");
  for (auto* wahl : {&supermarktWahl_, &kategorieWahl_}) {
    auto* spalte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
    auto* titel = label(wahl == &supermarktWahl_ ? state_->text("supermarkt")
                                                 : state_->text("kategorie"),
                        "feld-beschriftung");
    spalte->pack_start(*titel, Gtk::PACK_SHRINK);
    spalte->pack_start(*wahl, Gtk::PACK_SHRINK);
    wahlen->pack_start(*spalte, Gtk::PACK_EXPAND_WIDGET);
  }
  supermarktWahl_.signal_changed().connect([this] {
    // The box also reports a change while panelZeichnen_() refills it. The flag keeps those
    // changes from reaching the state as choices of the user, and an empty id means that no row is
    // chosen.
    if (!panelFuellen_ && !supermarktWahl_.get_active_id().empty())
      state_->supermarktWaehlen(supermarktWahl_.get_active_id());
  });
  kategorieWahl_.signal_changed().connect([this] {
    if (!panelFuellen_ && !kategorieWahl_.get_active_id().empty())
      state_->kategorieWaehlen(kategorieWahl_.get_active_id());
  });
  zaehler_.set_name("verteilen-zaehler");
  zaehler_.set_xalign(0);
  panelTitel_.set_xalign(0);
  panelTitel_.get_style_context()->add_class("panel-titel");
  panel_.pack_start(panelTitel_, Gtk::PACK_SHRINK);
  panel_.pack_start(*wahlen, Gtk::PACK_SHRINK);
  panel_.pack_start(zaehler_, Gtk::PACK_SHRINK);

  // The input row.
  SprachTextFeld::Optionen o;
  o.hinweis = state_->text("notiz_eingeben");
  o.autofokus = true;
  o.autokorrektur = state_->autokorrektur();
  o.onSubmit = [this](const std::string& t) {
    // The input is cleared only when the state took the note; otherwise the text stays there to be
    // corrected.
    if (state_->_notizHinzufuegen(t)) text_->set_text("");
  };
  o.onBefehl = [this](const std::string& befehl) {
    // A spoken command either adds what the field holds or deletes the newest note. The input is
    // emptied after any command, even when the note was not taken, unlike after typing.
    if (befehl == SprachTextFeldLogik::kBefehlHinzufuegen) {
      state_->_notizHinzufuegenVonSpracheingabe(feld_->text());
    } else if (befehl == SprachTextFeldLogik::kBefehlZurueck) {
      state_->neuesteNotizLoeschen();
    }
    text_->set_text("");
  };
  // The callbacks above use feld_ before this line sets it, which works because they reach it
  // through the page and run only later.
  feld_ = Gtk::make_managed<SprachTextFeld>(text_, std::move(o));
  feld_->set_name("notiz-eingabe");
  feld_->eingabe().get_accessible()->set_name(state_->text("notiz_eingeben"));
  auto* plus = iconKnopf(materialIcon("add"), state_->text("hinzufuegen"));
  plus->set_name("notiz-hinzufuegen");
  plus->get_style_context()->add_class("suggested-action");
  plus->set_valign(Gtk::ALIGN_CENTER);
  plus->signal_clicked().connect([this] {
    // A refused note stays in the input. That is why the focus below returns without selecting:
    // with the text selected, the next key would replace it.
    if (state_->_notizHinzufuegen(feld_->text())) text_->set_text("");
    // The next note is typed at once: the focus goes back from the button to the input.
    feld_->eingabe().grab_focus_without_selecting();
  });
  auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  zeile->pack_start(*feld_, Gtk::PACK_EXPAND_WIDGET);
  zeile->pack_start(*plus, Gtk::PACK_SHRINK);

  auto* kopf = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 12);
  kopf->set_margin_start(16);
  kopf->set_margin_end(16);
  kopf->set_margin_top(16);
  kopf->set_margin_bottom(8);
  kopf->pack_start(panel_, Gtk::PACK_SHRINK);
  kopf->pack_start(*zeile, Gtk::PACK_SHRINK);
  koerper_.pack_start(*kopf, Gtk::PACK_SHRINK);

  liste_.set_name("notizen");
  liste_.set_margin_start(16);
  liste_.set_margin_end(16);
  liste_.set_margin_bottom(16);
  // Without horizontal scrolling the cards get the width of the page, so their labels wrap instead
  // of running out of view.
  rollen_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen_.add(liste_);
  leer_.set_name("keine-notizen");
  leer_.get_style_context()->add_class("leer-hinweis");
  leer_.set_halign(Gtk::ALIGN_CENTER);
  leer_.set_valign(Gtk::ALIGN_CENTER);
  auto* leerIcon = materialIconLabel(materialIcon("note"), 64);
  leerIcon->get_style_context()->add_class("leer-icon");
  leer_.pack_start(*leerIcon, Gtk::PACK_SHRINK);
  auto* leerText = Gtk::make_managed<Gtk::Label>(state_->text("keine_notizen"));
  leerText->get_style_context()->add_class("leer-text");
  leer_.pack_start(*leerText, Gtk::PACK_SHRINK);
  inhalt_.add(rollen_, "liste");
  inhalt_.add(leer_, "leer");
  koerper_.pack_start(inhalt_, Gtk::PACK_EXPAND_WIDGET);
  // Runs after panel_ has its no-show-all flag, otherwise the panel would appear here.
  koerper_.show_all();
  koerperSetzen(koerper_);

  // The veil covers everything but the dialogs, which open above it.
  schleier_.set_name("schleier");
  schleier_.get_style_context()->add_class("notizbuch-schleier");
  auto* schleierKarte = Gtk::make_managed<Karte>(Gtk::ORIENTATION_VERTICAL, 16);
  schleierKarte->set_halign(Gtk::ALIGN_CENTER);
  schleierKarte->set_valign(Gtk::ALIGN_CENTER);
  schleierKarte->get_style_context()->add_class("schleier-karte");
  schleierKarte->pack_start(*Gtk::make_managed<Fortschrittskreis>(40), Gtk::PACK_SHRINK);
  schleierText_.set_name("schleier-text");
  schleierKarte->pack_start(schleierText_, Gtk::PACK_SHRINK);
  schleier_.add(*schleierKarte);
  // The order counts. First the card and its contents are made visible, then the flag shields the
  // veil from a later show_all() of the page, then the veil alone is hidden. A plain show() in
  // neuZeichnen() then brings it back complete.
  schleier_.show_all();
  schleier_.set_no_show_all(true);
  schleier_.hide();
  add_overlay(schleier_);

  neuZeichnen();
}

// The sheet's state was built on *state_, so it goes first, while state_ surely still exists.
// ende_ is given here too, for a page that is destroyed without passing through zurueck().
NotizbuchSeite::~NotizbuchSeite() {
  verwaltung_.reset();
  ende_.geben(true);
}

// Builds the buttons anew for the current mode on each redraw. Pressing one of them may change the
// mode and so lead back here while its own handler is running, which is why the old ones go
// through leeren().
void NotizbuchSeite::appBarZeichnen_() {
  const NotizbuchPageState& s = *state_;
  appBar().setTitel(s.titel());
  leeren(aktionen_);
  auto knopf = [&](const char* name, char32_t cp, const std::string& tipp,
                   std::function<void()> tun) {
    Gtk::Button* b = iconKnopf(cp, tipp);
    b->set_name(name);
    b->signal_clicked().connect(std::move(tun));
    aktionen_.pack_start(*b, Gtk::PACK_SHRINK);
    return b;
  };
  auto textKnopf = [&](const char* name, char32_t cp, const std::string& text,
                       std::function<void()> tun) {
    auto* b = Gtk::make_managed<Gtk::Button>();
    auto* inhalt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 4);
    inhalt->pack_start(*materialIconLabel(cp, 18), Gtk::PACK_SHRINK);
    inhalt->pack_start(*Gtk::make_managed<Gtk::Label>(text), Gtk::PACK_SHRINK);
    b->add(*inhalt);
    b->set_relief(Gtk::RELIEF_NONE);
    // The kit's app-bar text button: white on the bar, a light veil when hovered.
    b->get_style_context()->add_class("app-bar-text-knopf");
    // Named by its text, not by the icon's code point that comes first.
    b->get_accessible()->set_name(text);
    b->set_name(name);
    b->signal_clicked().connect(std::move(tun));
    aktionen_.pack_start(*b, Gtk::PACK_SHRINK);
  };
  // Each mode has its own set of buttons. The two working modes start with a cancel button that
  // calls modusBeenden(), and their confirm button starts the actual work on the notes.
  switch (s.modus()) {
    case NotizbuchModus::normal: {
      knopf("verteilen", icon("share"), s.text("notizen_verteilen_btn"),
            [this] { state_->verteilenStarten(); });
      // Taking back is offered only when there are distributed notes; without them that mode would
      // have nothing to select.
      if (s.hatVerteilte())
        knopf("zuruecknehmen", icon("undo"), s.text("notizen_zuruecknehmen_btn"),
              [this] { state_->zuruecknehmenStarten(); });
      knopf("notizbuecher", icon("folder"), "Notizbücher verwalten", [this] { verwaltungOeffnen(); });
      knopf("hilfe", icon("help_outline"), s.hilfeTooltip(),
            [this] { zeigeHilfe(*this, HilfeSeite::notizbuch, state_->sprache()); });
      break;
    }
    case NotizbuchModus::verteilen:
      textKnopf("abbrechen", icon("close"), s.text("abbrechen"), [this] { state_->modusBeenden(); });
      knopf("verteilen-bestaetigen", icon("check"), s.text("verteilen"),
            [this] { state_->_notizenVerteilen(); });
      break;
    case NotizbuchModus::zuruecknehmen:
      textKnopf("abbrechen", icon("close"), s.text("abbrechen"), [this] { state_->modusBeenden(); });
      textKnopf("alle-auswaehlen", icon("select_all"), s.text("alle_auswaehlen"),
                [this] { state_->alleVerteiltenAuswaehlen(); });
      knopf("zuruecknehmen-bestaetigen", icon("check"), s.text("zuruecknehmen"),
            [this] { state_->_notizenZuruecknehmen(); });
      break;
  }
  aktionen_.show_all();
}

// Fills the panel from the state, which supplies its contents only when the panel is to be seen;
// otherwise it is hidden. Both boxes are emptied and filled again each time, so they need no
// comparison with their old rows.
void NotizbuchSeite::panelZeichnen_() {
  const auto p = state_->verteilenPanel();
  if (!p) {
    panel_.hide();
    return;
  }
  // Set before the first remove_all() and taken back after the last set_active_id(), as both can
  // emit the change signal. Without it a redraw would report choices to the state that the user
  // never made.
  panelFuellen_ = true;
  panelTitel_.set_text(p->titel);
  supermarktWahl_.remove_all();
  for (const auto& e : p->supermaerkte) supermarktWahl_.append(e.wert, e.anzeige);
  // With no supermarket chosen yet no row is made active and the box stays blank; the category box
  // below does the same.
  if (p->supermarkt) supermarktWahl_.set_active_id(*p->supermarkt);
  kategorieWahl_.remove_all();
  for (const auto& e : p->kategorien) kategorieWahl_.append(e.wert, e.anzeige);
  if (p->kategorie) kategorieWahl_.set_active_id(*p->kategorie);
  zaehler_.set_text(p->zaehler);
  panelFuellen_ = false;
  // show_all() does nothing on a widget that still has the flag, so it has to be lifted first.
  panel_.set_no_show_all(false);
  panel_.show_all();
}

// An entry is either a card or a heading, told apart by whether karte is set. The heading is not
// made with label(), because the caller takes it over as a unique_ptr and not as a managed widget.
std::unique_ptr<Gtk::Widget> NotizbuchSeite::eintrag_(const NotizEintrag& e) {
  if (e.karte) return karte_(*e.karte);
  auto l = std::make_unique<Gtk::Label>(e.ueberschrift);
  l->set_xalign(0);
  l->set_line_wrap(true);
  l->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  l->get_style_context()->add_class("notizen-ueberschrift");
  if (e.grau) l->get_style_context()->add_class("grau");
  // Placing a widget in the list does not show it, so it has to be visible when it is returned;
  // karte_() uses show_all() for the same reason.
  l->show();
  return l;
}

// Builds a card from the inside out: tick box, texts, buttons, and around them a wrapper for
// swiping or for tapping. The handlers copy the note's id, because k refers to an entry that the
// next redraw replaces while the card may stay.
std::unique_ptr<Gtk::Widget> NotizbuchSeite::karte_(const NotizKarte& k) {
  auto* karte = Gtk::make_managed<Karte>(Gtk::ORIENTATION_HORIZONTAL, 12);
  karte->set_name("notiz-karte");
  karte->get_style_context()->add_class("notiz-karte");
  if (k.verteilt) karte->get_style_context()->add_class("verteilt");
  karte->get_accessible()->set_name(k.text);
  if (k.auswaehlbar) {
    auto* haken = Gtk::make_managed<Gtk::CheckButton>();
    haken->set_name("notiz-auswahl");
    // Set before the handler is connected. The other way round, drawing a selected note would emit
    // "toggled", and auswahlUmschalten() would deselect it again.
    haken->set_active(k.ausgewaehlt);
    haken->set_valign(Gtk::ALIGN_START);
    haken->get_accessible()->set_name(k.text);
    haken->signal_toggled().connect([this, id = k.id] { state_->auswahlUmschalten(id); });
    karte->pack_start(*haken, Gtk::PACK_SHRINK);
  }
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
  auto* text = label(k.text, "notiz-text");
  text->set_name("notiz-text");
  if (k.verteilt) {
    // Without a start and an end index the attribute covers the whole text, so the note needs no
    // measuring.
    Pango::AttrList a;
    auto durch = Pango::Attribute::create_attr_strikethrough(true);
    a.insert(durch);
    text->set_attributes(a);
  }
  texte->pack_start(*text, Gtk::PACK_SHRINK);
  texte->pack_start(*label(k.datum, "notiz-datum"), Gtk::PACK_SHRINK);
  if (k.verteilt) {
    auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 4);
    zeile->get_style_context()->add_class("notiz-verteilt");
    zeile->pack_start(*materialIconLabel(materialIcon("check_circle"), 14), Gtk::PACK_SHRINK);
    zeile->pack_start(*label(state_->text("bereits_verteilt")), Gtk::PACK_SHRINK);
    texte->pack_start(*zeile, Gtk::PACK_SHRINK);
  }
  karte->pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);
  if (k.knoepfe) {
    auto* stift = iconKnopf(materialIcon("edit"), state_->text("bearbeiten"));
    stift->set_name("notiz-bearbeiten");
    stift->set_valign(Gtk::ALIGN_START);
    stift->signal_clicked().connect([this, id = k.id] { state_->_notizBearbeiten(id); });
    auto* eimer = iconKnopf(materialIcon("delete"), state_->text("loeschen"));
    eimer->set_name("notiz-loeschen");
    eimer->set_valign(Gtk::ALIGN_START);
    eimer->signal_clicked().connect([this, id = k.id] { state_->notizLoeschen(id); });
    karte->pack_start(*stift, Gtk::PACK_SHRINK);
    karte->pack_start(*eimer, Gtk::PACK_SHRINK);
  }
  std::unique_ptr<Gtk::Widget> aussen;
  // A swipe deletes through the same call as the bin button. Tapping selects only when the card is
  // selectable, so outside selection a tap on a swipeable card has no effect here.
  if (k.wischbar) {
    auto wisch = std::make_unique<WischLoeschen>(12.0);
    wisch->set_name("dismissible_" + k.id);
    wisch->add(*karte);
    wisch->signalLoeschen().connect([this, id = k.id] { state_->notizLoeschen(id); });
    if (k.auswaehlbar)
      wisch->signalTippen().connect([this, id = k.id] { state_->auswahlUmschalten(id); });
    aussen = std::move(wisch);
    aussen->show_all();
    return aussen;
  }
  // An event box has a window of its own and so receives the pointer events of the card's plain
  // parts, which makes the whole card a target for selecting and not just its tick box.
  auto tippen = std::make_unique<Gtk::EventBox>();
  tippen->add(*karte);
  if (k.auswaehlbar) {
    tippen->add_events(Gdk::BUTTON_RELEASE_MASK);
    tippen->signal_button_release_event().connect([this, id = k.id](GdkEventButton*) {
      state_->auswahlUmschalten(id);
      // Ends the event here, so that the widgets around the card do not handle the same release
      // again.
      return true;
    });
  }
  tippen->show_all();
  return tippen;
}

// Brings the whole page in line with the state. It may be called at any time and as often as
// needed, as it reads everything anew and keeps no knowledge of what changed.
void NotizbuchSeite::neuZeichnen() {
  // While the constructor is still creating the state, state_ is empty; a redraw asked for at that
  // moment has nothing to read yet.
  if (!state_) return;
  const NotizbuchPageState& s = *state_;
  appBarZeichnen_();
  panelZeichnen_();
  // Only the cards that changed are built again, and only as far as the user scrolled.
  auto offen = s.offeneKarten();
  auto verteilt = s.verteilteKarten();
  // The entries are a member and not a local, because karten_ fetches them by index through the
  // callback below and may do so after this function has returned, when the user scrolls on.
  eintraege_.clear();
  // The 2 is for the headings. Three open and two distributed notes give 3 + 2 + 2 = 7 entries,
  // with the headings at index 0 and 4. An empty group gets no heading, so this is the upper
  // limit.
  eintraege_.reserve(offen.size() + verteilt.size() + 2);
  if (!offen.empty()) {
    eintraege_.push_back({std::nullopt, s.text("notizen_vorhanden"), false});
    // The cards are moved out, so offen and verteilt must not be read again after their loops.
    for (auto& k : offen) eintraege_.push_back({std::move(k), "", false});
  }
  if (!verteilt.empty()) {
    eintraege_.push_back({std::nullopt, s.text("notizen_verteilt_titel"), true});
    for (auto& k : verteilt) eintraege_.push_back({std::move(k), "", false});
  }
  karten_.setzen(eintraege_.size(), [this](std::size_t i) -> const NotizEintrag& { return eintraege_[i]; });
  // The cast gives both branches a common type; the two widgets are of different classes, and the
  // conditional would not compile without it.
  inhalt_.set_visible_child(s.keineNotizen() ? static_cast<Gtk::Widget&>(leer_) : rollen_);
  // The state's text decides about the veil: while there is one, it covers the page and blocks
  // input to it.
  if (const auto t = s.schleierText()) {
    schleierText_.set_text(*t);
    schleier_.show();
  } else {
    schleier_.hide();
  }
  // The sheet shows data from the same state, so a change on the page has to reach its rows as
  // well.
  if (verwaltung_) verwaltungZeichnen_();
}

void NotizbuchSeite::zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) {
  nachrichten().zeigen(text, dauer);
}

Aufgabe<std::optional<std::string>> NotizbuchSeite::zeigeTextDialog(NotizTextDialog d) {
  return zeigeTextEingabe(modale(), TextEingabeDialog{.titel = d.titel,
                                                      .hinweis = d.hinweis,
                                                      .abbrechen = d.abbrechen,
                                                      .weiter = d.bestaetigen,
                                                      .beschriftung = d.label,
                                                      .text = d.text,
                                                      .mehrzeilig = d.mehrzeilig});
}

// Returns while the dialog is still open, so the buttons' handlers and zeigen() share ownership of
// offen. Its starting value is the same answer that the cancel button gives.
Aufgabe<KonfliktWahl> NotizbuchSeite::zeigeKonfliktDialog(KonfliktDialog d) {
  auto offen = std::make_shared<OffenerDialog<KonfliktWahl>>(KonfliktWahl::abbrechen);
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("konflikt-dialog");
  karte->inhalt().pack_start(*label(d.text), Gtk::PACK_SHRINK);
  karte->aktion(d.abbrechen).signal_clicked().connect([offen] { offen->antworten(KonfliktWahl::abbrechen); });
  karte->aktion(d.umbenennen).signal_clicked().connect([offen] { offen->antworten(KonfliktWahl::umbenennen); });
  karte->aktion(d.hinzufuegen).signal_clicked().connect([offen] { offen->antworten(KonfliktWahl::hinzufuegen); });
  karte->show_all();
  return OffenerDialog<KonfliktWahl>::zeigen(offen, modale(), *karte);
}

// The choice grows in wahl while the dialog is open, shared by the handlers of the target box, the
// tick boxes and the copy button. Nothing is handed over before the user presses copy; cancelling
// answers with no choice at all.
Aufgabe<std::optional<KopierWahl>> NotizbuchSeite::zeigeKopierDialog(KopierDialog d) {
  auto offen = std::make_shared<OffenerDialog<std::optional<KopierWahl>>>(std::nullopt);
  auto wahl = std::make_shared<KopierWahl>();
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("kopier-dialog");
  karte->inhalt().pack_start(*label(d.zielLabel, "fett"), Gtk::PACK_SHRINK);
  auto* ziel = Gtk::make_managed<Gtk::ComboBoxText>();
  ziel->set_name("kopier-ziel");
  ziel->append("", d.zielPlatzhalter);
  for (const auto& z : d.ziele) ziel->append(z.id, z.name);
  // Row 0 is the placeholder. It is made active before the change handler is connected, so zielId
  // keeps its initial value until the user picks something.
  ziel->set_active(0);
  karte->inhalt().pack_start(*ziel, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*label(d.auswahlLabel, "fett"), Gtk::PACK_SHRINK);
  auto* zeilen = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  auto* rollen = Gtk::make_managed<Gtk::ScrolledWindow>();
  rollen->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  // The list is as high as its notes need, up to the 240 pixels below; beyond that it scrolls, and
  // the dialog stops growing.
  rollen->set_propagate_natural_height(true);
  rollen->set_max_content_height(240);
  rollen->add(*zeilen);
  karte->inhalt().pack_start(*rollen, Gtk::PACK_EXPAND_WIDGET);
  karte->aktion(d.abbrechen).signal_clicked().connect([offen] { offen->antworten(std::nullopt); });
  Gtk::Button& kopieren = karte->aktion(d.kopieren);
  kopieren.set_name("kopieren");
  kopieren.set_sensitive(false);
  // Called after each change of target or notes, so that the copy button can be pressed only when
  // the choice is complete. The reference to the button holds because button, box and ticks live
  // in the same dialog card.
  auto pruefen = [wahl, &kopieren] { kopieren.set_sensitive(wahl->moeglich()); };
  ziel->signal_changed().connect([wahl, ziel, pruefen] {
    wahl->zielId = ziel->get_active_id();
    pruefen();
  });
  for (const auto& n : d.notizen) {
    auto* haken = Gtk::make_managed<Gtk::CheckButton>(n.text);
    haken->set_name("kopier-notiz");
    // The id is copied, as d ends with this function. Ticking inserts it and clearing the tick
    // erases it, so a note ticked and cleared again leaves no trace in the choice.
    haken->signal_toggled().connect([wahl, haken, id = n.id, pruefen] {
      if (haken->get_active())
        wahl->notizIds.insert(id);
      else
        wahl->notizIds.erase(id);
      pruefen();
    });
    zeilen->pack_start(*haken, Gtk::PACK_SHRINK);
  }
  kopieren.signal_clicked().connect([offen, wahl] {
    if (wahl->moeglich()) offen->antworten(*wahl);
  });
  karte->show_all();
  return OffenerDialog<std::optional<KopierWahl>>::zeigen(offen, modale(), *karte);
}

// Asks what to do with an article that is already there. The answer carries a kind and an amount,
// and the amount comes from the chosen row when the user adds.
Aufgabe<DuplikatWahl> NotizbuchSeite::zeigeDuplikatDialog(DuplikatDialog d) {
  auto offen = std::make_shared<OffenerDialog<DuplikatWahl>>(DuplikatWahl{});
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("duplikat-dialog");
  karte->inhalt().pack_start(*label(d.text), Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*label(d.supermarktZeile, "klein-grau"), Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*label(d.kategorieZeile, "klein-grau"), Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*label(d.anzahlLabel, "feld-beschriftung"), Gtk::PACK_SHRINK);
  auto* anzahl = Gtk::make_managed<Gtk::ComboBoxText>();
  anzahl->set_name("duplikat-anzahl");
  // Each row uses its number as id, so the add button can turn the active id back into the amount:
  // with 3 chosen, "3" becomes 3. startAnzahl finds its row only from 1 to hoechsteAnzahl.
  for (long long i = 1; i <= d.hoechsteAnzahl; ++i) anzahl->append(std::to_string(i), std::to_string(i));
  anzahl->set_active_id(std::to_string(d.startAnzahl));
  karte->inhalt().pack_start(*anzahl, Gtk::PACK_SHRINK);
  karte->aktion(d.abbrechen).signal_clicked().connect([offen] { offen->antworten(DuplikatWahl{}); });
  karte->aktion(d.beibehalten).signal_clicked().connect(
      [offen] { offen->antworten({DuplikatWahl::Art::beibehalten, 0}); });
  Gtk::Button& plus = karte->aktion(d.hinzufuegen);
  plus.set_name("duplikat-hinzufuegen");
  plus.signal_clicked().connect([offen, anzahl] {
    offen->antworten({DuplikatWahl::Art::hinzufuegen, std::stoll(std::string(anzahl->get_active_id()))});
  });
  karte->show_all();
  return OffenerDialog<DuplikatWahl>::zeigen(offen, modale(), *karte);
}

// Export and import use the same filter, JSON with the extension json, so both choosers offer the
// same kind of file.
Aufgabe<std::optional<std::filesystem::path>> NotizbuchSeite::waehleExportDatei(std::string titel,
                                                                                 std::string vorschlag) {
  return PlattformGtk::dateiSpeichern(std::move(titel), std::move(vorschlag),
                                      engine::DateiFilter{"JSON", {"json"}, {}});
}

Aufgabe<std::optional<std::filesystem::path>> NotizbuchSeite::waehleImportDatei(std::string titel) {
  return PlattformGtk::dateiOeffnen(std::move(titel), {engine::DateiFilter{"JSON", {"json"}, {}}});
}

// ---- The management sheet ----

void NotizbuchSeite::verwaltungOeffnen() {
  // A set verwaltung_ also means that the sheet is open, so a second call does not put another one
  // over it.
  if (verwaltung_) return;
  // The callback may already come before the rows' box exists; verwaltungZeichnen_() then returns
  // without drawing.
  verwaltung_ = std::make_unique<NotizbuchVerwaltungState>(*state_, [this] { verwaltungZeichnen_(); });
  auto* blatt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 12);
  blatt->set_name("notizbuch-verwaltung");
  blatt->get_style_context()->add_class("notizbuch-verwaltung");
  blatt->get_style_context()->add_class("formular-blatt");
  auto* griff = Gtk::make_managed<Gtk::Box>();
  griff->get_style_context()->add_class("blatt-griff");
  griff->set_halign(Gtk::ALIGN_CENTER);
  blatt->pack_start(*griff, Gtk::PACK_SHRINK);

  auto* kopf = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  kopf->pack_start(*materialIconLabel(materialIcon("folder")), Gtk::PACK_SHRINK);
  auto* titel = label(verwaltung_->titel(), "blatt-titel");
  kopf->pack_start(*titel, Gtk::PACK_EXPAND_WIDGET);
  auto* neu = iconKnopf(materialIcon("add"), state_->text("notizbuch_neu"));
  neu->set_name("notizbuch-neu");
  // The check is needed because closing empties verwaltung_ at once, while the sheet's widgets and
  // their handlers may last a little longer. The sheet's other handlers check for the same reason.
  neu->signal_clicked().connect([this] { if (verwaltung_) verwaltung_->neuDialog(); });
  auto* import = iconKnopf(icon("file_download"), state_->text("notizbuch_importieren"));
  import->set_name("notizbuch-importieren");
  import->signal_clicked().connect([this] { if (verwaltung_) verwaltung_->importieren(); });
  kopf->pack_start(*neu, Gtk::PACK_SHRINK);
  kopf->pack_start(*import, Gtk::PACK_SHRINK);
  blatt->pack_start(*kopf, Gtk::PACK_SHRINK);

  verwaltungZeilen_ = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 8);
  auto* rollen = Gtk::make_managed<Gtk::ScrolledWindow>();
  rollen->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen->set_propagate_natural_height(true);
  rollen->set_max_content_height(440);
  rollen->add(*verwaltungZeilen_);
  blatt->pack_start(*rollen, Gtk::PACK_EXPAND_WIDGET);

  auto* fuss = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
  fuss->set_homogeneous(true);
  auto* abbrechen = Gtk::make_managed<Gtk::Button>(state_->text("abbrechen"));
  abbrechen->set_name("verwaltung-abbrechen");
  abbrechen->get_style_context()->add_class("text-knopf");
  auto* uebernehmen = Gtk::make_managed<Gtk::Button>(state_->text("uebernehmen"));
  uebernehmen->set_name("verwaltung-uebernehmen");
  uebernehmen->get_style_context()->add_class("suggested-action");
  fuss->pack_start(*abbrechen, Gtk::PACK_EXPAND_WIDGET);
  fuss->pack_start(*uebernehmen, Gtk::PACK_EXPAND_WIDGET);
  blatt->pack_start(*fuss, Gtk::PACK_SHRINK);

  auto schliessen = [this] {
    // Closing may come back into this lambda, as it is also what oeffnen() gets below. The
    // exchange empties verwaltungModal_ before the call, so a second entry finds nothing left to
    // close.
    if (Modal* m = std::exchange(verwaltungModal_, nullptr)) modale().schliessen(*m);
    // From here on verwaltungZeichnen_() returns early, so a late redraw does not touch the box of
    // a closed sheet.
    verwaltungZeilen_ = nullptr;
    // The sheet's state goes once nothing of it runs any more.
    auto alt = std::make_shared<std::unique_ptr<NotizbuchVerwaltungState>>(std::move(verwaltung_));
    Glib::signal_idle().connect_once([alt] {});
  };
  abbrechen->signal_clicked().connect(schliessen);
  uebernehmen->signal_clicked().connect([this, schliessen] {
    // Has to come before schliessen(), which gives the sheet's state away. The cancel button
    // leaves this step out and only closes.
    if (verwaltung_) verwaltung_->uebernehmen();
    schliessen();
  });
  blatt->show_all();
  // The same lambda serves both buttons and the modal, so the page's pointers are cleared the same
  // way however the sheet is closed.
  verwaltungModal_ = &modale().oeffnen(ModalArt::blatt, *blatt, schliessen);
  // The sheet was built without rows; this fills it for the first time.
  verwaltungZeichnen_();
}

// Builds the rows anew from the sheet's state. It is called from the sheet's callback and from
// neuZeichnen(), and does nothing unless both the state and the box for the rows are there.
void NotizbuchSeite::verwaltungZeichnen_() {
  if (!verwaltung_ || !verwaltungZeilen_) return;
  // The redraw may come from a press on a row or chip in this very box, so the old rows must
  // outlive it.
  leeren(*verwaltungZeilen_);
  const auto zeilen = verwaltung_->zeilen();
  if (zeilen.empty()) verwaltungZeilen_->pack_start(*label(verwaltung_->leerText()), Gtk::PACK_SHRINK);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const NotizbuchZeile& z = zeilen[i];
    auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 8);
    zeile->set_name("notizbuch-zeile");
    zeile->get_style_context()->add_class("notizbuch-zeile");
    if (z.aktiv) zeile->get_style_context()->add_class("aktiv");
    if (z.offen) zeile->get_style_context()->add_class("offen");
    auto* knopf = Gtk::make_managed<Gtk::Button>();
    knopf->set_relief(Gtk::RELIEF_NONE);
    knopf->set_name("notizbuch-" + z.name);
    knopf->get_accessible()->set_name(z.name);
    auto* reihe = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
    auto* ordner = materialIconLabel(z.aktiv ? materialIcon("folder") : icon("folder_open"));
    ordner->get_style_context()->add_class(z.aktiv ? "ordner-aktiv" : "ordner");
    reihe->pack_start(*ordner, Gtk::PACK_SHRINK);
    auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
    texte->pack_start(*label(z.name, z.aktiv ? "fett" : nullptr), Gtk::PACK_SHRINK);
    texte->pack_start(*label(z.anzahl, "klein-grau"), Gtk::PACK_SHRINK);
    reihe->pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);
    if (z.aktiv) reihe->pack_start(*label(state_->text("notizbuch_aktiv"), "badge"), Gtk::PACK_SHRINK);
    knopf->add(*reihe);
    // Tapping a row goes by its position in zeilen(), while renaming and the chips go by the
    // notebook's id. The rows must therefore be drawn again whenever their order changes.
    const int index = static_cast<int>(i);
    knopf->signal_clicked().connect([this, index] { if (verwaltung_) verwaltung_->zeileAntippen(index); });
    // A long press renames.
    knopf->add_events(Gdk::BUTTON_PRESS_MASK);
    knopf->signal_button_press_event().connect(
        [this, id = z.id](GdkEventButton* e) {
          // Answers to the second press of a double click. The handler is connected to run before
          // the button's own, and returning false passes the press on, so the button still reports
          // its click.
          if (e->type == GDK_2BUTTON_PRESS && verwaltung_) verwaltung_->umbenennenDialog(id);
          return false;
        },
        false);
    zeile->pack_start(*knopf, Gtk::PACK_SHRINK);
    // Only an opened row shows its actions. They flow into a further line after five chips, or
    // earlier when the width runs out.
    if (z.offen) {
      auto* chips = Gtk::make_managed<Gtk::FlowBox>();
      chips->set_selection_mode(Gtk::SELECTION_NONE);
      chips->set_max_children_per_line(5);
      for (const auto& c : z.chips) {
        auto* chip = Gtk::make_managed<Gtk::Button>();
        chip->get_style_context()->add_class("aktions-chip");
        if (c.destruktiv) chip->get_style_context()->add_class("destruktiv");
        chip->set_name("chip-" + c.icon);
        auto* inhalt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 4);
        inhalt->pack_start(*materialIconLabel(icon(c.icon), 16), Gtk::PACK_SHRINK);
        inhalt->pack_start(*Gtk::make_managed<Gtk::Label>(c.text), Gtk::PACK_SHRINK);
        chip->add(*inhalt);
        chip->get_accessible()->set_name(c.text);
        // The chip hands over just the notebook's id and the kind of action, both copied, as
        // zeilen ends with this function.
        chip->signal_clicked().connect([this, id = z.id, art = c.art] {
          if (verwaltung_) verwaltung_->chip(id, art);
        });
        chips->add(*chip);
      }
      zeile->pack_start(*chips, Gtk::PACK_SHRINK);
    }
    verwaltungZeilen_->pack_start(*zeile, Gtk::PACK_SHRINK);
  }
  verwaltungZeilen_->show_all();
}

void NotizbuchSeite::zurueck() {
  // A distribution runs to its end first: its notes are marked as each one is done.
  if (state_->arbeitet()) return;
  // ende_ is given last, so whatever waits for it continues only after the page has been told to
  // leave the stack.
  ausDemStapel();
  ende_.geben(true);
}

namespace {

// The value itself is not needed: initialising it at program start is what registers the page. The
// factory is found by the input type NotizbuchEingaben, so opening the page takes such an object
// and no knowledge of this class.
const bool registriert = seiteRegistrieren<NotizbuchEingaben>(
    [](const SeitenKontext&, NotizbuchEingaben e) {
      return std::make_unique<NotizbuchSeite>(std::move(e));
    });

}  // namespace

}  // namespace korvella
