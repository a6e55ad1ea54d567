#pragma once

// The list store as the exchange flows see it.

#include <functional>

#include "logik/listen_austausch.hpp"
#include "logik/listen_bestand.hpp"

namespace korvella {

class BestandAustauschListen : public AustauschListen {
 public:
  // `dokumente` gives the documents directory for imported photos; `nachImport` runs after an
  // import from the menu (the list sets its filter there).
  BestandAustauschListen(ListenBestand& bestand,
                         std::function<std::optional<std::filesystem::path>()> dokumente,
                         std::function<void()> nachImport = {});

  const std::vector<Supermarkt>& supermaerkte() const override { return bestand_.supermaerkte(); }
  const std::vector<Kategorie>& kategorien() const override { return bestand_.kategorien(); }
  const std::vector<KorvellanItem>& aktuelleArtikel() const override { return bestand_.artikel(); }
  std::string aktuellerSupermarktId() const override { return bestand_.ausgewaehlterSupermarktId(); }
  const StandardProdukte& standardProdukte() const override { return korvella::standardProdukte(); }
  std::optional<std::vector<KorvellanItem>> artikelliste(const Supermarkt& s, std::string& fehler) override;
  bool uebernehmen(const ImportAenderung& aenderung, std::string& fehler) override;
  void nachImport() override {
    if (nachImport_) nachImport_();
  }
  std::optional<std::filesystem::path> fotoOrdner() override { return dokumente_ ? dokumente_() : std::nullopt; }

 private:
  ListenBestand& bestand_;
  std::function<std::optional<std::filesystem::path>()> dokumente_;
  std::function<void()> nachImport_;
};

}  // namespace korvella
