/*
 * Exercises the helpers that put the solver to work on a table: background search jobs, replay of
 * an answer, the best-move search, dealing of winnable games, the live verdict, and the solver's
 * options and menu items. Tests on the fixture drive a main form with fake timers and dialogs:
 * they deal a numbered game, let the automatic moves run out, search, and then replay the answer
 * or compare the table's text before and after. The plain tests need no form and use action lists
 * written by hand or bare rules tables. Order matters in the form tests, because an answer's
 * actions fit only the position the job was made at.
 */
#include "framework/SolverSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "framework/Main_F.h"
#include "framework/TableJson.h"
#include "records/GameLog.h"
#include "unit/framework/MainFixture.h"
#include "unit/games/GameFixture.h"

namespace {

using Framework::TVerdict;
using Solver::TResult;

// Game indices, used both for Main.Game and to pick a player's statistics record.
constexpr int FreeCell = 32, FortyThieves = 27, Klondike = 108, Pharaoh = 13;
// A change of this number must keep two things true: the deal and its twin with two hidden cards
// swapped are both won within the state limit, and the two answers open with different moves.
constexpr std::uint32_t KlondikeDeal = 49;

struct SolverSupportTest : TMainFixture {
  void SetUp() override { Main.FormCreate(); }

  // With UseStoredNumber set, Deal_MIClick deals GameNumber instead of choosing a number, so the
  // same arguments give the same table again. The game's settings are applied before the deal, and
  // the closing Settle leaves a position that waits for the player.
  void Deal(int game, std::int32_t number) {
    Main.Game = game;
    Main.ApplyGameSettings();
    Main.GameNumber = number;
    Main.UseStoredNumber = 1;
    Main.Deal_MIClick();
    Settle();
  }
  // Ticks the fake timer until the rule timer switches itself off or a tick adds nothing to the
  // history. The second exit covers a timer that stays enabled with nothing left to do, and the
  // cap of 1000 ticks keeps a rule that goes on moving cards from hanging the test.
  void Settle() {
    for (int i = 0; i < 1000 && Main.Board1->RuleTimer().Enabled(); ++i) {
      const auto size = Main.Board1->History.size();
      Fake.Timers.Tick();
      if (Main.Board1->History.size() == size) break;
    }
  }
  // The first move Show Next Move would offer.
  void HintedMove() {
    Main.BuildHints();
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    ASSERT_GT(Main.Board1->HintCount, 0);
    // The hint is taken by value, so the two clicks below do not depend on what happens to the
    // board's own list.
    const Cardscmp::THint h = Main.Board1->Hints[0];
    Main.Board1->HintCount = 0;
    // A move is two clicks: the pile that holds the card, then the destination.
    h.Card->HostDeck->Click();
    h.Dest->Click();
    Settle();
  }
  // One string for the whole table, so a single comparison shows whether anything the JSON covers
  // has changed.
  std::string Table() const { return Framework::TableJson(Main, Main.GameNumber, false); }
  std::vector<Records::TLogRecord> Log() const {
    // No contents read gives an empty list, so callers see a log that is not there and a log
    // without records alike.
    const auto contents = Records::ReadLogFile(Main.Files.Log());
    return contents ? contents->Records : std::vector<Records::TLogRecord>{};
  }
  int FoundationCards() const {
    int n = 0;
    // Foundation piles are numbered from 1, hence the loop up to and including Count().
    for (int i = 1; i <= Main.Foundation.Count(); ++i) n += Main.Foundation[static_cast<std::size_t>(i)]->CardsCount();
    return n;
  }
};

// A long search on a worker stops soon after it is told to: within the positions between
// two looks at the flag (tens of them, a millisecond or two at the solver's speed), and the
// table it was asked about is untouched.
TEST_F(SolverSupportTest, AWorkerIsCancelledPromptlyAndLeavesTheTableAsItWas) {
  Deal(FortyThieves, 7);
  HintedMove();
  const std::string before = Table();
  // The limits lie far beyond the 2000 positions waited for below, so the search is still running
  // when Cancel comes. A replacement deal must also need more than 2000 positions, or the wait
  // loop would never see its count.
  Framework::TSolveJob job(Main, {.MaxStates = 50'000'000, .MaxSeconds = 600});
  Solver::TSolution solution;
  // The worker writes solution through the reference, so it may be read only after the join.
  std::thread worker([&] { solution = job.Run(); });
  while (job.Progress() < 2000) std::this_thread::yield();
  job.Cancel();
  // Read after the flag is set: the difference to the final count then holds only positions
  // searched after the cancel, not those before it.
  const std::uint64_t atCancel = job.Progress();
  worker.join();
  EXPECT_TRUE(solution.Cancelled);
  // A search that was cut short proves nothing, so it must not come back as Lost.
  EXPECT_EQ(solution.Result, TResult::Unknown);
  EXPECT_LT(solution.States - atCancel, 2000u) << "positions searched after the flag was set";
  EXPECT_EQ(Table(), before);
}

// The copy is taken when the job is made: moves made while it searches do not reach it.
TEST_F(SolverSupportTest, AJobSearchesThePositionItWasMadeAt) {
  Deal(FreeCell, 1);
  // Made before the move below but run after it, which is what separates a copy taken at
  // construction from one taken in Run.
  Framework::TSolveJob job(Main, {.MaxStates = 500'000, .MaxSeconds = 600});
  const std::string asked = Table();
  HintedMove();
  ASSERT_NE(Table(), asked);
  const Solver::TSolution s = job.Run();
  ASSERT_EQ(s.Result, TResult::Won) << s.Error;
  // Replayed from the position asked about, the answer wins.
  Deal(FreeCell, 1);
  // The replay is valid only from the position the job copied, so the fresh deal has to match it
  // exactly.
  ASSERT_EQ(Table(), asked);
  Framework::TShowMe show(Main, s.Actions);
  while (show.Step()) {
  }
  EXPECT_TRUE(Main.Won);
}

// Playing the solver's answer to its end brings every card home, yet the player's statistics and
// log must show one lost game and no win.
TEST_F(SolverSupportTest, ShowMeEndsInTheWonTableAndCountsAGiveUpNotAWin) {
  Deal(FreeCell, 1);
  HintedMove();  // the game is under way
  const Solver::TSolution s = Framework::TSolveJob(Main, {.MaxStates = 500'000, .MaxSeconds = 600}).Run();
  ASSERT_EQ(s.Result, TResult::Won) << s.Error;

  Framework::TShowMe show(Main, s.Actions);
  // Constructing the replay is enough to write the record; no Step has run yet.
  EXPECT_EQ(Log().size(), 1u) << "given up when the showing starts";
  int steps = 0;
  while (show.Step()) {
    // The answer is passed on after each step, so a question about an empty column in a later step
    // gets the reply the replay carries.
    Fake.Dialogs.EmptyColAnswer = show.EmptyColAnswer;
    ++steps;
  }
  EXPECT_TRUE(show.Done());
  // A leading settle takes a step but is not a move. With settle, click:5, click:12, settle there
  // is one move and there are two steps.
  EXPECT_EQ(steps, Framework::MoveCount(s.Actions) + (s.Actions.front() == "settle" ? 1 : 0));
  EXPECT_TRUE(Main.Won);
  EXPECT_EQ(FoundationCards(), 52);
  EXPECT_FALSE(Main.InWinSequence()) << "no win dialog";
  EXPECT_EQ(Main.WonCount, 0);

  Main.Deal_MIClick();  // the next deal: no second loss for the shown game
  const auto& record = Main.Players.ActiveBlock().Records[FreeCell];
  EXPECT_EQ(record.Won, 0);
  EXPECT_EQ(record.Lost, 1);
  // Still the one record from the start of the showing: neither the finished table nor the next
  // deal added another.
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Won, 0);
  EXPECT_EQ(log[0].GameNumber, 1);
  EXPECT_FALSE(Main.ShownBySolver) << "the new deal is the player's again";
}

// A table whose rule timer stands still with work to do (a deal just opened from a file,
// its Aces not yet home): the solver's answer starts by letting it settle, and so does
// the showing.
TEST_F(SolverSupportTest, ShowMeSettlesATableWhoseTimerStandsStill) {
  // The steps of Deal without its Settle, so the automatic moves are still waiting when the timer
  // is stopped.
  Main.Game = FreeCell;
  Main.ApplyGameSettings();
  Main.GameNumber = 1;
  Main.UseStoredNumber = 1;
  Main.Deal_MIClick();
  Main.Board1->RuleTimer().Stop();
  const Solver::TSolution s = Framework::TSolveJob(Main, {.MaxStates = 500'000, .MaxSeconds = 600}).Run();
  ASSERT_EQ(s.Result, TResult::Won) << s.Error;
  ASSERT_EQ(s.Actions.front(), "settle") << "the fixture has no automatic moves to make";
  Framework::TShowMe show(Main, s.Actions);
  while (show.Step()) {
  }
  EXPECT_TRUE(Main.Won);
  EXPECT_EQ(FoundationCards(), 52);
  EXPECT_TRUE(Log().empty()) << "a deal given up before its first move is not recorded";
}

// Pharaoh's passes are the table's Re&Deal button: each press is a move of its own.
TEST_F(SolverSupportTest, ShowMePressesTheTablesButtonAsAMove) {
  Deal(Pharaoh, 1);
  const Solver::TSolution s = Framework::TSolveJob(Main, {.MaxStates = 500'000, .MaxSeconds = 600}).Run();
  ASSERT_EQ(s.Result, TResult::Won) << s.Error;
  ASSERT_NE(std::find(s.Actions.begin(), s.Actions.end(), "button"), s.Actions.end()) << "the fixture needs a redeal";
  Framework::TShowMe show(Main, s.Actions);
  int steps = 0;
  while (show.Step()) ++steps;
  EXPECT_TRUE(show.Done());
  EXPECT_TRUE(Main.Won);
  EXPECT_EQ(steps, Framework::MoveCount(s.Actions) + (s.Actions.front() == "settle" ? 1 : 0));
}

// An action that cannot be carried out ends the replay at once. The valid click:1 behind it is not
// tried, since later actions rest on the earlier ones having worked.
TEST_F(SolverSupportTest, ShowMeStopsAtAnActionThatNamesNoPile) {
  Deal(FreeCell, 1);
  const std::string before = Table();
  Framework::TShowMe show(Main, {"click:200", "click:1", "settle"});
  EXPECT_FALSE(show.Step());
  EXPECT_TRUE(show.Done());
  EXPECT_EQ(Table(), before);
}

// A move is a run of clicks closed by a settle. Answers such as empty-col and king belong to the
// move that follows them, and a settle with no click before it counts nothing. In the fourth case
// the leading settle gives 0, the two clicks with their settle 1, and dbl:7 with its settle 2.
TEST(SolverSupport, MovesAreCountedOncePerSettledAction) {
  const struct {
    std::vector<std::string> Actions;
    int Moves;
  } cases[] = {
      {{}, 0},
      {{"settle"}, 0},
      {{"click:5", "click:12", "settle"}, 1},
      {{"settle", "click:5", "click:12", "settle", "dbl:7", "settle"}, 2},
      {{"empty-col:single", "click:3", "click:9", "settle", "king:2", "click:1", "settle"}, 2},
      {{"click:1", "settle", "click:1"}, 2},  // a last move without its settle
  };
  for (const auto& c : cases) EXPECT_EQ(Framework::MoveCount(c.Actions), c.Moves) << ::testing::PrintToString(c.Actions);
}

// The text depends on the result and, for a win, on the move count: the six actions below make 2
// moves because the first settle is not one.
TEST(SolverSupport, TheAnswerSaysWonWithItsMovesLostOrUndecided) {
  Solver::TSolution won;
  won.Result = TResult::Won;
  won.Actions = {"settle", "click:5", "click:12", "settle", "dbl:7", "settle"};
  Solver::TSolution lost;
  lost.Result = TResult::Lost;
  Solver::TSolution cancelled;
  // Result is left at its default here, and the text is that of an undecided search.
  cancelled.Cancelled = true;
  EXPECT_EQ(Framework::AnswerText(won), "This game can be won from here (2 moves)");
  EXPECT_EQ(Framework::AnswerText(lost), "This game can no longer be won");
  EXPECT_EQ(Framework::AnswerText(cancelled), "Could not decide within the time limit");
}

// The verdict's searches: one per settled position, stale ones cancelled and their answers
// dropped.
TEST(SolverSupport, TheLiveVerdictSearchesEachSettledPositionOnce) {
  // Poll is called again and again with a key for the position and whether a game is in play. The
  // first call with a new key only notes it, the second with the same key asks for a search and
  // hands out a generation, and Finished brings the answer back under that generation.
  Framework::TLiveVerdict v;
  Solver::TSolution won, lost;
  won.Result = TResult::Won;
  lost.Result = TResult::Lost;

  auto p = v.Poll(1, true);  // a new position: wait for it to settle
  EXPECT_FALSE(p.Start);
  EXPECT_EQ(v.Verdict(), TVerdict::Searching);
  p = v.Poll(1, true);
  ASSERT_TRUE(p.Start);
  // Kept so that the answer to position 1 can be delivered after the table has moved on.
  const auto first = p.Generation;
  EXPECT_FALSE(v.Poll(1, true).Start) << "searched once";

  p = v.Poll(2, true);  // the player moved during the search
  EXPECT_TRUE(p.Cancel);
  // Accepting this answer would show position 1's win for position 2.
  v.Finished(first, won);  // the stale answer arrives
  EXPECT_EQ(v.Verdict(), TVerdict::Searching);
  p = v.Poll(2, true);
  ASSERT_TRUE(p.Start);
  v.Finished(p.Generation, lost);
  EXPECT_EQ(v.Verdict(), TVerdict::Lost);
  EXPECT_STREQ(Framework::VerdictText(v.Verdict()), "Lost");
  // A position with a verdict is not searched again, however often it is polled.
  EXPECT_FALSE(v.Poll(2, true).Start);

  p = v.Poll(2, false);  // the game ended or was paused
  EXPECT_EQ(v.Verdict(), TVerdict::None);
  v.Enabled = false;
  // Polled twice because an enabled verdict would start its search on the second call.
  EXPECT_FALSE(v.Poll(3, true).Start);
  EXPECT_FALSE(v.Poll(3, true).Start);
  EXPECT_EQ(v.Verdict(), TVerdict::None);
}

// Unknown and Searching look the same to the player. EXPECT_STREQ compares the characters, not the
// pointers.
TEST(SolverSupport, VerdictTexts) {
  EXPECT_STREQ(Framework::VerdictText(TVerdict::Winnable), "Winnable");
  EXPECT_STREQ(Framework::VerdictText(TVerdict::Lost), "Lost");
  EXPECT_STREQ(Framework::VerdictText(TVerdict::Unknown), "?");
  EXPECT_STREQ(Framework::VerdictText(TVerdict::Searching), "?");
  EXPECT_STREQ(Framework::VerdictText(TVerdict::None), "");
}

// The first move runs from after a leading settle up to and including the next settle. The
// empty-col answer stays in front, since the clicks after it need it, and the later dbl:1 is cut
// off.
TEST(SolverSupport, TheFirstMoveSkipsTheLeadingSettleAndKeepsItsAnswers) {
  EXPECT_EQ(Framework::FirstMove({"settle", "empty-col:single", "click:3", "click:9", "settle", "dbl:1", "settle"}),
            (std::vector<std::string>{"empty-col:single", "click:3", "click:9", "settle"}));
  EXPECT_EQ(Framework::FirstMove({"dbl:4", "settle"}), (std::vector<std::string>{"dbl:4", "settle"}));
  EXPECT_TRUE(Framework::FirstMove({}).empty());
}

TEST(SolverSupport, TheSwitchesAreReadAndWrittenInTheCardsSection) {
  const struct {
    std::optional<std::string> Live, Winnable;
    bool ExpectLive, ExpectWinnable;
  } cases[] = {
      {std::nullopt, std::nullopt, true, false},  // the defaults
      {"0", "1", false, true},
      {"x", "", true, false},  // unreadable: the defaults
      {"2", "0", true, false},
  };
  for (const auto& c : cases) {
    Platform::TMemorySettingsStore store;
    // An absent value leaves its key unwritten, which is a different case from a key holding an
    // empty string.
    if (c.Live) store.WriteString("Cards", "LiveVerdict", *c.Live);
    if (c.Winnable) store.WriteString("Cards", "WinnableOnly", *c.Winnable);
    Framework::TSolverOptions o;
    o.Load(store);
    EXPECT_EQ(o.LiveVerdict, c.ExpectLive);
    EXPECT_EQ(o.WinnableOnly, c.ExpectWinnable);
    // Only one switch is flipped before saving. Loading into a fresh object then shows that the
    // change was stored and that the other switch kept its value: in the second case Live goes
    // from off to on while Winnable stays on.
    o.LiveVerdict = !o.LiveVerdict;
    EXPECT_TRUE(o.Save(store));
    Framework::TSolverOptions again;
    again.Load(store);
    EXPECT_EQ(again.LiveVerdict, !c.ExpectLive);
    EXPECT_EQ(again.WinnableOnly, c.ExpectWinnable);
  }
}

TEST_F(SolverSupportTest, TheMenusHoldTheSolverItemsOnceWithKeysNoOtherItemUses) {
  Framework::TSolverOptions o;
  o.WinnableOnly = true;
  Framework::AddSolverMenus(Main.MainMenu, o);  // the main window has them already
  Framework::SyncSolverMenus(Main.MainMenu, o, true);
  std::vector<std::string> names, keys;
  // A std::function with a name, so that the lambda can call itself for the submenus in Items.
  const std::function<void(const std::vector<Framework::TMenuItem>&)> walk = [&](const auto& items) {
    for (const auto& i : items) {
      // Items without a name or a shortcut are left out, as their empty strings would count as
      // duplicates of each other.
      if (!i.Name.empty()) names.push_back(i.Name);
      if (!i.Shortcut.empty()) keys.push_back(i.Shortcut);
      walk(i.Items);
    }
  };
  walk(Main.MainMenu);
  for (const auto* name : {"CanBeWon1", "BestMove1", "LiveVerdict1", "WinnableOnly1"})
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  for (const auto& k : keys) EXPECT_EQ(std::count(keys.begin(), keys.end(), k), 1) << k;
  EXPECT_EQ(Framework::FindItem(Main.MainMenu, "CanBeWon1")->Caption, "Can This Game Be Won?");
  EXPECT_EQ(Framework::FindItem(Main.MainMenu, "WinnableOnly1")->Caption, "Deal Winnable Games Only");
  EXPECT_TRUE(Framework::FindItem(Main.MainMenu, "WinnableOnly1")->Checked);
  // The last argument tells whether there is a game to ask about.
  Framework::SyncSolverMenus(Main.MainMenu, o, false);
  EXPECT_FALSE(Framework::FindItem(Main.MainMenu, "CanBeWon1")->Enabled) << "nothing dealt";
}

}  // namespace

namespace {

// The table's piles as text, with the tokens of two face-down cards swapped: the same table
// for the player's eyes.
void SwapFaceDown(GameTests::TGameTable& t, Cardscmp::TDeck* a, Cardscmp::TDeck* b) {
  // Splits a pile's description at white space, one token for each card.
  const auto tokens = [](const Cardscmp::TDeck* d) {
    std::vector<std::string> out;
    std::istringstream in(Fakes::TTable::Describe(d));
    for (std::string s; in >> s;) out.push_back(s);
    return out;
  };
  const auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
  };
  auto ta = tokens(a), tb = tokens(b);
  ASSERT_FALSE(ta.empty() || tb.empty());
  // A token ending in a star is refused: swapping such a card would change what the player can
  // see.
  ASSERT_EQ(ta[0].back() == '*', false);
  ASSERT_EQ(tb[0].back() == '*', false);
  std::swap(ta[0], tb[0]);
  // Set rebuilds the pile from its text. Each pile keeps its number of cards, as only the two
  // first tokens changed places.
  t.Set(a, join(ta));
  t.Set(b, join(tb));
}

// The FreeCell test passes these same Limits to a direct Solve, so that both searches come to the
// same win.
constexpr Framework::TBestMoveOptions FairOptions{.Arrangements = 16,
                                                  .Limits = {.MaxStates = 10'000, .MaxSeconds = 600}};

TEST(SolverSupport, TheBestMoveIsTheSameWhereverTheFaceDownCardsLie) {
  // Two tables alike to the player's eyes; the search that sees the face-down cards starts
  // the two differently, so a hint that peeked would tell them apart.
  GameTests::TGameTable a, b;
  a.Deal(Klondike, KlondikeDeal);
  b.Deal(Klondike, KlondikeDeal);
  SwapFaceDown(b, b.Rules.Tableau[3], b.Rules.Tableau[7]);
  const Solver::TLimits peek{.MaxStates = 200'000, .MaxSeconds = 600};
  const Solver::TSolution sa = Solver::Solve(a.Rules, peek), sb = Solver::Solve(b.Rules, peek);
  ASSERT_EQ(sa.Result, TResult::Won);
  ASSERT_EQ(sb.Result, TResult::Won);
  // If both openings were equal, the comparison at the end would hold even for a hint that used
  // the hidden cards.
  ASSERT_NE(Framework::FirstMove(sa.Actions), Framework::FirstMove(sb.Actions)) << "the fixture shows nothing";

  const Framework::TBestMove ma = Framework::TBestMoveJob(a.Rules, FairOptions).Run();
  const Framework::TBestMove mb = Framework::TBestMoveJob(b.Rules, FairOptions).Run();
  EXPECT_EQ(ma.Arrangements, 16);
  ASSERT_FALSE(ma.Actions.empty());
  EXPECT_GT(ma.Wins, 0);
  EXPECT_EQ(ma.Actions, mb.Actions);
  // Equal win counts show that the two jobs agreed on the evidence too, not just on the move
  // chosen.
  EXPECT_EQ(ma.Wins, mb.Wins);
}

// With no hidden card there is only one arrangement to try, so one win out of one is the full
// count, and the move must be the one a plain search opens with.
TEST(SolverSupport, WithNothingFaceDownTheBestMoveIsTheFirstOfAFoundWin) {
  GameTests::TGameTable t;
  t.Deal(FreeCell, 1);
  // The automatic moves are run out first, so both searches start from a settled position.
  t.Settle();
  const std::string before = Fakes::TTable::Describe(t.Rules.Tableau[1]);
  const Framework::TBestMove m = Framework::TBestMoveJob(t.Rules, FairOptions).Run();
  const Solver::TSolution s = Solver::Solve(t.Rules, FairOptions.Limits);
  ASSERT_EQ(s.Result, TResult::Won);
  EXPECT_EQ(m.Arrangements, 1);
  EXPECT_EQ(m.Wins, 1);
  EXPECT_EQ(m.Actions, Framework::FirstMove(s.Actions));
  EXPECT_EQ(Fakes::TTable::Describe(t.Rules.Tableau[1]), before);
}

// Canfield: most deals are lost or out of reach of a small search; deal 3 is proven lost.
constexpr int Canfield = 3;
// A draw counts as found only when the search ends in a win within Limits, so a deal left
// undecided at 20,000 states is passed over like a lost one.
constexpr Framework::TWinnableOptions Budget{.MaxDraws = 20, .Jobs = 2,
                                             .Limits = {.MaxStates = 20'000, .MaxSeconds = 600}};

// Uses the same Limits as the drawing, so its result is comparable with what DrawWinnableDeal saw.
// It returns a value, which rules out ASSERT inside it.
Solver::TResult SolveDeal(int game, std::uint32_t number) {
  Games::TGameRules t;
  t.Game = game;
  EXPECT_TRUE(t.DealFrom(number));
  return Solver::Solve(t, Budget.Limits).Result;
}

TEST(SolverSupport, WinnableDealingPassesOverLostDealsToOneTheSolverWins) {
  ASSERT_EQ(SolveDeal(Canfield, 3), TResult::Lost);
  int told = 0;
  const Framework::TWinnableDeal d = Framework::DrawWinnableDeal(Canfield, 0, 3, Budget, nullptr, [&](int n) { told = n; });
  ASSERT_TRUE(d.Found);
  // The starting number is the first draw, so a count above 1 means that deal 3 was passed over.
  EXPECT_GT(d.Draws, 1);
  EXPECT_EQ(told, d.Draws);
  EXPECT_NE(d.Number, 3u);
  // An ordinary number: dealt again as any typed number, it is the same winnable deal.
  EXPECT_EQ(SolveDeal(Canfield, d.Number), TResult::Won);
}

TEST(SolverSupport, WinnableDealingTakesTheLastDrawWhenEveryDrawFails) {
  Framework::TWinnableOptions hopeless = Budget;
  // One position is too few to reach a win, so each draw fails and the full 20 are used up.
  hopeless.Limits.MaxStates = 1;
  const Framework::TWinnableDeal d = Framework::DrawWinnableDeal(Canfield, 0, 3, hopeless);
  EXPECT_FALSE(d.Found);
  EXPECT_EQ(d.Draws, 20);
  // The draws are the program's generator from the first number.
  Games::TGenerator g;
  g.Seed = 3;
  std::uint32_t last = 3;
  // The starting number 3 is draw 1, so twenty draws need only 19 numbers from the generator.
  for (int i = 1; i < 20; ++i) last = g.Random(2147483647u) + 1;
  EXPECT_EQ(d.Number, last);
  EXPECT_EQ(Framework::NoWinnableDealNotice(d.Draws), "No winnable deal found in 20 tries: dealt the last one");
}

TEST_F(SolverSupportTest, NewGameDealsTheChosenNumberAndRestartKeepsIt) {
  Main.Game = Canfield;
  Main.ApplyGameSettings();
  std::uint32_t asked = 0;
  // The hook receives a number made from the clock and may return another to deal; the text it
  // leaves in notice ends up in Main.Notice.
  Main.ChooseDealNumber = [&](std::uint32_t clock, std::string& notice) -> std::optional<std::uint32_t> {
    asked = clock;
    notice = Framework::NoWinnableDealNotice(20);
    return 777;
  };
  Main.Deal_MIClick();
  EXPECT_EQ(asked, Framework::ClockSeed(Fake.Clock.Utc));
  EXPECT_EQ(Main.GameNumber, 777);
  EXPECT_EQ(Main.Notice, "No winnable deal found in 20 tries: dealt the last one");
  const std::string dealt = Table();
  // This hook would deal number 1, so a restart that asked it would show up in GameNumber.
  Main.ChooseDealNumber = [](std::uint32_t, std::string&) -> std::optional<std::uint32_t> { return 1; };
  Main.Replay1Click();  // a stored number is dealt as it is
  EXPECT_EQ(Main.GameNumber, 777);
  EXPECT_EQ(Table(), dealt);
}

}  // namespace
