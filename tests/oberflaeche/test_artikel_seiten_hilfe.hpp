#pragma once

// What the article pages' GTK tests share: the application root in a window on a fresh data
// directory, finding widgets by name, pressing them as a user can, and a picker that answers.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "hilfe/gtk_hilfe.hpp"
#include "hilfe/hauptschleife.hpp"
#include "korvella_app.hpp"
#include "seiten/seiten_register.hpp"
#include "korvella_engine/dienste.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/kategorie.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella::test {

// The file chooser plugin, answering every open dialog with `antwort`.
struct FakeBildAuswahl : engine::DateiAuswahl {
  std::optional<std::string> antwort;
  int aufrufe = 0;
  std::vector<engine::DateiFilter> filter;
  void speichern(GtkWindow*, const std::string&, const std::string&, const engine::DateiFilter&,
                 Antwort a) override {
    a(std::nullopt);
  }
  void oeffnen(GtkWindow*, const std::string&, const std::vector<engine::DateiFilter>& f,
               Antwort a) override {
    ++aufrufe;
    filter = f;
    a(antwort);
  }
};

inline Kategorie testKategorie(std::string name, std::vector<std::string> produkte) {
  Kategorie k;
  k.id = "id-" + name;
  k.name = std::move(name);
  k.produkte = std::move(produkte);
  return k;
}

// The application root in a window, on its own data directory and store.
class ArtikelSeitenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gtkStarten();
    // What the entry routine does before it builds anything with gtkmm.
    static const bool gtkmm = (Gtk::Main::init_gtkmm_internals(), true);
    (void)gtkmm;
    ::setenv("KORVELLA_GEHEIMNISSE", "datei", 1);
    PraeferenzSpeicher::instanzSchliessen();
    einstellungen_.initialisieren(PraeferenzSpeicher::instanz());
    engine::pluginsLeeren();
    auswahl_ = std::make_shared<FakeBildAuswahl>();
    engine::pluginSetzen(engine::DateiAuswahl::kName, auswahl_);
    // Without animations a dialog is there (and gone) within one turn of the loop.
    Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
    fenster_ = std::make_unique<Gtk::Window>();
    fenster_->set_default_size(800, 700);
    app_ = std::make_unique<KorvellaApp>(einstellungen_);
    fenster_->add(*app_);
    fenster_->show_all();
    laufenBisRuhig();
  }

  void TearDown() override {
    app_.reset();
    fenster_.reset();
    laufenBisRuhig();
    engine::pluginsLeeren();
    PraeferenzSpeicher::instanzSchliessen();
    UiUebersetzer::zuruecksetzen();
  }

  // The page on top of the stack, if it is a T.
  template <typename T>
  T* oben() {
    auto* huelle = dynamic_cast<Gtk::Container*>(&app_->aktuelleSeite());
    if (huelle == nullptr) return nullptr;
    for (Gtk::Widget* kind : huelle->get_children()) {
      if (auto* s = dynamic_cast<T*>(kind)) return s;
    }
    return nullptr;
  }

  TempDatenVerzeichnis daten_;
  // Where the pages under test are opened: on this test's application root.
  SeitenKontext kontext() { return SeitenKontext{einstellungen_, app_.get()}; }

  AppEinstellungen einstellungen_;
  std::shared_ptr<FakeBildAuswahl> auswahl_;
  std::unique_ptr<Gtk::Window> fenster_;
  std::unique_ptr<KorvellaApp> app_;
};

}  // namespace korvella::test
