/*
 * Adapts a KorvellaPageState to the AustauschListen interface: the simple getters hand out the
 * state's own members, while reading other lists and applying an import go through its load and
 * save methods.
 */
#pragma once

// The shopping-list state's lists as the exchange flows see them.

#include "logik/korvella_page_state.hpp"
#include "logik/listen_austausch.hpp"

namespace korvella {

class PageStateAustauschListen : public AustauschListen {
 public:
  // `dokumente` gives the documents directory for imported photos.
  PageStateAustauschListen(KorvellaPageState& state,
                           std::function<std::optional<std::filesystem::path>()> dokumente);

  // A reference to the live member, not a snapshot: uebernehmen() assigns over it, so a caller
  // that needs the old content afterwards must copy it first.
  const std::vector<Supermarkt>& supermaerkte() const override { return state_._supermaerkte; }
  const std::vector<Kategorie>& kategorien() const override { return state_._kategorien; }
  const std::vector<KorvellanItem>& aktuelleArtikel() const override { return state_._artikel; }
  std::string aktuellerSupermarktId() const override;
  const StandardProdukte& standardProdukte() const override { return state_._standardProdukte; }
  std::optional<std::vector<KorvellanItem>> artikelliste(const Supermarkt& s, std::string& fehler) override;
  bool uebernehmen(const ImportAenderung& aenderung, std::string& fehler) override;
  void nachImport() override;
  std::optional<std::filesystem::path> fotoOrdner() override { return dokumente_ ? dokumente_() : std::nullopt; }

 private:
  // Held by reference, so the state must outlive this object.
  KorvellaPageState& state_;
  std::function<std::optional<std::filesystem::path>()> dokumente_;
};

}  // namespace korvella
