#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/listboxrow.h>
#include <gtkmm/revealer.h>

#include "logik/kategorie_section_daten.hpp"
#include "widgets/foto_bild.hpp"
#include "widgets/umbruch_label.hpp"
#include "widgets/wisch_loeschen.hpp"

namespace korvella {

class SectionAktionen;

// One article of a category section: an open row (thumbnail, drag handle, tick box, title
// "n x name" and its lines, colour box, selection box; expanded: edit, delete, minus, count,
// plus) or a ticked-off row (tick box, struck-through name, lines, colour box, selection box or
// "2x"; expanded: edit, palette, delete, count). Tapping the row expands it; swiping it towards
// the start deletes the article. The row lives as long as its article stays in the same group,
// so redraws keep it expanded; aktualisieren() changes only what differs.
class ArtikelZeileWidget : public Gtk::ListBoxRow {
 public:
  ArtikelZeileWidget(bool erledigt, SectionAktionen& aktionen);

  void aktualisieren(const ArtikelZeile& zeile, bool auswahlModus);
  // Tooltips and names in the current interface language.
  void texteSetzen();

  const std::string& artikelId() const { return zeile_.artikel.id; }
  bool erledigt() const { return erledigt_; }
  bool ausgeklappt() const { return klappe_.get_reveal_child(); }
  void setAusgeklappt(bool an);
  // Whether the row can show another article of its group: not swiped away. Folds it and
  // clears the drop marks.
  bool wiederverwendbar();

  // The drag area of an open row: the handle (and the tick box, which also starts a drag).
  Gtk::EventBox& griff() { return griff_; }
  WischLoeschen& wisch() { return wisch_; }
  // Alt+Up (-1) or Alt+Down (+1) on an open row.
  sigc::signal<void(int)>& signalVerschieben() { return verschieben_; }

  // The widgets a test presses.
  Gtk::CheckButton& haken() { return haken_; }
  Gtk::CheckButton& auswahl() { return auswahl_; }
  Gtk::Label& titel() { return titel_; }
  Gtk::Label& zeilen() { return zeilen_; }
  Gtk::Box& inhalt() { return spalte_; }
  Gtk::Button& farbKnopf() { return farbKnopf_; }
  // The controls of the expanded row; built when the row is first expanded (or asked for).
  Gtk::Button& plus() { return steuerungBauen_().plus; }
  Gtk::Button& minus() { return steuerungBauen_().minus; }
  Gtk::Button& anzahlKnopf() { return steuerungBauen_().anzahl; }
  Gtk::Button& bearbeiten() { return steuerungBauen_().bearbeiten; }
  Gtk::Button& loeschen() { return steuerungBauen_().loeschen; }
  FotoMiniatur& foto() { return foto_; }

 protected:
  // Enter or space on the focused row expands it, as a tap does.
  bool on_key_press_event(GdkEventKey* event) override;

 private:
  // Most rows are never expanded; their controls would only cost time in every layout.
  struct Steuerung {
    Gtk::Box box{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Button bearbeiten;
    Gtk::Button palette;
    Gtk::Button loeschen;
    Gtk::Button minus;
    Gtk::Button anzahl;
    Gtk::Label anzahlLabel;
    Gtk::Button plus;
  };

  void aufbauen_();
  Steuerung& steuerungBauen_();
  void steuerungAktualisieren_();
  void farbeZeigen_(const std::optional<Farbe>& farbe);

  bool erledigt_;
  SectionAktionen& aktionen_;
  ArtikelZeile zeile_;
  bool erstes_ = true;
  bool auswahlModus_ = false;
  // Set while the widgets are brought up to date, so their signals do not call back.
  bool setzt_ = false;

  WischLoeschen wisch_{0.0};
  Gtk::Box spalte_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Box haupt_{Gtk::ORIENTATION_HORIZONTAL, 8};
  FotoMiniatur foto_{40};
  Gtk::EventBox griff_;
  Gtk::CheckButton haken_;
  Gtk::Box texte_{Gtk::ORIENTATION_VERTICAL, 1};
  UmbruchLabel titel_;
  // All lines under the title in one label: a row costs GTK less to lay out.
  UmbruchLabel zeilen_;
  Gtk::Button farbKnopf_;
  Gtk::Label farbIcon_;
  Gtk::CheckButton auswahl_;
  Gtk::Label anzahlText_;
  Gtk::Revealer klappe_;
  std::unique_ptr<Steuerung> steuerung_;
  sigc::signal<void(int)> verschieben_;
};

}  // namespace korvella
