#pragma once

#include <optional>
#include <string>
#include <string_view>

// Light or dark: what the setting "Erscheinungsbild" asks for and what the desktop says.
namespace korvella::erscheinungsbild {

// The setting's stored values; anything else counts as "system".
inline constexpr const char* kSystem = "system";
inline constexpr const char* kHell = "hell";
inline constexpr const char* kDunkel = "dunkel";

// What the desktop says; each source may be silent.
struct Desktop {
  // GTK_THEME of the environment ("Adwaita:dark", "HighContrastInverse"); it overrules the
  // desktop's theme for this process, so a dark one is a dark desktop.
  std::string gtkTheme;
  // The settings portal's org.freedesktop.appearance color-scheme, when a portal answered:
  // 0 no preference, 1 prefer dark, 2 prefer light.
  std::optional<unsigned> portalFarbschema;
  // GSettings org.gnome.desktop.interface color-scheme ("default", "prefer-dark",
  // "prefer-light"), when the schema is installed; asked only without a portal.
  std::optional<std::string> gnomeFarbschema;
};

// True for a GTK_THEME that names a dark variant: "NAME:dark", "NAME-dark" or a high contrast
// inverse theme.
bool gtkThemeIstDunkel(std::string_view gtkTheme);

// Whether the desktop asks for dark.
bool desktopIstDunkel(const Desktop& desktop);

// Whether to show the dark look for the setting's value.
bool dunkelZeigen(const std::string& wahl, const Desktop& desktop);

}  // namespace korvella::erscheinungsbild
