#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm/button.h>

#include "logik/artikel_hinzufuegen_state.hpp"
#include "logik/antwort.hpp"
#include "widgets/formular_artikel.hpp"
#include "widgets/formular_foto_quelle.hpp"
#include "widgets/formular_seite.hpp"

namespace korvella {

// The add-article page: the user enters one new article; saving closes the page with the
// result, leaving it any other way closes it with none. The rules are ArtikelHinzufuegenState's;
// the page shows its fields and forwards every change.
class ArtikelHinzufuegenSeite : public FormularSeite, private ArtikelHinzufuegenOberflaeche {
 public:
  ArtikelHinzufuegenSeite(const AppEinstellungen& einstellungen, std::vector<std::string> sprachen,
                          const std::vector<Kategorie>& kategorien);
  ~ArtikelHinzufuegenSeite() override;

  // Ends when the page closes: the result of a save, else none.
  Aufgabe<std::optional<ArtikelHinzufuegenResult>> ende() { return ende_.aufgabe(); }

  ArtikelHinzufuegenState& zustand() { return *state_; }
  ArtikelFormular& formular() { return *formular_; }
  Gtk::Button& speichernKnopf() { return *speichern_; }
  Gtk::Button& barcodeKnopf() { return *barcode_; }
  Gtk::Button& textScanKnopf() { return *textScan_; }

 private:
  // ArtikelHinzufuegenOberflaeche
  void neuZeichnen() override;
  bool istAngezeigt() const override { return !geschlossen(); }
  void zeigeNachricht(const std::string& text) override;
  void schliessen(ArtikelHinzufuegenResult ergebnis) override;

  void zurueck() override;
  void verbinden_();

  Antwort<std::optional<ArtikelHinzufuegenResult>> ende_;
  std::unique_ptr<GtkFotoPlattform> plattform_;
  std::unique_ptr<ArtikelHinzufuegenState> state_;
  std::unique_ptr<ArtikelFormular> formular_;
  Gtk::Button* barcode_ = nullptr;
  Gtk::Button* textScan_ = nullptr;
  Gtk::Button* speichern_ = nullptr;
};

}  // namespace korvella
