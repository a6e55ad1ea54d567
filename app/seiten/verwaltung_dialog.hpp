#pragma once

// Showing a dialog of the category and supermarket pages on a page's modal layer. Each answers
// exactly once: with the button's value, or with its cancel value when it is dismissed (scrim,
// Escape) or goes away with its page, so no waiting flow is left behind.

#include <memory>
#include <string>
#include <utility>

#include <gtkmm/label.h>

#include "logik/antwort.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/modal.hpp"

namespace korvella {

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
                           Gtk::Widget& inhalt, bool abbrechbar = true) {
    d->ebene_ = &ebene;
    Aufgabe<T> aufgabe = d->antwort_.aufgabe();
    std::weak_ptr<OffenerDialog> schwach = d;
    Modal& modal = ebene.oeffnen(ModalArt::dialog, inhalt, [d, abbrechbar] {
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

}  // namespace korvella
