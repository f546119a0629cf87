// The map viewer driven through its handlers: zoom back to full size, stamping only at full size
// and under the scroll position, undo and save states, the save question on close.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "archive/ui/map_viewer.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

// Makes a solid RGB32 image of the given size, used for both the map and the stamp symbol.
QImage filled(int w, int h, QRgb c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

struct ViewerFixture {
  ViewerFixture(int w = 1000, int h = 800) {
    // A 3x3 symbol in one colour with a black centre pixel; the test finds the stamp by that black
    // pixel.
    QImage symbol = filled(3, 3, qRgb(255, 0, 255));
    symbol.setPixel(1, 1, qRgb(0, 0, 0));
    // The save callback records every picture it is given and returns saveWorks, so a test can
    // make saving fail.
    viewer = std::make_unique<TFormBildviewer>(filled(w, h, qRgb(255, 255, 255)), std::vector<QImage>{symbol},
                                               prompter, [this](const QImage& p) {
                                                 saved.push_back(p);
                                                 return saveWorks;
                                               });
  }
  ScriptedPrompter prompter;
  std::vector<QImage> saved;
  bool saveWorks = true;
  std::unique_ptr<TFormBildviewer> viewer;
};

TEST(MapViewerWindow, ZoomInAndOutReturnsToFullSizeWhereStampingWorks) {
  ViewerFixture f;
  TFormBildviewer& v = *f.viewer;
  EXPECT_TRUE(v.fullSize());
  v.ZoomIn();
  // One zoom step turns 1000x800 into 1100x880, ten percent larger in each direction.
  EXPECT_EQ(v.boxSize(), QSize(1100, 880));
  EXPECT_FALSE(v.fullSize());
  // Stamping while zoomed is refused with a message and leaves the picture alone.
  EXPECT_FALSE(v.StampAt(0, QPoint(10, 10)));
  EXPECT_EQ(f.prompter.lastText(), kStampWhileZoomedText);
  v.ZoomOut();
  EXPECT_EQ(v.boxSize(), QSize(1000, 800));
  EXPECT_TRUE(v.fullSize());

  // A 300x300 window is smaller than the picture, so both scroll bars get a range and can be
  // moved.
  v.resize(300, 300);
  v.show();
  v.scrollArea()->horizontalScrollBar()->setValue(100);
  v.scrollArea()->verticalScrollBar()->setValue(40);
  ASSERT_TRUE(v.StampAt(0, QPoint(10, 20)));
  // The scroll bars are read back because they may clamp the requested 100 and 40.
  const int sx = v.scrollArea()->horizontalScrollBar()->value(), sy = v.scrollArea()->verticalScrollBar()->value();
  // The black centre sits one pixel right and down from the click point plus the scroll offset, so
  // the click point becomes the symbol's top-left corner in picture coordinates.
  EXPECT_EQ(v.picture().pixel(10 + sx + 1, 20 + sy + 1), qRgb(0, 0, 0));
  EXPECT_TRUE(v.undoEnabled());
  EXPECT_TRUE(v.saveEnabled());
  // Undoing the only stamp turns off both undo and save, so save is offered only while the picture
  // differs from the one loaded.
  v.UndoClick();
  EXPECT_FALSE(v.undoEnabled());
  EXPECT_FALSE(v.saveEnabled());
}

TEST(MapViewerWindow, RotationAsksOnCloseAndCancelKeepsTheViewerOpen) {
  ViewerFixture f(300, 200);
  TFormBildviewer& v = *f.viewer;
  v.show();
  v.RotateRightClick();
  // Rotating right swaps width and height, and the display box follows the new size.
  EXPECT_EQ(v.picture().size(), QSize(200, 300));
  EXPECT_EQ(v.boxSize(), QSize(200, 300));
  EXPECT_TRUE(v.saveEnabled());
  // Answering Cancel to the save question keeps the window open.
  f.prompter.answers.push_back(BtnCancel);
  v.reject();
  EXPECT_EQ(f.prompter.lastText(), "\rSollen die Änderungen gespeichert werden?");
  EXPECT_TRUE(v.isVisible());

  // A save the caller cannot write keeps the changes and the viewer.
  f.saveWorks = false;
  f.prompter.answers.push_back(BtnYes);
  v.reject();
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(v.saveEnabled());

  f.saveWorks = true;
  f.prompter.answers.push_back(BtnYes);
  v.reject();
  EXPECT_FALSE(v.isVisible());
  // Two saves reached the callback, the failed one and the successful one, and the last picture
  // saved is the rotated one.
  ASSERT_EQ(f.saved.size(), 2u);
  EXPECT_EQ(f.saved.back().size(), QSize(200, 300));
}

}  // namespace
}  // namespace alt
