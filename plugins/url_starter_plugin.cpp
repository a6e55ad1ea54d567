#include "url_starter_plugin.h"

#include <memory>

#include "korvella_engine/dienste.hpp"

namespace {

using korvella::engine::adresseErlaubt;

class GtkUrlStarter : public korvella::engine::UrlStarter {
 public:
  bool kannStarten(const std::string& adresse) override {
    if (!adresseErlaubt(adresse)) return false;
    g_autofree gchar* schema = g_uri_parse_scheme(adresse.c_str());
    if (schema == nullptr) return false;
    g_autoptr(GAppInfo) anwendung = g_app_info_get_default_for_uri_scheme(schema);
    return anwendung != nullptr;
  }

  bool starten(GtkWindow* eltern, const std::string& adresse) override {
    // The check sits here, at the last step, so no caller can hand over a file: or a
    // command scheme by mistake.
    if (!adresseErlaubt(adresse)) return false;
    g_autoptr(GError) fehler = nullptr;
    return gtk_show_uri_on_window(eltern, adresse.c_str(), GDK_CURRENT_TIME, &fehler);
  }
};

}  // namespace

void url_starter_plugin_register_with_registrar(KorvellaPluginRegistrar* registrar) {
  korvella::engine::registrieren(registrar, std::make_shared<GtkUrlStarter>());
}
