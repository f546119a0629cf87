/*
 * Writes a single-sheet .xlsx. SheetXml appends rows and cells to one XML string, naming each cell
 * by its column letters and row number. WriteXlsxPackage wraps the finished sheet with the content
 * types, the relationships and the workbook part, and stores all five parts in a new ZIP through
 * QuaZip. Rows are opened with beginRow, filled with text or number calls, and closed by finish,
 * which also ends the sheet.
 */
#include "export/xlsx_package.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "export/markup_text.h"

namespace alt {
namespace {

constexpr char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kPackageRel[] = "http://schemas.openxmlformats.org/package/2006/relationships";

// Bijective base 26 from a zero-based index: 0 is A, 25 is Z, 26 is AA, 27 is AB.
std::string columnName(int column) {
  std::string name;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return name;
}

bool addPart(QuaZip& zip, const char* name, const std::string& bytes) {
  QuaZipFile part(&zip);
  // Each part is opened as a new entry under its name inside the package.
  if (!part.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name)))) return false;
  const bool written = part.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  part.close();
  // Fails when fewer bytes went in than given, or when QuaZip reports an error after closing the
  // entry.
  return written && part.getZipError() == 0;
}

}  // namespace

SheetXml::SheetXml() { xml_ = std::string(kXmlHead) + "<worksheet xmlns=\"" + kMain + "\"><sheetData>"; }

// Closes the previous row first. Rows are numbered from 1, and the column restarts at A.
void SheetXml::beginRow() {
  if (row_ > 0) xml_ += "</row>";
  ++row_;
  column_ = 0;
  xml_ += "\r\n<row r=\"" + std::to_string(row_) + "\">";
}

void SheetXml::cellStart() {
  xml_ += "<c r=\"";
  // Takes the current column, then advances it for the next cell.
  xml_ += columnName(column_++);
  xml_ += std::to_string(row_);
  xml_ += '"';
}

void SheetXml::text(std::string_view utf8) {
  cellStart();
  // Inline strings keep the text inside the cell, so there is no shared-string part to write.
  xml_ += " t=\"inlineStr\"><is><t>";
  AppendEscaped(xml_, utf8);
  xml_ += "</t></is></c>";
}

void SheetXml::number(double value) {
  cellStart();
  xml_ += "><v>";
  char buffer[32];
  // to_chars writes the shortest text that reads back to the same double; NaN and infinities
  // become 0.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0);
  xml_.append(buffer, r.ptr);
  xml_ += "</v></c>";
}

const std::string& SheetXml::finish() {
  // Closes the last row if one was begun. Resetting the row count keeps a second call from adding
  // another </row>.
  if (row_ > 0) xml_ += "</row>";
  row_ = 0;
  xml_ += "\r\n</sheetData></worksheet>\r\n";
  return xml_;
}

bool WriteXlsxPackage(const std::filesystem::path& file, const std::string& sheetName, const std::string& sheetXml,
                      std::string& error) {
  const std::string types =
      std::string(kXmlHead) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>";
  const std::string rels = std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRel +
                           "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
                           "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  const std::string workbook = std::string(kXmlHead) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel +
                               "\"><sheets><sheet name=\"" + Escaped(sheetName) +
                               "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  const std::string workbookRels = std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRel +
                                   "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
                                   "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
  QuaZip zip(QString::fromStdString(file.string()));
  // mdCreate starts a new archive at `file`.
  if (!zip.open(QuaZip::mdCreate)) {
    error = "Die Datei kann nicht angelegt werden: " + file.string();
    return false;
  }
  // The && chain stops at the first part that fails.
  const bool parts = addPart(zip, "[Content_Types].xml", types) && addPart(zip, "_rels/.rels", rels) &&
                     addPart(zip, "xl/workbook.xml", workbook) &&
                     addPart(zip, "xl/_rels/workbook.xml.rels", workbookRels) &&
                     addPart(zip, "xl/worksheets/sheet1.xml", sheetXml);
  // Closing is done even after a failed part. Its own error is checked next because the archive is
  // finished only on close.
  zip.close();
  if (!parts || zip.getZipError() != 0) {
    error = "Die Arbeitsmappe konnte nicht geschrieben werden: " + file.string();
    return false;
  }
  return true;
}

}  // namespace alt
