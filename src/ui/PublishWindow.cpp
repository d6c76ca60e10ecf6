/*
 * Collects a player's name, place and e-mail, joins them with ready-made statistics into one block
 * of text, and offers that block for the clipboard beside the links to send it to. ShowPublish
 * sets StatsText before the dialog runs; Button2Click checks the fields and builds Text from them,
 * and CopyBtnClick copies Text rather than what the memo shows. MemoLook keeps the memo and the
 * copy button in step with whether a block exists. Closing by button, Escape or close box ends in
 * done(), which writes the fields back to the settings.
 */
#include "ui/PublishWindow.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include "framework/Main_F.h"
#include "records/Publishing.h"
#include "ui/Translation.h"
#include "ui/UrlLabel.h"
#include "ui/WinDialog.h"

namespace Ui {

namespace {

// The size is passed along because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Default for Warning. Callers pass untranslated strings; both go through Tr here.
void ShowWarning(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox::warning(parent, Tr(caption), Tr(text));
}

QLabel* Link(QWidget* parent, const char* name, const QString& url, const QString& text) {
  // Both parts are escaped since the label parses them as HTML: an & in the address must stand as
  // &amp; to come out as &. The two-argument arg() fills both places in one pass, so a percent
  // sequence in the address, such as %20, is not taken for a place marker.
  auto* label =
      new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::RichText);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  label->setToolTip(url);
  QObject::connect(label, &QLabel::linkActivated, label,
                   [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
  return label;
}

}  // namespace

// Main is kept as a reference and written to in done(), so it must outlive the dialog.
TWebPubForm::TWebPubForm(Framework::TMain_F& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      Warning(&ShowWarning),
      Main(main) {
  setObjectName(QStringLiteral("WebPubForm"));
  setWindowTitle(Q(Records::PublishCaption));

  // The array takes its size from the instruction table, but the layout below uses fixed indexes 0
  // to 11, so the table needs at least twelve entries in this order.
  std::array<QLabel*, Records::PublishInstructions.size()> texts{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = new QLabel(Q(Records::PublishInstructions[i]), this);
    texts[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
  }
  QFont bold = texts[0]->font();
  bold.setBold(true);
  texts[0]->setFont(bold);
  for (std::size_t i = 0; i < Numbers.size(); ++i) {
    Numbers[i] = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
    Numbers[i]->setObjectName(QStringLiteral("NumberLabel%1").arg(i + 1));
    Numbers[i]->setFont(bold);
    Numbers[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
  }
  // The filter sends key presses in the field through eventFilter first. Text set from the
  // settings does not pass it and is only checked by Button2Click.
  const auto field = [this](const char* name, const std::string& text) {
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->installEventFilter(this);
    return edit;
  };
  Edit1 = field("Edit1", main.Settings.PName);
  Edit2 = field("Edit2", main.Settings.PCountry);
  Edit3 = field("Edit3", main.Settings.PEmail);
  Button2 = new QPushButton(QStringLiteral("Generate Statistics"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
  // then click one. All three push buttons here turn that off.
  Button2->setAutoDefault(false);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  {
    // Measured after setFont, as both sizes depend on the fixed font. With a frame width of 1 the
    // allowance is 2 + 8 = 10 pixels, so a line spacing of 16 gives a height of 6 * 16 + 10 = 106.
    const QFontMetrics fm(Memo1->font());
    const int frame = 2 * Memo1->frameWidth() + 8;
    // A whole line of the block shows without scrolling; the memo spans the window.
    Memo1->setMinimumWidth(fm.horizontalAdvance(QString(Records::PublishLineLength + 1, QLatin1Char('0'))) + frame +
                           Memo1->verticalScrollBar()->sizeHint().width());
    Memo1->setFixedHeight(fm.lineSpacing() * 6 + frame);
  }
  CopyBtn = new QPushButton(QStringLiteral("Co&py"), this);
  CopyBtn->setObjectName(QStringLiteral("CopyBtn"));
  CopyBtn->setAutoDefault(false);
  URLLabel1 = Link(this, "URLLabel1", Q(Records::PublishFormUrl), Q(Records::PublishFormUrl));
  URLLabel2 = Link(this, "URLLabel2", QStringLiteral("mailto:") + Q(Records::PublishMailAddress),
                   Q(Records::PublishMailAddress));
  URLLabel3 = Link(this, "URLLabel3", Q(Records::PublishTopScoresUrl), Q(Records::PublishTopScoresUrl));
  Image1 = new QToolButton(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // The win dialog's cup, drawn large and shown smaller so it stays sharp.
  Image1->setIcon(QIcon(WinCupPicture(2)));
  Image1->setIconSize(QSize(44, 44));
  Image1->setAutoRaise(true);
  Image1->setCursor(TKdzURLLabel::URLCursor(devicePixelRatioF()));
  Image1->setToolTip(Q(Records::PublishTopScoresUrl));
  Button1 = new QPushButton(QStringLiteral("&Close"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAutoDefault(false);

  // Column 0 holds the step numbers, column 2 takes the spare width and column 3 the buttons. The
  // last item of a row advances row; an item that shares its row with a later one must leave it
  // alone. Rows given only a minimum height are gaps.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 10, 12, 10);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  grid->setColumnStretch(2, 1);
  int row = 0;
  grid->addWidget(texts[0], row++, 1, 1, 3);
  grid->addWidget(texts[1], row++, 1, 1, 3);
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Numbers[0], row, 0);
  QLineEdit* fields[] = {Edit1, Edit2, Edit3};
  // Labels 2 to 4 pair with the three fields: i = 0 puts texts[2] beside Edit1, in the same row as
  // the first number.
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(texts[static_cast<std::size_t>(2 + i)], row, 1);
    grid->addWidget(fields[i], row++, 2, 1, 2);
  }
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Numbers[1], row, 0);
  grid->addWidget(texts[5], row++, 1, 1, 2);
  grid->addWidget(texts[6], row, 1, 1, 2);
  grid->addWidget(Button2, row++, 3);
  grid->addWidget(Memo1, row++, 1, 1, 3);
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Numbers[2], row, 0);
  grid->addWidget(texts[7], row, 1, 1, 2);
  grid->addWidget(CopyBtn, row++, 3);
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Numbers[3], row, 0);
  grid->addWidget(texts[8], row, 1);
  grid->addWidget(URLLabel1, row++, 2, 1, 2);
  grid->addWidget(texts[9], row, 1);
  grid->addWidget(URLLabel2, row++, 2, 1, 2);
  grid->addWidget(texts[10], row++, 1, 1, 3);
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Numbers[4], row, 0, Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(texts[11], row, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(URLLabel3);
  top->addWidget(Image1);
  top->addStretch(1);
  grid->addLayout(top, row, 2);
  grid->addWidget(Button1, row++, 3, Qt::AlignBottom);
  // The layout sets the dialog to its size hint, so the window follows the length of its texts and
  // cannot be resized by hand.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(Button2, &QPushButton::clicked, this, &TWebPubForm::Button2Click);
  connect(CopyBtn, &QPushButton::clicked, this, &TWebPubForm::CopyBtnClick);
  connect(Image1, &QToolButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(Q(Records::PublishTopScoresUrl))); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  // Has to come after Memo1 and CopyBtn are created, as it uses both.
  MemoLook(false);
}

TWebPubForm::~TWebPubForm() = default;

void TWebPubForm::MemoLook(bool generated) {
  Memo1->setEnabled(generated);
  QPalette palette = Memo1->palette();
  // The colour comes from the application's palette because the memo's own Base may already have
  // been replaced by an earlier call.
  palette.setColor(QPalette::Base, QGuiApplication::palette().color(generated ? QPalette::Base : QPalette::Button));
  Memo1->setPalette(palette);
  CopyBtn->setEnabled(generated);
}

void TWebPubForm::Button2Click() {
  const std::string name = Edit1->text().toStdString(), city = Edit2->text().toStdString(),
                    email = Edit3->text().toStdString();
  // A refusal returns before Text is touched, so a block generated earlier stays as it was.
  if (const auto refusal = Records::CheckPublisher(name, city, email)) {
    if (Warning) Warning(this, Q(refusal->Text), Q(Records::PublishWarningCaption));
    QLineEdit* fields[] = {Edit1, Edit2, Edit3};
    // Field counts from 1: a refusal with Field 2 moves the focus to fields[1], the city. This
    // follows the warning, so the focus is set once the message box has closed.
    fields[refusal->Field - 1]->setFocus();
    return;
  }
  Text = Records::PublishText(name, city, email, StatsText);
  // Only the memo's copy gets plain line feeds; Text keeps CR LF for the clipboard.
  QString shown = QString::fromStdString(Text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Memo1->setPlainText(shown);
  // Enabled before setFocus, since a disabled widget cannot take the focus.
  MemoLook(true);
  Memo1->setFocus();
  Memo1->selectAll();
}

void TWebPubForm::CopyBtnClick() {
  // With nothing generated the clipboard keeps its contents, even if the slot is called directly
  // while the button is disabled.
  if (!Text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(Text));
}

bool TWebPubForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2 || watched == Edit3)) {
    // Arrow keys and the like carry no text and pass straight through. Backspace does carry one
    // control character, so PublishFieldKeyAccepted is asked about such keys too.
    const QString text = static_cast<QKeyEvent*>(event)->text();
    const auto* edit = static_cast<QLineEdit*>(watched);
    // The filter runs ahead of the edit, so edit->text() is the content before this key. Returning
    // true swallows the key; text pasted from the context menu does not come this way and is left
    // to Button2Click.
    if (text.size() == 1 && !Records::PublishFieldKeyAccepted(edit->text().toStdString(), text.at(0).unicode()))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TWebPubForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres on the area free of panels. With 1920 by 1040 available at the origin and a dialog of
  // 400 by 300, the centres are (959, 519) and (199, 149), so it moves to (760, 370).
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  Edit1->setFocus();
}

void TWebPubForm::reject() { accept(); }

// accept() arrives here, and so does reject() through it. The fields are saved without a check, so
// details that Button2Click would refuse are remembered as well.
void TWebPubForm::done(int result) {
  // The details wait for the next time, and reach the settings at exit.
  Main.Settings.PName = Edit1->text().toStdString();
  Main.Settings.PCountry = Edit2->text().toStdString();
  Main.Settings.PEmail = Edit3->text().toStdString();
  QDialog::done(result);
}

void ShowPublish(Framework::TMain_F& main, QWidget* parent, int player) {
  TWebPubForm form(main, parent);
  // Must be set before exec(), which returns only when the dialog closes; Button2Click reads it in
  // between.
  form.StatsText = Records::StatisticsText(main.Players.Name(player), main.Players.Block(player), main.Files.Log());
  form.exec();
}

}  // namespace Ui
