/*
 * Counts each callback it receives and then passes it, with the same arguments, to a lambda the
 * test may have set. A test takes a bound event from one of the methods at the end, hands it to a
 * pile or table, sets the lambdas it needs and reads the counters afterwards. The events are bound
 * to the address of this object, so it has to stay in place and outlive whatever can still fire
 * them.
 */
#pragma once
// Pile and table handlers for tests: method-pointer events bound to an object whose
// behaviour each test sets with lambdas, counting every call.

#include <functional>

#include "engine/Deck.h"

namespace Fakes {

struct THandlers {
  std::function<void(Cardscmp::TDeck*, Cardscmp::TCard*&, bool&, bool)> Select, Add;
  std::function<void(Cardscmp::TDeck*, Cardscmp::TDeck*, Cardscmp::TCard*)> After;
  std::function<void(Cardscmp::TDeck*)> Empty, Double, Board;
  std::function<void()> Timer;
  int Selects = 0, Adds = 0, Afters = 0, Empties = 0, Doubles = 0, BoardEvents = 0, Ticks = 0;

  // The count goes up before the lambda runs, so a call without a lambda is counted too. Card and
  // flag are references: what the lambda writes goes back to the caller.
  void OnSelect(Cardscmp::TDeck* s, Cardscmp::TCard*& c, bool& a, bool clicked) {
    ++Selects;
    if (Select) Select(s, c, a, clicked);
  }
  void OnAdd(Cardscmp::TDeck* s, Cardscmp::TCard*& c, bool& a, bool clicked) {
    ++Adds;
    if (Add) Add(s, c, a, clicked);
  }
  void OnAfter(Cardscmp::TDeck* src, Cardscmp::TDeck* dst, Cardscmp::TCard* c) {
    ++Afters;
    if (After) After(src, dst, c);
  }
  void OnEmpty(Cardscmp::TDeck* s) {
    ++Empties;
    if (Empty) Empty(s);
  }
  void OnDouble(Cardscmp::TDeck* s) {
    ++Doubles;
    if (Double) Double(s);
  }
  void OnBoard(Cardscmp::TDeck* s) {
    ++BoardEvents;
    if (Board) Board(s);
  }
  void OnTimer() {
    ++Ticks;
    if (Timer) Timer();
  }

  Cardscmp::TDeckEvent SelectEvent() { return Cardscmp::TDeckEvent::Of<&THandlers::OnSelect>(this); }
  Cardscmp::TDeckEvent AddEvent() { return Cardscmp::TDeckEvent::Of<&THandlers::OnAdd>(this); }
  Cardscmp::TDeckNEvent AfterEvent() { return Cardscmp::TDeckNEvent::Of<&THandlers::OnAfter>(this); }
  Cardscmp::TDeckEEvent EmptyEvent() { return Cardscmp::TDeckEEvent::Of<&THandlers::OnEmpty>(this); }
  Cardscmp::TDeckEEvent DoubleEvent() { return Cardscmp::TDeckEEvent::Of<&THandlers::OnDouble>(this); }
  Cardscmp::TBoardEvent BoardEvent() { return Cardscmp::TBoardEvent::Of<&THandlers::OnBoard>(this); }
  Cardscmp::TNotifyEvent TimerEvent() { return Cardscmp::TNotifyEvent::Of<&THandlers::OnTimer>(this); }
};

}  // namespace Fakes
