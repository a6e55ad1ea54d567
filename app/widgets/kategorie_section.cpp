/*
 * Turns the data of one category into widgets and keeps them in step with later data at little
 * cost. The constructor builds the fixed frame and connects the handlers; aktualisieren() then
 * compares new data with daten_ and redraws the parts that differ. Chips and rows are reused where
 * possible, and a budget can limit how many are added at once, after which weiterBauen() goes on
 * from the same daten_. Edits by the user change no data here: they go to SectionAktionen with the
 * category id, and the result shows when aktualisieren() gets the new data.
 */
#include "widgets/kategorie_section.hpp"

#include <algorithm>

#include <gdk/gdkkeysyms.h>
#include <gtkmm/selectiondata.h>

#include "utils/material_icons.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "widgets/farb_stil.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/section_aktionen.hpp"

namespace korvella {

namespace {

// GTK's own target for moving list rows inside one application.
const char* const kZeilenZiel = "GTK_LIST_BOX_ROW";

// The payload is a bare widget pointer, which means something in this process alone, hence
// TARGET_SAME_APP.
std::vector<Gtk::TargetEntry> zeilenZiele() {
  return {Gtk::TargetEntry(kZeilenZiel, Gtk::TARGET_SAME_APP, 0)};
}

// A name without an icon shows shopping_bag instead. The size is absolute: 24 becomes 24 *
// PANGO_SCALE units, which is 24 pixels whatever the font resolution.
void iconSetzen(Gtk::Label& label, const std::string& name, int pixel) {
  const auto cp = materialIconSuchen(name).value_or(materialIcon("shopping_bag"));
  label.set_text(materialIconText(cp));
  Pango::AttrList a;
  auto g = Pango::Attribute::create_attr_size_absolute(pixel * PANGO_SCALE);
  a.insert(g);
  label.set_attributes(a);
  // A glyph of the icon font is no name.
  label.get_accessible()->set_name("");
}

void kopfKnopf(Gtk::Button& knopf, char32_t icon) {
  knopf.add(*materialIconLabel(icon, 22));
  knopf.set_relief(Gtk::RELIEF_NONE);
  knopf.get_style_context()->add_class("icon-knopf");
  knopf.set_valign(Gtk::ALIGN_CENTER);
}

// The buttons it is used on hold just an icon glyph, so the tooltip text also serves as the name a
// screen reader says.
void tooltipSetzen(Gtk::Widget& w, const std::string& text) {
  w.set_tooltip_text(text);
  w.get_accessible()->set_name(text);
}

}  // namespace

// Only a reference to `aktionen` is kept and the handlers below call through it, so it must
// outlive the section.
KategorieSection::KategorieSection(SectionAktionen& aktionen) : aktionen_(aktionen) {
  set_visible_window(true);
  set_above_child(false);
  get_style_context()->add_class("kategorie-section-fenster");
  karte_.get_style_context()->add_class("kategorie-section");
  add(karte_);

  // Header.
  kopf_.set_visible_window(false);
  // The box draws the tint: an event box without its own window draws no background.
  kopfBox_.get_style_context()->add_class("section-kopf");
  kopfBox_.get_style_context()->add_class("seitenfarbe-tint");
  kopf_.add(kopfBox_);
  icon_.get_style_context()->add_class("material-icon");
  icon_.get_style_context()->add_class("seitenfarbe-text");
  kopfBox_.pack_start(icon_, Gtk::PACK_SHRINK);
  name_.get_style_context()->add_class("section-name");
  name_.get_style_context()->add_class("seitenfarbe-text");
  name_.set_xalign(0);
  name_.set_ellipsize(Pango::ELLIPSIZE_END);
  kopfBox_.pack_start(name_, Gtk::PACK_SHRINK);
  badge_.get_style_context()->add_class("badge");
  badge_.get_style_context()->add_class("seitenfarbe-hg");
  badge_.set_valign(Gtk::ALIGN_CENTER);
  kopfBox_.pack_start(badge_, Gtk::PACK_SHRINK);
  summe_.get_style_context()->add_class("section-summe");
  // Keeps the show_all() at the end from showing it; kopfAktualisieren_() shows it when there is a
  // sum.
  summe_.set_no_show_all(true);
  kopfBox_.pack_start(summe_, Gtk::PACK_SHRINK);
  kopfKnopf(loeschen_, materialIcon("delete"));
  loeschen_.get_style_context()->add_class("rot");
  kopfKnopf(bearbeiten_, materialIcon("edit"));
  // The first widget packed at the end sits outermost, so delete is at the edge and edit beside
  // it.
  kopfBox_.pack_end(loeschen_, Gtk::PACK_SHRINK);
  kopfBox_.pack_end(bearbeiten_, Gtk::PACK_SHRINK);
  // The id is read when the button is pressed, so one connection serves whatever data the section
  // shows later.
  bearbeiten_.signal_clicked().connect([this] { aktionen_.onKategorieBearbeiten(daten_.kategorieId); });
  loeschen_.signal_clicked().connect([this] { aktionen_.onKategorieLoeschen(daten_.kategorieId); });
  kopf_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
  // The gesture lives only while it is held, hence the member. In the bubble phase the buttons
  // inside see a press first, so one they take does not fold the card.
  kopfDruck_ = Gtk::GestureMultiPress::create(kopf_);
  kopfDruck_->set_propagation_phase(Gtk::PHASE_BUBBLE);
  kopfDruck_->signal_released().connect(
      [this](int, double, double) { setAusgeklappt(!ausgeklappt()); });
  // The header folds from the keyboard too: it is a focus stop, Enter or space toggles it.
  kopf_.set_can_focus(true);
  kopf_.get_style_context()->add_class("kategorie-kopf");
  // The `false` after the handler connects it before GTK's default one, so a key answered with
  // true goes no further.
  kopf_.signal_key_press_event().connect(
      [this](GdkEventKey* e) {
        // Keys that the edit and delete buttons leave unused bubble up to here and must not fold
        // the card.
        if (!kopf_.is_focus()) return false;
        switch (e->keyval) {
          case GDK_KEY_Return:
          case GDK_KEY_KP_Enter:
          case GDK_KEY_space:
          case GDK_KEY_KP_Space:
            setAusgeklappt(!ausgeklappt());
            return true;
          case GDK_KEY_Left:
          case GDK_KEY_KP_Left:
            setAusgeklappt(false);
            return true;
          case GDK_KEY_Right:
          case GDK_KEY_KP_Right:
            setAusgeklappt(true);
            return true;
          default:
            return false;
        }
      },
      false);
  karte_.pack_start(kopf_, Gtk::PACK_SHRINK);

  // Body.
  koerper_.set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
  koerper_.set_transition_duration(150);
  koerper_.set_reveal_child(true);
  koerper_.add(koerperBox_);
  karte_.pack_start(koerper_, Gtk::PACK_SHRINK);

  chips_.get_style_context()->add_class("produkt-chips");
  chips_.set_selection_mode(Gtk::SELECTION_NONE);
  chips_.set_homogeneous(false);
  chips_.set_column_spacing(8);
  chips_.set_row_spacing(8);
  chips_.set_min_children_per_line(1);
  chips_.set_max_children_per_line(64);
  chips_.set_activate_on_single_click(false);
  // Each chip is one focus stop (the flow box's child); Enter or space adds its product,
  // Delete removes it, as a swipe does.
  chips_.signal_child_activated().connect([this](Gtk::FlowBoxChild* kind) {
    if (auto* chip = dynamic_cast<ProduktChipWidget*>(kind->get_child())) chip->aktivieren();
  });
  // Runs before the flow box's own key handling; returning true keeps Enter or space from
  // activating the chip a second time there.
  chips_.signal_key_press_event().connect(
      [this](GdkEventKey* e) {
        const bool loeschen = e->keyval == GDK_KEY_Delete || e->keyval == GDK_KEY_KP_Delete;
        const bool aktivieren = e->keyval == GDK_KEY_Return || e->keyval == GDK_KEY_KP_Enter ||
                                e->keyval == GDK_KEY_space || e->keyval == GDK_KEY_KP_Space;
        if (!loeschen && !aktivieren) return false;
        for (auto& c : chipWidgets_) {
          auto* kind = c->get_parent();
          // The focus is on the flow box's child around the chip, not on the chip itself.
          if (kind == nullptr || !kind->is_focus()) continue;
          if (loeschen) aktionen_.onProduktEntfernen(daten_.kategorieId, c->chip().name);
          else c->aktivieren();
          // Stops at once: the action may lead to a redraw that changes chipWidgets_ under the
          // loop.
          return true;
        }
        return false;
      },
      false);
  chips_.set_no_show_all(true);
  koerperBox_.pack_start(chips_, Gtk::PACK_SHRINK);

  offen_.get_style_context()->add_class("artikel-liste");
  offen_.set_selection_mode(Gtk::SELECTION_NONE);
  // The casts hold because zeilenAktualisieren_() alone adds rows, all of this type. A negative
  // result puts `a` first: positions 1 and 3 give -2.
  offen_.set_sort_func([this](Gtk::ListBoxRow* a, Gtk::ListBoxRow* b) {
    auto* za = static_cast<ArtikelZeileWidget*>(a);
    auto* zb = static_cast<ArtikelZeileWidget*>(b);
    return offenPosition_[za->artikelId()] - offenPosition_[zb->artikelId()];
  });
  offen_.set_no_show_all(true);
  koerperBox_.pack_start(offen_, Gtk::PACK_SHRINK);
  ablageEinrichten_();

  trenner_.get_style_context()->add_class("erledigt-trenner");
  trenner_.set_no_show_all(true);
  koerperBox_.pack_start(trenner_, Gtk::PACK_SHRINK);

  erledigtKopf_.set_relief(Gtk::RELIEF_NONE);
  erledigtKopf_.get_style_context()->add_class("erledigt-kopf");
  erledigtTitel_.set_xalign(0);
  erledigtTitel_.get_style_context()->add_class("erledigt-titel");
  erledigtPfeil_.get_style_context()->add_class("material-icon");
  erledigtPfeil_.get_style_context()->add_class("erledigt-pfeil");
  iconSetzen(erledigtPfeil_, "expand_more", 24);
  erledigtKopfBox_.pack_start(erledigtTitel_, Gtk::PACK_EXPAND_WIDGET);
  erledigtKopfBox_.pack_end(erledigtPfeil_, Gtk::PACK_SHRINK);
  erledigtKopf_.add(erledigtKopfBox_);
  erledigtKopf_.signal_clicked().connect([this] { setErledigtOffen(!erledigtOffen()); });
  erledigtListeHalter_.set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
  erledigtListeHalter_.set_transition_duration(150);
  // Starts folded, so with a budget aktualisieren() leaves the rows of this group for later.
  erledigtListeHalter_.set_reveal_child(false);
  erledigt_.get_style_context()->add_class("artikel-liste");
  erledigt_.set_selection_mode(Gtk::SELECTION_NONE);
  erledigt_.set_sort_func([this](Gtk::ListBoxRow* a, Gtk::ListBoxRow* b) {
    auto* za = static_cast<ArtikelZeileWidget*>(a);
    auto* zb = static_cast<ArtikelZeileWidget*>(b);
    return erledigtPosition_[za->artikelId()] - erledigtPosition_[zb->artikelId()];
  });
  erledigtListeHalter_.add(erledigt_);
  // A folded list is hidden once it has slid in, so GTK does not lay out rows nobody sees.
  erledigtListeHalter_.property_child_revealed().signal_changed().connect([this] {
    if (!erledigtListeHalter_.get_child_revealed() && !erledigtListeHalter_.get_reveal_child())
      erledigt_.hide();
  });
  // The body does the same. The property also changes when opening ends, so both tests are needed
  // to hide the box only after a finished fold.
  koerper_.property_child_revealed().signal_changed().connect([this] {
    if (!koerper_.get_child_revealed() && !koerper_.get_reveal_child()) koerperBox_.hide();
  });
  erledigtGruppe_.pack_start(erledigtKopf_, Gtk::PACK_SHRINK);
  erledigtGruppe_.pack_start(erledigtListeHalter_, Gtk::PACK_SHRINK);
  // Hidden while there are no ticked-off articles; its inside is ready to show.
  erledigtGruppe_.show_all();
  erledigtGruppe_.set_no_show_all(true);
  erledigt_.hide();
  erledigt_.set_no_show_all(true);
  koerperBox_.pack_start(erledigtGruppe_, Gtk::PACK_SHRINK);

  // Runs before the two buttons below are excluded from show_all(), so that the icons inside them
  // are shown; afterwards only the buttons' own visibility has to be switched.
  show_all();
  // Shown or not by the data: a section without category has no category to edit or delete.
  bearbeiten_.set_no_show_all(true);
  loeschen_.set_no_show_all(true);
}

KategorieSection::~KategorieSection() {
  // Rows and chips are owned here, not by their containers.
  for (auto& [id, z] : offeneZeilen_) offen_.remove(*z);
  for (auto& [id, z] : erledigteZeilen_) erledigt_.remove(*z);
  // Each chip leaves together with its wrapper. Pooled rows and chips need no such step: they left
  // their containers when they were put aside.
  for (auto& c : chipWidgets_) chipLoesen_(*c);
}

// The box has to be visible before it can slide out. On folding it is hidden later, when the
// revealer reports that the slide is over.
void KategorieSection::setAusgeklappt(bool an) {
  if (an) koerperBox_.show();
  koerper_.set_reveal_child(an);
  if (an) {
    kopfBox_.get_style_context()->remove_class("zu");
  } else {
    kopfBox_.get_style_context()->add_class("zu");
  }
}

// Builds from daten_, the data last drawn, and without a budget, so the group is complete before
// it slides open.
void KategorieSection::setErledigtOffen(bool an) {
  if (an) {
    // Rows still waiting to be built are needed now.
    if (fehlendErledigt_ > 0)
      zeilenAktualisieren_(daten_.erledigt, true, daten_.auswahlModus, erledigt_,
                           erledigteZeilen_, erledigtVorrat_, erledigtPosition_, nullptr,
                           fehlendErledigt_);
    erledigt_.show();
  }
  erledigtListeHalter_.set_reveal_child(an);
  iconSetzen(erledigtPfeil_, an ? "expand_less" : "expand_more", 24);
}

// Null also for an article whose row has not been built yet. The section keeps ownership of the
// row.
ArtikelZeileWidget* KategorieSection::zeile(const std::string& id) {
  if (auto it = offeneZeilen_.find(id); it != offeneZeilen_.end()) return it->second.get();
  if (auto it = erledigteZeilen_.find(id); it != erledigteZeilen_.end()) return it->second.get();
  return nullptr;
}

ProduktChipWidget* KategorieSection::chip(const std::string& produkt) {
  for (auto& c : chipWidgets_)
    if (c->chip().name == produkt) return c.get();
  return nullptr;
}

// The language is checked before the data, since equal data would end the call early and leave the
// old texts standing. The budget is shared in the order chips, open rows, ticked-off rows.
void KategorieSection::aktualisieren(const KategorieSectionDaten& d, std::size_t* budget) {
  // Tooltips follow the interface language, which the data do not carry.
  if (sprache_ != UiUebersetzer::_currentLanguage) {
    sprache_ = UiUebersetzer::_currentLanguage;
    tooltipSetzen(bearbeiten_, UiUebersetzer::text("tooltip_kategorie_bearbeiten"));
    tooltipSetzen(loeschen_, UiUebersetzer::text("tooltip_kategorie_loeschen"));
    for (auto& [id, z] : offeneZeilen_) z->texteSetzen();
    for (auto& [id, z] : erledigteZeilen_) z->texteSetzen();
    for (auto& c : chipWidgets_) {
      c->texteSetzen();
      if (auto* kind = c->get_parent())
        kind->get_accessible()->set_description(c->knopf().get_accessible()->get_description());
    }
  }
  // Equal data return here even while rows are missing; those are left to weiterBauen(). The first
  // call always goes through, as daten_ then holds nothing that was drawn.
  if (!erstes_ && d == daten_) return;
  const bool erstes = std::exchange(erstes_, false);
  if (erstes || d.anzeigeName != daten_.anzeigeName || d.icon != daten_.icon ||
      d.badge != daten_.badge || d.summeText != daten_.summeText)
    kopfAktualisieren_(d);
  bearbeiten_.set_sensitive(aktionen_.kannKategorieBearbeiten());
  bearbeiten_.set_visible(d.kategorieAktionen);
  loeschen_.set_visible(d.kategorieAktionen);
  if (erstes || d.chips != daten_.chips) chipsAktualisieren_(d.chips, budget);
  // The selection mode is not part of a row's data, so a change of it has to refresh the rows even
  // when the lists are equal.
  const bool auswahlGeaendert = erstes || d.auswahlModus != daten_.auswahlModus;
  if (auswahlGeaendert || d.offen != daten_.offen)
    zeilenAktualisieren_(d.offen, false, d.auswahlModus, offen_, offeneZeilen_, offenVorrat_,
                         offenPosition_, budget, fehlendOffen_);
  if (auswahlGeaendert || d.erledigt != daten_.erledigt) {
    // Nobody sees the rows of a folded group yet.
    std::size_t keine = 0;
    // With a budget and a folded group the count is zero, so rows after the last one shown are
    // only counted as missing. Without a budget all are built, folded or not.
    zeilenAktualisieren_(d.erledigt, true, d.auswahlModus, erledigt_, erledigteZeilen_,
                         erledigtVorrat_, erledigtPosition_,
                         budget && !erledigtOffen() ? &keine : budget, fehlendErledigt_);
  }
  offen_.set_visible(!d.offen.empty());
  trenner_.set_visible(d.trennlinie);
  erledigtGruppe_.set_visible(!d.erledigt.empty());
  if (erstes || d.erledigtTitel != daten_.erledigtTitel) {
    erledigtTitel_.set_text(d.erledigtTitel);
    erledigtKopf_.get_accessible()->set_name(d.erledigtTitel);
  }
  // Stored last, because every comparison above needs the data drawn before.
  daten_ = d;
}

// Uses the budget up from one step to the next: with 10 left, 3 chips and 20 open rows missing, it
// builds 3 chips and 7 rows and leaves 13. It also returns false when just ticked-off rows are
// missing and `erledigteAuch` is false.
bool KategorieSection::weiterBauen(std::size_t& budget, bool erledigteAuch) {
  // In the order shown: chips, open rows, ticked-off rows.
  if (fehlendeChips_ > 0 && budget > 0) chipsAktualisieren_(daten_.chips, &budget);
  if (fehlendOffen_ > 0 && budget > 0)
    zeilenAktualisieren_(daten_.offen, false, daten_.auswahlModus, offen_, offeneZeilen_,
                         offenVorrat_, offenPosition_, &budget, fehlendOffen_);
  if (erledigteAuch && fehlendErledigt_ > 0 && budget > 0)
    zeilenAktualisieren_(daten_.erledigt, true, daten_.auswahlModus, erledigt_, erledigteZeilen_,
                         erledigtVorrat_, erledigtPosition_, &budget, fehlendErledigt_);
  return fertig();
}

void KategorieSection::kopfAktualisieren_(const KategorieSectionDaten& d) {
  iconSetzen(icon_, d.icon, 24);
  // The glyph is no name; the header is named by the category.
  icon_.get_accessible()->set_name("");
  name_.set_text(d.anzeigeName);
  kopf_.get_accessible()->set_name(d.anzeigeName);
  badge_.set_text(std::to_string(d.badge));
  summe_.set_text(d.summeText.value_or(""));
  summe_.set_visible(d.summeText.has_value());
}

// The handlers hold the product name by value, so a chip belongs to one product for life. That is
// why chips are pooled by name, while rows can take any article.
std::unique_ptr<ProduktChipWidget> KategorieSection::neuerChip_(const std::string& name) {
  auto w = std::make_unique<ProduktChipWidget>();
  w->signalHinzufuegen().connect(
      [this, name] { aktionen_.onProduktHinzufuegen(daten_.kategorieId, name); });
  w->signalLoeschen().connect([this, name] { aktionen_.onProduktEntfernen(daten_.kategorieId, name); });
  return w;
}

void KategorieSection::chipLoesen_(ProduktChipWidget& chip) {
  // The flow box wraps each chip in a child of its own, which goes with it.
  auto* kind = chip.get_parent();
  // A chip without a parent is not in the flow box, so there is nothing to undo.
  if (kind == nullptr) return;
  static_cast<Gtk::Container*>(kind)->remove(chip);
  chips_.remove(*kind);
}

void KategorieSection::chipsAktualisieren_(const std::vector<ProduktChip>& chips,
                                           std::size_t* budget) {
  // Chips up to the first other name stay where they are.
  std::size_t gleich = 0;
  // The flow box keeps the order in which chips are added, so everything from the first difference
  // on is taken out and added again. From A, B, C to A, C, B, `gleich` is 1: A stays, B and C go
  // to the pool and come back as C, B.
  while (gleich < chips.size() && gleich < chipWidgets_.size() &&
         chipWidgets_[gleich]->chip().name == chips[gleich].name)
    ++gleich;
  for (std::size_t i = gleich; i < chipWidgets_.size(); ++i) {
    chipLoesen_(*chipWidgets_[i]);
    // A second chip of one name (imported data) is not kept.
    chipVorrat_.try_emplace(chipWidgets_[i]->chip().name, std::move(chipWidgets_[i]));
  }
  // Also destroys a chip that try_emplace left here because its name was already in the pool.
  chipWidgets_.resize(gleich);
  std::vector<bool> neu(chips.size(), false);
  for (std::size_t i = gleich; i < chips.size(); ++i) {
    std::unique_ptr<ProduktChipWidget> w;
    if (auto it = chipVorrat_.find(chips[i].name); it != chipVorrat_.end()) {
      w = std::move(it->second);
      chipVorrat_.erase(it);
    } else {
      // Ends the loop instead of skipping, so that chipWidgets_[i] keeps matching chips[i]. Chips
      // from the pool cost no budget, but none is placed past a missing one.
      if (budget && *budget == 0) break;
      if (budget) --*budget;
      w = neuerChip_(chips[i].name);
      w->show();
    }
    chips_.add(*w);
    neu[i] = true;
    chipWidgets_.push_back(std::move(w));
  }
  fehlendeChips_ = chips.size() - chipWidgets_.size();
  // While chips are missing, the pool may hold some that a later call still needs. Once all are
  // placed, the rest belong to products no longer listed.
  if (fehlendeChips_ == 0) chipVorrat_.clear();
  for (std::size_t i = 0; i < chipWidgets_.size(); ++i) {
    ProduktChipWidget& w = *chipWidgets_[i];
    // A chip just added gets a new wrapper without name and description, so it is processed even
    // if its data are unchanged.
    if (!neu[i] && w.chip() == chips[i]) continue;
    w.aktualisieren(chips[i]);
    // The focus stop carries the name and state a screen reader says.
    if (auto* kind = w.get_parent()) {
      kind->get_accessible()->set_name(w.knopf().get_accessible()->get_name());
      kind->get_accessible()->set_description(w.knopf().get_accessible()->get_description());
    }
  }
  chips_.set_visible(!chips.empty());
}

// The handlers stay connected when a row is pooled and shows another article, so they capture the
// row and look up its index and the category when they run.
std::unique_ptr<ArtikelZeileWidget> KategorieSection::neueZeile_(bool erledigt) {
  auto row = std::make_unique<ArtikelZeileWidget>(erledigt, aktionen_);
  if (!erledigt) {
    ziehenEinrichten_(*row);
    ArtikelZeileWidget* r = row.get();
    r->signalVerschieben().connect([this, r](int richtung) {
      const int alt = r->get_index();
      const int anzahl = static_cast<int>(offeneZeilen_.size());
      // A row outside a list has the index -1.
      if (alt < 0) return;
      // Positions as a drop reports them: counted before the row is taken out.
      if (richtung < 0 && alt > 0) aktionen_.onReorder(daten_.kategorieId, alt, alt - 1);
      // Gap alt + 2 lies behind the next row: row 1 of 4 moved down goes to gap 3, between rows 2
      // and 3.
      if (richtung > 0 && alt + 1 < anzahl) aktionen_.onReorder(daten_.kategorieId, alt, alt + 2);
    });
  }
  return row;
}

void KategorieSection::zeilenAktualisieren_(
    const std::vector<ArtikelZeile>& zeilen, bool erledigt, bool auswahlModus,
    Gtk::ListBox& liste, Zeilen& rows, Vorrat& vorrat, std::unordered_map<std::string, int>& position,
    std::size_t* budget, std::size_t& fehlend) {
  // Maps each article id to its place in the new list; for an id that occurs twice the first place
  // counts.
  std::unordered_map<std::string, int> neu;
  neu.reserve(zeilen.size());
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    neu.emplace(zeilen[i].artikel.id, static_cast<int>(i));

  for (auto it = rows.begin(); it != rows.end();) {
    if (!neu.contains(it->first)) {
      // markiert_ is a plain pointer and must not outlast the row, which may be destroyed just
      // below.
      if (markiert_ == it->second.get()) markiert_ = nullptr;
      liste.remove(*it->second);
      // A row that finds no room in the pool, or that may not be reused, is destroyed by the
      // erase.
      if (vorrat.size() < kVorrat && it->second->wiederverwendbar())
        vorrat.push_back(std::move(it->second));
      it = rows.erase(it);
    } else {
      ++it;
    }
  }
  const bool reihenfolgeGeaendert = neu != position;
  // The sort function reads the positions, so they are in place before rows are added.
  position = std::move(neu);
  fehlend = 0;
  // A row that arrives among rows already shown (a tick moves one to the other group) is
  // built at once; only rows after the last one shown wait for the budget.
  std::size_t gezeigtBis = 0;
  // With a to e in the list and b and d shown, this becomes 4: a and c are built at once, e waits
  // for the budget. With no row shown it stays 0 and every row needs budget.
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    if (rows.contains(zeilen[i].artikel.id)) gezeigtBis = i + 1;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const ArtikelZeile& z = zeilen[i];
    if (auto it = rows.find(z.artikel.id); it != rows.end()) {
      it->second->aktualisieren(z, auswahlModus);
      continue;
    }
    const bool dazwischen = i < gezeigtBis;
    if (budget && *budget == 0 && !dazwischen) {
      ++fehlend;
      continue;
    }
    // Rows in between are free, and the test above has stopped the others at zero, so the count
    // cannot wrap around. A row from the pool costs as much as a new one.
    if (budget && !dazwischen) --*budget;
    auto& row = rows[z.artikel.id];
    if (!vorrat.empty()) {
      row = std::move(vorrat.back());
      vorrat.pop_back();
    } else {
      row = neueZeile_(erledigt);
    }
    // Filled before it is added, because adding sorts it in and the sort function asks the row for
    // its article id.
    row->aktualisieren(z, auswahlModus);
    liste.add(*row);
    row->show();
  }
  // Adding sorts in just the new row; rows already there move only after this call. Rows built
  // later by weiterBauen() find the positions unchanged and need no new sort.
  if (reihenfolgeGeaendert) liste.invalidate_sort();
}

// ---- Reordering by drag and drop ----------------------------------------------------------

void KategorieSection::ziehenEinrichten_(ArtikelZeileWidget& zeile) {
  // The handlers refer to the row itself. It stays at one address while its pointer moves between
  // map and pool, so the reference holds.
  auto quelle = [&zeile](Gtk::Widget& w) {
    w.drag_source_set(zeilenZiele(), Gdk::BUTTON1_MASK, Gdk::ACTION_MOVE);
    w.signal_drag_begin().connect([&zeile](const Glib::RefPtr<Gdk::DragContext>& kontext) {
      // The row itself follows the pointer.
      const int b = zeile.get_allocated_width();
      const int h = zeile.get_allocated_height();
      // At least 1 × 1, so that a row without a size still gives a valid surface.
      auto bild = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, std::max(1, b), std::max(1, h));
      auto cr = Cairo::Context::create(bild);
      // The class is set just for this drawing, so the picture can look different from the row in
      // the list.
      zeile.get_style_context()->add_class("wird-gezogen");
      gtk_widget_draw(GTK_WIDGET(zeile.gobj()), cr->cobj());
      zeile.get_style_context()->remove_class("wird-gezogen");
      int x = 0;
      int y = 0;
      zeile.griff().translate_coordinates(zeile, 0, 0, x, y);
      // The negative offset sets the point of the picture that lies under the pointer: with the
      // handle at (8, 4) in the row it is (20, 16), 12 pixels into the handle.
      bild->set_device_offset(-x - 12, -y - 12);
      kontext->set_icon(bild);
    });
    w.signal_drag_data_get().connect(
        [&zeile](const Glib::RefPtr<Gdk::DragContext>&, Gtk::SelectionData& daten, guint, guint) {
          // Sends the address of the row's widget, the bytes of the pointer and not what it points
          // to.
          GtkWidget* row = GTK_WIDGET(zeile.gobj());
          daten.set(kZeilenZiel, 32, reinterpret_cast<const guint8*>(&row), sizeof row);
        });
  };
  quelle(zeile.griff());
  quelle(zeile.haken());
}

void KategorieSection::ablageEinrichten_() {
  // With these defaults GTK answers the motion, requests the data on a drop and ends the drag, so
  // the handlers below do not. The highlight default is left out, as markieren_() shows the gap.
  offen_.drag_dest_set(zeilenZiele(), Gtk::DEST_DEFAULT_MOTION | Gtk::DEST_DEFAULT_DROP,
                       Gdk::ACTION_MOVE);
  offen_.signal_drag_motion().connect(
      [this](const Glib::RefPtr<Gdk::DragContext>&, int, int y, guint) {
        markieren_(lueckeBei_(y));
        return false;
      },
      false);
  offen_.signal_drag_leave().connect(
      [this](const Glib::RefPtr<Gdk::DragContext>&, guint) { markieren_(-1); });
  offen_.signal_drag_data_received().connect(
      [this](const Glib::RefPtr<Gdk::DragContext>&, int, int y, const Gtk::SelectionData& daten,
             guint, guint) {
        markieren_(-1);
        // Anything but exactly one pointer is dropped before the bytes are read as one.
        if (daten.get_length() != static_cast<int>(sizeof(GtkWidget*))) return;
        // The pointer is only compared with the rows of this list and not followed.
        GtkWidget* row = *reinterpret_cast<GtkWidget* const*>(daten.get_data());
        // Only rows of this very list; a row dragged over from another category is ignored.
        for (auto& [id, z] : offeneZeilen_) {
          if (GTK_WIDGET(z->gobj()) == row) {
            ablegen(*z, lueckeBei_(y));
            return;
          }
        }
      });
}

// For row 2 at y = 100 with height 40, y = 115 gives gap 2 and y = 130 gives gap 3; the exact
// middle still counts as before. Where there is no row, a y above the list means gap 0 and any
// other the end.
int KategorieSection::lueckeBei_(int y) {
  const int anzahl = static_cast<int>(offeneZeilen_.size());
  Gtk::ListBoxRow* row = offen_.get_row_at_y(y);
  if (row == nullptr) return y < 0 ? 0 : anzahl;
  const Gtk::Allocation a = row->get_allocation();
  // The upper half of a row means before it, the lower half after it.
  return row->get_index() + (y - a.get_y() > a.get_height() / 2 ? 1 : 0);
}

// Moves the mark to another gap; -1 only clears it. Both classes are removed because which one was
// set is not remembered.
void KategorieSection::markieren_(int luecke) {
  if (markiert_ != nullptr) {
    markiert_->get_style_context()->remove_class("ablage-davor");
    markiert_->get_style_context()->remove_class("ablage-danach");
    markiert_ = nullptr;
  }
  if (luecke < 0) return;
  const int anzahl = static_cast<int>(offeneZeilen_.size());
  if (anzahl == 0) return;
  if (luecke < anzahl) {
    markiert_ = offen_.get_row_at_index(luecke);
    if (markiert_) markiert_->get_style_context()->add_class("ablage-davor");
  } else {
    // The last gap has no row after it, so the last row carries the mark on its other side: with 3
    // rows, gap 3 marks row 2.
    markiert_ = offen_.get_row_at_index(anzahl - 1);
    if (markiert_) markiert_->get_style_context()->add_class("ablage-danach");
  }
}

// The gaps on both sides of a row leave it in place: for row 2 these are 2 and 3, while gap 0
// reports a move from 2 to 0.
void KategorieSection::ablegen(ArtikelZeileWidget& quelle, int luecke) {
  const int alt = quelle.get_index();
  if (alt < 0) return;
  // Dropped where it already is.
  if (luecke == alt || luecke == alt + 1) return;
  // The list is not changed here; the row moves when aktualisieren() brings the new order.
  aktionen_.onReorder(daten_.kategorieId, alt, luecke);
}

}  // namespace korvella
