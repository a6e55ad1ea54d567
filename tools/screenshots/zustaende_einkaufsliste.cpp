// The shopping list: first start, the filled list, selection, English, the dialogs and sheets,
// and the page for a stored list that cannot be read.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <cairomm/context.h>
#include <cairomm/surface.h>
#include <glib.h>
#include <sqlite3.h>
#include <glibmm/main.h>
#include <gtkmm.h>

#include "demo_daten.hpp"
#include "korvella_app.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/json_parsen.hpp"
#include "models/korvella_item.hpp"
#include "seiten/korvella_page.hpp"
#include "widgets/kategorie_section.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/modal.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Registers the pictures of the shopping list, each with a name, a description, a function that
// prepares the data directory and one that brings the running page into the wanted state.
// Conditions that must exist at start, such as a language, a damaged list or a refusing database,
// are written into the stored data beforehand. Selections, dialogs and sheets are made afterwards
// on the page found through this helper, which gives nullptr if another page is showing. Show
// functions must call `fertig` on every path, mostly after a delay that lets animations finish.
KorvellaPage* seite(Gtk::Widget& wurzel) {
  auto* app = KorvellaApp::von(wurzel);
  return app ? dynamic_cast<KorvellaPage*>(&app->aktuelleSeite()) : nullptr;
}

// After dialogs and sheets have faded in.
void spaeter(Fertig fertig) { Glib::signal_timeout().connect_once(fertig, 450); }

// A small "photo" of a product: a fruit-like ball or a loaf on a soft background, drawn here so
// the pictures need no files from elsewhere. PNG bytes as base64, as standard products keep them.
std::string demoFoto(double r, double g, double b, bool laib) {
  auto flaeche = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, 160, 120);
  auto cr = Cairo::Context::create(flaeche);
  auto hinten = Cairo::LinearGradient::create(0, 0, 0, 120);
  hinten->add_color_stop_rgb(0, 0.96, 0.94, 0.90);
  hinten->add_color_stop_rgb(1, 0.82, 0.78, 0.72);
  cr->set_source(hinten);
  cr->paint();
  // Shadow.
  cr->save();
  // Moving before scaling puts the centre at (80, 100) and flattens the circle there: 84 pixels
  // wide, 21 high.
  cr->translate(80, 100);
  cr->scale(1.0, 0.25);
  cr->arc(0, 0, 42, 0, 2 * M_PI);
  cr->set_source_rgba(0, 0, 0, 0.18);
  cr->fill();
  cr->restore();
  // The inner circle sits up and to the left of the outer one, which puts the highlight there and
  // makes the shape look round.
  auto koerper = Cairo::RadialGradient::create(66, 46, 6, 80, 62, 48);
  // The lighter tone is capped at 1.0, the top of cairo's colour range: 0.95 + 0.35 gives 1.0,
  // while the dark edge gets 0.95 × 0.7 = 0.665.
  koerper->add_color_stop_rgb(0, std::min(1.0, r + 0.35), std::min(1.0, g + 0.35),
                              std::min(1.0, b + 0.35));
  koerper->add_color_stop_rgb(1, r * 0.7, g * 0.7, b * 0.7);
  cr->set_source(koerper);
  if (laib) {
    cr->save();
    cr->translate(80, 64);
    // Radius 36 becomes an ellipse reaching 54 pixels sideways and 30.6 up and down.
    cr->scale(1.5, 0.85);
    cr->arc(0, 0, 36, 0, 2 * M_PI);
    // Cairo keeps the path when the state is restored, so the ellipse can be filled afterwards,
    // and the cuts below are drawn in plain pixels with an even line width.
    cr->restore();
    cr->fill();
    cr->set_source_rgba(1, 1, 1, 0.35);
    cr->set_line_width(3);
    // Three slanted cuts, 20 pixels apart: for i = -1 the line runs from (52, 48) to (68, 76).
    for (int i = -1; i <= 1; ++i) {
      cr->move_to(80 + i * 20 - 8, 48);
      cr->line_to(80 + i * 20 + 8, 76);
      cr->stroke();
    }
  } else {
    cr->arc(80, 64, 38, 0, 2 * M_PI);
    cr->fill();
    cr->set_source_rgb(0.35, 0.22, 0.1);
    cr->set_line_width(4);
    // The stem starts at y = 28, just inside the ball, whose top edge is at 64 - 38 = 26, so no
    // gap shows.
    cr->move_to(80, 28);
    cr->curve_to(82, 20, 86, 16, 90, 14);
    cr->stroke();
    cr->set_source_rgb(0.3, 0.6, 0.2);
    // Two curves form the leaf; the second ends where the first began, which closes the outline
    // for the fill.
    cr->move_to(84, 24);
    cr->curve_to(96, 12, 108, 18, 110, 22);
    cr->curve_to(100, 28, 90, 28, 84, 24);
    cr->fill();
  }
  std::vector<unsigned char> png;
  // Cairo may hand over the PNG in several pieces, so each one is appended.
  flaeche->write_to_png_stream([&png](const unsigned char* daten, unsigned int laenge) {
    png.insert(png.end(), daten, daten + laenge);
    return CAIRO_STATUS_SUCCESS;
  });
  // GLib allocates this text and the caller must free it, hence the copy into `s` before g_free.
  gchar* text = g_base64_encode(png.data(), png.size());
  std::string s = text;
  g_free(text);
  return s;
}

// Photos on a few articles and every ticked-off group open; shown, not stored.
void fotosUndGruppen(KorvellaPage& p) {
  auto& s = p.state();
  struct Foto {
    const char* name;
    double r, g, b;
    bool laib;
  };
  const Foto fotos[] = {{"Brot", 0.7, 0.45, 0.2, true},       {"Aepfel", 0.85, 0.15, 0.12, false},
                        {"Paprika", 0.95, 0.6, 0.05, false},  {"Broetchen", 0.8, 0.55, 0.25, true},
                        {"Gurken", 0.3, 0.6, 0.2, false},     {"Tomaten", 0.9, 0.2, 0.1, false},
                        {"Kartoffeln", 0.75, 0.6, 0.35, false}};
  // Every other open article at the top of the list, where the picture shows them.
  std::vector<std::string> oben;
  // The view holds pointers to articles; only ids are taken from it, and the articles are found
  // again by id when they are changed.
  const auto ansicht = s.ansicht();
  for (const auto* k : ansicht.gefilterteKategorien)
    if (auto it = ansicht.artikelJeKategorie.find(k->name); it != ansicht.artikelJeKategorie.end())
      for (const auto* a : it->second)
        if (!a->istErledigt) oben.push_back(a->id);
  // `i` walks the open articles in twos while `n` counts photos, so photos go by position. Ten
  // open articles get five photos, at 0, 2, 4, 6 and 8; all seven need at least thirteen. Either
  // list running out ends the loop.
  std::size_t n = 0;
  for (std::size_t i = 0; i < oben.size() && n < std::size(fotos); i += 2, ++n)
    for (auto& a : s.bestand().artikelBearbeiten())
      if (a.id == oben[i]) a.fotoPath = demoFoto(fotos[n].r, fotos[n].g, fotos[n].b, fotos[n].laib);
  // The redraw comes before the groups are opened, so that the opening applies to the sections as
  // they stand with the photos.
  p.neuZeichnen();
  p.jetztZeichnen();
  for (auto* section : p.sections()) section->setErledigtOffen(true);
}

// Changes the one preference; call it after demoDatenSchreiben, so that the demo data cannot
// replace the choice.
void spracheSchreiben(const std::filesystem::path& verzeichnis, const char* sprache) {
  PraeferenzSpeicher prefs(verzeichnis / PraeferenzSpeicher::kDateiname);
  prefs.setString(schluessel::kSprache, sprache);
}

// Both functions are empty: no data is written and no step is taken, which is just what a first
// start looks like.
const Registrierung ersterStart({"einkaufsliste_erster_start",
                                 "shopping list on the very first start: empty list", {}, {}});

const Registrierung gefuellt({"einkaufsliste_gefuellt",
                              "shopping list in German with photos, colours, ticked-off groups open",
                              demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
                                if (auto* p = seite(wurzel)) fotosUndGruppen(*p);
                                // Outside the `if`, so `fertig` is called even when no list page
                                // was found.
                                spaeter(fertig);
                              }});

const Registrierung auswahl(
    {"einkaufsliste_auswahl", "selection mode with three articles selected: the move button",
     demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
       if (auto* p = seite(wurzel)) {
         auto& s = p->state();
         // Selection mode is switched on before any article is selected.
         s._toggleAuswahlModus();
         // `n++` is reached only for open articles, so ticked-off ones do not use up the three
         // places. The loop runs on after the third but selects no more.
         int n = 0;
         for (const auto& a : s._artikel)
           if (!a.istErledigt && n++ < 3) s._artikelAuswahlUmschalten(a.id);
       }
       spaeter(fertig);
     }});

const Registrierung englisch({"einkaufsliste_englisch",
                              "the list in English, with the flag button in the app bar",
                              [](const std::filesystem::path& v) {
                                demoDatenSchreiben(v);
                                spracheSchreiben(v, "en");
                              },
                              {}});

const Registrierung farbe({"einkaufsliste_farbdialog", "the colour dialog of an article with colour",
                           demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
                             if (auto* p = seite(wurzel)) {
                               // A palette colour, so its swatch shows the blue border.
                               for (auto& a : p->state().bestand().artikelBearbeiten())
                                 if (a.farbe) {
                                   // Set before the dialog opens, so that the dialog finds the
                                   // palette colour on the article. Only the first article that
                                   // has a colour is changed.
                                   a.farbe = "#FFD700";
                                   p->state()._farbeAendernDialog(a.id);
                                   break;
                                 }
                             }
                             spaeter(fertig);
                           }});

const Registrierung anzahl({"einkaufsliste_anzahl", "the quantity sheet over the list",
                            demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
                              if (auto* p = seite(wurzel)) {
                                for (const auto& a : p->state()._artikel)
                                  if (!a.istErledigt && a.anzahl > 1) {
                                    // Takes the first open article with a quantity above one, then
                                    // stops, so just one sheet opens.
                                    p->anzahlWaehlen(a.id);
                                    break;
                                  }
                              }
                              spaeter(fertig);
                            }});

const Registrierung verschieben(
    {"einkaufsliste_verschieben", "the move dialog with the other supermarkets",
     demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
       if (auto* p = seite(wurzel)) {
         auto& s = p->state();
         s._toggleAuswahlModus();
         int n = 0;
         for (const auto& a : s._artikel)
           if (!a.istErledigt && n++ < 2) s._artikelAuswahlUmschalten(a.id);
         // Works on the two articles selected above, so it has to come last.
         s._artikelVerschieben();
       }
       spaeter(fertig);
     }});

const Registrierung menue({"einkaufsliste_menue",
                           "the main menu with its separators, icons and red entries",
                           demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
                             if (auto* p = seite(wurzel)) p->appBar().menue().popover().popup();
                             spaeter(fertig);
                           }});

const Registrierung sprache({"einkaufsliste_sprache", "the language dialog", demoDatenSchreiben,
                             [](Gtk::Widget& wurzel, Fertig fertig) {
                               if (auto* p = seite(wurzel)) p->state()._spracheAendern();
                               spaeter(fertig);
                             }});

const Registrierung spracheGewaehlt(
    {"einkaufsliste_sprache_gewaehlt",
     "the language dialog after Polish was picked: every text Polish, the card as wide as before",
     demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
       auto* p = seite(wurzel);
       if (p == nullptr) return fertig();
       p->state()._spracheAendern();
       // The first 450 ms let the dialog appear before it is searched; spaeter adds another 450
       // after the click, about 900 ms in all.
       Glib::signal_timeout().connect_once(
           [p, fertig] {
             if (Modal* m = p->modale().oben()) {
               // Matches are collected and clicked only after the search, because the click
               // changes the dialog's texts while its widgets would still be being walked.
               std::vector<Gtk::ToggleButton*> optionen;
               // A std::function, since the lambda has to call itself by name.
               std::function<void(Gtk::Widget&)> suchen = [&](Gtk::Widget& w) {
                 if (auto* t = dynamic_cast<Gtk::ToggleButton*>(&w);
                     t && t->get_accessible()->get_name() == "Polski")
                   optionen.push_back(t);
                 if (auto* c = dynamic_cast<Gtk::Container*>(&w))
                   c->forall([&](Gtk::Widget& k) { suchen(k); });
               };
               suchen(m->inhalt());
               if (!optionen.empty()) optionen.front()->clicked();
             }
             spaeter(fertig);
           },
           450);
     }});

// The articles of a category deleted in the management: the last section, the others folded, scrolled to the end.
const Registrierung ohneKategorie(
    {"einkaufsliste_ohne_kategorie",
     "a category deleted in the management: its articles in the last section, \"Ohne Kategorie\"",
     demoDatenSchreiben, [](Gtk::Widget& wurzel, Fertig fertig) {
       auto* p = seite(wurzel);
       if (p == nullptr) return fertig();
       auto& s = p->state();
       // A copy, so that the stored categories stay unchanged until setKategorien takes the
       // finished list.
       auto kategorien = s._kategorien;
       // The first category that has articles on the list.
       for (auto it = kategorien.begin(); it != kategorien.end(); ++it) {
         const bool mitArtikeln = std::any_of(s._artikel.begin(), s._artikel.end(),
                                              [&](const KorvellanItem& a) { return a.kategorie == it->name; });
         if (mitArtikeln) {
           // Erasing invalidates the iterator, so the loop must end right here.
           kategorien.erase(it);
           break;
         }
       }
       s.bestand().setKategorien(std::move(kategorien));
       // Drawn at once, so that sections() below already includes the section for articles without
       // a category.
       p->jetztZeichnen();
       // The other cards folded, so the last one shows without scrolling.
       for (auto* section : p->sections())
         if (section->daten().kategorieId != kOhneKategorie) section->setAusgeklappt(false);
       Glib::signal_timeout().connect_once(
           [p, fertig] {
             // Read only after the folding has had 400 ms, since the height depends on it. The
             // furthest scroll position is the full height minus the visible part: 1500 - 600 =
             // 900.
             auto lage = p->liste().get_vadjustment();
             lage->set_value(lage->get_upper() - lage->get_page_size());
             spaeter(fertig);
           },
           400);
     }});

const Registrierung beschaedigt(
    {"einkaufsliste_beschaedigt", "a stored article list that cannot be read: the full-page message",
     [](const std::filesystem::path& v) {
       demoDatenSchreiben(v);
       PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
       // The damage must hit the list of the selected supermarket, as that is the one opened at
       // start.
       const auto markt = prefs.getString(schluessel::kAusgewaehlterSupermarkt).value_or("");
       // Even the fallback ends up unreadable: "[]" has two characters, and half of it is "[". A
       // longer list loses its closing bracket in the same way.
       auto text = prefs.getString(schluessel::kArtikelPraefix + markt).value_or("[]");
       // Cut off in the middle, as a full disk once left it.
       prefs.setString(schluessel::kArtikelPraefix + markt, text.substr(0, text.size() / 2));
     },
     {}});

const Registrierung langeNamen(
    {"einkaufsliste_lange_namen",
     "articles with names of several hundred characters: the titles wrap, nothing is cut",
     [](const std::filesystem::path& v) {
       demoDatenSchreiben(v);
       PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
       const auto markt = prefs.getString(schluessel::kAusgewaehlterSupermarkt).value_or("");
       const auto key = schluessel::kArtikelPraefix + markt;
       Json liste = jsonParsen(prefs.getString(key).value_or("[]"));
       std::vector<KorvellanItem> artikel;
       for (const auto& j : liste) artikel.push_back(KorvellanItem::fromJson(j));
       std::string lang;
       // The piece has 43 characters with its leading space; twelve of them and "Brot" make a name
       // of 520.
       for (int i = 0; i < 12; ++i) lang += " Vollkorn-Dinkelbrot mit Sonnenblumenkernen";
       // A copy, not a reference, because the inserts below move the elements of the vector. at(0)
       // throws if the list is empty.
       auto erster = artikel.at(0);
       for (const char* id : {"lang1", "lang2"}) {
         KorvellanItem a = erster;
         // The copies need ids of their own; the fields not set here, the category among them,
         // come from the first article.
         a.id = id;
         a.name = std::string("Brot") + lang;
         a.istErledigt = false;
         a.fotoPath.reset();
         // Each goes to the very front, so "lang2" ends up before "lang1", and both before the
         // demo articles.
         artikel.insert(artikel.begin(), a);
       }
       Json aus = Json::array();
       for (const auto& a : artikel) aus.push_back(a.toJson());
       prefs.setString(key, aus.dump());
     },
     [](Gtk::Widget&, Fertig fertig) { spaeter(fertig); }});

const Registrierung nichtGespeichert(
    {"einkaufsliste_nicht_gespeichert",
     "a tick-off the store refused (as a full disk does): the bar with its retry button",
     [](const std::filesystem::path& v) {
       demoDatenSchreiben(v);
       sqlite3* db = nullptr;
       sqlite3_open((v / PraeferenzSpeicher::kDateiname).c_str(), &db);
       // The trigger comes after the demo data, whose writing it would otherwise disturb. It is
       // stored in the database file, so it outlasts this connection and also aborts the updates
       // the program tries later, with "disk full" as the error message.
       sqlite3_exec(db,
                    "CREATE TRIGGER voll BEFORE UPDATE ON praeferenzen "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                    nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     [](Gtk::Widget& wurzel, Fertig fertig) {
       if (auto* p = seite(wurzel)) {
         auto& s = p->state();
         for (const auto& a : s._artikel) {
           if (!a.istErledigt) {
             // Ticking off one article is enough to cause a refused write; the loop is left
             // straight after the change.
             s.onToggleErledigt(a.id);
             break;
           }
         }
         p->speichernAbschliessen();
       }
       spaeter(fertig);
     }});

const Registrierung beschaedigtAnderer(
    {"einkaufsliste_beschaedigt_anderer",
     "another supermarket's damaged list, chosen by its chip: the same page with a way back",
     [](const std::filesystem::path& v) {
       demoDatenSchreiben(v);
       PraeferenzSpeicher prefs(v / PraeferenzSpeicher::kDateiname);
       const auto markt = prefs.getString(schluessel::kAusgewaehlterSupermarkt).value_or("");
       // Damages the first list that does not belong to the selected supermarket, so the program
       // still starts on a readable list.
       for (const auto& key : prefs.getKeys()) {
         if (key.starts_with(schluessel::kArtikelPraefix) &&
             key != schluessel::kArtikelPraefix + markt) {
           // Breaks off after a key, which no JSON parser accepts.
           prefs.setString(key, "[{\"id\": \"a1\", \"name\": ");
           break;
         }
       }
     },
     [](Gtk::Widget& wurzel, Fertig fertig) {
       if (auto* p = seite(wurzel)) {
         auto& s = p->state();
         for (const auto& m : s._supermaerkte) {
           // Finds the damaged list by trying to read each one, so the two functions need not
           // agree on an id. The selected supermarket is passed over, as switching to it would
           // change nothing.
           if (m.id != s._ausgewaehlterSupermarktId && s.leseArtikelliste(m.id).fehler) {
             s._supermarktWechseln(m.id);
             break;
           }
         }
       }
       spaeter(fertig);
     }});

}  // namespace
}  // namespace korvella::screenshots
