/*
 * Helpers for windows that list games. The combo is filled in name order with the game index kept
 * as item data, so ComboGame reads the choice from the data and never from the row number.
 */
#include "ui/RecordControls.h"

#include <QComboBox>
#include <QFrame>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "framework/GameSelection.h"
#include "games/Catalogue.h"

namespace Ui {

void FillGameCombo(QComboBox* combo, int game) {
  std::vector<int> games(Games::GameCount);
  for (int g = 0; g < Games::GameCount; ++g) games[static_cast<std::size_t>(g)] = g;
  // Indices are sorted, not names; being stable, the sort leaves games whose names compare equal
  // in index order.
  std::stable_sort(games.begin(), games.end(), [](int a, int b) {
    return Framework::CompareListText(Games::GameInfo(a).Name, Games::GameInfo(b).Name) < 0;
  });
  combo->clear();
  for (const int g : games) {
    const std::string_view name = Games::GameInfo(g).Name;
    combo->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), g);
  }
  // findData gives -1 for an unknown game, which clears the selection; ComboGame then also returns
  // -1.
  combo->setCurrentIndex(combo->findData(game));
}

int ComboGame(const QComboBox* combo) {
  const QVariant data = combo->currentData();
  return data.isValid() ? data.toInt() : -1;
}

QFrame* Bevel(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

char LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

}  // namespace Ui
