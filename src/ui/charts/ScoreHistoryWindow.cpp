/*
 * Charts a player's scores in one game, with their average and a graph of averages, in a modal
 * tool window. History holds the chosen player, game and count and supplies the series; the
 * handlers for these pass the choice to it and then call Draw, which rebuilds the curves and axes
 * from what it returns. The label check boxes change visibility alone and need no redraw. The
 * constructor builds the controls, connects them and then runs the same routines once, so that the
 * first picture matches the boxes. A static initialiser registers ShowNow as the way to open the
 * window.
 */
#include "ui/charts/ScoreHistoryWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "framework/Main_F.h"
#include "ui/LateModules.h"
#include "ui/RecordControls.h"

namespace Ui {

namespace {

// Passes the length along because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QList<QPointF> Points(const Records::TChartSeries& series) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(series.Points.size()));
  for (const Records::TChartPoint& p : series.Points) points.append(QPointF(p.X, p.Y));
  return points;
}

// The series has no parent yet; the chart takes ownership when it is added. Labels show the y
// value alone and, unclipped, may run past the edge of the plot.
QLineSeries* LineSeries(std::string_view name, QColor colour, qreal width) {
  auto* series = new QLineSeries;
  series->setName(Q(name));
  QPen pen(colour);
  pen.setWidthF(width);
  series->setPen(pen);
  series->setPointLabelsFormat(QStringLiteral("@yPoint"));
  series->setPointLabelsClipping(false);
  return series;
}

// While the hourglass shows.
class TBusyCursor {
 public:
  // Qt keeps override cursors on a stack, so each push needs one pop. The destructor does it on
  // every way out of the scope, early returns included.
  TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  // A copy would pop a cursor that it had not pushed.
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

// History comes first, in the initialiser list, because the player and game boxes below are filled
// from it.
TdgGraph::TdgGraph(Framework::TMain_F& main, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      History(main.Players, main.Files.Log(), main.Game) {
  setObjectName(QStringLiteral("dgGraph"));
  setWindowTitle(Q(Records::ScoreHistoryCaption));

  PlayerLabel = new QLabel(QStringLiteral("Player"), this);
  PlayerLabel->setObjectName(QStringLiteral("PlayerLabel"));
  Player_CB = new QComboBox(this);
  Player_CB->setObjectName(QStringLiteral("Player_CB"));
  Player_CB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Keeps the box at least about 16 characters wide, even when the names are short.
  Player_CB->setMinimumContentsLength(16);
  PlayerLabel->setBuddy(Player_CB);
  for (const std::string& name : History.PlayerNames()) Player_CB->addItem(QString::fromStdString(name));
  Player_CB->setCurrentIndex(History.InitialPlayer());
  GameLabel = new QLabel(QStringLiteral("Game"), this);
  GameLabel->setObjectName(QStringLiteral("GameLabel"));
  Game_CB = new QComboBox(this);
  Game_CB->setObjectName(QStringLiteral("Game_CB"));
  Game_CB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Game_CB->setMaxVisibleItems(25);
  GameLabel->setBuddy(Game_CB);
  FillGameCombo(Game_CB, History.Game());

  // The chart: no title, the legend on top in reverse order, a coloured plot area.
  Chart = new QChart;
  Chart->setObjectName(QStringLiteral("Chart"));
  Chart->legend()->setAlignment(Qt::AlignTop);
  Chart->legend()->setReverseMarkers(true);
  Chart->setPlotAreaBackgroundBrush(QColor(0xf6, 0xf4, 0xe6));
  Chart->setPlotAreaBackgroundVisible(true);
  Chart->setBackgroundRoundness(0);
  Chart->setMargins(QMargins(6, 4, 10, 4));
  Series1 = LineSeries(Records::ScoreValuesName, QColor(0x00, 0x80, 0x00), 1);
  Series1->setObjectName(QStringLiteral("Series1"));
  Series2 = LineSeries(Records::AverageScoreName, QColor(0xd0, 0x20, 0x20), 2);
  Series2->setObjectName(QStringLiteral("Series2"));
  Series3 = LineSeries(Records::GraphOfAveragesName, QColor(0x20, 0x40, 0xd0), 2);
  Series3->setObjectName(QStringLiteral("Series3"));
  // An unseen series of at most one point that carries the label of the average. Labels on Series2
  // itself would put a number at each of its points.
  AverageMark = new QScatterSeries;
  AverageMark->setObjectName(QStringLiteral("AverageMark"));
  AverageMark->setMarkerSize(1);
  AverageMark->setColor(Qt::transparent);
  AverageMark->setBorderColor(Qt::transparent);
  AverageMark->setPointLabelsFormat(QStringLiteral("@yPoint"));
  // Ties the number to the average line by colour, so Series2 must exist by now.
  AverageMark->setPointLabelsColor(Series2->pen().color());
  AverageMark->setPointLabelsClipping(false);
  AxisX = new QValueAxis;
  AxisX->setObjectName(QStringLiteral("AxisX"));
  AxisX->setLabelFormat(QStringLiteral("%i"));
  AxisY = new QValueAxis;
  AxisY->setObjectName(QStringLiteral("AxisY"));
  AxisY->setLabelFormat(QStringLiteral("%i"));
  AxisY->setLineVisible(false);
  Chart->addAxis(AxisX, Qt::AlignBottom);
  Chart->addAxis(AxisY, Qt::AlignLeft);
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{Series1, Series2, Series3, AverageMark}) {
    // Order matters: Qt attaches an axis to a series just when both already belong to the chart.
    Chart->addSeries(s);
    s->attachAxis(AxisX);
    s->attachAxis(AxisY);
  }
  // Legend markers come into being with addSeries, so this has to follow the loop. It keeps the
  // helper series out of the legend.
  for (QLegendMarker* marker : Chart->legend()->markers(AverageMark)) marker->setVisible(false);
  Chart1 = new QChartView(Chart, this);
  Chart1->setObjectName(QStringLiteral("Chart1"));
  Chart1->setRenderHint(QPainter::Antialiasing);
  Chart1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Chart1->setLineWidth(2);
  Chart1->setMinimumSize(720, 420);

  CheckBox1 = new QCheckBox(QStringLiteral("&Show score values"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("Show average score value"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  cbShowRes = new QCheckBox(QStringLiteral("Show scores of &last"), this);
  cbShowRes->setObjectName(QStringLiteral("cbShowRes"));
  edResCount = new QLineEdit(Q(Records::ScoreCountText), this);
  edResCount->setObjectName(QStringLiteral("edResCount"));
  // Stops pasted letters, which don't pass the key filter. An empty field is allowed, so the user
  // can clear it and type anew.
  edResCount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edResCount));
  edResCount->setFixedWidth(edResCount->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  edResCount->installEventFilter(this);
  // The up-down control: two arrow buttons stacked beside the field.
  UpDown1 = new QWidget(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  auto arrow = [this](const char* name, Qt::ArrowType type) {
    auto* b = new QToolButton(UpDown1);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    // Holding an arrow down repeats its click, so the count keeps stepping.
    b->setAutoRepeat(true);
    // Each arrow gets half the field's height, so the pair lines up with it: a field of 22 gives
    // 11 each.
    b->setFixedSize(16, edResCount->sizeHint().height() / 2);
    return b;
  };
  UpDown1Up = arrow("UpDown1Up", Qt::UpArrow);
  UpDown1Down = arrow("UpDown1Down", Qt::DownArrow);
  GamesLabel = new QLabel(QStringLiteral("games"), this);
  GamesLabel->setObjectName(QStringLiteral("GamesLabel"));
  Bevel1 = Bevel(this, "Bevel1");
  Bevel2 = Bevel(this, "Bevel2");
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(PlayerLabel);
  top->addWidget(Player_CB);
  top->addSpacing(16);
  top->addWidget(GameLabel);
  top->addWidget(Game_CB);
  top->addStretch(1);
  auto* upDown = new QVBoxLayout(UpDown1);
  upDown->setContentsMargins(0, 0, 0, 0);
  upDown->setSpacing(0);
  upDown->addWidget(UpDown1Up);
  upDown->addWidget(UpDown1Down);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(CheckBox1);
  bottom->addSpacing(12);
  bottom->addWidget(CheckBox2);
  bottom->addSpacing(12);
  bottom->addWidget(cbShowRes);
  bottom->addWidget(edResCount);
  bottom->addWidget(UpDown1);
  bottom->addWidget(GamesLabel);
  bottom->addStretch(1);
  bottom->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(top);
  layout->addWidget(Bevel1);
  layout->addWidget(Chart1, 1);
  layout->addWidget(Bevel2);
  layout->addLayout(bottom);
  // Holds the window to the size its contents ask for; the user can't resize it, and it follows if
  // a combo box grows.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The activated signal comes from the user's choice and not from setCurrentIndex, so filling the
  // boxes from code doesn't start a redraw.
  connect(Player_CB, &QComboBox::activated, this, &TdgGraph::Player_CBChange);
  connect(Game_CB, &QComboBox::activated, this, &TdgGraph::Game_CBChange);
  connect(cbShowRes, &QCheckBox::clicked, this, &TdgGraph::cbShowResClick);
  // Unlike activated, textChanged also fires when code sets the text; the arrows depend on that.
  connect(edResCount, &QLineEdit::textChanged, this, &TdgGraph::edResCountChange);
  connect(CheckBox1, &QCheckBox::clicked, this, &TdgGraph::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::clicked, this, &TdgGraph::CheckBox2Click);
  connect(UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1Click(1); });
  connect(UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1Click(-1); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  // No signal has fired yet, so the look of the field and the labels is set by hand. Draw comes
  // last and fills the empty chart.
  CountFieldLook();
  CheckBox1Click();
  CheckBox2Click();
  Draw();
}

TdgGraph::~TdgGraph() = default;

// Replaces all the points and both ranges and keeps nothing from the last drawing, so it can
// follow any change to History.
void TdgGraph::Draw() {
  const Records::TScoreSeries& s = History.Series();
  Series1->replace(Points(s.Values));
  // A line of one point draws nothing: a lone deal shows as a dot.
  Series1->setPointsVisible(s.Values.Points.size() == 1);
  Series2->replace(Points(s.Average));
  Series3->replace(Points(s.Moving));
  QList<QPointF> mark;
  // The label stands at the left end of the average line; with no deals the mark is emptied too,
  // and no old number stays behind.
  if (!s.Average.Points.empty()) mark.append(QPointF(s.Average.Points.front().X, s.Average.Points.front().Y));
  AverageMark->replace(mark);

  // The axes span the deals and every value drawn; an empty chart keeps axes of its own.
  const qsizetype n = static_cast<qsizetype>(s.Values.Points.size());
  // The range for an empty chart, which has no values to measure.
  double low = 0, high = 100;
  if (n > 0) {
    // Starts from a real value and not from 0, so scores between 500 and 900 fill the height
    // instead of being squeezed into its upper part.
    low = high = s.Values.Points.front().Y;
    for (const Records::TChartSeries* series : {&s.Values, &s.Average, &s.Moving})
      for (const Records::TChartPoint& p : series->Points) {
        low = std::min(low, p.Y);
        high = std::max(high, p.Y);
      }
    // Leaves 6 percent free above and below: 500 to 900 becomes 476 to 924. If all values are
    // equal there is no height to take a share of, so 700 gets 690 to 710 and the range can't
    // collapse to nothing.
    const double pad = high > low ? (high - low) * 0.06 : 10;
    low -= pad;
    high += pad;
  }
  AxisY->setRange(low, high);
  // Widens the range to round numbers, which suits the labels as they are printed without
  // decimals.
  AxisY->applyNiceNumbers();
  // At least 2, so that the axis from 1 has a length even with one deal or none.
  const double last = std::max<double>(static_cast<double>(n), 2);
  AxisX->setRange(1, last);
  // Up to 10 deals get a tick each: 5 deals give 5 ticks on 1 to 5, one apart. Beyond that the
  // steps turn fractional, as 30 deals over 11 ticks would be 2.9 apart, so the next line picks
  // round ones.
  AxisX->setTickCount(static_cast<int>(std::clamp<double>(last, 2, 11)));
  if (last > 10) AxisX->applyNiceNumbers();
}

// Reads the check box itself, so it has to run after the box has changed. While off, the field
// takes the button colour and looks as inactive as it is.
void TdgGraph::CountFieldLook() {
  const bool on = cbShowRes->isChecked();
  edResCount->setEnabled(on);
  UpDown1->setEnabled(on);
  QPalette palette = edResCount->palette();
  palette.setColor(QPalette::Base, on ? QGuiApplication::palette().color(QPalette::Base)
                                      : QGuiApplication::palette().color(QPalette::Button));
  edResCount->setPalette(palette);
}

void TdgGraph::Player_CBChange(int index) {
  // A combo box gives -1 for no choice.
  if (index < 0) return;
  // Lives to the end of the function, so the hourglass covers both the new calculation and the
  // redraw.
  TBusyCursor busy;
  History.PlayerChange(index);
  Draw();
}

// The row from the signal is ignored; ComboGame reads the game from the box. A negative answer
// leaves the chart as it is.
void TdgGraph::Game_CBChange(int) {
  const int game = ComboGame(Game_CB);
  if (game < 0) return;
  TBusyCursor busy;
  History.GameChange(game);
  Draw();
}

void TdgGraph::cbShowResClick() {
  CountFieldLook();
  // The count goes in before the switch, because edits made while the box was off were not passed
  // on. History then has the present number when the limit takes effect.
  History.SetCountText(edResCount->text().toStdString());
  History.SetShowLast(cbShowRes->isChecked());
  Draw();
}

void TdgGraph::edResCountChange(const QString& text) {
  // With the limit off the text has no effect on the chart; cbShowResClick hands it over when the
  // box is ticked.
  if (!cbShowRes->isChecked()) return;
  History.SetCountText(text.toStdString());
  Draw();
}

void TdgGraph::CheckBox1Click() { Series1->setPointLabelsVisible(CheckBox1->isChecked()); }

void TdgGraph::CheckBox2Click() { AverageMark->setPointLabelsVisible(CheckBox2->isChecked()); }

// Changes the text alone; textChanged then leads to edResCountChange, which redraws. If the step
// leaves the text as it was, no signal comes and nothing is redrawn.
void TdgGraph::UpDown1Click(int direction) {
  edResCount->setText(QString::fromStdString(Records::ScoreCountStepped(edResCount->text().toStdString(), direction)));
}

bool TdgGraph::eventFilter(QObject* watched, QEvent* event) {
  // Returning true swallows the key before the field sees it: "a" stops here and "7" goes on.
  // Ctrl+C yields a control character, which isn't printable, and so still copies.
  if (watched == edResCount && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // A key that types a character reaches the field only with a digit; keys that type
    // none (moving, deleting, Tab, Escape, Enter) work as ever.
    if (!text.isEmpty() && text.at(0).isPrint() && !Records::ScoreCountKeyAccepted(text.at(0).unicode())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TdgGraph::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres the window on the free area of its screen, or of the primary one if it has none;
  // without either it isn't moved.
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  // Puts the focus on OK, so Enter closes the window straight away and typing doesn't land in a
  // field.
  Button1->setFocus();
}

namespace {

// Builds the window anew on each call and returns when the user closes it, so choices made in it
// don't carry over through the window itself.
void ShowNow(Framework::TMain_F& main, QWidget* parent) {
  TdgGraph graph(main, parent);
  graph.exec();
}

// Loaded or linked in, the window is there to be shown.
[[maybe_unused]] const bool Registered = (SetScoreHistoryShower(&ShowNow), true);

}  // namespace

}  // namespace Ui
