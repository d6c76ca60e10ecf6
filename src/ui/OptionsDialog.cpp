/*
 * Lets the player edit the game's options in a tabbed dialog and applies them once OK is pressed.
 * The constructor takes a snapshot of the options, Before, and a copy, Working; favourites and
 * background choices edit Working as they happen, while plain check boxes keep their own state
 * until Values() merges both. RunOptionsDialog drives the sequence: it wires the callbacks, runs
 * the dialog, settles the language, test-loads the chosen picture, applies the options and only
 * then repaints the table. Some actions, such as clearing the recent games or applying a picture
 * from the picture dialog, go through callbacks at once and do not wait for OK.
 */
#include "ui/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "appearance/Shortcuts.h"
#include "framework/Main_F.h"
#include "games/Catalogue.h"
#include "ui/Backgrounds.h"
#include "ui/BoardView.h"
#include "ui/ClearStatisticsDialog.h"
#include "ui/PictureDialog.h"
#include "ui/SelectGameDialog.h"
#include "ui/Translation.h"

namespace Ui {

namespace {

// Shared by the preview label and the image drawn for it, so the pixmap fills the label exactly
// and is never scaled or cropped.
constexpr QSize PreviewSize{159, 119};

// The parent owns the new box, so callers keep a plain pointer and never delete it.
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// The int is in Appearance's own colour encoding; going through ColorToRgb keeps the knowledge of
// its byte order out of the dialog.
QColor ToQColor(int color) {
  const Appearance::TRgb c = Appearance::ColorToRgb(color);
  return QColor(c.R, c.G, c.B);
}

// Rebuilds the list with one row per game in the vector's order, so row i always stands for
// games[i]. Move() relies on that when it uses selected rows as vector indexes. Clearing drops the
// selection and the current row, which the caller must set again.
void FillList(QListWidget* list, const std::vector<int>& games) {
  list->clear();
  for (int game : games) {
    auto* item = new QListWidgetItem(QString::fromStdString(std::string(Games::GameInfo(game).Name)), list);
    item->setData(Qt::UserRole, game);
  }
}

// A game list that takes the other list's selection when its rows are dropped here; the
// rows move through the mover, never as copies of the dragged items.
class TGameList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  // Called with the widget the drag came from; the list itself changes nothing on a drop, so with
  // no handler set the drop has no effect.
  std::function<void(QObject* source)> OnDrop;

 protected:
  // A drag from another application has a null source and is refused, as is a drag that began in
  // this same list, since rows are not reordered by dragging.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->source() && event->source() != this) event->acceptProposedAction();
  }
  // Qt asks again as the pointer moves, so this has to apply the same test as dragEnterEvent.
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->source() && event->source() != this) event->acceptProposedAction();
  }
  // The base class is not called, because it would insert copies of the dragged items. Reporting
  // IgnoreAction matters too: after a drag that ends as a move, Qt's item view removes the dragged
  // rows from the source, and these rows are already dealt with by the handler.
  void dropEvent(QDropEvent* event) override {
    if (!event->source() || event->source() == this) return;
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (OnDrop) OnDrop(event->source());
  }
};

// Returns the row numbers in the order the widget reports its selection; nothing here sorts them.
// With no selection the result is empty.
std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
  return rows;
}

}  // namespace

Framework::TShortcutFolders UserShortcutFolders() {
  return {Appearance::UserDesktopFolder(), Appearance::UserStartMenuFolder()};
}

// Builds the tabs first, then fills in the values, then connects the signals. That order lets the
// widgets take their starting state without running handlers that would write to Working or redraw
// the preview.
TOptions::TOptions(Framework::TMain_F& main, const Framework::TShortcutFolders& folders, QWidget* parent)
    : QDialog(parent), Main(main) {
  setObjectName("Options");
  setWindowTitle("Options");
  Before = Framework::LoadOptions(main, folders);
  Working = Before;

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");

  // ---- Preferences
  auto* prefs = new QWidget;
  prefs->setObjectName("Preferences");
  WEChk = Check(prefs, "WEChk", "Display messages on illegal move");
  Empty_Pile_CB = Check(prefs, "Empty_Pile_CB", "Show empty tableau piles");
  Sound_CB = Check(prefs, "Sound_CB", "Play sound");
  Stuck_CB = Check(prefs, "Stuck_CB", "Show \"You Are Stuck\" warning");
  SaveOnExit_CB = Check(prefs, "SaveOnExit_CB", "Save game on exit");
  cbConfirmExit = Check(prefs, "cbConfirmExit", "Confirm on exit");
  Undoredo_RG = new QGroupBox("Undo/Redo", prefs);
  Undoredo_RG->setObjectName("Undoredo_RG");
  auto* undoLayout = new QVBoxLayout(Undoredo_RG);
  const char* undoItems[3] = {"Disable Undo/Redo", "One move Undo/Redo", "Multi-Level"};
  // The button's index is the stored undo value: 0 disables undo, 1 allows one move, 2 is
  // multi-level. Reordering the captions would change the meaning of saved settings.
  for (int i = 0; i < 3; ++i) {
    Undo_RB[i] = new QRadioButton(undoItems[i], Undoredo_RG);
    Undo_RB[i]->setObjectName(QString("Undoredo_RG%1").arg(i));
    undoLayout->addWidget(Undo_RB[i]);
  }
  System_GB = new QGroupBox("System", prefs);
  System_GB->setObjectName("System_GB");
  auto* systemLayout = new QVBoxLayout(System_GB);
  Tray_CB = Check(System_GB, "Tray_CB", "Minimize to Taskbar Tray");
  cbMinEsc = Check(System_GB, "cbMinEsc", "Minimize on &Escape");
  Icon_CB = Check(System_GB, "Icon_CB", "Show icon on the Desktop");
  SMIcon_CB = Check(System_GB, "SMIcon_CB", "Include icon in the start menu");
  for (QWidget* w : {static_cast<QWidget*>(Tray_CB), static_cast<QWidget*>(cbMinEsc),
                     static_cast<QWidget*>(Icon_CB), static_cast<QWidget*>(SMIcon_CB)})
    systemLayout->addWidget(w);
  LanguageLabel = new QLabel("&Language:", prefs);
  LanguageLabel->setObjectName("LanguageLabel");
  Language_CB = new QComboBox(prefs);
  Language_CB->setObjectName("Language_CB");
  LanguageLabel->setBuddy(Language_CB);
  // Only the displayed name is added, and that text is also the key: Values() returns it and
  // RunOptionsDialog hands it to SetLanguage.
  for (const TLanguageChoice& choice : TKAppLanguage::Instance().Available()) Language_CB->addItem(choice.Name);
  auto* languageRow = new QHBoxLayout;
  languageRow->addWidget(LanguageLabel);
  languageRow->addWidget(Language_CB, 1);
  auto* prefsLayout = new QGridLayout(prefs);
  auto* left = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(WEChk), static_cast<QWidget*>(Empty_Pile_CB),
                     static_cast<QWidget*>(Sound_CB), static_cast<QWidget*>(Stuck_CB),
                     static_cast<QWidget*>(SaveOnExit_CB), static_cast<QWidget*>(cbConfirmExit)})
    left->addWidget(w);
  left->addStretch();
  prefsLayout->addLayout(left, 0, 0);
  prefsLayout->addWidget(Undoredo_RG, 0, 1);
  prefsLayout->addWidget(System_GB, 1, 0, 1, 2);
  prefsLayout->addLayout(languageRow, 2, 0, 1, 2);
  PageControl1->addTab(prefs, "Preferences");

  // ---- Background
  auto* back = new QWidget;
  back->setObjectName("Background");
  Color_Btn = Button(back, "Color_Btn", "Set Color...");
  Picture_Btn = Button(back, "Picture_Btn", "Set Picture...");
  auto* panel = new QFrame(back);
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  Image1 = new QLabel(panel);
  Image1->setObjectName("Image1");
  Image1->setFixedSize(PreviewSize);
  panelLayout->addWidget(Image1);
  FadeCB = Check(back, "FadeCB", "Fade background");
  DirectionRG = new QGroupBox("Direction", back);
  DirectionRG->setObjectName("DirectionRG");
  auto* dirLayout = new QVBoxLayout(DirectionRG);
  const char* dirItems[2] = {"Vertical", "Horizontal"};
  // As with undo, the index is the stored value: 0 is vertical and 1 is horizontal.
  for (int i = 0; i < 2; ++i) {
    Direction_RB[i] = new QRadioButton(dirItems[i], DirectionRG);
    Direction_RB[i]->setObjectName(QString("DirectionRG%1").arg(i));
    dirLayout->addWidget(Direction_RB[i]);
  }
  auto* backLayout = new QGridLayout(back);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Color_Btn);
  buttons->addWidget(Picture_Btn);
  buttons->addSpacing(8);
  buttons->addWidget(FadeCB);
  buttons->addWidget(DirectionRG);
  buttons->addStretch();
  backLayout->addWidget(panel, 0, 0, Qt::AlignTop);
  backLayout->addLayout(buttons, 0, 1);
  PageControl1->addTab(back, "Background");

  // ---- Favorites
  auto* fav = new QWidget;
  fav->setObjectName("Favorites");
  SrcLabel = new QLabel("All games:", fav);
  SrcLabel->setObjectName("SrcLabel");
  DstLabel = new QLabel("Favorite games:", fav);
  DstLabel->setObjectName("DstLabel");
  auto* src = new TGameList(fav);
  auto* dst = new TGameList(fav);
  SrcList = src;
  DstList = dst;
  SrcList->setObjectName("SrcList");
  DstList->setObjectName("DstList");
  for (QListWidget* list : {SrcList, DstList}) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    // Together with the IgnoreAction set in dropEvent, this keeps Qt from moving or deleting rows
    // itself; the two game vectors are the real data and the widgets only mirror them.
    list->setDefaultDropAction(Qt::IgnoreAction);
  }
  // A drop on the all-games list takes games out of the favourites. The source check ignores drags
  // from widgets other than the partner list, whose rows would not match Working.Favorites.
  src->OnDrop = [this](QObject* from) {
    if (from == DstList) Move(false, false);
  };
  dst->OnDrop = [this](QObject* from) {
    if (from == SrcList) Move(true, false);
  };
  IncludeBtn = Button(fav, "IncludeBtn", "->");
  IncAllBtn = Button(fav, "IncAllBtn", "->>");
  ExcludeBtn = Button(fav, "ExcludeBtn", "<-");
  ExAllBtn = Button(fav, "ExAllBtn", "<<-");
  IncludeBtn->setToolTip("Add selected game to Favorite games group");
  IncAllBtn->setToolTip("Add all games to Favorite games group");
  ExcludeBtn->setToolTip("Delete selected game from Favorite games group");
  ExAllBtn->setToolTip("Delete all games from Favorite games group");
  auto* favLayout = new QGridLayout(fav);
  favLayout->addWidget(SrcLabel, 0, 0);
  favLayout->addWidget(DstLabel, 0, 2);
  favLayout->addWidget(SrcList, 1, 0);
  auto* mover = new QVBoxLayout;
  mover->addStretch();
  for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) {
    b->setFixedWidth(40);
    mover->addWidget(b);
  }
  mover->addStretch();
  favLayout->addLayout(mover, 1, 1);
  favLayout->addWidget(DstList, 1, 2);
  PageControl1->addTab(fav, "Favorites");

  // ---- Miscellaneous
  auto* misc = new QWidget;
  misc->setObjectName("Miscellaneous");
  RPGButton = Button(misc, "RPGButton", "Clear the list of recently played games");
  ClearStatBtn = Button(misc, "ClearStatBtn", "Clear Statistics...");
  APLabel = new QLabel("Set AutoPlay for all games", misc);
  APLabel->setObjectName("APLabel");
  APOnBtn = Button(misc, "APOnBtn", "On");
  APOffBtn = Button(misc, "APOffBtn", "Off");
  auto* miscLayout = new QVBoxLayout(misc);
  miscLayout->addWidget(RPGButton);
  miscLayout->addWidget(ClearStatBtn);
  auto* ap = new QHBoxLayout;
  ap->addWidget(APLabel);
  ap->addWidget(APOnBtn);
  ap->addWidget(APOffBtn);
  ap->addStretch();
  miscLayout->addLayout(ap);
  miscLayout->addStretch();
  PageControl1->addTab(misc, "Miscellaneous");

  OkBtn = Button(this, "OkBtn", "&OK");
  OkBtn->setDefault(true);
  CancelBtn = Button(this, "CancelBtn", "&Cancel");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(OkBtn);
  bottom->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(bottom);

  // Values.
  WEChk->setChecked(Before.Warnings);
  Empty_Pile_CB->setChecked(Before.ShowEmpty);
  Sound_CB->setChecked(Before.Sound);
  Stuck_CB->setChecked(Before.Stuck);
  SaveOnExit_CB->setChecked(Before.SaveOnExit);
  cbConfirmExit->setChecked(Before.ConfirmExit);
  // A stored value outside the range would index past the three buttons, so it is clamped: 5
  // selects button 2 and -1 selects button 0. Values() then returns the clamped number.
  Undo_RB[std::clamp(Before.Undo, 0, 2)]->setChecked(true);
  Tray_CB->setChecked(Before.Tray);
  cbMinEsc->setChecked(Before.MinimizeOnEsc);
  Icon_CB->setChecked(Before.DesktopIcon);
  SMIcon_CB->setChecked(Before.StartMenuIcon);
  const QString current = TKAppLanguage::Instance().Current();
  // The language now in use comes first, because it may differ from the stored one when it was
  // given for this start. The stored language is the second choice and the first entry the last.
  // MatchFixedString ignores case here.
  int language = Language_CB->findText(current, Qt::MatchFixedString);
  if (language < 0) language = Language_CB->findText(QString::fromStdString(Before.Language), Qt::MatchFixedString);
  Language_CB->setCurrentIndex(std::max(language, 0));
  // Before takes the text the box really shows, even after a fallback, so comparing it with
  // Values() finds a difference only if the player picked another entry.
  Before.Language = Language_CB->currentText().toStdString();
  FadeCB->setChecked(Before.Fade);
  // A stored direction other than 1 counts as vertical, so one button of the pair is checked
  // whatever the settings hold.
  Direction_RB[Before.Direction == 1 ? 1 : 0]->setChecked(true);
  // If the stored picture cannot be loaded, Picture stays null and DrawPreview() falls back to the
  // fade or the plain colour.
  if (Before.PatternType != Appearance::ColourBackground)
    if (auto p = LoadPattern(main.Settings)) Picture = *p;
  // AllGames gets the games that are not favourites, so a game is not offered on both sides: with
  // favourites 0 and 2 out of four games, it receives 1 and 3. Only this list is sorted here; the
  // favourites keep their loaded order.
  for (int game = 0; game < Games::GameCount; ++game)
    if (std::find(Before.Favorites.begin(), Before.Favorites.end(), game) == Before.Favorites.end())
      AllGames.push_back(game);
  Framework::SortByName(AllGames);
  FillLists();
  ShowBackground();

  ChooseColour = [this](int current) -> std::optional<int> {
    const QColor c = QColorDialog::getColor(ToQColor(current), this, Tr("Color"));
    // Cancelling the colour dialog yields an invalid colour, which becomes nullopt so that the
    // caller leaves Working as it was.
    if (!c.isValid()) return std::nullopt;
    return Appearance::RgbToColor({static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                                   static_cast<std::uint8_t>(c.blue())});
  };

  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Color_Btn, &QPushButton::clicked, this, [this] {
    if (const auto colour = ChooseColour(Working.BoardColor)) {
      Working.ColourChosen(*colour);
      ShowBackground();
    }
  });
  connect(Picture_Btn, &QPushButton::clicked, this, &TOptions::Picture_BtnClick);
  // Working.Fade is updated at the click because the preview reads Working and not the check box.
  connect(FadeCB, &QCheckBox::toggled, this, [this](bool on) {
    Working.Fade = on;
    ShowBackground();
  });
  for (int i = 0; i < 2; ++i)
    connect(Direction_RB[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Changing the direction toggles two buttons, one off and one on. Only the one switched on
      // carries the new value, so the other signal is dropped and the preview is drawn once.
      if (!on) return;
      Working.Direction = i;
      ShowBackground();
    });
  connect(IncludeBtn, &QPushButton::clicked, this, [this] { Move(true, false); });
  connect(IncAllBtn, &QPushButton::clicked, this, [this] { Move(true, true); });
  connect(ExcludeBtn, &QPushButton::clicked, this, [this] { Move(false, false); });
  connect(ExAllBtn, &QPushButton::clicked, this, [this] { Move(false, true); });
  connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { Move(true, false); });
  connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { Move(false, false); });
  connect(RPGButton, &QPushButton::clicked, this, [this] {
    if (OnClearRecent) OnClearRecent();
  });
  connect(ClearStatBtn, &QPushButton::clicked, this, [this] {
    if (OnClearStatistics) OnClearStatistics();
  });
  connect(APOnBtn, &QPushButton::clicked, this, [this] { Framework::SetAutoplayForAll(Main, false); });
  connect(APOffBtn, &QPushButton::clicked, this, [this] { Framework::SetAutoplayForAll(Main, true); });
  // Takes the larger of the two sizes in each dimension: a hint of 380 by 300 gives 414 by 300.
  resize(sizeHint().expandedTo(QSize(414, 280)));
  // Registered last, when the child widgets and their captions are in place.
  TKAppLanguage::Instance().Register(this);
}

// Starts from Working, which carries the colour, picture and favourites that have no simple
// control to read, then overwrites the rest from the widgets. Nothing is stored here, so a
// cancelled dialog leaves these values unused.
Framework::TOptionValues TOptions::Values() const {
  Framework::TOptionValues v = Working;
  v.Warnings = WEChk->isChecked();
  v.ShowEmpty = Empty_Pile_CB->isChecked();
  v.Sound = Sound_CB->isChecked();
  v.Stuck = Stuck_CB->isChecked();
  v.SaveOnExit = SaveOnExit_CB->isChecked();
  v.ConfirmExit = cbConfirmExit->isChecked();
  for (int i = 0; i < 3; ++i)
    if (Undo_RB[i]->isChecked()) v.Undo = i;
  v.Tray = Tray_CB->isChecked();
  v.MinimizeOnEsc = cbMinEsc->isChecked();
  v.DesktopIcon = Icon_CB->isChecked();
  v.StartMenuIcon = SMIcon_CB->isChecked();
  v.Language = Language_CB->currentText().toStdString();
  v.Fade = FadeCB->isChecked();
  v.Direction = Direction_RB[1]->isChecked() ? 1 : 0;
  return v;
}

// Brings both lists and the four mover buttons into line with the vectors; it must run after each
// change to them. A button is enabled when its source list has games, whether or not a row is
// selected.
void TOptions::FillLists() {
  FillList(SrcList, AllGames);
  FillList(DstList, Working.Favorites);
  IncludeBtn->setEnabled(!AllGames.empty());
  IncAllBtn->setEnabled(!AllGames.empty());
  ExcludeBtn->setEnabled(!Working.Favorites.empty());
  ExAllBtn->setEnabled(!Working.Favorites.empty());
}

// Moves games between AllGames and Working.Favorites, one reference for each side, so the buttons,
// double clicks and drops share one path. Favourites change in Working only, and reach the
// settings through Values().
void TOptions::Move(bool toFavourites, bool all) {
  QListWidget* source = toFavourites ? SrcList : DstList;
  std::vector<int>& from = toFavourites ? AllGames : Working.Favorites;
  std::vector<int>& to = toFavourites ? Working.Favorites : AllGames;
  std::vector<int> rows;
  if (all)
    for (int i = 0; i < static_cast<int>(from.size()); ++i) rows.push_back(i);
  else
    rows = SelectedRows(source);
  // Nothing selected means nothing to move, and returning here keeps the lists from being rebuilt
  // and losing their current row.
  if (rows.empty()) return;
  const int select = Framework::MoveGames(from, to, rows);
  FillLists();
  // FillLists() has just cleared the selection, so the row MoveGames returned is made current in
  // the source list. Repeated clicks can then go on moving games; a negative result means there is
  // no row to select.
  if (select >= 0) source->setCurrentRow(select);
}

// Call this after a background choice changes in Working, since which controls are usable depends
// on that choice as well as the preview does.
void TOptions::ShowBackground() {
  FadeCB->setEnabled(Working.FadeEnabled());
  DirectionRG->setEnabled(Working.DirectionEnabled());
  DrawPreview();
}

void TOptions::DrawPreview() {
  QImage preview(PreviewSize, QImage::Format_RGB32);
  QPainter painter(&preview);
  const QRect all(QPoint(0, 0), PreviewSize);
  // The picture wins over the fade, and the fade over the plain colour. A picture background whose
  // image is missing falls through to the colour branches, so the preview is never left unpainted.
  if (Working.PatternType != Appearance::ColourBackground && !Picture.isNull()) {
    painter.drawTiledPixmap(all, QPixmap::fromImage(Picture));
  } else if (Working.Fade) {
    // Fades from the board colour to black, using the band count and direction mapping named for
    // the table so the preview follows the same constants.
    GradientFill(painter, all, Appearance::ColorToRgb(Working.BoardColor), {0, 0, 0},
                 Appearance::TableFadeDirection(Working.Direction), Appearance::TableFadeBands);
  } else {
    painter.fillRect(all, ToQColor(Working.BoardColor));
  }
  // The painter must let go of the image before it is turned into a pixmap.
  painter.end();
  Image1->setPixmap(QPixmap::fromImage(preview));
}

void TOptions::Picture_BtnClick() {
  TPictureForm dialog(Main.Settings, QString::fromStdString(Working.PatternName), this);
  // Runs while the picture dialog is still open, so the player can see a picture without closing
  // it. Working is left alone here and changes only once the dialog is accepted.
  dialog.OnApply = [this](const QString& name, const QImage& picture) {
    Picture = picture;
    DrawPreview();
    if (OnPictureApplied) OnPictureApplied(name, picture);
  };
  if (dialog.exec() != QDialog::Accepted) return;
  Picture = dialog.Preview();
  // Both the texture name and the file name are passed; the first argument tells PictureChosen
  // which of the two the player used.
  Working.PictureChosen(dialog.PictureSource == TPictureForm::FromTexture, dialog.SelectedTexture().toStdString(),
                        dialog.FileName().toStdString());
  ShowBackground();
}

// Runs the dialog modally and carries out its result. The callbacks capture local references,
// which is sound because they are called only while exec() is running here.
void RunOptionsDialog(Framework::TMain_F& main, TBoardView& view, TGameDlg* gameDlg, QWidget* parent) {
  const Framework::TShortcutFolders folders = UserShortcutFolders();
  TOptions dialog(main, folders, parent);
  dialog.OnPictureApplied = [&main, &view](const QString& name, const QImage& picture) {
    main.Settings.Pattern_Type = Appearance::TextureBackground;
    main.Settings.Pattern_Name = name.toStdString();
    view.SetBackground(TiledPainter(picture));
  };
  dialog.OnClearRecent = [&main, gameDlg] {
    // The Select Solitaire dialog is made on first use, so the pointer can be null. When it exists
    // the clearing goes through its box, otherwise straight to the lists.
    if (gameDlg)
      gameDlg->Box().ClearRecentClick();
    else
      main.Lists.ClearRecentlyPlayed();
  };
  dialog.OnClearStatistics = [&main, &dialog] { ShowClearStatistics(main, &dialog); };
  if (dialog.exec() == QDialog::Accepted) {
    Framework::TOptionValues values = dialog.Values();
    if (values.Language != dialog.Loaded().Language) {
      QString error;
      if (!TKAppLanguage::Instance().SetLanguage(QString::fromStdString(values.Language), &error)) {
        QMessageBox::warning(parent, "Kardenza", error);
        // The refused language must not be saved, so the stored one is put back before
        // ApplyOptions sees the values.
        values.Language = main.Settings.Language;
      }
    } else {
      values.Language = main.Settings.Language;  // a language given for this start only stays so
    }
    // Tries the picture on a copy of the settings, so the real ones are untouched until it is
    // known whether the image loads. The loaded image is then reused for the table and not read
    // twice.
    Appearance::TSettings wanted = main.Settings;
    wanted.Pattern_Type = values.PatternType;
    wanted.Pattern_Name = values.PatternName;
    wanted.Pattern_File = values.PatternFile;
    const std::optional<QImage> pattern = LoadPattern(wanted);
    // A plain colour needs no image, so it counts as decoded even though there is no pattern.
    const bool decoded = values.PatternType == Appearance::ColourBackground || pattern.has_value();
    Framework::ApplyOptions(main, values, dialog.Loaded(), folders,
                            QCoreApplication::applicationFilePath().toStdString(), "kardenza", decoded);
    if (decoded) {
      // Reads main.Settings, so it has to come after ApplyOptions has run. When the picture could
      // not be loaded, the table keeps the background it has and the player gets a message.
      view.SetBackground(PainterFor(main.Settings, pattern));
    } else {
      // A texture is known by its name and a picture of the player's own by its file, so the
      // message shows whichever was chosen.
      const std::string file = values.PatternType == Appearance::TextureBackground ? values.PatternName
                                                                                  : values.PatternFile;
      QMessageBox::warning(parent, "Kardenza", Tr(Framework::PictureUnreadableMessage(file)));
    }
  }
  // Repaints after Cancel too, because a picture may have been applied while the dialog was open.
  view.update();
}

}  // namespace Ui
