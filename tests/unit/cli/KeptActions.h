#pragma once
// The actions of a kept game (tests/data/NAME), one `play` action per word.

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> ReadActions(const std::string& name) {
  std::ifstream in(std::string(KARDENZA_TEST_DATA) + "/" + name);
  std::vector<std::string> out;
  for (std::string a; in >> a;) out.push_back(a);
  return out;
}
