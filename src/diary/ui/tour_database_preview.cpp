// TFormTourenDaten: the preview box of the takeover page. The chart is stretched into the box at
// once; the Lanczos3 picture follows from the rescaling thread, so opening the window never
// waits for the resampling.
#include <QLabel>
#include <QPixmap>

#include "archive/preview_rescaler.h"
#include "diary/ui/tour_database_controls.h"

namespace alt {

void TFormTourenDaten::startPreview() {
  if (s_.chartPicture.isNull()) return;
  previewPicture_ = s_.chartPicture.scaled(kPreviewWidth, kPreviewHeight);
  c_->previewBox->setPixmap(QPixmap::fromImage(previewPicture_));
  // The settings can ask for the plain stretch only (it keeps grey prints crisp).
  if (ws_.options.GrayPrint[1] == 1) return;
  rescaler_ = new PreviewRescaler(this);
  connect(rescaler_, &PreviewRescaler::rendered, this, [this](int, const QImage& picture) {
    if (picture.isNull()) return;
    previewPicture_ = picture;
    previewResampled_ = true;
    c_->previewBox->setPixmap(QPixmap::fromImage(picture));
  });
  rescaler_->rescale(0, s_.chartPicture, QSize(kPreviewWidth, kPreviewHeight));
}

}  // namespace alt
