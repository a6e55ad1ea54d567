#include "seiten/korvella_page.hpp"
#include "seiten/austausch_dialoge.hpp"

#include "logik/ui_uebersetzer.hpp"

#include <algorithm>
#include <set>

#include <glibmm/main.h>
#include <gtkmm/adjustment.h>
#include <sigc++/adaptors/track_obj.h>

#include "logik/app_einstellungen.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/sync/sync_steuerung.hpp"
#include "widgets/plattform_gtk.hpp"
#include "seiten/beschaedigt_ansicht.hpp"
#include "seiten/liste_drucken.hpp"
#include "seiten/seiten_register.hpp"
#include "widgets/kategorie_section.hpp"
#include "widgets/farb_stil.hpp"
#include "widgets/fortschrittskreis.hpp"
#include "widgets/kurznachricht.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/supermarkt_leiste.hpp"
#include "widgets/tastatur.hpp"

namespace korvella {

KorvellaPage::KorvellaPage(AppEinstellungen& e)
    : KorvellaPage(e, e.speicher(), std::make_unique<PlattformGtk>(e.speicher())) {}

KorvellaPage::KorvellaPage(AppEinstellungen& e, PraeferenzSpeicher& speicher,
                           std::unique_ptr<Plattform> plattform)
    : einstellungen(e), eigenePlattform_(std::move(plattform)) {
  einrichten_(speicher, *eigenePlattform_);
}

KorvellaPage::KorvellaPage(AppEinstellungen& e, PraeferenzSpeicher& speicher, Plattform& plattform)
    : einstellungen(e) {
  einrichten_(speicher, plattform);
}

void KorvellaPage::einrichten_(PraeferenzSpeicher& speicher, Plattform& plattform) {
  plattform_ = &plattform;
  bestand_ = std::make_unique<ListenBestand>(speicher);
  state_ = std::make_unique<KorvellaPageState>(einstellungen, *bestand_, *this, plattform);
  austauschAnbinden(*this);
  // Saves started "without waiting" run when the main loop is idle.
  state_->setSpeicherPlaner(sigc::track_obj(
      [this](KorvellaPageState::SpeicherAuftrag auftrag) {
        ausstehend_.push_back(std::move(auftrag));
        speichernPlanen_();
      },
      *this));
  // A store locked by another process fails a write at once instead of freezing the window;
  // the store keeps the change and tries again on a timer.
  speicher.setWarteZeit(kSchreibWarteZeit);
  bestand_->setWiederholPlaner(sigc::track_obj(
      [this](std::chrono::milliseconds pause, ListenBestand::SpeicherAuftrag auftrag) {
        wiederholung_ = Glib::signal_timeout().connect(
            [auftrag = std::move(auftrag)] {
              auftrag();
              return false;
            },
            static_cast<unsigned>(pause.count()));
      },
      *this));
  speicherStand_ = bestand_->signalSpeicherStand().connect([this] { neuZeichnen(); });
  syncAnbinden_();
  einstellungenStand_ = einstellungen.signalSpeicherStand().connect([this] {
    if (einstellungen.nichtGespeichert() && !einstellungenWiederholung_.connected())
      einstellungenNachholenPlanen_(ListenBestand::kErstePause);
    neuZeichnen();
  });
  aufbauen_();
}

KorvellaPage::~KorvellaPage() {
  angezeigt_ = false;
  tasten_.reset();
  zeichnenIdle_.disconnect();
  bauIdle_.disconnect();
  // Flows waiting for a dialog end now (they see the page is gone); then nothing that is
  // pending may be lost.
  modale_.alleAbbrechen();
  // A running sync ends before the store goes; it may still store what it fetched.
  syncVerbindung_.disconnect();
  sync_.reset();
  speichernAbschliessen();
  speicherStand_.disconnect();
  wiederholung_.disconnect();
  einstellungenStand_.disconnect();
  einstellungenWiederholung_.disconnect();
  // One last try for changes that could not be stored, waiting a little longer for a busy
  // store; should that fail, the store has already waited its time.
  PraeferenzSpeicher& speicher = bestand_->speicher();
  const auto warteZeit = speicher.warteZeit();
  speicher.setWarteZeit(kSchliessenWarteZeit);
  bestand_->allesSchreiben();
  einstellungen.nachholen();
  speicher.setWarteZeit(warteZeit);
  // The widgets are being destroyed with the page; only the state needs an orderly end.
  state_.reset();
}

namespace {

// Runs `was` once at idle priority, after the redraw and the frame GTK has been asked for,
// unless it is planned already.
void imLeerlaufPlanen(sigc::connection& geplant, const sigc::slot<void()>& was) {
  if (geplant.connected()) return;
  geplant = Glib::signal_idle().connect(
      [was] {
        was();
        return false;
      },
      Glib::PRIORITY_DEFAULT_IDLE);
}

}  // namespace

void KorvellaPage::einstellungenNachholenPlanen_(std::chrono::milliseconds pause) {
  einstellungenPause_ = pause;
  einstellungenWiederholung_ =
      Glib::signal_timeout().connect(sigc::mem_fun(*this, &KorvellaPage::einstellungenNachholen_),
                                     static_cast<unsigned>(pause.count()));
}

bool KorvellaPage::einstellungenNachholen_() {
  // Another round after a longer pause; this one ends.
  if (!einstellungen.nachholen())
    einstellungenNachholenPlanen_(std::min(einstellungenPause_ * 2, ListenBestand::kLaengstePause));
  return false;
}

void KorvellaPage::speichernPlanen_() {
  // A slow disk never holds up the picture of a change.
  imLeerlaufPlanen(speichernIdle_, [this] { speichernAbschliessen(); });
}

bool KorvellaPage::speichernAusstehend() const { return !ausstehend_.empty(); }

void KorvellaPage::speichernAbschliessen() {
  speichernIdle_.disconnect();
  // A write may queue another one; run until none is left.
  while (!ausstehend_.empty()) {
    auto auftraege = std::move(ausstehend_);
    ausstehend_.clear();
    for (auto& a : auftraege) a();
  }
}

// ---- Building -------------------------------------------------------------------------------

void KorvellaPage::aufbauen_() {
  get_style_context()->add_class("korvella-page");
  get_style_context()->add_class("seite");
  set_name("korvella-page");

  // No cross-fade: the list replaces the progress indicator in the very next frame.
  ansichten_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_NONE);
  add(ansichten_);

  // Loading: only the progress indicator.
  laden_ = Gtk::make_managed<Fortschrittskreis>();
  laden_->set_halign(Gtk::ALIGN_CENTER);
  laden_->set_valign(Gtk::ALIGN_CENTER);
  ansichten_.add(*laden_, "laden");

  beschaedigt_ = Gtk::make_managed<BeschaedigtAnsicht>();
  beschaedigt_->setFortfahren([this] {
    const Sicherung s = state_->mitLeererListeFortfahren();
    if (!s.ok()) beschaedigt_->fehlerZeigen(s.fehler);
    neuZeichnen();
  });
  beschaedigt_->setZurueck([this] { state_->reparaturVerlassen(); });
  ansichten_.add(*beschaedigt_, "beschaedigt");

  // The list.
  appBar_ = Gtk::make_managed<ListenAppBar>();
  spalte_.pack_start(*appBar_, Gtk::PACK_SHRINK);

  nichtGespeichert_.set_name("nicht-gespeichert");
  nichtGespeichert_.get_style_context()->add_class("nicht-gespeichert-banner");
  nichtGespeichertText_.set_line_wrap(true);
  nichtGespeichertText_.set_xalign(0);
  nichtGespeichert_.pack_start(nichtGespeichertText_, Gtk::PACK_EXPAND_WIDGET);
  nochmalSpeichern_.set_name("nochmal-speichern");
  nochmalSpeichern_.set_valign(Gtk::ALIGN_CENTER);
  nochmalSpeichern_.signal_clicked().connect([this] {
    bestand_->nachholen();
    einstellungen.nachholen();
  });
  nichtGespeichert_.pack_start(nochmalSpeichern_, Gtk::PACK_SHRINK);
  nichtGespeichert_.show_all();
  nichtGespeichert_.set_no_show_all(true);
  nichtGespeichert_.hide();
  spalte_.pack_start(nichtGespeichert_, Gtk::PACK_SHRINK);
  appBar_->flagge().signal_clicked().connect([this] { state_->_spracheAendern(); });
  appBar_->wach().signal_clicked().connect([this] { state_->_toggleWakelock(); });
  appBar_->auswahl().signal_clicked().connect([this] { state_->_toggleAuswahlModus(); });
  appBar_->suchen().signal_clicked().connect([this] { state_->_artikelSucheOeffnen(); });
  appBar_->filter().setGewaehlt([this](const std::string& wert) {
    for (const auto& f : state_->filterEintraege())
      if (std::to_string(static_cast<int>(f.filter)) == wert) state_->setKategorieFilter(f.filter);
  });
  appBar_->menue().setGewaehlt([this](const std::string& wert) { menueGewaehlt_(wert); });

  // Without supermarkets.
  keinSupermarkt_.set_halign(Gtk::ALIGN_CENTER);
  keinSupermarkt_.set_valign(Gtk::ALIGN_CENTER);
  keinSupermarkt_.get_style_context()->add_class("leer-hinweis");
  auto* laden = materialIconLabel(materialIcon("store"), 64);
  laden->get_style_context()->add_class("leer-icon");
  keinSupermarkt_.pack_start(*laden, Gtk::PACK_SHRINK);
  keinSupermarktText_.get_style_context()->add_class("leer-text");
  keinSupermarkt_.pack_start(keinSupermarktText_, Gtk::PACK_SHRINK);
  supermaerkteVerwalten_.get_style_context()->add_class("suggested-action");
  supermaerkteVerwalten_.set_halign(Gtk::ALIGN_CENTER);
  supermaerkteVerwalten_.signal_clicked().connect([this] { menueGewaehlt_(std::string(seiten::kSupermaerkte.id)); });
  keinSupermarkt_.pack_start(supermaerkteVerwalten_, Gtk::PACK_SHRINK);
  koerper_.add(keinSupermarkt_, "kein-supermarkt");

  leiste_ = Gtk::make_managed<SupermarktLeiste>();
  leiste_->setGewaehlt([this](const std::string& id) { state_->_supermarktWechseln(id); });
  leiste_->set_no_show_all(true);
  inhalt_.pack_start(*leiste_, Gtk::PACK_SHRINK);

  banner_.get_style_context()->add_class("uebersetzungs-banner");
  banner_.pack_start(*Gtk::make_managed<Fortschrittskreis>(20), Gtk::PACK_SHRINK);
  banner_.pack_start(bannerText_, Gtk::PACK_SHRINK);
  banner_.show_all();
  banner_.set_no_show_all(true);
  banner_.hide();
  inhalt_.pack_start(banner_, Gtk::PACK_SHRINK);

  scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller_.get_style_context()->add_class("listen-scroller");
  sectionsBox_.get_style_context()->add_class("sections");
  // Room at the end so the add button never covers the last row.
  sectionsBox_.set_margin_bottom(88);
  scroller_.add(sectionsBox_);
  // Scrolling, a grown list, a taller window or an unfolded section may bring missing rows
  // into view.
  scroller_.get_vadjustment()->signal_value_changed().connect([this] { zeilenBauenPlanen_(); });
  scroller_.get_vadjustment()->signal_changed().connect([this] { zeilenBauenPlanen_(); });
  listenStapel_.add(scroller_, "liste");

  leer_.set_halign(Gtk::ALIGN_CENTER);
  leer_.set_valign(Gtk::ALIGN_CENTER);
  leer_.get_style_context()->add_class("leer-hinweis");
  auto* wagen = materialIconLabel(materialIcon("shopping_cart"), 64);
  wagen->get_style_context()->add_class("leer-icon");
  leer_.pack_start(*wagen, Gtk::PACK_SHRINK);
  leerText_.get_style_context()->add_class("leer-text");
  leer_.pack_start(leerText_, Gtk::PACK_SHRINK);
  leerHinweis_.get_style_context()->add_class("leer-hinweis-text");
  leerHinweis_.set_line_wrap(true);
  leerHinweis_.set_justify(Gtk::JUSTIFY_CENTER);
  leer_.pack_start(leerHinweis_, Gtk::PACK_SHRINK);
  listenStapel_.add(leer_, "leer");
  inhalt_.pack_start(listenStapel_, Gtk::PACK_EXPAND_WIDGET);
  koerper_.add(inhalt_, "inhalt");
  spalte_.pack_start(koerper_, Gtk::PACK_EXPAND_WIDGET);

  // Bottom panel; the add button floats over its right end.
  panel_.get_style_context()->add_class("unteres-panel");
  verschieben_.get_style_context()->add_class("seitenfarbe-hg");
  verschieben_.get_style_context()->add_class("verschieben-knopf");
  auto* vbox = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  vbox->pack_start(*materialIconLabel(materialIcon("drive_file_move"), 20), Gtk::PACK_SHRINK);
  vbox->pack_start(verschiebenText_, Gtk::PACK_SHRINK);
  vbox->set_halign(Gtk::ALIGN_CENTER);
  verschieben_.add(*vbox);
  verschieben_.signal_clicked().connect([this] { state_->_artikelVerschieben(); });
  panel_.pack_start(verschieben_, Gtk::PACK_EXPAND_WIDGET);
  gesamt_.get_style_context()->add_class("gesamt");
  gesamt_.set_xalign(0);
  panel_.pack_start(gesamt_, Gtk::PACK_EXPAND_WIDGET);
  panel_.show_all();
  panel_.set_no_show_all(true);
  spalte_.pack_start(panel_, Gtk::PACK_SHRINK);
  ansichten_.add(spalte_, "liste");
  ansichten_.show_all();
  ansichten_.set_visible_child("laden");

  fab_ = fab(materialIcon("add"), UiUebersetzer::text("tooltip_artikel_hinzufuegen"));
  fab_->get_style_context()->add_class("seitenfarbe-hg");
  fab_->set_name("artikel-hinzufuegen");
  fab_->signal_clicked().connect([this] { state_->_artikelHinzufuegenMitDialog(); });
  fab_->set_no_show_all(true);
  add_overlay(*fab_);

  nachrichten_ = Gtk::make_managed<Kurznachrichten>();
  add_overlay(*nachrichten_);
  set_overlay_pass_through(*nachrichten_, true);
  tastenAnbinden_();
}

// ---- Redraw ---------------------------------------------------------------------------------

void KorvellaPage::on_map() {
  Gtk::Overlay::on_map();
  if (!std::exchange(ersteAnzeige_, false)) return;
  // Registers the translator, listens to the settings and loads; the load's redraw follows
  // before the first frame is painted.
  state_->beimErstenAnzeigen();
  neuZeichnen();
  sync_->starten();
}

void KorvellaPage::neuZeichnen() {
  if (!angezeigt_ || zeichnenIdle_.connected()) return;
  // Before GTK lays out and paints the next frame, and only once for many changes.
  zeichnenIdle_ = Glib::signal_idle().connect(
      [this] {
        zeichnen_();
        return false;
      },
      Glib::PRIORITY_HIGH_IDLE);
}

void KorvellaPage::jetztZeichnen() {
  zeichnenIdle_.disconnect();
  zeichnen_();
}

std::string KorvellaPage::ansicht() const {
  const std::string oben = const_cast<Gtk::Stack&>(ansichten_).get_visible_child_name();
  if (oben != "liste") return oben;
  const std::string koerper = const_cast<Gtk::Stack&>(koerper_).get_visible_child_name();
  if (koerper != "inhalt") return koerper;
  return const_cast<Gtk::Stack&>(listenStapel_).get_visible_child_name();
}

void KorvellaPage::zeichnen_() {
  zeichnenIdle_.disconnect();
  KorvellaPageState& s = *state_;
  nichtGespeichertZeichnen_();
  if (const auto& kaputt = s.zuReparieren()) {
    beschaedigt_->zeigen(*kaputt, s.sicherungsVerzeichnis(), einstellungen.aktuelleSprache(),
                         !s.beschaedigteListe());
    ansichten_.set_visible_child("beschaedigt");
    fab_->hide();
    return;
  }
  if (s._laedt) {
    ansichten_.set_visible_child("laden");
    fab_->hide();
    return;
  }
  const ListenAnsicht ansicht = s.ansicht();
  seitenFarbeSetzen(ansicht.farbe);

  appBar_->aktualisieren(s.appBar());
  fab_->set_tooltip_text(UiUebersetzer::text("tooltip_artikel_hinzufuegen"));
  fab_->get_accessible()->set_name(fab_->get_tooltip_text());
  appBar_->suchen().set_sensitive(seiteVorhanden(ArtikelSucheEingaben::kSeite));
  std::vector<MenueZeile> filter;
  for (const auto& f : s.filterEintraege())
    filter.push_back({false, std::to_string(static_cast<int>(f.filter)), f.text, "", f.aktiv});
  appBar_->filter().setZeilen(filter);
  std::vector<MenueZeile> menue;
  for (const auto& m : s.hauptMenue()) {
    menue.push_back({m.trenner, m.wert, m.text, m.icon, false, m.rot, m.aktiv});
  }
  syncMenue_(menue);
  appBar_->menue().setZeilen(menue);

  if (s.keinSupermarkt()) {
    keinSupermarktText_.set_text(s.text("kein_supermarkt"));
    supermaerkteVerwalten_.set_label(s.text("supermaerkte_verwalten"));
    supermaerkteVerwalten_.set_sensitive(seiteVorhanden(seiten::kSupermaerkte.id));
    koerper_.set_visible_child("kein-supermarkt");
  } else {
    koerper_.set_visible_child("inhalt");
    leiste_->set_visible(s.supermarktLeisteSichtbar());
    if (s.supermarktLeisteSichtbar()) {
      leiste_->show_all();
      leiste_->aktualisieren(s.supermarktChips());
    }
    if (const auto banner = s.uebersetzungsBanner()) {
      bannerText_.set_text(*banner);
      banner_.show();
    } else {
      banner_.hide();
    }
    sectionsZeichnen_(ansicht);
    if (ansicht.gefilterteKategorien.empty()) {
      leerText_.set_text(s.text("einkaufsliste_leer"));
      leerHinweis_.set_text(s.text("tippen_plus_hinzufuegen"));
      listenStapel_.set_visible_child("leer");
    } else {
      listenStapel_.set_visible_child("liste");
    }
  }
  panelZeichnen_();
  fab_->show();
  fab_->set_sensitive(seiteVorhanden(ArtikelHinzufuegenAufruf::kSeite));
  ansichten_.set_visible_child("liste");
}

void KorvellaPage::sectionsZeichnen_(const ListenAnsicht& ansicht) {
  std::size_t budget = kZeilenSofort;
  std::vector<KategorieSection*> neu;
  neu.reserve(ansicht.gefilterteKategorien.size());
  // sections_ also keeps the sections not shown at the moment, with their rows and chips: a
  // switch of supermarket or filter often brings them back.
  std::set<std::string> gezeigt;
  for (const Kategorie* k : ansicht.gefilterteKategorien) {
    // Imported data may hold two categories with one id; each still gets its own section.
    std::string schluessel = k->id;
    for (int n = 1; gezeigt.contains(schluessel); ++n)
      schluessel = k->id + '\x1f' + std::to_string(n);
    auto& section = sections_[schluessel];
    if (!section) section = std::make_unique<KategorieSection>(*this);
    section->aktualisieren(state_->sectionDaten(*k, ansicht.artikelJeKategorie), &budget);
    neu.push_back(section.get());
    gezeigt.insert(std::move(schluessel));
  }
  for (auto& [id, s] : sections_)
    if (!gezeigt.contains(id) && s->get_parent() != nullptr) sectionsBox_.remove(*s);
  // Only as many kept as there are categories.
  if (sections_.size() > std::max(ansicht.sortierteKategorien.size(), gezeigt.size()))
    std::erase_if(sections_, [&](const auto& e) { return !gezeigt.contains(e.first); });
  for (std::size_t i = 0; i < neu.size(); ++i) {
    KategorieSection* s = neu[i];
    if (s->get_parent() == nullptr) {
      sectionsBox_.pack_start(*s, Gtk::PACK_SHRINK);
      s->show();
    }
    if (i >= reihenfolge_.size() || reihenfolge_[i] != s)
      sectionsBox_.reorder_child(*s, static_cast<int>(i));
  }
  reihenfolge_ = std::move(neu);
  zeilenBauenPlanen_();
}

void KorvellaPage::zeilenBauenPlanen_() {
  // The check sees this frame's layout, and every batch is painted before the next one.
  imLeerlaufPlanen(bauIdle_, [this] { zeilenWeiterBauen_(); });
}

void KorvellaPage::zeilenWeiterBauen_() {
  // Sections are filled top to bottom: the first one that misses rows a user could see.
  KategorieSection* section = nullptr;
  for (KategorieSection* s : reihenfolge_) {
    if (s->fehltSichtbar()) {
      section = s;
      break;
    }
  }
  // Hidden or not laid out yet: showing it changes the scroll range, which brings us back.
  if (section == nullptr || !scroller_.get_mapped() || section->get_allocated_height() <= 1)
    return;
  const auto lage = scroller_.get_vadjustment();
  int x = 0;
  int unten = 0;
  section->translate_coordinates(sectionsBox_, 0, section->get_allocated_height(), x, unten);
  // Its end is more than a screen below what is shown; scrolling closer builds on.
  if (unten > lage->get_value() + 2 * lage->get_page_size()) return;
  std::size_t budget = kZeilenJeSchritt;
  section->weiterBauen(budget, section->erledigtOffen());
  zeilenBauenPlanen_();
}

void KorvellaPage::panelZeichnen_() {
  const UnteresPanel p = state_->unteresPanel();
  panel_.set_visible(p.sichtbar && !state_->keinSupermarkt());
  verschieben_.set_visible(p.verschiebenKnopf);
  verschieben_.set_sensitive(p.verschiebenAktiv);
  gesamt_.set_visible(!p.verschiebenKnopf);
  if (p.verschiebenKnopf) {
    verschiebenText_.set_text(p.text);
    verschieben_.get_accessible()->set_name(p.text);
  } else {
    gesamt_.set_text(p.text);
  }
}

void KorvellaPage::nichtGespeichertZeichnen_() {
  const bool zeigen = !bestand_->nichtGespeichert().empty() || einstellungen.nichtGespeichert();
  if (zeigen) {
    // A full disk or a read-only folder is said as such: retrying alone will not help there.
    const SchreibHindernis h = bestand_->speicher().letztesHindernis();
    nichtGespeichertText_.set_text(state_->text(
        h == SchreibHindernis::voll                ? "aenderungen_nicht_gespeichert_voll"
        : h == SchreibHindernis::schreibgeschuetzt ? "aenderungen_nicht_gespeichert_schreibgeschuetzt"
                                                   : "aenderungen_nicht_gespeichert"));
    nochmalSpeichern_.set_label(state_->text("erneut_speichern"));
  }
  nichtGespeichert_.set_visible(zeigen);
}

KategorieSection* KorvellaPage::section(const std::string& kategorieId) {
  auto it = sections_.find(kategorieId);
  // Kept but not shown is no section of the list.
  if (it == sections_.end() || it->second->get_parent() == nullptr) return nullptr;
  return it->second.get();
}

std::vector<KategorieSection*> KorvellaPage::sections() { return reihenfolge_; }

void KorvellaPage::menueGewaehlt_(const std::string& wert) {
  // Like Ctrl+Z: the message of the change taken back goes too.
  if (wert == menue::kRueckgaengig)
    rueckgaengig();
  else if (!syncMenueGewaehlt_(wert))
    state_->menueGewaehlt(wert);
}

bool KorvellaPage::on_focus(Gtk::DirectionType richtung) {
  // While a dialog is open, Tab moves only through it.
  if (Modal* oben = modale_.oben()) return oben->child_focus(richtung);
  return Gtk::Overlay::on_focus(richtung);
}

void KorvellaPage::zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) {
  nachrichten_->zeigen(text, dauer);
}

void KorvellaPage::zeigeNachrichtMitAktion(const std::string& text,
                                           std::chrono::milliseconds dauer,
                                           const std::string& aktionText,
                                           std::function<void()> aktion,
                                           std::function<void()> ende) {
  nachrichten_->zeigen(text, dauer, aktionText, std::move(aktion), std::move(ende));
}

void KorvellaPage::listeDrucken() { korvella::listeDrucken(*this); }

bool KorvellaPage::rueckgaengig() {
  if (!state_->rueckgaengigMachen()) return false;
  nachrichten_->schliessen();
  return true;
}

// ---- Section actions ------------------------------------------------------------------------

void KorvellaPage::onToggleErledigt(const std::string& id) { state_->onToggleErledigt(id); }
void KorvellaPage::onLoeschen(const std::string& id) { state_->onLoeschen(id); }
void KorvellaPage::onAnzahlAendern(const std::string& id, long long delta) {
  state_->onAnzahlAendern(id, delta);
}
void KorvellaPage::onBearbeiten(const std::string& id) { state_->onBearbeiten(id); }
void KorvellaPage::onFarbeAendern(const std::string& id) { state_->_farbeAendernDialog(id); }
void KorvellaPage::onAuswahlUmschalten(const std::string& id) {
  state_->_artikelAuswahlUmschalten(id);
}

namespace {
const Kategorie* kategorieMitId(const std::vector<Kategorie>& kategorien, const std::string& id) {
  for (const auto& k : kategorien)
    if (k.id == id) return &k;
  return nullptr;
}
}  // namespace

void KorvellaPage::onProduktHinzufuegen(const std::string& kategorieId, const std::string& produkt) {
  if (const Kategorie* k = kategorieMitId(state_->_kategorien, kategorieId))
    state_->_artikelHinzufuegen(produkt, k->name);
}
void KorvellaPage::onProduktEntfernen(const std::string& kategorieId, const std::string& produkt) {
  state_->onProduktEntfernen(kategorieId, produkt);
}
void KorvellaPage::onKategorieBearbeiten(const std::string& kategorieId) {
  if (const Kategorie* k = kategorieMitId(state_->_kategorien, kategorieId))
    state_->_kategorieBearbeiten(*k);
}
void KorvellaPage::onKategorieLoeschen(const std::string& kategorieId) {
  if (const Kategorie* k = kategorieMitId(state_->_kategorien, kategorieId))
    state_->_kategorieLoeschen(*k);
}
void KorvellaPage::onReorder(const std::string& kategorieId, int alt, int neu) {
  const Kategorie* k = kategorieId == kOhneKategorie ? &ohneKategorie()
                                                     : kategorieMitId(state_->_kategorien, kategorieId);
  if (k) state_->onReorder(k->name, static_cast<std::size_t>(alt), static_cast<std::size_t>(neu));
}
bool KorvellaPage::kannBearbeiten() const {
  return seiteVorhanden(ArtikelBearbeitenEingaben::kSeite);
}
bool KorvellaPage::kannKategorieBearbeiten() const {
  return seiteVorhanden(KategorieSeiteAufruf::kSeite);
}

}  // namespace korvella
