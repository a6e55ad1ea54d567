#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include "widgets/nachlade_liste.hpp"
#include "widgets/sortier_liste.hpp"

namespace korvella {

// The body of a management page: its cards in a scrolling, reorderable list, a grey text in
// their place when there are none, and the round add button over the lower right corner.
class VerwaltungsListe : public Gtk::Overlay {
 public:
  struct Texte {
    std::string listenName;  // widget names, for tests and accessibility
    std::string leerName;
    std::string hinzufuegenName;
    Glib::ustring leer;         // "Keine … vorhanden"
    Glib::ustring hinzufuegen;  // the add button's tooltip
  };
  explicit VerwaltungsListe(const Texte& texte);

  SortierListe& liste() { return liste_; }
  Gtk::Button& hinzufuegenKnopf() { return *hinzufuegen_; }
  // Shows the list, or the grey text when it is empty; called after every refill.
  void leerZeigen(bool leer);
  // Cards are built as far as the user scrolled: `mehr` appends the next ones while `offen`.
  void nachladen(std::function<bool()> offen, std::function<void()> mehr);
  // Cards built at first and on each step.
  static constexpr std::size_t kSchritt = 40;

 private:
  Gtk::Stack inhalt_;
  Gtk::ScrolledWindow rollen_;
  SortierListe liste_;
  Gtk::Label leer_;
  Gtk::Button* hinzufuegen_ = nullptr;
  std::unique_ptr<NachladeWache> wache_;
};

}  // namespace korvella
