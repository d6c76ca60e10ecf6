#include "ui/HostWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "engine/Card.h"
#include "engine/Deck.h"
#include "games/Sandbox.h"
#include "ui/DeckForm.h"

namespace Ui {

using namespace Cardscmp;

THostWindow::THostWindow(unsigned seed, QWidget* parent) : QMainWindow(parent), Plat(this) {
  setWindowTitle(QStringLiteral("Kardenza"));

  BoardWidget = new TBoardView(this);
  BoardWidget->setObjectName(QStringLiteral("Board1"));
  setCentralWidget(BoardWidget);

  Table = std::make_unique<TForm>(Plat.Platform(BoardWidget));
  // The 104 cards first, created once for the whole run; then the table under them.
  for (int id = 1; id <= 104; ++id) {
    TCard* card = Table->Create<TCard>();
    card->CardID = id;
    card->SetCardFace(CardFaceOfID(id));
    card->Hide();
  }
  BoardModel = Table->Create<TBoard>();
  BoardWidget->SetForm(Table.get());

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("Options_MI"));
  QAction* deck = options->addAction(QStringLiteral("&Deck..."), this, &THostWindow::Deck_MIClick);
  deck->setObjectName(QStringLiteral("Deck_MI"));
  options->addSeparator();
  QAction* exit = options->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
  exit->setObjectName(QStringLiteral("Exit_MI"));

  CardCountLabel = new QLabel(menuBar());
  CardCountLabel->setObjectName(QStringLiteral("CardCount"));
  CardCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CardCountLabel->setContentsMargins(0, 0, 6, 0);
  // As wide as the widest count, so the menu bar does not shift while the pointer moves.
  CardCountLabel->setMinimumWidth(
      CardCountLabel->fontMetrics().horizontalAdvance(QString::fromStdString(CardCountText(888))) + 12);
  menuBar()->setCornerWidget(CardCountLabel, Qt::TopRightCorner);
  connect(BoardWidget, &TBoardView::CardCountChanged, CardCountLabel, &QLabel::setText);

  Games::DealSandbox(*Table, *BoardModel, seed);
  resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

THostWindow::~THostWindow() {
  // The table goes before its view, which it still tells about every control it frees.
  BoardWidget->SetForm(nullptr);
  Table.reset();
}

void THostWindow::Deck_MIClick() {
  if (BoardModel->Busy) return;
  Back = RunDeckCommand(*Table, Back, CustBackFile, this);
}

}  // namespace Ui
