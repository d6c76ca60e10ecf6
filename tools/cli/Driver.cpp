#include "cli/Driver.h"

#include <charconv>

#include "cli/Json.h"

namespace Cli {

using namespace Cardscmp;

std::string CardText(int cardFace) {
  static constexpr std::string_view Ranks = "A23456789TJQK", Suits = "CDHS";
  const int r = RankOf(cardFace), s = SuitOf(cardFace);
  if (r < 1 || r > 13 || s < 1 || s > 4) return "??";
  return {Ranks[static_cast<std::size_t>(r - 1)], Suits[static_cast<std::size_t>(s - 1)]};
}

TDriver::TDriver(const TOptions& options) : Main(Platform.Platform(), Store, Framework::TDataFiles{}) {
  Platform.Dialogs.EmptyColAnswer = options.EmptyColAnswer;
  Platform.Dialogs.KingAnswer = options.KingAnswer;
  Main.Board1->WarnEnabled = false;  // a refused drop keeps the selection, silently
}

bool TDriver::Deal(int game, std::int32_t number, std::string& error) {
  if (!Games::IsGame(game)) {
    error = "game must be 0..159";
    return false;
  }
  if (!Games::TGameRules::HasSetup(game)) {
    error = "game " + std::to_string(game) + " (" + std::string(Games::GameInfo(game).Name) +
            ") is not built yet";
    return false;
  }
  Main.Game = game;
  Main.ApplyGameSettings();
  Main.GameNumber = number;
  Main.UseStoredNumber = 1;
  Main.Deal_MIClick();
  return true;
}

void TDriver::Settle() {
  TBoard& b = *Main.Board1;
  for (int i = 0; i < 1000 && b.RuleTimer().Enabled(); ++i) {
    const auto size = b.History.size();
    const int pos = b.HistoryPos;
    const bool stuck = Main.YouAreStuck();
    Platform.Tick();
    if (b.History.size() == size && b.HistoryPos == pos && Main.YouAreStuck() == stuck) break;
  }
}

bool TDriver::Apply(const std::string& action, std::string& error) {
  const auto colon = action.find(':');
  const std::string verb = action.substr(0, colon);
  TDeck* pile = nullptr;
  if (colon != std::string::npos) {
    const std::string arg = action.substr(colon + 1);
    int id = 0;
    const auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), id);
    if (ec != std::errc() || p != arg.data() + arg.size() || !(pile = Main.FindDeck(id))) {
      error = "no pile " + arg + " in " + action;
      return false;
    }
  }
  const bool needsPile = verb == "click" || verb == "dbl" || verb == "ctrl" || verb == "right";
  if (needsPile != (pile != nullptr)) {
    error = "bad action: " + action;
    return false;
  }
  if (verb == "click") {
    pile->Click();
  } else if (verb == "dbl") {
    pile->Click();
    pile->DblClick();
  } else if (verb == "ctrl") {
    pile->Click();
    if (TCard* top = pile->TopCard()) top->AutoMove();
  } else if (verb == "right") {
    if (TCard* top = pile->TopCard()) {
      top->MouseDown(TMouseButton::Right, {}, 0, 0);
      top->MouseUp(TMouseButton::Right, {}, 0, 0);
    }
  } else if (verb == "tick") {
    Platform.Tick();
  } else if (verb == "settle") {
    Settle();
  } else if (verb == "undo") {
    Main.MenuRefresh();
    Main.NewUndo1Click();
  } else if (verb == "redo") {
    Main.MenuRefresh();
    Main.NewRedo1Click();
  } else if (verb == "hint") {
    Main.ShowNextMove1Click();
  } else if (verb == "newgame") {
    Main.Deal_MIClick();
  } else if (verb == "restart") {
    Main.Replay1Click();
  } else {
    error = "unknown action: " + action;
    return false;
  }
  return true;
}

std::string TDriver::FieldOf(const TDeck* pile) const {
  if (!pile) return {};
  if (pile == Main.Waste) return "Waste";
  if (pile == Main.Stock) return "Stock";
  if (pile == Main.DrawFan) return "DrawFan";
  const auto find = [&](const auto& piles, const char* name, int size) -> std::string {
    for (int i = 1; i <= size; ++i)
      if (piles[static_cast<std::size_t>(i)] == pile) return std::string(name) + "[" + std::to_string(i) + "]";
    return {};
  };
  for (const auto& [piles, name] :
       {std::pair{&Main.Tableau, "Tableau"}, {&Main.Foundation, "Foundation"}, {&Main.Reserve, "Reserve"},
        {&Main.PilesA, "PilesA"}, {&Main.PilesB, "PilesB"}, {&Main.PilesC, "PilesC"}, {&Main.PilesD, "PilesD"}})
    if (auto f = find(*piles, name, 52); !f.empty()) return f;
  return find(Main.SmallPiles, "SmallPiles", 12);
}

std::string TDriver::TableJson() const {
  const TBoard& b = *Main.Board1;
  TJson j;
  j.BeginObject();
  j.Key("game").Value(Main.Game);
  j.Key("name").Value(Games::GameInfo(Main.Game).Name);
  j.Key("number").Value(static_cast<long long>(Main.GameNumber));
  j.Key("score").Value(b.Score());
  j.Key("rotation_counter").Value(b.Rotation_Counter());
  j.Key("rotation_number").Value(b.Rotation_Number);
  j.Key("move_count").Value(b.MoveCount);
  j.Key("history_pos").Value(b.HistoryPos);
  j.Key("won").Value(Main.WonCount > 0);
  j.Key("stuck").Value(Main.YouAreStuck());
  j.Key("piles").BeginArray();
  for (const TDeck* d : Main.Decks()) {
    j.BeginObject();
    j.Key("id").Value(d->DeckID());
    j.Key("field");
    if (const std::string f = FieldOf(d); f.empty())
      j.Null();
    else
      j.Value(f);
    j.Key("left").Value(d->Left());
    j.Key("top").Value(d->Top());
    j.Key("gshift").Value(d->GShift());
    j.Key("vshift").Value(d->VShift());
    j.Key("show_empty").Value(d->ShowEmpty());
    j.Key("card_val").Value(d->CardVal);
    j.Key("tag").Value(d->Tag);
    j.Key("deck_tag").Value(d->DeckTag);
    j.Key("cards").BeginArray();
    std::vector<const TCard*> cards;
    for (const TCard* c = d->TopCard(); c; c = c->Below) cards.push_back(c);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
      j.BeginObject();
      j.Key("id").Value((*it)->CardID);
      j.Key("card").Value(CardText((*it)->CardFace()));
      j.Key("up").Value((*it)->Face());
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
  return j.Text();
}

std::string TDriver::HintsJson() {
  Main.BuildHints();
  const TBoard& b = *Main.Board1;
  TJson j;
  j.BeginArray();
  for (int i = 0; i < b.HintCount; ++i) {
    const THint& h = b.Hints[static_cast<std::size_t>(i)];
    j.BeginObject();
    j.Key("dest").Value(h.Dest->DeckID());
    j.Key("card").Value(h.Card->CardID);
    j.EndObject();
  }
  j.EndArray();
  Main.Board1->HintCount = 0;  // a listing is not a shown hint
  return j.Text();
}

}  // namespace Cli
