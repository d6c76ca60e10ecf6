// Banner: two packs. A flagstaff of eight cards gives its cards one by one; eight rows of
// the banner build up in suit, thirteen cards each, from whatever card starts them; a single
// foundation starts with an Eight and climbs in any suit round the corner without end; eight
// single-card places hold what waits. The stock is turned one card at a time, three passes.
#include "games/Families.h"
#include "games/GameRules.h"

namespace Games {

using namespace Cardscmp;
using G = TGameRules;

namespace {

constexpr int Rows = 8, Places = 8, Passes = 3, Eight = 8, StaffCards = 8;

// The flagstaff is Reserve[Rows + 1]; the rows of the banner are Reserve[1..Rows].
TDeck* Staff(const G& g) { return g.Reserve[Rows + 1]; }

// Up in any suit, round the corner, as many cards as come; the Eight arrives by the rule
// timer.
void BannerFoundationAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = RuleAnyUp(Sender->TopCard(), ACard);
}

// Up in suit, at most thirteen cards; an empty row takes any card.
void BannerRowAdd(G&, TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TCard* top = Sender->TopCard();
  Action = ACard && (top ? Sender->CardsCount() < 13 && RuleSuitUp(top, ACard) : ACard->Face());
}

bool Won(const G& g) {
  for (int i = 1; i <= Places; ++i)
    if (g.Tableau[i]->TopCard()) return false;
  return !g.Stock->TopCard() && !g.Waste->TopCard() && !Staff(g)->TopCard();
}

// An Eight on top of the staff, a place or the waste starts the empty foundation, with
// automatic play off too; nothing else moves by itself. Won when every card lies on the
// banner or the foundation.
void Banner_Timer(G& g) {
  TTimer& timer = g.Board1->RuleTimer();
  timer.Stop();
  if (!g.Foundation[1]) return;
  const auto sources = g.Tableau.First(Places);
  PlaceBaseCards(g.Foundation.First(1), sources, Staff(g), Eight, true);
  PlaceBaseCards(g.Foundation.First(1), sources, g.Waste, Eight, true);
  if (Won(g)) {
    g.GameWon();
    return;
  }
  g.SetYouAreStuck(g.StuckCheck());
  timer.Start();
}

// The card goes to the row it continues in suit, else to the foundation.
void BannerDoubleClick(G& g, TDeck* Sender) {
  TCard* card = Sender->TopCard();
  if (!card) return;
  // An empty row would take any card: the double click only continues what is started.
  const auto takes = [&](TDeck* pile, void (*add)(G&, TDeck*, TCard*&, bool&, bool)) {
    TCard* c = card;
    bool accept = true;
    add(g, pile, c, accept, false);
    return accept && pile->TopCard();
  };
  TDeck* target = nullptr;
  for (int i = 1; i <= Rows && !target; ++i)
    if (takes(g.Reserve[i], BannerRowAdd)) target = g.Reserve[i];
  if (!target && takes(g.Foundation[1], BannerFoundationAdd)) target = g.Foundation[1];
  if (target) g.SendCard(card, target);
}

void SetupBanner(G& g) {
  TBoard& b = *g.Board1;
  b.SetRotation_Counter(1);
  b.Rotation_Number = Passes;

  g.Waste = g.Pile(100, 5).Spread(2, 2).Tag(pkWaste).Empty(seNothing).Add<&G::DenyHandler>()
                .Double<&BannerDoubleClick>();
  g.Stock = g.Pile(10, 5).Spread(2, 2).Tag(pkStock).Empty(seGreenRing).Add<&G::DenyHandler>()
                .Select<&G::DealOneCounted>().EmptyClick<&G::RedealCounted>();
  g.Foundation[1] = g.Pile(200, 5).Empty(seFoundation).Select<&G::DenyHandler>().Add<&BannerFoundationAdd>()
                        .DeckTag(1).Rule(RuleAnyUp).CardVal(Eight);
  // The rows of the banner in a line, the staff fanned down on its left.
  for (int i = 1; i <= Rows; ++i)
    g.Reserve[i] = g.Pile(100 + 77 * (i - 1), 130).Empty(seFoundation).Select<&G::DenyHandler>()
                       .Add<&BannerRowAdd>();
  g.Reserve[Rows + 1] = g.Pile(10, 130).Spread(0, 18).Tag(pkReserve).Empty(seNothing).Add<&G::DenyHandler>()
                            .Double<&BannerDoubleClick>();
  for (int i = 1; i <= Places; ++i)
    g.Tableau[i] = g.Pile(100 + 77 * (i - 1), 235).Spread(0, 0).Tag(pkReserve).Empty(seOutline)
                       .DeckTag(Places).Add<&G::CellAdd>().Double<&BannerDoubleClick>();

  g.GatherCards(g.Waste, 2);
  b.SetScore(-104);
  for (int k = 1; k <= StaffCards; ++k) g.DealTo(Staff(g), g.Waste, true);
  for (int i = 1; i <= Places; ++i) g.DealTo(g.Tableau[i], g.Waste, true);
  while (g.Waste->CardsCount()) g.DealTo(g.Stock, g.Waste, false);

  g.BaseRank = Eight;
  b.OnAfterUndo = TBoardEvent::Of<&G::StockMarkAfterUndo>(&g);
  b.OnAfterRedo = TBoardEvent::Of<&G::StockMarkAfterRedo>(&g);
  g.InstallTimer<&Banner_Timer>();
  g.InterchangeablePiles = {g.Reserve.First(Rows), g.Tableau.First(Places)};
}

constexpr int BannerGames[] = {41};

}  // namespace

extern constinit const TFamily BannerFamily{"Banner", BannerGames, &SetupBanner};

}  // namespace Games
