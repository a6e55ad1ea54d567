#include "logik/sprach_text_feld_logik.hpp"

#include <algorithm>
#include <array>

#include <glib.h>

#include "logik/artikel_eingabe.hpp"

namespace korvella {

namespace {

constexpr std::array<std::string_view, 12> kBefehlswoerter = {
    "ok",
    "okay",
    "okey",
    "fertig",
    "speichern",
    "absenden",
    "hinzuf\u00FCgen",
    "hinzufuegen",
    "l\u00F6schen",
    "loeschen",
    "zur\u00FCck",
    "zurueck",
};

bool istLoeschen(const std::string& befehl) {
  return befehl == "l\u00F6schen" || befehl == "loeschen";
}

bool istZurueck(const std::string& befehl) {
  return befehl == "zur\u00FCck" || befehl == "zurueck";
}

}  // namespace

SprachTextFeldLogik::SprachTextFeldLogik(TextZugriff& text, BefehlCallback onBefehl, Zeiten zeiten,
                                         Wecker* wecker)
    : text_(text),
      onBefehl_(std::move(onBefehl)),
      zeiten_(zeiten),
      wecker_(wecker ? *wecker : glibWecker()) {}

SprachTextFeldLogik::~SprachTextFeldLogik() {
  *lebt_ = false;
  wecker_.abbrechen(befehlTimer_);
  wecker_.abbrechen(sperrTimer_);
}

std::optional<std::string> SprachTextFeldLogik::befehlswort(std::string_view wort) {
  std::string s = eingabe::kleingeschrieben(wort);
  std::erase_if(s, [](char c) { return c == '.' || c == '!' || c == '?'; });
  if (g_utf8_strlen(s.c_str(), static_cast<gssize>(s.size())) <= 1) return std::nullopt;
  if (std::find(kBefehlswoerter.begin(), kBefehlswoerter.end(), s) == kBefehlswoerter.end()) {
    return std::nullopt;
  }
  return s;
}

void SprachTextFeldLogik::_onTextChanged() {
  if (setztSelbst_ || befehlAusstehend_) return;
  if (!befehlAmEnde(text_.text())) return;
  befehlAusstehend_ = true;
  befehlTimer_ = wecker_.nach(zeiten_.befehl, [this] {
    befehlTimer_ = 0;
    // May end in the page's callback, which may remove the field: nothing after this.
    _processCommand();
  });
}

std::optional<SprachTextFeldLogik::AmEnde> SprachTextFeldLogik::befehlAmEnde(const std::string& t) {
  const auto leerzeichen = t.rfind(' ');
  const std::size_t anfang = leerzeichen == std::string::npos ? 0 : leerzeichen + 1;
  std::optional<std::string> befehl = befehlswort(std::string_view(t).substr(anfang));
  if (!befehl) return std::nullopt;
  return AmEnde{std::move(*befehl), anfang};
}

void SprachTextFeldLogik::textSetzen(const std::string& neu) {
  setztSelbst_ = true;
  text_.setText(neu);
  text_.cursorAnsEnde();
  setztSelbst_ = false;
}

// Works on the text as it is when the delay ends: a word that only began with a command word
// ("Okra", "Fertigpizza") or text typed after it is no command, and nothing typed is lost.
void SprachTextFeldLogik::_processCommand() {
  const std::string t = text_.text();
  const std::optional<AmEnde> amEnde = befehlAmEnde(t);
  if (!amEnde) {
    befehlAusstehend_ = false;
    return;
  }
  std::optional<std::string> melden;
  if (istLoeschen(amEnde->befehl)) {
    textSetzen("");
  } else {
    // All words but the last, joined again with the single spaces they stood between.
    std::string vor = t.substr(0, amEnde->anfang);
    if (!vor.empty()) vor.pop_back();
    textSetzen(vor);
    melden = istZurueck(amEnde->befehl) ? kBefehlZurueck : kBefehlHinzufuegen;
  }
  _resetCommandState();
  if (melden && onBefehl_) {
    const std::weak_ptr<bool> lebt = lebt_;
    const BefehlCallback rueckruf = onBefehl_;
    rueckruf(*melden);
    if (lebt.expired()) return;
  }
  nachBefehl_ = text_.text();
}

void SprachTextFeldLogik::_resetCommandState() {
  wecker_.abbrechen(sperrTimer_);
  sperrTimer_ = wecker_.nach(zeiten_.sperre, [this] {
    sperrTimer_ = 0;
    befehlAusstehend_ = false;
    // A quick typist may have finished the next entry, command word and all, while the
    // field was locked: that command word counts now.
    if (text_.text() != nachBefehl_) _onTextChanged();
  });
}

}  // namespace korvella
