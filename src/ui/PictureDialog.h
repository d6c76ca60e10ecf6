#pragma once
// TPictureForm, "Select Background Picture": a built-in texture from the list or a picture
// file, previewed; "&Apply" makes the texture the table's background at once.

#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>

#include "appearance/Settings.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace Ui {

class TPictureForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int FromTexture = 1;
  static constexpr int FromFile = 2;

  // `main`: the main window's settings (its pattern type and file); `texture`: the
  // options dialog's working texture name.
  TPictureForm(const Appearance::TSettings& main, const QString& texture, QWidget* parent = nullptr);

  int PictureSource = FromTexture;
  const QImage& Preview() const { return Picture; }
  QString SelectedTexture() const;
  QString FileName() const { return File; }

  // "&Apply" with a texture selected: its name and picture.
  std::function<void(const QString& name, const QImage& picture)> OnApply;
  // The file chooser; an empty name when cancelled. By default the platform's.
  std::function<QString(const QString& current)> ChooseFile;

  QListWidget* ListBox1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Btn_Ok = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Button2 = nullptr;

  // Picks a file as "&Select File..." does once the chooser has answered: false, with a
  // message, when it holds no picture that can be read.
  bool FileChosen(const QString& file);

 private:
  void ShowTexture(const QString& name);
  void ShowPicture(const QImage& picture);

  QImage Picture;
  QString File;
};

}  // namespace Ui
