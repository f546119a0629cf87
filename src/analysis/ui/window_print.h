#pragma once
// Printing a window as it looks on screen: either enlarged or reduced to fill the page, or at
// the size it has on screen (its pixels at the screen's resolution).
#include <QRect>

class QPrinter;
class QWidget;

namespace alt {

enum class WindowPrintScale { FitToPage, OwnProportions };

// Where a window of `windowPixels` at `screenDpi` lands on a page whose printable area is `page`
// (printer pixels at `printerDpi`). Both forms keep the window's aspect ratio and start at the
// page's top left; at its own size, a window larger than the page is reduced to fit, since the
// printer would cut it off.
QRect WindowPrintTarget(QSize windowPixels, double screenDpi, QRect page, double printerDpi,
                        WindowPrintScale scale);

// One page on `printer` with a picture of `window`. False when the printer cannot be painted
// on. `target` receives the rectangle the picture was painted into.
bool PrintWindow(QPrinter& printer, QWidget& window, WindowPrintScale scale, QRect* target = nullptr);

}  // namespace alt
