#pragma once

// What the companion prints reaches a terminal or a script reading columns. Names come from
// imported files and may hold escape sequences, line breaks or bidirectional overrides that
// would clear the screen, split a line or show a name reversed.

#include <string>
#include <string_view>

#include "models/json_fehler.hpp"

namespace korvella::cli {

// One field of a line: control characters (line breaks and tabs included), line and paragraph
// separators, bidirectional controls and broken UTF-8 each become U+FFFD, so a field stays one
// field on one line and shows as it is stored.
std::string feld(std::string_view text);

// JSON text whose strings carry no raw control or bidirectional character: the JSON writer
// escapes C0 controls, this escapes DEL, C1 controls and the bidirectional ones as \uXXXX, so
// the value reads back unchanged. Broken UTF-8 becomes U+FFFD.
std::string jsonText(const Json& j, int einzug = -1);

// Filters std::cout and std::cerr: any control character other than a line break or a tab,
// and any bidirectional control, becomes U+FFFD in whatever is printed. The last line of
// defence for texts that reach a message without feld().
void ausgabeAbsichern();

}  // namespace korvella::cli
