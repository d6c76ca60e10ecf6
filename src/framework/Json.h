#pragma once
// A small JSON writer: values are appended in order; objects and arrays nest.

#include <string>
#include <string_view>

namespace Framework {

class TJson {
 public:
  TJson& BeginObject();
  TJson& EndObject();
  TJson& BeginArray();
  TJson& EndArray();
  TJson& Key(std::string_view key);
  TJson& Value(std::string_view s);
  TJson& Value(const char* s) { return Value(std::string_view(s)); }
  TJson& Value(long long n);
  TJson& Value(int n) { return Value(static_cast<long long>(n)); }
  TJson& Value(bool b);
  // Shortest text that reads back as the same double; null for NaN and infinities.
  TJson& Value(double d);
  TJson& Null();
  const std::string& Text() const { return Out; }

 private:
  void Separate();
  std::string Out;
  bool First = true;
  bool AfterKey = false;
};

}  // namespace Framework
