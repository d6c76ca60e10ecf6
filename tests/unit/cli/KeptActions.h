#pragma once
// The actions of a kept game (tests/data/NAME), one `play` action per word.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/Driver.h"

inline std::vector<std::string> ReadActions(const std::string& name) {
  std::ifstream in(std::string(KARDENZA_TEST_DATA) + "/" + name);
  std::vector<std::string> out;
  for (std::string a; in >> a;) out.push_back(a);
  return out;
}

// Deals the game and plays the kept actions: the game must end won.
inline void ExpectKeptWin(int game, std::int32_t number, const std::string& name) {
  SCOPED_TRACE(name);
  const auto actions = ReadActions(name);
  ASSERT_FALSE(actions.empty());
  Cli::TDriver d;
  std::string error;
  ASSERT_TRUE(d.Deal(game, number, error)) << error;
  for (const auto& a : actions) ASSERT_TRUE(d.Apply(a, error)) << error;
  EXPECT_NE(d.TableJson().find("\"won\": true"), std::string::npos);
}
