#pragma once
// A contact sheet of the whole picture table, for looking the artwork over: every entry on
// the table's green, combined the way the game combines it, with its number under it.

#include <QImage>
#include <QString>

namespace Ui {

QImage PictureSheet(qreal ratio);
// Writes the sheet as a PNG file; false when it cannot be written.
bool WritePictureSheet(const QString& path, qreal ratio);

}  // namespace Ui
