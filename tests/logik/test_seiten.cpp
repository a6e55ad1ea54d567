// The page descriptions: what the main menu and the help dialogs take from them exists.
#include <gtest/gtest.h>

#include "utils/hilfe_utils.hpp"
#include "utils/material_icons.hpp"
#include "utils/seiten.hpp"
#include "utils/ui_texte.hpp"

namespace korvella {
namespace {

bool hatText(std::string_view key, const std::string& sprache) {
  for (const auto& [k, text] : UiTexte::eintraege(sprache))
    if (k == key) return true;
  return false;
}

// Test every menu page's entry has its text in all five languages and a known icon, and every
// help page has its title and rows in the help table.
TEST(Seiten, MenueUndHilfeFindenIhreTexte) {
  for (const SeitenBeschreibung* s : seiten::kSeiten) {
    SCOPED_TRACE(std::string(s->id));
    if (s->menue != MenueGruppe::keine) {
      for (const auto& sprache : UiTexte::sprachen())
        EXPECT_TRUE(hatText(s->menueText, sprache)) << sprache;
      EXPECT_TRUE(materialIconSuchen(std::string(s->icon)));
    }
    if (s->hilfe) {
      EXPECT_FALSE(s->hilfeTitel.empty());
      EXPECT_EQ(hilfeTitel(*s->hilfe), s->hilfeTitel);
      EXPECT_FALSE(hilfeEintraege(*s->hilfe).empty());
    }
  }
}

// Test the help language follows the description: the interface language on every page.
TEST(Seiten, HilfeSprache) {
  for (const SeitenBeschreibung* s : seiten::kSeiten) {
    if (!s->hilfe) continue;
    EXPECT_EQ(hilfeSprache(*s->hilfe, "cs"), s->hilfeNurDeutsch ? "de" : "cs") << s->id;
  }
  EXPECT_FALSE(seiten::kSupermaerkte.hilfeNurDeutsch);
}

}  // namespace
}  // namespace korvella
