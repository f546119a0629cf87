/*
 * Drives StartupController through its created, shown, firstActivation and shutdown calls, using a
 * settings file written per test, a scripted prompter and a view that records each call as a
 * string. The fixture points HOME and the XDG variables at a temporary root for each test process,
 * so the controller's folders and settings land there, and it deletes that root afterwards. Each
 * test compares the recorded call sequence, the corrected workspace options, the prompter's
 * messages and the arguments passed to the registration callback with what one stored starting
 * state should produce.
 */
#include "shell/startup_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/workspace.h"
#include "platform/qsettings_store.h"
#include "platform/scripted_prompter.h"
#include "shell/plain_caption.h"
#include "shell/startup_view.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// Records every call in order.
class RecordingView : public StartupView {
 public:
  // Each entry is a short string naming the call and, for some calls, its arguments, so tests can
  // compare whole sequences or search for a single entry.
  std::vector<std::string> calls;
  void splashStep(int step) override { calls.push_back("splash " + std::to_string(step)); }
  void closeSplash() override { calls.push_back("closeSplash"); }
  void applyFontSmoothing(bool) override { calls.push_back("fontSmoothing"); }
  void createChartPicture(int w, int h) override {
    calls.push_back("picture " + std::to_string(w) + "x" + std::to_string(h));
  }
  void showBackgroundPicture(const fs::path&) override { calls.push_back("background"); }
  void setStatusFields(const std::string& a, const std::string& b, const std::string& c) override {
    // No separator follows "status", so the spacing seen in the expected list comes from the
    // fields' own text.
    calls.push_back("status" + a + "|" + b + "|" + c);
  }
  void setStretchBox(int percent) override { calls.push_back("stretch " + std::to_string(percent)); }
  void setUserCommand(const std::string& caption, bool visible) override {
    // A hidden command gets a " hidden" suffix, e.g. "user &User hidden"; a visible one has no
    // suffix.
    calls.push_back("user " + caption + (visible ? "" : " hidden"));
  }
  void applyBarsAndBounds(const TOptions&) override { calls.push_back("bars"); }
  void applyWindowState(bool maximised) override { calls.push_back(maximised ? "maximise" : "normal"); }
  // Only the first eight characters are kept, so tests match a prefix such as " Servus " and not
  // the whole hint.
  void showStartHint(const std::string& text) override { calls.push_back("hint " + text.substr(0, 8)); }
  void showTipOfTheDay() override { calls.push_back("tip"); }
  void openUserWindow(const std::string& title) override { calls.push_back("userWindow " + title); }
  void openTourDatabase() override { calls.push_back("database"); }
  void runFirstStepsAssistant() override { calls.push_back("assistant"); }
  void openFromCommandLine(const CommandLineAction& a) override { calls.push_back("open " + a.path); }

  bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  // Gives the position of the first matching call, or calls.size() when the call never happened,
  // so order checks compare positions in the sequence.
  long index(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps separate test processes apart, and remove_all clears anything an
    // earlier run with the same id left behind.
    root = fs::temp_directory_path() / ("altimara-startup-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "program");
    // These variables are overwritten for the whole process, so the controller's default folders
    // resolve under root, e.g. folders.base becomes root/data/Lunavix/Altimara.
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
    storeFile = (root / "Altimara.conf").string();
  }
  void TearDown() override { fs::remove_all(root); }

  // Each call replaces the file and puts the keys under [General], which the tests read back with
  // an empty group name.
  void writeStore(const std::string& ini) { std::ofstream(storeFile) << "[General]\n" << ini; }

  StartupController make(Workspace& ws, QSettingsStore& store) {
    // The registration callback records its showErrors argument and always reports success, so
    // tests can see whether registration ran and in which mode.
    StartupServices s{store, prompter, view, root / "program", [this](bool showErrors) {
                        registrations.push_back(showErrors);
                        return true;
                      }};
    return StartupController(ws, s);
  }

  fs::path root;
  std::string storeFile;
  ScriptedPrompter prompter;
  RecordingView view;
  std::vector<bool> registrations;
};

TEST_F(StartupTest, RunsTheStepsInOrderAndCorrectsTheSettings) {
  writeStore("FStart=420\nMaxHF=80\nSF=0\nFRP=20\nHMode=0\nABM2=0\n");
  Workspace ws;
  QSettingsStore store(storeFile);
  auto c = make(ws, store);
  c.created();
  c.shown({});
  prompter.answers.push_back(BtnNo);  // do not offer the assistant again
  c.firstActivation();
  c.firstActivation();  // only the first activation counts

  // Out-of-range stored values are replaced: MaxHF 80 becomes 195, SF 0 becomes 0.1, FRP 20
  // becomes 9 and HMode 0 becomes 3.
  EXPECT_EQ(ws.options.personal.MaxHF, 195);
  EXPECT_DOUBLE_EQ(ws.options.SF, 0.1);
  EXPECT_EQ(ws.options.FRP, 9);
  EXPECT_EQ(ws.options.HMode, 3);
  EXPECT_EQ(ws.options.folders.base, root / "data" / "Lunavix" / "Altimara");
  EXPECT_TRUE(fs::exists(ws.options.folders.base / "Altimara.dat"));
  // FStart is already stored here, so no registration runs; the empty-store test below shows the
  // opposite.
  EXPECT_TRUE(registrations.empty());

  // Splash steps 2 to 5 are interleaved with the setup calls, closeSplash comes before the window
  // state, and tip, database and assistant come from the single counted activation. No hint
  // appears because FStart is present.
  const std::vector<std::string> expected = {
      "splash 2", "splash 3", "splash 4", "bars", "splash 5", "fontSmoothing", "user &User hidden", "picture 800x550",
      "stretch 10", "status Punkte: | HRM-Intervall: |Pixel: 800*550", "closeSplash", "normal", "tip",
      "database", "assistant"};
  EXPECT_EQ(view.calls, expected);
  ASSERT_EQ(prompter.messages.size(), 1u);
  // rfind at position 0 only matches at the start, so this checks that the message begins with
  // "Hallo ".
  EXPECT_EQ(prompter.messages[0].text.rfind("Hallo ", 0), 0u);
  EXPECT_EQ(ws.options.ABM2 & 1, 1);

  // Closing maximised: STA 1 and the assistant bit reach the store.
  ASSERT_TRUE(c.shutdown(WindowState::Maximized));
  // A fresh store reads the file again, so this proves the values reached disk and are not only
  // held in memory.
  QSettingsStore reread(storeFile);
  EXPECT_EQ(reread.read("", "STA"), "1");
  EXPECT_EQ(reread.read("", "ABM2"), "1");
}

TEST_F(StartupTest, FirstStartShowsTheHintAndRegistersQuietly) {
  Workspace ws;
  QSettingsStore store(storeFile);
  auto c = make(ws, store);
  c.created();
  c.shown({});
  EXPECT_TRUE(view.has("hint  Servus "));
  // With an empty store, registration runs once without error messages, and FStart is then written
  // as 420.
  EXPECT_EQ(registrations, std::vector<bool>{false});
  EXPECT_EQ(QSettingsStore(storeFile).read("", "FStart"), "420");
}

TEST_F(StartupTest, RegisterSwitchRegistersLoadsNothingAndSkipsTheActivation) {
  writeStore("FStart=420\nUVW=\"0,1\"\n");
  Workspace ws;
  QSettingsStore store(storeFile);
  auto c = make(ws, store);
  c.created();
  // The "/r" switch registers with errors shown and reports the result. No command-line file is
  // opened and the activation opens neither the database nor the assistant.
  c.shown({"/r"});
  c.firstActivation();
  EXPECT_EQ(registrations, std::vector<bool>{true});
  EXPECT_EQ(prompter.lastText(), "Dateiverknüfpung (ALP-Dateien) eingerichtet.");
  // With UVW "0,1" the user command shows "&User: Master" and is visible; "1,0" below hides it,
  // and "1,1" opens the user selection window.
  EXPECT_TRUE(view.has("user &User: Master"));
  EXPECT_FALSE(view.has("assistant"));
  EXPECT_FALSE(view.has("database"));
  for (const auto& call : view.calls) EXPECT_NE(call.rfind("open ", 0), 0u) << call;
}

TEST_F(StartupTest, ProfileOnTheCommandLineIsOpenedBeforeTheSplashCloses) {
  writeStore("FStart=420\nUVW=\"1,0\"\n");
  Workspace ws;
  QSettingsStore store(storeFile);
  auto c = make(ws, store);
  c.created();
  // The trailing space is trimmed: the view is asked to open "tour.ALP".
  c.shown({"tour.ALP "});
  EXPECT_LT(view.index("open tour.ALP"), view.index("closeSplash"));
  EXPECT_TRUE(view.has("user &User: Master hidden"));
}

TEST_F(StartupTest, UserChoiceAtStartAndAMinimisedCloseKeepsTheStoredState) {
  // With STA=1 the window starts maximised. With ABM2=1 the assistant is not offered and no
  // message is shown.
  writeStore("FStart=420\nUVW=\"1,1\"\nSTA=1\nABM2=1\n");
  Workspace ws;
  QSettingsStore store(storeFile);
  auto c = make(ws, store);
  c.created();
  c.shown({});
  c.firstActivation();
  EXPECT_TRUE(view.has("maximise"));
  EXPECT_TRUE(view.has("userWindow User auswählen"));
  EXPECT_FALSE(view.has("assistant"));
  EXPECT_TRUE(prompter.messages.empty());
  // A minimised close leaves the stored STA at 1.
  ASSERT_TRUE(c.shutdown(WindowState::Minimized));
  EXPECT_EQ(QSettingsStore(storeFile).read("", "STA"), "1");
}

}  // namespace
}  // namespace alt

namespace alt {
namespace {

TEST(MenuCaptionsInMessages, ShowNoAcceleratorMark) {
  const std::vector<std::pair<std::string, std::string>> captions = {
      {"Inter&face Einlesen", "Interface Einlesen"},
      {"Profil &Laden...", "Profil Laden..."},
      {"Import && Datenbankübernahme", "Import & Datenbankübernahme"},
      {"&&&Datei&", "&Datei"},
      {"ohne", "ohne"},
  };
  // A single & is dropped and && becomes &, e.g. "&&&Datei&" gives "&Datei" because the pair
  // becomes &, the & before D goes and the trailing & goes.
  for (const auto& [caption, plain] : captions) EXPECT_EQ(PlainCaption(caption), plain) << caption;

  const std::string hint = StartHintText("Anna");
  EXPECT_NE(hint.find("\"Interface Einlesen\""), std::string::npos) << hint;
  EXPECT_NE(hint.find("\"Profil Laden...\""), std::string::npos) << hint;
  const std::string lessons = FirstStepsText();
  EXPECT_NE(lessons.find("\"Datenbank\" -> \"Tourendaten...\""), std::string::npos) << lessons;
  // Neither text may contain any '&', so every menu caption quoted in them must have gone through
  // the accelerator removal.
  for (const std::string& text : {hint, lessons}) EXPECT_EQ(text.find('&'), std::string::npos) << text;
}

}  // namespace
}  // namespace alt
