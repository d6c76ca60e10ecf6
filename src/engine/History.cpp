// The move history of the table: recording, undo and redo.
#include <cstdint>

#include "engine/Board.h"
#include "engine/Card.h"
#include "engine/Deck.h"

namespace Cardscmp {

namespace {
std::uint8_t IdByte(int id) { return static_cast<std::uint8_t>(id); }
}  // namespace

void TBoard::AppendRecord(const TMoveRecord& r) {
  TruncateHistory();
  History.push_back(r);
  HistoryPos = static_cast<int>(History.size()) - 1;
}

void TBoard::TruncateHistory() {
  if (static_cast<int>(History.size()) > HistoryPos + 1) History.resize(HistoryPos + 1);
}

void TBoard::RecordMove(int sourceId, int destId, int flip, int cardId, int sourceLeft,
                        int sourceTop, int animated) {
  TMoveRecord r;
  r.Animated = static_cast<std::uint8_t>(animated ? 1 : 0);
  r.SourceLeft = sourceLeft;
  r.SourceTop = sourceTop;
  r.Kind = rkAction;
  r.SourceID = IdByte(sourceId);
  r.DestID = IdByte(destId);
  r.Flip = static_cast<std::uint8_t>(flip ? 1 : 0);
  r.CardID = IdByte(cardId);
  AppendRecord(r);
  UndoAvailable = true;
  if (!GroupOpen && !flip) ++MoveCount;
}

void TBoard::RecordRotation() {
  TMoveRecord r;
  r.RotationStep = 1;
  AppendRecord(r);
  UndoAvailable = true;
}

void TBoard::RecordTurnOver(int sourceId, int destId, bool flip) {
  TMoveRecord r;
  r.Kind = rkTurnOver;
  r.SourceID = IdByte(sourceId);
  r.DestID = IdByte(destId);
  r.Flip = flip ? 1 : 0;
  AppendRecord(r);
  UndoAvailable = true;
  if (!GroupOpen) ++MoveCount;
}

void TBoard::BeginGroup() {
  if (GroupOpen) return;
  GroupOpen = true;
  ++MoveCount;
  TMoveRecord r;
  r.Kind = rkGroupBegin;
  AppendRecord(r);
}

void TBoard::EndGroup() {
  if (!GroupOpen) return;
  GroupOpen = false;
  TMoveRecord r;
  r.Kind = rkGroupEnd;
  AppendRecord(r);
}

void TBoard::ClearHistory() {
  History.clear();
  History.reserve(HistoryReserve);
  HistoryPos = -1;
}

// Puts one action record back (undo) or does it again (redo). False when the record names
// a card or pile that is not on the table; nothing is changed then.
bool TBoard::ReplayAction(const TMoveRecord& r, bool undo) {
  if (r.RotationStep) {
    SetRotation_Counter(Rotation_Counter() + (undo ? -1 : 1));
    return true;
  }
  TCard* card = Owner().FindCard(r.CardID);
  if (!card) return false;
  if (r.Flip) {
    Recording = false;
    card->SetFace(!card->Face());
    Recording = true;
    return true;
  }
  TDeck* source = Owner().FindDeck(r.SourceID);
  TDeck* dest = undo ? source : Owner().FindDeck(r.DestID);
  if (!source || !dest) return false;
  // Piles that a game moves around during play go back where they were.
  if (source->Top() != r.SourceTop) source->SetTop(r.SourceTop);
  if (source->Left() != r.SourceLeft) source->SetLeft(r.SourceLeft);
  Recording = false;
  if (!r.Animated) Animate = false;
  dest->MoveCards(card);
  Animate = true;
  Recording = true;
  return true;
}

bool TBoard::UndoTurnOver(const TMoveRecord& r) {
  TDeck* a = Owner().FindDeck(r.SourceID);
  TDeck* b = Owner().FindDeck(r.DestID);
  if (!a || !b) return false;
  Recording = false;
  if (Rotation_Counter() != -1) SetRotation_Counter(Rotation_Counter() - 1);
  b->SetShowEmpty(seGreenRing);
  a->TurnOver(b, r.Flip != 0);
  Recording = true;
  return true;
}

bool TBoard::RedoTurnOver(const TMoveRecord& r) {
  TDeck* a = Owner().FindDeck(r.SourceID);
  TDeck* b = Owner().FindDeck(r.DestID);
  if (!a || !b) return false;
  Recording = false;
  if (Rotation_Counter() != -1) {
    SetRotation_Counter(Rotation_Counter() + 1);
    if (Rotation_Counter() == Rotation_Number) b->SetShowEmpty(seRedCross);
  }
  b->TurnOver(a, r.Flip != 0);
  Recording = true;
  return true;
}

bool TBoard::UndoTo(int pos) {
  bool ok = true;
  while (ok && HistoryPos > pos) {
    const TMoveRecord r = History[static_cast<std::size_t>(HistoryPos)];
    if (r.Kind == rkTurnOver) ok = UndoTurnOver(r);
    else if (r.Kind == rkAction) ok = ReplayAction(r, true);
    if (ok) --HistoryPos;
  }
  Recording = true;
  Animate = true;
  UndoAvailable = HistoryPos >= 0;
  RedoAvailable = true;
  OnAfterUndo(nullptr);
  return ok;
}

bool TBoard::Undo() {
  UndoAvailable = false;
  RedoAvailable = true;
  bool ok = true;
  const auto step = [&]() {
    if (HistoryPos < 0) return;
    TMoveRecord r = History[HistoryPos];
    switch (r.Kind) {
      case rkTurnOver:
        if (!UndoTurnOver(r)) {
          ok = false;
          return;
        }
        --HistoryPos;
        return;
      case rkGroupEnd:
        // The whole group is one step; an empty group ends on its own begin.
        for (--HistoryPos; HistoryPos >= 0; --HistoryPos) {
          r = History[HistoryPos];
          if (r.Kind == rkGroupBegin) {
            --HistoryPos;
            return;
          }
          if ((r.Kind == rkAction && !ReplayAction(r, true)) || (r.Kind == rkTurnOver && !UndoTurnOver(r))) {
            ok = false;
            return;
          }
        }
        return;
      case rkAction: {
        // The step is this record and the actions right before it on the same card.
        if (!ReplayAction(r, true)) {
          ok = false;
          return;
        }
        --HistoryPos;
        while (HistoryPos >= 0 && History[HistoryPos].Kind == rkAction &&
               History[HistoryPos].CardID == r.CardID) {
          if (!ReplayAction(History[HistoryPos], true)) {
            ok = false;
            return;
          }
          --HistoryPos;
        }
        if (HistoryPos >= 0 && History[HistoryPos].Kind == rkGroupBegin) --HistoryPos;
        return;
      }
      default:
        // The begin of a group that never ended (only a saved file can hold one) has nothing
        // to put back; stepping over it keeps undo from sticking there for good.
        --HistoryPos;
        return;
    }
  };
  step();
  Recording = true;
  Animate = true;
  OnAfterUndo(nullptr);
  return ok;
}

bool TBoard::Redo() {
  RedoAvailable = false;
  UndoAvailable = true;
  bool ok = true;
  const int last = static_cast<int>(History.size()) - 1;
  const auto step = [&]() {
    if (HistoryPos >= last) return;
    ++HistoryPos;
    TMoveRecord r = History[HistoryPos];
    switch (r.Kind) {
      case rkTurnOver:
        if (!RedoTurnOver(r)) {
          --HistoryPos;
          ok = false;
        }
        return;
      case rkGroupBegin:
        // The whole group is one step; HistoryPos ends on its end (or the last record).
        while (HistoryPos < last) {
          ++HistoryPos;
          r = History[HistoryPos];
          if (r.Kind == rkGroupEnd) return;
          if ((r.Kind == rkAction && !ReplayAction(r, false)) || (r.Kind == rkTurnOver && !RedoTurnOver(r))) {
            --HistoryPos;
            ok = false;
            return;
          }
        }
        return;
      case rkAction:
        // The step is this record and the actions right after it on the same card.
        if (!ReplayAction(r, false)) {
          --HistoryPos;
          ok = false;
          return;
        }
        while (HistoryPos < last && History[HistoryPos + 1].Kind == rkAction &&
               History[HistoryPos + 1].CardID == r.CardID) {
          if (!ReplayAction(History[HistoryPos + 1], false)) {
            ok = false;
            return;
          }
          ++HistoryPos;
        }
        return;
      default:  // a stray group end has nothing to redo; it counts as done so redo moves on
        return;
    }
  };
  step();
  Recording = true;
  Animate = true;
  OnAfterRedo(nullptr);
  return ok;
}

}  // namespace Cardscmp
