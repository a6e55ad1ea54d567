#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm/checkbutton.h>
#include <gtkmm/scrolledwindow.h>

#include "logik/artikel_eingabe.hpp"
#include "widgets/formular_feld.hpp"
#include "widgets/formular_foto.hpp"
#include "widgets/sprach_text_feld.hpp"

namespace korvella {

// The body of the add and edit pages, one scrolling column: the German name, the names in the
// other languages, category, count and price, quantity and unit, remark, photo area and (add
// page only) the standard-product check box. Built once; the pages fill it, listen to it and
// bring the choices up to date in place, so focus and cursor survive every redraw.
class ArtikelFormular : public Gtk::ScrolledWindow {
 public:
  struct Aufbau {
    // Interface text of a key in the current language.
    std::function<std::string(const std::string&)> text;
    // The language name fields, empty while the multilingual switch is off.
    std::vector<SprachFeld> sprachFelder;
    bool autokorrektur = true;
    bool standardproduktHaken = false;
  };

  explicit ArtikelFormular(const Aufbau& aufbau);

  SprachTextFeld& name() { return *name_; }
  // Null for a language without a field.
  SprachTextFeld* sprachName(const std::string& code);
  const std::map<std::string, std::unique_ptr<SprachTextFeld>>& sprachNamen() const {
    return sprachNamen_;
  }
  AuswahlFormularFeld& kategorie() { return kategorie_; }
  Gtk::Entry& anzahl() { return anzahl_.eingabe(); }
  Gtk::Entry& preis() { return preis_.eingabe(); }
  Gtk::Entry& menge() { return menge_.eingabe(); }
  AuswahlFormularFeld& einheit() { return einheit_; }
  SprachTextFeld& bemerkung() { return *bemerkung_; }
  FotoBereich& foto() { return foto_; }
  Gtk::CheckButton& standardprodukt() { return standardprodukt_; }

  // The unit drop-down's value for a unit, and back.
  static std::optional<std::string> einheitWert(const std::optional<Mengeneinheit>& einheit);
  static std::optional<Mengeneinheit> einheitAus(const std::string& wert);

 private:
  FormularSpalte spalte_;
  std::unique_ptr<SprachTextFeld> name_;
  std::map<std::string, std::unique_ptr<SprachTextFeld>> sprachNamen_;
  AuswahlFormularFeld kategorie_;
  TextFormularFeld anzahl_;
  TextFormularFeld preis_;
  TextFormularFeld menge_;
  AuswahlFormularFeld einheit_;
  std::unique_ptr<SprachTextFeld> bemerkung_;
  FotoBereich foto_;
  Gtk::CheckButton standardprodukt_;
};

}  // namespace korvella
