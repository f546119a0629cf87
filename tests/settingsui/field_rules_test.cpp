/*
 * Tests the stateless field helpers of the settings dialog. CorrectOnLeave pulls typed text into
 * its field's range when the field loses focus, and EmailOk checks the shape of an address.
 * StepSymbolPicture steps through the picture numbers 1 to 42 in a ring, and the colour-name
 * helpers convert between names, "$" hex text and colour values.
 */
#include "settingsui/field_rules.h"

#include <gtest/gtest.h>

namespace alt::settingsui {
namespace {

struct LeaveCase {
  LimitedField field;
  const char* typed;
  const char* shown;
};

// Most fields take the nearest bound, but MaxHF sends 119 to 170 and 251 to 220 while keeping 120
// to 250. A zero X axis, an empty field and a comma decimal are left as typed.
TEST(FieldRules, LeavingAFieldBringsItsValueIntoRange) {
  const LeaveCase cases[] = {
      {LimitedField::XAxis, "-5", "1"},         {LimitedField::XAxis, "150", "100"},
      {LimitedField::XAxis, "0", "0"},          {LimitedField::XAxis, "2,5", "2,5"},
      {LimitedField::XAxis, "", ""},            {LimitedField::YAxis, "5", "10"},
      {LimitedField::YAxis, "1001", "1000"},    {LimitedField::YZoom, "0", "1"},
      {LimitedField::YZoom, "300", "200"},      {LimitedField::YZoom, "", ""},
      {LimitedField::PictureHeight, "200", "300"}, {LimitedField::PictureHeight, "1501", "1500"},
      {LimitedField::PictureWidth, "3000", "2500"}, {LimitedField::PictureWidth, "599", "600"},
      {LimitedField::MaxHF, "119", "170"},      {LimitedField::MaxHF, "120", "120"},
      {LimitedField::MaxHF, "250", "250"},      {LimitedField::MaxHF, "251", "220"},
      // Text that is no number is left for the check before applying.
      {LimitedField::PictureWidth, "12a", "12a"},
  };
  for (const LeaveCase& c : cases)
    EXPECT_EQ(CorrectOnLeave(c.field, c.typed), c.shown) << c.typed;
}

TEST(FieldRules, EmailCheck) {
  const std::pair<const char*, bool> cases[] = {
      {"a@b.c", true},         {"rider@example.org", true}, {"@b.c", false},   {"a@.bc", false},
      {"a@bc.", false},        {"abc", false},              {"a@bc", false},   {"a@b.c.", true},
      {"", false},             {"a@b@c.d", true},
  };
  for (const auto& [address, ok] : cases) EXPECT_EQ(EmailOk(address), ok) << address;
}

TEST(FieldRules, SymbolPicturesWrapAroundBothEnds) {
  EXPECT_EQ(StepSymbolPicture(42, true), 1);
  EXPECT_EQ(StepSymbolPicture(1, false), 42);
  EXPECT_EQ(StepSymbolPicture(17, true), 18);
  EXPECT_EQ(StepSymbolPicture(17, false), 16);
  // A stored number outside the list is treated as its nearest end.
  EXPECT_EQ(StepSymbolPicture(0, true), 2);
  EXPECT_EQ(StepSymbolPicture(200, false), 41);
}

}  // namespace
}  // namespace alt::settingsui

#include "settingsui/colour_names.h"

namespace alt::settingsui {
namespace {

TEST(ColourNames, NamedAndNumberedColoursRoundTrip) {
  // Names match regardless of case. A value without a name is written as "$00" plus six hex
  // digits, which reads back to the same value; a bad hex digit, an unknown name or a bare "$"
  // gives no value.
  EXPECT_EQ(ColourFromName("clwhite"), 0xFFFFFFu);
  EXPECT_EQ(ColourFromName("clSilver"), 0xC0C0C0u);
  EXPECT_EQ(ColourName(0x0000FF), "clRed");
  EXPECT_EQ(ColourName(0x123456), "$00123456");
  EXPECT_EQ(ColourFromName("$00123456"), 0x123456u);
  EXPECT_EQ(ColourFromName("$0012345G"), std::nullopt);
  EXPECT_EQ(ColourFromName("red"), std::nullopt);
  EXPECT_EQ(ColourFromName("$"), std::nullopt);
}

}  // namespace
}  // namespace alt::settingsui
