// In a frame: two packs, eight foundations in the middle that start with a Two and build up
// in suit through the King to the Ace, framed by twelve piles that build down in suit one
// card at a time; the stock is turned one card at a time onto the waste and never again.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int FramePiles = 12, Foundations = 8, BaseRank = 2;

// Down in suit, a King on an Ace too (the foundations' order read backwards); an empty pile
// takes any card. Cards move one at a time.
void FrameAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && (!Sender->TopCard() || Runs::SuitDownWrapping(Sender->TopCard(), ACard));
}

// Twos go to the empty foundations, even with automatic play off; with it on, safe cards
// follow one per tick. Won with eight full foundations.
void TF_Timer(G& g) {
  g.Board1->RuleTimer().Stop();
  const auto foundations = g.Foundation.First(Foundations);
  const auto frame = g.PilesD.First(FramePiles);
  PlaceBaseCards(foundations, frame, g.Waste, BaseRank, true);
  if (g.AutoplayOff == 0) AutoToFoundationUp(foundations, frame, g.Waste, RuleSuitUp, BaseRank, true);
  g.WinOrStuckCheck(Foundations);
}

// The frame's grid: six columns and four rows of places; the foundations fill the four
// middle columns of the two middle rows and the frame goes round them. The stock and the
// waste lie to the left of it.
constexpr int GridLeft = 130, GridTop = 5, StepX = 85, StepY = 110;
constexpr int PlaceLeft(int column) { return GridLeft + StepX * column; }
constexpr int PlaceTop(int row) { return GridTop + StepY * row; }

struct TPlace {
  int Column, Row;
};
// Clockwise from the top left.
constexpr TPlace FramePlaces[FramePiles] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {5, 2},
                                            {4, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 2}, {0, 1}};

void SetupInAFrame(G& g) {
  g.Waste = g.Pile(10, 135).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&G::SendToFoundation>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seRedCross).Add<&G::DenyHandler>()
                .Select<&G::DealOneToWaste>();
  for (int i = 1; i <= FramePiles; ++i) {
    const TPlace& p = FramePlaces[i - 1];
    g.PilesD[i] = g.Pile(PlaceLeft(p.Column), PlaceTop(p.Row)).Spread(2, 2).Tag(pkReserve).Empty(seOutline)
                      .Add<&FrameAdd>().Double<&G::SendToFoundation>();
  }
  for (int i = 1; i <= Foundations; ++i)
    g.Foundation[i] = g.Pile(PlaceLeft(1 + (i - 1) % 4), PlaceTop(1 + (i - 1) / 4)).Empty(seFoundation)
                          .Select<&G::DenyHandler>().Add<&G::AddToFoundation>().DeckTag(Foundations)
                          .Rule(RuleSuitUp).CardVal(BaseRank);

  g.GatherCards(g.Waste, 2);
  g.Board1->SetScore(-104);
  for (int i = 1; i <= FramePiles; ++i) g.DealTo(g.PilesD[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = BaseRank;
  g.InstallTimer<&TF_Timer>();
  g.InterchangeablePiles = {g.Foundation.First(Foundations), g.PilesD.First(FramePiles)};
}

constexpr int InAFrameGames[] = {4};

}  // namespace

extern constinit const TFamily InAFrameFamily{"In a frame", InAFrameGames, &SetupInAFrame};

}  // namespace Games
