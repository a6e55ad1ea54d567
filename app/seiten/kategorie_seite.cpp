/*
 * Shows the category form and its dialogs as a view over KategorieSeiteState. Edits, icon taps and
 * button clicks go to the state, which calls back through KategorieSeiteOberflaeche to redraw,
 * show a message or open a dialog. Dialogs that ask something return a task that ends with the
 * user's answer. A dialog's answer or an idle callback can arrive after the page's members are
 * gone, so such code tests a weak copy of lebt_ before it touches the page. A static initializer
 * at the end registers the page for KategorieSeiteAufruf.
 */
#include "seiten/kategorie_seite.hpp"

#include <glibmm/main.h>

#include "logik/app_einstellungen.hpp"
#include "logik/verbindungstest.hpp"
#include "seiten/seiten_register.hpp"
#include "utils/material_icons.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

namespace {

Gtk::Label* ueberschrift(const std::string& text) {
  auto* l = Gtk::make_managed<Gtk::Label>(text);
  l->set_xalign(0);
  l->get_style_context()->add_class("abschnitt-titel");
  return l;
}

Gtk::Button* dialogKnopf(const std::string& text, const char* name) {
  auto* k = Gtk::make_managed<Gtk::Button>(text);
  k->set_name(name);
  k->get_style_context()->add_class("text-knopf");
  k->show();
  return k;
}

}  // namespace

// The state is built first because labels, languages and starting values come from it. The closing
// neuZeichnen then marks the chosen icon.
KategorieSeite::KategorieSeite(KategorieSeiteAufruf aufruf, Verbindungstest test)
    : FormularSeite("Zur\u00FCck") {
  get_style_context()->add_class("kategorie-seite");
  set_name("kategorie-seite");
  appBar().get_style_context()->add_class("app-bar-farbig");
  // The base is private, so the conversion has to happen here; make_unique has no access to it.
  // The state's constructor must not ask for a redraw, because state_ is still null until it
  // returns.
  state_ = std::make_unique<KategorieSeiteState>(
      std::move(aufruf), static_cast<KategorieSeiteOberflaeche&>(*this), std::move(test));
  KategorieSeiteState& s = *state_;
  appBar().setTitel(s._getTitle());
  speichern_ = Gtk::make_managed<Gtk::Button>(s._getSaveLabel());
  speichern_->set_name("speichern");
  speichern_->get_style_context()->add_class("app-bar-text-knopf");
  speichern_->set_relief(Gtk::RELIEF_NONE);
  speichern_->show();
  appBar().hinten(*speichern_);
  speichern_->signal_clicked().connect([this] { state_->_speichern(); });

  auto* form = Gtk::make_managed<FormularSpalte>();
  form->set_spacing(16);
  form->set_margin_start(16);
  form->set_margin_end(16);
  form->set_margin_top(16);
  form->set_margin_bottom(24);
  form->pack_start(*ueberschrift(s.text("kategorie")), Gtk::PACK_SHRINK);
  // The list has to contain "de": the focus code further down fetches that field with at(), which
  // throws when it is missing.
  for (const std::string& code : s._sprachen()) {
    auto* feld = Gtk::make_managed<TextFormularFeld>(s.nameLabel(code), Gtk::INPUT_PURPOSE_FREE_FORM);
    feld->eingabe().set_name("name-" + code);
    // Filled before the handler is connected, so the starting text is not reported to the state as
    // an edit.
    feld->eingabe().set_text(s.name(code));
    feld->eingabe().signal_changed().connect(
        [this, code, feld] { state_->setName(code, feld->eingabe().get_text().raw()); });
    // The map only points at the field; the form owns it.
    namen_[code] = feld;
    form->pack_start(*feld, Gtk::PACK_SHRINK);
  }
  form->pack_start(*ueberschrift(s.text("produkte_kommagetrennt")), Gtk::PACK_SHRINK);
  for (const std::string& code : s._sprachen()) {
    auto* feld = Gtk::make_managed<TextbereichFormularFeld>(
        s.produkteLabel(code), KategorieSeiteState::_getProdukteHint(code), 2);
    feld->eingabe().set_name("produkte-" + code);
    feld->setText(s.produkte(code));
    feld->signalGeaendert().connect(
        [this, code](std::string t) { state_->setProdukte(code, std::move(t)); });
    produkte_[code] = feld;
    form->pack_start(*feld, Gtk::PACK_SHRINK);
  }
  form->pack_start(*ueberschrift(s.text("icon_waehlen")), Gtk::PACK_SHRINK);
  icons_.set_name("icon-raster");
  icons_.get_style_context()->add_class("icon-raster");
  // The flow box selects nothing itself; the chosen tile is marked by the class "gewaehlt" in
  // neuZeichnen.
  icons_.set_selection_mode(Gtk::SELECTION_NONE);
  icons_.set_homogeneous(true);
  icons_.set_row_spacing(8);
  icons_.set_column_spacing(8);
  icons_.set_max_children_per_line(30);
  // Sets the narrowest grid: four tiles of 48 and three gaps of 8 need 216 pixels, before any
  // padding from the style.
  icons_.set_min_children_per_line(4);
  for (const auto& wahl : KategorieSeiteState::iconWahlen()) {
    auto* knopf = Gtk::make_managed<Gtk::Button>();
    knopf->add(*materialIconLabel(wahl.codePoint, 24));
    knopf->set_name(std::string("icon-") + std::string(wahl.name));
    knopf->set_tooltip_text(std::string(wahl.name));
    // The label holds just an icon glyph, so a screen reader needs the name given here.
    knopf->get_accessible()->set_name(std::string(wahl.name));
    knopf->get_style_context()->add_class("icon-kachel");
    knopf->set_size_request(48, 48);
    // Copied so that the handler keeps the value after the loop has moved on.
    const char32_t cp = wahl.codePoint;
    knopf->signal_clicked().connect([this, cp] { state_->iconTippen(cp); });
    icons_.add(*knopf);
    // The buttons must stay in the order of iconWahlen(), because neuZeichnen pairs the two by
    // index.
    iconKnoepfe_.push_back(knopf);
  }
  form->pack_start(icons_, Gtk::PACK_SHRINK);
  auto* hinweis = Gtk::make_managed<Gtk::Label>(s.text("produkte_hint"));
  hinweis->set_name("produkte-hinweis");
  hinweis->set_xalign(0);
  hinweis->get_style_context()->add_class("kleiner-hinweis");
  form->pack_start(*hinweis, Gtk::PACK_SHRINK);

  rollen_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen_.add(*form);
  rollen_.show_all();
  koerperSetzen(rollen_);
  // The German name takes the focus once the page is on screen (after the stack's own focus).
  namen_.at("de")->eingabe().signal_map().connect([this] {
    // The idle callback is not tied to the page's lifetime, so it carries a weak pointer and does
    // nothing if the page was destroyed or closed in the meantime. This runs at each mapping, not
    // just the first.
    std::weak_ptr<char> lebt = lebt_;
    Glib::signal_idle().connect_once([this, lebt] {
      // Focusing without selecting keeps the first key press from replacing the whole name.
      if (!lebt.expired() && !geschlossen()) namen_.at("de")->eingabe().grab_focus_without_selecting();
    });
  });
  neuZeichnen();
}

KategorieSeite::~KategorieSeite() {
  // The timer's callback holds a plain pointer to this page and would go on firing after its end.
  if (pulsQuelle_) g_source_remove(pulsQuelle_);
  // Ends the task also for a page destroyed without being closed. After schliessen or zurueck this
  // is a second call.
  ende_.geben(true);
}

// Brings the fields in line with the state. A name field that already shows the state's text is
// left alone and keeps its cursor; writing a different text emits the changed signal, so the same
// name passes through setName once more.
void KategorieSeite::felderZeichnen_() {
  const KategorieSeiteState& s = *state_;
  for (auto& [code, feld] : namen_) {
    if (feld->eingabe().get_text().raw() != s.name(code)) feld->eingabe().set_text(s.name(code));
  }
  for (auto& [code, feld] : produkte_) feld->setText(s.produkte(code));
}

// Safe to repeat at any time, since it derives what is shown from the state alone, including the
// fields of an open step dialog.
void KategorieSeite::neuZeichnen() {
  felderZeichnen_();
  const auto& icon = state_->ausgewaehltesIcon();
  const auto& wahlen = KategorieSeiteState::iconWahlen();
  for (std::size_t i = 0; i < iconKnoepfe_.size(); ++i) {
    auto ctx = iconKnoepfe_[i]->get_style_context();
    // With no icon chosen, or one that is not in the grid, no tile is marked.
    if (icon && *icon == static_cast<long long>(wahlen[i].codePoint))
      ctx->add_class("gewaehlt");
    else
      ctx->remove_class("gewaehlt");
  }
  schrittZeichnen_();
}

void KategorieSeite::zeigeNachricht(const std::string& text) {
  nachrichten().zeigen(text, kNachrichtDauer);
}

void KategorieSeite::schliessen() {
  // The state may ask for this when the user has already left the page; the first close counts.
  if (geschlossen()) return;
  ausDemStapel();
  ende_.geben(true);
}

void KategorieSeite::zurueck() {
  ausDemStapel();
  ende_.geben(true);
}

// ---- The missing-translations dialog ---------------------------------------------------------

Aufgabe<UebersetzungsWahl> KategorieSeite::zeigeUebersetzungsDialog(UebersetzungsDialog d) {
  // abbrechen is the answer if the dialog ends without a button, for instance when the page is
  // torn down.
  auto dialog = std::make_shared<OffenerDialog<UebersetzungsWahl>>(UebersetzungsWahl::abbrechen);
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("uebersetzungen-fehlen");
  karte->inhalt().pack_start(*dialogText(d.text), Gtk::PACK_SHRINK);
  auto* zeilen = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  zeilen->pack_start(*dialogText(d.deutschZeile, "kleiner-hinweis"), Gtk::PACK_SHRINK);
  zeilen->pack_start(*dialogText(d.produkteZeile, "kleiner-hinweis"), Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*zeilen, Gtk::PACK_SHRINK);
  // Four long choices: one under the other, right-aligned like a dialog's actions.
  auto* knoepfe = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
  knoepfe->set_halign(Gtk::ALIGN_END);
  knoepfe->get_style_context()->add_class("dialog-aktionen");
  auto* automatisch = dialogKnopf(d.automatisch, "automatisch");
  // The choice stays visible but greyed out when automatic translation is not possible.
  automatisch->set_sensitive(d.automatischMoeglich);
  auto* schritt = dialogKnopf(d.schrittweise, "schrittweise");
  auto* ohne = dialogKnopf(d.ohneUebersetzungen, "ohne-uebersetzungen");
  auto* abbrechen = dialogKnopf(d.abbrechen, "abbrechen");
  for (Gtk::Button* k : {automatisch, schritt, ohne, abbrechen}) {
    k->set_halign(Gtk::ALIGN_END);
    knoepfe->pack_start(*k, Gtk::PACK_SHRINK);
  }
  karte->inhalt().pack_start(*knoepfe, Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  // The handlers share ownership of the dialog and capture nothing of the page, so an answer does
  // not depend on the page's members.
  abbrechen->signal_clicked().connect([dialog] { dialog->antworten(UebersetzungsWahl::abbrechen); });
  schritt->signal_clicked().connect(
      [dialog] { dialog->antworten(UebersetzungsWahl::schrittweise); });
  automatisch->signal_clicked().connect(
      [dialog] { dialog->antworten(UebersetzungsWahl::automatisch); });
  ohne->signal_clicked().connect(
      [dialog] { dialog->antworten(UebersetzungsWahl::ohneUebersetzungen); });
  return OffenerDialog<UebersetzungsWahl>::zeigen(dialog, modale(), *karte);
}

// ---- Progress and the count check -----------------------------------------------------------

void KategorieSeite::zeigeFortschritt(std::optional<FortschrittsAnzeige> f) {
  // No value means the translation is over: the timer stops, the dialog closes and the pointers to
  // its widgets are cleared.
  if (!f) {
    // The id is zeroed along with the removal, so neither the destructor nor a later call removes
    // the same source twice.
    if (pulsQuelle_) g_source_remove(std::exchange(pulsQuelle_, 0));
    // Answering true tells the handler below that this is a normal end and not a cancellation.
    if (fortschritt_) fortschritt_->antworten(true);
    fortschritt_.reset();
    fortschrittBalken_ = nullptr;
    fortschrittStatus_ = nullptr;
    fortschrittDetail_ = nullptr;
    return;
  }
  // Cancelled by the user: the state stops at its next step and closes it.
  if (fortschritt_ && !fortschritt_->offen()) return;
  // The first call builds the dialog; later ones update its text and bar.
  if (!fortschritt_) {
    // false is the answer when the user dismisses the dialog, which the handler below takes as
    // cancelling.
    fortschritt_ = std::make_shared<OffenerDialog<bool>>(false);
    auto* karte = Gtk::make_managed<DialogKarte>("");
    karte->set_name("fortschritt");
    // Stays hidden because show_all is called on the content, not on the whole card.
    karte->titel().hide();
    fortschrittBalken_ = Gtk::make_managed<Gtk::ProgressBar>();
    fortschrittBalken_->set_name("fortschritt-balken");
    fortschrittStatus_ = dialogText("");
    fortschrittStatus_->set_name("fortschritt-status");
    fortschrittDetail_ = dialogText("", "kleiner-hinweis");
    fortschrittDetail_->set_name("fortschritt-detail");
    karte->inhalt().pack_start(*fortschrittBalken_, Gtk::PACK_SHRINK);
    karte->inhalt().pack_start(*fortschrittStatus_, Gtk::PACK_SHRINK);
    karte->inhalt().pack_start(*fortschrittDetail_, Gtk::PACK_SHRINK);
    karte->inhalt().show_all();
    // Escape (or a tap beside it) cancels what is left; the end of the translation closes it
    // with true. The state is told once this answer is through.
    auto ende = OffenerDialog<bool>::zeigen(fortschritt_, modale(), *karte, true);
    std::weak_ptr<char> lebt = lebt_;
    ende.dann([this, lebt](bool fertig) {
      // Also covers the page's teardown, where the dialog answers false although nobody cancelled;
      // the members are gone by then.
      if (fertig || lebt.expired()) return;
      // Its widgets are gone; updates until the state hears of it find no dialog.
      if (pulsQuelle_) g_source_remove(std::exchange(pulsQuelle_, 0));
      // fortschritt_ stays set but closed, so the test near the top drops further updates until
      // the state passes no value.
      fortschrittBalken_ = nullptr;
      fortschrittStatus_ = nullptr;
      fortschrittDetail_ = nullptr;
      // The page can go between the answer and the idle callback, so its life is tested a second
      // time.
      Glib::signal_idle().connect_once([this, lebt] {
        if (!lebt.expired()) state_->uebersetzungAbbrechen();
      });
    });
  }
  fortschrittStatus_->set_text(f->status);
  fortschrittDetail_->set_text(f->detail);
  // Hidden when empty, so that no blank row is left.
  fortschrittDetail_->set_visible(!f->detail.empty());
  // A known share stops the pulsing and fills the bar, 0.25 to a quarter. Without one the bar
  // pulses to show activity.
  if (f->anteil) {
    if (pulsQuelle_) g_source_remove(std::exchange(pulsQuelle_, 0));
    fortschrittBalken_->set_fraction(*f->anteil);
  } else if (!pulsQuelle_) {
    // Started only while no timer runs; a second one would overwrite the id of the first, which
    // could then not be removed. Moves the bar ten times a second.
    pulsQuelle_ = g_timeout_add(
        100,
        [](gpointer ud) -> gboolean {
          auto* self = static_cast<KategorieSeite*>(ud);
          if (self->fortschrittBalken_) self->fortschrittBalken_->pulse();
          return G_SOURCE_CONTINUE;
        },
        this);
  }
}

Aufgabe<void> KategorieSeite::zeigeMeldung(MeldungsDialog d) {
  auto dialog = std::make_shared<OffenerDialog<bool>>(true);
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("meldung");
  karte->inhalt().pack_start(*dialogText(d.text), Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  auto& ok = karte->aktion(d.ok);
  ok.set_name("ok");
  ok.signal_clicked().connect([dialog] { dialog->antworten(true); });
  // Nothing after the wait touches the page, so no test of lebt_ is needed here. The answer is
  // dropped, as there is just one.
  auto warten = OffenerDialog<bool>::zeigen(dialog, modale(), *karte);
  co_await warten;
}

// ---- The step dialog ------------------------------------------------------------------------

Aufgabe<SchrittWahl> KategorieSeite::zeigeSchrittDialog(SchrittDialog d) {
  // As in the translations dialog, an end without a button counts as abbrechen.
  auto dialog = std::make_shared<OffenerDialog<SchrittWahl>>(SchrittWahl::abbrechen);
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("schritt-dialog");
  SchrittAnsicht ansicht;
  ansicht.sprache = d.sprache;

  auto fett = [](const std::string& t) { return dialogText(t, "feld-titel"); };
  karte->inhalt().pack_start(*fett(d.nameLabel), Gtk::PACK_SHRINK);
  auto* name = Gtk::make_managed<Gtk::Entry>();
  name->set_name("schritt-name");
  name->set_placeholder_text(d.nameHinweis);
  name->get_accessible()->set_name(d.nameLabel);
  name->set_text(state_->name(d.sprache));
  const std::string code = d.sprache;
  // Edits reach the state while the dialog is still open, so abbrechen does not take them back
  // here. The page's own fields and this dialog show the same values.
  name->signal_changed().connect(
      [this, code, name] { state_->setName(code, name->get_text().raw()); });
  karte->inhalt().pack_start(*name, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*fett(d.produkteLabel), Gtk::PACK_SHRINK);
  auto* produkte = Gtk::make_managed<TextbereichFormularFeld>("", d.produkteHinweis, 3);
  produkte->eingabe().set_name("schritt-produkte");
  produkte->eingabe().get_accessible()->set_name(d.produkteLabel);
  produkte->setText(state_->produkte(d.sprache));
  produkte->signalGeaendert().connect(
      [this, code](std::string t) { state_->setProdukte(code, std::move(t)); });
  karte->inhalt().pack_start(*produkte, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*dialogText(d.originalZeile, "kleiner-hinweis"), Gtk::PACK_SHRINK);
  auto* balken = Gtk::make_managed<Gtk::ProgressBar>();
  balken->set_name("schritt-fortschritt");
  // Keeps the bar out of the show_all below, as for the status line; schrittZeichnen_ decides when
  // the two are seen.
  balken->set_no_show_all(true);
  auto* status = dialogText("", "kleiner-hinweis");
  status->set_name("schritt-status");
  status->set_no_show_all(true);
  karte->inhalt().pack_start(*balken, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*status, Gtk::PACK_SHRINK);

  // The two translate buttons under the fields; cancel and next as the dialog's actions.
  auto* uebersetzen = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  uebersetzen->set_halign(Gtk::ALIGN_START);
  auto* nameKnopf = dialogKnopf(d.nameUebersetzen, "name-uebersetzen");
  auto* produkteKnopf = dialogKnopf(d.produkteUebersetzen, "produkte-uebersetzen");
  nameKnopf->get_style_context()->add_class("umriss");
  produkteKnopf->get_style_context()->add_class("umriss");
  uebersetzen->pack_start(*nameKnopf, Gtk::PACK_SHRINK);
  uebersetzen->pack_start(*produkteKnopf, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*uebersetzen, Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  karte->set_size_request(480, -1);
  auto* abbrechen = &karte->aktion(d.abbrechen);
  abbrechen->set_name("abbrechen");
  auto* weiter = &karte->aktion(d.weiter);
  weiter->set_name("weiter");

  abbrechen->signal_clicked().connect([dialog] { dialog->antworten(SchrittWahl::abbrechen); });
  weiter->signal_clicked().connect([dialog] { dialog->antworten(SchrittWahl::weiter); });
  // The translate buttons leave the dialog open. Their results come back when the state asks for a
  // redraw, which refreshes the fields through schrittZeichnen_.
  nameKnopf->signal_clicked().connect([this] { state_->schrittNameUebersetzen(); });
  produkteKnopf->signal_clicked().connect([this] { state_->schrittProdukteUebersetzen(); });
  ansicht.name = name;
  ansicht.produkte = produkte;
  ansicht.balken = balken;
  ansicht.status = status;
  ansicht.knoepfe = {abbrechen, nameKnopf, produkteKnopf, weiter};
  // Has to be set before schrittZeichnen_, which returns at once without it. From here on redraws
  // reach the dialog's widgets.
  schritt_ = ansicht;
  schrittZeichnen_();
  // Lives in the coroutine's frame and not in the page, so it can still be asked after the page is
  // gone.
  std::weak_ptr<char> lebt = lebt_;
  auto warten = OffenerDialog<SchrittWahl>::zeigen(dialog, modale(), *karte);
  // Once the answer is in, the pointers in schritt_ must not be used for drawing any more, so it
  // is reset, but only if the page that holds it still exists.
  SchrittWahl wahl = co_await warten;
  // The page may have gone while the dialog was open.
  if (!lebt.expired()) schritt_.reset();
  co_return wahl;
}

// Called from every redraw, so it does nothing while no step dialog is open.
void KategorieSeite::schrittZeichnen_() {
  if (!schritt_) return;
  const KategorieSeiteState& s = *state_;
  // Same comparison as for the page's name fields: an unchanged text keeps its cursor.
  if (schritt_->name->get_text().raw() != s.name(schritt_->sprache))
    schritt_->name->set_text(s.name(schritt_->sprache));
  schritt_->produkte->setText(s.produkte(schritt_->sprache));
  const bool beschaeftigt = s.beschaeftigt();
  schritt_->balken->set_visible(beschaeftigt);
  schritt_->status->set_visible(beschaeftigt);
  schritt_->balken->set_fraction(s.schrittFortschritt());
  schritt_->status->set_text(s.schrittStatus());
  // While a translation runs all four buttons are locked, abbrechen included; the text fields stay
  // editable.
  for (Gtk::Button* k : schritt_->knoepfe) k->set_sensitive(!beschaeftigt);
}

namespace {
// The variable exists for its initializer, which registers the factory during static
// initialization.
const bool registriert = seiteRegistrieren<KategorieSeiteAufruf>(
    [](const SeitenKontext& k, KategorieSeiteAufruf a) {
      const PraeferenzSpeicher& speicher = k.einstellungen.speicher();
      // The connection test holds the settings store by reference, so the store has to outlive the
      // page that may run the test later.
      return std::make_unique<KategorieSeite>(std::move(a),
                                              [&speicher] { return hatInternetVerbindung(speicher); });
    });
}  // namespace

}  // namespace korvella
