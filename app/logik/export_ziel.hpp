#pragma once

// Where an export may write. The program's own files live in the data directory: the
// preference store with its -wal and -shm, the lock, the key file, the documents directory with
// the photos, the backups of damaged lists. An export chosen as one of them would replace what
// the running program and the companion hold open, so it is refused before anything is written.
// Other files that the user keeps in that folder are the user's.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace korvella {

// True when `ziel`, or what it points to, is the data directory or one of the program's own
// files in it.
bool exportZielIstEigeneDatei(const std::filesystem::path& ziel,
                                  const std::filesystem::path& daten);

// The same against the data directory of this run.
bool exportZielIstEigeneDatei(const std::filesystem::path& ziel);

// Why an export may not write to `ziel`, in the words of `t` (a text-table lookup); none when
// it may.
std::optional<std::string> exportZielAblehnung(const std::filesystem::path& ziel,
                                               const std::function<std::string(const std::string&)>& t);

}  // namespace korvella
