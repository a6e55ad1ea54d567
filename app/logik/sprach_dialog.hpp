#pragma once

#include <string>
#include <vector>

namespace korvella {

// The five interface languages, in the order the language dialog and the article pages list
// them.
const std::vector<std::string>& sprachCodes();
// The flag emoji of a language; German's for any other code.
std::string sprachFlagge(const std::string& code);
// A language's name in that language ("Polski"); "Deutsch" for any other code.
std::string sprachName(const std::string& code);

// One row of the language dialog.
struct SprachOption {
  // Empty for the single German-only row, which cannot be tapped.
  std::string code;
  std::string flagge;
  std::string text;
  bool ausgewaehlt = false;
  bool antippbar = true;

  bool operator==(const SprachOption&) const = default;
};

// The language dialog's own state. The dialog draws itself from here after every change; all
// its texts are in the language selected in the dialog, so they change with the choice.
class SprachDialogZustand {
 public:
  SprachDialogZustand(std::string sprache, bool mehrsprachig, bool spracheToggleSichtbar);

  const std::string& sprache() const { return sprache_; }
  bool mehrsprachig() const { return mehrsprachig_; }
  bool spracheToggleSichtbar() const { return toggleSichtbar_; }

  std::string titel() const;
  // Five options (de, pl, en, cs, nl), each named in its own language; or, with multilingual
  // off, one fixed German row.
  std::vector<SprachOption> optionen() const;
  // The multilingual switch.
  std::string mehrsprachigTitel() const;
  std::string mehrsprachigUntertitel() const;
  // The switch for the language button in the app bar; only with multilingual on.
  bool toggleSchalterSichtbar() const { return mehrsprachig_; }
  std::string toggleTitel() const;
  std::string abbrechenText() const;
  std::string speichernText() const;

  // Tapping an option. Ignored while multilingual is off.
  void waehle(const std::string& code);
  // Turning multilingual off also selects German.
  void setMehrsprachig(bool an);
  void setSpracheToggleSichtbar(bool an) { toggleSichtbar_ = an; }

 private:
  std::string text(const std::string& key) const;

  std::string sprache_;
  bool mehrsprachig_;
  bool toggleSichtbar_;
};

}  // namespace korvella
