/*
 * Declares a page that is its own state's user interface: the public part is for whoever opens the
 * page and waits for its end, while the dialog and drawing functions are private overrides that
 * state_ reaches through the base class. The constructor sets up state_ and the widgets, and the
 * accessors rely on that without checking for null.
 */
#pragma once

#include <memory>

#include <gtkmm/button.h>

#include "logik/antwort.hpp"
#include "logik/kategorien_verwaltung_state.hpp"
#include "seiten/seiten_register.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/verwaltungs_liste.hpp"

namespace korvella {

// Category management: the categories as cards to drag, edit, delete, merge, export and import.
class KategorienVerwaltungSeite : public FormularSeite, private KategorienVerwaltungOberflaeche {
 public:
  // The lists come from the store; every change goes back to it at once.
  explicit KategorienVerwaltungSeite(const SeitenKontext& kontext);
  ~KategorienVerwaltungSeite() override;

  // Completes when the user goes back or, at the latest, when the page is destroyed.
  Aufgabe<bool> ende() { return ende_.aufgabe(); }

  KategorienVerwaltungState& zustand() { return *state_; }
  SortierListe& liste() { return flaeche_->liste(); }
  Gtk::Button& hilfeKnopf() { return *hilfe_; }
  Gtk::Button& zusammenfuehrenKnopf() { return *zusammenfuehren_; }
  Gtk::Button& hinzufuegenKnopf() { return flaeche_->hinzufuegenKnopf(); }

 private:
  // KategorienVerwaltungOberflaeche
  void neuZeichnen() override;
  void karteAnhaengen_(std::size_t i);
  // Lets the state find out, after waiting for a dialog, whether there is still a page to draw on.
  bool istAngezeigt() const override { return !geschlossen(); }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override;
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) override;
  Aufgabe<bool> zeigeZusammenfuehrenAuswahl(std::shared_ptr<ZusammenfuehrenAuswahl> a) override;
  Aufgabe<std::optional<ZusammenfuehrenEingabe>> zeigeZusammenfuehrenName(
      ZusammenfuehrenNameDialog d) override;
  Aufgabe<ImportWahl> zeigeImportOption(ImportOptionDialog d) override;
  Aufgabe<void> oeffneKategorieSeite(KategorieSeiteAufruf aufruf) override;
  Aufgabe<std::optional<std::filesystem::path>> dateiZumSpeichern(std::string titel,
                                                                  std::string vorschlag,
                                                                  std::string endung) override;
  Aufgabe<std::optional<std::filesystem::path>> dateiZumOeffnen(std::string endung) override;

  void zurueck() override;

  SeitenKontext kontext_;
  Antwort<bool> ende_;
  // Declared after kontext_ and ende_, so it is destroyed before them.
  std::unique_ptr<KategorienVerwaltungState> state_;
  // Set once in the constructor; the page never deletes these widgets itself.
  Gtk::Button* import_ = nullptr;
  Gtk::Button* export_ = nullptr;
  Gtk::Button* hilfe_ = nullptr;
  Gtk::Button* zusammenfuehren_ = nullptr;
  VerwaltungsListe* flaeche_ = nullptr;
};

}  // namespace korvella
