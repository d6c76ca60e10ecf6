#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "framework/HelpPages.h"

namespace fs = std::filesystem;
using Framework::FindHelpPage;
using Framework::ResolveHelpLink;

namespace {

// Two help folders: the first has Klondike's page only, the second the contents, Quick
// Start and its own copy of Klondike's page.
class HelpPagesTest : public testing::Test {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() / ("kardenza-help-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Root);
    First = Root / "first";
    Second = Root / "second";
    fs::create_directories(First);
    fs::create_directories(Second);
    Touch(First / "208.html");
    Touch(Second / "208.html");
    Touch(Second / "contents.html");
    Touch(Second / "22.html");
    fs::create_directory(Second / "402.html");  // a folder is no page
  }
  void TearDown() override { fs::remove_all(Root); }
  static void Touch(const fs::path& file) { std::ofstream(file) << "<html></html>"; }

  fs::path Root, First, Second;
};

TEST_F(HelpPagesTest, ATopicOpensTheFirstPageFoundElseTheContents) {
  const std::vector<fs::path> folders{Root / "missing", First, Second};
  const struct {
    int Context;
    fs::path Expected;
  } cases[] = {
      {208, First / "208.html"},        // the first folder wins
      {22, Second / "22.html"},         // found further on
      {0, Second / "contents.html"},    // the contents
      {109, Second / "contents.html"},  // a game without a page
      {402, Second / "contents.html"},  // a folder of that name is no page
      {-5, Second / "contents.html"},   // nonsense
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Context);
    ASSERT_TRUE(FindHelpPage(folders, c.Context));
    EXPECT_EQ(*FindHelpPage(folders, c.Context), c.Expected);
  }
}

TEST_F(HelpPagesTest, NoHelpAtAllFindsNothing) {
  EXPECT_FALSE(FindHelpPage({}, 208));
  EXPECT_FALSE(FindHelpPage({Root / "missing"}, 0));
  EXPECT_FALSE(ResolveHelpLink(Root / "missing" / "1.html", {First}));
}

TEST_F(HelpPagesTest, ALinkToAMissingPageShowsTheContents) {
  const std::vector<fs::path> folders{First, Second};
  EXPECT_EQ(ResolveHelpLink(Second / "22.html", folders), Second / "22.html");
  EXPECT_EQ(ResolveHelpLink(Second / "131.html", folders), Second / "contents.html");
  // The first folder has no contents of its own: the one of the search path stands in.
  EXPECT_EQ(ResolveHelpLink(First / "131.html", folders), Second / "contents.html");
}

}  // namespace
