/*
 * Tests the form layer between TOptions and the settings dialog. FillForm copies the options and
 * curve boxes into keyed text, check and choice maps, and ValidateForm reports the first field
 * that is no number. ApplyForm writes a form back, comparing it with the form as first shown,
 * converts without refusing anything, and returns the effects. RecomputeAfterOk then uses the
 * run's mark to recompute a loaded tour's climb and altitudes.
 */
#include "settingsui/settings_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settingsui/recompute.h"

namespace alt::settingsui {
namespace {

TEST(SettingsForm, FillThenApplyChangesNothing) {
  TOptions o;
  o.Colors[6] = 17;
  o.personal.SymbolPictures = {6, 5, 1, 16, 9, 10, 11, 12};
  o.PrintSettings = {2.5, 1.25, 10, 18};
  o.SF = 0.25;
  o.XSkala = 2.5;
  const TOptions before = o;
  // The curve boxes as the main window shows the stored curves.
  const SettingsForm form = FillForm(o, {true, true, true, false, false, false, false});
  ASSERT_EQ(ValidateForm(form), std::nullopt);
  ApplyForm(form, form, o);
  // Any value that would not survive the trip through the form text, such as SF 0.25 or XSkala
  // 2.5, would show up as a difference here.
  EXPECT_EQ(o, before);
}

TEST(SettingsForm, SymbolRowsPairWithTheirPictures) {
  TOptions o;
  o.personal.SymbolPictures = {11, 12, 13, 14, 15, 16, 17, 18};
  SettingsForm form = FillForm(o, {});
  // Row 1 shows the third picture number, row 4 the fifth, row 8 the fourth.
  EXPECT_EQ(form.choiceOf("SymbolPic1"), 13);
  EXPECT_EQ(form.choiceOf("SymbolPic4"), 15);
  EXPECT_EQ(form.choiceOf("SymbolPic8"), 14);
  form.choice["SymbolPic8"] = 42;
  ApplyForm(form, form, o);
  EXPECT_EQ(o.personal.SymbolPictures[3], 42);
}

TEST(SettingsForm, AFieldThatIsNoNumberStopsApplyingBeforeAnythingChanges) {
  struct Case {
    const char* key;
    const char* text;
    int page;
  };
  const Case cases[] = {
      {"Phoehe", "", kPageGraphics},       {"DW", "9x", kPageGraphics},       {"HKF", "", kPageTransfer},
      {"PrintWidth", "abc", kPagePrint},   {"HFZ3", "1 5", kPageZones},      {"Weight", "schwer", kPageTransfer},
  };
  for (const Case& c : cases) {
    TOptions o;
    SettingsForm form = FillForm(o, {});
    form.text[c.key] = c.text;
    const auto error = ValidateForm(form);
    ASSERT_TRUE(error) << c.key;
    EXPECT_EQ(error->key, c.key);
    EXPECT_EQ(error->page, c.page);
    // The error names the field and the page to show, and it quotes the text. An empty number
    // field counts as no number here, unlike the scales below.
    EXPECT_NE(error->message.find(c.text), std::string::npos);
  }
}

TEST(SettingsForm, EmptyScalesKeepTheirValues) {
  TOptions o;
  o.XSkala = 5;
  o.YSkala = 250;
  o.SF = 0.5;
  SettingsForm form = FillForm(o, {});
  // These three fields read empty or blank text as "keep the value", so they pass validation.
  form.text["XSkala"] = "";
  form.text["YSkala"] = " ";
  form.text["SF"] = "";
  ASSERT_EQ(ValidateForm(form), std::nullopt);
  ApplyForm(form, form, o);
  EXPECT_EQ(o.XSkala, 5);
  EXPECT_EQ(o.YSkala, 250);
  EXPECT_EQ(o.SF, 0.5);
}

TEST(SettingsForm, ApplyingCorrectsAndConverts) {
  TOptions o;
  SettingsForm form = FillForm(o, {});
  form.text["SF"] = "0";
  form.text["XSkala"] = "0";
  form.text["MaxHF"] = "251";
  form.text["Phoehe"] = "200";
  form.text["PLS"] = "zwölf";
  form.text["PrintTop"] = "2,75";
  form.check["Verlauf"] = true;
  form.check["ERW1"] = true;
  form.choice["HBaud"] = 1;
  form.choice["LView"] = 2;
  // Applied without validation: SF 0 becomes 1 and is stored as 0.01, MaxHF 251 becomes 220, and
  // Phoehe 200 becomes 300. PLS with no number becomes 0 and the comma decimal is read. Ticked
  // Verlauf and ERW1 store 0, HBaud choice 1 gives 9600, and LView choice 2 sets only the third
  // flag.
  ApplyForm(form, form, o);
  EXPECT_DOUBLE_EQ(o.SF, 0.01);
  EXPECT_EQ(o.XSkala, 0);
  EXPECT_EQ(o.personal.MaxHF, 220);
  EXPECT_EQ(o.Phoehe, 300);
  EXPECT_EQ(o.PLS, 0);
  EXPECT_EQ(o.PrintSettings[0], 2.75);
  EXPECT_EQ(o.CST, 0);
  EXPECT_EQ(o.ERWOpt[0], 0);
  EXPECT_EQ(o.HBaud, 9600);
  EXPECT_EQ(o.LView, (std::array<int, 3>{0, 0, 1}));
}

TEST(SettingsForm, SurfaceColoursGoToTheUserToo) {
  TOptions o;
  SettingsForm form = FillForm(o, {});
  form.choice[ColourKey(11)] = 13;
  ApplyForm(form, form, o);
  EXPECT_EQ(o.Colors[11], 13);
  EXPECT_EQ(o.personal.SurfaceColors[2], 13);
}

TEST(SettingsForm, AdministrationFoldersOnlyWhenChangedLongEnoughAndExisting) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "altimara_settings_admin";
  std::filesystem::create_directories(dir);
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {dir.string(), dir.string()},
      {(dir / "missing").string(), "kept"},
      {"/tmp", "kept"},  // five characters or fewer
  };
  for (const Case& c : cases) {
    TOptions o;
    o.AdDir = "kept";
    const SettingsForm shown = FillForm(o, {});
    SettingsForm form = shown;
    form.text["AdDir"] = c.typed;
    // The typed folder is stored only if it differs from the shown form, is longer than five
    // characters and exists; otherwise AdDir keeps its value.
    ApplyForm(form, shown, o);
    EXPECT_EQ(o.AdDir, c.stored) << c.typed;
  }
  // The folder in use, shown and left as it was, does not become a chosen folder.
  TOptions o;
  o.folders.base = dir;
  const SettingsForm shown = FillForm(o, {});
  ApplyForm(shown, shown, o);
  EXPECT_EQ(o.AdDir, "");
  std::filesystem::remove_all(dir);
}

TEST(SettingsForm, CurveBoxesGoToTheCurveSwitches) {
  TOptions o;
  SettingsForm form = FillForm(o, {false, true, false, false, true, false, false});
  EXPECT_TRUE(form.checkOf("Pulswerte"));
  EXPECT_TRUE(form.checkOf("Trittfrequenz"));
  form.check["Kmh"] = true;
  form.check["Temperatur"] = true;
  const ApplyEffects effects = ApplyForm(form, form, o);
  // Pulse from the opening, plus the ticked speed and temperature, set all three curve switches;
  // cadence comes back in the effects.
  EXPECT_EQ(o.KV, (std::array<int, 3>{1, 1, 1}));
  EXPECT_TRUE(effects.curves.cadence);
}

TEST(Recompute, OnlyImportedToursAndOnlyWhenMarked) {
  auto profile = std::make_unique<TProfile>();
  TOptions o;
  o.Loaded = true;
  o.SourceCode = 2;
  o.HKF = 0;
  profile->LastIndex = 2;
  profile->header.Interval = 5;
  const int altitudes[] = {100, 130, 110};
  for (int i = 0; i < 3; ++i) profile->import.Altitude[i] = altitudes[i];
  bool mark = false;
  // Nothing happens without the mark. With it, the altitudes 100, 130 and 110 give a climb of 30,
  // the one rise, and the mark is cleared.
  EXPECT_FALSE(RecomputeAfterOk(mark, *profile, o));
  mark = true;
  EXPECT_TRUE(RecomputeAfterOk(mark, *profile, o));
  EXPECT_FALSE(mark);
  EXPECT_EQ(profile->header.Climb, 30);
  EXPECT_EQ(profile->header.MaxAltitude, 130);
  EXPECT_EQ(profile->header.MinAltitude, 100);

  o.SourceCode = 4;
  mark = true;
  // Source code 4 gets no recompute, but the mark is still consumed.
  EXPECT_FALSE(RecomputeAfterOk(mark, *profile, o));
  EXPECT_FALSE(mark);
}

}  // namespace
}  // namespace alt::settingsui
