#pragma once

// Article photos on disk: the documents directory, storing a picked photo, deleting one,
// the copies kept per standard product, and telling a picture text from a path.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logik/aufgabe.hpp"
#include "logik/bild_pruefung.hpp"

typedef struct _GBytes GBytes;

namespace korvella {

// The application documents directory: "dokumente" in the data directory, created when
// missing. None when it cannot be created.
std::optional<std::filesystem::path> standardDokumentenVerzeichnis();

// What the article pages need from the platform for photos. Implemented by the app over the
// image-picker plugin, scripted in tests.
class FotoPlattform {
 public:
  virtual ~FotoPlattform() = default;
  // The sheet with its single entry "Galerie": true when the user took it, false when the
  // sheet was dismissed.
  virtual Aufgabe<bool> zeigeFotoQuellen() = 0;
  // The image picker: one image file, or none when the user cancelled.
  virtual Aufgabe<std::optional<std::filesystem::path>> bildAuswaehlen() = 0;
  // None when the platform has no documents directory.
  virtual std::optional<std::filesystem::path> dokumentenVerzeichnis() = 0;
};

// Bytes shared without copying, for photos of several megabytes.
using Bytes = std::shared_ptr<GBytes>;

// All bytes of a photo file; none when it cannot be read (gone, a folder, no permission) or has
// more than `maxBytes` (counted as read, so a device or pipe stops there).
Aufgabe<std::optional<Bytes>> dateiLaden(std::filesystem::path pfad, std::size_t maxBytes = kMaxFotoBytes);

// Why a picked picture cannot be taken; none when it can. A picture whose header claims more
// than kMaxBildPixel pixels, or a file of more than kMaxFotoBytes, is refused before anything
// is decoded. A file that is no picture is not refused here: the pages show it as a broken
// picture that can be taken away.
struct FotoAblehnung {
  std::optional<BildMasse> masse;  // too many pixels: the header's size
  bool zuVieleBytes = false;
};
Aufgabe<std::optional<FotoAblehnung>> gewaehltesFotoPruefen(std::filesystem::path pfad);

// The message for a refused picture in the words of `t` (a text-table lookup).
std::string fotoAblehnungMeldung(const FotoAblehnung& ablehnung,
                                 const std::function<std::string(const std::string&)>& t);

// Writes to a temporary file beside `ziel` and renames it into place, so a full disk or a
// failed write leaves neither a half-written file nor a damaged old one. False on failure.
// Temporary files ".korvella-*.tmp" in that folder that a killed writer left are removed first
// (a writer holds a lock on its own until it has renamed it).
Aufgabe<bool> dateiErsetzen(std::filesystem::path ziel, Bytes inhalt);
Aufgabe<bool> dateiErsetzen(std::filesystem::path ziel, std::string inhalt);

// Copies the picked file's bytes unchanged to "foto_<milliseconds>.jpg" in `dokumente` and
// gives its path; none when the picked file cannot be read or the copy cannot be written.
// The name of an existing file is never reused: the next free millisecond is taken.
Aufgabe<std::optional<std::filesystem::path>> _fotoSpeichern(std::filesystem::path gewaehlt,
                                                             std::filesystem::path dokumente);

// Deletes a stored photo. Only regular files inside `dokumente` are touched, so a path taken
// from imported or damaged data can never delete a file of the user's elsewhere. Every failure
// is ignored.
void _fotoLoeschen(const std::string& pfad, const std::filesystem::path& dokumente);

// The folder in the documents directory that keeps a copy of each standard product's photo.
inline constexpr const char* kStandardProduktBilderOrdner = "standard_produkte_bilder";

// The file name for a product's copy: the name with every character that could leave the
// folder or cannot stand in a file name ("/", "\", NUL, control characters) turned into "_",
// followed by ".jpg". A name that had to be changed gets "-" and the first eight hex digits of
// its SHA-256 before ".jpg", so two names never share a file. None for an empty name.
std::optional<std::string> standardProduktBildDateiname(std::string_view name);

// Copies the file at `pfad` into the standard-product folder under the product's name.
// Creates the folder when missing; a missing file or any failure is ignored.
Aufgabe<void> _speichereStandardProduktBild(std::string name, std::string pfad,
                                            std::filesystem::path dokumente);

// True when a regular file exists at `pfad` (no exceptions, also for base64 texts).
bool istDateiVorhanden(const std::string& pfad);

// Standard base64 (also the URL-safe letters), length a multiple of four, "=" only at the end.
bool istGueltigesBase64(std::string_view text);

// A picture text holds the picture itself: valid base64 of more than 100 characters.
bool _istBase64Bild(const std::optional<std::string>& text);

}  // namespace korvella
