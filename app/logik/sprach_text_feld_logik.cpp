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

std::string ohneFuehrendeLeerzeichen(const std::string& s) {
  const auto anfang = s.find_first_not_of(' ');
  return anfang == std::string::npos ? std::string() : s.substr(anfang);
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
  if (setztSelbst_) return;
  if (nachlaufBasis_) {
    nachlaufen();
    if (befehlAusstehend_ || nachlaufBasis_) return;
  }
  if (befehlAusstehend_) return;
  const std::string t = text_.text();
  const auto leerzeichen = t.rfind(' ');
  const std::size_t anfang = leerzeichen == std::string::npos ? 0 : leerzeichen + 1;
  std::string wort = t.substr(anfang);
  std::optional<std::string> befehl = befehlswort(wort);
  if (!befehl) return;
  befehlAusstehend_ = true;
  nachlaufBasis_.reset();
  gesehen_ = Gesehen{std::move(*befehl), std::move(wort), anfang, t};
  befehlTimer_ = wecker_.nach(zeiten_.befehl, [this] {
    befehlTimer_ = 0;
    // May end in the page's callback, which may remove the field: nothing after this.
    _processCommand(gesehen_);
  });
}

void SprachTextFeldLogik::textSetzen(const std::string& neu) {
  setztSelbst_ = true;
  text_.setText(neu);
  text_.cursorAnsEnde();
  setztSelbst_ = false;
}

// Typing only went on at the end (key by key, the usual case): the command word is handled
// as it stood, letters typed straight onto it belong to it ("ok" becoming "okay", "fertig."),
// and what follows a space is the start of the next entry, put back after the page has taken
// this one. Any other edit is taken as it is now: only the command word (for "löschen":
// everything up to it) goes, and when it no longer stands on its own it is no command.
void SprachTextFeldLogik::_processCommand(const Gesehen& gesehen) {
  const Gesehen g = gesehen;
  const std::string jetzt = text_.text();
  std::string t = jetzt;
  std::string naechster;
  bool wortGehtWeiter = false;
  std::size_t pos = std::string::npos;
  if (jetzt.compare(0, g.text.size(), g.text) == 0) {
    const std::string dazu = jetzt.substr(g.text.size());
    const auto leer = dazu.find(' ');
    if (leer == std::string::npos) {
      wortGehtWeiter = true;
    } else {
      naechster = ohneFuehrendeLeerzeichen(dazu.substr(leer + 1));
    }
    t = g.text;
    pos = g.position;
  } else {
    auto alleinstehend = [&](std::size_t p) {
      const std::size_t ende = p + g.wort.size();
      return ende <= t.size() && t.compare(p, g.wort.size(), g.wort) == 0 &&
             (p == 0 || t[p - 1] == ' ') && (ende == t.size() || t[ende] == ' ');
    };
    if (alleinstehend(g.position)) {
      pos = g.position;
    } else {
      for (std::size_t p = t.rfind(g.wort); p != std::string::npos;
           p = p == 0 ? std::string::npos : t.rfind(g.wort, p - 1)) {
        if (alleinstehend(p)) {
          pos = p;
          break;
        }
      }
    }
  }

  std::optional<std::string> melden;
  if (pos != std::string::npos) {
    std::string vor = t.substr(0, pos);
    const std::string nach = t.substr(pos + g.wort.size());
    std::string neu;
    if (istLoeschen(g.befehl)) {
      neu = ohneFuehrendeLeerzeichen(nach);
    } else {
      if (!vor.empty() && vor.back() == ' ') vor.pop_back();
      neu = vor.empty() ? ohneFuehrendeLeerzeichen(nach) : vor + nach;
      melden = istZurueck(g.befehl) ? kBefehlZurueck : kBefehlHinzufuegen;
    }
    textSetzen(neu);
  }
  _resetCommandState();
  if (melden && onBefehl_) {
    const std::weak_ptr<bool> lebt = lebt_;
    const BefehlCallback rueckruf = onBefehl_;
    rueckruf(*melden);
    if (lebt.expired()) return;
  }
  if (pos == std::string::npos) {
    nachBefehl_ = text_.text();
    return;
  }
  // The page may have taken the text and cleared the field; the next entry goes after what
  // is left.
  std::string danach = text_.text();
  if (!naechster.empty()) {
    while (!danach.empty() && danach.back() == ' ') danach.pop_back();
    textSetzen(danach.empty() ? naechster : danach + " " + naechster);
  }
  if (wortGehtWeiter) nachlaufBasis_ = text_.text();
  nachBefehl_ = text_.text();
}

void SprachTextFeldLogik::nachlaufen() {
  const std::string basis = *nachlaufBasis_;
  const std::string t = text_.text();
  if (t.size() < basis.size() || t.compare(0, basis.size(), basis) != 0) {
    nachlaufBasis_.reset();
    return;
  }
  const std::string dazu = t.substr(basis.size());
  const auto leer = dazu.find(' ');
  if (leer == std::string::npos) {
    // Once the lock has passed, letters are the next entry's; only a space still separates.
    if (!befehlAusstehend_) nachlaufBasis_.reset();
    else if (!dazu.empty()) textSetzen(basis);
    return;
  }
  nachlaufBasis_.reset();
  const std::string naechster = ohneFuehrendeLeerzeichen(dazu.substr(leer + 1));
  textSetzen(basis.empty() ? naechster : basis + " " + naechster);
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
