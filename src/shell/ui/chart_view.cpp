#include "shell/ui/chart_view.h"

#include <QLabel>
#include <QPixmap>

namespace alt {

ChartView::ChartView(QWidget* parent) : QScrollArea(parent), label_(new QLabel) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWidget(label_);
  setBackgroundRole(QPalette::Dark);
  setObjectName("ChartArea");
}

void ChartView::createPicture(int width, int height) {
  QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  picture.fill(Qt::white);
  setPicture(picture);
}

void ChartView::setPicture(const QImage& picture) {
  picture_ = picture;
  label_->setPixmap(QPixmap::fromImage(picture_));
  label_->resize(picture_.size());
}

}  // namespace alt
