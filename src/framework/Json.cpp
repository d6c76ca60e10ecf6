/*
 * Builds JSON text in one string; two flags, First and AfterKey, let Separate decide on commas
 * without a nesting stack. Callers must pair the Begin and End calls and give a key before each
 * value in an object.
 */
#include "framework/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Framework {

void TJson::Separate() {
  if (AfterKey) {
    AfterKey = false;
    return;
  }
  if (!First) Out += ", ";
  First = false;
}

TJson& TJson::BeginObject() {
  Separate();
  Out += '{';
  First = true;
  return *this;
}

TJson& TJson::EndObject() {
  Out += '}';
  // The closed container is itself an element of its parent, so the next sibling needs a comma.
  First = false;
  return *this;
}

TJson& TJson::BeginArray() {
  Separate();
  Out += '[';
  First = true;
  return *this;
}

TJson& TJson::EndArray() {
  Out += ']';
  First = false;
  return *this;
}

TJson& TJson::Key(std::string_view key) {
  // Written as a string value, so the key gets its comma and escaping there; AfterKey then spares
  // its value a comma.
  Value(key);
  Out += ": ";
  AfterKey = true;
  return *this;
}

TJson& TJson::Value(std::string_view s) {
  Separate();
  Out += '"';
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      Out += '\\';
      Out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      Out += buf;
    } else {
      Out += ch;
    }
  }
  Out += '"';
  return *this;
}

TJson& TJson::Value(long long n) {
  Separate();
  Out += std::to_string(n);
  return *this;
}

TJson& TJson::Value(bool b) {
  Separate();
  Out += b ? "true" : "false";
  return *this;
}

TJson& TJson::Value(double d) {
  if (!std::isfinite(d)) return Null();
  Separate();
  char buf[32];
  // The shortest form needs at most 24 characters, so 32 suffice.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  Out.append(buf, ec == std::errc() ? end : buf);
  return *this;
}

TJson& TJson::Null() {
  Separate();
  Out += "null";
  return *this;
}

}  // namespace Framework
