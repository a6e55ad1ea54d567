#include "widgets/popup_menue.hpp"

#include <glibmm/main.h>
#include <gtk/gtk-a11y.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/viewport.h>
#include <gtkmm/window.h>
#include <sigc++/adaptors/track_obj.h>

#include <algorithm>
#include <memory>

#include "utils/material_icons.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

namespace {

// GTK 3's pop-over accessible asks its widget whether it is modal even after the widget was
// destroyed: every accessibility client that still holds a closed page's menu (a screen reader,
// the accessibility bus's cache) then costs a GTK critical per question about its state. A
// pop-over that is gone answers as every other destroyed widget does: defunct.
AtkStateSet* (*gtkPopoverZustand)(AtkObject*) = nullptr;

AtkStateSet* popoverZustand(AtkObject* zugang) {
  if (gtk_accessible_get_widget(GTK_ACCESSIBLE(zugang)) == nullptr) {
    auto* eltern = ATK_OBJECT_CLASS(g_type_class_peek(GTK_TYPE_CONTAINER_ACCESSIBLE));
    return eltern->ref_state_set(zugang);
  }
  return gtkPopoverZustand(zugang);
}

void popoverZugangAbsichern() {
  static const bool abgesichert = [] {
    // Kept for the run, like every class GTK has once built.
    auto* klasse = ATK_OBJECT_CLASS(g_type_class_ref(GTK_TYPE_POPOVER_ACCESSIBLE));
    gtkPopoverZustand = klasse->ref_state_set;
    klasse->ref_state_set = popoverZustand;
    return true;
  }();
  (void)abgesichert;
}

}  // namespace

PopupMenue::PopupMenue(char32_t icon, const std::string& tooltip) {
  popoverZugangAbsichern();
  get_style_context()->add_class("icon-knopf");
  set_relief(Gtk::RELIEF_NONE);
  set_tooltip_text(tooltip);
  get_accessible()->set_name(tooltip);
  remove();
  add(*materialIconLabel(icon, 24));
  popover_.set_relative_to(*this);
  popover_.set_position(Gtk::POS_BOTTOM);
  popover_.get_style_context()->add_class("popup-menue");
  spalte_.get_style_context()->add_class("popup-menue-spalte");
  rolle_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rolle_.set_propagate_natural_height(true);
  rolle_.set_propagate_natural_width(true);
  rolle_.set_shadow_type(Gtk::SHADOW_NONE);
  rolle_.add(spalte_);
  // Tab and the arrow keys bring the focused line into view.
  spalte_.set_focus_vadjustment(rolle_.get_vadjustment());
  if (auto* vp = dynamic_cast<Gtk::Viewport*>(rolle_.get_child())) vp->set_shadow_type(Gtk::SHADOW_NONE);
  popover_.add(rolle_);
  rolle_.show_all();
  popover_.signal_show().connect([this] {
    hoeheBegrenzen_();
    // The button's tooltip would cover the menu's first line.
    set_has_tooltip(false);
  });
  popover_.signal_hide().connect([this] { set_has_tooltip(true); });
  // GTK 3 can leave its window pointing at a widget that is going away when a pop-over goes
  // while it is open (the window closes with the menu open, the page with the menu goes away):
  // the pop-over first leaves the screen still shown, and when it is then hidden GTK hands the
  // focus back to the widget that had it before the menu opened, even while the window is being
  // torn down. The window does not hold its focus widget, so its next focus change then works
  // on a freed button. A menu that did not close by itself gives the focus back to nobody.
  popover_.signal_unmap().connect([this] {
    if (popover_.get_visible()) ohneSchliessenWeg_ = true;
    fokusFreigeben_(false);
  });
  popover_.signal_hide().connect([this] {
    fokusFreigeben_(ohneSchliessenWeg_);
    ohneSchliessenWeg_ = false;
  });
  set_popover(popover_);
  show_all();
}

void PopupMenue::fokusFreigeben_(bool ganz) {
  GtkWidget* menue = GTK_WIDGET(popover_.gobj());
  GtkWidget* oben = gtk_widget_get_toplevel(menue);
  if (!GTK_IS_WINDOW(oben)) return;
  GtkWidget* fokus = gtk_window_get_focus(GTK_WINDOW(oben));
  if (fokus == nullptr) return;
  if (ganz || fokus == menue || gtk_widget_is_ancestor(fokus, menue))
    gtk_window_set_focus(GTK_WINDOW(oben), nullptr);
}

void PopupMenue::setZeilen(const std::vector<MenueZeile>& zeilen) {
  if (zeilen == zeilen_ && !knoepfe_.empty()) return;
  zeilen_ = zeilen;
  knoepfe_.clear();
  for (Gtk::Widget* w : spalte_.get_children()) spalte_.remove(*w);
  // A menu with a ticked line is a choice: its lines are toggles, so a screen reader hears
  // which one is chosen.
  const bool auswahl =
      std::any_of(zeilen.begin(), zeilen.end(), [](const MenueZeile& z) { return z.haken; });
  for (const auto& z : zeilen) {
    if (z.trenner) {
      auto* linie = Gtk::make_managed<Gtk::Separator>();
      linie->get_style_context()->add_class("menue-trenner");
      spalte_.pack_start(*linie, Gtk::PACK_SHRINK);
      continue;
    }
    Gtk::Button* knopf = nullptr;
    // Set while the line puts its own state back (which GTK reports as a further click).
    auto setzt = std::make_shared<bool>(false);
    if (auswahl) {
      auto* umschalter = Gtk::make_managed<Gtk::ToggleButton>();
      umschalter->set_active(z.haken);
      // The state stays what the page says; a press only asks for the choice.
      umschalter->signal_toggled().connect([umschalter, setzt, haken = z.haken] {
        if (*setzt || umschalter->get_active() == haken) return;
        *setzt = true;
        umschalter->set_active(haken);
        *setzt = false;
      });
      knopf = umschalter;
    } else {
      knopf = Gtk::make_managed<Gtk::Button>();
    }
    knopf->set_relief(Gtk::RELIEF_NONE);
    knopf->set_name("menue-" + z.wert);
    knopf->get_style_context()->add_class("menue-eintrag");
    if (z.rot) knopf->get_style_context()->add_class("rot");
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
    if (!z.icon.empty()) {
      auto cp = materialIconSuchen(z.icon);
      auto* icon = materialIconLabel(cp.value_or(materialIcon("circle")), 22);
      icon->get_style_context()->add_class("menue-icon");
      box->pack_start(*icon, Gtk::PACK_SHRINK);
    }
    auto* text = Gtk::make_managed<Gtk::Label>(z.text);
    text->set_xalign(0);
    box->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
    auto* haken = materialIconLabel(materialIcon("check"), 20);
    haken->get_style_context()->add_class("menue-haken");
    // Kept in place when unticked, so the texts of all lines stay aligned.
    haken->set_opacity(z.haken ? 1.0 : 0.0);
    box->pack_end(*haken, Gtk::PACK_SHRINK);
    knopf->add(*box);
    knopf->set_sensitive(z.aktiv);
    knopf->get_accessible()->set_name(z.text);
    const std::string wert = z.wert;
    knopf->signal_clicked().connect([this, wert, setzt] {
      if (*setzt) return;
      popover_.popdown();
      // After the menu is gone, so a dialog it opens gets the focus.
      Glib::signal_idle().connect_once(sigc::track_obj(
          [this, wert] {
            if (gewaehlt_) gewaehlt_(wert);
          },
          *this));
    });
    spalte_.pack_start(*knopf, Gtk::PACK_SHRINK);
    knoepfe_.emplace_back(wert, knopf);
  }
  spalte_.show_all();
}

void PopupMenue::hoeheBegrenzen_() {
  auto* fenster = dynamic_cast<Gtk::Window*>(get_toplevel());
  if (fenster == nullptr) return;
  int x = 0;
  int y = 0;
  if (!translate_coordinates(*fenster, 0, 0, x, y)) return;
  const int fensterHoehe = fenster->get_allocated_height();
  // The pop-over's arrow, its padding and a little air to the window's edge.
  constexpr int kRand = 40;
  const int unten = fensterHoehe - (y + get_allocated_height()) - kRand;
  const int oben = y - kRand;
  rolle_.set_max_content_height(std::max(96, std::max(unten, oben)));
}

Gtk::Button* PopupMenue::zeile(const std::string& wert) {
  for (auto& [w, k] : knoepfe_)
    if (w == wert) return k;
  return nullptr;
}

}  // namespace korvella
