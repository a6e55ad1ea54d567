#include "logik/export_ziel.hpp"

#include <iterator>
#include <string_view>

#include "logik/daten_sperre.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella {

namespace fs = std::filesystem;

namespace {

bool beginntMit(const std::string& name, std::string_view anfang) { return name.rfind(anfang, 0) == 0; }

bool gehoertDemProgramm(const fs::path& pfad, const fs::path& ordner) {
  const fs::path relativ = pfad.lexically_relative(ordner);
  if (relativ.empty() || *relativ.begin() == "..") return false;
  const std::string erstes = relativ.begin()->string();
  if (erstes == "." || erstes == "dokumente" || erstes == "sicherung") return true;
  if (std::next(relativ.begin()) != relativ.end()) return false;
  // The store with its -wal, -shm and -journal, the lock, the key file and its next version.
  return beginntMit(erstes, PraeferenzSpeicher::kDateiname) || erstes == DatenSperre::kDateiname ||
         beginntMit(erstes, "geheimnisse.json");
}

}  // namespace

bool exportZielIstEigeneDatei(const fs::path& ziel, const fs::path& daten) {
  std::error_code fehler;
  fs::path ordner = fs::weakly_canonical(daten, fehler);
  if (fehler) ordner = fs::absolute(daten, fehler).lexically_normal();
  // The entry that the export replaces: its folder with every link resolved, and its name.
  const fs::path absolut = fs::absolute(ziel, fehler).lexically_normal();
  fs::path eintrag = fs::weakly_canonical(absolut.parent_path(), fehler);
  if (fehler) eintrag = absolut.parent_path();
  eintrag /= absolut.filename();
  if (gehoertDemProgramm(eintrag, ordner)) return true;
  // A link to one of the store's files: refused too, it names the store.
  const fs::path gezeigt = fs::canonical(absolut, fehler);
  return !fehler && gehoertDemProgramm(gezeigt, ordner);
}

bool exportZielIstEigeneDatei(const fs::path& ziel) {
  return exportZielIstEigeneDatei(ziel, datenVerzeichnisPfad());
}

std::optional<std::string> exportZielAblehnung(const fs::path& ziel,
                                               const std::function<std::string(const std::string&)>& t) {
  const fs::path daten = datenVerzeichnisPfad();
  if (!exportZielIstEigeneDatei(ziel, daten)) return std::nullopt;
  std::string text = t("export_ziel_eigene_daten");
  const std::string platz = "{ordner}";
  if (const auto stelle = text.find(platz); stelle != std::string::npos)
    text.replace(stelle, platz.size(), daten.string());
  return text;
}

}  // namespace korvella
