#pragma once

#include <map>
#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <sigc++/connection.h>

namespace korvella {

namespace sync {
class SyncSteuerung;
}

// The settings' sync section: the server's address, the user name and the password (kept in
// the secret store; only its first and last characters show), the supermarkets that take part,
// "sync now", and the last sync's time and error. Without an open list window (no sync) it
// stays hidden.
class SyncAbschnitt : public Gtk::Box {
 public:
  explicit SyncAbschnitt(sync::SyncSteuerung* steuerung);
  ~SyncAbschnitt() override;

  Gtk::Entry& adresse() { return adresse_; }
  Gtk::Entry& benutzer() { return benutzer_; }
  Gtk::Entry& passwort() { return passwort_; }
  Gtk::Label& passwortZustand() { return passwortZustand_; }
  Gtk::Button& speichern() { return speichern_; }
  Gtk::Button& jetzt() { return jetzt_; }
  Gtk::Button& aufheben() { return aufheben_; }
  Gtk::Label& meldung() { return meldung_; }
  Gtk::Label& letzte() { return letzte_; }
  Gtk::Label& fehler() { return fehler_; }
  // The check box of a supermarket by its id; none when it has none.
  Gtk::CheckButton* supermarkt(const std::string& id);

  // Shows what the sync knows now.
  void zeichnen();

 private:
  void einrichten_();
  Gtk::Box* feldZeile_(const std::string& titel, Gtk::Entry& feld);

  sync::SyncSteuerung* steuerung_;
  bool prueft_ = false;
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  Gtk::Entry adresse_;
  Gtk::Entry benutzer_;
  Gtk::Entry passwort_;
  Gtk::Label passwortZustand_;
  Gtk::Button speichern_;
  Gtk::Label meldung_;
  Gtk::Box maerkte_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Label maerkteTitel_;
  struct Kaestchen {
    Gtk::CheckButton* knopf = nullptr;
    // Blocked while the box shows the stored state: only the user's own toggle is a change.
    sigc::connection verbindung;
  };
  std::map<std::string, Kaestchen> kaestchen_;
  Gtk::Button jetzt_;
  Gtk::Button aufheben_;
  Gtk::Label letzte_;
  Gtk::Label fehler_;
  sigc::connection verbindung_;
};

}  // namespace korvella
