/*
 * Checks the language files from source text to the translated sentence. Source text is compiled,
 * written as bytes and read back, and damaged or older files are fed to the reader directly. The
 * later tests look up texts by name, list what a translation lacks, and translate whole sentences
 * by matching them against native entries with open parts such as %1. Compiling and reading both
 * give either a file or an error message, so the tests check which one they hold before using it.
 */
#include "i18n/LangFile.h"

#include <gtest/gtest.h>

#include "platform/ByteStream.h"

namespace I18n {
namespace {

// Compiles source that is expected to be correct. The message after the check is evaluated only
// when the check fails, so the error text is not asked of a good result. On a failure the last
// line throws, which ends the test instead of letting it go on without a file.
TKLangFile Compiled(const std::string& source) {
  auto result = CompileLangSource(source);
  EXPECT_TRUE(std::holds_alternative<TKLangFile>(result)) << std::get<std::string>(result);
  return std::get<TKLangFile>(result);
}

// The name matters only to tests that ask whether a file is the native one.
std::variant<TKLangFile, std::string> Read(const std::vector<std::uint8_t>& bytes, const std::string& name = {}) {
  return ReadLangFile(bytes, name);
}

// One entry for each special case: a comment line, an ampersand, characters beyond ASCII, an
// escaped line break and a text left empty.
const char* Source =
    "# a comment\n"
    "Language = Deutsch\n"
    "[Options]\n"
    "OkBtn.Caption = &OK\n"
    "WEChk.Caption = Meldung bei unerlaubtem Zug – „ja“\n"
    "IncludeBtn.Hint = Zwei\\nZeilen\n"
    "Empty.Caption =\n";

TEST(LangFile, WrittenFilesReadBackWithTheirTexts) {
  const TKLangFile source = Compiled(Source);
  const auto read = Read(WriteLangFile(source));
  ASSERT_TRUE(std::holds_alternative<TKLangFile>(read)) << std::get<std::string>(read);
  const TKLangFile& file = std::get<TKLangFile>(read);
  EXPECT_EQ(file.Names, std::vector<std::string>{"Deutsch"});
  EXPECT_FALSE(file.Native);
  EXPECT_EQ(file.Text("Options.OkBtn", "Caption"), "&OK");
  // This has a letter more than WEChk, so it is a different component; the next check finds the
  // real one despite its capitals.
  EXPECT_EQ(file.Text("options.webchk", "caption"), std::nullopt);
  EXPECT_EQ(file.Text("OPTIONS.WECHK", "CAPTION"), "Meldung bei unerlaubtem Zug – „ja“")
      << "names compare without case; text survives Windows-1252";
  EXPECT_EQ(file.Text("Options.IncludeBtn", "Hint"), "Zwei\nZeilen");
  EXPECT_EQ(file.Text("Options.Empty", "Caption"), "") << "offset -1: an empty text";
  // The component exists but has no such property. That gives no value at all, unlike the entry
  // above, which is present with an empty text.
  EXPECT_EQ(file.Text("Options.OkBtn", "Hint"), std::nullopt);
}

TEST(LangFile, BadFilesAreRefusedWithTheirMessage) {
  // The damaged files are made from this good one, so each differs from it in a single respect.
  const std::vector<std::uint8_t> good = WriteLangFile(Compiled(Source));
  struct Case {
    const char* What;
    std::vector<std::uint8_t> Bytes;
    std::string Message;
  };
  // Overwrites the four version characters that follow the two signature letters; v must therefore
  // have at least four characters.
  auto withVersion = [&](const char* v) {
    auto b = good;
    std::copy(v, v + 4, b.begin() + 2);
    return b;
  };
  // Fewer than two bytes, wrong letters or a version that is no number count as a bad signature. A
  // version that can be read but is not supported gets its own message, and a file ending inside
  // the version is too short.
  std::vector<Case> cases{
      {"empty", {}, BadSignatureMessage},
      {"one byte", {'L'}, BadSignatureMessage},
      {"other signature", {'M', 'Z', '3', '.', '1', '0'}, BadSignatureMessage},
      {"version 3.20", withVersion("3.20"), BadVersionMessage},
      {"version 4.00", withVersion("4.00"), BadVersionMessage},
      {"version not a number", withVersion("x.10"), BadSignatureMessage},
      {"no version", {'L', 'F', '3'}, ShortFileMessage},
  };
  // The cuts start at 7, one byte past the six-byte header, because a file of exactly six bytes is
  // accepted, as the end of this test shows.
  for (std::size_t cut : {7u, 20u, 40u, 60u}) cases.push_back({"cut short", {good.begin(), good.begin() + cut}, ShortFileMessage});
  auto badOffset = good;
  // The text area's last byte is the terminator of the last text: without it the text
  // runs past the end.
  badOffset.back() = 'x';
  cases.push_back({"unterminated text", badOffset, ShortFileMessage});
  for (const Case& c : cases) {
    const auto r = Read(c.Bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.What;
    EXPECT_EQ(std::get<std::string>(r), c.Message) << c.What;
  }
  // The header alone is a file without texts.
  const auto header = Read({'L', 'F', '3', '.', '1', '0'});
  ASSERT_TRUE(std::holds_alternative<TKLangFile>(header));
  EXPECT_TRUE(std::get<TKLangFile>(header).Strings.empty());
}

// A file of an older layout, written field by field: `version` decides the flags and the
// offsets' width.
std::vector<std::uint8_t> OldFile(const char* version, bool locale) {
  Platform::TByteWriter w;
  w.Raw(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("LF"), 2));
  w.Raw(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(version), 4));
  // The length goes in front as a single byte, so a text may have at most 255 bytes.
  const auto str = [&](const std::string& s) {
    w.U8(static_cast<std::uint8_t>(s.size()));
    w.Raw({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
  };
  if (locale) {  // versions up to 2.0 always carry it
    str("DM");
    w.U8(0), w.U8(0), w.U8('.'), w.U8(','), w.U8(2), w.U8('.');
    str("dd.MM.yy"), str("d. MMMM yyyy");
    w.U8(':');
    for (int i = 0; i < 4; ++i) str("x");
    for (int i = 0; i < 38; ++i) str("Name");
    w.Zeros(7 * 4 + 2 + 1);
  }
  w.U8(1);  // option byte
  w.Zeros(10);
  w.U8(1), w.U32(1), str("Arial"), w.U16(204), w.U8(1);  // one font
  w.Zeros(20);
  w.U16(1), str("Deutsch");
  // The number 7 ties a property to its text: Options.OkBtn with Caption holds 7, and the table
  // written next leads from 7 to offset 0, where "Gut" starts.
  w.U16(1), str("Options.OkBtn"), w.U16(1), str("Caption"), w.U16(7);
  w.U16(1), w.U8(0), w.U16(7);
  // Comparing versions as text works because they all have the form digit, point, two digits.
  // "1.50" gets a 16-bit offset and "2.00" a 32-bit one.
  if (std::string_view(version) <= "1.50")
    w.U16(0);  // 16-bit offsets
  else
    w.U32(0);
  w.U16(0);
  // Four bytes, so that the terminating zero goes along; a text without it would run past the end
  // of the file.
  w.Raw(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("Gut\0"), 4));
  return w.Take();
}

TEST(LangFile, OlderLayoutsReadTheirOwnFields) {
  for (const char* version : {"1.50", "2.00"}) {
    SCOPED_TRACE(version);
    // The folder and the capitals in the name must not keep the file from being recognised as
    // native.
    const auto r = Read(OldFile(version, true), "/x/NATIVE.LNG");
    ASSERT_TRUE(std::holds_alternative<TKLangFile>(r)) << std::get<std::string>(r);
    const TKLangFile& f = std::get<TKLangFile>(r);
    EXPECT_TRUE(f.Native) << "named native.lng";
    EXPECT_TRUE(f.HasLocale);
    ASSERT_EQ(f.Fonts.size(), 1u);
    EXPECT_EQ(f.Fonts[0], (TkFontItem{"Arial", 204, 1}));
    EXPECT_EQ(f.Text("Options.OkBtn", "Caption"), "Gut");
  }
  EXPECT_FALSE(std::get<TKLangFile>(Read(OldFile("2.00", true), "deutsch.lng")).Native);
}

TEST(LangFile, LookupsOfMissingIdentifiersSaySo) {
  TKLangFile f = Compiled(Source);
  // Adds a property whose number 999 leads to no text, a state that is set by hand here to reach
  // the error.
  f.Props["Options.Ghost"].emplace_back("Caption", 999);
  std::string error;
  EXPECT_EQ(f.Text("Options.Ghost", "Caption", &error), std::nullopt);
  EXPECT_EQ(error, "Can't find language string. [Options.Ghost.Caption]");
  // Looking up by number reports its own message, since no component or property name is known
  // there.
  EXPECT_EQ(f.ByIdent(4242, &error), std::nullopt);
  EXPECT_EQ(error, "No such Ident number (4242)");
}

TEST(LangSource, MistakesNameTheirLine) {
  struct Case {
    std::string Source, Error;
  };
  // Lines count from 1. A missing Language line has no place to point to, so that message carries
  // no number. In the last case the repeat differs only in capitals; it still counts as given
  // twice, and the message names the second line in its own spelling.
  for (const Case& c : {Case{"[Options]\nOkBtn.Caption = x\n", "no \"Language = NAME\" line"},
                        Case{"Language = X\nOkBtn.Caption = x\n", "line 2: \"OkBtn.Caption\" before any [Window]"},
                        Case{"Language = X\n[Options\n", "line 2: a window is written [Name]"},
                        Case{"Language = X\n[Options]\nOkBtn Caption\n", "line 3: no \"=\""},
                        Case{"Language = X\n[Options]\nOkBtn = y\n", "line 3: write Component.Property"},
                        Case{"Language = X\n[O]\nA.Caption = 1\na.caption = 2\n", "line 4: \"a.caption\" given twice"}}) {
    const auto r = CompileLangSource(c.Source);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.Source;
    EXPECT_EQ(std::get<std::string>(r), c.Error);
  }
}

TEST(LangSource, UntranslatedListsWhatAFileLacks) {
  const TKLangFile f = Compiled("Language = X\n[Options]\nOkBtn.Caption = Gut\nCancelBtn.Caption =\n");
  const std::vector<TNativeText> native{{"Options.OkBtn", "Caption", "&OK"},
                                        {"Options.CancelBtn", "Caption", "&Cancel"},
                                        {"Options.WEChk", "Caption", "Display"}};
  const auto missing = Untranslated(f, native);
  // CancelBtn is in the file but empty, WEChk is not there at all; both count as untranslated, and
  // they come in the order of the native list.
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].Component, "Options.CancelBtn");
  EXPECT_EQ(missing[1].Component, "Options.WEChk");
  // Guards the next check, which would pass without testing anything if the native list were
  // empty.
  EXPECT_FALSE(NativeTexts().empty());
  EXPECT_TRUE(Untranslated(Compiled(std::string(NativeSource())), NativeTexts()).empty());
  EXPECT_EQ(LangFileName("Deutsch"), "Deutsch.lng");
  // The ending is added only where it is missing, and capitals in it do not matter.
  EXPECT_EQ(LangFileName("x.LNG"), "x.LNG");
}

// A few of the program's composed texts in another language, one with its open parts in
// another order.
const char* Composed =
    "Language = Test\n"
    "[Strings]\n"
    "MoveNotAllowed.Text = Dieser Zug ist nicht erlaubt\n"
    "Stuck.Text = Sie kommen nicht weiter\n"
    "CardsInDeck.Text = Karten im Stapel: %1\n"
    "CannotOpenFile.Text = Die Datei „%1“ kann nicht geöffnet werden.\n"
    "FolderBusy.Text = %2 Sekunden lang gesperrt: %1\n"
    "KeptDamaged.Text = %1 ist beschädigt, aufbewahrt als %2.\n"
    "ListsFromDefaults.Text = %1 Die Spiellisten beginnen mit ihren Vorgaben.\n"
    "ReplayedShort.Text = Spiel %1: %2/%3/%4.\n"
    "KeepFailedAfter.Text = %1 %2 bleibt nicht: %3.\n"
    "CannotLock.Text = Ordner %1 gesperrt: %2.\n"
    "NotWritten.Text = %1 %2 nicht geschrieben.\n"
    "ColumnAverage.Text = Schnitt\n"
    "DifficultyAverage.Text = Mittel\n"
    "ConfirmExit.Text =\n";

TEST(ComposedTexts, AreTranslatedWithTheirOpenPartsCarriedOver) {
  const TKLangFile file = Compiled(Composed);
  struct Case {
    const char* Native;
    const char* Translated;
  };
  // Open parts are carried over by number, not by position: in the busy folder's message %1 is /d
  // and %2 is 2.5, and the translation puts %2 first. A carried part may itself be a sentence with
  // an entry of its own, which is then translated too. Where the fixed words differ, or the entry
  // is empty or absent, the text comes back unchanged.
  for (const Case c : {
           Case{"This move is not allowed", "Dieser Zug ist nicht erlaubt"},
           Case{" You Are Stuck", " Sie kommen nicht weiter"},  // the blanks around it stay
           Case{"   Cards in deck: 12", "   Karten im Stapel: 12"},
           Case{"Cannot open file \"/tmp/a b.kdz\".", "Die Datei „/tmp/a b.kdz“ kann nicht geöffnet werden."},
           Case{"The data folder /d is busy: another copy of Kardenza kept it locked for 2.5 seconds.",
                "2.5 Sekunden lang gesperrt: /d"},
           // a composed text inside another
           Case{"/d/custom.dat could not be read whole; it is kept as /d/x. The game lists start from their defaults.",
                "/d/custom.dat ist beschädigt, aufbewahrt als /d/x. Die Spiellisten beginnen mit ihren Vorgaben."},
           // the last open part of the first sentence's entry could take the second too
           Case{"The saved game g.kdz could not be replayed whole: it reopens after 3 of its 9 recorded steps, saved "
                "after 7. Cannot keep g.kdz aside: it cannot be read.",
                "Spiel g.kdz: 3/9/7. g.kdz bleibt nicht: it cannot be read."},
           // two open parts apart by a blank, the first a sentence with blanks of its own
           Case{"Cannot lock the data folder /d x: Permission denied. /d x/players.dat was not written.",
                "Ordner /d x gesperrt: Permission denied. /d x/players.dat nicht geschrieben."},
           Case{"Average", "Schnitt"},
           Case{"Klondike", "Klondike"},                                            // no entry
           Case{"Do you want to exit Kardenza?", "Do you want to exit Kardenza?"},  // left empty
           Case{"Cannot create file \"a\".", "Cannot create file \"a\"."},          // not in the file
           Case{"Cannot open file \"a\"", "Cannot open file \"a\""},                // the end differs
           Case{"", ""},
       }) {
    EXPECT_EQ(Translate(&file, c.Native), c.Translated) << c.Native;
    EXPECT_EQ(Translate(nullptr, c.Native), c.Native) << "the native language changes nothing";
  }
  // A file name with a blank at every other place still comes back at once, read or not.
  std::string name;
  // Makes a name of 4000 characters. It appears twice in the sentence below, so there are
  // thousands of blanks at which one open part might end and the next begin, and a matcher that
  // tried every combination would hang here.
  for (int i = 0; i < 2000; ++i) name += "a ";
  const std::string odd = "Cannot lock the data folder " + name + ": x. " + name + " was not written.";
  // Only a result is asked for: the sentence may come back translated or as it was.
  EXPECT_FALSE(Translate(&file, odd).empty());
  // Two entries share the native text "Average". Translate sees only the text and gave "Schnitt"
  // above, while a lookup by entry name can tell them apart and gives "Mittel".
  EXPECT_EQ(StringText(&file, "DifficultyAverage", "Average"), "Mittel");
  // The file has no such entry, so the native text passed in is returned.
  EXPECT_EQ(StringText(&file, "DifficultyEasy", "Easy"), "Easy");
  EXPECT_EQ(StringText(nullptr, "DifficultyAverage", "Average"), "Average");
}

TEST(ComposedTexts, EveryOpenPartOfTheProgramsEntriesIsOneOfOneToNine) {
  // An entry whose only text is an open part would swallow every text; two open parts
  // side by side could not be told apart.
  for (const TNativeText& t : NativeTexts()) {
    // Searching backwards from position 0 can match only at the very start, so this skips every
    // component outside the strings window.
    if (t.Component.rfind(std::string(StringsWindow) + ".", 0) != 0) continue;
    EXPECT_EQ(t.Property, "Text") << t.Component;
    // Each open part from %1 to %9 is replaced by one marker character that normal text does not
    // contain. "%1%2 left" would become two markers in a row and fail the last check, while "%1 of
    // %2" keeps words between them and passes.
    std::string literal = t.Text;
    for (char d = '1'; d <= '9'; ++d)
      for (std::size_t p; (p = literal.find(std::string("%") + d)) != std::string::npos;) literal.replace(p, 2, "\x01");
    // At least one character other than a marker must remain, or the entry would match any text
    // whatever.
    EXPECT_NE(literal.find_first_not_of('\x01'), std::string::npos) << t.Component;
    EXPECT_EQ(literal.find("\x01\x01"), std::string::npos) << t.Component;
  }
}

}  // namespace
}  // namespace I18n
