#pragma once
// Where the analysis pages put what "&Kopieren" copies: the system clipboard, or what a test
// puts in its place.
#include <QImage>
#include <QString>
#include <functional>

namespace alt {

struct PageClipboard {
  std::function<void(const QString&)> text;
  std::function<void(const QImage&)> picture;

  // Both go to the system clipboard.
  static PageClipboard System();
};

}  // namespace alt
