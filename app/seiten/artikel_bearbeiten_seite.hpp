#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "logik/artikel_bearbeiten_state.hpp"
#include "logik/antwort.hpp"
#include "widgets/formular_artikel.hpp"
#include "widgets/formular_foto_quelle.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/popup_menue.hpp"

namespace korvella {

// The edit-article page: changes an article of the selected supermarket's list in place.
// Up to 400 logical pixels wide its app bar folds the scan and remove buttons into a menu.
class ArtikelBearbeitenSeite : public FormularSeite, private ArtikelBearbeitenOberflaeche {
 public:
  explicit ArtikelBearbeitenSeite(ArtikelBearbeitenEingaben eingaben);
  ~ArtikelBearbeitenSeite() override;

  // Ends when the page closes, saved or not.
  Aufgabe<bool> ende() { return ende_.aufgabe(); }

  ArtikelBearbeitenState& zustand() { return *state_; }
  ArtikelFormular& formular() { return *formular_; }
  Gtk::Button& speichernKnopf() { return *speichern_; }
  Gtk::Button& barcodeKnopf() { return *barcode_; }
  Gtk::Button& textScanKnopf() { return *textScan_; }
  Gtk::Button& entfernenKnopf() { return *entfernen_; }
  PopupMenue& menueKnopf() { return menue_; }
  // The menu's red entry; null while the name is no standard product.
  Gtk::Button* menueEntfernen() { return menue_.zeile(kMenueEntfernen); }
  bool schmal() const { return schmal_.value_or(false); }

 protected:
  void on_size_allocate(Gtk::Allocation& allocation) override;

 private:
  // ArtikelBearbeitenOberflaeche
  void neuZeichnen() override;
  bool istAngezeigt() const override { return !geschlossen(); }
  void zeigeNachricht(const std::string& text) override;
  void schliessen() override;
  Aufgabe<bool> frageStandardProduktEntfernen(const std::string& titel,
                                              const std::string& text) override;

  void zurueck() override;
  void verbinden_();
  void menueGewaehlt_(const std::string& wert);

  static constexpr const char* kMenueBarcode = "barcode-scannen";
  static constexpr const char* kMenueText = "text-scannen";
  static constexpr const char* kMenueEntfernen = "standardprodukt-entfernen";
  void fotoZeigen_();

  Antwort<bool> ende_;
  std::unique_ptr<GtkFotoPlattform> plattform_;
  std::unique_ptr<ArtikelBearbeitenState> state_;
  std::unique_ptr<ArtikelFormular> formular_;
  Gtk::Label titel_;
  Gtk::Box knoepfe_{Gtk::ORIENTATION_HORIZONTAL, 0};
  Gtk::Button* barcode_ = nullptr;
  Gtk::Button* textScan_ = nullptr;
  Gtk::Button* entfernen_ = nullptr;
  PopupMenue menue_;
  Gtk::Button* speichern_ = nullptr;
  std::optional<bool> schmal_;
};

}  // namespace korvella
