#include "version.hpp"

#include <charconv>
#include <optional>
#include <vector>

namespace korvella {

namespace {

// Every part of a dotted version as a number; nothing when a part is empty, not made of
// digits only, or too large.
std::optional<std::vector<unsigned long long>> teile(std::string_view text) {
  std::vector<unsigned long long> zahlen;
  for (;;) {
    const auto punkt = text.find('.');
    const std::string_view teil = text.substr(0, punkt);
    unsigned long long zahl = 0;
    const auto* ende = teil.data() + teil.size();
    const auto [p, fehler] = std::from_chars(teil.data(), ende, zahl);
    if (teil.empty() || fehler != std::errc() || p != ende) return std::nullopt;
    zahlen.push_back(zahl);
    if (punkt == std::string_view::npos) break;
    text.remove_prefix(punkt + 1);
  }
  return zahlen;
}

}  // namespace

bool AppVersion::isNewer(std::string_view remote) { return isNewer(version, remote); }

bool AppVersion::isNewer(std::string_view eigene, std::string_view remote) {
  const auto a = teile(eigene);
  const auto b = teile(remote);
  if (!a || !b || a->size() < 3 || b->size() < 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if ((*b)[i] > (*a)[i]) return true;
    if ((*b)[i] < (*a)[i]) return false;
  }
  return false;
}

}  // namespace korvella
