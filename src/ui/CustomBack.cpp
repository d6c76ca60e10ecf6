/*
 * Turns a picture file into a finished card back at the size and ratio of a picture table.
 * LoadPicture reads the file into memory under a size limit and chooses a decoder; MakeCustomBack
 * stretches the result over the card and combines it with the table's two frame entries. A file
 * that cannot be read or decoded gives nullopt.
 */
#include "ui/CustomBack.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <span>

#include "appearance/Jpeg.h"

namespace Ui {

namespace {

// No picture worth a card back is this large; reading more would only risk memory.
constexpr qint64 MaxFileBytes = qint64{256} * 1024 * 1024;

// The span only borrows the array's memory, so the QByteArray must outlive it.
std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

// The reader gets no file name, so it detects the format from the contents.
std::optional<QImage> FromOtherFormat(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

bool HasJpegName(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

}  // namespace

QImage MakeCustomBack(const QImage& picture, const TCardPictures& pictures) {
  const QImage& andFrame = pictures.Entry(TCardPictures::CustomBackAnd);
  const QImage& orFrame = pictures.Entry(TCardPictures::CustomBackOr);
  // Stretched whole onto the whole card; transparent parts count as white, as on paper.
  QImage stretched =
      picture.scaled(andFrame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Without the ratio the image would be drawn too large: at ratio 2 its 142 pixels would count as
  // 142 logical ones and cover 284.
  stretched.setDevicePixelRatio(pictures.Ratio());
  QImage back(andFrame.size(), QImage::Format_RGB32);
  back.setDevicePixelRatio(pictures.Ratio());
  back.fill(Qt::white);
  QPainter painter(&back);
  painter.drawImage(0, 0, stretched);
  // Each frame is neutral where the other acts. At ratio 1 the picture stays visible in columns 4
  // to 66 and rows 4 to 91.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.drawImage(0, 0, andFrame);
  painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  painter.drawImage(0, 0, orFrame);
  painter.end();
  return back;
}

std::optional<QImage> LoadPicture(const QString& fileName) {
  const QFileInfo info(fileName);
  if (fileName.isEmpty() || !info.isFile() || info.size() > MaxFileBytes) return std::nullopt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Asking for one byte beyond the limit catches a file that has grown since its size was checked.
  const QByteArray bytes = file.read(MaxFileBytes + 1);
  if (bytes.size() > MaxFileBytes) return std::nullopt;
  // Either sign is enough, and there is no second try: a PNG named .jpg goes to DecodeJpeg, and a
  // refusal there ends the load.
  if (Appearance::LooksLikeJpeg(Bytes(bytes)) || HasJpegName(fileName)) {
    const auto decoded = Appearance::DecodeJpeg(Bytes(bytes));
    if (!decoded) return std::nullopt;
    return ToImage(*decoded);
  }
  return FromOtherFormat(bytes);
}

// Rows must be packed without padding. The stride is passed because QImage otherwise expects rows
// aligned to four bytes: 5 pixels take 15 bytes here, not 16.
QImage ToImage(const Appearance::TRgbImage& rgb) {
  // A view of the pixels, copied before they go.
  const QImage view(rgb.Rgb.data(), rgb.Width, rgb.Height, rgb.Width * 3, QImage::Format_RGB888);
  return view.convertToFormat(QImage::Format_RGB32);
}

std::optional<QImage> LoadCustomBack(const QString& fileName, const TCardPictures& pictures) {
  const std::optional<QImage> picture = LoadPicture(fileName);
  if (!picture) return std::nullopt;
  return MakeCustomBack(*picture, pictures);
}

}  // namespace Ui
