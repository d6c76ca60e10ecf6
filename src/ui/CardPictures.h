#pragma once
// The picture table every card face, back, empty-pile symbol and mask comes from: entries
// 1..80 of 71 x 96 logical pixels, drawn by our own code at one device pixel ratio. Each
// entry is an RGB32 image of 71 * ratio x 96 * ratio device pixels carrying that ratio, so
// cards stay sharp on HiDPI screens while every position stays in logical pixels.

#include <QImage>
#include <array>
#include <memory>
#include <mutex>

namespace Ui {

class TCardPictures {
 public:
  static constexpr int Count = 80;
  static constexpr int Width = 71;
  static constexpr int Height = 96;

  // Entries with a fixed role.
  static constexpr int FirstBack = 53;  // 53..65: the 13 built-in backs
  static constexpr int Missing = 66;    // never drawn, always a null image
  static constexpr int RedCross = 67;   // empty looks: AND picture, then its OR partner
  static constexpr int GreenRing = 68;
  static constexpr int CardMask = 69;     // white card shape, black outside the corners
  static constexpr int InverseMask = 70;  // black card shape, white outside the corners
  static constexpr int Placeholder = 71;
  static constexpr int PlaceholderOr = 72;
  static constexpr int GreenRingOr = 73;
  static constexpr int RedCrossOr = 74;
  static constexpr int Outline = 75;
  static constexpr int OutlineOr = 76;
  static constexpr int DownArrow = 77;
  static constexpr int DownArrowOr = 78;
  static constexpr int CustomBackOr = 79;   // black shape, 3-pixel white margin, white corners
  static constexpr int CustomBackAnd = 80;  // white shape, black outline, white corners

  // The table for a device pixel ratio (clamped to 1..8), drawn on first use and shared
  // afterwards: it never changes once drawn.
  static std::shared_ptr<const TCardPictures> For(qreal ratio);

  explicit TCardPictures(qreal ratio);

  qreal Ratio() const { return DevicePixelRatio; }
  // Entry 1..80; a null image for 66 and for any number outside the table.
  const QImage& Entry(int n) const;
  // The face of suit 1..4 (Clubs, Diamonds, Hearts, Spades) and rank 1..13.
  const QImage& Face(int suit, int rank) const { return Entry((suit - 1) * 13 + rank); }
  // A blank card of this table's size and ratio, white everywhere.
  QImage BlankCard() const;

  // The card picture `picture` (one of this table's entries 1..65) with its corners cut
  // out: transparent where the card mask is black. Drawn over the table it gives what
  // ORing the mask and ANDing the picture give, in one ordinary blend. Null for any other
  // image. Made on first use.
  const QImage& Cutout(const QImage& picture) const;

 private:
  qreal DevicePixelRatio;
  std::array<QImage, Count + 1> Pictures;
  mutable std::array<QImage, Count + 1> Cutouts;
  mutable std::mutex CutoutGuard;
};

// The card outline in the device pixels of one ratio. At ratio 1: the first and last rows
// lose two pixels at each end, the second and second-last rows one; the border is the
// one-pixel rim of what remains. Other ratios scale both.
struct TCardShape {
  explicit TCardShape(qreal ratio);
  bool Inside(int x, int y) const;
  bool Border(int x, int y) const;
  int Width, Height;  // device pixels
  int Step;           // device pixels per logical pixel of the outline, at least 1
};

}  // namespace Ui
