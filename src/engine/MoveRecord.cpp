/*
 * Converts a history record to and from its fixed byte layout. Encode and Decode go through the
 * fields in the same order and widths, so a change to one must be mirrored in the other.
 */
#include "engine/MoveRecord.h"

#include <algorithm>

#include "platform/ByteStream.h"

namespace Cardscmp {

std::array<std::uint8_t, TMoveRecord::Size> TMoveRecord::Encode() const {
  Platform::TByteWriter w;
  w.U8(Animated);
  w.Zeros(3);
  w.I32(SourceLeft);
  w.I32(SourceTop);
  w.U8(Kind);
  w.U8(SourceID);
  w.U8(DestID);
  w.U8(RotationStep);
  w.U8(Flip);
  w.U8(CardID);
  // Eighteen bytes precede this padding; the total must stay 28 because the copy below is
  // unchecked.
  w.Zeros(10);
  std::array<std::uint8_t, Size> out{};
  std::copy(w.Bytes().begin(), w.Bytes().end(), out.begin());
  return out;
}

TMoveRecord TMoveRecord::Decode(std::span<const std::uint8_t, Size> bytes) {
  Platform::TByteReader r(bytes);
  TMoveRecord m;
  m.Animated = r.U8();
  r.Skip(3);
  m.SourceLeft = r.I32();
  m.SourceTop = r.I32();
  m.Kind = r.U8();
  m.SourceID = r.U8();
  m.DestID = r.U8();
  m.RotationStep = r.U8();
  m.Flip = r.U8();
  m.CardID = r.U8();
  return m;
}

}  // namespace Cardscmp
