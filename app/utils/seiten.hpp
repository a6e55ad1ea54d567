#pragma once

// The pages of the program, each described once: its id (the page call's kSeite, the key it
// is registered under and its main-menu entry's value), its main-menu entry (text key, icon,
// group), and its help dialog (the rows of app/data/hilfe_texte.tsv under the id, the title,
// the language). A new page is its files plus one description here, added to kSeiten.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace korvella {

// The screens with a help dialog.
enum class HilfeSeite { einkaufsliste, notizbuch, kategorien, supermaerkte };

// Where a page's entry stands in the main menu: not there, in the group of the managing
// pages after "Hilfe", or beside "Sprache" near the end.
enum class MenueGruppe { keine, verwalten, einstellungen };

struct SeitenBeschreibung {
  std::string_view id;
  std::string_view menueText;  // text key of the menu entry
  std::string_view icon;       // Material icon of the menu entry
  MenueGruppe menue = MenueGruppe::keine;
  std::optional<HilfeSeite> hilfe;
  std::string_view hilfeTitel;
  // The supermarket management's help is always German.
  bool hilfeNurDeutsch = false;
};

namespace seiten {

inline constexpr SeitenBeschreibung kEinkaufsliste{
    .id = "einkaufsliste", .hilfe = HilfeSeite::einkaufsliste, .hilfeTitel = "Einkaufsliste"};
inline constexpr SeitenBeschreibung kSupermaerkte{.id = "supermaerkte",
                                                  .menueText = "supermaerkte",
                                                  .icon = "store",
                                                  .menue = MenueGruppe::verwalten,
                                                  .hilfe = HilfeSeite::supermaerkte,
                                                  .hilfeTitel = "Superm\u00E4rkte verwalten"};
inline constexpr SeitenBeschreibung kKategorien{.id = "kategorien",
                                                .menueText = "kategorien",
                                                .icon = "category",
                                                .menue = MenueGruppe::verwalten,
                                                .hilfe = HilfeSeite::kategorien,
                                                .hilfeTitel = "Kategorien verwalten"};
inline constexpr SeitenBeschreibung kNotizbuch{.id = "notizbuch",
                                               .menueText = "notizbuch",
                                               .icon = "note",
                                               .menue = MenueGruppe::verwalten,
                                               .hilfe = HilfeSeite::notizbuch,
                                               .hilfeTitel = "Notizbuch"};
inline constexpr SeitenBeschreibung kEinstellungen{.id = "einstellungen",
                                                   .menueText = "einstellungen",
                                                   .icon = "settings",
                                                   .menue = MenueGruppe::einstellungen};

// Every description, in menu order within each group.
inline constexpr std::array<const SeitenBeschreibung*, 5> kSeiten = {
    &kEinkaufsliste, &kSupermaerkte, &kKategorien, &kNotizbuch, &kEinstellungen};

// The page whose help is `hilfe`; every help screen has exactly one (checked below).
constexpr const SeitenBeschreibung& mitHilfe(HilfeSeite hilfe) {
  for (const SeitenBeschreibung* s : kSeiten)
    if (s->hilfe == hilfe) return *s;
  return kEinkaufsliste;
}

namespace pruefung {

constexpr bool eindeutig() {
  for (std::size_t i = 0; i < kSeiten.size(); ++i)
    for (std::size_t j = i + 1; j < kSeiten.size(); ++j)
      if (kSeiten[i]->id == kSeiten[j]->id) return false;
  return true;
}

constexpr bool jedeHilfeEinmal() {
  for (auto h : {HilfeSeite::einkaufsliste, HilfeSeite::notizbuch, HilfeSeite::kategorien,
                 HilfeSeite::supermaerkte}) {
    int n = 0;
    for (const SeitenBeschreibung* s : kSeiten)
      if (s->hilfe == h) ++n;
    if (n != 1) return false;
  }
  return true;
}

constexpr bool menueVollstaendig() {
  for (const SeitenBeschreibung* s : kSeiten)
    if ((s->menue == MenueGruppe::keine) != s->menueText.empty() ||
        s->menueText.empty() != s->icon.empty())
      return false;
  return true;
}

static_assert(eindeutig(), "two pages with one id");
static_assert(jedeHilfeEinmal(), "every help screen belongs to exactly one page");
static_assert(menueVollstaendig(),
              "a menu entry needs its text key and icon, and only a menu page has them");

}  // namespace pruefung
}  // namespace seiten
}  // namespace korvella
