// The shopping list's keyboard: its shortcuts while it is shown, Escape on the list, and the
// window of shortcuts from any page.

#include <gdk/gdkkeysyms.h>
#include <gtkmm/container.h>

#include "logik/app_einstellungen.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/tastenkuerzel_fenster.hpp"
#include "widgets/formular_seite.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/seiten_stapel.hpp"
#include "widgets/tastatur.hpp"

namespace korvella {

namespace {

// A page opened over the list sits in the stack inside a wrapper.
FormularSeite* formularSeiteIn(Gtk::Widget& w, int tiefe = 2) {
  if (auto* s = dynamic_cast<FormularSeite*>(&w)) return s;
  auto* behaelter = dynamic_cast<Gtk::Container*>(&w);
  if (behaelter == nullptr || tiefe == 0) return nullptr;
  for (Gtk::Widget* kind : behaelter->get_children())
    if (FormularSeite* s = formularSeiteIn(*kind, tiefe - 1)) return s;
  return nullptr;
}

// The shortcut works like pressing its button: only when the user could press it.
bool knopfDruecken(Gtk::Button& knopf) {
  if (!knopf.get_mapped() || !knopf.is_sensitive()) {
    knopf.error_bell();
    return true;
  }
  knopf.clicked();
  return true;
}

int ziffer(guint wert) {
  if (wert >= GDK_KEY_1 && wert <= GDK_KEY_9) return static_cast<int>(wert - GDK_KEY_0);
  if (wert >= GDK_KEY_KP_1 && wert <= GDK_KEY_KP_9) return static_cast<int>(wert - GDK_KEY_KP_0);
  return 0;
}

}  // namespace

void KorvellaPage::tastenAnbinden_() {
  tasten_ = std::make_unique<SeitenTasten>(
      *this, [this](const Taste& t) { return taste_(t); }, false);
}

bool KorvellaPage::dialogAufGezeigterSeite_() {
  if (seiteOben(*this)) return modale_.oben() != nullptr;
  SeitenStapel* stapel = SeitenStapel::von(*this);
  if (stapel == nullptr) return true;
  FormularSeite* oben = formularSeiteIn(stapel->aktuelleSeite());
  return oben == nullptr || oben->modale().oben() != nullptr;
}

bool KorvellaPage::taste_(const Taste& t) {
  // Ctrl+? from every page; "?" needs Shift on most keyboards.
  if (t.strg && !t.alt && t.wert == GDK_KEY_question) {
    if (dialogAufGezeigterSeite_()) return false;
    zeigeTastenkuerzel(*this, einstellungen.aktuelleSprache());
    return true;
  }
  if (!seiteOben(*this)) return false;

  if (t.wert == GDK_KEY_Escape && !t.strg && !t.alt) {
    if (obenAbbrechen(modale_)) return true;
    // The list's own "back": out of selection mode.
    if (state_->_auswahlModus) {
      state_->_toggleAuswahlModus();
      return true;
    }
    return false;
  }
  // Nothing else reaches past an open dialog or sheet, nor a list that is still loading.
  if (modale_.oben() != nullptr || state_->_laedt) return false;

  if (t.wert == GDK_KEY_F1 && !t.strg && !t.alt && !t.umschalt) {
    menueGewaehlt_(menue::kHilfe);
    return true;
  }
  if (!t.strg || t.alt || t.umschalt) return false;
  switch (t.wert) {
    case GDK_KEY_n:
      return knopfDruecken(*fab_);
    case GDK_KEY_f:
      return knopfDruecken(appBar_->suchen());
    case GDK_KEY_p:
      menueGewaehlt_(menue::kDrucken);
      return true;
    case GDK_KEY_z:
      // A field keeps its own editing keys; the list's last change is never taken back from
      // inside one.
      if (tippenImFeld(*this)) return false;
      if (!rueckgaengig()) error_bell();
      return true;
    default:
      break;
  }
  if (const int n = ziffer(t.wert); n > 0) {
    const auto chips = state_->supermarktChips();
    if (static_cast<std::size_t>(n) > chips.size()) {
      error_bell();
    } else if (!chips[n - 1].ausgewaehlt) {
      state_->_supermarktWechseln(chips[n - 1].id);
    }
    return true;
  }
  return false;
}

}  // namespace korvella
