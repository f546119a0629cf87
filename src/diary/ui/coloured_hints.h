// Hints of an item view drawn on a background of their own: the planner's day hints are light
// yellow for tour entries, aqua for other training days and silver for details-only days.
#pragma once

#include <QColor>
#include <QObject>

#include "diary/year_balance.h"

class QAbstractItemView;

namespace alt {

// The item role that holds a hint's background colour.
inline constexpr int kHintColourRole = Qt::UserRole + 40;

QColor DayHintColour(const DayEntry& day);

// Shows the hints of `view` itself, on the colour its items hold in kHintColourRole.
class ColouredHints : public QObject {
 public:
  explicit ColouredHints(QAbstractItemView* view);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView* view_;
};

}  // namespace alt
