// Light or dark from the setting and what the desktop says: the setting's fixed choices win,
// "system" follows GTK_THEME, then the portal, then GNOME's key.
#include <gtest/gtest.h>

#include "logik/erscheinungsbild_wahl.hpp"

namespace korvella {
namespace {

using erscheinungsbild::Desktop;
using erscheinungsbild::dunkelZeigen;

// Test which GTK_THEME values name a dark look.
TEST(ErscheinungsbildWahl, GtkThemeDunkel) {
  struct Fall {
    const char* theme;
    bool dunkel;
  };
  for (const Fall& f : {Fall{"Adwaita:dark", true}, Fall{"Adwaita-dark", true},
                        Fall{"HighContrastInverse", true}, Fall{"Arc-Dark", true},
                        Fall{"Adwaita", false}, Fall{"HighContrast", false},
                        Fall{"Adwaita:light", false}, Fall{"", false}, Fall{"darkly", false}})
    EXPECT_EQ(erscheinungsbild::gtkThemeIstDunkel(f.theme), f.dunkel) << f.theme;
}

// Test the choice against every source of the desktop's wish, and that a portal's answer
// counts over GNOME's key while a dark GTK_THEME counts over both.
TEST(ErscheinungsbildWahl, SettingUndDesktop) {
  struct Fall {
    const char* wahl;
    Desktop desktop;
    bool dunkel;
  };
  const Desktop still{};
  const Desktop portalDunkel{"", 1u, std::nullopt};
  const Desktop portalHell{"", 2u, "prefer-dark"};
  const Desktop portalEgal{"", 0u, "prefer-dark"};
  const Desktop gnomeDunkel{"", std::nullopt, "prefer-dark"};
  const Desktop gnomeStandard{"", std::nullopt, "default"};
  const Desktop themeDunkel{"Adwaita:dark", 2u, "prefer-light"};
  for (const Fall& f : {Fall{"system", still, false}, Fall{"system", portalDunkel, true},
                        Fall{"system", portalHell, false}, Fall{"system", portalEgal, false},
                        Fall{"system", gnomeDunkel, true}, Fall{"system", gnomeStandard, false},
                        Fall{"system", themeDunkel, true}, Fall{"hell", portalDunkel, false},
                        Fall{"hell", themeDunkel, false}, Fall{"dunkel", still, true},
                        Fall{"dunkel", portalHell, true},
                        // A hand-edited store: an unknown value follows the desktop.
                        Fall{"grau", gnomeDunkel, true}, Fall{"", still, false}}) {
    EXPECT_EQ(dunkelZeigen(f.wahl, f.desktop), f.dunkel)
        << f.wahl << " theme=" << f.desktop.gtkTheme
        << " portal=" << f.desktop.portalFarbschema.value_or(99)
        << " gnome=" << f.desktop.gnomeFarbschema.value_or("-");
  }
}

}  // namespace
}  // namespace korvella
