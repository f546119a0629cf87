// The USB adapter path: our adapter library over a fake libftdi1 (every call can fail), the
// update's USB stream on top of it, and the library file bound by name.
#include <gtest/gtest.h>

#include "firmflash/d2xx_loader.h"
#include "firmflash/flash_runner.h"
#include "firmflash/usb_stream.h"
#include "flash_test_support.h"
#include "ftdi_fake.h"

namespace alt::firm {
namespace {

using testing::ApiOf;
using testing::FakeFtdi;

// Members are initialised in declaration order: the library needs the fake's calls, and the API
// table holds the library by reference, so this order must stay.
struct Usb {
  FakeFtdi fake;
  ftdi::D2xxLibrary library{fake.calls()};
  D2xxApi api = ApiOf(library);
  VirtualTimebase time{0};
  AbortFlag abort;
};

TEST(UsbAdapter, OpenSetsTheLineUpAndCloseGivesEverythingBack) {
  Usb usb;
  {
    // An empty adapter name makes open detect the adapter on the bus.
    UsbStream stream(usb.api, "", 9600, usb.time, usb.abort);
    ASSERT_TRUE(stream.open().ok());
    EXPECT_EQ(stream.name(), "FT232R USB UART");
    EXPECT_EQ(usb.fake.opened, "FT232R USB UART");
    EXPECT_EQ(usb.fake.baud, 9600);
    // Opening turns flow control off, raises DTR and RTS and sets a 2000 ms read time-out.
    EXPECT_EQ(usb.fake.flow, SIO_DISABLE_FLOW_CTRL);
    EXPECT_EQ(usb.fake.dtr, 1);
    EXPECT_EQ(usb.fake.rts, 1);
    EXPECT_EQ(usb.fake.readTimeoutMs, 2000);
    stream.setTransferTimeout(5000);
    EXPECT_EQ(usb.fake.readTimeoutMs, 5000);
  }
  EXPECT_EQ(usb.fake.opened, "");
  EXPECT_EQ(usb.fake.contexts, 0);
}

TEST(UsbAdapter, EveryFailingCallIsNamedWithItsText) {
  struct Case {
    const char* call;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"create", -1, "Open_USB_Device_By_Device_Description - Insufficient resources..."},
      {"findAll", -3, "Open_USB_Device_By_Device_Description - General IO error..."},
      {"description", -1, "Open_USB_Device_By_Device_Description - Device not found..."},
      {"open", -8, "Open_USB_Device_By_Device_Description - Device not opened..."},
      {"reset", -1, "FT_ResetDevice - General IO error..."},
      {"setBaudrate", -1, "FT_SetBaudRate - Invalid baud rate..."},
      {"setBaudrate", -2, "FT_SetBaudRate - General IO error..."},
      {"setLineProperty", -1, "FT_SetDataCharacteristics - General IO error..."},
      {"setFlowControl", -1, "FT_SetFlowControl - General IO error..."},
      {"setRts", -1, "FT_SetRTS - General IO error..."},
      {"setDtr", -1, "FT_SetDTR - General IO error..."},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case, so one failure never carries into the next.
    Usb usb;
    usb.fake.failing = {c.call};
    usb.fake.failCode = c.code;
    UsbStream stream(usb.api, "FT232R USB UART", 9600, usb.time, usb.abort);
    const StreamResult r = stream.open();
    EXPECT_FALSE(r.ok()) << c.call;
    // Only the start of the message is compared; the first four calls all report under the
    // open-by-description call, and the fake's code picks the status text, as with setBaudrate -1
    // against -2.
    EXPECT_EQ(r.message.substr(0, c.message.size()), c.message) << c.call;
    EXPECT_FALSE(stream.isOpen()) << c.call;
    // Even a failed open must leave no context behind.
    EXPECT_EQ(usb.fake.contexts, 0) << c.call << ": the adapter is given back";
  }
}

TEST(UsbAdapter, AdapterThatCannotBeOpenedSaysWhatToCheck) {
  Usb usb;
  usb.fake.failing = {"open"};
  UsbStream stream(usb.api, "FT232R USB UART", 9600, usb.time, usb.abort);
  const StreamResult r = stream.open();
  EXPECT_EQ(r.status, StreamStatus::NoAccess);
  // The message for this case tells the user to check uaccess.
  EXPECT_NE(r.message.find("uaccess"), std::string::npos);
}

TEST(UsbAdapter, DetectionTakesTheFirstKnownDescription) {
  // The first two descriptions must match exactly, in case and length; the third known word
  // matches in any letter case and with text after it.
  EXPECT_TRUE(IsKnownAdapter("FT232R USB UART"));
  EXPECT_TRUE(IsKnownAdapter("USB <-> Serial"));
  EXPECT_TRUE(IsKnownAdapter("Kestrovane"));
  EXPECT_TRUE(IsKnownAdapter("kESTROVANE ZEL5 Kabel"));
  EXPECT_FALSE(IsKnownAdapter("Kestrovan"));
  EXPECT_FALSE(IsKnownAdapter("FT232R USB UART "));
  EXPECT_FALSE(IsKnownAdapter("usb <-> serial"));

  Usb usb;
  usb.fake.descriptions = {"Dual RS232", "KESTROVANE Datenkabel", "FT232R USB UART"};
  // The first known adapter in bus order wins, even when a later one has the default description.
  EXPECT_EQ(DetectAdapter(usb.api), "KESTROVANE Datenkabel");
  usb.fake.descriptions = {"Dual RS232"};
  std::string problem;
  // With no known adapter the result is empty and the problem text is the device-not-found
  // message.
  EXPECT_EQ(DetectAdapter(usb.api, &problem), "");
  EXPECT_EQ(problem, "Open_USB_Device_By_Device_Description - Device not found...");
  UsbStream stream(usb.api, "", 9600, usb.time, usb.abort);
  // Opening with an empty name then fails as NoDevice.
  EXPECT_EQ(stream.open().status, StreamStatus::NoDevice);
}

TEST(UsbAdapter, AMissingFunctionIsNamed) {
  Usb usb;
  // A missing entry in the table is reported by name, and no context stays open.
  usb.api.FT_SetDTR = nullptr;
  UsbStream stream(usb.api, "FT232R USB UART", 9600, usb.time, usb.abort);
  EXPECT_EQ(stream.open().message, "Function FT_SetDTR not found!");
  EXPECT_EQ(usb.fake.contexts, 0);
  usb.api.GetFTDeviceCount = nullptr;
  // CallD2xx checks the function for null before calling it.
  EXPECT_EQ(CallD2xx("GetFTDeviceCount", usb.api.GetFTDeviceCount, nullptr).message,
            "Function GetFTDeviceCount not found!");
}

TEST(UsbAdapter, LibraryOperationsRefuseBadArguments) {
  Usb usb;
  const ftdi::D2xxLibrary& lib = usb.library;
  FtHandle h = nullptr;
  std::uint32_t n = 0;
  char small[4];
  // A 4-byte buffer cannot hold the description, so the call refuses instead of cutting the text
  // short.
  EXPECT_EQ(lib.deviceDescription(0, small, sizeof small), FT_INVALID_PARAMETER) << "does not fit";
  // Index 5 is past the single adapter.
  EXPECT_EQ(lib.deviceDescription(5, small, sizeof small), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(lib.deviceCount(nullptr), FT_INVALID_ARGS);
  EXPECT_EQ(lib.openByDescription("nothing", &h), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(lib.close(nullptr), FT_INVALID_HANDLE);
  ASSERT_EQ(lib.openByDescription("FT232R USB UART", &h), FT_OK);
  // 9 data bits and this flow mode are refused even on an open handle.
  EXPECT_EQ(lib.setDataCharacteristics(h, 9, 0, 0), FT_INVALID_PARAMETER);
  EXPECT_EQ(lib.setFlowControl(h, 0x100, 0x11, 0x13), FT_INVALID_PARAMETER);
  EXPECT_EQ(lib.setBaudRate(h, 0), FT_INVALID_BAUD_RATE);
  EXPECT_EQ(lib.queueStatus(h, nullptr), FT_INVALID_ARGS);
  // A read of what never comes ends at the read time-out with nothing.
  EXPECT_EQ(lib.setTimeouts(h, 5, 5), FT_OK);
  std::uint8_t byte = 0;
  EXPECT_EQ(lib.read(h, &byte, 1, &n), FT_OK);
  EXPECT_EQ(n, 0u);
  // The queue status counts the fake's pending bytes; it reads through readData, so a failing
  // readData makes it an IO error.
  usb.fake.toHost = {1, 2, 3};
  EXPECT_EQ(lib.queueStatus(h, &n), FT_OK);
  EXPECT_EQ(n, 3u);
  usb.fake.failing = {"readData"};
  EXPECT_EQ(lib.queueStatus(h, &n), FT_IO_ERROR);
  EXPECT_EQ(lib.close(h), FT_OK);
  EXPECT_EQ(lib.close(h), FT_INVALID_HANDLE) << "a closed handle is no handle";
  EXPECT_EQ(usb.fake.contexts, 0);
}

TEST(UsbAdapter, UpdateRunsEndToEndThroughTheAdapterLibrary) {
  Usb usb;
  sim::Zel5Device device;
  usb.fake.device = &device;
  // With the fake's timebase set, the device sees the same virtual time as the runner.
  usb.fake.time = &usb.time;
  const FirmwareLoad load = testing::LoadSections(0xFE00, 0xFC00);
  UsbStream stream(usb.api, "", 9600, usb.time, usb.abort);
  testing::RecordingObserver observer;
  FakeClock clock;
  MachineOptions options;
  // With absolute page addresses on, the log shows page addresses as the write_buffer line below
  // checks.
  options.absolutePageAddresses = true;
  UpdateMachine machine(observer, clock, options);
  FlashRunner(stream, usb.time, usb.abort).drive(machine, machine.startUpdate(ImagesToWrite(load)));
  EXPECT_TRUE(machine.succeeded());
  EXPECT_EQ(device.violations(), std::vector<std::string>{});
  ASSERT_TRUE(device.flashed(0) && device.flashed(1));
  EXPECT_EQ(device.flashed(1)->image, load.section(kDataProcessor)->image);
  EXPECT_EQ(device.flashed(0)->image, load.section(kMainProcessor)->image);
  EXPECT_EQ(observer.count("--> CMD_UPDT_write_buffer: (P: 0xFC00 -> 0xFC80)   (12:00:00)"), 1);
  EXPECT_EQ(usb.fake.contexts, 0);
}

TEST(UsbAdapter, LostAdapterEndsTheUpdateWithTheFailingCall) {
  Usb usb;
  sim::Zel5Device device;
  usb.fake.device = &device;
  UsbStream stream(usb.api, "", 9600, usb.time, usb.abort);
  testing::RecordingObserver observer;
  // The read path is broken only once the buffer-init step is logged, so the adapter is lost in
  // the middle of the update.
  observer.onLine = [&](const std::string& line) {
    if (line.rfind("UpdateIniBuffer", 0) == 0) usb.fake.failing = {"readData"};
  };
  FakeClock clock;
  UpdateMachine machine(observer, clock, {});
  FlashRunner(stream, usb.time, usb.abort)
      .drive(machine, machine.startUpdate(ImagesToWrite(testing::LoadSections(0xFE00, 0))));
  EXPECT_EQ(machine.failure(), FlashFailure::Transport);
  // Reads go through the queue status first, so that is the call the message names.
  EXPECT_EQ(machine.transportMessage(), "FT_GetQueueStatus - General IO error...");
  EXPECT_EQ(observer.count("UpdateFlash:  [ERROR]"), 1);
  EXPECT_FALSE(device.flashed(1));
}

TEST(UsbAdapter, TheStandInLibraryExportsEveryOperationByName) {
  // The adapter library file is loaded by path and each D2XX entry point is resolved by its export
  // name.
  LoadedD2xx loaded(ALTIMARA_FTD2XX_LIBRARY);
  ASSERT_TRUE(loaded.loaded()) << loaded.error();
  const D2xxApi& api = loaded.api();
  EXPECT_TRUE(api.GetFTDeviceCount && api.GetFTDeviceDescription && api.Open_USB_Device_By_Device_Description &&
              api.FT_Close && api.FT_Read && api.FT_Write && api.FT_ResetDevice && api.FT_SetBaudRate &&
              api.FT_SetDataCharacteristics && api.FT_SetFlowControl && api.FT_SetRTS && api.FT_SetDTR &&
              api.FT_SetTimeouts && api.FT_GetQueueStatus);
  // A null handle gives the invalid-handle text.
  EXPECT_EQ(CallD2xx("FT_Close", api.FT_Close, nullptr).message, "FT_Close - Invalid handle...");
  LoadedD2xx missing("/nonexistent/libftd2xx.so");
  EXPECT_FALSE(missing.loaded());
  // A file that is not there fails to load, and the error names the path.
  EXPECT_NE(missing.error().find("/nonexistent/libftd2xx.so"), std::string::npos);
}

}  // namespace
}  // namespace alt::firm
