/*
 * Builds a PageClipboard whose text and picture callbacks both write to the application's
 * clipboard.
 */
#include "analysis/ui/page_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace alt {

PageClipboard PageClipboard::System() {
  return {[](const QString& text) { QGuiApplication::clipboard()->setText(text); },
          [](const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }};
}

}  // namespace alt
