#pragma once

// Base64 for photos inside exchange files, straight into and out of large buffers: GLib's
// helpers would copy a photo of several megabytes once more.

#include <optional>
#include <string>
#include <string_view>

namespace korvella::base64 {

// Appends the standard base64 text (with "=" fill, without line breaks) of `bytes` to `ziel`.
void anhaengen(std::string& ziel, std::string_view bytes);
std::string kodieren(std::string_view bytes);

// The bytes of a standard base64 text: the standard letters only, in groups of four with the
// "=" fill. None for anything else (a cut text, the URL-safe letters, line breaks).
std::optional<std::string> dekodieren(std::string_view text);

}  // namespace korvella::base64
