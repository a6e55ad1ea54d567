#pragma once

// The three-way merge of one article: each side's change since the version both last agreed on,
// field by field.

#include <optional>

#include "models/korvella_item.hpp"

namespace korvella::sync {

struct Zusammengefuehrt {
  KorvellanItem artikel;
  // Both sides changed at least one field differently; the later change won there.
  bool konflikt = false;
};

// `basis` is the last common version (none when the two met without one, e.g. after a crash
// between sending and recording: then every differing field counts as changed on both sides).
// A field changed on one side takes that side's value; changed on both to different values, the
// later change wins (`lokalSpaeter`). Name and translations count as one field, as do quantity
// and unit. The id is the local one.
Zusammengefuehrt zusammenfuehren(const std::optional<KorvellanItem>& basis,
                                 const KorvellanItem& lokal, const KorvellanItem& entfernt,
                                 bool lokalSpaeter);

}  // namespace korvella::sync
