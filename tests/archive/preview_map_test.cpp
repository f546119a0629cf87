// Preview pictures and map pictures: the resampler, the JPEG writing, the background rescaling,
// the map link, the viewer's zoom, rotation and edit bookkeeping, and the chooser's history.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include "archive/jpeg_file.h"
#include "archive/lanczos.h"
#include "archive/map_picture.h"
#include "archive/preview_rescaler.h"
#include "archive/scanner.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Creates one QGuiApplication for the whole test binary on the first call and never deletes it.
// argc and argv are static because Qt keeps references to them for the application's lifetime.
void EnsureApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "archive_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

QImage filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(Lanczos3, ConstantStaysConstantAndARampStaysARamp) {
  // A flat colour must come back exact at every pixel of the 37x19 result, which holds only if
  // each output pixel's weights sum to one.
  const QImage flat = Lanczos3(filled(120, 80, qRgb(10, 200, 77)), 37, 19);
  ASSERT_EQ(flat.size(), QSize(37, 19));
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 37; ++x) ASSERT_EQ(flat.pixel(x, y), qRgb(10, 200, 77)) << x << "," << y;
  }
  // A horizontal ramp halved: the middle of the picture keeps the ramp's values at the sample
  // centres, away from the edges where the filter is cut.
  QImage ramp(200, 4, QImage::Format_RGB32);
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 4; ++y) ramp.setPixel(x, y, qRgb(x, x, x));
  }
  const QImage half = Lanczos3(ramp, 100, 2);
  // Halving maps output x to the source centre 2x + 0.5; for example, x = 10 expects about 20.5.
  // The five columns at each edge are skipped.
  for (int x = 5; x < 95; ++x) EXPECT_NEAR(qRed(half.pixel(x, 1)), 2 * x + 0.5, 1.0) << x;
  // A null input or a zero target size gives a null image.
  EXPECT_TRUE(Lanczos3(QImage(), 10, 10).isNull());
  EXPECT_TRUE(Lanczos3(ramp, 0, 10).isNull());
}

TEST(SaveJpeg, WritesAReadablePictureAndKeepsTheOldFileOnFailure) {
  EnsureApp();
  TempFolder tmp;
  const fs::path file = tmp / "datapic" / "T.jpg";
  fs::create_directories(file.parent_path());
  std::string error;
  ASSERT_TRUE(SaveJpeg(filled(273, 153, qRgb(0, 0, 255)), file, &error)) << error;
  const QImage back = LoadPicture(file);
  ASSERT_EQ(back.size(), QSize(273, 153));
  // JPEG is lossy, so blue may drift by less than 8.
  EXPECT_LT(std::abs(qBlue(back.pixel(100, 70)) - 255), 8);

  // The target's folder is taken by a file: nothing written, the message names the file.
  writeBytes(tmp / "blocked", "x");
  EXPECT_FALSE(SaveJpeg(filled(10, 10, 0), tmp / "blocked" / "T.jpg", &error));
  EXPECT_NE(error.find("kann nicht erstellt werden"), std::string::npos);
  // A failed save over an existing picture leaves it whole and no temporary file behind.
  const std::string before = readBytes(file);
  // Saving a null image fails. The old file keeps its bytes, and the folder still holds only
  // T.jpg, so no temporary file was left behind.
  EXPECT_FALSE(SaveJpeg(QImage(), file, &error));
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(testing::entriesOf(file.parent_path()), std::vector<std::string>{"T.jpg"});
  // A damaged JPEG reads as no picture.
  writeBytes(tmp / "kaputt.jpg", before.substr(0, 40));
  // The first 40 bytes of a valid JPEG load as a null image.
  EXPECT_TRUE(LoadPicture(tmp / "kaputt.jpg").isNull());
  EXPECT_TRUE(ScaledPicture(QString::fromStdString((tmp / "fehlt.jpg").string()), QSize(27, 15)).isNull());
}

TEST(PreviewRescaler, HandsEveryPictureBackOnTheWindowThread) {
  EnsureApp();
  TempFolder tmp;
  const fs::path jpeg = tmp / "big.jpg";
  ASSERT_TRUE(SaveJpeg(filled(1600, 1200, qRgb(200, 30, 30)), jpeg));
  PreviewRescaler rescaler;
  std::vector<int> ids;
  std::vector<QSize> sizes;
  bool onWindowThread = true;
  // The slot checks that every rendered signal runs on the application thread, wherever the
  // rescaling itself happens.
  QObject::connect(&rescaler, &PreviewRescaler::rendered, &rescaler, [&](int id, const QImage& picture) {
    onWindowThread = onWindowThread && QThread::currentThread() == qApp->thread();
    ids.push_back(id);
    sizes.push_back(picture.isNull() ? QSize() : picture.size());
  });
  rescaler.rescale(1, filled(800, 300, qRgb(1, 2, 3)), QSize(kPreviewWidth, kPreviewHeight));
  rescaler.rescaleFile(2, QString::fromStdString(jpeg.string()), QSize(kPreviewWidth, kPreviewHeight));
  rescaler.rescaleFile(3, QString::fromStdString((tmp / "fehlt.jpg").string()), QSize(10, 10));
  // Events are pumped for up to 20 seconds until all three results arrive.
  QElapsedTimer timer;
  timer.start();
  while (ids.size() < 3 && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Results arrive in request order, including the failed one.
  ASSERT_EQ(ids, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(onWindowThread);
  // Both the 800x300 image and the 1600x1200 file come back at the requested preview size of
  // 273x153, regardless of aspect.
  EXPECT_EQ(sizes[0], QSize(273, 153));
  EXPECT_EQ(sizes[1], QSize(273, 153));
  // A missing file is still signalled, with a null picture.
  EXPECT_EQ(sizes[2], QSize());
  EXPECT_EQ(rescaler.pending(), 0);
}

TEST(MapPicture, NamesLinksAndProfilesOfMapPictures) {
  TempFolder tmp;
  const fs::path maps = tmp / "datas" / "mappic";
  // The map name is M plus the profile's stem plus .jpg, and a name that leaves the folder gives
  // no path.
  EXPECT_EQ(MapPicturePath(maps, "Tour 1.alp"), maps / "MTour 1.jpg");
  EXPECT_FALSE(MapPicturePath(maps, "../x.alp"));
  // With the flag set, the leading M is stripped to find the profile.
  EXPECT_EQ(ThumbnailProfile(tmp / "alp", "MT.jpg", true), tmp / "alp" / "T.alp");
  EXPECT_EQ(ThumbnailProfile(tmp / "alp", "MT.jpg", false), tmp / "alp" / "MT.alp");

  std::string error;
  writeBytes(tmp / "scan.jpg", "neu");
  writeBytes(maps / "MT.jpg", "alt");
  // Linking copies the source over the map and leaves the source in place.
  ASSERT_TRUE(LinkMapPicture(tmp / "scan.jpg", maps / "MT.jpg", error)) << error;
  EXPECT_EQ(readBytes(maps / "MT.jpg"), "neu");
  EXPECT_EQ(readBytes(tmp / "scan.jpg"), "neu");

  // Another tour's map chosen for this one: copied, the other map untouched; the map itself
  // chosen again: nothing changes.
  writeBytes(maps / "MU.jpg", "andere");
  ASSERT_TRUE(LinkMapPicture(maps / "MU.jpg", maps / "MT.jpg", error));
  EXPECT_EQ(readBytes(maps / "MU.jpg"), "andere");
  EXPECT_EQ(readBytes(maps / "MT.jpg"), "andere");
  ASSERT_TRUE(LinkMapPicture(maps / "MT.jpg", maps / "MT.jpg", error));
  EXPECT_EQ(readBytes(maps / "MT.jpg"), "andere");

  // A source that cannot be read: refused, the old map kept.
  EXPECT_FALSE(LinkMapPicture(tmp / "fehlt.jpg", maps / "MT.jpg", error));
  EXPECT_EQ(readBytes(maps / "MT.jpg"), "andere");
  // The failed link left no stray files in the map folder.
  EXPECT_EQ(testing::entriesOf(maps), (std::vector<std::string>{"MT.jpg", "MU.jpg"}));
}

TEST(MapViewer, ZoomStepsComeBackToFullSize) {
  // Zooming in gives 1000 to 1100, and zooming out takes 1100 back to 1000. The loop requires
  // every width from 50 to 5000 to survive the round trip without rounding drift.
  EXPECT_EQ(ZoomStep(1000, true), 1100);
  EXPECT_EQ(ZoomStep(1100, false), 1000);
  for (int width = 50; width <= 5000; width += 7) {
    EXPECT_EQ(ZoomStep(ZoomStep(width, true), false), width) << width;
  }
}

TEST(MapViewer, RotationMovesPixelsAsAQuarterTurn) {
  QImage picture(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) picture.setPixel(x, y, qRgb(x % 256, y, (x * 7 + y) % 256));
  }
  const QImage cw = RotateClockwise(picture);
  ASSERT_EQ(cw.size(), QSize(200, 300));
  EXPECT_EQ(cw.pixel(0, 0), picture.pixel(0, 199));  // the source's bottom-left
  const QImage ccw = RotateCounterClockwise(picture);
  ASSERT_EQ(ccw.size(), QSize(200, 300));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {299, 0}, {17, 123}, {299, 199}}) {
    // Clockwise moves (x, y) to (199 - y, x) and counterclockwise to (y, 299 - x); for example,
    // (17, 123) goes to (76, 17) and (123, 282).
    EXPECT_EQ(cw.pixel(199 - y, x), picture.pixel(x, y));
    EXPECT_EQ(ccw.pixel(y, 299 - x), picture.pixel(x, y));
  }
  EXPECT_EQ(RotateCounterClockwise(cw), picture);
}

TEST(MapViewer, OneUndoCopyAndTheSaveStateFollowChangesAndRotation) {
  EnsureApp();
  QImage symbol = filled(4, 4, qRgb(255, 0, 255));  // top-left colour: transparent
  symbol.setPixel(2, 2, qRgb(0, 0, 0));
  const QImage white = filled(20, 10, qRgb(255, 255, 255));

  MapEdits edits(white);
  // A stamp keeps one undo copy and marks the picture unsaved; undoing back to the loaded picture
  // also clears the save flag.
  edits.stamp(symbol, 5, 5);
  EXPECT_EQ(edits.picture().pixel(7, 7), qRgb(0, 0, 0));
  EXPECT_EQ(edits.picture().pixel(5, 5), qRgb(255, 255, 255));  // transparent key not drawn
  EXPECT_TRUE(edits.canUndo());
  EXPECT_TRUE(edits.canSave());
  edits.undo();
  EXPECT_EQ(edits.picture(), white);
  EXPECT_FALSE(edits.canUndo());
  EXPECT_FALSE(edits.canSave());

  // Undo does not revert a rotation. After a stamp and an undo the picture stays rotated at 10x20
  // and still needs saving, until saved() clears the flag.
  edits.rotate(true);
  edits.stamp(symbol, 1, 1);
  edits.undo();
  EXPECT_FALSE(edits.canUndo());
  EXPECT_TRUE(edits.canSave());
  EXPECT_EQ(edits.picture().size(), QSize(10, 20));
  edits.saved();
  EXPECT_FALSE(edits.canSave());

  // Two stamps, one undo: the picture as before the second stamp.
  MapEdits page(white);
  page.stamp(symbol, 0, 0);
  const QImage afterFirst = page.picture();
  page.stamp(symbol, 10, 3);
  // Only one copy is kept: the one from before the latest stamp.
  page.undo();
  EXPECT_EQ(page.picture(), afterFirst);
}

TEST(PictureHistory, KeepsTheNewestTwentyWithoutDoublesOrShortTexts) {
  TempFolder tmp;
  PictureHistory h;
  // After 21 adds the newest 20 remain, newest first, and /bilder/0 has dropped out.
  for (int i = 0; i < 21; ++i) h.Add("/bilder/" + std::to_string(i));
  ASSERT_EQ(h.Folders().size(), 20u);
  EXPECT_EQ(h.Folders().front(), "/bilder/20");
  EXPECT_EQ(h.Folders().back(), "/bilder/1");
  // Adding an existing entry moves it to the front without making a duplicate.
  h.Add("/bilder/5");
  EXPECT_EQ(h.Folders().front(), "/bilder/5");
  EXPECT_EQ(h.Folders().size(), 20u);
  // A two-character text is too short and is ignored.
  h.Add("C:");
  EXPECT_EQ(h.Folders().front(), "/bilder/5");
  ASSERT_TRUE(h.Save(tmp / "Altimara.his"));
  PictureHistory again;
  // Saving and loading give the same list in the same order.
  again.Load(tmp / "Altimara.his");
  EXPECT_EQ(again.Folders(), h.Folders());
}

}  // namespace
}  // namespace alt

namespace alt {
namespace {

// Hands back a fixed ScanResult, so ScanMapPicture can be driven without a scanner.
class FakeScanner : public Scanner {
 public:
  explicit FakeScanner(ScanResult r) : result(std::move(r)) {}
  ScanResult Acquire() override { return result; }
  ScanResult result;
};

TEST(Scanner, WithoutALibraryOrAScannerTheOldMapStays) {
  EnsureApp();
  TempFolder tmp;
  const fs::path map = tmp / "mappic" / "MT.jpg";
  writeBytes(map, "alte Karte");
  // The test expects the system scanner to report kNoSaneText here, and the old map is kept.
  const ScanResult none = ScanMapPicture(*SystemScanner(), map);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.message, kNoSaneText);
  // ok together with a null image means no scanner: the message is kNoScannerText, and the file is
  // untouched.
  FakeScanner empty({true, QImage(), ""});
  EXPECT_EQ(ScanMapPicture(empty, map).message, kNoScannerText);
  EXPECT_EQ(readBytes(map), "alte Karte");

  FakeScanner scanned({true, filled(64, 48, qRgb(0, 128, 0)), ""});
  ASSERT_TRUE(ScanMapPicture(scanned, map).ok);
  // A scanned image replaces the map file at its own size.
  EXPECT_EQ(LoadPicture(map).size(), QSize(64, 48));
}

}  // namespace
}  // namespace alt
