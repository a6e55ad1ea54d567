// The article pages: add, edit (wide, narrow, with and without photo, the remove dialog) and
// search (results, filtered, empty, count and colour dialogs, the message), in German and
// English.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <cairomm/context.h>
#include <cairomm/surface.h>
#include <glibmm/main.h>
#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "korvella_app.hpp"
#include "korvella_engine/dienste.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/standard_daten.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "seiten/artikel_bearbeiten_seite.hpp"
#include "seiten/artikel_hinzufuegen_seite.hpp"
#include "logik/dialog_daten.hpp"
#include "seiten/seiten_register.hpp"
#include "seiten/artikelsuche_seite.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

namespace fs = std::filesystem;

// Everything the pages are handed by reference lives for the process, as the list's does.
struct Daten {
  std::vector<Kategorie> kategorien;
  std::vector<KorvellanItem> artikel;
  // Stays empty here; the edit page takes it as one of its inputs.
  TextMap bilder;
  // Set by vorbereiten() when there is a documents directory; the first article and the demo
  // picker both take their path from it.
  std::string fotoPfad;
};

Daten& daten() {
  // Built at the first call and kept until the process ends, so references into it outlast the
  // pages. Since it is one shared object, an article added through the search page is in the same
  // list the edit page reads.
  static Daten d;
  return d;
}

Kategorie kategorie(const char* name, std::vector<std::string> produkte) {
  Kategorie k;
  // The id comes from the name alone, for example kat-Backwaren, so two categories of one name
  // would share an id.
  k.id = std::string("kat-") + name;
  k.name = name;
  k.produkte = std::move(produkte);
  return k;
}

KorvellanItem artikel(const char* id, const char* name, const char* kat) {
  KorvellanItem a;
  a.id = id;
  a.name = name;
  // Null leaves the category unset instead of making it an empty text; the wrapping paper in
  // vorbereiten() uses this.
  if (kat != nullptr) a.kategorie = kat;
  return a;
}

// A picture that reads as a photo: apples in a bowl on a wooden table.
std::string demoFoto(const fs::path& dokumente) {
  auto flaeche = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, 960, 720);
  auto cr = Cairo::Context::create(flaeche);
  auto holz = Cairo::LinearGradient::create(0, 0, 960, 720);
  holz->add_color_stop_rgb(0, 0.55, 0.36, 0.20);
  holz->add_color_stop_rgb(1, 0.36, 0.22, 0.12);
  cr->set_source(holz);
  cr->paint();
  // Nearly transparent black darkens the wood gradient instead of covering it. The loop draws ten
  // grooves, at y = 30, 100 and so on up to 660.
  cr->set_source_rgba(0, 0, 0, 0.08);
  for (int y = 30; y < 720; y += 70) {
    cr->rectangle(0, y, 960, 3);
    cr->fill();
  }
  cr->set_source_rgb(0.93, 0.91, 0.86);
  // With its centre at y = 420 and a radius of 300, the bowl just touches the lower edge of the
  // 720 high picture.
  cr->arc(480, 420, 300, 0, 2 * M_PI);
  cr->fill();
  struct Apfel {
    double x, y, r, rot, gruen;
  };
  // Drawn in this order, so a later apple covers the earlier ones where they overlap.
  const Apfel aepfel[] = {{360, 380, 105, 0.80, 0.10}, {560, 360, 110, 0.85, 0.18},
                          {460, 500, 115, 0.75, 0.08}, {640, 500, 95, 0.55, 0.70},
                          {300, 520, 90, 0.88, 0.30}};
  for (const Apfel& a : aepfel) {
    // The inner circle sits a third of the radius up and to the left, which gives a round body lit
    // from there. For the first apple the light is centred at (325, 345) and the apple at (360,
    // 380). The lighter colour is capped at 1.0, because 0.80 + 0.25 would go past the range of a
    // colour channel.
    auto glanz = Cairo::RadialGradient::create(a.x - a.r / 3, a.y - a.r / 3, a.r / 8, a.x, a.y, a.r);
    glanz->add_color_stop_rgb(0, std::min(1.0, a.rot + 0.25), std::min(1.0, a.gruen + 0.35), 0.3);
    glanz->add_color_stop_rgb(1, a.rot * 0.6, a.gruen * 0.6, 0.05);
    cr->set_source(glanz);
    cr->arc(a.x, a.y, a.r, 0, 2 * M_PI);
    cr->fill();
    cr->set_source_rgb(0.30, 0.20, 0.08);
    cr->set_line_width(7);
    // The stem starts 10 inside the upper edge, so no gap shows between it and the fruit; for the
    // first apple it runs from (360, 285) to (368, 253).
    cr->move_to(a.x, a.y - a.r + 10);
    cr->line_to(a.x + 8, a.y - a.r - 22);
    cr->stroke();
  }
  const fs::path pfad = dokumente / "foto_1734000000000.jpg";
  flaeche->write_to_png(pfad.string());
  return pfad.string();
}

// The picker of the desktop, answering with the demo photo.
struct DemoBildAuswahl : engine::DateiAuswahl {
  // Must be filled in before the picker is used; the open call answers with whatever stands here.
  std::string pfad;
  void speichern(GtkWindow*, const std::string&, const std::string&, const engine::DateiFilter&,
                 Antwort a) override {
    // An empty optional: no target file is given for saving.
    a(std::nullopt);
  }
  void oeffnen(GtkWindow*, const std::string&, const std::vector<engine::DateiFilter>&,
               Antwort a) override {
    // Answers within the call itself, without a window or a wait, and ignores the filters. The
    // steps that press the gallery button therefore need no desktop dialog.
    a(pfad);
  }
};

void vorbereiten(KorvellaApp& app, const std::string& sprache) {
  // Runs ahead of each step that mitApp() wraps. The sample data is built only while the category
  // list is empty, so a second call keeps the articles as they are; the language and the two
  // translation hooks are set on each call.
  Daten& d = daten();
  if (d.kategorien.empty()) {
    d.kategorien = {
        kategorie("Obst & Gemuese", {"Aepfel", "Bananen", "Tomaten", "Gurken", "Salat"}),
        kategorie("Milchprodukte", {"Milch", "Joghurt", "Quark", "Kaese", "Butter", "Eier"}),
        kategorie("Backwaren", {"Brot", "Broetchen", "Croissant"}),
        kategorie("Getraenke", {"Wasser", "Apfelsaft", "Orangensaft"}),
        kategorie("Haushalt", {"Spuelmittel", "Toilettenpapier"}),
        kategorie("Sonstiges", {"Batterien", "Kerzen"}),
    };
    // Has to come before the first article and the picker below, as both copy the path. Without a
    // documents directory no photo is drawn and the path stays as it was.
    if (auto dokumente = standardDokumentenVerzeichnis()) d.fotoPfad = demoFoto(*dokumente);
    KorvellanItem aepfel = artikel("a1", "Aepfel", "Obst & Gemuese");
    aepfel.menge = 1.5;
    aepfel.einheit = Mengeneinheit::kilogramm;
    aepfel.preis = 2.49;
    aepfel.bemerkung = "die kleinen roten";
    aepfel.fotoPath = d.fotoPfad;
    KorvellanItem milch = artikel("a2", "Milch", "Milchprodukte");
    milch.anzahl = 2;
    milch.menge = 1;
    milch.einheit = Mengeneinheit::liter;
    milch.farbe = "#FFD700";
    KorvellanItem hafer = artikel("a3", "Hafermilch", "Milchprodukte");
    hafer.nameTranslations = TextMap{{"en", "Oat milk"}, {"nl", "Havermelk"}};
    hafer.bemerkung = "ungesüßt";
    hafer.preis = 1.79;
    hafer.anzahl = 3;
    KorvellanItem brot = artikel("a4", "Brot", "Backwaren");
    KorvellanItem papier = artikel("a5", "Geschenkpapier", nullptr);
    papier.farbe = "#9370DB";
    // The order matters: bearbeitenOeffnen() picks by position, with 0 for the apples that have a
    // photo and 2 for the oat milk that has none. A new article belongs at the end, or those
    // indexes must move too.
    d.artikel = {aepfel, milch, hafer, brot, papier};
    auto auswahl = std::make_shared<DemoBildAuswahl>();
    auswahl->pfad = d.fotoPfad;
    // Registers the demo picker under the name of the file-selection service, so a page that asks
    // for that service gets the prepared photo.
    engine::pluginSetzen(engine::DateiAuswahl::kName, auswahl);
  }
  app.einstellungen.setAktuelleSprache(sprache);
  // What the shopping list does when it is first shown: names in the interface language.
  UiUebersetzer::_uiTranslate = [](const std::string& key) {
    return UiTexte::translate(key, UiUebersetzer::_currentLanguage);
  };
  // Returns a reference into the shared data and not a copy, so the result stays valid after the
  // call.
  UiUebersetzer::_getKategorien = []() -> const std::vector<Kategorie>& {
    return daten().kategorien;
  };
  UiUebersetzer::setCurrentLanguage(sprache);
}

// Finds the page of the wanted type among the direct children of the current page's container; it
// does not search deeper. The result is null when the top page is of another type, so the type
// asked for must be the one just opened.
template <typename Seite>
Seite* oben(KorvellaApp& app) {
  auto* huelle = dynamic_cast<Gtk::Container*>(&app.aktuelleSeite());
  if (huelle == nullptr) return nullptr;
  for (Gtk::Widget* kind : huelle->get_children()) {
    if (auto* s = dynamic_cast<Seite*>(kind)) return s;
  }
  return nullptr;
}

// Searches depth first, testing a widget before its children, and returns the first match. A name
// used twice therefore yields the earlier widget; null means that nothing below or at the start
// has the name.
Gtk::Widget* finde(Gtk::Widget& w, const std::string& name) {
  if (w.get_name() == name) return &w;
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    for (Gtk::Widget* kind : c->get_children()) {
      if (Gtk::Widget* f = finde(*kind, name)) return f;
    }
  }
  return nullptr;
}

void druecken(Gtk::Widget* w) {
  // Casting a null pointer gives null, so the result of finde() can be passed in directly: a
  // missing widget or one that is no button simply does nothing.
  if (auto* b = dynamic_cast<Gtk::Button*>(w)) b->clicked();
}

// After the page or dialog has faded in.
void spaeter(std::function<void()> f, unsigned ms = 450) {
  // Returns at once; the function runs a single time from the main loop. What it captures must
  // still exist then, which is why the callers copy the callback and hold pointers only to pages
  // that stay open.
  Glib::signal_timeout().connect_once(std::move(f), ms);
}

using Schritt = std::function<void(KorvellaApp&, Fertig)>;

std::function<void(Gtk::Widget&, Fertig)> mitApp(std::string sprache, Schritt schritt) {
  // Turns a step that wants the application into the form main.cpp calls with the root widget.
  // Language and step are captured by value, because the result is stored and called long after
  // this function has returned.
  return [sprache, schritt](Gtk::Widget& wurzel, Fertig fertig) {
    KorvellaApp* app = KorvellaApp::von(wurzel);
    if (app == nullptr) {
      // Even without an application the callback has to be called: it is what schedules the
      // picture and, after it, the end of the main loop. For the same reason each step must call
      // it once on every path.
      fertig();
      return;
    }
    vorbereiten(*app, sprache);
    schritt(*app, fertig);
  };
}

// ---- Add page ---------------------------------------------------------------------------------

void hinzufuegenOeffnen(KorvellaApp& app) {
  oeffneSeite(SeitenKontext{app.einstellungen, &app},
              ArtikelHinzufuegenAufruf{app.einstellungen, {"de", "pl", "en", "cs", "nl"},
                                       daten().kategorien});
}

void hinzufuegenAusfuellen(KorvellaApp& app, Fertig fertig) {
  // The form is filled at once, but the photo needs stages: the click opens the source sheet, 450
  // ms later its gallery button is pressed, another 450 ms later the page scrolls, and 200 ms
  // after that the picture is released.
  hinzufuegenOeffnen(app);
  auto* seite = oben<ArtikelHinzufuegenSeite>(app);
  ArtikelFormular& f = seite->formular();
  f.name().eingabe().set_text("Hafermilch");
  // The field pointer is null when the form has no name field for that language.
  if (auto* en = f.sprachName("en")) en->eingabe().set_text("Oat milk");
  if (auto* nl = f.sprachName("nl")) nl->eingabe().set_text("Havermelk");
  f.kategorie().auswahl().set_active(1);
  f.anzahl().set_text("2");
  f.preis().set_text("1,99");
  f.menge().set_text("1,5 Liter");
  f.bemerkung().eingabe().set_text("ungesüßt");
  f.standardprodukt().set_active(true);
  f.foto().hinzufuegenKnopf().clicked();
  spaeter([&app, seite, fertig] {
    // Pressing the gallery button leads to DemoBildAuswahl, which answers with the prepared photo.
    // If no sheet is open the press is skipped, and the later stages still run so that the
    // callback is reached.
    if (Modal* blatt = seite->modale().oben()) druecken(finde(blatt->inhalt(), "foto-quelle-galerie"));
    spaeter([&app, fertig] {
      // The photo area sits below the fold; show it together with the fields above.
      if (auto* s = oben<ArtikelHinzufuegenSeite>(app)) {
        auto adj = s->formular().get_vadjustment();
        // The adjustment limits the value to upper minus the page size, so asking for upper lands
        // exactly at the end of the form.
        adj->set_value(adj->get_upper());
      }
      spaeter(fertig, 200);
    });
  });
}

// Registered while static objects are built, so the state is known by its name when main() looks
// it up. The lambda itself runs only after the first frame, when main.cpp shows the state.
const Registrierung hinzufuegenLeer(
    {"artikel_hinzufuegen", "add-article page as it opens (German, multilingual)", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       hinzufuegenOeffnen(app);
       spaeter(fertig);
     })});

const Registrierung hinzufuegenVoll(
    {"artikel_hinzufuegen_ausgefuellt",
     "add-article page filled in, photo picked, scrolled to the photo (German)", {},
     mitApp("de", hinzufuegenAusfuellen)});

const Registrierung hinzufuegenEnglisch(
    {"artikel_hinzufuegen_en", "add-article page filled in, photo picked (English)", {},
     mitApp("en", hinzufuegenAusfuellen)});

// Stops while the sheet is open: its gallery button is not pressed, so the demo picker is not
// asked.
const Registrierung hinzufuegenGalerie(
    {"artikel_hinzufuegen_galerie", "add-article page: the photo-source sheet", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       hinzufuegenOeffnen(app);
       auto* seite = oben<ArtikelHinzufuegenSeite>(app);
       seite->formular().name().eingabe().set_text("Aepfel");
       seite->formular().foto().hinzufuegenKnopf().clicked();
       spaeter(fertig);
     })});

// The name is filled in and the category left alone, so that saving is turned down for the missing
// category. The wait is longer than the usual 450 ms to let the message appear.
const Registrierung hinzufuegenFehlt(
    {"artikel_hinzufuegen_kategorie_fehlt",
     "add-article page: saved without a category, the message", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       hinzufuegenOeffnen(app);
       auto* seite = oben<ArtikelHinzufuegenSeite>(app);
       seite->formular().name().eingabe().set_text("Aepfel");
       seite->speichernKnopf().clicked();
       spaeter(fertig, 600);
     })});

// ---- Edit page --------------------------------------------------------------------------------

ArtikelBearbeitenSeite* bearbeitenOeffnen(KorvellaApp& app, std::size_t index) {
  Daten& d = daten();
  // The values are matched by position, so their order must follow the fields of the input type.
  // The index is not checked and must lie within the five articles that vorbereiten() made. Both
  // callbacks are empty, as no shopping list stands behind the page here.
  ArtikelBearbeitenEingaben e{app.einstellungen,
                              {"de", "pl", "en", "cs", "nl"},
                              d.kategorien,
                              d.artikel,
                              standardProdukte(),
                              d.artikel[index],
                              "demo-markt",
                              PraeferenzSpeicher::instanz(),
                              [] {},
                              [](const std::string&) {},
                              d.bilder};
  oeffneSeite(SeitenKontext{app.einstellungen, &app}, std::move(e));
  return oben<ArtikelBearbeitenSeite>(app);
}

void schmalesFenster(KorvellaApp& app) {

  // Called before the page opens, so the page is laid out for the narrow width from the start. The
  // picture takes its size from the window's allocation, so it becomes narrow as well.
  if (auto* fenster = dynamic_cast<Gtk::Window*>(app.get_toplevel())) fenster->resize(360, 720);
}

const Registrierung bearbeitenFoto(
    {"artikel_bearbeiten", "edit page of a standard product with its photo (German)", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       bearbeitenOeffnen(app, 0);
       spaeter(fertig);
     })});

const Registrierung bearbeitenFotoUnten(
    {"artikel_bearbeiten_foto", "edit page scrolled to the photo (German)", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       auto* seite = bearbeitenOeffnen(app, 0);
       // Scrolling waits until the page has been laid out, because the adjustment has no useful
       // range before that.
       spaeter([seite, fertig] {
         auto adj = seite->formular().get_vadjustment();
         adj->set_value(adj->get_upper());
         spaeter(fertig, 200);
       });
     })});

const Registrierung bearbeitenOhneFoto(
    {"artikel_bearbeiten_ohne_foto",
     "edit page of an article that is no standard product, without photo (German)", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       // Position 2 is the oat milk, an article without a photo path.
       bearbeitenOeffnen(app, 2);
       spaeter(fertig);
     })});

const Registrierung bearbeitenEnglisch(
    {"artikel_bearbeiten_en", "edit page of a standard product with its photo (English)", {},
     mitApp("en", [](KorvellaApp& app, Fertig fertig) {
       auto* seite = bearbeitenOeffnen(app, 0);
       spaeter([seite, fertig] {
         auto adj = seite->formular().get_vadjustment();
         adj->set_value(adj->get_upper());
         spaeter(fertig, 200);
       });
     })});

const Registrierung bearbeitenSchmal(
    {"artikel_bearbeiten_schmal", "edit page 360 wide: the menu instead of the buttons", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       schmalesFenster(app);
       bearbeitenOeffnen(app, 0);
       spaeter(fertig, 600);
     })});

const Registrierung bearbeitenSchmalMenue(
    {"artikel_bearbeiten_schmal_menue", "edit page 360 wide with its menu open", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       schmalesFenster(app);
       auto* seite = bearbeitenOeffnen(app, 0);
       // Two waits follow each other: 600 ms for the resized window and the page, then the default
       // 450 ms for the opened menu.
       spaeter([seite, fertig] {
         seite->menueKnopf().set_active(true);
         spaeter(fertig);
       }, 600);
     })});

const Registrierung bearbeitenSchmalEnglisch(
    {"artikel_bearbeiten_schmal_en", "edit page 360 wide with its menu open (English)", {},
     mitApp("en", [](KorvellaApp& app, Fertig fertig) {
       schmalesFenster(app);
       auto* seite = bearbeitenOeffnen(app, 0);
       spaeter([seite, fertig] {
         seite->menueKnopf().set_active(true);
         spaeter(fertig);
       }, 600);
     })});

const Registrierung bearbeitenEntfernen(
    {"artikel_bearbeiten_standardprodukt_entfernen",
     "edit page: the remove-standard-product dialog (German)", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       // Position 0, the apples, stands for a standard product, which is what this dialog is
       // about.
       auto* seite = bearbeitenOeffnen(app, 0);
       seite->entfernenKnopf().clicked();
       spaeter(fertig);
     })});

const Registrierung bearbeitenEntfernenEnglisch(
    {"artikel_bearbeiten_standardprodukt_entfernen_en",
     "edit page: the remove-standard-product dialog (English)", {},
     mitApp("en", [](KorvellaApp& app, Fertig fertig) {
       auto* seite = bearbeitenOeffnen(app, 0);
       seite->entfernenKnopf().clicked();
       spaeter(fertig);
     })});

// ---- Search page ------------------------------------------------------------------------------

ArtikelSuchePage* sucheOeffnen(KorvellaApp& app) {
  Daten& d = daten();
  // The callbacks work on the shared article list instead of a real shopping list: adding appends
  // to it, removing erases by id, and the getter hands out the same vector, so the page reads its
  // own changes back. The others do nothing.
  ArtikelSucheEingaben e{
      d.kategorien,
      [](const KorvellanItem&) {},
      [](const std::string& name, const std::string& kat, long long anzahl) {
        KorvellanItem a = artikel("neu", name.c_str(), kat.c_str());
        // Replaces the placeholder id given just above with one made from the name, so adding
        // Salat yields neu-Salat.
        a.id = "neu-" + name;
        a.anzahl = anzahl;
        daten().artikel.push_back(a);
        return true;
      },
      [] {},
      []() -> std::vector<KorvellanItem>& { return daten().artikel; },
      [](const std::string& id) {
        std::erase_if(daten().artikel, [&](const KorvellanItem& a) { return a.id == id; });
      },
      [](KorvellanItem&) -> Aufgabe<void> { co_return; }};
  oeffneSeite(SeitenKontext{app.einstellungen, &app}, std::move(e));
  return oben<ArtikelSuchePage>(app);
}

const Registrierung suche(
    {"artikelsuche", "search page as it opens: all products and list articles (German)", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       sucheOeffnen(app);
       spaeter(fertig);
     })});

const Registrierung sucheEnglisch(
    {"artikelsuche_en", "search page as it opens (English)", {},
     mitApp("en", [](KorvellaApp& app, Fertig fertig) {
       sucheOeffnen(app);
       spaeter(fertig);
     })});

const Registrierung sucheGefiltert(
    {"artikelsuche_gefiltert", "search page with the query \"milch\"", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       sucheOeffnen(app)->suchfeld().set_text("milch");
       spaeter(fertig);
     })});

const Registrierung sucheLeer(
    {"artikelsuche_keine", "search page: nothing found", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       // This word is in neither the sample categories nor the sample articles, so the result list
       // is empty.
       sucheOeffnen(app)->suchfeld().set_text("Ananas");
       spaeter(fertig);
     })});

Gtk::ListBoxRow* zeileMit(ArtikelSuchePage& seite, const std::string& name) {
  // Relies on the list box showing the results in the same order, one row for each, so that a
  // result's position is also its row index. Read it after the search text is set, since the
  // positions belong to the current results.
  const auto& items = seite.zustand().ergebnisse();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return seite.liste().get_row_at_index(static_cast<int>(i));
  }
  return nullptr;
}

const Registrierung sucheAnzahl(
    {"artikelsuche_anzahl", "search page: the count dialog, raised to 3", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       auto* seite = sucheOeffnen(app);
       // These letters also occur in Apfelsaft and Orangensaft, so the row is chosen by its full
       // name and not by its position.
       seite->suchfeld().set_text("sa");
       if (auto* zeile = zeileMit(*seite, "Salat")) zeile->activate();
       spaeter([seite, fertig] {
         if (Modal* m = seite->modale().oben()) {
           // The dialog starts at one, so two presses make three.
           druecken(finde(m->inhalt(), "anzahl-plus"));
           druecken(finde(m->inhalt(), "anzahl-plus"));
         }
         spaeter(fertig, 100);
       });
     })});

const Registrierung sucheHinzugefuegt(
    {"artikelsuche_hinzugefuegt", "search page after adding 3 × Salat: the message", {},
     mitApp("de", [](KorvellaApp& app, Fertig fertig) {
       auto* seite = sucheOeffnen(app);
       seite->suchfeld().set_text("sa");
       if (auto* zeile = zeileMit(*seite, "Salat")) zeile->activate();
       spaeter([seite, fertig] {
         if (Modal* m = seite->modale().oben()) {
           druecken(finde(m->inhalt(), "anzahl-plus"));
           druecken(finde(m->inhalt(), "anzahl-plus"));
           // Confirming calls the add callback from sucheOeffnen() with a count of 3. The 700 ms
           // below leave time for the dialog to close and the message to show.
           druecken(finde(m->inhalt(), "dialog-hinzufuegen"));
         }
         spaeter(fertig, 700);
       });
     })});

void farbDialog(KorvellaApp& app, Fertig fertig) {
  auto* seite = sucheOeffnen(app);
  // Milch is the sample article with the colour #FFD700. The button is looked up inside its row,
  // because finde() on the whole page would return the first row's button. The same name serves
  // the German and the English picture, as the lookup compares the name field of the result.
  if (auto* zeile = zeileMit(*seite, "Milch")) druecken(finde(*zeile, "farbe-aendern"));
  spaeter(fertig);
}

const Registrierung sucheFarbe({"artikelsuche_farbe",
                                "search page: the colour dialog of a coloured article (German)",
                                {}, mitApp("de", farbDialog)});

const Registrierung sucheFarbeEnglisch(
    {"artikelsuche_farbe_en", "search page: the colour dialog (English)", {},
     mitApp("en", farbDialog)});

}  // namespace
}  // namespace korvella::screenshots
