/*
 * Exercises the two climb-power windows: one filled from a marked stretch of a loaded tour, one a
 * free calculator with typed distance, climb, weight and time. Both are built on shared options,
 * are inspected through child widgets found by object name, and get a copier that captures the
 * copy text, so both must give the same worked example for 10 km, 800 m, 80 kg and one hour. The
 * tour window also reports marker requests through Outcome(), and both write the weight into the
 * options only when they close.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

#include "analysis/climb_stretch.h"
#include "analysis/ui/climb_calculator_dialog.h"
#include "analysis/ui/climb_power_dialog.h"
#include "model/options.h"
#include "model/profile_records.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Lines are joined by carriage returns with a one-space line between groups; 2985,6 kJ is 713,1
// kcal times 4.1868.
const QString kWorkedExampleCopy =
    "Distanz: 10,00 km\rAnstieg: 800 hm\rGewicht: 80,0 kg\rZeit: 01:00:00\r \r"
    "Steigung: 8,0 %\rAufstiegsrate: 800,0 m/h\r \r"
    "Steigungsleistung: 174,4 Watt\rLuftwiderstand: 5,2 Watt\rRollwiderstand: 11,12 Watt\r \r"
    "Gesamtleistung: 190,75 Watt\rDurchschnittstempo: 10,00 km/h\r \r"
    "geschätzter Kalorienverbrauch: 713,1 kcal / 2985,6 KJ";

// Looks a child up by object name, recording a failure when it is missing but still returning the
// null pointer to the caller.
template <typename T>
T* child(QWidget& window, const char* name) {
  auto* found = window.findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

QString text(QWidget& window, const char* name) {
  auto* label = child<QLabel>(window, name);
  return label ? label->text() : QString();
}

// Sends a matching press and release straight to the widget with sendEvent, so the spin box has
// stepped before the call returns and no event loop is needed.
void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// A 20 km tour climbing 80 m and taking 6 minutes per km, from 10:00:00.
class ClimbPowerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile->LastIndex = 20;
    for (int k = 0; k <= 20; ++k) {
      // Point k lies at k km and 100 + 80·k m and is reached 360·k s after 10:00:00, so the
      // stretch 5-15 km rises 800 m in one hour: 8 % gradient, 800 m/h and 10 km/h.
      profile->series.Distance[k] = k;
      profile->series.Altitude[k] = 100 + 80 * k;
      profile->series.DaySeconds[k] = 36000 + 360 * k;
      profile->series.TimeText[k] = formatTime(profile->series.DaySeconds[k]);
    }
    // The test with TotalDistance 0.1 below shows the powers stay at zero when this figure is that
    // small.
    profile->header.TotalDistance = 20;
    options.personal.Weight = 80;
  }

  // ClimbStretchAt returns an optional; an empty one fails the test and a default stretch lets it
  // go on.
  ClimbStretch stretch(double fromKm, double toKm) {
    const auto s = ClimbStretchAt(*profile, fromKm, toKm);
    EXPECT_TRUE(s);
    return s.value_or(ClimbStretch{});
  }

  std::unique_ptr<TProfile> profile = std::make_unique<TProfile>();
  TOptions options;
  QString copied;
  // Captures the copy text instead of writing it to the clipboard; one test leaves the copier out
  // to cover the clipboard path.
  TFormClimbPower::Copier copier = [this](const QString& t) { copied = t; };
};

TEST_F(ClimbPowerWindowTest, ShowsTheFiguresOfTheMarkedStretch) {
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  window.show();
  EXPECT_EQ(window.windowTitle(), "Durchschnittliche Leistung der Bergauffahrt");
  EXPECT_EQ(text(window, "point1Km"), "5,00");
  EXPECT_EQ(text(window, "point1M"), "500");
  // 10:30:00 is 36000 + 5 × 360 s, and point 15 adds another 3600 s for 11:30:00.
  EXPECT_EQ(text(window, "point1Time"), "10:30:00");
  EXPECT_EQ(text(window, "point2Km"), "15,00");
  EXPECT_EQ(text(window, "point2Time"), "11:30:00");
  EXPECT_EQ(text(window, "diffKm"), "10,00");
  EXPECT_EQ(text(window, "diffM"), "800");
  EXPECT_EQ(text(window, "diffTime"), "01:00:00");
  EXPECT_EQ(child<QDoubleSpinBox>(window, "gradient")->text(), "8,0");
  EXPECT_EQ(text(window, "climbRate"), "800,0");
  EXPECT_EQ(text(window, "passIndex"), "(Passindex: 96,0)");
  // 174,4 is 800 m / 3600 s × 80 kg × 9.81 m/s², using the fixture's 80 kg.
  EXPECT_EQ(text(window, "climbingPower"), "174,4");
  EXPECT_EQ(text(window, "air"), "5,2");
  EXPECT_EQ(text(window, "rolling"), "11,12");
  EXPECT_EQ(text(window, "total"), "190,75");
  EXPECT_EQ(text(window, "speed"), "10,00");
  EXPECT_EQ(text(window, "kcal"), "713,1");
  EXPECT_EQ(text(window, "kJ"), "2985,6");

  child<QPushButton>(window, "copy")->click();
  EXPECT_EQ(copied, kWorkedExampleCopy);
}

TEST_F(ClimbPowerWindowTest, CopyGoesToTheClipboardByDefault) {
  TFormClimbPower window(*profile, options, stretch(5, 15), false);
  // The clipboard is cleared first so that earlier content cannot pass the check; without a copier
  // argument the window writes there.
  QGuiApplication::clipboard()->clear();
  window.CopyClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kWorkedExampleCopy);
}

TEST_F(ClimbPowerWindowTest, DescentShowsNoPassIndexAndNegativeClimbingPower) {
  // Falling 80 m per km turns the same stretch into a descent of 800 m.
  for (int k = 0; k <= 20; ++k) profile->series.Altitude[k] = 2000 - 80 * k;
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  // A descent gets no pass index and shows n.a. instead of a number.
  EXPECT_EQ(text(window, "passIndex"), "(Passindex: n.a.)");
  EXPECT_EQ(text(window, "climbingPower"), "-174,4");
  EXPECT_EQ(child<QDoubleSpinBox>(window, "gradient")->text(), "-8,0");
}

TEST_F(ClimbPowerWindowTest, TourWithoutRealDistancesKeepsThePowersAtZero) {
  // With TotalDistance at 0.1 the climbing power, total and energy read a bare 0, while air
  // resistance is still shown.
  profile->header.TotalDistance = 0.1;
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  EXPECT_EQ(text(window, "climbingPower"), "0");
  EXPECT_EQ(text(window, "total"), "0");
  EXPECT_EQ(text(window, "kcal"), "0");
  EXPECT_EQ(text(window, "kJ"), "0");
  EXPECT_EQ(text(window, "air"), "5,2");
}

TEST_F(ClimbPowerWindowTest, NoTimeIsShownOnRedAndGivesZeros) {
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  auto* diffTime = child<QLabel>(window, "diffTime");
  EXPECT_NE(diffTime->palette().color(QPalette::Window), QColor(Qt::red));
  // Zero hours leave a zero duration: the label turns red, and autoFillBackground must be on or
  // the label would not paint its palette's window colour.
  child<QSpinBox>(window, "hours")->setValue(0);
  EXPECT_EQ(diffTime->text(), "00:00:00");
  EXPECT_EQ(diffTime->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(diffTime->autoFillBackground());
  EXPECT_EQ(text(window, "speed"), "0,00");
  EXPECT_EQ(text(window, "kcal"), "0,0");
  // The pass index keeps 96,0 while speed and energy drop to zero, so it does not follow the time.
  EXPECT_EQ(text(window, "passIndex"), "(Passindex: 96,0)");
}

TEST_F(ClimbPowerWindowTest, MinutesSteppedPastFiftyNineAddAnHour) {
  // Point 15 is moved to 59 min after point 5, so the window opens with 0 h 59 min and a speed
  // other than 10 km/h.
  profile->series.DaySeconds[15] = profile->series.DaySeconds[5] + 59 * 60;
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  auto* minutes = child<QSpinBox>(window, "minutes");
  EXPECT_EQ(minutes->text(), "59");
  EXPECT_NE(text(window, "speed"), "10,00");
  // One step past 59 carries into the hours, giving exactly one hour and 10 km/h again.
  minutes->stepUp();
  EXPECT_EQ(child<QSpinBox>(window, "hours")->text(), "01");
  EXPECT_EQ(minutes->text(), "00");
  EXPECT_EQ(text(window, "speed"), "10,00");
  EXPECT_EQ(text(window, "diffTime"), "01:00:00");
}

TEST_F(ClimbPowerWindowTest, TypedGradientChangesThePassIndexOnly) {
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  // A typed gradient raises the pass index from 96,0 to 140,0, but the climbing power still uses
  // the measured 800 m and stays 174,4; Shown() reports the typed text.
  child<QDoubleSpinBox>(window, "gradient")->setValue(10);
  EXPECT_EQ(text(window, "passIndex"), "(Passindex: 140,0)");
  EXPECT_EQ(text(window, "climbingPower"), "174,4");
  EXPECT_EQ(window.Shown().gradient, "10,0");
}

TEST_F(ClimbPowerWindowTest, SetMarkerClosesWithTheGradientAsMarkerText) {
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  window.show();
  // The window closes accepted with the request and the gradient text in Outcome() and leaves the
  // profile's markers untouched.
  child<QPushButton>(window, "setMarker")->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.Outcome().setMarker);
  EXPECT_EQ(window.Outcome().markerText, "8,0 %");
  EXPECT_EQ(profile->MarkerCount, 0) << "the chart places the marker, not the window";
}

TEST_F(ClimbPowerWindowTest, GradientBoxShowsWhatTheMarkerWillSay) {
  profile->series.Altitude[15] = profile->series.Altitude[5] + 15;  // 0.15 %, a half in the last place
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  // The box rounds 0.15 up to 0,2, and the marker text carries the same rounded figure.
  EXPECT_EQ(child<QDoubleSpinBox>(window, "gradient")->text(), "0,2");
  window.SetMarkerClick();
  EXPECT_EQ(window.Outcome().markerText, "0,2 %");
}

TEST_F(ClimbPowerWindowTest, ClearMarkersEmptiesTheList) {
  // Two markers are placed first so that the clear has something to remove.
  AddPercentMarker(*profile, 3, 400, "4,0 %");
  AddPercentMarker(*profile, 7, 600, "6,0 %");
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  child<QPushButton>(window, "clearMarkers")->click();
  EXPECT_EQ(profile->MarkerCount, 0);
  EXPECT_EQ(profile->series.MarkerText[1], "");
  EXPECT_TRUE(window.Outcome().markersCleared);
  EXPECT_FALSE(window.Outcome().setMarker);
  // Clearing edits the profile at once and sets options.Changed, while setMarker stays false.
  EXPECT_TRUE(options.Changed);
}

TEST_F(ClimbPowerWindowTest, MarkerButtonsAreOffOnATimeAxis) {
  // With the fourth argument true both marker buttons are disabled, while copy stays enabled.
  TFormClimbPower window(*profile, options, stretch(5, 15), true, nullptr, copier);
  EXPECT_FALSE(child<QPushButton>(window, "setMarker")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(window, "clearMarkers")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(window, "copy")->isEnabled());
}

TEST_F(ClimbPowerWindowTest, WeightLeftInTheWindowIsStoredWhenItCloses) {
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  child<QDoubleSpinBox>(window, "weight")->setValue(92.5);
  EXPECT_EQ(text(window, "climbingPower"), "201,7");  // 800 / 3600 × 92.5 × 9.81 = 201.65
  // The typed weight is used for the figures at once but reaches the options only on close; reject
  // stores it too.
  EXPECT_EQ(options.personal.Weight, 80);
  window.reject();
  EXPECT_EQ(options.personal.Weight, 92.5);
}

TEST_F(ClimbPowerWindowTest, NoStoredWeightPresetsEightyKilograms) {
  // A stored weight of 0 is replaced by 80 kg in the box.
  options.personal.Weight = 0;
  TFormClimbPower window(*profile, options, stretch(5, 15), false, nullptr, copier);
  EXPECT_EQ(child<QDoubleSpinBox>(window, "weight")->text(), "80,0");
}

// The calculator takes no profile, only the options for the weight and a copier.
class ClimbCalculatorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { options.personal.Weight = 80; }
  TOptions options;
  QString copied;
  TFormClimbCalculator::Copier copier = [this](const QString& t) { copied = t; };
};

TEST_F(ClimbCalculatorWindowTest, OpensEmptyWithTheStoredWeight) {
  options.personal.Weight = 71.3;
  TFormClimbCalculator window(options, nullptr, copier);
  window.show();
  EXPECT_EQ(window.windowTitle(), "Bergleistungskalkulator");
  EXPECT_EQ(child<QDoubleSpinBox>(window, "weight")->text(), "71,3");
  // All three time fields open at zero and are shown with two digits.
  for (const char* field : {"hours", "minutes", "seconds"}) EXPECT_EQ(child<QSpinBox>(window, field)->text(), "00");
  EXPECT_EQ(text(window, "gradient"), "0,0");
  EXPECT_EQ(text(window, "total"), "0,00");
}

TEST_F(ClimbCalculatorWindowTest, TypedClimbShowsTheFiguresAndThePassIndexInTheTitle) {
  TFormClimbCalculator window(options, nullptr, copier);
  // A distance alone leaves the gradient at 0,0 until a climb is entered.
  child<QDoubleSpinBox>(window, "distance")->setValue(10);
  EXPECT_EQ(text(window, "gradient"), "0,0") << "no climb yet";
  child<QSpinBox>(window, "climb")->setValue(800);
  // With 10 km, 800 m and one hour the inputs match the tour window's stretch, so every figure and
  // the copy text equal the worked example.
  child<QSpinBox>(window, "hours")->setValue(1);
  EXPECT_EQ(window.windowTitle(), "Bergleistungskalkulator (Passindex: 96,0)");
  EXPECT_EQ(text(window, "gradient"), "8,0");
  EXPECT_EQ(text(window, "climbRate"), "800,0");
  EXPECT_EQ(text(window, "climbingPower"), "174,4");
  EXPECT_EQ(text(window, "air"), "5,2");
  EXPECT_EQ(text(window, "rolling"), "11,12");
  EXPECT_EQ(text(window, "total"), "190,75");
  EXPECT_EQ(text(window, "kcal"), "713,1");
  EXPECT_EQ(text(window, "kJ"), "2985,6");
  child<QPushButton>(window, "copy")->click();
  EXPECT_EQ(copied, kWorkedExampleCopy);

  // A negative climb drops the pass index from the title and makes the climbing power negative.
  child<QSpinBox>(window, "climb")->setValue(-800);
  EXPECT_EQ(window.windowTitle(), "Bergleistungskalkulator");
  EXPECT_EQ(text(window, "climbingPower"), "-174,4");

  // Without a climb the last gradient stays.
  child<QSpinBox>(window, "climb")->setValue(0);
  EXPECT_EQ(text(window, "gradient"), "-8,0");
}

TEST_F(ClimbCalculatorWindowTest, ShiftChangesTheSteps) {
  TFormClimbCalculator window(options, nullptr, copier);
  auto* climb = child<QSpinBox>(window, "climb");
  // Up moves the climb by 1 and Shift+Up by 100; on weight and distance Shift gives steps of 0.1,
  // while plain Up on weight adds 1: 80 → 80,1 → 81,1.
  pressKey(climb, Qt::Key_Up);
  EXPECT_EQ(climb->value(), 1);
  pressKey(climb, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(climb->value(), 101);
  EXPECT_EQ(climb->toolTip(), "Shift/Maus synchron = Schrittfaktor 100");

  auto* weight = child<QDoubleSpinBox>(window, "weight");
  pressKey(weight, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(weight->text(), "80,1");
  pressKey(weight, Qt::Key_Up);
  EXPECT_EQ(weight->text(), "81,1");

  auto* distance = child<QDoubleSpinBox>(window, "distance");
  pressKey(distance, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(distance->text(), "0,1");
  EXPECT_EQ(distance->toolTip(), "Shift/Maus synchron = Schrittfaktor 0.1");
}

TEST_F(ClimbCalculatorWindowTest, SecondsRollIntoMinutesAndHours) {
  TFormClimbCalculator window(options, nullptr, copier);
  // 59:59 plus one second carries through both fields into the hours, and a step down borrows back
  // to 00:59:59.
  child<QSpinBox>(window, "minutes")->setValue(59);
  child<QSpinBox>(window, "seconds")->setValue(59);
  child<QSpinBox>(window, "seconds")->stepUp();
  EXPECT_EQ(child<QSpinBox>(window, "hours")->text(), "01");
  EXPECT_EQ(child<QSpinBox>(window, "minutes")->text(), "00");
  EXPECT_EQ(child<QSpinBox>(window, "seconds")->text(), "00");
  child<QSpinBox>(window, "seconds")->stepDown();
  EXPECT_EQ(child<QSpinBox>(window, "hours")->text(), "00");
  EXPECT_EQ(child<QSpinBox>(window, "minutes")->text(), "59");
  EXPECT_EQ(child<QSpinBox>(window, "seconds")->text(), "59");
}

TEST_F(ClimbCalculatorWindowTest, WeightIsStoredWhenItCloses) {
  TFormClimbCalculator window(options, nullptr, copier);
  child<QDoubleSpinBox>(window, "weight")->setValue(64.2);
  // Accept, like reject in the tour window, writes the weight into the options.
  window.accept();
  EXPECT_EQ(options.personal.Weight, 64.2);
}

}  // namespace
}  // namespace alt
