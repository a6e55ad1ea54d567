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

// A text field with focus, one line or several: the text as typed (not trimmed, possibly
// empty), none for cancel.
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

// One open dialog: it answers exactly once, with the value a button gives or with its cancel
// value when it is dismissed or its widgets go away. A page builds its own dialog with one:
//
//   auto d = std::make_shared<OffenerDialog<bool>>(false);
//   knopf.signal_clicked().connect([d] { d->antworten(true); });
//   return OffenerDialog<bool>::zeigen(d, modale(), *karte);
template <typename T>
class OffenerDialog {
 public:
  explicit OffenerDialog(T abbruch) : abbruch_(std::move(abbruch)) {}
  OffenerDialog(const OffenerDialog&) = delete;
  OffenerDialog& operator=(const OffenerDialog&) = delete;
  // The buttons and the layer hold this; when the dialog's widgets are gone, so is the dialog.
  ~OffenerDialog() { antwort_.geben(std::move(abbruch_)); }

  // Shows `inhalt` (managed) and gives the task of the answer. `abbrechbar`: a scrim tap or
  // Escape answers the cancel value; otherwise they do nothing.
  static Aufgabe<T> zeigen(const std::shared_ptr<OffenerDialog>& d, ModalEbene& ebene,
                           Gtk::Widget& inhalt, bool abbrechbar = true,
                           ModalArt art = ModalArt::dialog) {
    d->ebene_ = &ebene;
    Aufgabe<T> aufgabe = d->antwort_.aufgabe();
    // The layer's cancel callback holds the dialog; it goes when the modal is deleted.
    Modal& modal = ebene.oeffnen(art, inhalt, [d, abbrechbar] {
      if (abbrechbar) d->antworten(d->abbruch_);
    });
    d->modal_ = &modal;
    return aufgabe;
  }

  void antworten(T wert) {
    if (Modal* m = std::exchange(modal_, nullptr)) ebene_->schliessen(*m);
    antwort_.geben(std::move(wert));
  }
  // Closes without answering yet (the answer comes when the object goes).
  void schliessen() {
    if (Modal* m = std::exchange(modal_, nullptr)) ebene_->schliessen(*m);
  }
  bool offen() const { return modal_ != nullptr; }

 private:
  Antwort<T> antwort_;
  T abbruch_;
  ModalEbene* ebene_ = nullptr;
  Modal* modal_ = nullptr;
};

template <typename T>
std::pair<Aufgabe<T>, std::function<void(T)>> dialogOeffnen(ModalEbene& ebene, ModalArt art,
                                                            Gtk::Widget& inhalt, T abbruch) {
  auto offen = std::make_shared<OffenerDialog<T>>(std::move(abbruch));
  Aufgabe<T> aufgabe = OffenerDialog<T>::zeigen(offen, ebene, inhalt, true, art);
  std::weak_ptr<OffenerDialog<T>> schwach = offen;
  return {std::move(aufgabe), [schwach](T wert) {
            if (auto o = schwach.lock()) o->antworten(std::move(wert));
          }};
}

}  // namespace korvella
