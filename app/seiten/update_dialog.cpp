#include "seiten/update_dialog.hpp"

#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "logik/antwort.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "widgets/plattform_gtk.hpp"
#include "seiten/seiten_modale.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/modal.hpp"
#include "widgets/seiten_stapel.hpp"

namespace korvella {

namespace {

// Answers "Später" if it goes away unanswered (its page closed), so the check never waits on.
class UpdateKarte : public DialogKarte {
 public:
  explicit UpdateKarte(std::shared_ptr<Antwort<bool>> antwort)
      : DialogKarte("Update verfügbar"), antwort_(std::move(antwort)) {}
  ~UpdateKarte() override { antwort_->geben(false); }

 private:
  std::shared_ptr<Antwort<bool>> antwort_;
};

Gtk::Label* textLabel(const Glib::ustring& text) {
  auto* l = Gtk::make_managed<Gtk::Label>(text);
  l->set_xalign(0);
  l->set_line_wrap(true);
  l->get_style_context()->add_class("dialog-text");
  return l;
}

class UpdateOberflaecheGtk : public UpdateOberflaeche, public sigc::trackable {
 public:
  explicit UpdateOberflaecheGtk(Gtk::Widget& wurzel) : wurzel_(&wurzel) {
    // A lambda is not tracked by sigc::trackable: the connection must end with this object.
    verbindung_ = wurzel.signal_unrealize().connect([this] { wurzel_ = nullptr; });
  }
  ~UpdateOberflaecheGtk() override { verbindung_.disconnect(); }
  bool istAngezeigt() const override { return wurzel_ != nullptr; }
  Aufgabe<bool> _showUpdateDialog(UpdateDialog d) override {
    Gtk::Widget* seite = wurzel_;
    if (auto* stapel = dynamic_cast<SeitenStapel*>(wurzel_)) seite = &stapel->aktuelleSeite();
    if (seite == nullptr) return Aufgabe<bool>::fertigMit(false);
    return zeigeUpdateDialog(*seite, std::move(d));
  }
  bool urlStarten(const std::string& adresse) override { return PlattformGtk::urlStarten(adresse); }

 private:
  Gtk::Widget* wurzel_;
  sigc::connection verbindung_;
};

}  // namespace

Aufgabe<bool> zeigeUpdateDialog(Gtk::Widget& seite, UpdateDialog d) {
  ModalEbene* ebene = modaleEbeneVon(seite);
  if (ebene == nullptr) return Aufgabe<bool>::fertigMit(false);
  auto antwort = std::make_shared<Antwort<bool>>();
  auto* karte = Gtk::make_managed<UpdateKarte>(antwort);
  karte->get_style_context()->add_class("update-dialog");
  karte->set_name("update-dialog");
  auto* icon = materialIconLabel(materialIcon("system_update"), 28);
  icon->get_style_context()->add_class("update-icon");
  karte->kopf().pack_start(*icon, Gtk::PACK_SHRINK);
  karte->kopf().reorder_child(*icon, 0);
  karte->inhalt().pack_start(*textLabel("Eine neue Version (" + d.version + ") ist verfügbar."),
                             Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*textLabel("Möchten Sie die App jetzt aktualisieren?"),
                             Gtk::PACK_SHRINK);
  karte->show_all();

  auto& spaeter = karte->aktion("Später");
  spaeter.set_name("update-spaeter");
  Gtk::Button* jetzt = nullptr;
  if (d.downloadLinux) {
    jetzt = &karte->aktion("Jetzt aktualisieren");
    jetzt->set_name("update-jetzt");
  }
  // Not closed by a tap beside it: the user decides.
  Modal& modal = ebene->oeffnen(ModalArt::dialog, *karte, [] {});
  auto beenden = [ebene, &modal, antwort](bool wert) {
    ebene->schliessen(modal);
    antwort->geben(wert);
  };
  spaeter.signal_clicked().connect([beenden] { beenden(false); });
  if (jetzt) jetzt->signal_clicked().connect([beenden] { beenden(true); });
  return antwort->aufgabe();
}

std::shared_ptr<UpdateOberflaeche> updateOberflaecheFuer(Gtk::Widget& wurzel) {
  return std::make_shared<UpdateOberflaecheGtk>(wurzel);
}

namespace {

// The platform starts the check; the dialog it may show lives here, above the platform.
const bool registriert = (PlattformGtk::setUpdatePruefung([](const PraeferenzSpeicher& speicher) {
                            // The dialog needs the program's window; outside the program
                            // there is nobody to ask.
                            auto* wurzel = dynamic_cast<Gtk::Widget*>(SeitenStapel::imFenster());
                            if (wurzel == nullptr) return;
                            try {
                              _checkForUpdates(speicher, updateOberflaecheFuer(*wurzel));
                            } catch (const SpeicherFehler&) {
                              // No store, no address: nothing to check.
                            }
                          }),
                          true);

}  // namespace

}  // namespace korvella
