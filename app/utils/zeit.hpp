#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace korvella {

// An instant, kept to the microsecond. Written and read as local ISO 8601 text without a zone.
using Zeitpunkt = std::chrono::sys_time<std::chrono::microseconds>;

Zeitpunkt jetzt();

// "2025-03-01T14:05:09.123" in local time; three more digits when the microseconds are not 0.
std::string zeitAlsIso(Zeitpunkt t);

// Any ISO 8601 date or date-time; without a zone it is local time. None when it is not ISO 8601.
std::optional<Zeitpunkt> zeitAusIso(std::string_view text);

// Milliseconds since 1970, as used in file names and some identifiers.
long long millisekundenSeit1970(Zeitpunkt t);

}  // namespace korvella
