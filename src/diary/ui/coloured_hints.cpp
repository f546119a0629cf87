/*
 * Colours item-view hints. ColouredHints filters hint events on the view's viewport, shows the
 * item's own hint text, and then paints the visible Qt hint label in the colour the item holds in
 * kHintColourRole. DayHintColour gives that colour for a planner day.
 */
#include "diary/ui/coloured_hints.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace alt {

QColor DayHintColour(const DayEntry& day) {
  if (day.IsTourEntry()) return QColor(0xFF, 0xFF, 0xE1);
  // Checked in order: a tour entry is yellow whatever else it holds.
  if (day.HasEntry() && day.IsDetailsOnly()) return QColor(0xC0, 0xC0, 0xC0);
  return QColor(Qt::cyan);
}

ColouredHints::ColouredHints(QAbstractItemView* view) : QObject(view), view_(view) {
  view->viewport()->installEventFilter(this);
}

bool ColouredHints::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || watched != view_->viewport()) return false;
  auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = view_->indexAt(help->pos());
  const QString text = index.data(Qt::ToolTipRole).toString();
  const QColor colour = index.data(kHintColourRole).value<QColor>();
  if (text.isEmpty() || !colour.isValid()) {
    QToolTip::hideText();
    // With text but no colour, returning false leaves Qt to show its plain hint; with no text,
    // returning true shows no hint at all.
    return text.isEmpty();
  }
  QToolTip::showText(help->globalPos(), text, view_->viewport(), view_->visualRect(index));
  // The hint label is Qt's own single instance; only this showing gets the colour.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != "qtooltip_label" || !w->isVisible()) continue;
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, colour);
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
  }
  return true;
}

}  // namespace alt
