/*
 * A set choice of dark or light ends the decision; otherwise the desktop's sources are asked in
 * order until one settles it.
 */
#include "logik/erscheinungsbild_wahl.hpp"

#include <glib.h>

namespace korvella::erscheinungsbild {

bool gtkThemeIstDunkel(std::string_view gtkTheme) {
  // Lowercased first, so "HighContrastInverse" meets the lowercase patterns below.
  g_autofree gchar* klein = g_ascii_strdown(gtkTheme.data(), static_cast<gssize>(gtkTheme.size()));
  const std::string_view t(klein);
  auto endetMit = [&](std::string_view s) {
    return t.size() >= s.size() && t.substr(t.size() - s.size()) == s;
  };
  return endetMit(":dark") || endetMit("-dark") || t.find("highcontrastinverse") != t.npos;
}

bool desktopIstDunkel(const Desktop& d) {
  if (gtkThemeIstDunkel(d.gtkTheme)) return true;
  // Any portal answer ends here: 0 and 2 give light without asking GNOME.
  if (d.portalFarbschema) return *d.portalFarbschema == 1;
  return d.gnomeFarbschema.value_or("") == "prefer-dark";
}

bool dunkelZeigen(const std::string& wahl, const Desktop& desktop) {
  if (wahl == kDunkel) return true;
  if (wahl == kHell) return false;
  return desktopIstDunkel(desktop);
}

}  // namespace korvella::erscheinungsbild
