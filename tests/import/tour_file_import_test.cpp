/*
 * Runs ImportTourFile and ImportTourBytes on files built in code and checks the replaced tour
 * along with everything else the import touches: the prompter's messages and sounds, the host's
 * questions, progress and window requests, and the workspace options. The fixture starts every
 * test from an edited open tour and keeps a copy of its profile and options. It writes each input
 * into a temporary folder before importing it, so a refusal is checked by comparing against that
 * copy. A parameterised suite covers the refusals. Separate tests cover routing by first line and
 * file name, the decimal-comma setting, a declined save question and the staging profile a caller
 * keeps between imports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/tour_file_builders.h"
#include "import/tour_file_import.h"
#include "import/tour_import_messages.h"
#include "import/tour_import_support.h"
#include "model/profile_file.h"

namespace alt {
namespace {

using testing::BuildTextExport;
using testing::BuildTur;
using testing::BuildXTExport;
using testing::EvenRecords;
using testing::EvenTextPoints;
using testing::EvenXTLines;
using testing::ExpectSameProfile;
using testing::ImportTempDir;
using testing::RecordingTourHost;
using testing::TurSpec;
using testing::WorkspaceWithTour;

// Compared in full with the prompter's text, leading carriage return included, by every over-limit
// refusal case.
const std::string kLimitText = "\rImportdatensatz übersteigt das Limit von 25000 Datenpunkten!";

// gtest builds a new fixture for each test, so each test gets a fresh workspace with the edited
// tour, its own copy of that profile and its own temp folder, and nothing carries over between
// tests.
class TourFileImport : public ::testing::Test {
 protected:
  // before_ is copied from ws_->profile in the initializer list, which works only because ws_ is
  // declared first; the options are copied in the body so expectUnchanged has something to compare
  // against.
  TourFileImport() : ws_(WorkspaceWithTour()), before_(std::make_unique<TProfile>(ws_->profile)) {
    options_ = ws_->options;
    // The fixed clock date is what a text export gets as its tour date, in day.month.year form, as
    // TextExportsByTheirFirstLine checks.
    clock_.current.date = {2026, 3, 7};
  }

  // Writes the bytes under the given name in the temp folder and imports that path, so the file's
  // name and extension reach the import along with its content.
  TourImportResult import(const std::string& name, const std::string& bytes) {
    return ImportTourFile(*ws_, dir_.write(name, bytes), clock_, prompter_, host_);
  }
  // Nothing about the current profile or the run state changed.
  void expectUnchanged() {
    // ExpectSameProfile compares field by field so a failure names the field; the options are
    // compared as a whole with ==, which only tells whether they differ.
    ExpectSameProfile(ws_->profile, *before_);
    EXPECT_TRUE(ws_->options == options_);
  }
  // Message texts only, in the order they were shown, so one EXPECT_EQ checks the whole sequence
  // and also catches any extra message.
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& m : prompter_.messages) t.push_back(m.text);
    return t;
  }

  std::unique_ptr<Workspace> ws_;
  std::unique_ptr<TProfile> before_;
  // Reference copy of the options: a test that changes ws_->options before importing must change
  // this copy too, as DecimalCommaByTheSetting does with IMS.
  TOptions options_;
  FakeClock clock_;
  ScriptedPrompter prompter_;
  RecordingTourHost host_;
  ImportTempDir dir_;
};

TEST_F(TourFileImport, MorvidaneFileReplacesTheCurrentTour) {
  TurSpec spec;
  // Nine records 5 s apart; the expected LastIndex 8 and progress maximum 9 both follow from this
  // count.
  spec.records = EvenRecords(9, 5);
  const TourImportResult r = import("Zel4.tur", BuildTur(spec));
  EXPECT_TRUE(r.imported);
  EXPECT_EQ(r.kind, TourFileKind::Morvidane);
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.lastText();
  EXPECT_EQ(host_.asked, 1);
  EXPECT_EQ(host_.progressHidden, 1);
  // The progress maximum is the record count, 9, not the last index, 8.
  EXPECT_EQ(host_.lastMaximum, 9);
  const TOptions& o = ws_->options;
  EXPECT_EQ(ws_->profile.LastIndex, 8);
  EXPECT_EQ(ws_->profile.header.TourName, "Alpenrunde");
  EXPECT_EQ(ws_->profile.MarkerCount, 0);  // the markers of the tour that was open are gone
  EXPECT_TRUE(ws_->profile.Notes.empty());
  // Both source-code fields are checked because WorkspaceWithTour starts them at different values
  // (5 and 12), so a write to only one of them would show.
  EXPECT_EQ(o.SourceCode, 11);
  EXPECT_EQ(o.StoredSourceCode, 11);
  EXPECT_TRUE(o.Loaded);
  EXPECT_FALSE(o.Changed);
  EXPECT_EQ(o.FileName, "Zel4.tur");
  EXPECT_FALSE(o.SaveToDialogFile);
  EXPECT_GT(ws_->profile.series.Power[4], 0);  // the power channel follows the new tour
}

TEST_F(TourFileImport, TextExportsByTheirFirstLine) {
  // Two imports in a row on one fixture, the second replacing the first; the .tur name of the XT
  // export shows that the file name does not decide the kind.
  TourImportResult r = import("tour.txt", BuildTextExport(true, EvenTextPoints(4)));
  ASSERT_TRUE(r.imported) << prompter_.lastText();
  EXPECT_EQ(r.kind, TourFileKind::TextExport);
  EXPECT_EQ(ws_->options.SourceCode, 5);
  EXPECT_EQ(ws_->options.StoredSourceCode, 5);
  EXPECT_EQ(ws_->profile.header.TourDate, "07.03.2026");
  // Any name: the first line decides.
  r = import("tour.tur", BuildXTExport(EvenXTLines(4)));
  ASSERT_TRUE(r.imported) << prompter_.lastText();
  EXPECT_EQ(r.kind, TourFileKind::XTTextExport);
  EXPECT_EQ(ws_->options.SourceCode, 16);
}

TEST_F(TourFileImport, DecimalCommaByTheSetting) {
  // IMS is set in both the workspace and the reference options, so expectUnchanged after the
  // refused point export compares like with like.
  ws_->options.IMS = 1;
  options_.IMS = 1;
  const std::string pointExport = BuildTextExport(false, EvenTextPoints(4, '.'));
  // With IMS 1, a point as decimal separator gets the text export refused with the text-export
  // message.
  EXPECT_FALSE(import("punkt.txt", pointExport).imported);
  EXPECT_EQ(texts(), std::vector<std::string>{kTextExportFailedText});
  expectUnchanged();
  EXPECT_TRUE(import("komma.txt", BuildTextExport(false, EvenTextPoints(4, ','))).imported);
  // The fourth point, i = 3, has the distance text "0,30" from EvenTextPoints ("%d%c%02d" with 0,
  // ',' and 30), read as 0.3 km.
  EXPECT_NEAR(ws_->profile.series.Distance[3], 0.3, 1e-12);
}

// One refusal: a label used as the test name, the file name and bytes to write, and the exact
// message texts, empty when the import must fail silently.
struct RefusalCase {
  const char* name;
  std::string fileName;
  std::string bytes;
  std::vector<std::string> messages;
};

// Inherits the fixture, so each case runs against the edited tour and its saved copy.
class TourFileRefusals : public TourFileImport, public ::testing::WithParamInterface<RefusalCase> {};

// Every refusal names its reason in the program's words and leaves the open tour as it was.
TEST_P(TourFileRefusals, LeaveTheCurrentTourUnchanged) {
  const RefusalCase& c = GetParam();
  const TourImportResult r = import(c.fileName, c.bytes);
  EXPECT_FALSE(r.imported);
  EXPECT_EQ(texts(), c.messages);
  for (const auto& m : prompter_.messages) EXPECT_EQ(m.kind, MsgKind::Error);
  // One sound per message, so a silent failure also plays no sound.
  EXPECT_EQ(prompter_.sounds.size(), c.messages.size());
  EXPECT_EQ(host_.asked, 0);  // nothing to replace, nothing to ask
  expectUnchanged();
}

// Starts from a valid version 3 file with nine records and applies one change, so each refusal
// case differs from a good import in that field only.
TurSpec turWith(void (*change)(TurSpec&)) {
  TurSpec s;
  s.records = EvenRecords(9, 5);
  change(s);
  return s;
}

// recordsBeyondTheFile declares 10 records but holds 9; morvidaneOverLimit holds 9 but declares
// 25001 and still gets the limit message, so the limit is checked before the records are. The last
// lambda turns each case name into the test name, so names must stay unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Import, TourFileRefusals,
    ::testing::Values(
        RefusalCase{"unknownFirstLine", "notiz.txt", "Liebe Grüße\r\n1\t2\r\n", {kUnknownTourFileText}},
        RefusalCase{"emptyFile", "leer.tur", "", {kUnknownTourFileText}},
        RefusalCase{"oldMorvidane", "alt.tur", BuildTur(turWith([](TurSpec& s) { s.version = "0"; })),
                    {kOldMorvidaneText}},
        RefusalCase{"recordsBeyondTheFile", "kurz.tur", BuildTur(turWith([](TurSpec& s) { s.countLine = "10"; })),
                    {kMorvidaneFailedText}},
        RefusalCase{"noPoints", "null.tur", BuildTur(turWith([](TurSpec& s) { s.countLine = "0"; })),
                    {kMorvidaneFailedText}},
        RefusalCase{"morvidaneOverLimit", "lang.tur", BuildTur(turWith([](TurSpec& s) { s.countLine = "25001"; })),
                    {kLimitText}},
        RefusalCase{"textOverLimit", "lang.txt", BuildTextExport(false, EvenTextPoints(kImportLimit)), {kLimitText}},
        RefusalCase{"xtOverLimit", "lang.txt", BuildXTExport(EvenXTLines(kImportLimit)), {kLimitText}},
        RefusalCase{"textWithoutPoints", "kopf.txt", "Fahrzeit:\tUhrzeit:\r\n", {kTextExportFailedText}},
        // An XT export too short to be a tour fails without a message.
        RefusalCase{"xtOneDataLine", "eins.txt", BuildXTExport(EvenXTLines(1)), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The path is built but never written, so the import finds no file.
TEST_F(TourFileImport, MissingFileIsTold) {
  const TourImportResult r = ImportTourFile(*ws_, dir_.path() / "fehlt.tur", clock_, prompter_, host_);
  EXPECT_FALSE(r.imported);
  EXPECT_EQ(texts(), std::vector<std::string>{kImportFileMissingText});
  expectUnchanged();
}

TEST_F(TourFileImport, CancelledSaveQuestionKeepsTheTour) {
  // The host answers no to the save question; the result must be marked cancelled, not just not
  // imported, and the open tour stays.
  host_.saveAnswer = false;
  TurSpec spec;
  spec.records = EvenRecords(9, 5);
  const TourImportResult r = import("Zel4.tur", BuildTur(spec));
  EXPECT_FALSE(r.imported);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(host_.asked, 1);
  expectUnchanged();
}

// The raw data and archives go to their windows, by name and, for raw data, by the ZIP signature.
TEST_F(TourFileImport, RawDataAndArchivesGoToTheirWindows) {
  import("Connect.dat", "AFR0123");
  import("Connect.DAZ", std::string("PK\x03\x04", 4) + "rest");
  import("tour.Dat", std::string("PK\x03\x04", 4));
  import("Fotos.ZIP", "PK");
  // None of these is imported; each goes to a window, recorded with a prefix. tour.Dat, which
  // starts with the signature, goes to the XT window, while Connect.dat without it goes to the zel
  // one; Fotos.ZIP holds only two bytes and still goes to the archive window by its name.
  EXPECT_EQ(host_.shown,
            (std::vector<std::string>{"zel:Connect.dat", "xt:Connect.DAZ", "xt:tour.Dat", "archive:Fotos.ZIP"}));
  EXPECT_TRUE(prompter_.messages.empty());
  expectUnchanged();
}

TEST_F(TourFileImport, ProfileFilesGoToTheLoadAfterTheQuestion) {
  import("profil.txt", std::string(kProfileMagic) + "\r\n11\t0\r\n");
  import("gepackt.dat2", "\x78\xDA\x01\x02");
  // Both the file found by its first line and the .dat2 file are passed to LoadProfileFile, each
  // after one save question.
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"load:profil.txt", "load:gepackt.dat2"}));
  EXPECT_EQ(host_.asked, 2);
  // After a no to the question, no load is requested, so shown stays at two.
  host_.saveAnswer = false;
  const TourImportResult r = import("profil.txt", std::string(kProfileMagic) + "\r\n");
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(host_.shown.size(), 2u);
}

// TourFileKindOfContent looks only at content. MORVIDANE counts anywhere in the first line but
// only in upper case, the text-export headers and XTFile must begin the text, and a second line
// does not count.
TEST(TourFileKinds, ByFirstLine) {
  struct Case {
    const char* first;
    TourFileKind kind;
  } cases[] = {{"xx MORVIDANE yy\n", TourFileKind::Morvidane},
               {"Zeit:\tStrecke:", TourFileKind::TextExport},
               {"Fahrzeit:", TourFileKind::TextExport},
               {" Zeit:", TourFileKind::Unknown},
               {"XTFile\r\n", TourFileKind::XTTextExport},
               {"Version\nXTFile", TourFileKind::Unknown},
               {"--BrixomantDatas--", TourFileKind::ProfileFile},
               {"morvidane", TourFileKind::Unknown}};
  for (const Case& c : cases) EXPECT_EQ(TourFileKindOfContent(c.first), c.kind) << c.first;
}

// The staging profile kept by a caller is cleared between imports: nothing of one tour shows in the next.
TEST(TourFileStaging, NothingCarriesOverToTheNextImport) {
  auto ws = std::make_unique<Workspace>();
  FakeClock clock;
  ScriptedPrompter prompter;
  RecordingTourHost host;
  // One staging object is passed to every import, as a caller keeping it would do.
  ImportStaging staging;
  TurSpec spec;
  spec.records = EvenRecords(12, 5);
  // The marker at second 40 lands on point 8 since records are 5 s apart; its label adds the clock
  // time counted from the 08:15 start.
  spec.markers = {{"40", "Erste Tour"}};
  spec.notes = {"Notiz"};
  ASSERT_TRUE(ImportTourBytes(*ws, BuildTur(spec), "a.tur", clock, prompter, host, staging).imported);
  EXPECT_EQ(ws->profile.series.PointLabel[8], "Erste Tour (08:15:40)");
  // A read that fails at its second marker has written points, a label and a note into the
  // staging profile, which stays with the caller.
  spec.markerCount = "2";
  // The count line says two markers but only one follows, so the read fails after it has written
  // into the staging profile.
  EXPECT_FALSE(ImportTourBytes(*ws, BuildTur(spec), "b.tur", clock, prompter, host, staging).imported);
  // Shows the failed read's leftovers really are in staging, so the two XT imports below test that
  // they are cleared.
  EXPECT_EQ(staging.Profile().import.PointLabel[8], "Erste Tour (08:15:40)");
  ASSERT_TRUE(ImportTourBytes(*ws, BuildXTExport(EvenXTLines(12)), "c.txt", clock, prompter, host, staging).imported);
  // Points 1 to 11 must carry no label, though both the failed read and the first tour had one on
  // point 8.
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(ws->profile.series.PointLabel[i], "") << i;
  EXPECT_TRUE(ws->profile.Notes.empty());
  EXPECT_EQ(ws->profile.header.Energy, 0);
  // The staging profile now holds the first tour, which the commit swapped out; the next import
  // must not see its label, notes or energy.
  EXPECT_EQ(staging.Profile().series.PointLabel[8], "Erste Tour (08:15:40)");
  // A second XT import checks that the swapped-out first tour does not leak through either; the
  // empty tour name shows the header is cleared as well.
  ASSERT_TRUE(ImportTourBytes(*ws, BuildXTExport(EvenXTLines(12)), "d.txt", clock, prompter, host, staging).imported);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(ws->profile.series.PointLabel[i], "") << i;
  EXPECT_TRUE(ws->profile.Notes.empty());
  EXPECT_EQ(ws->profile.header.Energy, 0);
  EXPECT_EQ(ws->profile.header.TourName, "");
}

}  // namespace
}  // namespace alt
