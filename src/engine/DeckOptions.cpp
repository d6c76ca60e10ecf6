#include "engine/DeckOptions.h"

#include "engine/Card.h"

namespace Cardscmp {

std::optional<TGridCell> CellOfBack(int back) {
  if (back < 1 || back > DeckGridColumns * DeckGridRows) return std::nullopt;
  return TGridCell{(back - 1) / DeckGridColumns, (back - 1) % DeckGridColumns};
}

TDeckPreselection PreselectDeck(int back, bool customLoaded) {
  TDeckPreselection p;
  p.Old = back;
  p.Back = back;
  if (back == CustomBackNumber) {
    if (customLoaded)
      p.CustomPage = true;
    else
      p.Back = 1;  // nothing to show: back to the first built-in back, no cell picked
  } else {
    p.Cell = CellOfBack(back);
  }
  return p;
}

int BackOnOk(const TDeckPreselection& start, bool customPageActive, bool customLoaded,
             std::optional<TGridCell> cell) {
  if (customPageActive && customLoaded) return CustomBackNumber;
  if (cell) return BackOfCell(*cell);
  // Nothing picked in the grid: a back it does not offer (13) stays as it is.
  return start.Back == CustomBackNumber ? 1 : start.Back;
}

void ApplyCardBack(TForm& form, int back) {
  for (TCard* card : form.CardList()) {
    card->SetCardBack(back);
    card->Invalidate();
  }
}

}  // namespace Cardscmp
