/*
 * Runs a dialog that holds one current picture, taken from the texture list or from an image file,
 * and shows it tiled in a small preview. Both routes end in ShowPicture and then set
 * PictureSource, which tells the caller whether SelectedTexture() or FileName() goes with
 * Preview(). A source that fails to load leaves the picture, the preview and PictureSource as they
 * were. A file picked with the button accepts the dialog at once, while the apply button only
 * calls OnApply.
 */
#include "ui/PictureDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "appearance/Background.h"
#include "framework/Options.h"
#include "ui/Backgrounds.h"
#include "ui/CustomBack.h"
#include "ui/Translation.h"

namespace Ui {

namespace {
// Shared by the label and the image painted for it, so the preview fits its frame without scaling.
constexpr QSize PreviewSize{159, 119};
}

TPictureForm::TPictureForm(const Appearance::TSettings& main, const QString& texture, QWidget* parent)
    : QDialog(parent) {
  setObjectName("PictureForm");
  setWindowTitle("Select Background Picture");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  // Sorting is on before the rows are added, so row 0 is the first name alphabetically and not the
  // first of TextureNames().
  ListBox1->setSortingEnabled(true);
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  Image1 = new QLabel(panel);
  Image1->setObjectName("Image1");
  Image1->setFixedSize(PreviewSize);
  panelLayout->addWidget(Image1);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setFixedWidth(PreviewSize.width());
  Button1 = new QPushButton("&Select File...", this);
  Button1->setObjectName("Button1");
  Btn_Ok = new QPushButton("&OK", this);
  Btn_Ok->setObjectName("Btn_Ok");
  Btn_Ok->setDefault(true);
  Btn_Cancel = new QPushButton("&Cancel", this);
  Btn_Cancel->setObjectName("Btn_Cancel");
  Button2 = new QPushButton("&Apply", this);
  Button2->setObjectName("Button2");

  auto* layout = new QGridLayout(this);
  layout->addWidget(ListBox1, 0, 0, 3, 1);
  layout->addWidget(panel, 0, 1);
  layout->addWidget(Label1, 1, 1);
  layout->addWidget(Button1, 2, 1, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Btn_Ok);
  buttons->addWidget(Btn_Cancel);
  buttons->addWidget(Button2);
  layout->addLayout(buttons, 3, 0, 1, 2);
  ListBox1->setFixedWidth(120);

  for (const std::string& name : Appearance::TextureNames())
    ListBox1->addItem(QString::fromStdString(Appearance::TextureDisplayName(name)));

  // The file patterns stand outside Tr, so a translated caption cannot change which files are
  // listed.
  ChooseFile = [this](const QString& current) {
    return QFileDialog::getOpenFileName(this, Tr("Open"), current,
                                        Tr("All (*.bmp;*.jpg)") + " (*.jpg *.jpeg *.bmp);;" + Tr("Bitmaps (*.bmp)") +
                                            " (*.bmp);;JPEG (*.jpg *.jpeg)");
  };

  // Stays false when the table has no picture file and also when that file cannot be loaded; both
  // cases start on a texture instead.
  bool shown = false;
  if (main.Pattern_Type == Appearance::PictureBackground) {
    if (auto picture = LoadPicture(QString::fromStdString(main.Pattern_File))) {
      File = QString::fromStdString(main.Pattern_File);
      // Cut on the left, so a long path keeps its end, the file name, in view.
      Label1->setText(fontMetrics().elidedText(File, Qt::ElideLeft, 150));
      ShowPicture(*picture);
      PictureSource = FromFile;
      Button1->setFocus();
      shown = true;
    }
  }
  if (!shown) {
    // The match is on the whole name but ignores case. An unknown name falls back to the first
    // row.
    const auto found = ListBox1->findItems(texture, Qt::MatchFixedString);
    ListBox1->setCurrentItem(found.isEmpty() ? ListBox1->item(0) : found.front());
    // The list's signals are connected further down, so selecting the row above draws nothing and
    // the first preview has to be asked for here.
    ShowTexture(SelectedTexture());
  }

  // A click on the row that is already current changes no text, so this signal is what brings its
  // texture back after a file was shown.
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ShowTexture(item->text()); });
  connect(ListBox1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
    if (!name.isEmpty()) ShowTexture(name);
  });
  connect(Button1, &QPushButton::clicked, this, [this] {
    const QString file = ChooseFile(File);
    // A file that cannot be read leaves the dialog open for another try.
    if (!file.isEmpty() && FileChosen(file)) accept();
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    if (PictureSource != FromTexture || SelectedTexture().isEmpty()) return;
    if (OnApply) OnApply(SelectedTexture(), Picture);
  });
  connect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  TKAppLanguage::Instance().Register(this);
}

// Gives the current row even while a file is previewed, so check PictureSource first; empty
// without a current row.
QString TPictureForm::SelectedTexture() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  return item ? item->text() : QString();
}

bool TPictureForm::FileChosen(const QString& file) {
  // Loaded before any member changes, so a failure keeps the earlier file, label and preview
  // together.
  const std::optional<QImage> picture = LoadPicture(file);
  if (!picture) {
    QMessageBox::warning(this, "Kardenza",
                         Tr(Framework::PictureUnreadableMessage(file.toStdString())));
    return false;
  }
  File = file;
  Label1->setText(fontMetrics().elidedText(File, Qt::ElideLeft, 150));
  ShowPicture(*picture);
  PictureSource = FromFile;
  return true;
}

void TPictureForm::ShowTexture(const QString& name) {
  // A texture that fails to load gives no message: the row moves on but the old preview stays.
  if (auto texture = LoadTexture(name)) {
    ShowPicture(*texture);
    PictureSource = FromTexture;
  }
}

void TPictureForm::ShowPicture(const QImage& picture) {
  // The full-size picture is kept for the caller; only the preview is cut to size. A 64 by 64
  // texture repeats over three columns and two rows of the 159 by 119 area, while a larger picture
  // shows just its top left corner.
  Picture = picture;
  QImage preview(PreviewSize, QImage::Format_RGB32);
  QPainter painter(&preview);
  painter.drawTiledPixmap(preview.rect(), QPixmap::fromImage(picture));
  painter.end();
  Image1->setPixmap(QPixmap::fromImage(preview));
}

}  // namespace Ui
