#pragma once

#include <memory>

#include <gtkmm/button.h>

#include "logik/antwort.hpp"
#include "logik/supermaerkte_verwaltung_state.hpp"
#include "seiten/seiten_register.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/verwaltungs_liste.hpp"

namespace korvella {

// Supermarket management: the supermarkets as cards to drag, edit, recolour, delete and give
// their own category order.
class SupermaerkteVerwaltungSeite : public FormularSeite,
                                    private SupermaerkteVerwaltungOberflaeche {
 public:
  // The lists come from the store; every change goes back to it at once.
  explicit SupermaerkteVerwaltungSeite(const SeitenKontext& kontext);
  ~SupermaerkteVerwaltungSeite() override;

  Aufgabe<bool> ende() { return ende_.aufgabe(); }

  SupermaerkteVerwaltungState& zustand() { return *state_; }
  SortierListe& liste() { return flaeche_->liste(); }
  Gtk::Button& hinzufuegenKnopf() { return flaeche_->hinzufuegenKnopf(); }
  Gtk::Button& hilfeKnopf() { return *hilfe_; }

 private:
  void neuZeichnen() override;
  void karteAnhaengen_(std::size_t i);
  bool istAngezeigt() const override { return !geschlossen(); }
  Aufgabe<bool> zeigeSupermarktDialog(std::shared_ptr<SupermarktDialogZustand> z) override;
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) override;
  Aufgabe<bool> zeigeReihenfolgeDialog(std::shared_ptr<ReihenfolgeZustand> z) override;

  void zurueck() override;

  Antwort<bool> ende_;
  std::unique_ptr<SupermaerkteVerwaltungState> state_;
  Gtk::Button* hilfe_ = nullptr;
  VerwaltungsListe* flaeche_ = nullptr;
};

}  // namespace korvella
