// The picture chooser's folder rules: listing by mask, the JPEG-then-bitmap fallback, which
// pictures a mode takes and which dropped file is taken.
#include <gtest/gtest.h>

#include "archive/picture_folder.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;

TEST(PictureFolder, MaskListsItsExtensionWithoutRegardToCaseSorted) {
  TempFolder tmp;
  for (const char* name : {"b.JPG", "a.jpg", "c.bmp", "notes.txt", "jpg", "x.jpg.txt"}) writeBytes(tmp / name, "x");
  fs::create_directories(tmp / "dir.jpg");
  // The mask matches the extension without regard to case, and results are sorted by name. A
  // folder named like a picture and names with another last extension are left out.
  EXPECT_EQ(PictureFiles(tmp.path(), "*.jpg"), (std::vector<std::string>{"a.jpg", "b.JPG"}));
  EXPECT_EQ(PictureFiles(tmp.path(), "*.bmp"), (std::vector<std::string>{"c.bmp"}));
  // A plain name is not a mask and lists nothing; a missing folder gives an empty list rather than
  // an error.
  EXPECT_TRUE(PictureFiles(tmp.path(), "a.jpg").empty());
  EXPECT_TRUE(PictureFiles(tmp / "missing", "*.jpg").empty());
}

TEST(PictureFolder, FolderFallsBackToBitmapsThenToTheJpegMask) {
  struct Case {
    std::vector<std::string> files;
    std::string mask;
    std::size_t listed;
  };
  const Case cases[] = {
      {{"a.jpg", "b.bmp"}, "*.jpg", 1},
      {{"b.bmp", "c.BMP"}, "*.bmp", 2},
      {{"notes.txt"}, "*.jpg", 0},
      {{}, "*.jpg", 0},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    for (const std::string& f : c.files) writeBytes(tmp / f, "x");
    // JPEGs win when any exist. Otherwise bitmaps are listed under *.bmp, and with neither the
    // mask falls back to *.jpg with no files.
    const FolderPictures listed = ListFolderPictures(tmp.path());
    EXPECT_EQ(listed.mask, c.mask);
    EXPECT_EQ(listed.files.size(), c.listed);
  }
}

TEST(PictureFolder, BitmapsOnlyForBackgrounds) {
  using M = PictureChooserMode;
  for (M mode : {M::Map, M::Author, M::Background}) {
    EXPECT_TRUE(ModeAcceptsPicture(mode, "x.JPG"));
    // Bitmaps are accepted only in Background mode, and other types in no mode.
    EXPECT_EQ(ModeAcceptsPicture(mode, "x.Bmp"), mode == M::Background);
    EXPECT_FALSE(ModeAcceptsPicture(mode, "x.png"));
  }
  EXPECT_TRUE(IsMask("*.jpg"));
  EXPECT_FALSE(IsMask("a.jpg"));
}

TEST(PictureFolder, FirstDroppedFileMustExistAndBeAPicture) {
  TempFolder tmp;
  writeBytes(tmp / "a.JPG", "x");
  writeBytes(tmp / "b.txt", "x");
  writeBytes(tmp / "c.bmp", "x");
  EXPECT_EQ(DroppedPicture({tmp / "a.JPG", tmp / "b.txt"}), tmp / "a.JPG");
  EXPECT_EQ(DroppedPicture({tmp / "c.bmp"}), tmp / "c.bmp");
  // Only the first file counts.
  EXPECT_EQ(DroppedPicture({tmp / "b.txt", tmp / "a.JPG"}), std::nullopt);
  EXPECT_EQ(DroppedPicture({tmp / "gone.jpg"}), std::nullopt);
  // An empty drop gives no file.
  EXPECT_EQ(DroppedPicture({}), std::nullopt);
}

TEST(PictureFolder, EditorPathLosesSurroundingQuotes) {
  EXPECT_EQ(UnquotedProgram("\"/opt/edit tool/gimp\""), "/opt/edit tool/gimp");
  EXPECT_EQ(UnquotedProgram("gimp"), "gimp");
  // A lone quote leaves nothing.
  EXPECT_EQ(UnquotedProgram("\""), "");
}

}  // namespace
}  // namespace alt
