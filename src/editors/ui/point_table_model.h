#pragma once
// The coordinate editor's table as Qt's views see it: a model over the PointTable, so that a
// view of 25001 rows asks only for the cells it shows. Edits do not change the table here: they
// go to the dialog's `edit` hook, which records them for undo.
#include <QAbstractTableModel>
#include <QColor>
#include <QImage>
#include <array>
#include <functional>

#include "chart/marker_sprites.h"

#include "editors/point_table.h"

namespace alt {

struct PointColours {
  bool gradient = true;       // "Prozent-Marker": colour the gradient column
  int altitudeCheck = 0;      // with `KU` on: mark altitude steps above this many metres, 0 = off
  std::array<QColor, 4> surface{};  // the colours of surfaces 1..4 in the chart
};

// The silver behind a symbol cell's picture.
inline const QColor kSymbolCellColour{192, 192, 192};

class PointTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using EditHook = std::function<bool(int row, int column, const QString& text)>;
  PointTableModel(PointTable& table, EditHook edit, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  void setColours(PointColours colours);
  // The table changed outside the model: rows first..last changed, or everything when the
  // number of rows changed.
  void refresh(int first, int last, bool rowsChanged);

 private:
  PointTable& table_;
  EditHook edit_;
  PointColours colours_;
  MarkerSprites sprites_;
};

// The cell colour of a gradient in %, none below 2.
QColor GradientColour(double gradient);
// A swatch of a surface colour, for the drop-down list of the "Bel" cells.
QImage SurfaceSwatch(const QColor& colour);

}  // namespace alt
