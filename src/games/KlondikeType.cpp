// Klondike-type games: columns built down, foundations up by suit from the Ace.
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

std::span<const TSetupEntry> KlondikeTypeSetups() {
  static const TSetupEntry setups[] = {
      {108, &G::SetupKlondike},
  };
  return setups;
}

void TGameRules::SetupKlondike() {
  Board1->SetRotation_Counter(1);
  Board1->Rotation_Number = 3;
  Waste = Pile(100, 5).Spread(2, 2).Tag(1).Empty(seNothing).Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  DrawFan = Pile(100, 5).Spread(15, 0).Tag(1).Empty(seNothing).Add<&G::DenyHandler>().Double<&G::SendToFoundation>();
  Stock = Pile(5, 5).Spread(2, 2).Empty(seGreenRing).Tag(2)
              .Select<&G::DealThree>().EmptyClick<&G::RedealThree>().Add<&G::DenyHandler>();
  for (int i = 1; i <= 4; ++i)
    Foundation[i] = Pile(230 + 76 * (i - 1), 5).Empty(seFoundation)
                        .Select<&G::DenyHandler>().Add<&G::AddToFoundation>().After<&G::TurnUpExposed>()
                        .DeckTag(4).Rule(RuleSuitUp).CardVal(1).Wait(true);
  for (int i = 1; i <= 7; ++i)
    Tableau[i] = Pile(10 + 90 * (i - 1), 125).CanShow().Spread(0, 17).Tag(4)
                     .Add<&G::AltDownTableauAdd>().Double<&G::SendToFoundation>().After<&G::TurnUpExposed>()
                     .DeckTag(7);
  GatherCards(Waste, 1);
  Board1->SetScore(-42);
  for (int i = 1; i <= 7; ++i) {
    for (int j = i; j <= 7; ++j) DealTo(Tableau[j], Waste, false);
    Tableau[i]->TopCard()->SetFace(true);
  }
  while (Waste->CardsCount()) DealTo(Stock, Waste, false);
  BaseRank = 1;
  Board1->OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(this);
  Board1->OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(this);
  InstallTimer<&G::Klondike_Timer>();
}

void TGameRules::Klondike_Timer() {
  Board1->RuleTimer().Stop();
  const auto foundations = Foundation.First(4);
  const auto tableau = Tableau.First(7);
  PlaceBaseCards(foundations, tableau, DrawFan, BaseRank, true);
  if (TCard* top = Waste->TopCard(); top && top->Rank() == BaseRank) MoveToFirstEmptyFoundation(top, 4);
  const auto markExhausted = [this] {
    if (!Waste->TopCard() && !DrawFan->TopCard() && !Stock->TopCard() && Stock->ShowEmpty() != seRedCross) {
      Stock->SetShowEmpty(seRedCross);
      Stock->Invalidate();
    }
  };
  markExhausted();
  if (AutoplayOff == 0) {
    AutoToFoundationUp(foundations, tableau, DrawFan, RuleSuitUp, BaseRank, true);
    if (!DrawFan->TopCard()) AutoToFoundationUp(foundations, tableau, Waste, RuleSuitUp, BaseRank, true);
  }
  markExhausted();
  WinOrStuckCheck(4);
}

}  // namespace Games
