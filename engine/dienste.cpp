#include "korvella_engine/dienste.hpp"

#include <map>

#include <glib.h>

namespace korvella::engine {

// Out of line, so the type information lives in this library alone and dynamic casts agree
// between the plugins and the application library.
PluginDienst::~PluginDienst() = default;
DateiAuswahl::~DateiAuswahl() = default;
UrlStarter::~UrlStarter() = default;
Drucken::~Drucken() = default;

DateiFilter DateiFilter::bilder() {
  return {"Bilder", {"jpg", "jpeg", "png", "gif", "webp", "bmp", "heic"}, {"image/*"}};
}

bool adresseErlaubt(std::string_view adresse) {
  // The scheme, compared without regard to case as RFC 3986 asks; the rest must not be empty.
  auto doppelpunkt = adresse.find(':');
  if (doppelpunkt == std::string_view::npos || doppelpunkt + 1 >= adresse.size()) return false;
  std::string schema(adresse.substr(0, doppelpunkt));
  g_autofree gchar* klein = g_ascii_strdown(schema.c_str(), -1);
  std::string_view s(klein);
  if (s == "mailto") return true;
  if (s != "http" && s != "https") return false;
  // A web address needs a host: "https://x", not "https:" or "https:/x".
  auto rest = adresse.substr(doppelpunkt + 1);
  return rest.size() > 2 && rest.substr(0, 2) == "//";
}

namespace {
std::map<std::string, std::shared_ptr<PluginDienst>, std::less<>>& tabelle() {
  static std::map<std::string, std::shared_ptr<PluginDienst>, std::less<>> t;
  return t;
}
}  // namespace

void registrieren(KorvellaPluginRegistrar* registrar, std::shared_ptr<PluginDienst> dienst) {
  g_return_if_fail(KORVELLA_IS_PLUGIN_REGISTRAR(registrar));
  pluginSetzen(korvella_plugin_registrar_get_name(registrar), std::move(dienst));
}

void pluginSetzen(const std::string& name, std::shared_ptr<PluginDienst> dienst) {
  tabelle()[name] = std::move(dienst);
}

std::shared_ptr<PluginDienst> pluginSuchen(const std::string& name) {
  auto& t = tabelle();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

void pluginsLeeren() { tabelle().clear(); }

}  // namespace korvella::engine
