#pragma once

#include "logik/aufgabe.hpp"
#include "logik/lebenszeichen.hpp"
#include "logik/listen_kontext.hpp"
#include "logik/notiz_artikel.hpp"

namespace korvella {

// One note line of the notebook page becomes an article on the shown or another supermarket's
// list: the standard product and its translations, missing translations online, and the
// question what to do with an article of that name already there.
class NotizArtikelFluss {
 public:
  // `laeuft` is the screen's flag for the banner while translations are fetched.
  NotizArtikelFluss(ListenKontext& k, bool& laeuft) : k_(k), laeuft_(laeuft), leben_(k.oberflaeche) {}
  NotizArtikelFluss(const NotizArtikelFluss&) = delete;
  NotizArtikelFluss& operator=(const NotizArtikelFluss&) = delete;

  // A damaged target list is left untouched and named in the answer's message.
  Aufgabe<NotizArtikelAntwort> erstellen(NotizArtikelAufruf aufruf, DuplikatFrage frage);

 private:
  ListenKontext& k_;
  bool& laeuft_;
  Lebenslinie leben_;
};

}  // namespace korvella
