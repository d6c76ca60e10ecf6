#pragma once
// Kardenza's icon, drawn by our own code: two cards fanned on green felt, a blue back and
// the Ace of Hearts (resources/kardenza.svg is the same drawing by hand).

#include <QIcon>
#include <QImage>
#include <QString>

class QPainter;

namespace Ui {

// Draws the icon into the square (0, 0, size, size) of the painter.
void PaintAppIcon(QPainter& painter, int size);
// The icon as a transparent image of size × size pixels.
QImage AppIconImage(int size);
// The window icon in every size of the desktop's icon themes.
QIcon AppIcon();
// The sizes of the icon theme (16 … 256).
const std::vector<int>& AppIconSizes();
// Writes DIR/hicolor/<n>x<n>/apps/kardenza.png for every size; false on the first failure.
bool WriteAppIcons(const QString& dir);

}  // namespace Ui
