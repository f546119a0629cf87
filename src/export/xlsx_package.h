#pragma once
// A workbook of one sheet as an .xlsx file (Office Open XML: a ZIP package of XML parts), written
// with QuaZip. The program links QuaZip already, and QuaZip exports the ZIP functions of minizip
// under their own names with its own arguments, so a library that calls the system's minizip from
// the same process (libxlsxwriter does) would call QuaZip's instead and crash.
#include <filesystem>
#include <string>
#include <string_view>

namespace alt {

// Builds the sheet's XML row by row: strings inline, numbers as numbers.
class SheetXml {
 public:
  SheetXml();
  void beginRow();
  void text(std::string_view utf8);
  void number(double value);
  // The finished part; no more cells after it.
  const std::string& finish();

 private:
  void cellStart();
  std::string xml_;
  int row_ = 0, column_ = 0;
};

// Writes the package with `sheetXml` as its only sheet named `sheetName`; false with `error` set
// when the file cannot be written.
bool WriteXlsxPackage(const std::filesystem::path& file, const std::string& sheetName, const std::string& sheetXml,
                      std::string& error);

}  // namespace alt
