// Curve scaling, month range, BMI and sequence analysis on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "analysis/ui/bmi_dialog.h"
#include "analysis/ui/curve_scaling_dialog.h"
#include "analysis/ui/month_range_dialog.h"
#include "analysis/ui/sequence_window.h"
#include "model/profile_fixture.h"
#include "platform/qsettings_store.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

using testing::MakeProfile;

// The unzoom callback counts its calls and resets XSkala to 5 and the zoom to 0-40 km; after the
// click the dialog shows those values again, so it reads them back after calling it.
TEST(CurveScalingDialog, ShowsTheSettingsAndOkWritesThemBack) {
  TOptions o;
  ZoomWindow zoom{0, 40};
  int unzooms = 0;
  TFormKurvenskalierung dialog(o, zoom, {false, false, false, 40}, 1, [&] {
    ++unzooms;
    o.XSkala = 5;
    zoom = {0, 40};
  });
  EXPECT_EQ(dialog.windowTitle(), "Kurvenskalierung");
  EXPECT_EQ(dialog.findChild<QComboBox*>("pulseHigh")->currentText(), "200");
  EXPECT_EQ(dialog.findChild<QComboBox*>("speedHigh")->currentText(), "150");
  EXPECT_EQ(dialog.findChild<QComboBox*>("distanceStep")->currentText(), "10");
  // the section group shows only in section mode
  bool sectionShown = false;
  // With the second flag false the section group stays hidden; the next test sets that flag and
  // gets the slider.
  for (auto* g : dialog.findChildren<QGroupBox*>()) sectionShown |= g->title() == "&Sezier-Raster" && !g->isHidden();
  EXPECT_FALSE(sectionShown);

  dialog.findChild<QComboBox*>("pulseHigh")->setCurrentText("180");
  // The typed step 2,4 ends up in XSkala as 2.
  dialog.findChild<QComboBox*>("distanceStep")->setCurrentText("2,4");
  dialog.findChild<QDoubleSpinBox*>("windowLow")->setValue(10);
  dialog.findChild<QDoubleSpinBox*>("windowHigh")->setValue(20);
  dialog.findChild<QPushButton*>("ok")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(o.KS[0], 180);
  EXPECT_EQ(o.XSkala, 2);
  EXPECT_EQ(zoom.startKm, 10);
  EXPECT_EQ(zoom.endKm, 20);
  // Narrowing the window to 10-20 km of the 40 km marks the result as partial.
  EXPECT_TRUE(dialog.outcome().partial);

  dialog.findChild<QPushButton*>("unzoom")->click();
  EXPECT_EQ(unzooms, 1);
  EXPECT_EQ(dialog.findChild<QComboBox*>("distanceStep")->currentText(), "5");
  EXPECT_EQ(dialog.findChild<QDoubleSpinBox*>("windowLow")->value(), 0);
  EXPECT_EQ(dialog.outcome().sectionStep, 5);
}

TEST(CurveScalingDialog, SliderAndDistanceStepInSectionMode) {
  TOptions o;
  o.XSkala = 1;
  ZoomWindow zoom{0, 40};
  TFormKurvenskalierung dialog(o, zoom, {false, true, false, 40}, 0.5, {});
  dialog.show();
  auto* slider = dialog.findChild<QSlider*>("fineGrid");
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(slider->isVisible());
  // With a section step of 0.5 the slider stands at 5, ten times the step: 20 gives step 2, and
  // step 1 puts it back to 10, with both combo boxes following.
  EXPECT_EQ(slider->value(), 5);
  slider->setValue(20);
  EXPECT_EQ(dialog.findChild<QComboBox*>("sectionStep")->currentText(), "2");
  EXPECT_EQ(dialog.findChild<QComboBox*>("distanceStep")->currentText(), "2");
  dialog.DistanceStepChange("1");
  EXPECT_EQ(dialog.findChild<QComboBox*>("sectionStep")->currentText(), "1");
  EXPECT_EQ(slider->value(), 10);
  dialog.OkClick();
  EXPECT_EQ(dialog.outcome().sectionStep, 1);
  // The zoom is still the full 0-40 km, so the result is not partial.
  EXPECT_FALSE(dialog.outcome().partial);
}

// Every month has one entry of 3600 s and month × 10 km, so the sums depend only on which months
// are in the range.
class Year : public MonthSumsSource {
 public:
  std::optional<MonthTotals> SumsOfMonth(int month) const override {
    MonthTotals s;
    s.entries = 1;
    s.distance = month * 10;
    s.seconds = 3600;
    return s;
  }
};

TEST(MonthRangeDialog, PreselectsTheQuarterAndGivesTheChosenRange) {
  Year year;
  // Range {4, 7} is April to June with an exclusive end: 40 + 50 + 60 = 150 km, and it matches the
  // second quarter.
  TFormMonatsbereich dialog({4, 7}, &year);
  EXPECT_EQ(dialog.choice(), MonthChoice::Quarter2);
  EXPECT_EQ(dialog.summaryText("period"), "Apr - Jun");
  EXPECT_EQ(dialog.summaryText("distance"), "150,00 km");
  dialog.Choose(MonthChoice::Half2);
  EXPECT_EQ(dialog.range(), (MonthRange{7, 13}));
  // Months 7 to 12 at 31 day slots each give 6 × 31 = 186.
  EXPECT_EQ(DaySlots(dialog.range()), 186);
  EXPECT_EQ(dialog.summaryText("entries"), "6");
  EXPECT_EQ(dialog.summaryText("duration"), "06:00:00 h");
  // The months come in reversed and are put in order: 11 and 9 give months 9 to 11, stored as {9,
  // 12}.
  dialog.ChooseFree(11, 9);
  EXPECT_EQ(dialog.choice(), MonthChoice::Free);
  EXPECT_EQ(dialog.range(), (MonthRange{9, 12}));
  EXPECT_EQ(dialog.summaryText("period"), "Sep - Nov");

  // Without a source the dialog still holds the range but leaves the sums empty.
  TFormMonatsbereich whole({1, 13}, nullptr);
  EXPECT_EQ(whole.choice(), MonthChoice::Free);
  EXPECT_EQ(whole.range(), (MonthRange{1, 13}));
  EXPECT_EQ(whole.summaryText("entries"), "");
}

TEST(BmiDialog, RatesAndRefusesInputWithoutAnIndex) {
  TOptions o;
  o.personal.Weight = 70;
  ScriptedPrompter prompter;
  TFormBMI dialog(o, prompter);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("weight")->text(), "70,0");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("height")->text(), "175");
  dialog.findChild<QPushButton*>("compute")->click();
  // 70 kg at 1.75 m gives 70 / 3.0625 = 22.857, shown as 22,86; each compute plays one sound.
  EXPECT_EQ(dialog.bmiText(), "22,86");
  EXPECT_EQ(dialog.verdictText(), "Idealer BMI");
  EXPECT_EQ(prompter.sounds.size(), 1u);

  dialog.findChild<QLineEdit*>("weight")->setText("50");
  dialog.BerechnenClick();
  // 50 kg gives 50 / 3.0625 = 16.33 and this verdict.
  EXPECT_EQ(dialog.verdictText(), "Krasses Untergewicht!\nSie sollten einen Arzt konsultieren");

  // Zero, empty, non-numeric and negative heights each bring up the information message and clear
  // the result.
  for (const char* height : {"0", "", "groß", "-170"}) {
    dialog.findChild<QLineEdit*>("height")->setText(height);
    dialog.BerechnenClick();
    EXPECT_EQ(prompter.lastText(), kBmiInputMessage) << height;
    EXPECT_EQ(prompter.messages.back().kind, MsgKind::Information);
    EXPECT_EQ(dialog.bmiText(), "") << height;
  }
}

TEST(SequenceWindow, PlaysTheWindowBackWithSoundsAndKeepsItsSpeed) {
  auto p = MakeProfile({{0, 400, "10:00:00", 120, 20},
                        {1, 800, "10:03:00", 150, 25.5},
                        {2, 500, "10:06:00", 130, 30},
                        {3, 450, "10:09:00", 110, 35}});
  p->series.PointLabel[1] = "Gipfelkreuz";
  p->header.MaxAltitude = 800;
  QTemporaryDir dir;
  QSettingsStore store(dir.filePath("Altimara.conf").toStdString());
  store.writeInt("", "SEQ", 20);
  ScriptedPrompter prompter;
  // The window spans 0.5-2 km, so it plays points 1 and 2; the stored SEQ of 20 gives speed 20 and
  // a timer interval of 21, speed plus one, as the change to 0 later shows.
  TFormSequenzanalyse window(*p, ZoomWindow{0.5, 2}, &store, prompter);
  EXPECT_EQ(window.windowTitle(), "Sequenzanalyse");
  EXPECT_EQ(window.speed(), 20);
  EXPECT_EQ(window.interval(), 21);
  // The altitude gauge is scaled to the header's MaxAltitude.
  EXPECT_EQ(window.gauge(2)->maximum(), 800);

  window.Tick();  // point 1: the summit with its comment
  EXPECT_EQ(window.text("distance"), "1,0 km");
  EXPECT_EQ(window.text("pulse"), "150 P/min");
  EXPECT_EQ(window.text("speed"), "25,5 km/h");
  EXPECT_EQ(window.text("altitude"), "800 hm");
  EXPECT_EQ(window.text("comment"), "Gipfelkreuz");
  EXPECT_DOUBLE_EQ(window.gauge(1)->value(), 150);
  EXPECT_EQ(prompter.sounds, (std::vector<SoundEvent>{SoundEvent::Click, SoundEvent::Done}));
  window.Tick();  // point 2, the last of the window
  // Point 2 has no label, and the comment of point 1 stays on screen.
  EXPECT_EQ(window.text("comment"), "Gipfelkreuz");
  // After the last point, playback starts over at the first, plays a paging sound on the way and
  // ends on a click.
  window.Tick();  // again from the first
  EXPECT_EQ(window.text("distance"), "1,0 km");
  EXPECT_EQ(prompter.sounds.back(), SoundEvent::Click);
  EXPECT_NE(std::find(prompter.sounds.begin(), prompter.sounds.end(), SoundEvent::Paging), prompter.sounds.end());
  // Three ticks leave three samples in the traces.
  EXPECT_EQ(window.traces()->samples(), 3u);

  window.show();
  EXPECT_TRUE(window.running());
  window.SpeedChange(0);
  EXPECT_EQ(window.interval(), 1);
  // Closing stops the timer and writes the current speed back to the store.
  window.close();
  EXPECT_FALSE(window.running());
  EXPECT_EQ(store.read("", "SEQ"), "0");
}

}  // namespace
}  // namespace alt
