/*
 * Puts a ranked table beside a game drop-down and criterion radio buttons in a dialog of fixed
 * size. The form's one Records::TTopScores is the shared state: the two slots change its game or
 * criterion, then Refilled resets the table model. The model stores no rows and reads each cell
 * from that object when the view asks, so a change to the scores needs a reset to reach the
 * screen. The sizes are worked out from the font once, at the end of the constructor, when the
 * controls exist.
 */
#include "ui/TopScoresWindow.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/Main_F.h"
#include "ui/RecordControls.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string GameName(int game) { return Framework::TMain_F::LogGameName(game); }

}  // namespace

// The ranked rows straight from the rules; the header row is the grid's header.
class TTopScoresModel : public QAbstractTableModel {
 public:
  TTopScoresModel(const Records::TTopScores& scores, QObject* parent) : QAbstractTableModel(parent), Scores(scores) {}

  // Row 0 of the scores holds the column titles, so the view has one row fewer: a RowCount() of 11
  // gives 10. A valid parent gets 0 because the cells of a flat table have no children.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Scores.RowCount() - 1; }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : Records::TopScoreColumnCount;
  }
  // Adds 1 to step over the title row, so view row 0 reads scores row 1. Roles other than the
  // display text get an empty value; colours and alignment are the delegate's.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return Q(Scores.DrawnText(index.row() + 1, index.column()));
  }
  // Titles go through Tr at each request, so they follow the language current at that time.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return Tr(Scores.CellText(0, section));
  }
  // Makes the view drop what it holds and ask again for the row count and the texts.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  // A reference, not a copy: later calls see the game and criterion the form has set since.
  const Records::TTopScores& Scores;
};

namespace {

// Black on white, 2 pixels in from the cell's top left.
class TTopScoresDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Paints the whole cell without the base class, so style, selection and focus marks never show.
  // The painter is shared between cells, hence the save and restore around the pen and font
  // changes.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->fillRect(option.rect, Qt::white);
    p->setPen(Qt::black);
    p->setFont(option.font);
    // Takes 2 pixels on the left and 1 on the right, so a 60 pixel cell leaves 57 for text; a
    // longer name is cut with an ellipsis.
    const QRect text = option.rect.adjusted(2, 2, -1, 0);
    p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    p->restore();
  }
};

}  // namespace

THiscoreForm::THiscoreForm(Framework::TMain_F& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      Scores(main.Players, main.Game, LocaleDecimalSeparator()) {
  // Object names are keys for the translation, which looks a control up as "HiscoreForm.Label1";
  // renaming one cuts it off from its language file entry.
  setObjectName(QStringLiteral("HiscoreForm"));

  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  Model = new TTopScoresModel(Scores, this);
  StringGrid1->setModel(Model);
  StringGrid1->setItemDelegate(new TTopScoresDelegate(StringGrid1));
  StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setFocusPolicy(Qt::NoFocus);
  // No scroll bars are needed because FitLayout makes the grid tall enough for TopScoreRows rows.
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setSectionsClickable(false);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StringGrid1->horizontalHeader()->setHighlightSections(false);
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Matches the delegate's white, so that parts of the grid without cells do not take the theme's
  // colour.
  QPalette white = StringGrid1->palette();
  white.setColor(QPalette::Base, Qt::white);
  StringGrid1->setPalette(white);

  Label1 = new QLabel(QStringLiteral("Game"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ComboBox1->setMaxVisibleItems(25);
  Label1->setBuddy(ComboBox1);
  FillGameCombo(ComboBox1, main.Game);

  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  CriterionGroup = new QButtonGroup(this);
  auto* radios = new QVBoxLayout(RadioGroup1);
  for (int i = 0; i < Records::TopScoreCriterionCount; ++i) {
    auto* radio = new QRadioButton(Q(Records::TopScoreCriterionItems[static_cast<std::size_t>(i)]), RadioGroup1);
    radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
    // The button's id is the criterion's number, which RadioGroup1Click casts back to the enum.
    // The order of the items must therefore match the enum's.
    CriterionGroup->addButton(radio, i);
    radios->addWidget(radio);
    Criteria[static_cast<std::size_t>(i)] = radio;
  }
  Criteria[static_cast<std::size_t>(Scores.Criterion())]->setChecked(true);

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);

  // activated fires for the user's choice only, not when code sets the index.
  connect(ComboBox1, &QComboBox::activated, this, &THiscoreForm::ComboBox1Change);
  connect(CriterionGroup, &QButtonGroup::idClicked, this, &THiscoreForm::RadioGroup1Click);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  FitLayout();
  Refilled();
}

THiscoreForm::~THiscoreForm() = default;

// Sizes the columns from sample texts, then the grid, then stacks the controls to its right, and
// last fixes the window around both. It reads size hints, so the controls must already have their
// texts.
void THiscoreForm::FitLayout() {
  const QFontMetrics fm = StringGrid1->fontMetrics();
  const auto w = [&fm](const char* s) { return fm.horizontalAdvance(QString::fromLatin1(s)); };
  const int line = StringGrid1->showGrid() ? 1 : 0;
  const int widths[Records::TopScoreColumnCount] = {w(Records::TopScoreRankSample), w(Records::TopScorePlayerSample),
                                                    w(Records::TopScoreValueSample)};
  int gridWidth = 0;
  for (int c = 0; c < Records::TopScoreColumnCount; ++c) {
    StringGrid1->horizontalHeader()->resizeSection(c, widths[c] + line);
    gridWidth += widths[c] + line;
  }
  const int rowHeight = fm.size(Qt::TextSingleLine, QStringLiteral("T")).height() + 4;
  StringGrid1->verticalHeader()->setMinimumSectionSize(rowHeight);
  StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
  const int headerHeight = std::max(StringGrid1->horizontalHeader()->sizeHint().height(), rowHeight);
  StringGrid1->horizontalHeader()->setFixedHeight(headerHeight);
  const int frame = 2 * StringGrid1->frameWidth();
  // With a header of 24, ten rows of 20 and a frame of 2 in total, this gives 226.
  const int gridHeight = headerHeight + Records::TopScoreRows * rowHeight + frame;

  constexpr int margin = 8, gap = 12;
  StringGrid1->setGeometry(margin, margin, gridWidth + frame, gridHeight);
  const int left = margin + gridWidth + frame + gap;
  const int column =
      std::max({ComboBox1->sizeHint().width(), RadioGroup1->sizeHint().width(), Button1->sizeHint().width()});
  int y = margin;
  Label1->setGeometry(left, y, column, Label1->sizeHint().height());
  y += Label1->sizeHint().height() + 2;
  ComboBox1->setGeometry(left, y, column, ComboBox1->sizeHint().height());
  y += ComboBox1->sizeHint().height() + gap;
  RadioGroup1->setGeometry(left, y, column, RadioGroup1->sizeHint().height());
  y += RadioGroup1->sizeHint().height() + gap;
  const int buttonHeight = Button1->sizeHint().height();
  // The button lines up with the grid's bottom edge unless the controls above reach lower. With a
  // grid of 226 and a button of 25 that is 209; if y is already 230, the button goes to 230 and
  // the window grows to 263.
  const int okTop = std::max(y, margin + gridHeight - buttonHeight);
  Button1->setGeometry(left + column - Button1->sizeHint().width(), okTop, Button1->sizeHint().width(), buttonHeight);
  setFixedSize(left + column + margin, std::max(margin + gridHeight, okTop + buttonHeight) + margin);
}

void THiscoreForm::Refilled() { Model->Reset(); }

// Ignores the index and takes the game from the combo box; a negative result leaves table and
// caption as they are. Only Scores gets the new game, not the main window.
void THiscoreForm::ComboBox1Change(int) {
  const int game = ComboGame(ComboBox1);
  if (game < 0) return;
  Scores.SetGame(game);
  setWindowTitle(Tr(Records::HiScoresCaption(GameName(game))));
  Refilled();
}

// The range check comes before the cast, so no id outside the enum reaches the scores.
void THiscoreForm::RadioGroup1Click(int criterion) {
  if (criterion < 0 || criterion >= Records::TopScoreCriterionCount) return;
  Scores.SetCriterion(static_cast<Records::TTopScoreCriterion>(criterion));
  Refilled();
}

// Centres the window in the screen area left free by task bars, again at each showing, and gives
// OK the keyboard.
void THiscoreForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  Button1->setFocus();
}

// The constructor sets no caption, so it is set here before exec, which blocks until the dialog
// closes.
void ShowHiScores(Framework::TMain_F& main, QWidget* parent) {
  THiscoreForm form(main, parent);
  form.setWindowTitle(Tr(Records::HiScoresCaption(GameName(main.Game))));
  form.exec();
}

}  // namespace Ui
