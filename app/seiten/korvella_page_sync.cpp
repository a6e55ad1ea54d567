// The list page's sync and sharing: the menu entries "Jetzt synchronisieren" (while the sync
// is set up) and "Liste teilen", and the sync's small state in the app bar.
#include <glibmm/datetime.h>

#include "logik/app_einstellungen.hpp"
#include "logik/druck_liste.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/liste_teilen.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/sync/sync_steuerung.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/teilen_dialog.hpp"
#include "widgets/listen_app_bar.hpp"

namespace korvella {

namespace {

constexpr const char* kMenueSync = "sync_jetzt";
constexpr const char* kMenueTeilen = "liste_teilen";

GeheimSpeicher& syncGeheimnisse() {
  static GeheimSpeicher g(datenVerzeichnis());
  return g;
}

}  // namespace

void KorvellaPage::syncAnbinden_() {
  sync_ = std::make_unique<sync::SyncSteuerung>(*bestand_, bestand_->speicher(),
                                                syncGeheimnisse());
  // The app bar's state and the menu entry are drawn with the page.
  syncVerbindung_ = sync_->signalGeaendert().connect([this] { neuZeichnen(); });
}

void KorvellaPage::syncMenue_(std::vector<MenueZeile>& menue) {
  menue.push_back({false, kMenueTeilen, UiUebersetzer::text("liste_teilen"), "share", false,
                   false, !state_->keinSupermarkt()});
  if (sync_->eingerichtet())
    menue.push_back({false, kMenueSync, UiUebersetzer::text("sync_jetzt"), "sync", false, false,
                     !sync_->laeuft()});
  syncZeichnen_();
}

void KorvellaPage::syncZeichnen_() {
  using Z = sync::SyncSteuerung::Zustand;
  switch (sync_->zustand()) {
    case Z::aus:
      appBar_->syncZustandSetzen("", "");
      break;
    case Z::synchron:
      appBar_->syncZustandSetzen("cloud_done", UiUebersetzer::text("sync_zustand_synchron"));
      break;
    case Z::wartet:
      appBar_->syncZustandSetzen("cloud_queue", UiUebersetzer::text("sync_zustand_wartet"));
      break;
    case Z::fehler:
      appBar_->syncZustandSetzen("sync_problem", UiUebersetzer::text("sync_zustand_fehler") +
                                                     ": " + sync_->letzterFehler());
      break;
  }
}

bool KorvellaPage::syncMenueGewaehlt_(const std::string& wert) {
  if (wert == kMenueSync) {
    sync_->jetzt();
    return true;
  }
  if (wert == kMenueTeilen) {
    listeTeilen();
    return true;
  }
  return false;
}

Aufgabe<bool> KorvellaPage::listeTeilen() {
  // The list as it is now; the dialog may stay open while the list changes.
  const std::string text = teilenText(
      druckListe(*state_, einstellungen.aktuelleSprache(), Glib::DateTime::create_now_local()));
  return zeigeTeilenDialog(modale_, text);
}

}  // namespace korvella
