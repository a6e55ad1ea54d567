#pragma once

// The shopping-list page in a real window on a fresh store, with a recording platform, and
// the few input events a test needs besides pressing buttons: a tap and a drag on a widget
// that has no button of its own (a row, a chip's swipe).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "hilfe/gtk_hilfe.hpp"
#include "hilfe/hauptschleife.hpp"
#include "logik/fakes/fake_oberflaeche.hpp"
#include "logik/fakes/listen_daten.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/korvella_page.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "widgets/kategorie_section.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "widgets/modal.hpp"

namespace korvella::test {

// The page on a store that holds: Edeka (selected, blue) and Aldi (red); categories Obst &
// Gemuese (Aepfel, Bananen, Tomaten), Milchprodukte (Milch, Joghurt), Backwaren (Brot); on
// Edeka's list Aepfel (2, 1.50 €) and Tomaten open, Milch open, Joghurt and Brot ticked off.
class ListenSeite : public ::testing::Test {
 protected:
  void SetUp() override {
    gtkStarten();
    Gtk::Main::init_gtkmm_internals();
    Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
    UiUebersetzer::zuruecksetzen();
    prefs_ = std::make_unique<PraeferenzSpeicher>(daten_.pfad() / PraeferenzSpeicher::kDateiname);
  }

  void TearDown() override {
    delete fenster_;
    fenster_ = nullptr;
    laufenBisRuhig();
    UiUebersetzer::zuruecksetzen();
  }

  void bestand() {
    auto aepfel = artikel("a1", "Aepfel", "Obst & Gemuese");
    aepfel.anzahl = 2;
    aepfel.preis = 1.5;
    prefs_->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Edeka", "#0066B3"),
                                                          supermarkt("s2", "Aldi", "#E31837")}));
    prefs_->setString("ausgewaehlterSupermarkt", "s1");
    prefs_->setString("korvella_s1",
                      alsText(std::vector{aepfel, artikel("a2", "Tomaten", "Obst & Gemuese"),
                                          artikel("a3", "Milch", "Milchprodukte"),
                                          artikel("a4", "Joghurt", "Milchprodukte", true),
                                          artikel("a5", "Brot", "Backwaren", true)}));
    prefs_->setString(
        "kategorien",
        alsText(std::vector{kategorie("k1", "Obst & Gemuese", {"Aepfel", "Bananen", "Tomaten"}),
                            kategorie("k2", "Milchprodukte", {"Milch", "Joghurt"}),
                            kategorie("k3", "Backwaren", {"Brot"})}));
  }

  // Settings are read when the page is built; set them before.
  KorvellaPage& starten() {
    einstellungen_.initialisieren(*prefs_);
    fenster_ = new Gtk::Window();
    fenster_->set_default_size(1000, 1400);
    seite_ = Gtk::make_managed<KorvellaPage>(einstellungen_, *prefs_, plattform_);
    fenster_->add(*seite_);
    fenster_->show_all();
    laufenBisRuhig();
    bisAngeordnet(*seite_);
    return *seite_;
  }

  // Closes the window with the page, as the user does; what the page does at close has run.
  void schliessen() {
    delete fenster_;
    fenster_ = nullptr;
    seite_ = nullptr;
    laufenBisRuhig();
  }

  KategorieSection& section(const std::string& id) {
    KategorieSection* s = seite_->section(id);
    if (s == nullptr) throw std::runtime_error("no section " + id);
    return *s;
  }
  ArtikelZeileWidget& zeile(const std::string& kategorieId, const std::string& artikelId) {
    ArtikelZeileWidget* z = section(kategorieId).zeile(artikelId);
    if (z == nullptr) throw std::runtime_error("no row " + artikelId);
    return *z;
  }

  // A key's text once the page has written what it had to (writes wait for idle time).
  std::optional<std::string> gespeichertText(const std::string& key) {
    laufenBisRuhig();
    if (seite_ != nullptr && fenster_ != nullptr) {
      EXPECT_TRUE(laufenBis([this] { return !seite_->speichernAusstehend(); }));
    }
    return prefs_->getString(key);
  }
  template <typename T>
  std::vector<T> gespeicherteListe(const std::string& key) {
    auto text = gespeichertText(key);
    return text ? ausText<T>(*text) : std::vector<T>{};
  }
  std::vector<KorvellanItem> gespeichert(const std::string& markt = "s1") {
    auto text = gespeichertText("korvella_" + markt);
    return text ? ausText<KorvellanItem>(*text) : std::vector<KorvellanItem>{};
  }
  const KorvellanItem* gespeichert(const std::string& markt, const std::string& id) {
    gespeichertCache_ = gespeichert(markt);
    for (const auto& a : gespeichertCache_)
      if (a.id == id) return &a;
    return nullptr;
  }

  // The surface of the open dialog or sheet, once it has been laid out (GTK lays out with the
  // next frame, which a test has to wait for before it taps beside it).
  Gtk::Widget& oben() {
    Modal* m = seite_->modale().oben();
    if (m == nullptr) throw std::runtime_error("no dialog open");
    laufenBis([m] { return m->inhalt().get_allocated_width() > 1; });
    return m->inhalt();
  }
  void druecken(Gtk::Button* knopf) {
    ASSERT_NE(knopf, nullptr);
    knopf->clicked();
    laufenBisRuhig();
  }

  TempDatenVerzeichnis daten_;
  std::unique_ptr<PraeferenzSpeicher> prefs_;
  AppEinstellungen einstellungen_;
  FakePlattform plattform_;
  Gtk::Window* fenster_ = nullptr;
  KorvellaPage* seite_ = nullptr;
  std::vector<KorvellanItem> gespeichertCache_;
};

}  // namespace korvella::test
