/*
 * Turns short card texts into cards on piles and back. Laying splits the text into words, parses
 * each into a card face, looks for the first card of that face without a host pile and puts it on
 * top, so the words run from bottom to top. Describing walks the pile downwards and reverses the
 * result.
 */
#include "support/TableBuilder.h"

#include <sstream>
#include <stdexcept>

namespace Fakes {

using namespace Cardscmp;

namespace {
// A character's position plus one is its rank or suit number, so the order in both strings
// matters: "7C" is found at 6 and 0 and becomes rank 7, suit 1.
constexpr std::string_view Ranks = "A23456789TJQK";
constexpr std::string_view Suits = "CDHS";
}  // namespace

int ParseCardFace(std::string_view text) {
  if (text.size() != 2) return 0;
  const auto r = Ranks.find(text[0]);
  const auto s = Suits.find(text[1]);
  if (r == std::string_view::npos || s == std::string_view::npos) return 0;
  return MakeCardFace(static_cast<int>(s) + 1, static_cast<int>(r) + 1);
}

std::string CardText(int cardFace) {
  const int r = RankOf(cardFace), s = SuitOf(cardFace);
  if (r < 1 || r > 13 || s < 1 || s > 4) return "??";
  return {Ranks[r - 1], Suits[s - 1]};
}

// Fake is declared before Form, so it exists when the form takes its services and is destroyed
// after the form.
TTable::TTable() : Form(std::make_unique<TForm>(Fake.Get())) {
  Board = Form->Create<TBoard>();
  for (int i = 0; i < 104; ++i) {
    TCard* c = Form->Create<TCard>();
    c->CardID = i + 1;
    c->SetCardFace(CardFaceOfID(i + 1));
    c->Hide();
    Cards[i] = c;
  }
}

TTable::~TTable() = default;

TDeck* TTable::Pile(int left, int top, int gshift, int vshift) {
  TDeck* d = Form->Create<TDeck>();
  d->SetPos(left, top);
  d->SetGShift(gshift);
  d->SetVShift(vshift);
  d->SetHostBoard(Board);
  return d;
}

TCard* LooseCard(TForm& form, std::string_view value, bool faceUp) {
  const int face = ParseCardFace(value);
  if (!face) throw std::invalid_argument("bad card text: " + std::string(value));
  for (TCard* c : form.CardList()) {
    if (c->CardFace() != face || c->HostDeck) continue;
    c->SetFace(faceUp);  // in no pile: nothing is recorded
    return c;
  }
  throw std::invalid_argument("no free card: " + std::string(value));
}

void LayCards(TForm& form, TDeck* pile, std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string word;
  while (in >> word) {
    // "8H*" has a third character and lies face up, "8H" lies face down; the star is cut off
    // before parsing. A bad word throws and leaves the earlier cards on the pile.
    const bool up = word.size() == 3 && word[2] == '*';
    TCard* c = LooseCard(form, std::string_view(word).substr(0, 2), up);
    pile->AddCard(c);
    c->Show();
    c->BringToFront();
  }
}

TCard* TTable::Loose(std::string_view value, bool faceUp) { return LooseCard(*Form, value, faceUp); }

void TTable::Lay(TDeck* pile, std::string_view text) { LayCards(*Form, pile, text); }

std::string TTable::Describe(const TDeck* pile) {
  std::string out;
  std::vector<const TCard*> cards;
  for (const TCard* c = pile->TopCard(); c; c = c->Below) cards.push_back(c);
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    if (!out.empty()) out += ' ';
    out += CardText((*it)->CardFace());
    if ((*it)->Face()) out += '*';
  }
  return out;
}

}  // namespace Fakes
