/*
 * Takes a snapshot of the list and gives the printing plugin two callbacks that share one layout
 * slot. The first splits the snapshot into pages for the size it is given and fills the slot; the
 * second draws a page from it. Snapshot and slot are shared pointers, as the callbacks outlive
 * this function's locals.
 */
#include "seiten/liste_drucken.hpp"

#include <memory>
#include <optional>

#include "druck/druck_layout.hpp"
#include "logik/app_einstellungen.hpp"
#include "korvella_engine/dienste.hpp"
#include "korvella_engine/einstieg.h"
#include "logik/desktop_texte.hpp"
#include "logik/druck_liste.hpp"
#include "seiten/korvella_page.hpp"

namespace korvella {

bool listeDrucken(KorvellaPage& seite) {
  const std::string& sprache = seite.einstellungen.aktuelleSprache();
  auto drucken = engine::plugin<engine::Drucken>();
  if (!drucken) {
    seite.zeigeNachricht(desktopText(DesktopText::druckenFehlt, sprache),
                         KorvellaPageState::kNachrichtDauer);
    return false;
  }
  // The list as it is now; the dialog may stay open while the list changes.
  auto liste = std::make_shared<const DruckListe>(
      druckListe(seite.state(), sprache, Glib::DateTime::create_now_local()));
  auto layout = std::make_shared<std::unique_ptr<DruckLayout>>();
  engine::Drucken::Seiten seiten;
  seiten.titel = liste->titel + " \u2013 " + liste->untertitel;
  seiten.aufteilen = [liste, layout](double breite, double hoehe) {
    *layout = std::make_unique<DruckLayout>(*liste, breite, hoehe);
    return (*layout)->seitenAnzahl();
  };
  seiten.zeichnen = [layout](cairo_t* cr, int nummer) {
    // A page asked for before the first split is left blank, as the slot is still empty.
    if (*layout) (*layout)->zeichneSeite(cr, nummer);
  };
  drucken->druckeSeiten(korvella_engine_get_fenster(), std::move(seiten));
  return true;
}

}  // namespace korvella
