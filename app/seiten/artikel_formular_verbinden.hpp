#pragma once

#include <string>

#include "widgets/formular_artikel.hpp"

namespace korvella {

// Sends every edit of the shared article form to the page state; the add and the edit page's
// states have the same setters for these fields. Page-specific buttons are wired by the page.
template <typename State>
void formularFelderVerbinden(ArtikelFormular& f, State& s) {
  f.name().eingabe().signal_changed().connect([&s, &f] { s.setName(f.name().text()); });
  for (const auto& [code, feld] : f.sprachNamen()) {
    auto* fp = feld.get();
    fp->eingabe().signal_changed().connect(
        [&s, fp, c = code] { s.setSprachName(c, fp->text()); });
  }
  f.bemerkung().eingabe().signal_changed().connect(
      [&s, &f] { s.setBemerkung(f.bemerkung().text()); });
  f.anzahl().signal_changed().connect([&s, &f] { s.setAnzahl(f.anzahl().get_text()); });
  f.preis().signal_changed().connect([&s, &f] { s.setPreis(f.preis().get_text()); });
  f.menge().signal_changed().connect([&s, &f] { s.setMenge(f.menge().get_text()); });
  f.kategorie().signalGewaehlt().connect([&s](const std::string& name) { s.waehleKategorie(name); });
  f.einheit().signalGewaehlt().connect(
      [&s](const std::string& wert) { s.waehleEinheit(ArtikelFormular::einheitAus(wert)); });
  f.foto().hinzufuegenKnopf().signal_clicked().connect([&s] { s._fotoAuswaehlen(); });
}

}  // namespace korvella
