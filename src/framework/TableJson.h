#pragma once
// The table as JSON, as kardenza-cli prints it and the program dumps it for its tests:
// the counters, then every pile in creation order with its cards bottom to top.

#include <cstdint>
#include <string>

#include "games/GameRules.h"

namespace Framework {

std::string TableJson(const Games::TGameRules& rules, std::int64_t number, bool won);
// The pile field holding a pile ("Tableau[3]", "Waste", ...), or empty.
std::string FieldOf(const Games::TGameRules& rules, const Cardscmp::TDeck* pile);
// "TH" for the Ten of Hearts.
std::string CardText(int cardFace);

}  // namespace Framework
