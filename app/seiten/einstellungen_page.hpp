#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>
#include <gtkmm/switch.h>

#include "logik/aufgabe.hpp"
#include "logik/einstellungen_state.hpp"
#include "logik/antwort.hpp"
#include "widgets/formular_seite.hpp"

namespace korvella {

class AppEinstellungen;
class PraeferenzSpeicher;

// A switch row: title, subtitle and the switch at its end.
class CompactSwitchTile : public Gtk::Box {
 public:
  CompactSwitchTile();
  Gtk::Switch& schalter() { return schalter_; }
  void setzen(const SchalterZeile& z);
  sigc::signal<void(bool)>& signalGeaendert() { return geaendert_; }

 private:
  Gtk::Label titel_;
  Gtk::Label untertitel_;
  Gtk::Switch schalter_;
  sigc::connection verbindung_;
  sigc::signal<void(bool)> geaendert_;
};

// A drop-down row: the title and the drop-down at its end.
class CompactDropdownTile : public Gtk::Box {
 public:
  CompactDropdownTile();
  Gtk::ComboBoxText& auswahl() { return auswahl_; }
  void setzen(const AuswahlZeile& z);
  // The chosen value; none when the drop-down shows no choice.
  sigc::signal<void(std::optional<std::string>)>& signalGeaendert() { return geaendert_; }

 private:
  Gtk::Label titel_;
  Gtk::ComboBoxText auswahl_;
  std::vector<std::string> werte_;
  sigc::connection verbindung_;
  sigc::signal<void(std::optional<std::string>)> geaendert_;
};

// The settings page. Every control writes its setting at once; the page follows every change
// of the settings, whoever made it. Rows keep their widgets across redraws (only values and
// visibility change), so keyboard focus stays where the user left it.
class EinstellungenPage : public FormularSeite, private EinstellungenOberflaeche {
 public:
  EinstellungenPage(AppEinstellungen& einstellungen, const PraeferenzSpeicher& prefs);
  ~EinstellungenPage() override;

  // Ends when the page closes.
  Aufgabe<bool> ende() { return ende_.aufgabe(); }

  EinstellungenState& zustand() { return *state_; }
  // The row of a switch or drop-down by its setting ("mehrsprachig", "chipsSortierung", ...).
  CompactSwitchTile* schalter(const std::string& id);
  CompactDropdownTile* auswahl(const std::string& id);
  Gtk::Box& infoBox() { return info_; }
  Gtk::Label& infoTitel() { return infoTitel_; }
  Gtk::Label& infoText() { return infoText_; }
  Gtk::Box& uebersetzerWahl() { return wahl_; }
  Gtk::Box& uebersetzerDienste() { return dienste_; }
  Gtk::RadioButton& dienstKnopf(UebersetzerTyp typ);
  Gtk::Label& mailLabel(UebersetzerTyp typ);
  Gtk::Entry& schluesselFeld(UebersetzerTyp typ);
  Gtk::Label& schluesselZustand(UebersetzerTyp typ);
  Gtk::Button& schluesselSpeichern(UebersetzerTyp typ);
  Gtk::ScrolledWindow& rollen() { return rollen_; }

 private:
  struct Dienst {
    Gtk::Box* zeile = nullptr;
    Gtk::RadioButton* knopf = nullptr;
    Gtk::Label* untertitel = nullptr;
    Gtk::Label* mail = nullptr;
    sigc::connection verbindung;
  };
  struct Schluessel {
    Gtk::Label* zustand = nullptr;
    Gtk::Entry* feld = nullptr;
    Gtk::Button* speichern = nullptr;
  };

  // EinstellungenOberflaeche
  void neuZeichnen() override;
  bool istAngezeigt() const override { return !geschlossen(); }
  void zeigeNachricht(const std::string& text) override;
  bool urlStarten(const std::string& adresse) override;

  void zurueck() override;
  void schalterBauen_(Einstellung id);
  void auswahlBauen_(Einstellung id);
  void infoBauen_();
  void wahlBauen_();
  void dienstBauen_(UebersetzerTyp typ);
  void schluesselBauen_(UebersetzerTyp typ);
  void wahlZeichnen_(const UebersetzerWahl& wahl);

  Antwort<bool> ende_;
  std::unique_ptr<EinstellungenState> state_;
  Gtk::ScrolledWindow rollen_;
  Gtk::Box* spalte_ = nullptr;
  std::map<std::string, CompactSwitchTile*> schalter_;
  std::map<std::string, CompactDropdownTile*> auswahlen_;
  Gtk::Box info_{Gtk::ORIENTATION_VERTICAL, 4};
  Gtk::Label infoTitel_;
  Gtk::Label infoText_;
  Gtk::Box wahl_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Box dienste_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::RadioButtonGroup gruppe_;
  std::map<UebersetzerTyp, Dienst> dienstZeilen_;
  std::map<UebersetzerTyp, Schluessel> schluesselFelder_;
};

}  // namespace korvella
