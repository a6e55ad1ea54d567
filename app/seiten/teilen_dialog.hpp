#pragma once

// "Share list": the list as plain text with a button that copies it, and the same text as a QR
// code a phone camera reads. A list too long for one code says so and points at the sync.

#include <string>

#include "logik/aufgabe.hpp"

namespace korvella {

class ModalEbene;

// Ends when the dialog closes. `text` is what the code holds and the button copies.
Aufgabe<bool> zeigeTeilenDialog(ModalEbene& ebene, const std::string& text);

}  // namespace korvella
