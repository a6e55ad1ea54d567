/*
 * Turns colours into GTK style sheets on two levels: rules for one widget and the page colour for
 * the whole screen. eigenerStil() takes its provider from a cache keyed by the rule text and
 * remembers on the widget which one is attached, while seitenFarbeSetzen() refills one screen-wide
 * provider. Both keep static state without a lock, so call them from the GTK thread.
 */
#include "widgets/farb_stil.hpp"

#include <cstdio>
#include <map>

#include <gdkmm/screen.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

namespace korvella {

std::string cssFarbe(Farbe farbe) {
  char text[8];
  // Seven characters and the terminator fill the buffer exactly: 255, 215, 0 gives "#FFD700".
  std::snprintf(text, sizeof text, "#%02X%02X%02X", farbe.rot(), farbe.gruen(), farbe.blau());
  return text;
}

std::string cssFarbe(Farbe farbe, double alpha) {
  char text[48];
  std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", farbe.rot(), farbe.gruen(), farbe.blau(),
                alpha);
  return text;
}

namespace {

constexpr const char* kProviderSchluessel = "korvella-eigener-stil";

Glib::RefPtr<Gtk::CssProvider> providerFuer(const std::string& regeln) {
  static std::map<std::string, Glib::RefPtr<Gtk::CssProvider>> cache;
  auto& p = cache[regeln];
  if (!p) {
    // The provider enters the cache before its rules are parsed, so text that fails to parse is
    // reported once and not tried again.
    p = Gtk::CssProvider::create();
    try {
      p->load_from_data("* { " + regeln + " }");
    } catch (const Glib::Error& fehler) {
      g_printerr("korvellapp: style \"%s\": %s\n", regeln.c_str(), fehler.what().c_str());
    }
  }
  return p;
}

}  // namespace

void eigenerStil(Gtk::Widget& widget, const std::string& regeln) {
  auto kontext = widget.get_style_context();
  auto* alt = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(widget.gobj()), kProviderSchluessel));
  GtkCssProvider* neu = regeln.empty() ? nullptr : providerFuer(regeln)->gobj();
  // Equal rule text yields the same cached provider, so comparing pointers is enough and a
  // repeated call leaves the style context alone.
  if (alt == neu) return;
  if (alt != nullptr)
    gtk_style_context_remove_provider(kontext->gobj(), GTK_STYLE_PROVIDER(alt));
  if (neu != nullptr)
    gtk_style_context_add_provider(kontext->gobj(), GTK_STYLE_PROVIDER(neu),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
  // The cache keeps the providers alive for the run.
  g_object_set_data(G_OBJECT(widget.gobj()), kProviderSchluessel, neu);
}

void seitenFarbeSetzen(Farbe farbe) {
  static Glib::RefPtr<Gtk::CssProvider> provider;
  static std::optional<Farbe> bisher;
  auto screen = Gdk::Screen::get_default();
  // Without a screen the colour is not recorded, so a later call with the same colour still takes
  // effect.
  if (!screen || bisher == farbe) return;
  if (!provider) {
    provider = Gtk::CssProvider::create();
    Gtk::StyleContext::add_provider_for_screen(screen, provider,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  }
  bisher = farbe;
  const std::string c = cssFarbe(farbe);
  // Text on the colour: dark on a light one (#00FF66), white on a dark one, as the rows do.
  const Farbe textFarbe = textFarbeAuf(farbe);
  const std::string t = cssFarbe(textFarbe);
  const std::string p = ".korvella-page ";
  std::string css;
  // A theme may paint buttons with a background image, which would cover the colour; hence the
  // explicit none.
  css += p + ".seitenfarbe-hg, " + p + "button.seitenfarbe-hg { background-image: none; background-color: " + c + "; color: " + t + "; }\n";
  css += p + "button.seitenfarbe-hg:disabled { background-color: " + cssFarbe(farbe, 0.38) + "; color: " + cssFarbe(textFarbe, 0.7) + "; }\n";
  css += p + ".seitenfarbe-text { color: " + c + "; }\n";
  css += p + ".seitenfarbe-tint { background-color: " + cssFarbe(farbe, 25.0 / 255.0) + "; }\n";
  css += p + ".seitenfarbe-leicht { background-color: " + cssFarbe(farbe, 0.12) + "; color: " + c + "; }\n";
  css += p + "check.seitenfarbe:checked, " + p + ".seitenfarbe check:checked { background-color: " + c +
         "; border-color: " + c + "; color: " + t + "; }\n";
  try {
    provider->load_from_data(css);
  } catch (const Glib::Error& fehler) {
    g_printerr("korvellapp: page colour: %s\n", fehler.what().c_str());
  }
}

}  // namespace korvella
