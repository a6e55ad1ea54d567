#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "utils/seiten.hpp"
#include "logik/aufgabe.hpp"
#include "logik/dialog_daten.hpp"
#include "logik/oberflaeche.hpp"
#include "models/kategorie.hpp"
#include "models/supermarkt.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {

class AppEinstellungen;
class ListenBestand;

// Takes the supermarkets handed back by the page into the store. A supermarket that is gone
// takes its stored article list with it, but only once the list without it is stored (a failed
// write must not leave a stored supermarket without its articles); when it was the one shown,
// the first one left is shown instead. False when the supermarkets did not reach the store.
bool supermaerkteSetzen(ListenBestand& bestand, std::vector<Supermarkt> liste);

// The add and edit dialogs of a supermarket. The view binds the name field to `name`, sets
// `farbe` when a cell of the grid is tapped and draws the dialog again; its confirm button does
// nothing while bestaetigenMoeglich() is false.
struct SupermarktDialogZustand {
  bool neu = true;
  std::string titel;
  std::string nameLabel;
  std::string abbrechen;
  std::string bestaetigen;
  std::string name;
  std::string farbe;

  // The 375 colours of the grid, in order.
  static const std::vector<std::string>& palette256Farben();
  bool bestaetigenMoeglich() const;
};

// The category order dialog: a working copy of the order that the drags and "Standard" change;
// only "speichern" puts it into the supermarket.
class ReihenfolgeZustand {
 public:
  ReihenfolgeZustand(std::vector<std::string> reihenfolge, std::vector<std::string> standard);

  std::string titel;
  std::string abbrechen;
  std::string standardText;
  std::string speichern;

  const std::vector<std::string>& reihenfolge() const { return reihenfolge_; }
  // A drop; `neu` counts the dragged line still in place.
  void verschieben(std::size_t alt, std::size_t neu);
  // Every category in its stored order.
  void standard() { reihenfolge_ = standard_; }

 private:
  std::vector<std::string> reihenfolge_;
  std::vector<std::string> standard_;
};

class SupermaerkteVerwaltungOberflaeche : public Oberflaeche {
 public:
  // True for the confirm button, pressed with a usable name.
  virtual Aufgabe<bool> zeigeSupermarktDialog(std::shared_ptr<SupermarktDialogZustand> z) = 0;
  // True for the red confirm button.
  virtual Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) = 0;
  // True for "speichern".
  virtual Aufgabe<bool> zeigeReihenfolgeDialog(std::shared_ptr<ReihenfolgeZustand> z) = 0;
};

// How supermarket management is opened: from the list's main menu, with nothing.
struct SupermaerkteVerwaltungAufruf {
  static constexpr std::string_view kSeite = seiten::kSupermaerkte.id;
  using Ergebnis = void;
};

// Supermarket management: works on a copy of the screen's supermarkets and hands the whole
// list back after every change.
class SupermaerkteVerwaltungState {
 public:
  struct Eingaben {
    const std::vector<Supermarkt>& supermaerkte;
    const std::vector<Kategorie>& kategorien;
    std::function<void(std::vector<Supermarkt>)> geaendert;
    const AppEinstellungen& einstellungen;
  };

  SupermaerkteVerwaltungState(Eingaben eingaben, SupermaerkteVerwaltungOberflaeche& ui);
  ~SupermaerkteVerwaltungState();
  SupermaerkteVerwaltungState(const SupermaerkteVerwaltungState&) = delete;
  SupermaerkteVerwaltungState& operator=(const SupermaerkteVerwaltungState&) = delete;

  // The colour a new supermarket starts with.
  static constexpr const char* kNeueFarbe = "#E31837";

  const std::vector<Supermarkt>& supermaerkte() const { return _supermaerkte; }
  bool loeschenMoeglich() const { return _supermaerkte.size() >= 2; }
  std::string text(const std::string& key) const;

  void verschieben(std::size_t alt, std::size_t neu);
  Aufgabe<void> _supermarktHinzufuegen();
  Aufgabe<void> _supermarktBearbeiten(std::size_t index);
  Aufgabe<void> _supermarktLoeschen(std::size_t index);
  Aufgabe<void> _kategorieReihenfolgeAendern(std::size_t index);

 private:
  void melden_();
  Supermarkt* finde_(const std::string& id);

  std::vector<Supermarkt> _supermaerkte;
  const std::vector<Kategorie>& kategorien_;
  std::function<void(std::vector<Supermarkt>)> geaendert_;
  const AppEinstellungen& einstellungen_;
  SupermaerkteVerwaltungOberflaeche& ui_;
  Lebenslinie leben_{ui_};
};

}  // namespace korvella
