/*
 * Builds the sync part of the settings once and then keeps it in step with the sync control object
 * it is given. The constructor lays out the widgets, fills address and user name from the stored
 * configuration and connects the control's change signal to the redraw. Saving hands the three
 * fields to the control and reports its answer in a message label; the other buttons and the check
 * boxes call the control directly. The redraw reads the control afresh but leaves the text fields
 * alone, so a change signal never overwrites what the user is typing.
 */
#include "seiten/sync_abschnitt.hpp"

#include <gtkmm/separator.h>

#include "logik/sync/sync_steuerung.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

namespace {

using Steuerung = sync::SyncSteuerung;

Gtk::Label* textZeile(const std::string& text, const char* klasse) {
  auto* l = Gtk::make_managed<Gtk::Label>(text);
  l->set_xalign(0);
  l->set_line_wrap(true);
  l->get_style_context()->add_class(klasse);
  return l;
}

void klasse(Gtk::Widget& w, const char* k) { w.get_style_context()->add_class(k); }

// For labels that are members and so cannot come from textZeile. Selectable text lets the user
// copy a message, such as an error.
void untertitel(Gtk::Label& l, const char* name) {
  l.set_xalign(0);
  l.set_line_wrap(true);
  l.set_selectable(true);
  l.set_name(name);
  klasse(l, "einstellung-untertitel");
}

}  // namespace

SyncAbschnitt::SyncAbschnitt(Steuerung* steuerung)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), steuerung_(steuerung) {
  set_name("sync-abschnitt");
  klasse(*this, "sync-abschnitt");
  pack_start(*Gtk::make_managed<Gtk::Separator>(), Gtk::PACK_SHRINK);
  pack_start(*textZeile(UiUebersetzer::text("sync_titel"), "wahl-ueberschrift"), Gtk::PACK_SHRINK);
  auto* erklaerung = textZeile(UiUebersetzer::text("sync_erklaerung"), "einstellung-untertitel");
  klasse(*erklaerung, "sync-erklaerung");
  erklaerung->set_margin_start(16);
  erklaerung->set_margin_end(16);
  pack_start(*erklaerung, Gtk::PACK_SHRINK);

  adresse_.set_name("sync-adresse");
  adresse_.set_placeholder_text("https://");
  adresse_.set_input_purpose(Gtk::INPUT_PURPOSE_URL);
  pack_start(*feldZeile_(UiUebersetzer::text("sync_adresse"), adresse_), Gtk::PACK_SHRINK);
  benutzer_.set_name("sync-benutzer");
  pack_start(*feldZeile_(UiUebersetzer::text("sync_benutzer"), benutzer_), Gtk::PACK_SHRINK);

  // The password as the access keys: the field never holds a stored one.
  auto* pw = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
  klasse(*pw, "schluessel-zeile");
  pw->pack_start(*textZeile(UiUebersetzer::text("sync_passwort"), "einstellung-titel"),
                 Gtk::PACK_SHRINK);
  untertitel(passwortZustand_, "sync-passwort-zustand");
  // Has to follow untertitel, which makes the label selectable; the shortened password is not to
  // be marked and copied.
  passwortZustand_.set_selectable(false);
  pw->pack_start(passwortZustand_, Gtk::PACK_SHRINK);
  auto* reihe = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  passwort_.set_name("sync-passwort");
  passwort_.set_visibility(false);
  passwort_.set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
  passwort_.set_placeholder_text(UiUebersetzer::text("sync_passwort_neu"));
  passwort_.get_accessible()->set_name(UiUebersetzer::text("sync_passwort"));
  reihe->pack_start(passwort_, Gtk::PACK_EXPAND_WIDGET);
  speichern_.set_label(UiUebersetzer::text("speichern"));
  speichern_.set_name("sync-speichern");
  klasse(speichern_, "text-knopf");
  reihe->pack_start(speichern_, Gtk::PACK_SHRINK);
  pw->pack_start(*reihe, Gtk::PACK_SHRINK);
  untertitel(meldung_, "sync-meldung");
  pw->pack_start(meldung_, Gtk::PACK_SHRINK);
  pack_start(*pw, Gtk::PACK_SHRINK);
  // Enter in any of the three fields does the same as the save button. Only the button goes
  // insensitive during a check, so einrichten_ itself has to turn away a second call.
  for (Gtk::Entry* e : {&adresse_, &benutzer_, &passwort_})
    e->signal_activate().connect([this] { einrichten_(); });
  speichern_.signal_clicked().connect([this] { einrichten_(); });

  maerkteTitel_.set_text(UiUebersetzer::text("sync_supermaerkte"));
  maerkteTitel_.set_xalign(0);
  klasse(maerkteTitel_, "einstellung-titel");
  auto* maerkteBox = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
  maerkteBox->set_name("sync-supermaerkte");
  klasse(*maerkteBox, "schluessel-zeile");
  maerkteBox->pack_start(maerkteTitel_, Gtk::PACK_SHRINK);
  maerkteBox->pack_start(maerkte_, Gtk::PACK_SHRINK);
  pack_start(*maerkteBox, Gtk::PACK_SHRINK);

  auto* stand = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
  klasse(*stand, "schluessel-zeile");
  untertitel(letzte_, "sync-letzte");
  untertitel(fehler_, "sync-fehler");
  klasse(fehler_, "sync-fehler");
  stand->pack_start(letzte_, Gtk::PACK_SHRINK);
  stand->pack_start(fehler_, Gtk::PACK_SHRINK);
  auto* knoepfe = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  jetzt_.set_name("sync-jetzt");
  klasse(jetzt_, "text-knopf");
  jetzt_.signal_clicked().connect([this] {
    if (steuerung_) steuerung_->jetzt();
  });
  aufheben_.set_label(UiUebersetzer::text("sync_aufheben"));
  aufheben_.set_name("sync-aufheben");
  klasse(aufheben_, "text-knopf");
  klasse(aufheben_, "rot");
  // The fields are cleared here because zeichnen never touches them. The message needs its own
  // show(), as it starts hidden.
  aufheben_.signal_clicked().connect([this] {
    if (!steuerung_) return;
    steuerung_->aufheben();
    adresse_.set_text("");
    benutzer_.set_text("");
    meldung_.set_text(UiUebersetzer::text("sync_aufgehoben"));
    meldung_.show();
    zeichnen();
  });
  knoepfe->pack_start(jetzt_, Gtk::PACK_SHRINK);
  knoepfe->pack_end(aufheben_, Gtk::PACK_SHRINK);
  stand->pack_start(*knoepfe, Gtk::PACK_SHRINK);
  pack_start(*stand, Gtk::PACK_SHRINK);
  // The order matters: show_all does nothing on a widget whose no-show-all flag is set. Once set,
  // the flag keeps a show_all from the surrounding page from revealing the parts that are hidden
  // here and in zeichnen.
  show_all();
  set_no_show_all(true);
  meldung_.hide();

  // Without a control nothing is connected, verbindung_ stays empty, and the methods that use
  // steuerung_ return early or check it first.
  if (!steuerung_) {
    hide();
    return;
  }
  if (const auto k = steuerung_->konfiguration()) {
    adresse_.set_text(k->url);
    benutzer_.set_text(k->benutzer);
  }
  verbindung_ = steuerung_->signalGeaendert().connect([this] { zeichnen(); });
  zeichnen();
}

// The connected lambda holds a bare `this`, which sigc++ does not track, so the signal would go on
// calling a destroyed section.
SyncAbschnitt::~SyncAbschnitt() { verbindung_.disconnect(); }

// The box is managed by its parent, while the field stays a member of the section. The field gets
// the title as its accessible name because the label above is not linked to it.
Gtk::Box* SyncAbschnitt::feldZeile_(const std::string& titel, Gtk::Entry& feld) {
  auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
  klasse(*box, "schluessel-zeile");
  box->pack_start(*textZeile(titel, "einstellung-titel"), Gtk::PACK_SHRINK);
  feld.get_accessible()->set_name(titel);
  box->pack_start(feld, Gtk::PACK_SHRINK);
  return box;
}

// Null also before the sync is first set up, since zeichnen has built no boxes by then. The
// pointer holds only until a redraw drops that supermarket.
Gtk::CheckButton* SyncAbschnitt::supermarkt(const std::string& id) {
  const auto it = kaestchen_.find(id);
  return it == kaestchen_.end() ? nullptr : it->second.knopf;
}

void SyncAbschnitt::einrichten_() {
  if (!steuerung_ || prueft_) return;
  // Set before zeichnen, which greys out the save button by it, and cleared when the answer
  // arrives.
  prueft_ = true;
  meldung_.set_text(UiUebersetzer::text("sync_pruefen"));
  meldung_.show();
  zeichnen();
  // The answer may come after the section is gone. lebt_ dies with the section, so an expired
  // pointer tells the callback not to touch `this`.
  std::weak_ptr<bool> lebt = lebt_;
  steuerung_
      ->einrichten(adresse_.get_text(), benutzer_.get_text(), passwort_.get_text())
      .dann([this, lebt](std::optional<std::string> fehler) {
        if (lebt.expired()) return;
        prueft_ = false;
        // No value means success, and only then is the typed password cleared; after a failure it
        // stays for another try. An empty error text changes no message, so whatever the label
        // shows by then remains.
        if (!fehler) {
          passwort_.set_text("");
          meldung_.set_text(UiUebersetzer::text("sync_eingerichtet"));
        } else if (!fehler->empty()) {
          meldung_.set_text(UiUebersetzer::text("sync_nicht_eingerichtet", *fehler));
        }
        zeichnen();
      });
}

void SyncAbschnitt::zeichnen() {
  if (!steuerung_) return;
  const bool eingerichtet = steuerung_->eingerichtet();
  const std::string pw = eingerichtet ? steuerung_->passwortGekuerzt() : std::string();
  passwortZustand_.set_text(pw.empty() ? UiUebersetzer::text("sync_kein_passwort")
                                       : UiUebersetzer::text("sync_passwort_gespeichert", pw));
  speichern_.set_sensitive(!prueft_);

  // The check boxes follow the store's supermarkets; existing ones keep their focus. They are
  // built only once the sync is set up: before that they are not shown, and a store may hold
  // hundreds of supermarkets.
  const auto maerkte = eingerichtet ? steuerung_->supermaerkte()
                                    : std::vector<std::pair<Supermarkt, bool>>{};
  // Boxes still needed move from kaestchen_ to neu, and what is left behind belongs to
  // supermarkets that are gone. With boxes for a and b and a store holding b and c, b is moved, c
  // is created and a is removed below.
  std::map<std::string, Kaestchen> neu;
  for (const auto& [m, dabei] : maerkte) {
    auto alt = kaestchen_.extract(m.id);
    Kaestchen k = alt.empty() ? Kaestchen{} : std::move(alt.mapped());
    if (k.knopf == nullptr) {
      k.knopf = Gtk::make_managed<Gtk::CheckButton>(m.name);
      k.knopf->set_name("sync-supermarkt-" + m.id);
      maerkte_.pack_start(*k.knopf, Gtk::PACK_SHRINK);
      // The constructor's show_all ran long before, so a new box has to be shown by itself.
      k.knopf->show();
      // Copied for the handler, because m refers into a list that ends with this call.
      const std::string id = m.id;
      Gtk::CheckButton* knopf = k.knopf;
      k.verbindung = knopf->signal_toggled().connect([this, knopf, id] {
        if (steuerung_) steuerung_->teilnahmeSetzen(id, knopf->get_active());
      });
    }
    // Also reaches a reused box, so a renamed supermarket shows its new name.
    k.knopf->set_label(m.name);
    if (k.knopf->get_active() != dabei) {
      // set_active emits toggled just as a click does; unblocked, drawing would call
      // teilnahmeSetzen.
      k.verbindung.block();
      k.knopf->set_active(dabei);
      k.verbindung.unblock();
    }
    neu.emplace(m.id, std::move(k));
  }
  // While the sync is not set up the list is empty by choice, and this step would throw away every
  // box. They are kept, hidden with their parent, and matched again after the next setup.
  if (eingerichtet) {
    for (auto& [id, k] : kaestchen_) maerkte_.remove(*k.knopf);
    kaestchen_ = std::move(neu);
  }
  // The parent is the box that also holds the title, so both vanish together.
  maerkte_.get_parent()->set_visible(eingerichtet && !maerkte.empty());

  const std::string zeit = steuerung_->letzteZeit();
  letzte_.set_text(zeit.empty() ? UiUebersetzer::text("sync_noch_nie")
                                : UiUebersetzer::text("sync_letzte", zeit));
  const std::string fehler = steuerung_->letzterFehler();
  fehler_.set_text(UiUebersetzer::text("sync_fehler", fehler));
  fehler_.set_visible(eingerichtet && !fehler.empty());
  jetzt_.set_label(UiUebersetzer::text(steuerung_->laeuft() ? "sync_laeuft" : "sync_jetzt"));
  jetzt_.set_sensitive(eingerichtet && !steuerung_->laeuft());
  // Hides the whole lower block: time, error and both buttons.
  letzte_.get_parent()->set_visible(eingerichtet);
}

}  // namespace korvella
