// The texts the program composes while it runs reach the language files: each is read as
// entries of [Strings], so a changed message or a new one without its entry fails here
// rather than staying English in every language.

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <sstream>

#include "MainFixture.h"
#include "engine/Deck.h"
#include "framework/GameEnd.h"
#include "framework/GameSelection.h"
#include "framework/Menu.h"
#include "framework/Options.h"
#include "framework/SavedGames.h"
#include "framework/StatisticsRules.h"
#include "framework/TableFit.h"
#include "games/Catalogue.h"
#include "i18n/LangFile.h"
#include "platform/Files.h"
#include "records/Players.h"
#include "records/Publishing.h"
#include "records/TopScores.h"

namespace Framework {
namespace {

// A language whose every [Strings] entry reads "<Name>" followed by its open parts, so a
// translated text shows which entries it was read as.
const I18n::TKLangFile& Probe() {
  // Built once, on first use, and shared by the tests. The source is written as text and compiled
  // like a real language file, so an entry with two open parts becomes a line such as
  // "KeptDamaged.Text = <KeptDamaged> %1 %2".
  static const I18n::TKLangFile file = [] {
    std::ostringstream source;
    source << "Language = Probe\n[Strings]\n";
    const std::string prefix = std::string(I18n::StringsWindow) + ".";
    for (const I18n::TNativeText& t : I18n::NativeTexts()) {
      // Keeps the entries whose component begins with the prefix; rfind from position 0 matches at
      // the start or not at all.
      if (t.Component.rfind(prefix, 0) != 0) continue;
      const std::string name = t.Component.substr(prefix.size());
      source << name << ".Text = <" << name << ">";
      // Repeats the placeholders the native text has, in the order of their numbers. What they
      // captured then appears in the translation behind the entry's name.
      for (char d = '1'; d <= '9'; ++d)
        if (t.Text.find(std::string("%") + d) != std::string::npos) source << " %" << d;
      source << "\n";
    }
    // If the source does not compile, the variant holds something else and std::get throws, so the
    // tests fail at once instead of running with an empty language.
    return std::get<I18n::TKLangFile>(I18n::CompileLangSource(source.str()));
  }();
  return file;
}

// The pattern must contain "%s": without it find returns npos and replace throws. Only the first
// one is filled.
std::string Filled(std::string pattern, const std::string& value) {
  pattern.replace(pattern.find("%s"), 2, value);
  return pattern;
}

// The probe's reading of a text: nothing when no entry explains it.
std::string Read(const std::string& text) { return I18n::Translate(&Probe(), text); }

// Translate gives a text back unchanged when no entry matches it, so a text equal to its own
// reading is one without an entry. Texts with open parts are composed with sample values first, as
// an entry has to recognise the finished sentence and not its pattern.
TEST(ProgramTexts, EveryComposedTextOfTheCoreHasItsEntry) {
  std::vector<std::string> texts = {
      ShuffleRangeMessage,
      PictureUnreadableMessage("/tmp/a b.jpg"),
      StatisticsCaption("Ann"),
      Records::HiScoresCaption("Klondike"),
      std::string(Records::TopScorePlayerTitle),
      std::string(Records::PlayerExistsText),
      std::string(Records::LastPlayerText),
      std::string(Records::DeletePlayerCaption),
      Filled(std::string(Records::DeletePlayerQuestion), "Ann"),
      std::string(Records::InformationCaption),
      ClearStatQuestionCaption,
      Filled(ClearSelectedQuestion, "Ann"),
      Filled(ClearAllQuestion, "Ann"),
      std::string(Records::PublishWarningCaption),
      std::string(Records::PublishNameMissing),
      std::string(Records::PublishCityMissing),
      std::string(Records::PublishEmailMissing),
      YourBestTimeMessage,
      BestTimeMessage,
      BestRatioMessage,
      AddToFavoritesCaption,
      DeleteFromFavoritesCaption,
      ClearRecentCaption,
      RulesCaption,
      EmptyTableText,
      I18n::BadSignatureMessage,
      I18n::BadVersionMessage,
      I18n::ShortFileMessage,
      std::string(SavedGameFilter).substr(0, std::string(SavedGameFilter).find('|')),
      Games::TListNames{}.Favorites,
      Games::TListNames{}.RecentlyPlayed,
      Platform::WriteErrorText("/d/players.dat", ENOSPC),
      Cardscmp::CardCountText(7),
  };
  // The titles are added from the tables the program itself uses, so a new column, tab or category
  // is checked without a change here.
  for (std::string_view t : StatColumnTitles) texts.emplace_back(t);
  for (std::string_view t : StatTabTitles) texts.emplace_back(t);
  for (std::string_view t : GameColumnTitles) texts.emplace_back(t);
  for (std::string_view t : Records::TopScoreTitles) texts.emplace_back(t);
  for (const Games::TBuiltInCategory& c : Games::BuiltInCategories) texts.emplace_back(c.Text);
  for (const std::string& t : texts) EXPECT_NE(Read(t), t) << t;

  // Composed of two entries: both are read.
  EXPECT_EQ(Read(Platform::KeptDamagedText("/d/custom.dat", "/d/custom.dat.damaged") +
                 " The game lists start from their defaults."),
            "<ListsFromDefaults> <KeptDamaged> /d/custom.dat /d/custom.dat.damaged");
}

// A difficulty is looked up by a name built from its value, "Strings.Difficulty" followed by the
// catalogue's word. This checks that the name exists, not how the text is read, so a new word in
// the catalogue needs an entry with exactly that spelling.
TEST(ProgramTexts, EveryDifficultyOfTheCatalogueHasItsEntry) {
  std::set<std::string> named;
  for (const I18n::TNativeText& t : I18n::NativeTexts()) named.insert(t.Component);
  for (int game = 0; game < Games::GameCount; ++game) {
    const std::string_view difficulty = Games::GameInfo(game).Difficulty;
    EXPECT_TRUE(named.count("Strings.Difficulty" + std::string(difficulty))) << difficulty;
  }
}

// A suite of its own, because googletest does not allow TEST and TEST_F to share one suite name.
struct ProgramTextsOfTheTable : TMainFixture {};

// Brings the form into the states that produce texts, collects them from the status bar, the menu
// and the fake dialogs, and reads them all at the end.
TEST_F(ProgramTextsOfTheTable, MessagesStatusAndMenuTextsHaveTheirEntries) {
  Main.FormCreate();
  Main.Game = 108;
  Main.Deal_MIClick();
  std::vector<std::string> texts;
  // A clock such as 0:00:00 has its first colon at position 1, or at 2 from ten hours on. The
  // labelled panels have theirs later, "Score:" at 5 and "Player:" at 6, so they stay in.
  for (const std::string& t : Main.StatusTexts())
    if (!t.empty() && t.find(':') != 2 && t.find(':') != 1) texts.push_back(t);  // not the clock
  ASSERT_GE(texts.size(), 2u) << "the player and the score";
  texts.push_back(FindItem(Main.MainMenu, "GameHelp1")->Caption);
  // Makes the close query ask its question, which the fake dialogs record.
  Main.ConfirmOnExit = true;
  Main.FormCloseQuery();
  // The callback takes the place of the file dialog and names a file that does not exist, so that
  // opening it fails with a message.
  Main.OpenGame1Click([&](const TMain_F::TFileRequest&) { return (Dir / "missing.kdz").string(); });
  Main.Stock->Click();  // the game starts: it can be paused
  Main.Pause1Click();
  texts.push_back(Main.StatusTexts()[4]);
  // Both the exit question and the failed opening must have asked something; otherwise the loop
  // below would pass without having read them.
  ASSERT_GE(Fake.Dialogs.Asked.size(), 2u);
  for (const auto& asked : Fake.Dialogs.Asked) texts.push_back(asked.Text);
  for (const std::string& t : texts) EXPECT_NE(Read(t), t) << t;
}

}  // namespace
}  // namespace Framework
