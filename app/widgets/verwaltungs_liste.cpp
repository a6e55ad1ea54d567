/*
 * Builds the page body as an overlay: a stack switches between the scrolled card list and the
 * empty text, and the add button floats above both. The owner refills the list and then calls
 * leerZeigen, which also prompts the watch for more cards once nachladen has installed one.
 */
#include "widgets/verwaltungs_liste.hpp"

#include "utils/material_icons.hpp"
#include "widgets/formular_feld.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

VerwaltungsListe::VerwaltungsListe(const Texte& texte) {
  liste_.set_name(texte.listenName);
  auto* spalte = Gtk::make_managed<FormularSpalte>();
  spalte->set_margin_start(16);
  spalte->set_margin_end(16);
  spalte->set_margin_top(8);
  // Room below the last card for the add button.
  spalte->set_margin_bottom(88);
  spalte->pack_start(liste_, Gtk::PACK_SHRINK);
  rollen_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen_.add(*spalte);
  leer_.set_text(texte.leer);
  leer_.set_name(texte.leerName);
  leer_.get_style_context()->add_class("leer-text");
  inhalt_.add(rollen_, "liste");
  inhalt_.add(leer_, "leer");
  add(inhalt_);
  hinzufuegen_ = fab(materialIcon("add"), texte.hinzufuegen);
  hinzufuegen_->set_name(texte.hinzufuegenName);
  add_overlay(*hinzufuegen_);
  show_all();
}

void VerwaltungsListe::leerZeigen(bool leer) {
  inhalt_.set_visible_child(leer ? static_cast<Gtk::Widget&>(leer_) : rollen_);
  // The watch is null until nachladen is called; without it only the view switches.
  if (wache_) wache_->pruefen();
}

void VerwaltungsListe::nachladen(std::function<bool()> offen, std::function<void()> mehr) {
  wache_ = std::make_unique<NachladeWache>(rollen_, std::move(offen), std::move(mehr));
}

}  // namespace korvella
