/*
 * Serves the PointTable's cells to Qt views and colours them. Display and edit roles return the
 * table's text. The background role colours gradient cells by steepness, surface cells by the
 * chart colour of their code, symbol cells silver, and altitude cells whose step from the row
 * above exceeds the check limit. Symbol cells also get their marker picture. Edits never touch the
 * table here: setData hands the text to the edit hook and returns its answer, and after the table
 * changes, refresh has to be called so that views repaint or reset.
 */
#include "editors/ui/point_table_model.h"

#include <QColor>
#include <QFont>
#include <cmath>

namespace alt {
namespace {

const char* const kHeaders[kPointColumns] = {"Punkt", "%", "P/Min", "km/h", "km", "Höhe", "Bel", "Img", "Kommentar"};

}  // namespace

QColor GradientColour(double gradient) {
  const double g = std::abs(gradient);
  if (g >= 12) return QColor(Qt::red);
  if (g >= 8) return QColor(255, 128, 0);
  if (g >= 6) return QColor(Qt::yellow);
  if (g >= 4) return QColor(Qt::cyan);
  if (g >= 2) return QColor(0, 128, 128);
  return {};
}

// Draws a one-pixel black frame on an invalid colour's white or on the colour itself; each pass of
// the loop sets one pixel on each of the four edges.
QImage SurfaceSwatch(const QColor& colour) {
  QImage image(kSpriteSize, kSpriteSize, QImage::Format_RGB32);
  image.fill(colour.isValid() ? colour : QColor(Qt::white));
  for (int i = 0; i < kSpriteSize; ++i) {
    image.setPixelColor(i, 0, Qt::black);
    image.setPixelColor(i, kSpriteSize - 1, Qt::black);
    image.setPixelColor(0, i, Qt::black);
    image.setPixelColor(kSpriteSize - 1, i, Qt::black);
  }
  return image;
}

PointTableModel::PointTableModel(PointTable& table, EditHook edit, QObject* parent)
    : QAbstractTableModel(parent), table_(table), edit_(std::move(edit)) {}

int PointTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int PointTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kPointColumns; }

QVariant PointTableModel::data(const QModelIndex& index, int role) const {
  // Keeps a view that asks for rows of a table that shrank before refresh from reading past its
  // end.
  if (!index.isValid() || index.row() >= table_.rowCount()) return {};
  const int r = index.row(), c = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(table_.cell(r, c));
    case Qt::BackgroundRole:
      // A gradient cell with no value, or one under 2 %, gets no colour from this check, and none
      // of the later checks match its column.
      if (c == kColGradient && colours_.gradient) {
        if (const auto g = table_.gradient(r)) {
          const QColor colour = GradientColour(*g);
          if (colour.isValid()) return colour;
        }
      }
      if (c == kColSurface) {
        // A code n above 0 picks surface[n - 1]; a surface colour left invalid in the settings
        // leaves the cell uncoloured.
        const int code = CellCode(table_.row(r).surface, kSurfaceCodes);
        if (code > 0 && colours_.surface[code - 1].isValid()) return colours_.surface[code - 1];
      }
      if (c == kColSymbol && CellCode(table_.row(r).symbol, kSymbolCodes) > 0) return kSymbolCellColour;
      // Compares with the row above, so row 0 is never marked, and both altitudes must read as
      // whole numbers. For example, with a check of 50, the altitudes 420 and 480 give a step of
      // 60, which is above 50, so the cell turns light red.
      if (c == kColAltitude && colours_.altitudeCheck > 0 && r > 0) {
        const auto a = CellWhole(table_.row(r).altitude), b = CellWhole(table_.row(r - 1).altitude);
        if (a && b && std::llabs(*a - *b) > colours_.altitudeCheck) return QColor(255, 192, 192);
      }
      return {};
    case Qt::DecorationRole:
      if (c == kColSymbol) {
        const int code = CellCode(table_.row(r).symbol, kSymbolCodes);
        if (code > 0) return sprites_.picture(code);
      }
      return {};
    case Qt::FontRole:
      // A comment that starts with ';' is shown in italics.
      if (c == kColComment && !table_.row(r).comment.empty() && table_.row(r).comment[0] == ';') {
        QFont italic;
        italic.setItalic(true);
        return italic;
      }
      return {};
    case Qt::TextAlignmentRole:
      return c == kColComment ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant PointTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1 for the user.
  if (orientation == Qt::Vertical) return section + 1;
  return section >= 0 && section < kPointColumns ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

Qt::ItemFlags PointTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Only the columns from kColPulse on accept edits; those before it stay read-only.
  if (index.column() >= kColPulse) f |= Qt::ItemIsEditable;
  return f;
}

bool PointTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Without an edit hook every edit is refused.
  if (role != Qt::EditRole || !index.isValid() || !edit_) return false;
  return edit_(index.row(), index.column(), value.toString());
}

void PointTableModel::setColours(PointColours colours) {
  colours_ = colours;
  // Colours can affect any cell, so all cells are repainted. An empty table is skipped because
  // index(-1, …) would not be valid.
  if (table_.rowCount() > 0) emit dataChanged(index(0, 0), index(table_.rowCount() - 1, kPointColumns - 1));
}

// A changed row count resets the whole model. Otherwise the range is clamped: for first -3 and
// last 10 on 5 rows it becomes 0..4, and the signal covers up to last + 1, capped at the final
// row.
void PointTableModel::refresh(int first, int last, bool rowsChanged) {
  if (rowsChanged) {
    beginResetModel();
    endResetModel();
    return;
  }
  if (table_.rowCount() == 0) return;
  first = std::max(first, 0);
  last = std::min(last, table_.rowCount() - 1);
  // The gradient of the row after an edited one changes with it.
  if (first <= last) emit dataChanged(index(first, 0), index(std::min(last + 1, table_.rowCount() - 1), kPointColumns - 1));
}

}  // namespace alt
