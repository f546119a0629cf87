/*
 * Tests the text and file helpers. These are CP1252 conversion in both directions, the turning of
 * caption|pattern filter strings into Qt filter strings, the check for plain file names, atomic
 * file writing with a size-capped read, and the one-line messages of the command-line prompter.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/cli_prompter.h"
#include "platform/cp1252.h"
#include "platform/file_filter.h"
#include "platform/safe_name.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// Every one of the 256 bytes must come back, including positions the code page leaves unassigned,
// so each byte needs some UTF-8 form.
TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheGermanLettersAndTheEuroSign) {
  EXPECT_EQ(cp1252ToUtf8("Stra\xDF" "e \x80"), "Straße €");
  EXPECT_EQ(utf8ToCp1252("Gaststätte"), "Gastst\xE4tte");
  EXPECT_EQ(utf8ToCp1252("„Zitat“"), "\x84Zitat\x93");
  // Characters outside the code page and broken sequences become '?'.
  EXPECT_EQ(utf8ToCp1252("Ω"), "?");
  EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");
  // A cut-off sequence gives one '?' for each byte it leaves behind.
  EXPECT_EQ(utf8ToCp1252("\xE2\x82"), "??");
}

// A caption that lacks its pattern in brackets gets the pattern added, with ';' turned into
// spaces. A caption with no pattern, or with an empty one, stays as it is.
TEST(DialogFilterForQt, TurnsCaptionPatternPairsIntoQtFilters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"ALP-Dateien (*.alp)|*.alp|Alle (*.*)|*.*", "ALP-Dateien (*.alp);;Alle (*.*)"},
      {"Bilder|*.jpg;*.bmp", "Bilder (*.jpg *.bmp)"},
      {"ALP-Dateien (*.alp)|*.alp", "ALP-Dateien (*.alp)"},
      {"Texte (*.txt)", "Texte (*.txt)"},
      {"Einzeln|", "Einzeln"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DialogFilterForQt(c.in), c.out) << c.in;
}

TEST(SafeFileName, RefusesPathsAndControls) {
  // Leading or inner dots are fine. Only "." and ".." as whole names are refused, along with
  // either separator and any control character including DEL.
  for (const char* ok : {"Anna", "Tour 1.alp", "Müller", "..hidden", "a..b"}) EXPECT_TRUE(isSafeFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "/etc", "a\nb", "tab\t", "\x7f"}) {
    EXPECT_FALSE(isSafeFileName(bad)) << bad;
  }
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("altimara-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
  const fs::path file = dir / "tour.alp";
  ASSERT_TRUE(writeFileAtomic(file, "old"));
  ASSERT_TRUE(writeFileAtomic(file, "new content"));
  std::string bytes;
  ASSERT_TRUE(readWholeFile(file, bytes));
  EXPECT_EQ(bytes, "new content");
  // One entry after two writes means the temporary file was renamed or removed each time.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFile, AFailedReplaceKeepsTheOldFile) {
  // A folder standing where the file should go cannot be replaced by a file.
  const fs::path blocked = dir / "blocked";
  fs::create_directories(blocked / "inside");
  std::string error;
  EXPECT_FALSE(writeFileAtomic(blocked, "x", &error));
  // The error text names the target so that the user can tell which file failed.
  EXPECT_NE(error.find("blocked"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // A target in a folder that does not exist fails without creating anything.
  EXPECT_FALSE(writeFileAtomic(dir / "missing" / "f", "x", &error));
}

TEST_F(AtomicFile, ReadRefusesMissingAndOversizedFiles) {
  std::string bytes;
  EXPECT_FALSE(readWholeFile(dir / "none", bytes));
  ASSERT_TRUE(writeFileAtomic(dir / "big", std::string(100, 'x')));
  // The size cap is inclusive: 100 bytes fail with a cap of 99 and pass with 100.
  EXPECT_FALSE(readWholeFile(dir / "big", bytes, 99));
  EXPECT_TRUE(readWholeFile(dir / "big", bytes, 100));
}

// Without a mode the prompter refuses. Carriage returns become spaces, leading and trailing ones
// are dropped, and errors get the prefix "Fehler: " and return OK.
TEST(CliPrompter, PrintsOneLineAndTakesTheAnswerThatChangesNothing) {
  std::ostringstream err;
  CliPrompter p(err);
  EXPECT_EQ(p.message(MsgKind::Confirmation, "Speichern?", BtnYes | BtnNo | BtnCancel), BtnCancel);
  EXPECT_EQ(p.message(MsgKind::Confirmation, "Weiter?", BtnYes | BtnNo), BtnNo);
  EXPECT_EQ(p.error("\rError-Code 2103:\rDatei defekt"), BtnOk);
  EXPECT_EQ(err.str(),
            "Speichern? Antwort: Abbrechen (mit --yes: Ja)\nWeiter? Antwort: Nein (mit --yes: Ja)\n"
            "Fehler: Error-Code 2103: Datei defekt\n");
}

}  // namespace
}  // namespace alt
