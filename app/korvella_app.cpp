#include "korvella_app.hpp"

#include "logik/app_einstellungen.hpp"
#include "seiten/korvella_page.hpp"

namespace korvella {

namespace {

// The home page: the shopping list, which owns every list for the run.
std::unique_ptr<Gtk::Widget> neueStartseite(AppEinstellungen& einstellungen) {
  return std::make_unique<KorvellaPage>(einstellungen);
}

}  // namespace

KorvellaApp::KorvellaApp(AppEinstellungen& e) : einstellungen(e) {
  get_style_context()->add_class("korvella-app");
  set_name("korvella-app");
  stapel_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_CROSSFADE);
  stapel_.set_transition_duration(200);
  // Each page asks for its own width: a wide page below must not keep the window from
  // narrowing for the page on top (the edit page has a layout for narrow windows).
  stapel_.set_hhomogeneous(false);
  add(stapel_);
  stapel_.show();
  seiteOeffnen(neueStartseite(einstellungen));
}

KorvellaApp::~KorvellaApp() = default;

void KorvellaApp::seiteOeffnen(std::unique_ptr<Gtk::Widget> seite) {
  Gtk::Widget& w = *seite;
  seiten_.push_back(std::move(seite));
  stapel_.add(w);
  w.show();
  stapel_.set_visible_child(w);
}

void KorvellaApp::seiteSchliessen() {
  if (seiten_.size() <= 1) return;
  auto oben = std::move(seiten_.back());
  seiten_.pop_back();
  stapel_.set_visible_child(*seiten_.back());
  stapel_.remove(*oben);
}

bool KorvellaApp::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  get_style_context()->render_background(cr, 0, 0, get_allocated_width(),
                                         get_allocated_height());
  return Gtk::Overlay::on_draw(cr);
}

Gtk::Widget& KorvellaApp::aktuelleSeite() { return *seiten_.back(); }

KorvellaApp* KorvellaApp::von(Gtk::Widget& widget) {
  for (Gtk::Widget* w = &widget; w != nullptr; w = w->get_parent()) {
    if (auto* app = dynamic_cast<KorvellaApp*>(w)) return app;
  }
  return nullptr;
}

}  // namespace korvella
