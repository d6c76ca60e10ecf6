#pragma once
// The about box TAboutBox (the program, its version and build, the maker's site and mail
// as links) and the splash window TSplashForm shown while the main window is made.

#include <QDialog>
#include <QElapsedTimer>
#include <QWidget>

#include "appearance/Settings.h"

class QLabel;
class QPushButton;

namespace Ui {

class TKdzURLLabel;

inline constexpr const char* MakerNotice = "Copyright \u00a9 Kardenza developers. Free to play and to share.";

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // The maker's web site and support mail address are the settings' ("Web_Site",
  // "Support_Mail").
  explicit TAboutBox(const Appearance::TSettings& settings, QWidget* parent = nullptr);

  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;  // "Build " and the build text
  TKdzURLLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  TKdzURLLabel* Label5 = nullptr;
  QPushButton* OKButton = nullptr;
};

class TSplashForm : public QWidget {
  Q_OBJECT

 public:
  // `colourDepth`: the screen's bits per pixel.
  explicit TSplashForm(int colourDepth, QWidget* parent = nullptr);

  int ColourDepth() const { return Depth; }
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;

  // Hides the window once it has been up for `ms` (2000 by default) since `ready`,
  // without holding up the main window meanwhile.
  void HideAfter(int ms = 2000);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int Depth = 32;
};

}  // namespace Ui
