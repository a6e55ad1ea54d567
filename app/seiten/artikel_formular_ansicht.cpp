/*
 * Builds the article form and the app bar buttons from an ArtikelFormularState and connects them
 * to it. formularBauen copies values from the state into the form, and verbinden then carries
 * edits the other way, so it belongs after the filling. The handlers hold references to the state
 * and the form, so both must outlive the signals that can fire.
 */
#include "seiten/artikel_formular_ansicht.hpp"

#include "widgets/material_icon.hpp"

namespace korvella {

// Sets the text fields and the list of categories. The chosen category, the unit and the photo are
// not set here, so the page has to put them in itself.
std::unique_ptr<ArtikelFormular> ArtikelFormularAnsicht::formularBauen(ArtikelFormularState& s,
                                                                       bool standardproduktHaken) {
  ArtikelFormular::Aufbau aufbau;
  // The form looks up its labels through this function, which refers to the state rather than
  // copying it.
  aufbau.text = [&s](const std::string& key) { return s.text(key); };
  aufbau.sprachFelder = s.sprachFelder();
  aufbau.autokorrektur = s.autokorrektur();
  aufbau.standardproduktHaken = standardproduktHaken;
  auto f = std::make_unique<ArtikelFormular>(aufbau);
  f->name().eingabe().set_text(s.name());
  for (const auto& [code, feld] : f->sprachNamen()) feld->eingabe().set_text(s.sprachName(code));
  f->bemerkung().eingabe().set_text(s.bemerkung());
  f->anzahl().set_text(s.anzahl());
  f->preis().set_text(s.preis());
  f->menge().set_text(s.menge());
  std::vector<AuswahlFormularFeld::Eintrag> kategorien;
  for (const KategorieEintrag& k : s.kategorieEintraege()) kategorien.push_back({k.wert, k.text});
  f->kategorie().setEintraege(kategorien);
  return f;
}

// Call it once per form: a second call would attach each handler again, and every edit would reach
// the state twice.
void ArtikelFormularAnsicht::verbinden(ArtikelFormular& f, ArtikelFormularState& s) {
  f.name().eingabe().signal_changed().connect([&s, &f] { s.setName(f.name().text()); });
  for (const auto& [code, feld] : f.sprachNamen()) {
    // The field is held by a smart pointer that stays in the form, so the handler takes the plain
    // pointer. It also keeps its own copy of the language code, which tells the state which
    // translation changed.
    auto* fp = feld.get();
    fp->eingabe().signal_changed().connect([&s, fp, c = code] { s.setSprachName(c, fp->text()); });
  }
  f.bemerkung().eingabe().signal_changed().connect(
      [&s, &f] { s.setBemerkung(f.bemerkung().text()); });
  f.anzahl().signal_changed().connect([&s, &f] { s.setAnzahl(f.anzahl().get_text()); });
  f.preis().signal_changed().connect([&s, &f] { s.setPreis(f.preis().get_text()); });
  f.menge().signal_changed().connect([&s, &f] { s.setMenge(f.menge().get_text()); });
  f.kategorie().signalGewaehlt().connect(
      [&s](const std::string& name) { s.waehleKategorie(name); });
  // The selection field works with texts, so einheitAus turns the chosen text back into a unit for
  // the state.
  f.einheit().signalGewaehlt().connect(
      [&s](const std::string& wert) { s.waehleEinheit(ArtikelFormular::einheitAus(wert)); });
  f.foto().hinzufuegenKnopf().signal_clicked().connect([&s] { s._fotoAuswaehlen(); });
}

// The click is connected here, so a page only has to place the button and must not connect it
// again.
Gtk::Button* ArtikelFormularAnsicht::barcodeKnopf(ArtikelFormularState& s) {
  auto* b = iconKnopf(materialIcon("qr_code_scanner"), s.text("barcode_scannen"));
  b->set_name("barcode-scannen");
  b->get_style_context()->add_class("barcode-knopf");
  b->signal_clicked().connect([&s] { s._scanBarcode(); });
  return b;
}

// Wired on creation like the barcode button, but it starts the text scan.
Gtk::Button* ArtikelFormularAnsicht::textScanKnopf(ArtikelFormularState& s) {
  auto* b = iconKnopf(materialIcon("document_scanner"), s.text("text_scannen"));
  b->set_name("text-scannen");
  b->get_style_context()->add_class("text-scan-knopf");
  b->signal_clicked().connect([&s] { s._scanText(); });
  return b;
}

// Sensitivity and the "aktiv" style class follow the same flag, so look and behaviour agree.
// Repeated calls with an unchanged flag alter nothing, which lets a page call this on every
// redraw.
void ArtikelFormularAnsicht::speichernZeichnen(Gtk::Button& speichern,
                                               const ArtikelFormularState& s) {
  const bool aktiv = s.speichernAktiv();
  speichern.set_sensitive(aktiv);
  if (aktiv) {
    speichern.get_style_context()->add_class("aktiv");
  } else {
    speichern.get_style_context()->remove_class("aktiv");
  }
}

}  // namespace korvella
