#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/scrolledwindow.h>

#include "logik/antwort.hpp"
#include "logik/kategorie_seite_state.hpp"
#include "widgets/formular_feld.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/textbereich_feld.hpp"

namespace korvella {

template <typename T>
class OffenerDialog;

// The category page: names and products in the shown languages, the icon grid, and the save
// button with its translation dialogs. It reports only through the opener's callback.
class KategorieSeite : public FormularSeite, private KategorieSeiteOberflaeche {
 public:
  KategorieSeite(KategorieSeiteAufruf aufruf, Verbindungstest test);
  ~KategorieSeite() override;

  // Ends when the page closes.
  Aufgabe<bool> ende() { return ende_.aufgabe(); }

  KategorieSeiteState& zustand() { return *state_; }
  // What the state asks of the page (pictures and tests show its dialogs directly).
  KategorieSeiteOberflaeche& oberflaeche() { return *this; }
  Gtk::Button& speichernKnopf() { return *speichern_; }
  Gtk::Entry& nameFeld(const std::string& code) { return namen_.at(code)->eingabe(); }
  TextbereichFormularFeld& produkteFeld(const std::string& code) { return *produkte_.at(code); }
  Gtk::FlowBox& icons() { return icons_; }

 private:
  // KategorieSeiteOberflaeche
  void neuZeichnen() override;
  bool istAngezeigt() const override { return !geschlossen(); }
  void zeigeNachricht(const std::string& text) override;
  Aufgabe<UebersetzungsWahl> zeigeUebersetzungsDialog(UebersetzungsDialog d) override;
  void zeigeFortschritt(std::optional<FortschrittsAnzeige> f) override;
  Aufgabe<void> zeigeMeldung(MeldungsDialog d) override;
  Aufgabe<SchrittWahl> zeigeSchrittDialog(SchrittDialog d) override;
  void schliessen() override;

  void zurueck() override;
  void felderZeichnen_();
  void schrittZeichnen_();

  Antwort<bool> ende_;
  std::unique_ptr<KategorieSeiteState> state_;
  Gtk::Button* speichern_ = nullptr;
  Gtk::ScrolledWindow rollen_;
  Gtk::Box spalte_{Gtk::ORIENTATION_VERTICAL, 16};
  std::map<std::string, TextFormularFeld*> namen_;
  std::map<std::string, TextbereichFormularFeld*> produkte_;
  Gtk::FlowBox icons_;
  std::vector<Gtk::Button*> iconKnoepfe_;

  // The progress dialog while the automatic translation runs.
  std::shared_ptr<OffenerDialog<bool>> fortschritt_;
  Gtk::ProgressBar* fortschrittBalken_ = nullptr;
  Gtk::Label* fortschrittStatus_ = nullptr;
  Gtk::Label* fortschrittDetail_ = nullptr;
  guint pulsQuelle_ = 0;

  // The open step dialog's widgets that follow the state.
  struct SchrittAnsicht {
    std::string sprache;
    Gtk::Entry* name = nullptr;
    TextbereichFormularFeld* produkte = nullptr;
    Gtk::ProgressBar* balken = nullptr;
    Gtk::Label* status = nullptr;
    std::vector<Gtk::Button*> knoepfe;
  };
  std::optional<SchrittAnsicht> schritt_;
  // Gone with the page's own members, before its dialogs answer from the base's teardown.
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
};


}  // namespace korvella
