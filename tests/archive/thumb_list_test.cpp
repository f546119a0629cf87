// The overview bound to a tour database: the pictures of its records, none when no record has
// one, the whole folder when there is no database file.
#include <gtest/gtest.h>

#include "archive/thumb_list.h"
#include "diary/diary_fixtures.h"
#include "diary/tour_database.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::MakeRecord;
using testing::UserTree;

// Builds a user tree with an empty database named "Touren" and creates the preview and map
// folders, so each test only adds records and picture files.
struct BoundFixture {
  BoundFixture() {
    EXPECT_TRUE(store.Create("Touren", &database).ok);
    fs::create_directories(tree.folders.preview);
    fs::create_directories(tree.folders.map);
  }
  // Appends one record whose profile field is the given file name; the expectations below pair
  // each picture with a record through this name.
  void add(const std::string& profile) {
    TTotType totals;
    EXPECT_TRUE(store.Append(database, MakeRecord("Tour", profile, 10, "01:00:00"), TourFigures{}, totals).ok);
  }
  UserTree tree;
  TourDbStore store{tree.folders};
  std::string database;
};

TEST(DatabaseBoundPictures, RecordsWithPicturesInRecordOrder) {
  BoundFixture f;
  f.add("Zeta.alp");
  f.add("Alpha.alp");
  f.add("Ohne.alp");
  f.add("Zeta.alp");
  // Names starting with M go to the map folder and the rest to the preview folder; Fremd.jpg
  // belongs to no record and must never be listed.
  for (const char* name : {"Zeta.jpg", "Alpha.jpg", "Fremd.jpg", "MAlpha.jpg"}) {
    testing::writeBytes((std::string(name).front() == 'M' ? f.tree.folders.map : f.tree.folders.preview) / name, "j");
  }
  // The result follows record order, Zeta before Alpha; the second Zeta record does not list the
  // picture again, and Ohne.alp has no picture.
  EXPECT_EQ(DatabaseBoundPictures(f.tree.folders, f.database, false),
            (std::vector<fs::path>{f.tree.folders.preview / "Zeta.jpg", f.tree.folders.preview / "Alpha.jpg"}));
  // With the map flag only MAlpha.jpg is found, so a map picture is named M plus the profile's
  // base name.
  EXPECT_EQ(DatabaseBoundPictures(f.tree.folders, f.database, true),
            (std::vector<fs::path>{f.tree.folders.map / "MAlpha.jpg"}));
}

TEST(DatabaseBoundPictures, NoPicturesGiveAnEmptyListAndNoDatabaseNoList) {
  BoundFixture f;
  f.add("Ohne.alp");
  testing::writeBytes(f.tree.folders.preview / "Fremd.jpg", "j");
  const auto none = DatabaseBoundPictures(f.tree.folders, f.database, false);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
  // An unknown database file and an empty name both give nullopt, which differs from the empty
  // list returned above.
  EXPECT_EQ(DatabaseBoundPictures(f.tree.folders, "Fehlt.dat", false), std::nullopt);
  EXPECT_EQ(DatabaseBoundPictures(f.tree.folders, "", false), std::nullopt);
}

}  // namespace
}  // namespace alt
