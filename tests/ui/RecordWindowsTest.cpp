// The top scores, score history and publishing windows on their rules, and the buttons
// of the statistics window, the log and the win dialog that open them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <filesystem>
#include <optional>

#include "framework/Main_F.h"
#include "records/GameLog.h"
#include "records/Publishing.h"
#include "support/FakePlatform.h"
#include "ui/GameLogWindow.h"
#include "ui/PublishWindow.h"
#include "ui/QtTestApp.h"
#include "ui/charts/ScoreHistoryWindow.h"
#include "ui/TopScoresWindow.h"
#include "ui/StatisticsWindow.h"

namespace Ui {
namespace {

// Members are built in the order they are declared and destroyed in reverse. Main is therefore
// last: it is constructed from Fake, Store and Dir, and a member moved below it would not exist
// yet when Main is built.
class RecordWindowsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { UiTest::App(); }

  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  // The process id and the test name make the folder unique, so tests running side by side in
  // several processes never see each other's log or delete it in TearDown.
  std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("kardenza-recordwin-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
  Framework::TMain_F Main{Fake.Get(), Store, Framework::TDataFiles{Dir}};

  // Ann, Bob and Default (active), in the list's order.
  void SetUp() override {
    Main.FormCreate();
    // Game 108 is Klondike, the game the windows are expected to open on. Rec() has the same
    // number as its default.
    Main.Game = 108;
    std::filesystem::create_directories(Dir);
    Records::TPlayerListEditor editor(Main.Players, 0);
    editor.Add("Ann");
    editor.Add("Bob");
    // The tests address players by these positions: 0 is Ann, 1 is Bob, 2 is Default. Another name
    // added here could shift them.
    editor.Select(2);
    editor.Close();
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  // Returns a reference into Main's own player list, so an assignment in a test changes what a
  // window built on Main reads. Assigning a braced record replaces all of it; fields left out go
  // back to their defaults.
  Records::TStatRecord& Rec(int player, int game = 108) {
    return Main.Players.Block(player).Records[static_cast<std::size_t>(game)];
  }
  void Log(const std::string& player, int game, std::int32_t score) {
    Records::TLogRecord r;
    r.Player = player;
    r.Game = game;
    r.Score = score;
    // A failed ASSERT leaves only this helper. The test is marked as failed but continues with the
    // deal missing from the log.
    ASSERT_TRUE(Records::AddLogRecord(Records::TLogFiles::In(Dir), r));
  }
  // sendEvent delivers the key straight to the widget before returning, so the effect can be
  // checked on the next line and the window need not be shown or have the focus.
  static void Type(QWidget* w, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
  }
  // Runs `open` (which shows a modal window) and `inside` once the window is up; the
  // window is then closed. Returns the class name of the window that came up.
  static QString ModalOf(const std::function<void()>& open, const std::function<void(QWidget*)>& inside = {}) {
    QString shown;
    // The timer has to be queued before open() is called, because open() does not return while the
    // modal window runs its event loop. The zero delay makes it fire from inside that loop.
    QTimer::singleShot(0, [&] {
      // Without a modal window the name stays empty, so a comparison with an expected class name
      // fails.
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      shown = QString::fromLatin1(w->metaObject()->className());
      if (inside) inside(w);
      // Ending the dialog lets open() return; otherwise the test would wait here for a user.
      if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Accepted);
    });
    open();
    return shown;
  }
};

TEST_F(RecordWindowsTest, TopScoresShowTheRankingAndFollowTheGameAndCriterion) {
  ASSERT_EQ(Main.Players.Name(0), "Ann");
  // The numbers give the criteria different orders. By best time Default (0.003) leads Ann (0.004)
  // and Bob has none. By total score it is Ann 1500, Default 100, Bob -60. By wins it is Default 2
  // of 2, Ann 1 of 2, Bob 0 of 3.
  Rec(0) = {.Lost = 1, .Won = 1, .TotalScore = 1500, .BestTime = 0.004};
  Rec(1) = {.Lost = 3, .Won = 0, .TotalScore = -60};
  Rec(2) = {.Lost = 0, .Won = 2, .TotalScore = 100, .BestTime = 0.003};
  // The one record for game 32, FreeCell, so that changing the game leaves a single row.
  Rec(1, 32) = {.Lost = 0, .Won = 1, .TotalScore = 7, .BestTime = 0.01};
  THiscoreForm form(Main);
  EXPECT_EQ(form.objectName(), "HiscoreForm");
  for (const char* name : {"StringGrid1", "Button1", "Label1", "ComboBox1", "RadioGroup1"})
    EXPECT_NE(form.findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(form.Label1->text(), "Game");
  EXPECT_EQ(form.Button1->text(), "&OK");
  EXPECT_TRUE(form.Button1->isDefault());
  EXPECT_EQ(form.ComboBox1->count(), 160);
  EXPECT_EQ(form.ComboBox1->currentText(), "Klondike") << "opens on the current game";
  EXPECT_LT(form.ComboBox1->findText("Aces Up"), form.ComboBox1->findText("WindMill")) << "sorted by name";
  ASSERT_TRUE(form.Criteria[0]->isChecked()) << "by best time";
  QStringList items;
  for (QRadioButton* r : form.Criteria) items << r->text();
  EXPECT_EQ(items, (QStringList{"By Best Time", "By Total Score", "By Average Score", "By W/L Ratio"}));

  // The model is fetched once but read afresh by each call of cell and title, so the checks below
  // also rely on the window refilling this model instead of setting another. Column 0 is the rank,
  // 1 the player, 2 the value of the chosen criterion.
  const QAbstractItemModel* grid = form.StringGrid1->model();
  const auto cell = [grid](int row, int column) { return grid->index(row, column).data().toString(); };
  const auto title = [grid] { return grid->headerData(2, Qt::Horizontal).toString(); };
  EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), "Player");
  EXPECT_EQ(title(), "Best Time");
  ASSERT_EQ(grid->rowCount(), 2) << "Bob never won";
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(0, 1), "Default");
  EXPECT_EQ(cell(1, 1), "Ann");

  form.Criteria[1]->click();
  EXPECT_EQ(title(), "Total Score");
  // Ranking by total score needs no win, so Bob joins the list, and his loss is written with the
  // sign after the dollar.
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(cell(0, 2), "$1500");
  EXPECT_EQ(cell(2, 2), "$-60");
  form.Criteria[3]->click();
  // Row 1 is Ann with one win in two deals; Default's two wins out of two stand above her.
  EXPECT_EQ(cell(1, 2), "50.0%");

  form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("FreeCell"));
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test emits it to reach the window's handler.
  emit form.ComboBox1->activated(form.ComboBox1->currentIndex());
  EXPECT_EQ(form.windowTitle(), "Hi-Scores for game 'FreeCell'");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(cell(0, 1), "Bob");
  EXPECT_EQ(Main.Game, 108) << "the window changes nothing";

  // The columns take their samples; the grid shows the header and ten rows whole.
  const QFontMetrics fm = form.StringGrid1->fontMetrics();
  // The sample text is measured in the grid's own font, so the check holds for whatever font the
  // machine supplies.
  EXPECT_GE(form.StringGrid1->horizontalHeader()->sectionSize(2), fm.horizontalAdvance("Average ScoreLLL"));
  EXPECT_GE(form.StringGrid1->height(), form.StringGrid1->horizontalHeader()->height() +
                                            10 * form.StringGrid1->verticalHeader()->defaultSectionSize());
  EXPECT_GT(form.ComboBox1->x(), form.StringGrid1->geometry().right());
}

TEST_F(RecordWindowsTest, ScoreHistoryDrawsTheThreeSeriesOfTheChosenPlayerAndGame) {
  // Forty deals exceed the preset limit of 30, so switching the limit on has a visible effect.
  // Deal i scores i * 10, which lets a point's height tell which deal it came from.
  for (int i = 1; i <= 40; ++i) Log("Default", 108, i * 10);
  Log("Ann", 108, 5);
  TdgGraph graph(Main);
  EXPECT_EQ(graph.objectName(), "dgGraph");
  EXPECT_EQ(graph.windowTitle(), "Score History");
  EXPECT_TRUE(graph.windowFlags() & Qt::Tool);
  for (const char* name : {"Player_CB", "Game_CB", "Chart1", "CheckBox1", "CheckBox2", "cbShowRes", "edResCount",
                           "UpDown1", "Button1", "Bevel1", "Bevel2"})
    EXPECT_NE(graph.findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(graph.Player_CB->currentText(), "Default") << "the active player";
  EXPECT_EQ(graph.Game_CB->currentText(), "Klondike");
  EXPECT_EQ(graph.Game_CB->maxVisibleItems(), 25);
  EXPECT_EQ(graph.CheckBox1->text(), "&Show score values");
  EXPECT_EQ(graph.CheckBox2->text(), "Show average score value");
  EXPECT_EQ(graph.cbShowRes->text(), "Show scores of &last");
  EXPECT_EQ(graph.edResCount->text(), "30");
  EXPECT_FALSE(graph.edResCount->isEnabled());

  EXPECT_EQ(graph.Series1->name(), "Score Values");
  EXPECT_EQ(graph.Series2->name(), "Average Score");
  EXPECT_EQ(graph.Series3->name(), "Graph of Averages   ");
  EXPECT_EQ(graph.Series1->pen().color(), QColor(0, 128, 0));
  EXPECT_FALSE(graph.Series1->pointsVisible());
  QChart* chart = graph.Chart1->chart();
  EXPECT_EQ(chart->legend()->alignment(), Qt::AlignTop);
  EXPECT_TRUE(chart->legend()->reverseMarkers());
  graph.show();
  int legendEntries = 0;
  // Only visible markers are counted, so a helper series may have a hidden one without upsetting
  // the three expected entries.
  for (QLegendMarker* m : chart->legend()->markers()) legendEntries += m->isVisible();
  EXPECT_EQ(legendEntries, 3) << "one entry per series";
  // All 40 deals are drawn although the field says 30, because cbShowRes is still unchecked. The x
  // value is the deal's position counted from 1, the y value its score.
  EXPECT_EQ(graph.Series1->count(), 40);
  EXPECT_EQ(graph.Series1->at(39), QPointF(40, 400));
  // The scores 10 to 400 add up to 8200, and 8200 / 40 is 205. Two end points are enough for the
  // level line.
  EXPECT_EQ(graph.Series2->points(), (QList<QPointF>{{1, 205}, {40, 205}}));
  EXPECT_EQ(graph.Series3->count(), 40);
  // The first deal has no earlier ones to average with, so its point is its own score.
  EXPECT_EQ(graph.Series3->at(0), QPointF(1, 10));
  EXPECT_EQ(graph.Series3->at(39), QPointF(40, 380)) << "over the last 5 deals: 360..400";

  graph.CheckBox1->click();
  EXPECT_TRUE(graph.Series1->pointLabelsVisible());
  EXPECT_FALSE(graph.AverageMark->pointLabelsVisible());
  graph.CheckBox2->click();
  EXPECT_TRUE(graph.AverageMark->pointLabelsVisible());
  // Series2 has a point at each end, so labels on it would write 205 twice. AverageMark has a
  // single point at the start of the line to carry the label.
  EXPECT_EQ(graph.AverageMark->points(), (QList<QPointF>{{1, 205}})) << "the average is written once";

  graph.cbShowRes->click();
  EXPECT_TRUE(graph.edResCount->isEnabled());
  EXPECT_EQ(graph.Series1->count(), 30);
  // The last 30 of 40 deals are numbers 11 to 40. They are numbered from 1 again, so the first
  // point is deal 11 with 110.
  EXPECT_EQ(graph.Series1->at(0), QPointF(1, 110));
  Type(graph.edResCount, Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(graph.edResCount->text(), "30") << "a letter does nothing";
  // The cursor goes to the end so that the 5 is appended: 30 becomes 305, more than the 40 deals
  // there are, and all of them are drawn.
  graph.edResCount->end(false);
  Type(graph.edResCount, Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(graph.edResCount->text(), "305");
  EXPECT_EQ(graph.Series1->count(), 40);
  graph.edResCount->clear();
  EXPECT_EQ(graph.Series1->count(), 40) << "an empty field shows every deal";
  graph.UpDown1Up->click();
  EXPECT_EQ(graph.edResCount->text(), "10");
  EXPECT_EQ(graph.Series1->count(), 10);
  graph.cbShowRes->click();
  // Unchecking the box lifts the limit even though the field still holds 10.
  EXPECT_EQ(graph.Series1->count(), 40);

  // A player without deals of the game: an empty chart, axes and all.
  graph.Player_CB->setCurrentIndex(1);
  emit graph.Player_CB->activated(1);
  EXPECT_EQ(graph.Series1->count(), 0);
  EXPECT_EQ(graph.Series2->count(), 0);
  EXPECT_EQ(chart->axes(Qt::Horizontal).size(), 1);
  EXPECT_EQ(chart->axes(Qt::Vertical).size(), 1);
  // With no scores to take a range from, the axis must still span more than a single value.
  EXPECT_LT(static_cast<QValueAxis*>(chart->axes(Qt::Vertical)[0])->min(),
            static_cast<QValueAxis*>(chart->axes(Qt::Vertical)[0])->max());
  graph.Player_CB->setCurrentIndex(0);
  emit graph.Player_CB->activated(0);
  EXPECT_EQ(graph.Series1->count(), 1);
  // A line through one point has no segment to draw, so the deal would be invisible without its
  // dot.
  EXPECT_TRUE(graph.Series1->pointsVisible()) << "a lone deal shows as a dot";
}

TEST_F(RecordWindowsTest, PublishingGeneratesTheBlockForCopyingOrSaysWhatIsMissing) {
  Main.Settings.PName = "Jo";
  // The address lacks the @, and the form is expected to treat it as not entered; the same address
  // with an @ passes further down.
  Main.Settings.PEmail = "jo.example.org";
  TWebPubForm form(Main);
  form.StatsText = "KDZ2.6,Default~KZLINUX~~7.7.7:7~e";
  std::vector<std::pair<QString, QString>> warnings;
  // The hook collects the warnings in place of a message, so each click returns to the test and
  // its text can be compared.
  form.Warning = [&](QWidget*, const QString& text, const QString& caption) { warnings.emplace_back(text, caption); };
  EXPECT_EQ(form.objectName(), "WebPubForm");
  EXPECT_EQ(form.windowTitle(), "Publish to Web");
  EXPECT_EQ(form.Edit1->text(), "Jo") << "the details last entered";
  EXPECT_EQ(form.Edit3->text(), "jo.example.org");
  EXPECT_EQ(form.Button2->text(), "Generate Statistics");
  EXPECT_EQ(form.Button1->text(), "&Close");
  EXPECT_FALSE(form.Memo1->isEnabled());
  EXPECT_FALSE(form.CopyBtn->isEnabled());
  for (int i = 1; i <= 12; ++i) EXPECT_NE(form.findChild<QLabel*>(QStringLiteral("Label%1").arg(i)), nullptr) << i;
  EXPECT_EQ(form.findChild<QLabel*>("Label11")->text(),
            "(Paste your encripted statistics into the body of your message)");

  form.Button2->click();
  // The email is unusable too, yet only one warning comes: the check stops at the first bad field
  // and puts the focus there.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], std::make_pair(QString("You have to enter your city, state, country"), QString("Warning")));
  EXPECT_EQ(form.focusWidget(), form.Edit2);
  Type(form.Edit2, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(form.Edit2->text(), "") << "no blank at the start";
  Type(form.Edit2, Qt::Key_P, QStringLiteral("P"));
  form.Edit2->setText("Paris, France");
  form.Button2->click();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1].first, "You have to enter your email address");
  EXPECT_EQ(form.focusWidget(), form.Edit3);
  EXPECT_FALSE(form.Memo1->isEnabled());

  form.Edit3->setText("jo@example.org");
  form.Button2->click();
  EXPECT_EQ(warnings.size(), 2u);
  // The expected block comes from the same function the program has for it, so this checks that
  // the form passes the right fields in the right order, not the format of the block.
  const std::string block = Records::PublishText("Jo", "Paris, France", "jo@example.org", form.StatsText);
  EXPECT_EQ(form.Generated(), block);
  EXPECT_TRUE(form.Memo1->isEnabled());
  EXPECT_TRUE(form.Memo1->isReadOnly());
  // The block separates its lines with CR LF while the memo returns plain line feeds, hence the
  // replacement.
  EXPECT_EQ(form.Memo1->toPlainText(), QString::fromStdString(block).replace("\r\n", "\n"));
  EXPECT_EQ(form.Memo1->document()->blockCount(), 2) << "63 characters, then the rest";
  form.CopyBtn->click();
  // The clipboard gets the block itself with its CR LF endings, not the memo's text.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(block));

  // Changed after the block was generated, so the name found in the settings below can only have
  // been stored on closing.
  form.Edit1->setText("Jo Smith");
  // Even reject(), which Escape leads to, ends the form as accepted and keeps the details.
  form.reject();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Main.Settings.PName, "Jo Smith") << "remembered for the next time";
  EXPECT_EQ(Main.Settings.PCountry, "Paris, France");
  EXPECT_EQ(Main.Settings.PEmail, "jo@example.org");
}

TEST_F(RecordWindowsTest, TheButtonsThatNamedTheseWindowsOpenThem) {
  // Default is the active player and needs a deal on record here, since Button4 is expected to be
  // enabled.
  Rec(2) = {.Lost = 1, .Won = 0};
  TStatForm stats(Main);
  ASSERT_TRUE(stats.Button4->isEnabled());
  EXPECT_EQ(ModalOf([&] { stats.Button3->click(); }), "Ui::THiscoreForm");
  EXPECT_EQ(ModalOf([&] { stats.btnHistory->click(); }), "Ui::TdgGraph");
  std::string published;
  // The text is copied out while the form is still up, because the form may be gone once the click
  // returns.
  EXPECT_EQ(ModalOf([&] { stats.Button4->click(); },
                    [&](QWidget* w) { published = static_cast<TWebPubForm*>(w)->StatsText; }),
            "Ui::TWebPubForm");
  EXPECT_EQ(published, Records::StatisticsText("Default", Main.Players.Block(2), Main.Files.Log()));

  // The log window shown from the statistics window offers the score history.
  bool offered = false;
  ModalOf([&] { ShowGameLog(Main, nullptr); },
          [&](QWidget* w) { offered = static_cast<TDLog*>(w)->btnGraph->isEnabled(); });
  EXPECT_TRUE(offered);
}

}  // namespace
}  // namespace Ui
