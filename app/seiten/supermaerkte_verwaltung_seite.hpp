#pragma once

#include <memory>

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include "logik/antwort.hpp"
#include "logik/supermaerkte_verwaltung_state.hpp"
#include "seiten/seiten_register.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/sortier_liste.hpp"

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
  SortierListe& liste() { return liste_; }
  Gtk::Button& hinzufuegenKnopf() { return *hinzufuegen_; }
  Gtk::Button& hilfeKnopf() { return *hilfe_; }

 private:
  void neuZeichnen() override;
  bool istAngezeigt() const override { return !geschlossen(); }
  Aufgabe<bool> zeigeSupermarktDialog(std::shared_ptr<SupermarktDialogZustand> z) override;
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) override;
  Aufgabe<bool> zeigeReihenfolgeDialog(std::shared_ptr<ReihenfolgeZustand> z) override;

  void zurueck() override;

  Antwort<bool> ende_;
  std::unique_ptr<SupermaerkteVerwaltungState> state_;
  Gtk::Button* hilfe_ = nullptr;
  Gtk::Button* hinzufuegen_ = nullptr;
  Gtk::Overlay flaeche_;
  Gtk::Stack inhalt_;
  Gtk::ScrolledWindow rollen_;
  SortierListe liste_;
  Gtk::Label leer_;
};

}  // namespace korvella
