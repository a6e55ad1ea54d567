/*
 * Builds the form for a new article and ties it to its state object. Input from the widgets goes
 * to ArtikelHinzufuegenState, which calls back through ArtikelHinzufuegenOberflaeche to redraw the
 * form, show a message or close the page. Closing takes the page off the stack and then answers
 * ende_, with the saved result or with none. The registration at the end lets the page be created
 * from an ArtikelHinzufuegenAufruf.
 */
#include "seiten/artikel_hinzufuegen_seite.hpp"

#include "logik/app_einstellungen.hpp"
#include "logik/dialog_daten.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "seiten/seiten_register.hpp"
#include "utils/ui_texte.hpp"
#include "seiten/artikel_formular_ansicht.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

ArtikelHinzufuegenSeite::ArtikelHinzufuegenSeite(const AppEinstellungen& einstellungen,
                                                 std::vector<std::string> sprachen,
                                                 const std::vector<Kategorie>& kategorien)
    : FormularSeite(UiUebersetzer::text("tooltip_zurueck")) {
  get_style_context()->add_class("artikel-hinzufuegen-seite");
  set_name("artikel-hinzufuegen-seite");
  // Must exist before the state, which is handed a reference to it. The members are declared in
  // the same order, so the state is destroyed first.
  plattform_ = std::make_unique<GtkFotoPlattform>(
      modale(), UiTexte::translate("galerie", einstellungen.aktuelleSprache()));
  // The surface is a private base, so the conversion has to be written here, inside the class;
  // make_unique could not do it.
  state_ = std::make_unique<ArtikelHinzufuegenState>(
      einstellungen, std::move(sprachen), kategorien,
      static_cast<ArtikelHinzufuegenOberflaeche&>(*this), *plattform_);
  ArtikelHinzufuegenState& s = *state_;

  appBar().setTitel(s.text("artikel_hinzufuegen"));
  // Added from the outer edge inwards: the save button ends up rightmost.
  speichern_ = iconKnopf(materialIcon("add_task"), s.text("hinzufuegen"));
  speichern_->set_name("speichern");
  speichern_->get_style_context()->add_class("speichern-knopf");
  textScan_ = ArtikelFormularAnsicht::textScanKnopf(s);
  barcode_ = ArtikelFormularAnsicht::barcodeKnopf(s);
  appBar().hinten(*speichern_);
  appBar().hinten(*textScan_);
  appBar().hinten(*barcode_);

  formular_ = ArtikelFormularAnsicht::formularBauen(s, true);
  koerperSetzen(*formular_);

  // Both calls need the form and the save button built above.
  verbinden_();
  neuZeichnen();
}

ArtikelHinzufuegenSeite::~ArtikelHinzufuegenSeite() {
  // Gone without saving (the application ends, the root drops its pages): no result.
  ende_.geben(std::nullopt);
}

void ArtikelHinzufuegenSeite::verbinden_() {
  ArtikelHinzufuegenState& s = *state_;
  ArtikelFormular& f = *formular_;
  ArtikelFormularAnsicht::verbinden(f, s);
  f.standardprodukt().signal_toggled().connect(
      [&s, &f] { s.setAlsStandardprodukt(f.standardprodukt().get_active()); });
  f.foto().schliessenKnopf().signal_clicked().connect([&s] { s.fotoVerwerfen(); });
  f.foto().signalAngetippt().connect([this] { zeigeFotoGross(modale(), formular_->foto().foto()); });
  speichern_->signal_clicked().connect([&s] { s._speichern(); });
}

void ArtikelHinzufuegenSeite::neuZeichnen() {
  const ArtikelHinzufuegenState& s = *state_;
  ArtikelFormular& f = *formular_;
  ArtikelFormularAnsicht::speichernZeichnen(*speichern_, s);
  f.kategorie().setWert(s.ausgewaehlteKategorie());
  f.einheit().setWert(ArtikelFormular::einheitWert(s.ausgewaehlteEinheit()));
  // Setting the box emits toggled, which writes the same value back into the state; the comparison
  // skips that when both already agree.
  if (f.standardprodukt().get_active() != s.alsStandardprodukt()) {
    f.standardprodukt().set_active(s.alsStandardprodukt());
  }
  const auto& foto = s.gewaehltesFoto();
  // Without a chosen photo the field is given none, so a discarded photo also leaves the form.
  f.foto().setFoto(foto ? std::optional<std::string>(foto->string()) : std::nullopt);
}

void ArtikelHinzufuegenSeite::zeigeNachricht(const std::string& text) {
  nachrichten().zeigen(text, kNachrichtDauer);
}

void ArtikelHinzufuegenSeite::schliessen(ArtikelHinzufuegenResult ergebnis) {
  // A page that has already closed is left alone, so a late save does not take it off the stack
  // twice.
  if (geschlossen()) return;
  ausDemStapel();
  ende_.geben(std::move(ergebnis));
}

void ArtikelHinzufuegenSeite::zurueck() {
  ausDemStapel();
  ende_.geben(std::nullopt);
}

namespace {

// Runs during static initialisation, before any page is opened through the register. The languages
// are moved into the page.
const bool registriert = seiteRegistrieren<ArtikelHinzufuegenAufruf>(
    [](const SeitenKontext&, ArtikelHinzufuegenAufruf a) {
      return std::make_unique<ArtikelHinzufuegenSeite>(a.einstellungen, std::move(a.sprachen),
                                                       a.kategorien);
    });

}  // namespace

}  // namespace korvella
