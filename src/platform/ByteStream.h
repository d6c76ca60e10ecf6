#pragma once
// The one little-endian reader/writer every binary format goes through. Reads are
// bounds-checked: reading past the end yields zeros and marks the reader failed, so a
// short file is detected once at the end instead of crashing in the middle.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class TByteReader {
 public:
  explicit TByteReader(std::span<const std::uint8_t> data) : Data(data) {}

  bool Ok() const { return !Failed; }
  std::size_t Position() const { return Pos; }
  std::size_t Remaining() const { return Data.size() - Pos; }
  bool AtEnd() const { return Pos == Data.size(); }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
  std::uint64_t U64() { return Unsigned(8); }
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  double F64() {
    const std::uint64_t bits = U64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  void Skip(std::size_t n) {
    if (!Take(n)) return;
  }
  std::span<const std::uint8_t> Bytes(std::size_t n) {
    const std::size_t start = Pos;
    return Take(n) ? Data.subspan(start, n) : std::span<const std::uint8_t>{};
  }
  // A length byte followed by `capacity` single-byte characters (Windows-1252 on disk);
  // returns the raw bytes of the used part, never more than the capacity.
  std::string ShortString(std::size_t capacity) {
    const std::size_t len = U8();
    const auto raw = Bytes(capacity);
    if (raw.empty() && capacity) return {};
    return std::string(reinterpret_cast<const char*>(raw.data()), len < capacity ? len : capacity);
  }

 private:
  bool Take(std::size_t n) {
    if (Failed || n > Data.size() - Pos) {
      Failed = true;
      Pos = Data.size();
      return false;
    }
    Pos += n;
    return true;
  }
  std::uint64_t Unsigned(std::size_t n) {
    const std::size_t start = Pos;
    if (!Take(n)) return 0;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(Data[start + i]) << (8 * i);
    return v;
  }

  std::span<const std::uint8_t> Data;
  std::size_t Pos = 0;
  bool Failed = false;
};

class TByteWriter {
 public:
  const std::vector<std::uint8_t>& Bytes() const { return Out; }
  std::vector<std::uint8_t> Take() { return std::move(Out); }
  std::size_t Size() const { return Out.size(); }

  void U8(std::uint8_t v) { Out.push_back(v); }
  void U16(std::uint16_t v) { Unsigned(v, 2); }
  void U32(std::uint32_t v) { Unsigned(v, 4); }
  void U64(std::uint64_t v) { Unsigned(v, 8); }
  void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  void F64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof d);
    U64(bits);
  }
  void Zeros(std::size_t n) { Out.insert(Out.end(), n, 0); }
  void Raw(std::span<const std::uint8_t> bytes) { Out.insert(Out.end(), bytes.begin(), bytes.end()); }
  // A length byte and `capacity` characters, the unused rest zero; longer text is cut.
  void ShortString(const std::string& s, std::size_t capacity) {
    const std::size_t len = s.size() < capacity ? s.size() : capacity;
    U8(static_cast<std::uint8_t>(len < 255 ? len : 255));
    Out.insert(Out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(len));
    Zeros(capacity - len);
  }

 private:
  void Unsigned(std::uint64_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> Out;
};

}  // namespace Platform
