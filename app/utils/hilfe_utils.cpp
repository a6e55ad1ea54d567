/*
 * Turns the built-in table of help texts into one list of entries per help page, and picks titles,
 * labels and texts by language. The table is parsed on the first request for a page's entries and
 * kept for the rest of the run, so references into it stay valid. Titles and the close label don't
 * need it: they come from the page descriptions, the UI texts or literals.
 */
#include "utils/hilfe_utils.hpp"

#include <stdexcept>

#include "utils/eingebaute_tabelle.hpp"
#include "utils/ui_texte.hpp"

extern "C" const unsigned char korvella_hilfe_texte_tsv[];
extern "C" const unsigned long korvella_hilfe_texte_tsv_groesse;

namespace korvella {

namespace {

// By HilfeSeite.
using Tabelle = std::array<std::vector<HilfeItem>, static_cast<size_t>(HilfeSeite::supermaerkte) + 1>;

// The file is ours and checked by a test; a broken row is a build fault, so it throws.
Tabelle laden() {
  Tabelle t;
  bool kopf = true;
  tabelleLesen(std::string_view(reinterpret_cast<const char*>(korvella_hilfe_texte_tsv),
                                korvella_hilfe_texte_tsv_groesse),
               [&](const std::vector<std::string_view>& z) {
                 // Checked first, header included, because the code below indexes cells up to
                 // z[10]: id, icon and nine texts.
                 if (z.size() != 2 + kHilfeSprachen.size())
                   throw std::logic_error("hilfe_texte.tsv: wrong number of cells: " + std::string(z[0]));
                 // Texts are stored by column position alone, so the header must list the
                 // languages exactly as kHilfeSprachen does.
                 if (kopf) {
                   for (size_t i = 0; i < kHilfeSprachen.size(); ++i)
                     if (z[2 + i] != kHilfeSprachen[i])
                       throw std::logic_error("hilfe_texte.tsv: languages out of order");
                   kopf = false;
                   return;
                 }
                 // A row belongs to the page of that id, which must have a help.
                 const SeitenBeschreibung* seite = nullptr;
                 // A known id is not enough: "einstellungen" has no help and is refused too.
                 for (const SeitenBeschreibung* s : seiten::kSeiten)
                   if (s->id == z[0] && s->hilfe) seite = s;
                 if (seite == nullptr)
                   throw std::logic_error("hilfe_texte.tsv: unknown screen " + std::string(z[0]));
                 HilfeItem item;
                 item.icon = z[1];
                 for (size_t i = 0; i < kHilfeSprachen.size(); ++i) item.texte[i] = z[2 + i];
                 // Appending keeps the file's row order, which is the order shown.
                 t.at(static_cast<size_t>(*seite->hilfe)).push_back(std::move(item));
               });
  return t;
}

const Tabelle& tabelle() {
  // If laden() throws, the static stays uninitialised and the next call parses again.
  static const Tabelle t = laden();
  return t;
}

}  // namespace

const std::string& HilfeItem::getText(std::string_view sprache) const {
  // Starts at 1 because German, at 0, is the fallback: "en" gives texte[2], "sv" texte[0].
  for (size_t i = 1; i < kHilfeSprachen.size(); ++i)
    if (kHilfeSprachen[i] == sprache) return texte[i];
  return texte[0];
}

std::string_view _getCloseText(std::string_view sprache) {
  struct Eintrag {
    std::string_view sprache;
    std::string_view text;
  };
  static constexpr Eintrag kTexte[] = {{"pl", "Zamknij"}, {"en", "Close"},  {"cs", "Zavřít"},
                                       {"nl", "Sluiten"}, {"fr", "Fermer"}, {"es", "Cerrar"},
                                       {"it", "Chiudi"},  {"tr", "Kapat"}};
  for (const auto& e : kTexte)
    if (e.sprache == sprache) return e.text;
  return "Schließen";
}

std::string_view hilfeTitel(HilfeSeite seite) { return seiten::mitHilfe(seite).hilfeTitel; }

std::string hilfeTitel(HilfeSeite seite, const std::string& sprache) {
  // The text table's key whose German text is the page's title.
  switch (seite) {
    case HilfeSeite::einkaufsliste:
      return UiTexte::translate("einkaufsliste", sprache);
    case HilfeSeite::notizbuch:
      return UiTexte::translate("notizbuch", sprache);
    case HilfeSeite::kategorien:
      return UiTexte::translate("kategorien_verwalten", sprache);
    case HilfeSeite::supermaerkte:
      return UiTexte::translate("supermaerkte_verwalten_title", sprache);
  }
  // Each enumerator has returned above; only a value outside the enum gets here.
  return std::string(hilfeTitel(seite));
}

const std::vector<HilfeItem>& hilfeEintraege(HilfeSeite seite) {
  // operator[] does not check the index, so `seite` must be a real enumerator.
  return tabelle()[static_cast<size_t>(seite)];
}

std::string hilfeSprache(HilfeSeite seite, std::string_view sprache) {
  if (seiten::mitHilfe(seite).hilfeNurDeutsch) return "de";
  return std::string(sprache);
}

}  // namespace korvella
