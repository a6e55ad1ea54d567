/*
 * Converts between microsecond instants and local ISO 8601 text, with GLib doing the calendar and
 * time zone work. Instants stay in UTC internally; the local zone matters only while text is
 * written or read.
 */
#include "utils/zeit.hpp"

#include <cstdio>
#include <regex>

#include <glib.h>

namespace korvella {

using namespace std::chrono;

Zeitpunkt jetzt() { return time_point_cast<microseconds>(system_clock::now()); }

std::string zeitAlsIso(Zeitpunkt t) {
  const long long us = t.time_since_epoch().count();
  long long sekunden = us / 1000000;
  long long rest = us % 1000000;
  // Division truncates towards zero, so instants before 1970 leave a negative rest. One
  // microsecond before 1970 becomes second -1 with rest 999999.
  if (rest < 0) {
    rest += 1000000;
    --sekunden;
  }
  GDateTime* utc = g_date_time_new_from_unix_utc(sekunden);
  // GLib returns null outside the years 1 to 9999.
  if (!utc) return "1970-01-01T00:00:00.000";
  GDateTime* lokal = g_date_time_to_local(utc);
  g_date_time_unref(utc);
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03lld",
                g_date_time_get_year(lokal), g_date_time_get_month(lokal),
                g_date_time_get_day_of_month(lokal), g_date_time_get_hour(lokal),
                g_date_time_get_minute(lokal), g_date_time_get_second(lokal), rest / 1000);
  g_date_time_unref(lokal);
  std::string s = puffer;
  // With rest 123456 the text already ends in .123, and 456 is appended to give .123456.
  if (rest % 1000 != 0) {
    char mikro[8];
    std::snprintf(mikro, sizeof mikro, "%03lld", rest % 1000);
    s += mikro;
  }
  return s;
}

std::optional<Zeitpunkt> zeitAusIso(std::string_view text) {
  std::string s(text);
  // A bare date means midnight; GLib wants a time part.
  static const std::regex nurDatum(R"(^[+-]?\d{4,6}-\d{2}-\d{2}$)");
  if (std::regex_match(s, nurDatum)) s += "T00:00:00";
  GTimeZone* lokal = g_time_zone_new_local();
  GDateTime* dt = g_date_time_new_from_iso8601(s.c_str(), lokal);
  g_time_zone_unref(lokal);
  if (!dt) return std::nullopt;
  const long long sek = g_date_time_to_unix(dt);
  const long long mikro = g_date_time_get_microsecond(dt);
  g_date_time_unref(dt);
  return Zeitpunkt(microseconds(sek * 1000000 + mikro));
}

// Truncates towards zero, dropping the microseconds below a full millisecond.
long long millisekundenSeit1970(Zeitpunkt t) {
  return duration_cast<milliseconds>(t.time_since_epoch()).count();
}

}  // namespace korvella
