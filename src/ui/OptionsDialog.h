#pragma once
// The options dialog TOptions: four tabs over copies of the main window's values, applied
// only on OK. The rules are Framework's (Options.h); this face shows them.

#include <QDialog>
#include <QImage>

#include "framework/Options.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace Framework {
class TMain_F;
}

namespace Ui {

class TBoardView;
class TGameDlg;

class TOptions : public QDialog {
  Q_OBJECT

 public:
  TOptions(Framework::TMain_F& main, const Framework::TShortcutFolders& folders, QWidget* parent = nullptr);

  // The values as the controls show them now.
  Framework::TOptionValues Values() const;
  const Framework::TOptionValues& Loaded() const { return Before; }
  // The picture the background tab previews (texture or file), when it shows one.
  const QImage& PreviewPicture() const { return Picture; }

  // The picture dialog's "&Apply" made a texture the table's background at once.
  std::function<void(const QString& texture, const QImage& picture)> OnPictureApplied;
  // "Clear the list of recently played games" and "Clear Statistics..." (set by the window).
  std::function<void()> OnClearRecent;
  std::function<void()> OnClearStatistics;
  // Runs the colour dialog; nothing when cancelled. By default the platform's dialog.
  std::function<std::optional<int>(int current)> ChooseColour;

  QTabWidget* PageControl1 = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QCheckBox* WEChk = nullptr;
  QCheckBox* Empty_Pile_CB = nullptr;
  QCheckBox* Sound_CB = nullptr;
  QCheckBox* Stuck_CB = nullptr;
  QCheckBox* SaveOnExit_CB = nullptr;
  QCheckBox* cbConfirmExit = nullptr;
  QGroupBox* Undoredo_RG = nullptr;
  QRadioButton* Undo_RB[3] = {};
  QGroupBox* System_GB = nullptr;
  QCheckBox* Tray_CB = nullptr;
  QCheckBox* cbMinEsc = nullptr;
  QCheckBox* Icon_CB = nullptr;
  QCheckBox* SMIcon_CB = nullptr;
  QLabel* LanguageLabel = nullptr;
  QComboBox* Language_CB = nullptr;
  QPushButton* Color_Btn = nullptr;
  QPushButton* Picture_Btn = nullptr;
  QLabel* Image1 = nullptr;
  QCheckBox* FadeCB = nullptr;
  QGroupBox* DirectionRG = nullptr;
  QRadioButton* Direction_RB[2] = {};
  QLabel* SrcLabel = nullptr;
  QLabel* DstLabel = nullptr;
  QListWidget* SrcList = nullptr;
  QListWidget* DstList = nullptr;
  QPushButton* IncludeBtn = nullptr;
  QPushButton* IncAllBtn = nullptr;
  QPushButton* ExcludeBtn = nullptr;
  QPushButton* ExAllBtn = nullptr;
  QPushButton* RPGButton = nullptr;
  QPushButton* ClearStatBtn = nullptr;
  QLabel* APLabel = nullptr;
  QPushButton* APOnBtn = nullptr;
  QPushButton* APOffBtn = nullptr;

  // The favourites mover: the selected rows (or all) from one list to the other.
  void Move(bool toFavourites, bool all);

 private:
  void ShowBackground();
  void DrawPreview();
  void FillLists();
  void Picture_BtnClick();

  Framework::TMain_F& Main;
  Framework::TOptionValues Before;
  Framework::TOptionValues Working;
  std::vector<int> AllGames;
  QImage Picture;
};

// "&Options...": the dialog over the window; on OK its values are applied and the table's
// background set up again. A texture or picture that cannot be decoded leaves the
// background as it was, with a message.
void RunOptionsDialog(Framework::TMain_F& main, TBoardView& view, TGameDlg* gameDlg, QWidget* parent);

// The two shortcut folders of the running user.
Framework::TShortcutFolders UserShortcutFolders();

}  // namespace Ui
