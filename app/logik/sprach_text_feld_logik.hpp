#pragma once

// The rules of the speech text field: a command word at the end of the text ("okay", "zurück",
// "löschen", ...) edits the text and is reported to the page. The GTK entry widget wraps this
// and forwards every change of its text.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <memory>

#include "logik/wecker.hpp"

namespace korvella {

// How long after noticing a command word it is handled, and how long after handling no further
// command word counts. Tests shorten or lengthen them.
struct SprachTextFeldZeiten {
  std::chrono::milliseconds befehl{200};
  std::chrono::milliseconds sperre{500};
};

class SprachTextFeldLogik {
 public:
  // Command names passed to the command callback.
  static constexpr const char* kBefehlHinzufuegen = "hinzufuegen";
  static constexpr const char* kBefehlZurueck = "zurueck";

  using Zeiten = SprachTextFeldZeiten;

  // The field's access to its text controller.
  class TextZugriff {
   public:
    virtual ~TextZugriff() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void cursorAnsEnde() = 0;
  };

  using BefehlCallback = std::function<void(const std::string& befehl)>;

  // `onBefehl` may be empty (the article pages): then the words only edit the text.
  // `wecker` runs the two delays (GLib's main loop unless a test brings its own clock).
  explicit SprachTextFeldLogik(TextZugriff& text, BefehlCallback onBefehl = {}, Zeiten zeiten = {},
                               Wecker* wecker = nullptr);
  ~SprachTextFeldLogik();
  SprachTextFeldLogik(const SprachTextFeldLogik&) = delete;
  SprachTextFeldLogik& operator=(const SprachTextFeldLogik&) = delete;

  // Run on every change of the text.
  void _onTextChanged();

  // From noticing a command word until the lock after handling it has passed.
  bool befehlAusstehend() const { return befehlAusstehend_; }

  // The command word that `wort` stands for (lower case, without ".", "!", "?"), if any.
  static std::optional<std::string> befehlswort(std::string_view wort);

 private:
  struct AmEnde {
    std::string befehl;
    // Where the last word starts.
    std::size_t anfang = 0;
  };
  // The command word that ends `t`, if its last word is one.
  static std::optional<AmEnde> befehlAmEnde(const std::string& t);

  void _processCommand();
  void _resetCommandState();
  void textSetzen(const std::string& neu);

  TextZugriff& text_;
  BefehlCallback onBefehl_;
  Zeiten zeiten_;
  Wecker& wecker_;
  bool befehlAusstehend_ = false;
  Wecker::Id befehlTimer_ = 0;
  Wecker::Id sperrTimer_ = 0;
  // Set while the field changes its own text, whose change it must not examine.
  bool setztSelbst_ = false;
  // The text as the handling of the last command left it.
  std::string nachBefehl_;
  // Lets the delayed steps know whether the page removed the field in its callback.
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
};

}  // namespace korvella
