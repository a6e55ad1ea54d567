// The options dialog of the export, the selection and option dialogs of the import: each is
// drawn again from its state after every tap; the flows in ListenAustausch await the answers.

#include "seiten/austausch_dialoge.hpp"

#include <glibmm/main.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>
#include <gtkmm/togglebutton.h>

#include "logik/antwort.hpp"
#include "logik/foto_speicher.hpp"
#include "widgets/plattform_gtk.hpp"
#include "seiten/korvella_page.hpp"
#include "utils/material_icons.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/modal.hpp"

namespace korvella {

namespace {

using Zeichner = std::shared_ptr<std::function<void()>>;

// Like the other builders here, it returns a managed widget, which belongs to the container it is
// packed into.
Gtk::Separator* trenner() {
  auto* s = Gtk::make_managed<Gtk::Separator>();
  s->get_style_context()->add_class("austausch-trenner");
  return s;
}

// A chip: a choice chip (one of a group) or a filter chip (any number); a check mark when
// selected. A toggle, so that a screen reader hears which are selected; every tap redraws the
// chips from the dialog's state, so the toggle's own flip never lasts.
Gtk::Button* chip(const std::string& beschriftung, bool gewaehlt, bool filter) {
  auto* knopf = Gtk::make_managed<Gtk::ToggleButton>();
  // Set before the caller connects its handler, so building a selected chip does not count as a
  // tap.
  knopf->set_active(gewaehlt);
  knopf->get_style_context()->add_class("austausch-chip");
  // The two kinds differ only in their style class. That one choice excludes the other comes from
  // the dialog's state, not from the widgets.
  knopf->get_style_context()->add_class(filter ? "filter-chip" : "auswahl-chip");
  if (gewaehlt) knopf->get_style_context()->add_class("gewaehlt");
  auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
  if (gewaehlt) box->pack_start(*materialIconLabel(materialIcon("check"), 18), Gtk::PACK_SHRINK);
  auto* l = Gtk::make_managed<Gtk::Label>(beschriftung);
  l->set_ellipsize(Pango::ELLIPSIZE_END);
  l->set_max_width_chars(28);
  box->pack_start(*l, Gtk::PACK_SHRINK);
  knopf->add(*box);
  // The button holds a box and not a plain label, so its accessible name is set by hand. It is the
  // full text, even where the label is cut off.
  knopf->get_accessible()->set_name(beschriftung);
  // As wide as its text, also where the row's columns are wider.
  knopf->set_halign(Gtk::ALIGN_START);
  return knopf;
}

Gtk::FlowBox* chipReihe() {
  auto* reihe = Gtk::make_managed<Gtk::FlowBox>();
  // The flow box's own selection is off, because each chip shows by itself whether it is chosen.
  reihe->set_selection_mode(Gtk::SELECTION_NONE);
  reihe->set_column_spacing(8);
  reihe->set_row_spacing(4);
  reihe->set_max_children_per_line(8);
  reihe->set_homogeneous(false);
  reihe->get_style_context()->add_class("austausch-chips");
  return reihe;
}

// Redraws after the tapped widget's handler has returned (the redraw removes that widget).
std::function<void()> spaeter(const Zeichner& zeichnen) {
  // The drawing function stores the callback returned here, so a strong pointer would make it own
  // itself and never be freed. The callback may also be made while the function is still empty:
  // the pointer refers to the shared object, whose content is read only when the redraw runs.
  std::weak_ptr<std::function<void()>> weak = zeichnen;
  return [weak] {
    Glib::signal_idle().connect_once([weak] {
      // If the card is gone by now, the lock fails and nothing is drawn, so the removed content
      // box is not touched. A successful lock keeps the function alive while it runs.
      if (auto z = weak.lock()) (*z)();
    });
  };
}

// The check box row of a new name: ticked while a name is set; a chip shows the name with a
// close icon that clears it. Ticking asks for the name; unticking does nothing.
Gtk::Box* namensZeile(const std::string& beschriftung, const std::string& name,
                      std::function<void()> fragen, std::function<void()> loeschen,
                      std::function<void()> neuZeichnen) {
  auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  zeile->get_style_context()->add_class("namens-zeile");
  auto* haken = Gtk::make_managed<Gtk::CheckButton>(beschriftung);
  // Set before the handler is connected; otherwise drawing a row with a name would ask for the
  // name at once.
  haken->set_active(!name.empty());
  haken->signal_toggled().connect([haken, fragen, neuZeichnen] {
    // The redraw is queued in both cases and sets the tick from the name again. Ticked with no
    // name yet, the box falls back to unticked while the question is open; unticked with the name
    // "Markt" set, it comes back ticked.
    if (haken->get_active()) fragen();
    neuZeichnen();
  });
  zeile->pack_start(*haken, Gtk::PACK_SHRINK);
  if (!name.empty()) {
    auto* namensChip = Gtk::make_managed<Gtk::Button>();
    namensChip->get_style_context()->add_class("austausch-chip");
    namensChip->get_style_context()->add_class("namens-chip");
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
    auto* l = Gtk::make_managed<Gtk::Label>(name);
    l->set_ellipsize(Pango::ELLIPSIZE_END);
    l->set_max_width_chars(20);
    box->pack_start(*l, Gtk::PACK_SHRINK);
    box->pack_start(*materialIconLabel(materialIcon("close"), 18), Gtk::PACK_SHRINK);
    namensChip->add(*box);
    namensChip->get_accessible()->set_name(name);
    // The name is cleared before the redraw is queued, so the next drawing finds it empty and
    // leaves the chip out.
    namensChip->signal_clicked().connect([loeschen, neuZeichnen] {
      loeschen();
      neuZeichnen();
    });
    zeile->pack_start(*namensChip, Gtk::PACK_SHRINK);
  }
  return zeile;
}

// A check box row with a subtitle.
Gtk::Box* optionsZeile(const std::string& titel, const std::string& untertitel, bool an,
                       std::function<void(bool)> setzen, const std::string& hinweis = "") {
  // Changes go straight to `setzen` with no redraw, since the check box already shows the new
  // value. An empty `hinweis` leaves out the second subtitle line.
  auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  zeile->get_style_context()->add_class("options-zeile");
  auto* haken = Gtk::make_managed<Gtk::CheckButton>();
  haken->set_active(an);
  haken->set_valign(Gtk::ALIGN_START);
  // The check button has no label of its own, as the title stands beside it, so a screen reader
  // needs the name set here.
  haken->get_accessible()->set_name(titel);
  haken->signal_toggled().connect([haken, setzen] { setzen(haken->get_active()); });
  zeile->pack_start(*haken, Gtk::PACK_SHRINK);
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  texte->pack_start(*dialogText(titel, "schalter-titel"), Gtk::PACK_SHRINK);
  texte->pack_start(*dialogText(untertitel, "schalter-untertitel"), Gtk::PACK_SHRINK);
  if (!hinweis.empty()) texte->pack_start(*dialogText(hinweis, "schalter-untertitel"), Gtk::PACK_SHRINK);
  zeile->pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);
  return zeile;
}

// The card of a dialog that redraws; the card's own scrolled area keeps long chip lists from
// pushing the buttons off the window.
struct Karte {
  // Neither pointer owns its widget. `inhalt` is the part a redraw empties and fills again; the
  // action buttons belong to the card outside it, so their handlers last as long as the card.
  DialogKarte* karte;
  Gtk::Box* inhalt;
};

// `klasse` is the style class of the single dialog, added to the one shared by the redrawn
// dialogs.
Karte karteMitInhalt(const std::string& titel, const char* klasse) {
  auto* karte = Gtk::make_managed<DialogKarte>(titel);
  karte->get_style_context()->add_class("austausch-dialog");
  karte->get_style_context()->add_class(klasse);
  auto* inhalt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 8);
  karte->inhalt().pack_start(*inhalt, Gtk::PACK_EXPAND_WIDGET);
  karte->inhalt().show_all();
  return {karte, inhalt};
}

void leeren(Gtk::Box& box) {
  // get_children returns a list of its own, so removing while looping is fine. The children are
  // managed and unreferenced elsewhere, so removing them also destroys them, together with their
  // handlers.
  for (Gtk::Widget* w : box.get_children()) box.remove(*w);
}

// Keeps the drawing function as long as the card.
void anKarteBinden(DialogKarte& karte, const Zeichner& zeichnen) {
  // The card holds a heap copy of the shared pointer and deletes it when it is destroyed. The
  // dialog function's own pointer ends when it returns, so without this copy later redraws would
  // find the function gone.
  karte.set_data("korvella-zeichnen", new Zeichner(zeichnen),
                 [](void* p) { delete static_cast<Zeichner*>(p); });
}

}  // namespace

// ---- Opening and answering ----

namespace {

// Opens `karte` over the page; `beenden(wert)` closes it and answers. A scrim tap, Escape and
// the page going away answer `abbruch`.
template <typename T>
std::function<void(T)> oeffnen(KorvellaPage& seite, DialogKarte& karte, std::shared_ptr<Antwort<T>> antwort,
                               T abbruch) {
  // Filled in only after the modal is opened, because opening already needs `beenden`. The extra
  // level of pointer lets `beenden` and the card's clean-up see the same, later value.
  auto modal = std::make_shared<Modal*>(nullptr);
  auto beenden = [&seite, antwort, modal](T wert) {
    // Only the first answer counts here: a second tap on a button, or a dismissal after one, finds
    // the answer given and returns.
    if (antwort->gegeben()) return;
    // The shared pointer is cleared before closing, so a nested or later call finds no modal to
    // close a second time. The page's modal layer is used only while the page is shown.
    Modal* m = std::exchange(*modal, nullptr);
    if (m && seite.istAngezeigt()) seite.modale().schliessen(*m);
    antwort->geben(std::move(wert));
  };
  *modal = &seite.modale().oeffnen(ModalArt::dialog, karte, [beenden, abbruch] { beenden(abbruch); });
  // A card destroyed before an answer (the page went away) answers "cancel".
  auto* beiEnde = new std::function<void()>([antwort, abbruch, modal] {
    *modal = nullptr;
    // The pointer is cleared first, because the modal must not be closed through it once its card
    // is gone. If a button has already answered, nothing more is given.
    if (!antwort->gegeben()) antwort->geben(abbruch);
  });
  // The release function of the card's data serves as the notice that the card is destroyed. It
  // runs the clean-up once and then frees it.
  karte.set_data("korvella-antwort", beiEnde, [](void* p) {
    auto* f = static_cast<std::function<void()>*>(p);
    (*f)();
    delete f;
  });
  // Copies of the returned function share the same answer and modal, so each button can hold its
  // own.
  return beenden;
}

}  // namespace

AustauschAnsicht::AustauschAnsicht(KorvellaPage& seite) : seite_(seite) {
  // The lists must be created before the flows, which take a reference to them. The documents
  // directory is passed as a function and so is looked up when it is asked for, not here.
  listen_ = std::make_unique<BestandAustauschListen>(
      seite.state().bestand(), [] { return standardDokumentenVerzeichnis(); },
      [&seite] { seite.state().nachImport(); });
  // This object is the surface of the flows: their dialogs, messages and file choices come back to
  // the methods below. Texts are looked up through the page's state at the time of each call.
  austausch_ = std::make_unique<ListenAustausch>(*listen_, *this,
                                                 [&seite](const std::string& k) { return seite.state().text(k); });
}

AustauschAnsicht::~AustauschAnsicht() = default;

AustauschAnsicht& AustauschAnsicht::von(KorvellaPage& seite) {
  constexpr const char* kSchluessel = "korvella-austausch";
  // There is one instance per page, made on first use and kept in the page's data. Later calls
  // find it there, so the menu entries share the same flows.
  if (auto* da = static_cast<AustauschAnsicht*>(seite.get_data(kSchluessel))) return *da;
  auto* neu = new AustauschAnsicht(seite);
  // The page owns the instance from here on and deletes it through this function when it is
  // destroyed, so callers must not keep the reference longer than the page.
  seite.set_data(kSchluessel, neu, [](void* p) { delete static_cast<AustauschAnsicht*>(p); });
  return *neu;
}

bool AustauschAnsicht::istAngezeigt() const { return seite_.istAngezeigt(); }

void AustauschAnsicht::zeigeNachricht(const std::string& t, std::chrono::milliseconds dauer) {
  seite_.zeigeNachricht(t, dauer);
}

Aufgabe<std::optional<std::string>> AustauschAnsicht::zeigeTextEingabe(TextEingabeDialog d) {
  return seite_.zeigeTextEingabe(std::move(d));
}

Aufgabe<std::optional<std::filesystem::path>> AustauschAnsicht::dateiZumSpeichern(std::string titel,
                                                                                 std::string vorschlag) {
  // Saving offers CSV files only, while opening below also accepts .txt files and plain text.
  return PlattformGtk::dateiSpeichern(std::move(titel), std::move(vorschlag),
                                      engine::DateiFilter{"CSV", {"csv"}, {"text/csv"}});
}

Aufgabe<std::optional<std::filesystem::path>> AustauschAnsicht::dateiZumOeffnen(std::string titel) {
  return PlattformGtk::dateiOeffnen(std::move(titel),
                                    {engine::DateiFilter{"CSV", {"csv", "txt"}, {"text/csv", "text/plain"}}});
}

// ---- Export options ----

Aufgabe<bool> AustauschAnsicht::zeigeExportDialog(std::shared_ptr<ExportDialogZustand> zustand) {
  // Opens the card, draws its content from `zustand` and returns at once; the task ends with true
  // for export and false for any other way out. The choices are not part of the answer: they are
  // written into `zustand`, which the caller shares.
  KorvellaPageState& st = seite_.state();
  // Captures the page's state itself and not the local reference, so copies of this function still
  // work in redraws after this method has returned.
  auto t = [&st](const std::string& k) { return st.text(k); };
  // Shared, because the buttons, the dismissal and the card's clean-up can all give the answer
  // after this method has returned.
  auto antwort = std::make_shared<Antwort<bool>>();
  Karte k = karteMitInhalt(t("export_optionen"), "export-dialog");
  auto& abbrechen = k.karte->aktion(t("abbrechen"));
  auto& exportieren = k.karte->aktion(t("exportieren"));
  auto beenden = oeffnen<bool>(seite_, *k.karte, antwort, false);
  abbrechen.signal_clicked().connect([beenden] { beenden(false); });
  exportieren.signal_clicked().connect([beenden] { beenden(true); });

  // Allocated empty first and filled in the next statement, since the redraw callback stored
  // inside the function needs a pointer to it.
  auto zeichnen = std::make_shared<std::function<void()>>();
  *zeichnen = [inhalt = k.inhalt, zustand, t, neu = spaeter(zeichnen)] {
    leeren(*inhalt);
    const auto& o = zustand->optionen();
    if (zustand->supermarktTeilSichtbar()) {
      inhalt->pack_start(*trenner(), Gtk::PACK_SHRINK);
      inhalt->pack_start(*dialogText(t("supermaerkte"), "austausch-ueberschrift"), Gtk::PACK_SHRINK);
      auto* modi = chipReihe();
      // Both chips compare with the same mode, so at most one is marked. A tap only writes the
      // mode and queues a redraw, which then moves the mark and shows or hides the part for single
      // supermarkets.
      auto* alle = chip(t("alle_supermaerkte_exportieren"), o.supermarktModus == AuswahlModus::alle, false);
      alle->signal_clicked().connect([zustand, neu] { zustand->setSupermarktModus(AuswahlModus::alle); neu(); });
      auto* einzeln = chip(t("einzelne_supermaerkte_exportieren"), o.supermarktModus == AuswahlModus::einzelne, false);
      einzeln->signal_clicked().connect([zustand, neu] { zustand->setSupermarktModus(AuswahlModus::einzelne); neu(); });
      modi->add(*alle);
      modi->add(*einzeln);
      inhalt->pack_start(*modi, Gtk::PACK_SHRINK);
      if (o.supermarktModus == AuswahlModus::einzelne) {
        auto* reihe = chipReihe();
        for (const auto& s : zustand->supermaerkte()) {
          auto* c = chip(s.name, zustand->supermarktGewaehlt(s.id), true);
          // The id is copied into the handler, which runs long after the loop. Supermarkets are
          // switched by id and not by the shown name, so two with the same name stay apart.
          c->signal_clicked().connect([zustand, id = s.id, neu] { zustand->supermarktUmschalten(id); neu(); });
          reihe->add(*c);
        }
        inhalt->pack_start(*reihe, Gtk::PACK_SHRINK);
        // With nothing chosen the count line is left out instead of showing a zero.
        if (!o.ausgewaehlteSupermaerkte.empty())
          inhalt->pack_start(*dialogText(mitAnzahl(t("supermarkt_ausgewaehlt"), static_cast<long long>(o.ausgewaehlteSupermaerkte.size())),
                                   "austausch-anzahl"),
                             Gtk::PACK_SHRINK);
        // Two redraws follow a tick: the row queues one right away, and `dann` queues another once
        // the name question has ended. The second one is what brings a newly entered name onto the
        // card.
        inhalt->pack_start(*namensZeile(t("neuer_supermarkt_name"), o.neuerSupermarktName,
                                        [zustand, neu] { zustand->neuenSupermarktNamenFragen().dann([neu](bool) { neu(); }); },
                                        [zustand] { zustand->neuenSupermarktNamenLoeschen(); }, neu),
                           Gtk::PACK_SHRINK);
      }
    }
    // Built like the supermarket part, except that categories have no id here and are switched by
    // their name.
    if (zustand->kategorieTeilSichtbar()) {
      inhalt->pack_start(*trenner(), Gtk::PACK_SHRINK);
      inhalt->pack_start(*dialogText(t("kategorien_verwalten"), "austausch-ueberschrift"), Gtk::PACK_SHRINK);
      auto* modi = chipReihe();
      auto* alle = chip(t("kategorien_exportieren"), o.kategorieModus == AuswahlModus::alle, false);
      alle->signal_clicked().connect([zustand, neu] { zustand->setKategorieModus(AuswahlModus::alle); neu(); });
      auto* einzeln = chip(t("einzelne_kategorien_exportieren"), o.kategorieModus == AuswahlModus::einzelne, false);
      einzeln->signal_clicked().connect([zustand, neu] { zustand->setKategorieModus(AuswahlModus::einzelne); neu(); });
      modi->add(*alle);
      modi->add(*einzeln);
      inhalt->pack_start(*modi, Gtk::PACK_SHRINK);
      if (o.kategorieModus == AuswahlModus::einzelne) {
        auto* reihe = chipReihe();
        for (const auto& name : zustand->kategorien()) {
          auto* c = chip(name, zustand->kategorieGewaehlt(name), true);
          c->signal_clicked().connect([zustand, name, neu] { zustand->kategorieUmschalten(name); neu(); });
          reihe->add(*c);
        }
        inhalt->pack_start(*reihe, Gtk::PACK_SHRINK);
        if (!o.ausgewaehlteKategorien.empty())
          inhalt->pack_start(*dialogText(mitAnzahl(t("kategorien_ausgewaehlt"), static_cast<long long>(o.ausgewaehlteKategorien.size())),
                                   "austausch-anzahl"),
                             Gtk::PACK_SHRINK);
        inhalt->pack_start(*namensZeile(t("neuer_kategoriename"), o.neuerKategoriename,
                                        [zustand, neu] { zustand->neuenKategorienamenFragen().dann([neu](bool) { neu(); }); },
                                        [zustand] { zustand->neuenKategorienamenLoeschen(); }, neu),
                           Gtk::PACK_SHRINK);
      }
    }
    inhalt->pack_start(*trenner(), Gtk::PACK_SHRINK);
    // These two options are shown in every mode. Nothing else on the card depends on them, so
    // their setters queue no redraw.
    inhalt->pack_start(*optionsZeile(t("standardprodukte_exportieren"), t("exportiert_standardprodukte"), o.standardProdukte,
                                     [zustand](bool an) { zustand->setStandardProdukte(an); }),
                       Gtk::PACK_SHRINK);
    inhalt->pack_start(*optionsZeile(t("bilder_exportieren"), t("bilder_exportieren_info"), o.bilder,
                                     [zustand](bool an) { zustand->setBilder(an); },
                                     t("bilder_exportieren_tabellen")),
                       Gtk::PACK_SHRINK);
    // New widgets start hidden in GTK 3, so each redraw has to show what it has just built.
    inhalt->show_all();
  };
  (*zeichnen)();
  // Must come before the return, which drops the local pointer; from then on the card alone keeps
  // the drawing function alive.
  anKarteBinden(*k.karte, zeichnen);
  return antwort->aufgabe();
}

// ---- Import selection ----

Aufgabe<bool> AustauschAnsicht::zeigeImportAuswahl(std::shared_ptr<ImportAuswahl> w) {
  // Works like the export dialog: `w` is changed in place with every tap, and the answer says only
  // whether the user went on. After a cancel the changes made so far are still in `w`.
  KorvellaPageState& st = seite_.state();
  auto t = [&st](const std::string& k) { return st.text(k); };
  auto antwort = std::make_shared<Antwort<bool>>();
  Karte k = karteMitInhalt(t("import_optionen"), "import-dialog");
  auto& abbrechen = k.karte->aktion(t("abbrechen"));
  auto& weiter = k.karte->aktion(t("weiter"));
  auto beenden = oeffnen<bool>(seite_, *k.karte, antwort, false);
  abbrechen.signal_clicked().connect([beenden] { beenden(false); });
  weiter.signal_clicked().connect([beenden] { beenden(true); });

  auto zeichnen = std::make_shared<std::function<void()>>();
  *zeichnen = [inhalt = k.inhalt, w, t, neu = spaeter(zeichnen)] {
    leeren(*inhalt);
    inhalt->pack_start(*dialogText(mitAnzahl(t("artikel_gefunden"), static_cast<long long>(w->anzahlArtikel())),
                             "austausch-ueberschrift"),
                       Gtk::PACK_SHRINK);
    // Each part appears only if the selection object reports it, so a file without supermarkets
    // goes straight from the article count to the next part.
    if (w->hatSupermarktSection()) {
      inhalt->pack_start(*dialogText(t("supermaerkte_in_csv"), "austausch-ueberschrift"), Gtk::PACK_SHRINK);
      for (const auto& name : w->gefundeneSupermaerkte())
        inhalt->pack_start(*dialogText("- " + name, "austausch-liste"), Gtk::PACK_SHRINK);
      auto* modi = chipReihe();
      auto* alle = chip(t("importiere_alle_supermaerkte"), w->supermarktModus == AuswahlModus::alle, false);
      alle->signal_clicked().connect([w, neu] { w->supermarktModus = AuswahlModus::alle; neu(); });
      auto* einzeln = chip(t("einzelne_supermaerkte_exportieren"), w->supermarktModus == AuswahlModus::einzelne, false);
      einzeln->signal_clicked().connect([w, neu] { w->supermarktModus = AuswahlModus::einzelne; neu(); });
      modi->add(*alle);
      modi->add(*einzeln);
      inhalt->pack_start(*modi, Gtk::PACK_SHRINK);
      // Single mode lists the found names as chips. The other mode offers a new name instead, the
      // reverse of the export dialog, where the name row belongs to single mode.
      if (w->supermarktModus == AuswahlModus::einzelne) {
        auto* reihe = chipReihe();
        for (const auto& name : w->gefundeneSupermaerkte()) {
          auto* c = chip(name, w->supermarktGewaehlt(name), true);
          c->signal_clicked().connect([w, name, neu] { w->supermarktUmschalten(name); neu(); });
          reihe->add(*c);
        }
        inhalt->pack_start(*reihe, Gtk::PACK_SHRINK);
      } else {
        // Clearing the name is enough to remove its chip, since the row queues the redraw after
        // this callback.
        inhalt->pack_start(*namensZeile(t("supermarkt_name_aendern"), w->neuerSupermarktName,
                                        [w, neu] { w->neuenSupermarktNamenFragen().dann([neu](bool) { neu(); }); },
                                        [w] { w->neuerSupermarktName.clear(); }, neu),
                           Gtk::PACK_SHRINK);
      }
    }
    // The names come from the file and serve as keys themselves, so each handler keeps its own
    // copy of the name.
    if (w->hatKategorieSection()) {
      inhalt->pack_start(*trenner(), Gtk::PACK_SHRINK);
      auto* modi = chipReihe();
      auto* alle = chip(t("importiere_alle_kategorien"), w->kategorieModus == AuswahlModus::alle, false);
      alle->signal_clicked().connect([w, neu] { w->kategorieModus = AuswahlModus::alle; neu(); });
      auto* einzeln = chip(t("einzelne_kategorien_exportieren"), w->kategorieModus == AuswahlModus::einzelne, false);
      einzeln->signal_clicked().connect([w, neu] { w->kategorieModus = AuswahlModus::einzelne; neu(); });
      modi->add(*alle);
      modi->add(*einzeln);
      inhalt->pack_start(*modi, Gtk::PACK_SHRINK);
      if (w->kategorieModus == AuswahlModus::einzelne) {
        auto* reihe = chipReihe();
        for (const auto& name : w->gefundeneKategorien()) {
          auto* c = chip(name, w->kategorieGewaehlt(name), true);
          c->signal_clicked().connect([w, name, neu] { w->kategorieUmschalten(name); neu(); });
          reihe->add(*c);
        }
        inhalt->pack_start(*reihe, Gtk::PACK_SHRINK);
      } else {
        inhalt->pack_start(*namensZeile(t("kategorie_name_aendern"), w->neuerKategoriename,
                                        [w, neu] { w->neuenKategorienamenFragen().dann([neu](bool) { neu(); }); },
                                        [w] { w->neuerKategoriename.clear(); }, neu),
                           Gtk::PACK_SHRINK);
      }
    }
    // The subtitle gives the number of standard products found, and the tick is written straight
    // into `w`.
    if (w->hatStandardProduktSection()) {
      inhalt->pack_start(*trenner(), Gtk::PACK_SHRINK);
      inhalt->pack_start(*optionsZeile(t("standardprodukte_importieren"),
                                       mitAnzahl(t("kategorien_gefunden"), static_cast<long long>(w->anzahlStandardProdukte())),
                                       w->standardProdukte, [w](bool an) { w->standardProdukte = an; }),
                         Gtk::PACK_SHRINK);
    }
    if (w->hatFotoSpalte()) {
      inhalt->pack_start(*trenner(), Gtk::PACK_SHRINK);
      inhalt->pack_start(*optionsZeile(t("bilder_importieren"), t("bilder_importieren_info"), w->bilder,
                                       [w](bool an) { w->bilder = an; }),
                         Gtk::PACK_SHRINK);
    }
    // Only an import with a choice of supermarket gets the target part below; otherwise this line,
    // naming the current supermarket as the target, is the last one.
    inhalt->pack_start(*dialogText(w->supermarktImport ? t("ziel_supermarkt_import") : t("import_aktuellen_supermarkt"),
                             "austausch-ueberschrift"),
                       Gtk::PACK_SHRINK);
    if (w->supermarktImport) {
      auto* reihe = chipReihe();
      for (const auto& name : w->vorhandeneSupermaerkte()) {
        // Drawn as filter chips, because targets are switched one by one and are not limited to a
        // single one by the row.
        auto* c = chip(name, w->istZiel(name), true);
        c->signal_clicked().connect([w, name, neu] { w->zielUmschalten(name); neu(); });
        reihe->add(*c);
      }
      inhalt->pack_start(*reihe, Gtk::PACK_SHRINK);
      auto* alternativ = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
      alternativ->get_style_context()->add_class("alternativ-feld");
      alternativ->pack_start(*dialogText(t("alternativ_in_supermarkt"), "alternativ-beschriftung"), Gtk::PACK_SHRINK);
      auto* auswahl = Gtk::make_managed<Gtk::ComboBoxText>();
      auswahl->get_accessible()->set_name(t("alternativ_in_supermarkt"));
      // The name is used both as id and as shown text, so the active id read below is already the
      // supermarket's name.
      for (const auto& name : w->vorhandeneSupermaerkte()) auswahl->append(name, name);
      // Chosen before the handler is connected, so a redraw does not report its own preselection
      // as a choice by the user.
      if (auto anzeige = w->alternativAnzeige()) auswahl->set_active_id(*anzeige);
      auswahl->signal_changed().connect([w, auswahl, neu] {
        const std::string id = auswahl->get_active_id();
        // An empty id means that no entry is active. Choosing the present target again is ignored
        // as well: with zielAusAlternative set and the target list {"Markt A"}, picking "Markt A"
        // returns here. If the flag is not set, the same pick goes on to alternativWaehlen.
        if (id.empty() || (w->zielAusAlternative && w->supermaerkteZiel == std::vector<std::string>{id})) return;
        w->alternativWaehlen(id);
        neu();
      });
      alternativ->pack_start(*auswahl, Gtk::PACK_SHRINK);
      inhalt->pack_start(*alternativ, Gtk::PACK_SHRINK);
    }
    inhalt->show_all();
  };
  (*zeichnen)();
  anKarteBinden(*k.karte, zeichnen);
  return antwort->aufgabe();
}

Aufgabe<std::optional<ImportArt>> AustauschAnsicht::zeigeImportOption(ImportOptionDialog d) {
  // The answer is optional, so that leaving the dialog stays distinct from both kinds of import.
  // The content never changes while it is open, so this card needs no drawing function.
  auto antwort = std::make_shared<Antwort<std::optional<ImportArt>>>();
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->get_style_context()->add_class("import-option-dialog");
  karte->inhalt().pack_start(*dialogText(d.text, "dialog-text"), Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  auto& nein = karte->aktion(d.abbrechen);
  auto& ersetzen = karte->aktion(d.ersetzen);
  auto& hinzufuegen = karte->aktion(d.hinzufuegen);
  // Opened with an empty value as the abort answer, so a scrim tap or Escape counts the same as
  // the cancel button.
  auto beenden = oeffnen<std::optional<ImportArt>>(seite_, *karte, antwort, std::nullopt);
  nein.signal_clicked().connect([beenden] { beenden(std::nullopt); });
  ersetzen.signal_clicked().connect([beenden] { beenden(ImportArt::ersetzen); });
  hinzufuegen.signal_clicked().connect([beenden] { beenden(ImportArt::hinzufuegen); });
  return antwort->aufgabe();
}

// ---- Menu entries ----

void austauschAnbinden(KorvellaPage& seite) {
  // Only the callback is set here; the flows are created when a menu entry is first used. The
  // callback refers to the page whose state holds it.
  seite.state().listenAustausch = [&seite](const std::string& wert) {
    auto& austausch = AustauschAnsicht::von(seite).austausch();
    // Any value other than the import entry opens the export dialog, so a further menu entry would
    // need its own branch here.
    if (wert == menue::kArtikelImport)
      austausch._importArtikel();
    else
      austausch._exportDialog();
  };
}

}  // namespace korvella
