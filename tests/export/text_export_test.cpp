/*
 * Checks the tab-separated text export. It covers the exact file content with CR LF line ends and
 * decimal points, even while a comma-decimal C locale is active. It also checks that riding time
 * carries on across midnight and where the export file is placed.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "export/text_export.h"
#include "export_fixtures.h"

namespace alt::testing {
namespace {

// A locale whose decimal separator is the comma, when the machine has one.
class CommaLocale {
 public:
  // Tries the locale names in order and keeps the first one the C library accepts; active records
  // whether any was set. The destructor puts back the C locale so that later tests are not
  // affected.
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
      if (std::setlocale(LC_ALL, name)) {
        active = true;
        break;
      }
  }
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  bool active = false;
};

TEST(TextExport, WholeFileWithPointDecimalsAndCrLf) {
  auto p = MakeTour({{0.0, 400, "09:00:00", 0, 0, 21.5, 0.0},
                     {0.25, 405, "09:00:30", 118, 72, 21.0, 30.04},
                     {1.5, 380, "09:02:00", 131, 85, -40, 50.0}});
  CommaLocale comma;
  const std::string text = BuildTextExport(*p);
  // The percent column is climb over distance: 5 m over 250 m gives 2.0, and -25 m over 1250 m
  // gives -2.0. The -40 temperature is printed as it stands.
  const std::string expected =
      "Fahrzeit:\tUhrzeit:\tStrecke:\tH\xF6he:\tGeschw:\tPuls:\tTemperatur:\tProzent:\tCadence:\r\n"
      "00:00:00\t09:00:00\t0.00\t400\t0.0\t0\t21.5\t0.0\t0\r\n"
      "00:00:30\t09:00:30\t0.25\t405\t30.0\t118\t21.0\t2.0\t72\r\n"
      "00:02:00\t09:02:00\t1.50\t380\t50.0\t131\t-40.0\t-2.0\t85\r\n";
  EXPECT_EQ(text, expected) << (comma.active ? "under a comma locale" : "no comma locale on this machine");
}

TEST(TextExport, RidingTimeContinuesAcrossMidnight) {
  auto p = MakeTour({{0.0, 0, "23:59:30"}, {0.1, 0, "23:59:50"}, {0.2, 0, "00:00:20"}});
  const std::string text = BuildTextExport(*p);
  // From 23:59:30 to 00:00:20 is 50 s, so the third riding time reads 00:00:50.
  EXPECT_NE(text.find("\r\n00:00:50\t00:00:20\t"), std::string::npos) << text;
}

TEST(TextExport, PathLiesInTheExportsFolder) {
  // The blank in the name is kept and only the extension changes to .txt, inside the Exporte
  // subfolder.
  EXPECT_EQ(TextExportPath("/home/a/Altimara", "Tour 1.alp"), std::filesystem::path("/home/a/Altimara/Exporte/Tour 1.txt"));
}

}  // namespace
}  // namespace alt::testing
