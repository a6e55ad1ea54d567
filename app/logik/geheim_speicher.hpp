#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "models/json_parsen.hpp"

namespace korvella {

// Access keys of the online services. They live in the desktop's secret service; where none
// runs, in a file in the data directory that only the user may read (mode 0600). Never in the
// preference store, never logged.
class GeheimSpeicher {
 public:
  enum class Ort { automatisch, nurDatei };

  explicit GeheimSpeicher(std::filesystem::path verzeichnis, Ort ort = ortAusUmgebung());

  std::optional<std::string> lesen(const std::string& name);
  // False when neither the secret service nor the file could take it.
  bool schreiben(const std::string& name, const std::string& wert);
  bool loeschen(const std::string& name);

  std::filesystem::path dateiPfad() const { return verzeichnis_ / "geheimnisse.json"; }

  // The file is read with this limit; a larger one is neither used nor overwritten.
  static constexpr std::size_t kMaxDateiBytes = 1 << 20;
  // Why the file is there but cannot be used (too large, unreadable, no key file); none when
  // it can be used or is not there.
  std::optional<std::string> dateiFehler() const;

  // KORVELLA_GEHEIMNISSE=datei forces the file (tests, machines without a session bus).
  static Ort ortAusUmgebung();

 private:
  bool dienstVerfuegbar();
  std::optional<std::string> dateiLesen(const std::string& name) const;
  // The file's keys: an empty object when there is no file, none when it cannot be used.
  std::optional<Json> dateiInhalt(std::string* fehler = nullptr) const;
  bool dateiSchreiben(const std::string& name, const std::optional<std::string>& wert) const;

  std::filesystem::path verzeichnis_;
  Ort ort_;
  std::optional<bool> dienstDa_;
};

// "ab…yz": at most a quarter of the key's characters and never more than four, enough to
// recognise a key without giving away much of it.
std::string geheimnisGekuerzt(const std::string& wert);
// The same, or "(none)" for an empty key.
std::string geheimnisGekuerztOderKeiner(const std::string& wert);

}  // namespace korvella
