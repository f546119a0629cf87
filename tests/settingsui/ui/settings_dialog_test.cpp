// The settings dialog driven through its handlers on the offscreen platform.
#include "settingsui/ui/settings_dialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>

#include "model/workspace.h"
#include "platform/scripted_prompter.h"

namespace alt::settingsui {
namespace {

struct Fixture {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  SettingsRunState run;
  std::vector<std::string> serial{"ttyS0", "ttyS1"};
  std::vector<std::string> usb;
  // Answers for inputText and chooseFolder are queues, and each prompt takes the front answer. A
  // test must therefore queue one answer per prompt it expects, with std::nullopt meaning a
  // cancelled prompt.
  std::deque<std::optional<std::string>> inputs;
  std::deque<std::optional<std::string>> folders;
  // Holds the start folder each folder prompt was given.
  std::vector<std::string> folderStarts;
  // Records each curve switch the dialog asks the host to make at once, in call order.
  std::vector<std::pair<CurveBox, bool>> atOnce;
  std::vector<int> helpTopics;
  int saves = 0;
  int applied = 0;
  std::optional<std::uint32_t> colourAnswer;
  // Left unset unless a test supplies a picture chooser.
  std::function<std::optional<std::string>()> background;

  std::unique_ptr<TFormPagesDlg> open(SettingsDialogOpening opening = {}) {
    SettingsDialogServices services;
    services.serialPorts = [this] { return serial; };
    services.usbDescriptions = [this] { return usb; };
    services.inputText = [this](const std::string&, const std::string&) {
      auto answer = inputs.front();
      inputs.pop_front();
      return answer;
    };
    services.chooseFolder = [this](const std::string&, const std::string& start) {
      folderStarts.push_back(start);
      auto answer = folders.front();
      folders.pop_front();
      return answer;
    };
    // The colour prompt gives the same colourAnswer whatever colour it starts from.
    services.chooseColour = [this](std::uint32_t) { return colourAnswer; };
    services.chooseBackground = background;
    SettingsDialogHost host;
    host.curveAtOnce = [this](CurveBox box, bool on) { atOnce.emplace_back(box, on); };
    host.saveSettings = [this] {
      ++saves;
      return true;
    };
    // Counts how often the effects of an applied form reach the host.
    host.applied = [this](const ApplyEffects&) { ++applied; };
    host.help = [this](int topic) { helpTopics.push_back(topic); };
    return std::make_unique<TFormPagesDlg>(*ws, prompter, run, std::move(opening), std::move(host),
                                           std::move(services));
  }
};

TEST(SettingsDialog, LeavingAFieldCorrectsIt) {
  Fixture f;
  auto dlg = f.open();
  struct Case {
    const char* key;
    const char* typed;
    const char* shown;
  };
  // The dialog applies the same correction rules as CorrectOnLeave, keyed by field name. SF is the
  // zoom field, and Starthoehe is forced to 0 while no tour is loaded.
  const Case cases[] = {
      {"XSkala", "-5", "1"},   {"XSkala", "150", "100"}, {"XSkala", "0", "0"},      {"SF", "0", "1"},
      {"SF", "300", "200"},    {"SF", "", ""},           {"MaxHF", "119", "170"},   {"MaxHF", "120", "120"},
      {"MaxHF", "250", "250"}, {"MaxHF", "251", "220"},  {"Phoehe", "200", "300"},  {"Pbreite", "3000", "2500"},
      {"YSkala", "2000", "1000"}, {"Starthoehe", "300", "0"},  // no tour loaded
  };
  for (const Case& c : cases) {
    dlg->setFieldText(c.key, c.typed);
    dlg->leaveField(c.key);
    EXPECT_EQ(dlg->fieldText(c.key).toStdString(), c.shown) << c.key << " " << c.typed;
  }
}

TEST(SettingsDialog, OkTakesTheCorrectedValuesAndAnEmptyZoomKeepsTheFactor) {
  Fixture f;
  f.ws->options.SF = 0.37;
  auto dlg = f.open();
  // An empty SF stays empty on leave, and OK then keeps the stored 0.37 instead of reading a zero.
  dlg->setFieldText("SF", "");
  dlg->leaveField("SF");
  dlg->setFieldText("Phoehe", "200");
  dlg->leaveField("Phoehe");
  dlg->OKClick();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(f.ws->options.SF, 0.37);
  EXPECT_EQ(f.ws->options.Phoehe, 300);
  EXPECT_EQ(f.applied, 1);

  Fixture g;
  auto zoom = g.open();
  zoom->setFieldText("SF", "0");
  zoom->leaveField("SF");
  zoom->OKClick();
  // SF 0 is corrected to 1 on leave and stored as 0.01.
  EXPECT_DOUBLE_EQ(g.ws->options.SF, 0.01);
}

TEST(SettingsDialog, AFieldThatIsNoNumberKeepsTheDialogOpenAndChangesNothing) {
  Fixture f;
  auto dlg = f.open();
  const TOptions before = f.ws->options;
  // YSkala 500 is valid, yet the invalid PrintWidth stops the whole apply, so 500 is not stored
  // either.
  dlg->setFieldText("YSkala", "500");
  dlg->setFieldText("PrintWidth", "breit");
  dlg->OKClick();
  EXPECT_EQ(f.ws->options, before);
  // The dialog jumps to the page of the failing field and names the text in its message.
  EXPECT_EQ(dlg->currentPage(), kPagePrint);
  EXPECT_EQ(f.prompter.lastText(), "'breit' ist kein gültiger Gleitkommawert.");
  EXPECT_NE(dlg->result(), QDialog::Accepted);
}

TEST(SettingsDialog, PortListAndManualAnswers) {
  Fixture f;
  f.usb = {"Some Mouse", "USB <-> Serial", "Other"};
  f.ws->options.COM = "COM2";
  auto dlg = f.open();
  // "USB <-> Serial" is the only recognised description, so USB2 comes ahead of the two serial
  // ports.
  EXPECT_EQ(dlg->ports().list, (std::vector<std::string>{"USB2", "COM1", "COM2"}));
  EXPECT_EQ(dlg->fieldText("COM"), "COM2");
  // The caption names USB while an adapter was detected; with none, as in the next test, it reads
  // "&ComPort".
  EXPECT_EQ(dlg->portCaption(), "&COM/USB-Port");

  struct Case {
    std::optional<std::string> answer;
    const char* shown;
    std::size_t entries;
  };
  // Each step takes one queued answer. 7 adds COM7, and the cancelled, empty, non-numeric and
  // already listed answers leave both the text and the count alone. 12 then adds a fifth entry.
  const Case cases[] = {
      {"7", "COM7", 4},
      {"COM7", "COM7", 4},  // no number: "COM1", which is listed, so nothing changes
      {std::nullopt, "COM7", 4},
      {"", "COM7", 4},
      {"2", "COM7", 4},
      {"12", "COM12", 5},
  };
  for (const Case& c : cases) {
    f.inputs.push_back(c.answer);
    dlg->ComPortManuellClick();
    EXPECT_EQ(dlg->fieldText("COM").toStdString(), c.shown) << c.answer.value_or("(cancel)");
    EXPECT_EQ(dlg->findChild<QComboBox*>("COM")->count(), static_cast<int>(c.entries));
  }
  dlg->OKClick();
  EXPECT_EQ(f.ws->options.COM, "COM12");
}

TEST(SettingsDialog, StoredPortTheListRefuses) {
  Fixture f;
  f.ws->options.COM = "COM9";
  // COM9 is not among COM1 and COM2, so the first entry is shown.
  EXPECT_EQ(f.open()->fieldText("COM"), "COM1");
  Fixture none;
  none.serial.clear();
  none.ws->options.COM = "USB1";
  auto dlg = none.open();
  // A stored USB port missing from the list is appended and shown.
  EXPECT_EQ(dlg->fieldText("COM"), "USB1");
  EXPECT_EQ(dlg->portCaption(), "&ComPort");
}

TEST(SettingsDialog, EmailCheckAsksOncePerEdit) {
  struct Case {
    const char* address;
    bool asked;
  };
  const Case cases[] = {{"a@b.c", false}, {"@b.c", true}, {"a@.bc", true}, {"a@bc.", true}};
  for (const Case& c : cases) {
    Fixture f;
    auto dlg = f.open();
    dlg->setFieldText("EMail", c.address);
    dlg->leaveField("EMail");
    // The second leave without a new edit asks nothing, so the question comes at most once per
    // edit.
    dlg->leaveField("EMail");
    ASSERT_EQ(f.prompter.messages.size(), c.asked ? 1u : 0u) << c.address;
    if (c.asked) EXPECT_EQ(f.prompter.lastText(), "Sind Sie sicher, daß Sie ihre EMail-Adresse richtig eingegeben haben?");
    dlg->OKClick();
    EXPECT_EQ(f.ws->options.EMail, c.address);  // stored as typed either way
  }
}

TEST(SettingsDialog, SymbolPicturesStepAndPair) {
  Fixture f;
  f.ws->options.personal.SymbolPictures = {1, 5, 42, 16, 9, 10, 11, 12};
  auto dlg = f.open();
  dlg->clickSymbol(0, true);   // row 1 shows picture number 3: 42 -> 1
  dlg->clickSymbol(2, false);  // row 3 shows picture number 1: 1 -> 42
  dlg->clickSymbol(7, true);   // row 8 shows picture number 4
  dlg->OKClick();
  // Traced: 42 wraps up to 1, 1 wraps down to 42, and 16 steps up to 17.
  EXPECT_EQ(f.ws->options.personal.SymbolPictures, (std::array<std::uint8_t, 8>{42, 5, 1, 17, 9, 10, 11, 12}));
}

TEST(SettingsDialog, CurveBoxesChainAndActAtOnce) {
  Fixture f;
  // Source code 2 allows temperatures, so Alle can tick the temperature box.
  f.ws->options.SourceCode = 2;
  SettingsDialogOpening opening;
  opening.curves = {false, true, false, false, true, false, false};
  auto dlg = f.open(opening);
  dlg->clickCurveBox(CurveBox::All, true);
  for (const char* k : {"Pulswerte", "Kmh", "Temperatur", "Alle"}) EXPECT_TRUE(dlg->checked(k)) << k;
  EXPECT_FALSE(dlg->checked("Trittfrequenz"));
  // Second scale clears every other box, and with them Alle, and ticks WE4.
  dlg->clickCurveBox(CurveBox::SecondScale, true);
  for (const char* k : {"Pulswerte", "Kmh", "Temperatur", "Alle", "HFZonen"}) EXPECT_FALSE(dlg->checked(k)) << k;
  EXPECT_TRUE(dlg->checked("WE4"));
  const std::vector<std::pair<CurveBox, bool>> expected{{CurveBox::Speed, true},      {CurveBox::Temperature, true},
                                                        {CurveBox::Cadence, false},   {CurveBox::Pulse, false},
                                                        {CurveBox::Speed, false},     {CurveBox::Temperature, false}};
  // Only switches that change are reported at once: speed and temperature on and cadence off from
  // Alle, then pulse, speed and temperature off from the second scale. Pulse was already on, so
  // Alle does not report it.
  EXPECT_EQ(f.atOnce, expected);
}

TEST(SettingsDialog, GradientFillTurnsSolidWhenTheZonesComeBackByMouse) {
  Fixture f;
  f.ws->options.Colors[6] = 3;
  SettingsDialogOpening opening;
  opening.curves.zones = true;
  auto dlg = f.open(opening);
  dlg->chooseProfileFill(15);  // "BlueWhite"
  dlg->clickCurveBox(CurveBox::Zones, false);
  EXPECT_EQ(dlg->choice(ColourKey(6)), 15);
  // Zones back on by mouse turn the gradient 15 into its solid 10 and tick the pulse too.
  dlg->clickCurveBox(CurveBox::Zones, true);
  EXPECT_EQ(dlg->choice(ColourKey(6)), 10);  // "clBlue"
  EXPECT_TRUE(dlg->checked("Pulswerte"));
  dlg->OKClick();
  EXPECT_EQ(f.ws->options.Colors[6], 10);
}

TEST(SettingsDialog, OpeningModesShowTheirPages) {
  Fixture f;
  SettingsDialogOpening essential;
  essential.pages = {kPageFolders, kPageOther, kPageAdministration};
  essential.firstPage = kPageFolders;
  essential.essentialPath = true;
  auto dlg = f.open(essential);
  // Only the listed pages appear, in the given order, so tab 0 is the folders page.
  EXPECT_EQ(dlg->shownPages(), (std::vector<int>{kPageFolders, kPageOther, kPageAdministration}));
  EXPECT_EQ(dlg->pages()->tabText(0), "Verzeichnisse");
  dlg->pages()->setCurrentIndex(1);
  dlg->HilfeClick();
  // Help takes its topic from the page on show, not from the tab index.
  EXPECT_EQ(f.helpTopics, std::vector<int>{809});  // the page keeps its own help topic

  Fixture g;
  SettingsDialogOpening colours;
  colours.firstPage = kPageColours;
  colours.extended = true;
  auto all = g.open(colours);
  // Without a page list, all 12 pages are shown, the dialog opens at the colours page, and the
  // extended mode changes the title.
  EXPECT_EQ(all->shownPages().size(), 12u);
  EXPECT_EQ(all->currentPage(), kPageColours);
  EXPECT_EQ(all->windowTitle(), "Einstellungen (Erweiterter Grundeinstellungsmodus)");
}

TEST(SettingsDialog, ChoosingAProfileFolderAsksTheSaveQuestionOnClose) {
  Fixture f;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "altimara_settings_dialog";
  // Removing the root first means the samples folder does not exist, so the dialog must offer to
  // create it.
  std::filesystem::remove_all(root);
  f.ws->options.folders.personal = root;
  SettingsDialogOpening essential;
  essential.pages = {kPageFolders, kPageOther, kPageAdministration};
  essential.firstPage = kPageFolders;
  essential.essentialPath = true;
  auto dlg = f.open(essential);
  // The first yes answers the offer to create the folder. The second answers the question OK asks
  // after an essential path is chosen for the first time.
  f.prompter.answers = {BtnYes, BtnYes};  // create "samples", then save
  f.folders.push_back((root / "samples").string());
  dlg->chooseFolderFor("DKPData");
  EXPECT_TRUE(std::filesystem::is_directory(root / "samples"));
  // The folder prompt starts at the samples folder under the personal folder.
  EXPECT_EQ(f.folderStarts, std::vector<std::string>{(root / "samples").string()});
  // Choosing the folder saves nothing yet; the save comes only through OK.
  EXPECT_FALSE(dlg->saved());
  dlg->OKClick();
  ASSERT_EQ(f.prompter.messages.size(), 2u);
  EXPECT_EQ(f.prompter.messages[1].text.rfind("Sie haben gerade zum ersten Mal einen 'essentiellen' Pfad", 0), 0u);
  EXPECT_EQ(f.saves, 1);
  EXPECT_EQ(f.ws->options.DKPData, (root / "samples").string());
  std::filesystem::remove_all(root);
}

TEST(SettingsDialog, BackgroundPictureComesFromThePictureChooserWhenThereIsOne) {
  Fixture f;
  int asked = 0;
  std::optional<std::string> answer = "/bilder/berge.jpg";
  f.background = [&] {
    ++asked;
    return answer;
  };
  auto dlg = f.open();
  // For BGPic the dialog calls the picture chooser instead of the folder prompt, so no folder
  // answer is queued.
  dlg->chooseFolderFor("BGPic");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(dlg->fieldText("BGPic"), "/bilder/berge.jpg");
  answer.reset();  // cancelled: the field keeps its text
  dlg->chooseFolderFor("BGPic");
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(dlg->fieldText("BGPic"), "/bilder/berge.jpg");
}

TEST(SettingsDialog, WeightZeroQuestionKeepsTheDialogOpenOnYes) {
  Fixture f;
  f.ws->options.personal.Weight = 0;
  auto dlg = f.open();
  f.prompter.answers = {BtnYes};
  // Cancel with a weight of 0 asks the question, and yes keeps the dialog open on the transfer
  // page.
  dlg->AbbruchClick();
  EXPECT_EQ(dlg->currentPage(), kPageTransfer);
  EXPECT_EQ(f.prompter.messages.size(), 1u);
  EXPECT_EQ(f.prompter.lastText().rfind("Achtung: Sie haben noch kein Gesamtgewicht zugewiesen.", 0), 0u);
  // A weight typed and applied counts: no question any more.
  dlg->setFieldText("Weight", "82,5");
  dlg->OKClick();
  // 82,5 with a decimal comma is stored as 82.5. Once a weight is set, OK asks nothing more.
  EXPECT_EQ(f.ws->options.personal.Weight, 82.5);
  EXPECT_EQ(f.prompter.messages.size(), 1u);
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST(SettingsDialog, CancelKeepsTheHtmlColourChangedAtOnce) {
  Fixture f;
  f.colourAnswer = 0x00FF00;
  auto dlg = f.open();
  // HTML colour 2 lands in index 1 and is written to the options as soon as it is chosen, named
  // clLime for 0x00FF00.
  dlg->chooseHtmlColour(2);
  dlg->setFieldText("YSkala", "500");
  dlg->AbbruchClick();
  EXPECT_EQ(f.ws->options.HTMLColor2[1], "clLime");
  // Cancel drops the pending YSkala 500 and leaves the stored 200.
  EXPECT_EQ(f.ws->options.YSkala, 200);
}

TEST(SettingsDialog, ZoneLimitsAndTheClimbFilterMarkARecompute) {
  Fixture f;
  auto dlg = f.open();
  EXPECT_FALSE(f.run.recompute);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  // A key press in HKF sets the recompute mark in the run state before anything is applied.
  QApplication::sendEvent(dlg->findChild<QWidget*>("HKF"), &key);
  EXPECT_TRUE(f.run.recompute);
  // Saving goes through the host once and marks the dialog saved, but leaves the mark for OK to
  // consume.
  dlg->SichernClick();  // saving leaves the mark
  EXPECT_TRUE(f.run.recompute);
  EXPECT_EQ(f.saves, 1);
  EXPECT_TRUE(dlg->saved());
  dlg->OKClick();
  EXPECT_FALSE(f.run.recompute);

  Fixture g;
  auto zones = g.open();
  zones->setFieldText("HFZ2", "160");
  // Typing into a zone limit sets the mark at once.
  EXPECT_TRUE(g.run.recompute);
  zones->OKClick();
  EXPECT_EQ(g.ws->options.personal.HFZones[1], 160);
}

TEST(SettingsDialog, PrintFrameResetAndDefaults) {
  Fixture f;
  f.ws->options.PrintSettings = {1, 2, 5, 6};
  auto dlg = f.open();
  EXPECT_EQ(dlg->fieldText("PrintTop"), "1,00");
  dlg->resetPrintFrame();
  dlg->OKClick();
  EXPECT_EQ(f.ws->options.PrintSettings, (std::array<double, 4>{3, 4, 9, 13}));
  // Resetting puts the default frame into the fields, OK stores it, and the run state records it
  // as its default print frame.
  ASSERT_TRUE(f.run.defaultPrintFrame);
  EXPECT_EQ(*f.run.defaultPrintFrame, (PrintFrame{3, 4, 9, 13}));
}

}  // namespace
}  // namespace alt::settingsui
