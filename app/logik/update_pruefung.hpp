#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logik/aufgabe.hpp"

namespace korvella {

class PraeferenzSpeicher;

// What the update server publishes, as far as we read it.
struct UpdateDokument {
  std::string version;
  // Only an http or https address with a host; any other address counts as absent.
  std::optional<std::string> downloadLinux;

  bool operator==(const UpdateDokument&) const = default;
};

// The update dialog: "Jetzt aktualisieren" only when there is a download address.
struct UpdateDialog {
  std::string version;
  std::optional<std::string> downloadLinux;
};

// What the check needs from the screen that started it.
class UpdateOberflaeche {
 public:
  virtual ~UpdateOberflaeche() = default;
  // False once the screen is gone; the dialog is offered only while it is shown.
  virtual bool istAngezeigt() const = 0;
  // Shows the dialog; true for "Jetzt aktualisieren", false for "Später".
  virtual Aufgabe<bool> _showUpdateDialog(UpdateDialog d) = 0;
  // Opens a web address in the browser; false when nothing can open it.
  virtual bool urlStarten(const std::string& adresse) = 0;
};

inline constexpr std::string_view kUpdatePfad = "/einkaufsliste/version.json";
inline constexpr std::chrono::milliseconds kUpdateZeitLimit{10000};
// The document is a few dozen bytes; anything near this is not one.
inline constexpr std::size_t kUpdateHoechstGroesse = 64 * 1024;

// Reads the update document. Nothing when the text is not a JSON object, `version` is absent
// or not a text, or `download_linux` is there but not a text.
std::optional<UpdateDokument> updateDokumentLesen(std::string_view text);

// True for an absolute http or https address with a host and without white space or control
// characters: the only kind of download address the dialog opens.
bool downloadAdresseErlaubt(std::string_view adresse);

// Asks the server under "update_url" for its document. With no address configured (the
// default) nothing is sent at all. Nothing for every failure: no address, no connection,
// time-out, a status other than 200, an answer too large, an unreadable document.
Aufgabe<std::optional<UpdateDokument>> updateDokumentHolen(
    const PraeferenzSpeicher& prefs, std::chrono::milliseconds zeitLimit = kUpdateZeitLimit);

// The whole check: fetch the document and, when it names a newer version than ours and the
// screen is still shown, offer it; "Jetzt aktualisieren" opens the download address. Silent in
// every other case. The screen is shared so that it outlives the wait.
Aufgabe<void> _checkForUpdates(const PraeferenzSpeicher& prefs,
                               std::shared_ptr<UpdateOberflaeche> oberflaeche,
                               std::chrono::milliseconds zeitLimit = kUpdateZeitLimit);

}  // namespace korvella
