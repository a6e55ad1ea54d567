// The help texts: every screen's entries in their order with an icon that exists and a text in
// each of the nine languages, and how a language code picks a text and the closing label.
#include <gtest/gtest.h>

#include <set>

#include "utils/hilfe_utils.hpp"
#include "utils/material_icons.hpp"

namespace korvella {
namespace {

std::vector<std::string> icons(HilfeSeite seite) {
  std::vector<std::string> aus;
  for (const auto& e : hilfeEintraege(seite)) aus.push_back(e.icon);
  return aus;
}

// Test each screen has its entries in order, each with a drawable icon and nine real texts.
TEST(HilfeTexte, EintraegeJeSeite) {
  using V = std::vector<std::string>;
  EXPECT_EQ(icons(HilfeSeite::einkaufsliste),
            (V{"add", "check_box", "expand_more", "store", "checklist", "lightbulb", "search",
               "filter_list", "drive_file_move", "file_download", "file_upload", "delete_sweep",
               "restart_alt"}));
  EXPECT_EQ(icons(HilfeSeite::notizbuch),
            (V{"add", "edit", "delete", "share", "check_box", "store", "check_circle", "mic"}));
  EXPECT_EQ(icons(HilfeSeite::kategorien),
            (V{"add", "file_download", "file_upload", "edit", "delete", "drag_handle", "list",
               "shopping_basket", "merge_type"}));
  EXPECT_EQ(icons(HilfeSeite::supermaerkte),
            (V{"add", "edit", "delete", "color_lens", "sort", "shopping_cart"}));

  for (auto seite : {HilfeSeite::einkaufsliste, HilfeSeite::notizbuch, HilfeSeite::kategorien,
                     HilfeSeite::supermaerkte}) {
    for (const auto& e : hilfeEintraege(seite)) {
      EXPECT_TRUE(materialIconSuchen(e.icon).has_value()) << e.icon;
      // A translation left as a copy of another language is a gap, not a text.
      std::set<std::string> verschieden(e.texte.begin(), e.texte.end());
      EXPECT_EQ(verschieden.size(), kHilfeSprachen.size()) << e.texte[0];
      for (const auto& t : e.texte) {
        EXPECT_GT(t.size(), 10u) << e.texte[0];
        EXPECT_EQ(t.find_first_of("\t\r\n\\"), std::string::npos) << t;
      }
    }
  }
  EXPECT_EQ(hilfeEintraege(HilfeSeite::einkaufsliste)[12].texte[0],
            "Setzt alle Kategorien und Artikel auf die Standardwerte zurück. Supermärkte bleiben "
            "erhalten.");
  EXPECT_EQ(hilfeEintraege(HilfeSeite::notizbuch)[0].texte[0],
            "Tippen Sie auf das Eingabefeld, um eine Notiz einzugeben, und bestätigen Sie mit dem "
            "+-Button.");
  EXPECT_EQ(hilfeEintraege(HilfeSeite::kategorien)[8].texte[0],
            "Tippen Sie auf das Zusammenführungs-Icon, um mehrere Kategorien zu einer Kategorie zu "
            "vereinen.");
  EXPECT_EQ(hilfeEintraege(HilfeSeite::supermaerkte)[3].texte[0],
            "Waehlen Sie eine Farbe aus, um den Supermarkt visuell zu kennzeichnen.");
}

// Test a language code picks the entry's text and the closing label; unknown codes and "de"
// give German.
TEST(HilfeTexte, SpracheWaehltText) {
  const HilfeItem& plus = hilfeEintraege(HilfeSeite::einkaufsliste)[0];
  struct Fall {
    const char* sprache;
    const char* text;
    const char* schliessen;
  };
  for (const Fall& f : {
           Fall{"de", "Tippen Sie auf den +-Button unten rechts, um einen Artikel hinzuzufügen.",
                "Schließen"},
           Fall{"pl", "Dotknij się przycisku + w prawym dolnym rogu, aby dodać artykuł.", "Zamknij"},
           Fall{"en", "Tap the + button in the bottom right to add an article.", "Close"},
           Fall{"cs", "Klepnutím na tlačítko + vpravo dole přidáte položku.", "Zavřít"},
           Fall{"nl", "Tik op de + knop rechtsonder om een artikel toe te voegen.", "Sluiten"},
           Fall{"fr", "Appuyez sur le bouton + en bas à droite pour ajouter un article.", "Fermer"},
           Fall{"es", "Toque el botón + en la parte inferior derecha para añadir un artículo.",
                "Cerrar"},
           Fall{"it", "Tocca il pulsante + in basso a destra per aggiungere un articolo.", "Chiudi"},
           Fall{"tr", "Makale eklemek için sağ alttaki + düğmesine dokunun.", "Kapat"},
           Fall{"xx", "Tippen Sie auf den +-Button unten rechts, um einen Artikel hinzuzufügen.",
                "Schließen"},
           Fall{"", "Tippen Sie auf den +-Button unten rechts, um einen Artikel hinzuzufügen.",
                "Schließen"},
           Fall{"EN", "Tippen Sie auf den +-Button unten rechts, um einen Artikel hinzuzufügen.",
                "Schließen"},
       }) {
    EXPECT_EQ(plus.getText(f.sprache), f.text) << f.sprache;
    EXPECT_EQ(_getCloseText(f.sprache), f.schliessen) << f.sprache;
  }
}

// Test the titles, German as given and in the other languages, and that every help follows
// the interface language.
TEST(HilfeTexte, TitelUndSprache) {
  EXPECT_EQ(hilfeTitel(HilfeSeite::einkaufsliste), "Einkaufsliste");
  EXPECT_EQ(hilfeTitel(HilfeSeite::notizbuch), "Notizbuch");
  EXPECT_EQ(hilfeTitel(HilfeSeite::kategorien), "Kategorien verwalten");
  EXPECT_EQ(hilfeTitel(HilfeSeite::supermaerkte), "Supermärkte verwalten");
  for (HilfeSeite s : {HilfeSeite::einkaufsliste, HilfeSeite::notizbuch, HilfeSeite::kategorien,
                       HilfeSeite::supermaerkte})
    EXPECT_EQ(hilfeTitel(s, "de"), hilfeTitel(s));
  EXPECT_EQ(hilfeTitel(HilfeSeite::supermaerkte, "en"), "Manage supermarkets");
  EXPECT_EQ(hilfeTitel(HilfeSeite::kategorien, "pl"), "Zarz\u0105dzaj kategoriami");
  EXPECT_EQ(hilfeSprache(HilfeSeite::supermaerkte, "en"), "en");
  EXPECT_EQ(hilfeSprache(HilfeSeite::kategorien, "en"), "en");
  EXPECT_EQ(hilfeSprache(HilfeSeite::einkaufsliste, "cs"), "cs");
}

}  // namespace
}  // namespace korvella
