#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/revealer.h>
#include <gtkmm/separator.h>

#include "logik/kategorie_section_daten.hpp"
#include "widgets/artikel_zeile.hpp"
#include "widgets/karte.hpp"
#include "widgets/produkt_chip.hpp"

namespace korvella {

class SectionAktionen;

// One category of the shopping list as a card: the header (icon, name, badge, sum, edit,
// delete) that folds the card, the product chips, the open articles (reordered by dragging
// their handle) and the collapsible group of ticked-off articles. It draws a
// KategorieSectionDaten and hands every action to SectionAktionen. Its widgets live as long as
// the section: rows are kept by article id and chips by product, so a redraw changes only what
// differs and keeps expanded rows, the open group and the scroll position.
//
// The card sits in a window of its own: when a section above grows or shrinks, GTK moves that
// window and leaves the card's inside as it was laid out, instead of laying out every row of
// every section below again.
class KategorieSection : public Gtk::EventBox {
 public:
  explicit KategorieSection(SectionAktionen& aktionen);
  ~KategorieSection() override;

  // With a `budget`, at most that many new rows are built now (it is counted down; ticked-off
  // rows of a folded group wait entirely) and weiterBauen() builds the rest when they come
  // into view, so a long list shows its first screen at once.
  void aktualisieren(const KategorieSectionDaten& daten, std::size_t* budget = nullptr);
  // Builds rows still missing, open ones first, at most `budget` (counted down); ticked-off
  // ones only with `erledigteAuch`. True when no row is missing.
  bool weiterBauen(std::size_t& budget, bool erledigteAuch);
  bool fertig() const {
    return fehlendeChips_ == 0 && fehlendOffen_ == 0 && fehlendErledigt_ == 0;
  }
  // Chips or rows are missing where the user could see them: the section is unfolded, and
  // they are chips, open rows or those of an opened ticked-off group.
  bool fehltSichtbar() const {
    return ausgeklappt() && (fehlendeChips_ > 0 || fehlendOffen_ > 0 ||
                             (erledigtOffen() && fehlendErledigt_ > 0));
  }
  const KategorieSectionDaten& daten() const { return daten_; }

  bool ausgeklappt() const { return koerper_.get_reveal_child(); }
  void setAusgeklappt(bool an);
  bool erledigtOffen() const { return erledigtListeHalter_.get_reveal_child(); }
  void setErledigtOffen(bool an);

  // What tests press and read.
  ArtikelZeileWidget* zeile(const std::string& artikelId);
  ProduktChipWidget* chip(const std::string& produkt);
  Gtk::EventBox& kopf() { return kopf_; }
  Gtk::Label& badge() { return badge_; }
  Gtk::Label& summe() { return summe_; }
  Gtk::Label& name() { return name_; }
  Gtk::Button& bearbeitenKnopf() { return bearbeiten_; }
  Gtk::Button& loeschenKnopf() { return loeschen_; }
  Gtk::Button& erledigtKopf() { return erledigtKopf_; }
  Gtk::Label& erledigtTitel() { return erledigtTitel_; }
  Gtk::ListBox& offeneListe() { return offen_; }
  const Gtk::FlowBox& chips() const { return chips_; }
  Gtk::Separator& trennlinie() { return trenner_; }

  // Dropping the open row `quelle` into the gap before row `luecke` (0 .. number of open
  // rows): what a finished drag does.
  void ablegen(ArtikelZeileWidget& quelle, int luecke);

 private:
  void kopfAktualisieren_(const KategorieSectionDaten& d);
  // Chips are kept by product name; with a budget, new ones are built in order as far as it
  // goes and the rest when the section comes into view.
  void chipsAktualisieren_(const std::vector<ProduktChip>& chips, std::size_t* budget);
  std::unique_ptr<ProduktChipWidget> neuerChip_(const std::string& name);
  void chipLoesen_(ProduktChipWidget& chip);
  using Zeilen = std::unordered_map<std::string, std::unique_ptr<ArtikelZeileWidget>>;
  using Vorrat = std::vector<std::unique_ptr<ArtikelZeileWidget>>;
  void zeilenAktualisieren_(const std::vector<ArtikelZeile>& zeilen, bool erledigt,
                            bool auswahlModus, Gtk::ListBox& liste, Zeilen& rows, Vorrat& vorrat,
                            std::unordered_map<std::string, int>& position,
                            std::size_t* budget, std::size_t& fehlend);
  std::unique_ptr<ArtikelZeileWidget> neueZeile_(bool erledigt);
  void ziehenEinrichten_(ArtikelZeileWidget& zeile);
  void ablageEinrichten_();
  // The gap a drop at height y of the open list falls into.
  int lueckeBei_(int y);
  void markieren_(int luecke);

  SectionAktionen& aktionen_;
  KategorieSectionDaten daten_;
  bool erstes_ = true;

  Karte karte_;

  std::string sprache_;
  Gtk::EventBox kopf_;
  Gtk::Box kopfBox_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Gtk::Label icon_;
  Gtk::Label name_;
  Gtk::Label badge_;
  Gtk::Label summe_;
  Gtk::Button bearbeiten_;
  Gtk::Button loeschen_;
  Glib::RefPtr<Gtk::GestureMultiPress> kopfDruck_;

  Gtk::Revealer koerper_;
  Gtk::Box koerperBox_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::FlowBox chips_;
  // The chips built, in the order shown: the first ones of daten_.chips.
  std::vector<std::unique_ptr<ProduktChipWidget>> chipWidgets_;
  // Chips taken out by a change of order, by name, until they are shown again.
  std::unordered_map<std::string, std::unique_ptr<ProduktChipWidget>> chipVorrat_;
  std::size_t fehlendeChips_ = 0;
  // Rows whose article left the group, kept to show the next one (a switch of supermarket
  // replaces every row): building a row costs more than filling one. At most kVorrat each.
  static constexpr std::size_t kVorrat = 128;
  Vorrat offenVorrat_;
  Vorrat erledigtVorrat_;
  Gtk::ListBox offen_;
  std::unordered_map<std::string, std::unique_ptr<ArtikelZeileWidget>> offeneZeilen_;
  std::unordered_map<std::string, int> offenPosition_;
  Gtk::Separator trenner_;
  Gtk::Box erledigtGruppe_{Gtk::ORIENTATION_VERTICAL, 0};
  Gtk::Button erledigtKopf_;
  Gtk::Box erledigtKopfBox_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Gtk::Label erledigtTitel_;
  Gtk::Label erledigtPfeil_;
  Gtk::Revealer erledigtListeHalter_;
  Gtk::ListBox erledigt_;
  std::unordered_map<std::string, std::unique_ptr<ArtikelZeileWidget>> erledigteZeilen_;
  std::unordered_map<std::string, int> erledigtPosition_;
  Gtk::ListBoxRow* markiert_ = nullptr;
  // Rows of daten_ not built yet.
  std::size_t fehlendOffen_ = 0;
  std::size_t fehlendErledigt_ = 0;
};

}  // namespace korvella
