#pragma once

#include <string>

namespace korvella {

// Where a category section sends what the user does. The screen implements it and forwards
// each call to its state; the section changes nothing itself. Articles are named by id,
// categories by id, products by their stored (German) name.
class SectionAktionen {
 public:
  virtual ~SectionAktionen() = default;

  virtual void onToggleErledigt(const std::string& artikelId) = 0;
  virtual void onLoeschen(const std::string& artikelId) = 0;
  virtual void onAnzahlAendern(const std::string& artikelId, long long delta) = 0;
  virtual void onBearbeiten(const std::string& artikelId) = 0;
  virtual void onFarbeAendern(const std::string& artikelId) = 0;
  virtual void onAuswahlUmschalten(const std::string& artikelId) = 0;
  virtual void onProduktHinzufuegen(const std::string& kategorieId, const std::string& produkt) = 0;
  virtual void onProduktEntfernen(const std::string& kategorieId, const std::string& produkt) = 0;
  virtual void onKategorieBearbeiten(const std::string& kategorieId) = 0;
  virtual void onKategorieLoeschen(const std::string& kategorieId) = 0;
  // Positions among the category's open articles as shown; `neu` counted before the dragged
  // row is taken out.
  virtual void onReorder(const std::string& kategorieId, int alt, int neu) = 0;

  // Views of the screen itself: the quantity sheet and the full-screen picture.
  virtual void anzahlWaehlen(const std::string& artikelId) = 0;
  virtual void fotoZeigen(const std::string& artikelId) = 0;
  // Whether the article edit page and the category page can be opened yet.
  virtual bool kannBearbeiten() const = 0;
  virtual bool kannKategorieBearbeiten() const = 0;
};

}  // namespace korvella
