#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"
#include "widgets/modal.hpp"
#include "widgets/popup_menue.hpp"
#include "widgets/section_aktionen.hpp"

namespace korvella {

class AppEinstellungen;
class BeschaedigtAnsicht;
class Fortschrittskreis;
class KategorieSection;
class Kurznachrichten;
class ListenAppBar;
class SeitenTasten;
struct Taste;
class PraeferenzSpeicher;
class SupermarktLeiste;
namespace sync {
class SyncSteuerung;
}

// The home page: the shopping list of the selected supermarket. It owns the page state for the
// whole run, draws what the state derives and forwards every user action to it; the dialogs
// the state asks for are drawn here over the page. Redraws are gathered into one pass before
// the next frame, and that pass changes only the widgets whose data changed.
class KorvellaPage : public Gtk::Overlay, public KorvellaOberflaeche, public SectionAktionen {
 public:
  // How long a write may wait for a store another process has locked: less than a frame. A
  // write that fails is kept and tried again later (ListenBestand).
  static constexpr std::chrono::milliseconds kSchreibWarteZeit{10};
  // At close the kept writes get one last, longer chance.
  static constexpr std::chrono::milliseconds kSchliessenWarteZeit{2000};
  // Rows a redraw builds at once: more than a tall window shows. The rest follows in batches
  // as far as the user scrolls and a screen ahead, so a long list appears at once, stays
  // scrollable and costs nothing for rows nobody looks at.
  static constexpr std::size_t kZeilenSofort = 60;
  static constexpr std::size_t kZeilenJeSchritt = 40;
  // The process's preference store and the desktop's services.
  explicit KorvellaPage(AppEinstellungen& einstellungen);
  // A given store and platform (tests, benchmarks).
  KorvellaPage(AppEinstellungen& einstellungen, PraeferenzSpeicher& speicher, Plattform& plattform);
  ~KorvellaPage() override;
  KorvellaPage(const KorvellaPage&) = delete;
  KorvellaPage& operator=(const KorvellaPage&) = delete;

  AppEinstellungen& einstellungen;
  KorvellaPageState& state() { return *state_; }
  ListenBestand& bestand() { return *bestand_; }

  // Draws a pending redraw at once instead of before the next frame.
  void jetztZeichnen();
  // Runs the saves that wait for idle time now.
  void speichernAbschliessen();
  bool speichernAusstehend() const;

  // ---- Oberflaeche ----
  void neuZeichnen() override;
  bool istAngezeigt() const override { return angezeigt_; }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override;
  // Through the printing plugin (seiten/liste_drucken.hpp).
  void listeDrucken() override;
  void zeigeNachrichtMitAktion(const std::string& text, std::chrono::milliseconds dauer,
                               const std::string& aktionText, std::function<void()> aktion,
                               std::function<void()> ende) override;
  // Ctrl+Z: takes the last change back while it can be, and closes its message.
  bool rueckgaengig();
  Aufgabe<std::optional<std::string>> zeigeVerschiebenDialog(VerschiebenDialog d) override;
  Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) override;
  Aufgabe<FarbWahl> zeigeFarbDialog(FarbDialog d) override;
  Aufgabe<std::optional<bool>> zeigeAlleLoeschenDialog(AlleLoeschenDialog d) override;
  Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog d) override;
  void zeigeHilfe(const std::string& sprache) override;
  Aufgabe<std::optional<std::string>> zeigeSprachDialog(
      std::shared_ptr<SprachDialogZustand> zustand) override;
  bool seiteVorhanden(std::string_view seite) const override;

  // ---- SectionAktionen ----
  void onToggleErledigt(const std::string& artikelId) override;
  void onLoeschen(const std::string& artikelId) override;
  void onAnzahlAendern(const std::string& artikelId, long long delta) override;
  void onBearbeiten(const std::string& artikelId) override;
  void onFarbeAendern(const std::string& artikelId) override;
  void onAuswahlUmschalten(const std::string& artikelId) override;
  void onProduktHinzufuegen(const std::string& kategorieId, const std::string& produkt) override;
  void onProduktEntfernen(const std::string& kategorieId, const std::string& produkt) override;
  void onKategorieBearbeiten(const std::string& kategorieId) override;
  void onKategorieLoeschen(const std::string& kategorieId) override;
  void onReorder(const std::string& kategorieId, int alt, int neu) override;
  void anzahlWaehlen(const std::string& artikelId) override;
  void fotoZeigen(const std::string& artikelId) override;
  bool kannBearbeiten() const override;
  bool kannKategorieBearbeiten() const override;

  // ---- What tests press and read ----
  ListenAppBar& appBar() { return *appBar_; }
  SupermarktLeiste& supermarktLeiste() { return *leiste_; }
  KategorieSection* section(const std::string& kategorieId);
  // The sections in the order shown.
  std::vector<KategorieSection*> sections();
  Gtk::Button& hinzufuegenKnopf() { return *fab_; }
  Gtk::Button& verschiebenKnopf() { return verschieben_; }
  Gtk::Label& gesamt() { return gesamt_; }
  Gtk::Box& unteresPanel() { return panel_; }
  Gtk::Box& uebersetzungsBanner() { return banner_; }
  // Shown while a change could not be stored; its button tries again at once.
  Gtk::Box& nichtGespeichertBanner() { return nichtGespeichert_; }
  Gtk::Label& nichtGespeichertText() { return nichtGespeichertText_; }
  Gtk::Button& nochmalSpeichernKnopf() { return nochmalSpeichern_; }
  Kurznachrichten& nachrichten() { return *nachrichten_; }
  ModalEbene& modale() { return modale_; }
  Gtk::ScrolledWindow& liste() { return scroller_; }
  // "laden", "liste", "kein-supermarkt", "leer" or "beschaedigt".
  std::string ansicht() const;
  BeschaedigtAnsicht& beschaedigtAnsicht() { return *beschaedigt_; }
  Fortschrittskreis& ladeKreis() { return *laden_; }
  // The list's sync with a CalDAV server (korvella_page_sync.cpp).
  sync::SyncSteuerung& sync() { return *sync_; }
  // "Share list": the list as text and as a QR code.
  Aufgabe<bool> listeTeilen();

 protected:
  void on_map() override;
  bool on_focus(Gtk::DirectionType richtung) override;

 private:
  KorvellaPage(AppEinstellungen& einstellungen, PraeferenzSpeicher& speicher,
               std::unique_ptr<Plattform> plattform);
  void einrichten_(PraeferenzSpeicher& speicher, Plattform& plattform);
  void speichernPlanen_();
  void aufbauen_();
  void zeichnen_();
  void sectionsZeichnen_(const ListenAnsicht& ansicht);
  // Builds a batch of the rows a redraw left for later, in the first section that misses rows,
  // if its end is less than a screen below what is shown.
  void zeilenWeiterBauen_();
  // Checks at idle time, once GTK has laid out what exists, whether rows are missing in view.
  void zeilenBauenPlanen_();
  void panelZeichnen_();
  void nichtGespeichertZeichnen_();
  void menueGewaehlt_(const std::string& wert);
  // The sync's part of the page (korvella_page_sync.cpp): its menu entries, its state in the
  // app bar, and the entries it answers itself.
  void syncAnbinden_();
  void syncMenue_(std::vector<MenueZeile>& menue);
  void syncZeichnen_();
  bool syncMenueGewaehlt_(const std::string& wert);
  // The keyboard (korvella_page_tasten.cpp).
  void tastenAnbinden_();
  bool taste_(const Taste& t);
  bool dialogAufGezeigterSeite_();

  Aufgabe<SeitenAntwort> seiteOeffnen(SeitenAnfrage anfrage) override;

  // The full-screen picture and the quantity sheet: no answer, closed by their own buttons.
  Modal& blattOeffnen_(ModalArt art, Gtk::Widget& inhalt);

  std::unique_ptr<Plattform> eigenePlattform_;
  Plattform* plattform_ = nullptr;
  // Every stored list; goes after the state, once the pending writes have run.
  std::unique_ptr<ListenBestand> bestand_;
  std::unique_ptr<KorvellaPageState> state_;
  std::unique_ptr<sync::SyncSteuerung> sync_;
  sigc::connection syncVerbindung_;
  bool angezeigt_ = true;
  bool ersteAnzeige_ = true;
  sigc::connection zeichnenIdle_;
  sigc::connection speichernIdle_;
  std::vector<KorvellaPageState::SpeicherAuftrag> ausstehend_;
  sigc::connection wiederholung_;
  sigc::connection bauIdle_;
  sigc::connection speicherStand_;
  // Settings whose write failed are tried again with the list store's pauses.
  void einstellungenNachholenPlanen_(std::chrono::milliseconds pause);
  bool einstellungenNachholen_();
  sigc::connection einstellungenStand_;
  sigc::connection einstellungenWiederholung_;
  std::chrono::milliseconds einstellungenPause_{0};

  Gtk::Stack ansichten_;
  Fortschrittskreis* laden_ = nullptr;
  BeschaedigtAnsicht* beschaedigt_ = nullptr;
  Gtk::Box spalte_{Gtk::ORIENTATION_VERTICAL, 0};
  ListenAppBar* appBar_ = nullptr;
  Gtk::Box nichtGespeichert_{Gtk::ORIENTATION_HORIZONTAL, 12};
  Gtk::Label nichtGespeichertText_;
  Gtk::Button nochmalSpeichern_;
  Gtk::Stack koerper_;
  Gtk::Box keinSupermarkt_{Gtk::ORIENTATION_VERTICAL, 16};
  Gtk::Label keinSupermarktText_;
  Gtk::Button supermaerkteVerwalten_;
  Gtk::Box inhalt_{Gtk::ORIENTATION_VERTICAL, 0};
  SupermarktLeiste* leiste_ = nullptr;
  Gtk::Box banner_{Gtk::ORIENTATION_HORIZONTAL, 12};
  Gtk::Label bannerText_;
  Gtk::Stack listenStapel_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box sectionsBox_{Gtk::ORIENTATION_VERTICAL, 8};
  Gtk::Box leer_{Gtk::ORIENTATION_VERTICAL, 12};
  Gtk::Label leerText_;
  Gtk::Label leerHinweis_;
  Gtk::Box panel_{Gtk::ORIENTATION_HORIZONTAL, 0};
  Gtk::Button verschieben_;
  Gtk::Label verschiebenText_;
  Gtk::Label gesamt_;
  Gtk::Button* fab_ = nullptr;
  Kurznachrichten* nachrichten_ = nullptr;
  ModalEbene modale_{*this};

  std::map<std::string, std::unique_ptr<KategorieSection>> sections_;
  std::vector<KategorieSection*> reihenfolge_;
  std::unique_ptr<SeitenTasten> tasten_;
};

}  // namespace korvella
