#pragma once

// One list article as one CalDAV task (VTODO), written and read with libical.
//
// The fields a tasks app shows (SUMMARY, STATUS, CATEGORIES, DESCRIPTION) carry the article as a
// person reads it; the whole article rides along in a property of our own, so two korvella
// installations lose nothing between them. A tasks app keeps that property but may change the
// visible fields: those changes win over the property.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"

namespace korvella::sync {

// Our property: {"artikel": the article's JSON, "summary": the line written with it}, base64-
// encoded (tasks apps and servers pass it on as an opaque word; a JSON text would meet their
// comma and semicolon escaping). The line tells an edit in a tasks app from a line written in
// another interface language.
inline constexpr const char* kArtikelEigenschaft = "X-KORVELLA-ARTIKEL";

// The line a person reads: "2 x Äpfel 1.50 kg"; the count only above 1, the quantity only when
// the article has one. `anzeigeName` is the name in the interface language.
std::string summaryZeile(const KorvellanItem& a, std::string_view anzeigeName);

// A task as the server holds it.
struct GelesenesTodo {
  std::string uid;
  std::string summary;
  std::optional<std::string> beschreibung;
  std::vector<std::string> kategorien;
  bool erledigt = false;
  // LAST-MODIFIED, else DTSTAMP, in seconds since 1970 (UTC); 0 when neither is there.
  std::int64_t geaendertAm = 0;
  // The article from our property, when it is there, decodes and belongs to this UID, and the
  // SUMMARY written with it.
  std::optional<KorvellanItem> artikel;
  std::string eigeneSummary;
};

// None, with the reason in `grund`, when the text is no calendar with a task that has a UID.
std::optional<GelesenesTodo> vtodoLesen(std::string_view ics, std::string* grund = nullptr);

// The calendar text for `a`. With `bisher` (the server's current text of this task) its other
// properties (a due date, alarms, what a tasks app added) are kept and ours replaced.
std::string vtodoSchreiben(const KorvellanItem& a, std::string_view anzeigeName,
                           std::int64_t geaendertAm,
                           const std::optional<std::string>& bisher = std::nullopt);

// Whether the task already shows `a` exactly as vtodoSchreiben would write it.
bool zeigtArtikel(const GelesenesTodo& t, const KorvellanItem& a, std::string_view anzeigeName);

// How a display name is found for an article (the interface language's).
using AnzeigeName = std::string (*)(const KorvellanItem&);
// The article's own name or its translation into the current interface language.
std::string anzeigeNameAktuell(const KorvellanItem& a);

// The article a task stands for. `basis` is the version both sides last agreed on, if any. A
// task with our property starts from it, else from `basis`; the visible fields then win where
// they differ from what that start would show. A task made in a tasks app (neither) is read like
// a note line: count, quantity, unit, name, standard product and category; the category falls
// back to the first of `kategorien`.
KorvellanItem artikelAusTodo(const GelesenesTodo& t, const std::optional<KorvellanItem>& basis,
                             const std::vector<Kategorie>& kategorien,
                             AnzeigeName anzeige = &anzeigeNameAktuell);

}  // namespace korvella::sync
