// The device-reading library, loaded by file name as the program loads it, against the simulated
// ZEL computer on a pseudo-terminal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "device_test_support.h"
#include "devices/device_calls.h"
#include "devices/device_library.h"
#include "platform/scripted_prompter.h"
#include "standins/velmoimport/device_read.h"

namespace alt {
namespace {

using namespace alt::testing;

// Each test gets its own scratch folder and personal folder, with the call log set through
// VELMO_IMPORT_LOG.
class DeviceRead : public ::testing::Test {
 protected:
  void SetUp() override {
    root = ScratchFolder("read");
    options.folders.personal = root / "personal";
    std::filesystem::create_directories(options.folders.personal);
    log = root / "calls.log";
    setenv("VELMO_IMPORT_LOG", log.c_str(), 1);
    // Port, USB, COM7 and adapter variables set by earlier tests are cleared, so they cannot
    // redirect this test's library calls.
    for (const char* v : {"VELMO_IMPORT_PORT", "VELMO_IMPORT_USB", "VELMO_IMPORT_COM7", "VELMO_IMPORT_ADAPTERS"})
      unsetenv(v);
  }
  void TearDown() override {
    // The log variable and the whole scratch folder go away after every test.
    unsetenv("VELMO_IMPORT_LOG");
    std::filesystem::remove_all(root);
  }
  // The dump is expected at personal/Connect/Connect.dat.
  fs::path connectDat() const { return options.folders.personal / "Connect" / "Connect.dat"; }

  fs::path root, log;
  TOptions options;
  ScriptedPrompter prompter;
  // The host rectangle 10,20,810,620 appears as rect= in the logged calls.
  HostWindow host{nullptr, {10, 20, 810, 620}};
};

TEST_F(DeviceRead, SerialPortReadsTheComputerIntoConnectDat) {
  const std::string dump = TwoTourZel5Dump();
  SimulatedZel zel(dump);
  // An empty path means openpty failed and no simulated device is listening.
  ASSERT_FALSE(zel.path().empty());
  // COM7 is routed to the pseudo-terminal, matching options.COM, which the log shows as port=7.
  setenv("VELMO_IMPORT_COM7", zel.path().c_str(), 1);
  options.COM = "COM7";
  options.HBaud = 4800;
  options.NZel = 0;
  EXPECT_EQ(ReadZelDevice(DEVICE_LIBRARY_DIR, options, DeviceFamily::Zel5, host, prompter), DeviceReadStatus::Read);
  EXPECT_EQ(ReadFile(connectDat()), dump);
  // answered() stops and joins the server thread first, so the count is final: exactly one request
  // was served.
  EXPECT_EQ(zel.answered(), 1);
  // The log gives folder, port number, NZel, host rectangle, HBaud and kind=1 for Zel5, followed
  // by the return value 1.
  EXPECT_EQ(ReadFile(log), "ReadVelmoDevice folder=" + (options.folders.personal / "Connect").string() +
                               " port=7 nzel=0 rect=10,20,810,620 mode=406 one=1 kind=1 baud=4800 -> 1\n");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DeviceRead, UsbAdapterGetsAnEmptyPortAndTheZel4FamilyNineThousandSixHundredBaud) {
  const fs::path file = root / "memory.dat";
  // The library reads this file as the device memory through VELMO_IMPORT_USB.
  std::ofstream(file, std::ios::binary) << TwoTourZel5Dump();
  setenv("VELMO_IMPORT_USB", file.c_str(), 1);
  options.COM = "USB2";
  options.HBaud = 4800;
  EXPECT_EQ(ReadZelDevice(DEVICE_LIBRARY_DIR, options, DeviceFamily::Zel4, host, prompter), DeviceReadStatus::Read);
  EXPECT_EQ(ReadFile(connectDat()), TwoTourZel5Dump());
  EXPECT_NE(ReadFile(log).find("ReadVelmoDeviceViaUSB folder="), std::string::npos);
  // With USB, the port is left empty and the Zel4 family gets baud 9600 even though HBaud is 4800.
  // It is logged as kind=0.
  EXPECT_NE(ReadFile(log).find(" port= nzel=1 rect=10,20,810,620 mode=406 one=1 kind=0 baud=9600 -> 1"),
            std::string::npos);
}

TEST_F(DeviceRead, AFaultyAnswerLeavesTheFormerDumpInPlace) {
  struct Case {
    const char* what;
    sim::ZelComputerFaults faults;
  } cases[] = {{"silent", {true, false, -1}}, {"wrong sum", {false, true, -1}}, {"cut short", {false, false, 40}}};
  std::filesystem::create_directories(connectDat().parent_path());
  for (const Case& c : cases) {
    // The old file is rewritten on every pass, so each case is judged on its own.
    std::ofstream(connectDat(), std::ios::binary) << "former dump";
    SimulatedZel zel(TwoTourZel5Dump(), c.faults);
    // This calls zellink::ReadDeviceMemory directly, without the library around it.
    const zellink::ReadOutcome r = zellink::ReadDeviceMemory(zel.path(), 1, 9600, connectDat().parent_path(), 300);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    // A failed read must not replace or truncate the dump already on disk.
    EXPECT_EQ(ReadFile(connectDat()), "former dump") << c.what;
  }
}

TEST_F(DeviceRead, MissingLibraryToldWithItsMessageAndNothingWritten) {
  const fs::path empty = root / "nolibs";
  std::filesystem::create_directories(empty);
  // With no library in the folder, the user is told and no Connect folder is created.
  EXPECT_EQ(ReadZelDevice(empty, options, DeviceFamily::Zel5, host, prompter), DeviceReadStatus::LibraryMissing);
  EXPECT_EQ(prompter.lastText(), "Dynamic Link Library 'VelmoImport.dll' could not be Loaded!");
  EXPECT_FALSE(std::filesystem::exists(connectDat().parent_path()));
  // Firmware update and ZEL5 setup also fail with their own message when their library is absent.
  EXPECT_FALSE(RunFirmwareUpdate(empty, options, host, prompter));
  EXPECT_EQ(prompter.lastText(), "Dynamic Link Library 'VelmoFirmFlash.dll' could not be loaded!");
  EXPECT_FALSE(RunZel5Setup(empty, options, host, prompter));
  EXPECT_EQ(prompter.lastText(), "Dynamic Link Library 'VelmoZEL5Setup.dll' could not be loaded!");
}

TEST_F(DeviceRead, LibrariesComeOnlyFromTheGivenFolder) {
  // A library of that name in the working directory is never taken.
  const fs::path cwd = std::filesystem::current_path();
  const fs::path here = root / "cwd";
  std::filesystem::create_directories(here);
  std::filesystem::copy_file(fs::path(DEVICE_LIBRARY_DIR) / "libVelmoImport.so", here / "libVelmoImport.so");
  // The working directory moves to the folder holding the copy, so a lookup that fell back to it
  // would succeed.
  std::filesystem::current_path(here);
  // Neither an empty folder nor a folder without the library may find the copy in the working
  // directory.
  EXPECT_EQ(DeviceLibrary::Open("", DeviceLibraryKind::Import), nullptr);
  EXPECT_EQ(DeviceLibrary::Open(root / "nolibs", DeviceLibraryKind::Import), nullptr);
  // The working directory is restored before the positive check. EXPECT failures do not abort, so
  // it is always restored.
  std::filesystem::current_path(cwd);
  EXPECT_NE(DeviceLibrary::Open(DEVICE_LIBRARY_DIR, DeviceLibraryKind::Import), nullptr);
}

TEST_F(DeviceRead, AdapterListHighestIndexFirstAndNoneWithoutTheFunctions) {
  setenv("VELMO_IMPORT_ADAPTERS", "FT232R USB UART|USB <-> Serial", 1);
  // The variable lists the adapters separated by '|', and the result comes back in reverse order.
  EXPECT_EQ(UsbAdapterDescriptions(DEVICE_LIBRARY_DIR),
            (std::vector<std::string>{"USB <-> Serial", "FT232R USB UART"}));
  // A library without the two functions counts as no adapters, as does no library.
  const fs::path lacking = root / "lacking";
  std::filesystem::create_directories(lacking);
  // The ZEL5 setup library is copied under the import name, so the file loads but lacks the
  // adapter functions.
  std::filesystem::copy_file(fs::path(DEVICE_LIBRARY_DIR) / "libVelmoZEL5Setup.so", lacking / "libVelmoImport.so");
  EXPECT_TRUE(UsbAdapterDescriptions(lacking).empty());
  // Unlike a missing file, this reads as NotRead and shows no message.
  EXPECT_EQ(ReadZelDevice(lacking, options, DeviceFamily::Zel5, host, prompter), DeviceReadStatus::NotRead);
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_TRUE(UsbAdapterDescriptions(root / "nolibs").empty());
}

TEST_F(DeviceRead, ServiceLibraryGetsBaudPortAndBaseFolder) {
  const fs::path setupLog = root / "setup.log";
  // The setup library writes its own log, named by a separate variable.
  setenv("VELMO_ZEL5SETUP_LOG", setupLog.c_str(), 1);
  options.folders.base = "/base";
  options.HBaud = 9600;
  options.COM = "USB";
  EXPECT_TRUE(RunZel5Setup(DEVICE_LIBRARY_DIR, options, host, prompter));
  options.COM = "COM4";
  EXPECT_TRUE(RunZel5Setup(DEVICE_LIBRARY_DIR, options, host, prompter));
  unsetenv("VELMO_ZEL5SETUP_LOG");
  // COM "USB" is passed as port -1 and "COM4" as 4, with baud and base folder taken from the
  // options.
  EXPECT_EQ(ReadFile(setupLog), "SetupZEL5 baud=9600 port=-1 base=/base rect=10,20,810,620 one=1\n"
                                "SetupZEL5 baud=9600 port=4 base=/base rect=10,20,810,620 one=1\n");
}

}  // namespace
}  // namespace alt
