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

namespace {

// C0 controls, DEL and the C1 controls (U+0080..U+009F, in UTF-8 C2 80..C2 9F): a line break
// could smuggle more after an address the user saw.
bool hatSteuerzeichen(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) return true;
  }
  return false;
}

// One plain address: "name@host", nothing that would add recipients or headers.
bool istMailAdresse(std::string_view a) {
  const auto at = a.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 >= a.size()) return false;
  if (a.find('@', at + 1) != std::string_view::npos) return false;
  return a.find_first_of(" ,;<>\"()[]\\?&#%") == std::string_view::npos;
}

// mailto: with one address and, optionally, a subject and a body, each once. Other fields
// ("attach", "cc", "bcc", headers) could make a mail program attach files or add recipients.
bool mailtoErlaubt(std::string_view rest) {
  const auto frage = rest.find('?');
  if (!istMailAdresse(rest.substr(0, frage))) return false;
  if (frage == std::string_view::npos) return true;
  bool betreff = false, text = false;
  std::string_view felder = rest.substr(frage + 1);
  while (true) {
    const auto und = felder.find('&');
    const std::string_view feld = felder.substr(0, und);
    const auto gleich = feld.find('=');
    if (gleich == std::string_view::npos) return false;
    g_autofree gchar* name = g_ascii_strdown(std::string(feld.substr(0, gleich)).c_str(), -1);
    bool& gesehen = std::string_view(name) == "subject" ? betreff : text;
    if ((std::string_view(name) != "subject" && std::string_view(name) != "body") || gesehen)
      return false;
    gesehen = true;
    if (und == std::string_view::npos) return true;
    felder.remove_prefix(und + 1);
  }
}

}  // namespace

bool adresseErlaubt(std::string_view adresse) {
  if (hatSteuerzeichen(adresse)) return false;
  // The scheme, compared without regard to case as RFC 3986 asks; the rest must not be empty.
  auto doppelpunkt = adresse.find(':');
  if (doppelpunkt == std::string_view::npos || doppelpunkt + 1 >= adresse.size()) return false;
  std::string schema(adresse.substr(0, doppelpunkt));
  g_autofree gchar* klein = g_ascii_strdown(schema.c_str(), -1);
  std::string_view s(klein);
  auto rest = adresse.substr(doppelpunkt + 1);
  if (s == "mailto") return mailtoErlaubt(rest);
  if (s != "http" && s != "https") return false;
  // A web address needs a host: "https://x", not "https:" or "https:/x".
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
