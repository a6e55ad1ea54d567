#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include "logik/artikelsuche_state.hpp"
#include "logik/antwort.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/nachlade_liste.hpp"

namespace korvella {

class AppEinstellungen;

// The article search page: every standard product and every article of the shown list,
// filtered as the user types; tapping a result adds it with a count or opens the article.
class ArtikelSuchePage : public FormularSeite, private ArtikelSucheOberflaeche {
 public:
  ArtikelSuchePage(const AppEinstellungen& einstellungen, ArtikelSucheEingaben eingaben);
  ~ArtikelSuchePage() override;

  // Ends when the page closes.
  Aufgabe<bool> ende() { return ende_.aufgabe(); }

  ArtikelSucheState& zustand() { return *state_; }
  Gtk::Entry& suchfeld() { return suchfeld_; }
  Gtk::Button& leerenKnopf() { return *leeren_; }
  Gtk::Label& anzahlZeile() { return anzahl_; }
  Gtk::Label& leerText() { return leer_; }
  Gtk::ListBox& liste() { return liste_; }

 private:
  // ArtikelSucheOberflaeche
  void neuZeichnen() override;
  bool istAngezeigt() const override { return !geschlossen(); }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override;
  void schliessen() override;
  Aufgabe<std::optional<long long>> zeigeAnzahlDialog() override;
  Aufgabe<FarbWahl> zeigeFarbDialog(const KorvellanItem& artikel) override;

  void zurueck() override;
  std::string text_(const std::string& key) const;
  std::unique_ptr<Gtk::Widget> zeile_(const SucheItem& item);

  const AppEinstellungen& einstellungen_;
  Antwort<bool> ende_;
  std::unique_ptr<ArtikelSucheState> state_;
  Gtk::Box koerper_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Box suchRahmen_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Gtk::Entry suchfeld_;
  Gtk::Button* leeren_ = nullptr;
  Gtk::Label anzahl_;
  Gtk::Stack inhalt_;
  Gtk::ScrolledWindow rollen_;
  Gtk::ListBox liste_;
  Gtk::Label leer_;
  // The rows of the first results, in the order of the state's results.
  NachladeListe<SucheItem> zeilen_;
};

}  // namespace korvella
