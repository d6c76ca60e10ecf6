/*
 * Serialises a game by reading its rules and board and feeding one JSON writer in output order, so
 * each key must be followed at once by its value, object or array. The main function walks the
 * rules' piles, asks a helper which rules member points at each one, and turns card faces into
 * two-letter codes with another.
 */
#include "framework/TableJson.h"

#include <vector>

#include "framework/Json.h"
#include "games/Catalogue.h"

namespace Framework {

using namespace Cardscmp;

std::string CardText(int cardFace) {
  static constexpr std::string_view Ranks = "A23456789TJQK", Suits = "CDHS";
  const int r = RankOf(cardFace), s = SuitOf(cardFace);
  // Ranks and suits both count from 1, so this check keeps the indexes inside the strings: rank 10
  // with suit 3 reads Ranks[9] and Suits[2], giving "TH".
  if (r < 1 || r > 13 || s < 1 || s > 4) return "??";
  return {Ranks[static_cast<std::size_t>(r - 1)], Suits[static_cast<std::size_t>(s - 1)]};
}

// Compares pointers, and the first match wins: Binding stores one pile as both Waste and
// SmallPiles[1], and it is reported as "Waste".
std::string FieldOf(const Games::TGameRules& rules, const TDeck* pile) {
  if (!pile) return {};
  if (pile == rules.Waste) return "Waste";
  if (pile == rules.Stock) return "Stock";
  if (pile == rules.DrawFan) return "DrawFan";
  const auto find = [&](const auto& piles, const char* name, int size) -> std::string {
    // Slot 0 is skipped, and size is the last index read, so it must exist in the array.
    for (int i = 1; i <= size; ++i)
      if (piles[static_cast<std::size_t>(i)] == pile) return std::string(name) + "[" + std::to_string(i) + "]";
    return {};
  };
  for (const auto& [piles, name] :
       {std::pair{&rules.Tableau, "Tableau"}, {&rules.Foundation, "Foundation"}, {&rules.Reserve, "Reserve"},
        {&rules.PilesA, "PilesA"}, {&rules.PilesB, "PilesB"}, {&rules.PilesC, "PilesC"}, {&rules.PilesD, "PilesD"}})
    if (auto f = find(*piles, name, 52); !f.empty()) return f;
  return find(rules.SmallPiles, "SmallPiles", 12);
}

std::string TableJson(const Games::TGameRules& rules, std::int64_t number, bool won) {
  const TBoard& b = *rules.Board1;
  TJson j;
  j.BeginObject();
  j.Key("game").Value(rules.Game);
  j.Key("name").Value(Games::GameInfo(rules.Game).Name);
  j.Key("number").Value(static_cast<long long>(number));
  j.Key("score").Value(b.Score());
  j.Key("rotation_counter").Value(b.Rotation_Counter());
  j.Key("rotation_number").Value(b.Rotation_Number);
  j.Key("move_count").Value(b.MoveCount);
  j.Key("history_pos").Value(b.HistoryPos);
  j.Key("won").Value(won);
  j.Key("stuck").Value(rules.YouAreStuck());
  // Only a game that puts a push button on the table shows it (the play action "button").
  if (const TButtonControl* button = rules.GameButton) {
    j.Key("button").BeginObject();
    j.Key("caption").Value(button->Caption);
    // A hidden button is reported as disabled even while its own Enabled flag is set.
    j.Key("enabled").Value(button->Visible() && button->Enabled);
    j.EndObject();
  }
  j.Key("piles").BeginArray();
  for (const TDeck* d : rules.Decks()) {
    j.BeginObject();
    j.Key("id").Value(d->DeckID());
    j.Key("field");
    // The key is already written, so a pile without a field still needs a value: null.
    if (const std::string f = FieldOf(rules, d); f.empty())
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
    // The links run from the top card down, so the cards are collected first and written in
    // reverse.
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

}  // namespace Framework
