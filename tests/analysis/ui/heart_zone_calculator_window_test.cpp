/*
 * Checks the heart zone calculator window: its preset inputs and the ten-row table of target heart
 * rates from BerechnenClick for the Karvonen and age formulas. It also checks the zone diagram
 * from DiagramImage, with the curve of the formula chosen on the tab bar, and copying that diagram
 * to the clipboard. show() resets the inputs and drops any earlier calculation, so results are
 * only seen when the calculation follows show().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>

#include "analysis/ui/heart_zone_calculator_window.h"
#include "analysis/ui/zone_colours.h"

namespace alt {
namespace {

// Looks up a spin box by its object name.
QSpinBox* spin(QWidget& w, const char* name) { return w.findChild<QSpinBox*>(name); }

// Finds a radio button by its caption, returning nullptr when no caption matches.
QRadioButton* radio(QWidget& w, const QString& caption) {
  for (auto* r : w.findChildren<QRadioButton*>()) {
    if (r->text() == caption) return r;
  }
  return nullptr;
}

TEST(HeartZoneCalculator, OpensWithThePresets) {
  TFormHerzzonenkalkulator window;
  spin(window, "MHF")->setValue(200);
  radio(window, "weiblich")->setChecked(true);
  window.BerechnenClick();
  window.show();  // opening again puts the presets back and forgets the table
  EXPECT_EQ(spin(window, "MHF")->value(), 185);
  EXPECT_EQ(spin(window, "RHF")->value(), 40);
  EXPECT_EQ(spin(window, "Alter")->value(), 25);
  EXPECT_TRUE(radio(window, "männlich")->isChecked());
  EXPECT_FALSE(window.Calculation().has_value());
  EXPECT_EQ(spin(window, "MHF")->maximum(), 240);
  EXPECT_EQ(spin(window, "RHF")->maximum(), 120);
  EXPECT_EQ(spin(window, "Alter")->maximum(), 100);
}

// Row 3 is the 70 % row. Karvonen gives 40 + 0.7 × (185 − 40) = 141.5, which is shown as 142.
TEST(HeartZoneCalculator, TableOfTenRowsWithColouredUpperRows) {
  TFormHerzzonenkalkulator window;
  window.show();
  window.findChild<QPushButton*>("Berechnen")->click();
  auto* table = window.findChild<QTableWidget*>("table");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 10);
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Karvonenformel");
  EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Altersformel");
  EXPECT_EQ(table->item(3, 0)->text(), "70");
  EXPECT_EQ(table->item(3, 1)->text(), "142");
  EXPECT_EQ(table->item(1, 2)->text(), "176");
  EXPECT_EQ(table->item(0, 0)->background().color(), zone_colours::red());
  EXPECT_EQ(table->item(3, 2)->background().color(), zone_colours::blue());
  EXPECT_EQ(table->item(4, 1)->background().color(), zone_colours::green());
  // Row 5 has no brush, unlike the coloured rows above it.
  EXPECT_EQ(table->item(5, 0)->background().style(), Qt::NoBrush);

  // Choosing female changes the age formula's result in row 1 from 176 to 181.
  radio(window, "weiblich")->setChecked(true);
  window.BerechnenClick();
  EXPECT_EQ(table->item(1, 2)->text(), "181");
}

TEST(HeartZoneCalculator, DiagramBandsAxesAndCurveOfTheChosenFormula) {
  TFormHerzzonenkalkulator window;
  window.show();
  QImage chart = window.DiagramImage();
  // The diagram has a fixed size of 391 by 280 pixels. The bands are sampled at points where no
  // axis, label or curve lies.
  ASSERT_EQ(chart.size(), QSize(391, 280));
  EXPECT_EQ(chart.pixelColor(380, 275), QColor(Qt::white));
  EXPECT_EQ(chart.pixelColor(300, 230), zone_colours::silver());  // 40–50 %
  EXPECT_EQ(chart.pixelColor(300, 60), zone_colours::red());      // 90–100 %
  EXPECT_EQ(chart.pixelColor(194, 174), zone_colours::blue());    // 60–70 %, below its name; no curve yet
  EXPECT_EQ(chart.pixelColor(35, 100), QColor(Qt::black));        // y axis
  EXPECT_EQ(chart.pixelColor(200, 245), QColor(Qt::black));       // x axis
  EXPECT_EQ(chart.pixelColor(53, 247), QColor(Qt::black));        // tick at 50 bpm

  // Karvonen's 60 % row is 40 + 0.6 × 145 = 127 bpm.
  window.BerechnenClick();
  // Between the rows of 60 % (127 bpm, x 191.6) and 70 % (142 bpm, x 218.6) on the Karvonen curve.
  chart = window.DiagramImage();
  EXPECT_EQ(chart.pixelColor(194, 174), QColor(Qt::black));

  // Tab 1 picks the age formula, whose curve crosses pixel row 174 further left, at x 177.
  window.findChild<QTabBar*>("formulaTabs")->setCurrentIndex(1);
  chart = window.DiagramImage();
  EXPECT_EQ(chart.pixelColor(194, 174), zone_colours::blue());  // the age curve (117 to 137 bpm) runs further left
  EXPECT_EQ(chart.pixelColor(177, 174), QColor(Qt::black));
}

TEST(HeartZoneCalculator, CopyPutsTheDiagramOnTheClipboard) {
  TFormHerzzonenkalkulator window;
  window.show();
  window.BerechnenClick();
  auto* copy = window.findChild<QAction*>("copyDiagram");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "Copy");
  // The action puts the current diagram on the system clipboard, so the pasted image carries the
  // curve drawn after the calculation.
  copy->trigger();
  const QImage pasted = QApplication::clipboard()->image();
  ASSERT_EQ(pasted.size(), QSize(391, 280));
  EXPECT_EQ(pasted.pixelColor(194, 174), QColor(Qt::black));
}

}  // namespace
}  // namespace alt
