#pragma once
// The custom card back: any picture file the player chooses, stretched to a card and given
// the card's outline, a white 3-pixel frame inside it and white corners (which painting
// turns into table again).

#include <QImage>
#include <QString>
#include <optional>

#include "appearance/Jpeg.h"
#include "ui/CardPictures.h"

namespace Ui {

// Loads a picture file as a custom back at the table's ratio. JPEG files (recognised by
// their content or by a .jpg/.jpeg name) go through our libjpeg decoder, everything else
// through Qt's readers. nullopt when the file does not exist or holds no readable picture.
std::optional<QImage> LoadCustomBack(const QString& fileName, const TCardPictures& pictures);

// A picture file as it is: JPEG through our decoder, other formats through Qt's readers;
// nullopt as above.
std::optional<QImage> LoadPicture(const QString& fileName);
// Decoded 24-bit pixels as a 32-bit image of their own.
QImage ToImage(const Appearance::TRgbImage& rgb);

// The same from a picture already in memory.
QImage MakeCustomBack(const QImage& picture, const TCardPictures& pictures);

}  // namespace Ui
