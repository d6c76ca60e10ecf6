#include "games/Sandbox.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Card.h"
#include "engine/Deck.h"
#include "engine/Rules.h"

namespace Games {

using namespace Cardscmp;

namespace {

// The handlers of one sandbox deal. It is a control of the form (never shown, never hit)
// so it lives exactly as long as the piles whose events point at it.
class TSandbox final : public TControl {
 public:
  explicit TSandbox(TForm& owner) : TControl(owner) {
    SetBounds(0, 0, 0, 0);
    Hide();
    Enabled = false;
  }

  TDeck* Stock = nullptr;
  TDeck* Waste = nullptr;
  std::array<TDeck*, 4> Foundation{};
  std::array<TDeck*, 7> Tableau{};

  bool IsTableau(const TDeck* d) const {
    for (const TDeck* t : Tableau)
      if (t == d) return true;
    return false;
  }

  // A click on the stock deals its top card face up onto the waste.
  void StockSelect(TDeck*, TCard*& card, bool& action, bool clicked) {
    action = false;
    if (clicked && card) Waste->MoveCards(card);
  }
  // The empty stock takes the waste back, face down.
  void StockEmpty(TDeck*) {
    if (Waste->TopCard()) Stock->TurnOver(Waste, true);
  }
  void TableauSelect(TDeck*, TCard*& card, bool& action, bool) { action = card && card->Face(); }
  void FoundationAdd(TDeck* sender, TCard*& card, bool& action, bool) {
    const TCard* top = sender->TopCard();
    action = card && card->Face() && (top ? RuleSuitUp(top, card) : card->Rank() == 1);
  }
  void AnyAdd(TDeck*, TCard*& card, bool& action, bool) { action = card != nullptr; }
  // Whatever arrives from the stock is turned up; a tableau column never shows its back.
  void AfterMove(TDeck* source, TDeck*, TCard* card) {
    if (source == Stock && card && !card->Face()) card->SetFace(true);
    if (IsTableau(source))
      if (TCard* exposed = source->TopCard(); exposed && !exposed->Face()) exposed->SetFace(true);
  }
  // A double click sends the card to the first foundation that takes it.
  void DoubleSelect(TDeck* sender) {
    TCard* top = sender->TopCard();
    if (!top) return;
    for (TDeck* f : Foundation) {
      TCard* candidate = top;
      bool action = false;
      FoundationAdd(f, candidate, action, false);
      if (action) {
        f->MoveCards(top);
        return;
      }
    }
  }
};

// The program's linear congruential generator; Random(n) is 0 .. n-1.
class TGenerator {
 public:
  explicit TGenerator(unsigned seed) : Seed(seed) {}
  int Random(int n) {
    Seed = Seed * 134775813u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(Seed) * static_cast<std::uint32_t>(n)) >> 32);
  }

 private:
  std::uint32_t Seed;
};

void ClearTable(TForm& form, TBoard& board) {
  board.ClearSelection();
  board.ShownCard = nullptr;
  for (TCard* c : form.Cards()) {
    c->HostDeck = nullptr;  // in no pile, so turning it records nothing
    c->Below = nullptr;
    c->SetSelected(false);
    c->SetFace(false);
    c->SetCursor(crDefault);
    c->Hide();
  }
  std::vector<TControl*> doomed;
  for (TControl* c : form.ComponentList())
    if (c->AsDeck() || dynamic_cast<TSandbox*>(c)) doomed.push_back(c);
  for (TControl* c : doomed) form.Free(c);
  board.IDCounter = 0;
  board.ClearHistory();
}

TDeck* NewPile(TForm& form, TBoard& board, int column, int top, int shift, int vshift) {
  TDeck* d = form.Create<TDeck>();
  d->SetPos(SandboxLeft + column * SandboxColumn, top);
  d->SetGShift(shift);
  d->SetVShift(vshift);
  d->SetHostBoard(&board);
  return d;
}

}  // namespace

void DealSandbox(TForm& form, TBoard& board, unsigned seed) {
  const bool recording = board.Recording;
  board.Recording = false;
  ClearTable(form, board);

  TSandbox* s = form.Create<TSandbox>();
  s->Stock = NewPile(form, board, 0, SandboxTopRow, 2, 2);
  s->Stock->SetShowEmpty(seGreenRing);
  s->Waste = NewPile(form, board, 1, SandboxTopRow, 2, 2);
  for (int i = 0; i < 4; ++i) {
    TDeck* f = NewPile(form, board, 3 + i, SandboxTopRow, 0, 0);
    f->SetShowEmpty(seFoundation);
    f->CardVal = 1;
    f->Rule = RuleSuitUp;
    s->Foundation[i] = f;
  }
  for (int i = 0; i < 7; ++i) s->Tableau[i] = NewPile(form, board, i, SandboxTableauTop, 0, SandboxFan);

  // Shuffle the whole of both packs into the stock, then deal the columns from its top.
  std::vector<TCard*> cards = form.Cards();
  TGenerator generator(seed);
  for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i)
    std::swap(cards[i], cards[generator.Random(i + 1)]);
  for (TCard* c : cards) {
    s->Stock->AddCard(c);
    c->Show();
    c->BringToFront();
  }
  for (int i = 0; i < 7; ++i) {
    for (int n = 0; n <= i; ++n) s->Tableau[i]->TakeCardFrom(s->Stock, 1);
    s->Tableau[i]->TopCard()->SetFace(true);
  }

  // Handlers last, so the deal itself raises nothing.
  s->Stock->OnSelect = TDeckEvent::Of<&TSandbox::StockSelect>(s);
  s->Stock->OnEmptySelect = TDeckEEvent::Of<&TSandbox::StockEmpty>(s);
  std::vector<TDeck*> all{s->Stock, s->Waste};
  for (TDeck* f : s->Foundation) {
    f->OnAddWithRule = TDeckEvent::Of<&TSandbox::FoundationAdd>(s);
    all.push_back(f);
  }
  for (TDeck* t : s->Tableau) {
    t->OnSelect = TDeckEvent::Of<&TSandbox::TableauSelect>(s);
    t->OnDoubleSelect = TDeckEEvent::Of<&TSandbox::DoubleSelect>(s);
    t->CanShowCard = true;
    all.push_back(t);
  }
  s->Waste->OnDoubleSelect = TDeckEEvent::Of<&TSandbox::DoubleSelect>(s);
  for (TDeck* d : all) {
    if (!d->OnAddWithRule) d->OnAddWithRule = TDeckEvent::Of<&TSandbox::AnyAdd>(s);
    d->OnAfterMove = TDeckNEvent::Of<&TSandbox::AfterMove>(s);
  }

  board.SetScore(0);
  board.ClearHistory();
  board.Recording = recording;
}

}  // namespace Games
