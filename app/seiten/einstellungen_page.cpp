/*
 * Draws the settings page: a column of switches, drop-downs, an info box and the translator
 * choice, followed by the sync section. The constructor builds the widgets for the rows the page
 * can have, then the EinstellungenState, and neuZeichnen() fills and shows the rows the state
 * currently lists. User input travels the other way, from a widget's signal to a setter of state_.
 * When a redraw changes a switch, drop-down or radio button, its signal connection is blocked, so
 * drawing does not come back as input.
 */
#include "seiten/einstellungen_page.hpp"

#include <glibmm/markup.h>

#include "logik/app_einstellungen.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "widgets/plattform_gtk.hpp"
#include "seiten/seiten_register.hpp"
#include "seiten/sync_abschnitt.hpp"
#include "logik/sync/sync_steuerung.hpp"
#include "widgets/formular_feld.hpp"

namespace korvella {

namespace {


Gtk::Label* label(const Glib::ustring& text, const char* klasse) {
  auto* l = Gtk::make_managed<Gtk::Label>(text);
  l->set_xalign(0);
  l->set_line_wrap(true);
  l->get_style_context()->add_class(klasse);
  return l;
}

void klasse(Gtk::Widget& w, const char* k) { w.get_style_context()->add_class(k); }

}  // namespace

// ---- Row controls ----------------------------------------------------------------------------

CompactSwitchTile::CompactSwitchTile() : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 16) {
  klasse(*this, "einstellung-zeile");
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  titel_.set_xalign(0);
  klasse(titel_, "einstellung-titel");
  untertitel_.set_xalign(0);
  klasse(untertitel_, "einstellung-untertitel");
  texte->pack_start(titel_, Gtk::PACK_SHRINK);
  texte->pack_start(untertitel_, Gtk::PACK_SHRINK);
  pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);
  schalter_.set_valign(Gtk::ALIGN_CENTER);
  pack_end(schalter_, Gtk::PACK_SHRINK);
  verbindung_ = schalter_.property_active().signal_changed().connect(
      [this] { geaendert_.emit(schalter_.get_active()); });
  show_all();
}

void CompactSwitchTile::setzen(const SchalterZeile& z) {
  set_name("einstellung-" + std::string(beschreibung(z.id).name));
  titel_.set_text(z.titel);
  untertitel_.set_text(z.untertitel);
  schalter_.get_accessible()->set_name(z.titel);
  // An unchanged value is not set again. For a changed one the signal is held back, as
  // set_active() would emit geaendert_ and report the stored value as a user's choice.
  if (schalter_.get_active() != z.wert) {
    verbindung_.block();
    schalter_.set_active(z.wert);
    verbindung_.unblock();
  }
}

CompactDropdownTile::CompactDropdownTile() : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 16) {
  klasse(*this, "einstellung-zeile");
  titel_.set_xalign(0);
  klasse(titel_, "einstellung-titel");
  pack_start(titel_, Gtk::PACK_EXPAND_WIDGET);
  auswahl_.set_valign(Gtk::ALIGN_CENTER);
  // One width for every drop-down, so the column of controls lines up.
  auswahl_.set_size_request(180, -1);
  pack_end(auswahl_, Gtk::PACK_SHRINK);
  verbindung_ = auswahl_.signal_changed().connect([this] {
    // Gtk gives an empty id when no entry is active, which is passed on as nullopt.
    const Glib::ustring id = auswahl_.get_active_id();
    geaendert_.emit(id.empty() ? std::nullopt : std::optional<std::string>(id));
  });
  show_all();
}

void CompactDropdownTile::setzen(const AuswahlZeile& z) {
  set_name("einstellung-" + std::string(beschreibung(z.id).name));
  titel_.set_text(z.titel);
  auswahl_.get_accessible()->set_name(z.titel);
  // Blocked until the end because clearing, refilling and choosing can each emit a change; a
  // half-filled box would otherwise report nullopt or a value nobody chose.
  verbindung_.block();
  std::vector<std::string> werte;
  for (const auto& e : z.eintraege) werte.push_back(e.wert);
  // Refills when the values or their order differ. With the same values a redraw just sets the
  // choice and does not empty the box.
  if (werte != werte_) {
    auswahl_.remove_all();
    for (const auto& e : z.eintraege) auswahl_.append(e.wert, e.text);
    werte_ = std::move(werte);
  }
  // A stored value that no entry offers shows no choice.
  if (!auswahl_.set_active_id(z.wert)) auswahl_.set_active(-1);
  verbindung_.unblock();
}

// ---- The page --------------------------------------------------------------------------------

EinstellungenPage::EinstellungenPage(AppEinstellungen& einstellungen,
                                     const PraeferenzSpeicher& prefs)
    : FormularSeite("Zur\u00FCck") {
  klasse(*this, "einstellungen-seite");
  set_name("einstellungen-seite");
  klasse(appBar(), "app-bar-farbig");
  appBar().setTitel("Einstellungen");

  auto* spalte = Gtk::make_managed<FormularSpalte>();
  spalte->set_spacing(0);
  spalte->set_margin_top(8);
  spalte->set_margin_bottom(24);
  spalte_ = spalte;
  // This list fixes the order on screen; neuZeichnen() later changes visibility, not position. An
  // Einstellung becomes a switch or a drop-down by its art, a SonderZeile the info box or else the
  // translator choice.
  for (const auto& zeile : einstellungsSeitenZeilen()) {
    if (const auto* id = std::get_if<Einstellung>(&zeile)) {
      if (beschreibung(*id).art == EinstellungArt::schalter) schalterBauen_(*id);
      else auswahlBauen_(*id);
    } else if (std::get<SonderZeile>(zeile) == SonderZeile::infoBox) {
      infoBauen_();
    } else {
      wahlBauen_();
    }
  }
  // Not one of the state's rows, so neuZeichnen() neither hides nor fills it.
  spalte_->pack_start(*Gtk::make_managed<SyncAbschnitt>(sync::SyncSteuerung::aktive()),
                      Gtk::PACK_SHRINK);
  rollen_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen_.add(*spalte);
  // The tiles, info_ and wahl_ are marked no_show_all and are skipped here; neuZeichnen() decides
  // about them.
  rollen_.show_all();
  koerperSetzen(rollen_);

  // Has to exist before neuZeichnen(), which reads its rows and also needs the widgets built
  // above.
  state_ = std::make_unique<EinstellungenState>(einstellungen, prefs,
                                                static_cast<EinstellungenOberflaeche&>(*this));
  neuZeichnen();
}

// Gives ende_ its result even when the page goes away without zurueck(); after zurueck() this is a
// second call.
EinstellungenPage::~EinstellungenPage() { ende_.geben(true); }

// The tile stays hidden until neuZeichnen() finds a row for it. It is filed under the name from
// beschreibung(), the same one neuZeichnen() looks up.
void EinstellungenPage::schalterBauen_(Einstellung id) {
  auto* tile = Gtk::make_managed<CompactSwitchTile>();
  tile->set_no_show_all(true);
  tile->signalGeaendert().connect([this, id](bool wert) { state_->setSchalter(id, wert); });
  schalter_[std::string(beschreibung(id).name)] = tile;
  spalte_->pack_start(*tile, Gtk::PACK_SHRINK);
}

void EinstellungenPage::auswahlBauen_(Einstellung id) {
  auto* tile = Gtk::make_managed<CompactDropdownTile>();
  tile->set_no_show_all(true);
  tile->signalGeaendert().connect(
      [this, id](std::optional<std::string> wert) { state_->setAuswahl(id, wert); });
  auswahlen_[std::string(beschreibung(id).name)] = tile;
  spalte_->pack_start(*tile, Gtk::PACK_SHRINK);
}

void EinstellungenPage::infoBauen_() {
  klasse(info_, "info-box");
  info_.set_name("info-box");
  infoTitel_.set_xalign(0);
  infoTitel_.set_line_wrap(true);
  klasse(infoTitel_, "info-titel");
  infoText_.set_xalign(0);
  infoText_.set_line_wrap(true);
  klasse(infoText_, "info-text");
  info_.pack_start(infoTitel_, Gtk::PACK_SHRINK);
  info_.pack_start(infoText_, Gtk::PACK_SHRINK);
  // The order matters: show_all() first makes the children visible, and once no_show_all is set it
  // would skip the box along with them. After that, hiding and showing info_ itself is enough.
  info_.show_all();
  info_.set_no_show_all(true);
  spalte_->pack_start(info_, Gtk::PACK_SHRINK);
}

void EinstellungenPage::wahlBauen_() {
  wahl_.set_name("uebersetzer-wahl");
  klasse(wahl_, "uebersetzer-wahl");
  wahl_.pack_start(*Gtk::make_managed<Gtk::Separator>(), Gtk::PACK_SHRINK);
  dienste_.set_name("uebersetzer-dienste");
  dienste_.pack_start(*label("Übersetzer", "wahl-ueberschrift"), Gtk::PACK_SHRINK);
  for (auto typ : {UebersetzerTyp::mymemory, UebersetzerTyp::deepl, UebersetzerTyp::libretranslate})
    dienstBauen_(typ);
  dienste_.pack_start(*label("Zugangsschlüssel", "wahl-ueberschrift"), Gtk::PACK_SHRINK);
  for (auto typ : {UebersetzerTyp::deepl, UebersetzerTyp::libretranslate}) schluesselBauen_(typ);
  // Shown on its own before it goes into wahl_, whose show_all() below passes over it; from then
  // on wahlZeichnen_() sets its visibility apart from that of wahl_.
  dienste_.show_all();
  dienste_.set_no_show_all(true);
  wahl_.pack_start(dienste_, Gtk::PACK_SHRINK);
  wahl_.pack_start(*Gtk::make_managed<Gtk::Separator>(), Gtk::PACK_SHRINK);
  wahl_.show_all();
  wahl_.set_no_show_all(true);
  spalte_->pack_start(wahl_, Gtk::PACK_SHRINK);
}

void EinstellungenPage::dienstBauen_(UebersetzerTyp typ) {
  Dienst& d = dienstZeilen_[typ];
  d.zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  klasse(*d.zeile, "dienst-zeile");
  d.knopf = Gtk::make_managed<Gtk::RadioButton>(gruppe_);
  d.knopf->set_name(std::string("dienst-") + std::string(uebersetzerTypName(typ)));
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  texte->pack_start(*label(std::string(uebersetzerAnzeigeName(typ)), "dienst-titel"),
                    Gtk::PACK_SHRINK);
  d.untertitel = label("", "dienst-untertitel");
  texte->pack_start(*d.untertitel, Gtk::PACK_SHRINK);
  d.knopf->add(*texte);
  d.knopf->get_accessible()->set_name(std::string(uebersetzerAnzeigeName(typ)));
  d.zeile->pack_start(*d.knopf, Gtk::PACK_SHRINK);
  // The mail line sits below the radio button: a link inside a button would never get the click.
  d.mail = label("", "dienst-mail");
  d.mail->set_name(std::string("mail-") + std::string(uebersetzerTypName(typ)));
  d.mail->set_track_visited_links(false);
  // Connected ahead of Gtk's default handler (the `false` below), and returning true ends the
  // signal there, so Gtk does not open the link itself and state_ handles the mail.
  d.mail->signal_activate_link().connect(
      [this, typ](const Glib::ustring&) {
        state_->_oeffneEmail(typ);
        return true;
      },
      false);
  d.zeile->pack_start(*d.mail, Gtk::PACK_SHRINK);
  // Changing the service toggles two buttons, the one going off and the one coming on. From
  // mymemory to deepl both handlers run, but the active check lets just the one for deepl reach
  // setUebersetzer().
  d.verbindung = d.knopf->signal_toggled().connect([this, typ] {
    if (dienstZeilen_[typ].knopf->get_active()) state_->setUebersetzer(typ);
  });
  dienste_.pack_start(*d.zeile, Gtk::PACK_SHRINK);
}

void EinstellungenPage::schluesselBauen_(UebersetzerTyp typ) {
  Schluessel& s = schluesselFelder_[typ];
  const std::string name(uebersetzerTypName(typ));
  auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 4);
  klasse(*box, "schluessel-zeile");
  const std::string titel = std::string(uebersetzerAnzeigeName(typ)) + "-API-Key";
  box->pack_start(*label(titel, "einstellung-titel"), Gtk::PACK_SHRINK);
  s.zustand = label("", "einstellung-untertitel");
  s.zustand->set_name("schluessel-zustand-" + name);
  box->pack_start(*s.zustand, Gtk::PACK_SHRINK);
  auto* reihe = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  s.feld = Gtk::make_managed<Gtk::Entry>();
  s.feld->set_name("schluessel-" + name);
  s.feld->set_visibility(false);
  s.feld->set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
  s.feld->set_placeholder_text("Neuen Schlüssel eingeben");
  s.feld->get_accessible()->set_name(titel);
  reihe->pack_start(*s.feld, Gtk::PACK_EXPAND_WIDGET);
  s.speichern = Gtk::make_managed<Gtk::Button>("Speichern");
  s.speichern->set_name("schluessel-speichern-" + name);
  klasse(*s.speichern, "text-knopf");
  reihe->pack_start(*s.speichern, Gtk::PACK_SHRINK);
  box->pack_start(*reihe, Gtk::PACK_SHRINK);
  // The field never holds a stored key: what was typed leaves it as soon as it is taken.
  auto uebernehmen = [this, typ] {
    Gtk::Entry& feld = *schluesselFelder_[typ].feld;
    // Read and cleared before the state is told, so the field is already empty if the call redraws
    // the page. Enter and the button share this path, and an empty field is passed on as an empty
    // string.
    const std::string wert = feld.get_text();
    feld.set_text("");
    state_->setSchluessel(typ, wert);
  };
  s.feld->signal_activate().connect(uebernehmen);
  s.speichern->signal_clicked().connect(uebernehmen);
  dienste_.pack_start(*box, Gtk::PACK_SHRINK);
}

// Hides the state's rows first, so one it no longer lists disappears without being named. A row
// that has no built tile is passed over.
void EinstellungenPage::neuZeichnen() {
  for (auto& [id, t] : schalter_) t->hide();
  for (auto& [id, t] : auswahlen_) t->hide();
  info_.hide();
  wahl_.hide();
  for (const auto& zeile : state_->zeilen()) {
    if (auto* s = std::get_if<SchalterZeile>(&zeile)) {
      if (auto* t = schalter(std::string(beschreibung(s->id).name))) {
        t->setzen(*s);
        t->show();
      }
    } else if (auto* a = std::get_if<AuswahlZeile>(&zeile)) {
      if (auto* t = auswahl(std::string(beschreibung(a->id).name))) {
        t->setzen(*a);
        t->show();
      }
    } else if (auto* i = std::get_if<InfoBox>(&zeile)) {
      infoTitel_.set_text(i->titel);
      infoTitel_.set_visible(!i->titel.empty());
      infoText_.set_text(i->erklaerung);
      infoText_.set_visible(!i->erklaerung.empty());
      info_.show();
    } else {
      wahlZeichnen_(std::get<UebersetzerWahl>(zeile));
      wahl_.show();
    }
  }
}

void EinstellungenPage::wahlZeichnen_(const UebersetzerWahl& wahl) {
  // The radio buttons and the key fields share this box and vanish together; the separators in
  // wahl_ stay.
  dienste_.set_visible(wahl.dienste);
  for (const auto& z : wahl.zeilen) {
    Dienst& d = dienstZeilen_[z.typ];
    d.untertitel->set_text(z.untertitel);
    if (z.mail) {
      // Text, address and URI are escaped because they become markup: a "&" in the URI has to turn
      // into "&amp;" or the markup would not parse.
      d.mail->set_markup(Glib::Markup::escape_text(z.mailText) + "<a href=\"" +
                         Glib::Markup::escape_text(z.mail->uri) + "\">" +
                         Glib::Markup::escape_text(z.mail->adresse) + "</a>");
      // A screen reader names the link by what it says, address included.
      d.mail->get_accessible()->set_name(z.mailText + z.mail->adresse);
    }
    d.mail->set_visible(z.mail.has_value());
    // Just the chosen row is handled, since the radio group switches the old button off. That
    // one's signal is not blocked, but its handler finds it inactive and does nothing.
    if (z.gewaehlt && !d.knopf->get_active()) {
      d.verbindung.block();
      d.knopf->set_active(true);
      d.verbindung.unblock();
    }
  }
  // Writes the state line and leaves the entry alone, so a half-typed key survives a redraw.
  for (const auto& f : wahl.schluessel) schluesselFelder_[f.dienst].zustand->set_text(f.zustand);
}

CompactSwitchTile* EinstellungenPage::schalter(const std::string& id) {
  auto it = schalter_.find(id);
  return it == schalter_.end() ? nullptr : it->second;
}
CompactDropdownTile* EinstellungenPage::auswahl(const std::string& id) {
  auto it = auswahlen_.find(id);
  return it == auswahlen_.end() ? nullptr : it->second;
}
// This and the accessors below expect a service whose widgets were built, as operator[] would add
// an entry without widgets for another one. mymemory has a radio button and a mail label but no
// key field.
Gtk::RadioButton& EinstellungenPage::dienstKnopf(UebersetzerTyp t) { return *dienstZeilen_[t].knopf; }
Gtk::Label& EinstellungenPage::mailLabel(UebersetzerTyp t) { return *dienstZeilen_[t].mail; }
Gtk::Entry& EinstellungenPage::schluesselFeld(UebersetzerTyp t) { return *schluesselFelder_[t].feld; }
Gtk::Label& EinstellungenPage::schluesselZustand(UebersetzerTyp t) {
  return *schluesselFelder_[t].zustand;
}
Gtk::Button& EinstellungenPage::schluesselSpeichern(UebersetzerTyp t) {
  return *schluesselFelder_[t].speichern;
}

void EinstellungenPage::zeigeNachricht(const std::string& text) {
  nachrichten().zeigen(text, kNachrichtDauer);
}

bool EinstellungenPage::urlStarten(const std::string& adresse) {
  return PlattformGtk::urlStarten(adresse);
}

void EinstellungenPage::zurueck() {
  ausDemStapel();
  ende_.geben(true);
}

namespace {

// Initialising this constant registers the page at program start; its value is not read here. The
// factory takes both the settings and their store from the context.
const bool registriert = seiteRegistrieren<EinstellungenAufruf>(
    [](const SeitenKontext& k, EinstellungenAufruf) {
      return std::make_unique<EinstellungenPage>(k.einstellungen, k.einstellungen.speicher());
    });

}  // namespace

}  // namespace korvella
