#pragma once
// A TMain_F on the fake platform with a data folder of its own, named for the test and
// removed after it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/Main_F.h"
#include "support/FakePlatform.h"

struct TMainFixture : ::testing::Test {
  Fakes::TFakePlatform Fake;
  Platform::TMemorySettingsStore Store;
  std::filesystem::path Dir = FolderForTest();
  Framework::TMain_F Main{Fake.Get(), Store, Framework::TDataFiles{Dir}};

  void TearDown() override { std::filesystem::remove_all(Dir); }

  static std::filesystem::path FolderForTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / ("kardenza-" + std::string(test->test_suite_name()) + "-" +
                                                     test->name() + "-" + std::to_string(::getpid()));
  }
};
