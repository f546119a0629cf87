/*
 * A menu of frame-rate factors with a painted navy margin that names the factor currently in
 * force, written upwards.
 */
#include "shell/ui/frame_rate_menu.h"

#include <QPainter>

namespace alt {

FrameRateMenu::FrameRateMenu(std::function<int()> current, std::function<void(int)> choose, QWidget* parent)
    : QMenu(parent), current_(std::move(current)) {
  setObjectName("FrameRateMenu");
  setContentsMargins(kMarginWidth, 0, 0, 0);
  // Gives fourteen entries: 25, 20, …, -35, -40. Each action passes its own factor to `choose`.
  for (int factor = 25; factor >= -40; factor -= 5) {
    QAction* a = addAction(QString::number(factor));
    connect(a, &QAction::triggered, this, [choose, factor] { choose(factor); });
  }
}

// Calls `current_` on every paint, so the margin shows the factor as it stands when the menu is
// drawn.
QString FrameRateMenu::marginText() const { return QString("Frameratefaktor (%1)").arg(current_()); }

void FrameRateMenu::paintEvent(QPaintEvent* event) {
  QMenu::paintEvent(event);
  QPainter p(this);
  const QRect margin(0, 0, kMarginWidth, height());
  p.fillRect(margin, QColor(0, 0, 0x80));
  QFont font("Arial");
  font.setPointSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  // Written from bottom to top along the margin.
  p.translate(0, height());
  p.rotate(-90);
  // After the rotation, the rectangle's width runs along the menu's height, which leaves 4 pixels
  // free at each end.
  p.drawText(QRect(4, 0, height() - 8, kMarginWidth), Qt::AlignLeft | Qt::AlignVCenter, marginText());
}

}  // namespace alt
