#pragma once

// The dialog kit: every dialog, sheet and viewer of every page, drawn on the page's modal
// layer. Each answers exactly once (Antwort): with the button's value, or with its cancel value
// when it is dismissed (scrim, Escape) or goes away with its page, so no waiting flow is left
// behind. The data each shows comes from the state (logik/dialog_daten.hpp).
//
//   auto ja = zeigeBestaetigung(modale(), BestaetigungsDialog{...});      // Aufgabe<bool>
//   auto wert = zeigeFrage(modale(), FrageDialog{...});       // Aufgabe<optional<string>>
//   auto text = zeigeTextEingabe(modale(), TextEingabeDialog{...});  // Aufgabe<optional<string>>
//   auto farbe = zeigeFarbAuswahl(modale(), FarbDialog{...});         // Aufgabe<FarbWahl>
//   zeigeFotoGross(modale(), artikel.fotoPath);                       // the photo viewer

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logik/antwort.hpp"
#include "logik/farb_wahl.hpp"
#include "logik/aufgabe.hpp"
#include "logik/dialog_daten.hpp"
#include "widgets/modal.hpp"

namespace korvella {

// A confirmation: the text, "abbrechen" and the red confirm button: true for confirm.
Aufgabe<bool> zeigeBestaetigung(ModalEbene& ebene, const BestaetigungsDialog& d);

// A question with one button per answer: the chosen answer's value, none for cancel.
Aufgabe<std::optional<std::string>> zeigeFrage(ModalEbene& ebene, const FrageDialog& d);

// A one-line text field with focus: the text as typed (not trimmed, possibly empty), none for
// cancel.
Aufgabe<std::optional<std::string>> zeigeTextEingabe(ModalEbene& ebene,
                                                     const TextEingabeDialog& d);

// The colour swatches (farbDialogFelder), six to a row.
Aufgabe<FarbWahl> zeigeFarbAuswahl(ModalEbene& ebene, const FarbDialog& d);

// The picture over the whole page to zoom and move; the close button, a tap beside it or
// Escape closes it. A picture that cannot be loaded shows its placeholder.
void zeigeFotoGross(ModalEbene& ebene, const std::optional<std::string>& quelle);

// The photo-source sheet with its single entry "Galerie": true when it was taken.
Aufgabe<bool> zeigeFotoQuellenBlatt(ModalEbene& ebene, const std::string& galerieText);

// The count dialog: minus, the count (1 to 999) and plus; none for "abbrechen".
Aufgabe<std::optional<long long>> zeigeAnzahlAuswahl(ModalEbene& ebene, const std::string& titel,
                                                     const std::string& text,
                                                     const std::string& abbrechen,
                                                     const std::string& hinzufuegen);

// For a page's own dialog: shows `inhalt` (managed) and returns the task of its answer and the
// function that answers (closing it). Dismissing it, or its widgets going away, answers
// `abbruch`.
template <typename T>
std::pair<Aufgabe<T>, std::function<void(T)>> dialogOeffnen(ModalEbene& ebene, ModalArt art,
                                                            Gtk::Widget& inhalt, T abbruch);

// A Material dialog card with the kit's look (title, content, actions).
DialogKarte* dialogKarte(const std::string& titel);
// A wrapping text line for a dialog's content.
Gtk::Label* dialogText(const std::string& text, const char* klasse = "dialog-text");

// ---- Implementation of the template ----

namespace dialog_detail {

// One open dialog: its answer, and the value it gives when it goes without a choice.
template <typename T>
struct Offen {
  explicit Offen(T abbruchWert) : abbruch(std::move(abbruchWert)) {}
  Offen(const Offen&) = delete;
  Offen& operator=(const Offen&) = delete;
  // The buttons and the layer hold this; when the dialog's widgets are gone, so is the dialog.
  ~Offen() { antwort.geben(abbruch); }

  void antworten(T wert) {
    if (Modal* m = std::exchange(modal, nullptr)) ebene->schliessen(*m);
    antwort.geben(std::move(wert));
  }

  Antwort<T> antwort;
  T abbruch;
  ModalEbene* ebene = nullptr;
  Modal* modal = nullptr;
};

}  // namespace dialog_detail

template <typename T>
std::pair<Aufgabe<T>, std::function<void(T)>> dialogOeffnen(ModalEbene& ebene, ModalArt art,
                                                            Gtk::Widget& inhalt, T abbruch) {
  auto offen = std::make_shared<dialog_detail::Offen<T>>(std::move(abbruch));
  offen->ebene = &ebene;
  Aufgabe<T> aufgabe = offen->antwort.aufgabe();
  // The layer's cancel callback holds the dialog; it goes when the modal is deleted.
  Modal& modal = ebene.oeffnen(art, inhalt, [offen] { offen->antworten(offen->abbruch); });
  offen->modal = &modal;
  std::weak_ptr<dialog_detail::Offen<T>> schwach = offen;
  return {std::move(aufgabe), [schwach](T wert) {
            if (auto o = schwach.lock()) o->antworten(std::move(wert));
          }};
}

}  // namespace korvella
