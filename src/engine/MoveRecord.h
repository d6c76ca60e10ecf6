/*
 * Describes one history entry as plain fields, with tests that classify it and a fixed-size byte
 * form for storage.
 */
#pragma once
// The 28-byte history record, stored unchanged in saved games.

#include <array>
#include <cstdint>
#include <span>

namespace Cardscmp {

// These values are written as the Kind byte, so renumbering them would change what stored records
// mean.
enum TRecordKind : std::uint8_t { rkAction = 0, rkGroupBegin = 1, rkGroupEnd = 2, rkTurnOver = 3 };

struct TMoveRecord {
  static constexpr std::size_t Size = 28;

  std::uint8_t Animated = 0;
  std::int32_t SourceLeft = 0;
  std::int32_t SourceTop = 0;
  std::uint8_t Kind = rkAction;
  std::uint8_t SourceID = 0;
  std::uint8_t DestID = 0;
  std::uint8_t RotationStep = 0;
  std::uint8_t Flip = 0;
  std::uint8_t CardID = 0;

  bool IsAction() const { return Kind == rkAction; }
  // RotationStep takes precedence over Flip, so an action satisfies exactly one of the next three
  // tests: RotationStep 2 with Flip 1 is a rotation step only.
  bool IsRotationStep() const { return Kind == rkAction && RotationStep != 0; }
  bool IsFlip() const { return Kind == rkAction && RotationStep == 0 && Flip != 0; }
  bool IsMove() const { return Kind == rkAction && RotationStep == 0 && Flip == 0; }

  std::array<std::uint8_t, Size> Encode() const;
  // Reads the 28 bytes as stored; reserved bytes are ignored.
  static TMoveRecord Decode(std::span<const std::uint8_t, Size> bytes);
  bool operator==(const TMoveRecord&) const = default;
};

}  // namespace Cardscmp
