// The notebook page in German and English: each mode, the veil with the duplicate dialog above
// it, the management sheet, the copy dialog and the clash dialog of an import.

#include <glibmm/main.h>
#include <gtkmm.h>

#include "demo_daten.hpp"
#include "korvella_app.hpp"
#include "korvella_engine/dienste.hpp"
#include "logik/notizbuch_datei.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/notizbuch_seite.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

namespace fs = std::filesystem;

// Returns at once: fertig runs once from the main loop 1.5 seconds later, so that pages and
// dialogs opened by a step can still be laid out and drawn before the picture.
void spaeter(Fertig fertig) { Glib::signal_timeout().connect_once(fertig, 1500); }

// The demo store, offline (no translation service is asked), in the given language.
std::function<void(const fs::path&)> daten(const char* sprache) {
  // The lambda keeps the pointer, not a copy of the text. That holds because zustand() passes
  // string literals, which live as long as the program.
  return [sprache](const fs::path& v) {
    demoDatenSchreiben(v);
    PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
    prefs.setString(schluessel::kSprache, sprache);
    prefs.setString(schluessel::kUebersetzungsModus, "offline");
  };
}

// Opens the page through the main menu and returns it, or nullptr when the root is no KorvellaApp,
// the current page is not the shopping list, or no NotizbuchSeite turns up.
NotizbuchSeite* oeffnen(Gtk::Widget& wurzel) {
  auto* app = KorvellaApp::von(wurzel);
  auto* liste = app ? dynamic_cast<KorvellaPage*>(&app->aktuelleSeite()) : nullptr;
  if (!liste) return nullptr;
  liste->state().menueGewaehlt("notizbuch");
  // Asked for again, since the menu choice has put another page on top. Only direct children of
  // that page are searched.
  auto* huelle = dynamic_cast<Gtk::Container*>(&app->aktuelleSeite());
  if (!huelle) return nullptr;
  for (Gtk::Widget* k : huelle->get_children())
    if (auto* s = dynamic_cast<NotizbuchSeite*>(k)) return s;
  return nullptr;
}

// A notebook file named like the current one, for the clash dialog.
struct DemoDatei : engine::DateiAuswahl {
  std::string pfad;
  void speichern(GtkWindow*, const std::string&, const std::string&, const engine::DateiFilter&,
                 Antwort a) override {
    a(std::nullopt);
  }
  // Answers at once with pfad, without showing a dialog; title and filters are ignored.
  void oeffnen(GtkWindow*, const std::string&, const std::vector<engine::DateiFilter>&,
               Antwort a) override {
    a(pfad);
  }
};

using Schritt = std::function<void(NotizbuchSeite&)>;

// Registers two pictures per call: "normal" gives notizbuch_normal with German data and
// notizbuch_normal_en with English data.
void zustand(const char* name, const char* beschreibung, Schritt schritt) {
  for (const char* sprache : {"de", "en"}) {
    const std::string n = std::string("notizbuch_") + name + (sprache[0] == 'e' ? "_en" : "");
    // The object may go at the end of the loop body: its constructor has already put the state
    // into the table.
    Registrierung r({n, beschreibung, daten(sprache), [schritt](Gtk::Widget& w, Fertig fertig) {
                       // If the page can't be opened the step is skipped, but fertig is still
                       // scheduled, so the run does not hang waiting for it.
                       if (auto* s = oeffnen(w)) schritt(*s);
                       spaeter(fertig);
                     }});
  }
}

// The flag exists to run the lambda during static initialisation, which registers the states in
// the order written here.
const bool registriert = [] {
  zustand("normal", "notebook page: open and distributed notes", [](NotizbuchSeite&) {});
  zustand("verteilen", "distribute mode with two notes ticked", [](NotizbuchSeite& s) {
    s.zustand().verteilenStarten();
    const auto karten = s.zustand().offeneKarten();
    for (std::size_t i = 0; i < karten.size() && i < 2; ++i)
      s.zustand().auswahlUmschalten(karten[i].id);
  });
  zustand("zuruecknehmen", "take-back mode, all distributed notes selected", [](NotizbuchSeite& s) {
    s.zustand().zuruecknehmenStarten();
    s.zustand().alleVerteiltenAuswaehlen();
  });
  zustand("schleier", "the veil while distributing, the duplicate dialog above it",
          [](NotizbuchSeite& s) {
            auto& z = s.zustand();
            // Two open notes with the same text, both ticked below, are what brings up the
            // duplicate dialog when they are distributed.
            z._notizHinzufuegen("Brot");
            z._notizHinzufuegen("Brot");
            z.verteilenStarten();
            for (const auto& k : z.offeneKarten())
              if (k.text == "Brot") z.auswahlUmschalten(k.id);
            z._notizenVerteilen();
          });
  zustand("verwaltung", "the notebook sheet with the current notebook expanded",
          [](NotizbuchSeite& s) {
            s.verwaltungOeffnen();
            if (auto* v = s.verwaltung()) v->zeileAntippen(0);
          });
  zustand("kopieren", "the copy dialog", [](NotizbuchSeite& s) {
    s.zustand()._kopiereNotizenZwischenBuechern(s.zustand().aktuellesNotizbuchId().value_or(""));
  });
  zustand("notiz_bearbeiten", "editing a note: the text dialog with several lines",
          [](NotizbuchSeite& s) {
            const auto& buecher = s.zustand().notizbuecher();
            if (!buecher.empty() && !buecher.front().notizen.empty())
              s.zustand()._notizBearbeiten(buecher.front().notizen.front().id);
          });
  zustand("neu", "a new notebook: the one-line name dialog", [](NotizbuchSeite& s) {
    s.verwaltungOeffnen();
    if (auto* v = s.verwaltung()) v->neuDialog();
  });
  zustand("konflikt", "importing a notebook whose name exists: the clash dialog",
          [](NotizbuchSeite& s) {
            auto datei = std::make_shared<DemoDatei>();
            datei->pfad = (fs::temp_directory_path() / "korvella-wochenplan.json").string();
            // A copy of the first notebook keeps its name, and so the import clashes. The demo
            // data must hold at least one notebook.
            Notizbuch n = s.zustand().notizbuecher().front();
            notizbuchDateiSchreiben(datei->pfad, notizbuchAlsJsonText(n));
            // Has to be set before importieren(), so that the import gets the prepared path
            // instead of asking the user.
            engine::pluginSetzen(engine::DateiAuswahl::kName, datei);
            s.verwaltungOeffnen();
            if (auto* v = s.verwaltung()) v->importieren();
          });
  return true;
}();

}  // namespace
}  // namespace korvella::screenshots
