/*
 * Tests the ANT USB transport against a fake libusb. The fake is a table of capture-free lambdas
 * (fakeCalls) that read and record state in one FakeUsb, reached through the global pointer fake.
 * That pointer must aim at a live FakeUsb before a UsbTransport is built and for as long as it
 * calls in, which is why the fixture sets it in SetUp and the case loop repoints it. Devices are
 * indexes, and handles are the fake's own address, cast to libusb pointer types and cast back
 * inside the lambdas. The tests cover open failures and their hints, detaching and reattaching the
 * kernel driver, chunked reads and the error-to-status table.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "standins/ant/usb_transport.h"

namespace alt::ant {
namespace {

// A fake of the libusb calls: one bus with the devices given, errors where the test wants them.
struct FakeUsb {
  // Descriptors of the devices on the one fake bus; entry i is reported as the device pointer
  // deviceAt(i).
  std::vector<libusb_device_descriptor> devices;
  // Returned by the open lambda; only when it is success is a handle written out.
  int openResult = LIBUSB_SUCCESS;
  // Returned by the kernel-driver query; the driver test sets it to 1 and expects exactly one
  // detach, and then one reattach at teardown.
  int kernelDriver = 0;
  int detachResult = LIBUSB_SUCCESS;
  int claimResult = LIBUSB_SUCCESS;
  std::deque<std::pair<int, std::vector<std::uint8_t>>> reads;  // result and bytes of each bulk in
  int writeResult = LIBUSB_SUCCESS;
  std::vector<std::uint8_t> written;
  // Call counters for release, attach, close, exit and detach, which tests compare against exact
  // counts to see that each teardown step ran once.
  int released = 0, attached = 0, closed = 0, exited = 0, detached = 0;
  // One configuration with one interface, one altsetting and two bulk endpoints. The constructor
  // links them by pointers into this same object, so a copied FakeUsb would still point at the
  // original's members.
  std::array<libusb_endpoint_descriptor, 2> endpoints{};
  libusb_interface_descriptor altsetting{};
  libusb_interface interface{};
  libusb_config_descriptor config{};
  // Backing storage for the device list handed out, kept in the fake so the array stays valid
  // until the next listing.
  std::vector<libusb_device*> list;

  FakeUsb() {
    // 0x81 has the top bit set, so the transfer lambda treats it as IN and serves it from reads;
    // 0x01 is OUT and lands in written.
    endpoints[0].bEndpointAddress = 0x81;
    endpoints[0].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
    endpoints[0].wMaxPacketSize = 64;
    endpoints[1].bEndpointAddress = 0x01;
    endpoints[1].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
    altsetting.bNumEndpoints = 2;
    altsetting.endpoint = endpoints.data();
    interface.altsetting = &altsetting;
    interface.num_altsetting = 1;
    config.bNumInterfaces = 1;
    config.interface = &interface;
  }
};

// The only way the lambdas in fakeCalls reach their state; it is null between tests.
FakeUsb* fake = nullptr;

// Devices are indexes into fake->devices dressed as pointers; the handle is the fake itself.
libusb_device* deviceAt(std::size_t i) { return reinterpret_cast<libusb_device*>(i + 1); }
// The +1 keeps device 0 from becoming a null pointer, which would end the null-terminated list
// early. For example, index 1 becomes pointer value 2, and indexOf turns 2 back into 1.
std::size_t indexOf(libusb_device* d) { return reinterpret_cast<std::size_t>(d) - 1; }

// Aggregate initialisation fills UsbCalls' members by position, so the lambdas must stay in that
// member order.
const UsbCalls fakeCalls = {
    [](libusb_context** c) {
      *c = reinterpret_cast<libusb_context*>(fake);
      // The context is the fake's address.
      return 0;
    },
    [](libusb_context*) { ++fake->exited; },
    [](libusb_context*, libusb_device*** l) -> ssize_t {
      fake->list.clear();
      // The list is rebuilt on each call with one pointer per device and a null at the end; the
      // returned count leaves out the null.
      for (std::size_t i = 0; i < fake->devices.size(); ++i) fake->list.push_back(deviceAt(i));
      fake->list.push_back(nullptr);
      *l = fake->list.data();
      return static_cast<ssize_t>(fake->devices.size());
    },
    [](libusb_device**, int) {},
    [](libusb_device* d, libusb_device_descriptor* out) {
      *out = fake->devices[indexOf(d)];
      return 0;
    },
    [](libusb_device*) -> std::uint8_t { return 3; },
    [](libusb_device*) -> std::uint8_t { return 17; },
    [](libusb_device*, libusb_device_handle** h) {
      // On failure the out handle is left as the caller had it.
      if (fake->openResult == LIBUSB_SUCCESS) *h = reinterpret_cast<libusb_device_handle*>(fake);
      return fake->openResult;
    },
    [](libusb_device_handle*) { ++fake->closed; },
    [](libusb_device_handle*, int) { return fake->kernelDriver; },
    [](libusb_device_handle*, int) {
      ++fake->detached;
      return fake->detachResult;
    },
    [](libusb_device_handle*, int) {
      ++fake->attached;
      return 0;
    },
    [](libusb_device_handle*, int) { return fake->claimResult; },
    [](libusb_device_handle*, int) {
      ++fake->released;
      return 0;
    },
    [](libusb_device*, libusb_config_descriptor** c) {
      *c = &fake->config;
      return 0;
    },
    [](libusb_config_descriptor*) {},
    [](libusb_device_handle*, unsigned char endpoint, unsigned char* data, int length, int* transferred, unsigned int) {
      *transferred = 0;
      // The endpoint's top bit gives the direction. An OUT write records its bytes even when
      // writeResult is an error, and in that case transferred stays 0.
      if (!(endpoint & 0x80)) {
        fake->written.insert(fake->written.end(), data, data + length);
        if (fake->writeResult == LIBUSB_SUCCESS) *transferred = length;
        return fake->writeResult;
      }
      // With nothing queued, an IN transfer reports a timeout with zero bytes.
      if (fake->reads.empty()) return static_cast<int>(LIBUSB_ERROR_TIMEOUT);
      auto [result, bytes] = fake->reads.front();
      fake->reads.pop_front();
      // A queued reply longer than the buffer the transport offered fails the test, because the
      // copy below would overrun it.
      EXPECT_LE(bytes.size(), static_cast<std::size_t>(length));
      std::copy(bytes.begin(), bytes.end(), data);
      *transferred = static_cast<int>(bytes.size());
      // The queued result comes back together with any bytes, so a timeout can still deliver data;
      // the read test relies on this.
      return result;
    },
};

// Only vendor and product are set, and every other field is zero.
libusb_device_descriptor descriptor(std::uint16_t vendor, std::uint16_t product) {
  libusb_device_descriptor d{};
  d.idVendor = vendor;
  d.idProduct = product;
  return d;
}

class UsbTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &usb;
    // The transport matches the second pair but not the first; the no-stick case shows this by
    // keeping only the first.
    usb.devices = {descriptor(0x046D, 0xC52B), descriptor(0x0FCF, 0x1008)};
  }
  // After this, a stray call into fakeCalls hits null rather than a destroyed fixture.
  void TearDown() override { fake = nullptr; }
  FakeUsb usb;
};

TEST_F(UsbTransportTest, OpeningFailuresSayWhatToFix) {
  struct Case {
    const char* what;
    std::function<void(FakeUsb&)> setUp;
    TransportStatus status;
    const char* hint;
  };
  const Case cases[] = {
      {"no stick", [](FakeUsb& u) { u.devices = {descriptor(0x046D, 0xC52B)}; }, TransportStatus::NoDevice,
       "Kein ANT-USB-Stick"},
      {"no permission", [](FakeUsb& u) { u.openResult = LIBUSB_ERROR_ACCESS; }, TransportStatus::NoAccess,
       "60-altimara-ant-usb-sticks.rules"},
      {"driver will not let go", [](FakeUsb& u) {
         u.kernelDriver = 1;
         // The driver is active and the detach is refused: Busy with a driver hint. The claim
         // failure below gives the same status with a different hint.
         u.detachResult = LIBUSB_ERROR_BUSY;
       }, TransportStatus::Busy, "Treiber"},
      {"claimed by another program", [](FakeUsb& u) { u.claimResult = LIBUSB_ERROR_BUSY; }, TransportStatus::Busy,
       "anderes Programm"},
      {"gone while opening", [](FakeUsb& u) { u.openResult = LIBUSB_ERROR_NO_DEVICE; }, TransportStatus::NoDevice,
       "eingesteckt"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh fake, so counters and injected errors don't carry into the next case;
    // only the fixture's device list is copied over.
    FakeUsb local;
    local.devices = usb.devices;
    fake = &local;
    c.setUp(local);
    UsbTransport t(fakeCalls);
    EXPECT_EQ(t.open(), c.status) << c.what;
    EXPECT_NE(t.message().find(c.hint), std::string::npos) << c.what << ": " << t.message();
    EXPECT_EQ(local.exited, 1) << c.what;  // libusb is left again
    // Nothing is reattached in any case, including the busy-driver one where the detach was tried
    // and failed.
    EXPECT_EQ(local.attached, 0) << c.what;
  }
}

TEST_F(UsbTransportTest, KernelDriverIsDetachedForTheSessionAndAttachedAfterwards) {
  usb.kernelDriver = 1;
  {
    // The inner block ends t, so the counts after it check the destructor: release, reattach,
    // close and exit, each exactly once.
    UsbTransport t(fakeCalls);
    ASSERT_EQ(t.open(), TransportStatus::Ok) << t.message();
    EXPECT_EQ(usb.detached, 1);
    // Five arbitrary bytes that must reach the OUT endpoint unchanged.
    const std::uint8_t bytes[] = {0xA4, 0x01, 0x4A, 0x00, 0xEF};
    EXPECT_EQ(t.write(bytes, sizeof bytes), TransportStatus::Ok);
    EXPECT_EQ(usb.written, std::vector<std::uint8_t>(bytes, bytes + sizeof bytes));
  }
  EXPECT_EQ(usb.released, 1);
  EXPECT_EQ(usb.attached, 1);
  EXPECT_EQ(usb.closed, 1);
  EXPECT_EQ(usb.exited, 1);
}

TEST_F(UsbTransportTest, ReadsHandOutPacketsInPiecesAndTellTimeoutFromAPulledStick) {
  UsbTransport t(fakeCalls);
  ASSERT_EQ(t.open(), TransportStatus::Ok);
  // Four queued transfers: five bytes with success, one byte with a timeout, an empty timeout, and
  // a lost device.
  usb.reads = {{LIBUSB_SUCCESS, {1, 2, 3, 4, 5}},
               {LIBUSB_ERROR_TIMEOUT, {6}},
               {LIBUSB_ERROR_TIMEOUT, {}},
               {LIBUSB_ERROR_NO_DEVICE, {}}};
  std::uint8_t buffer[3];
  std::size_t got = 0;
  // The five-byte transfer is handed out as 3 and then 2. The second read returns {4, 5} instead
  // of consuming the next queued transfer, so the transport keeps leftovers between reads.
  EXPECT_EQ(t.read(buffer, 3, got, 100), TransportStatus::Ok);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + got), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(t.read(buffer, 3, got, 100), TransportStatus::Ok);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + got), (std::vector<std::uint8_t>{4, 5}));
  // Bytes that came with a time-out are bytes.
  EXPECT_EQ(t.read(buffer, 3, got, 100), TransportStatus::Ok);
  EXPECT_EQ(got, 1u);
  // An empty timeout gives Timeout and resets got to 0.
  EXPECT_EQ(t.read(buffer, 3, got, 100), TransportStatus::Timeout);
  EXPECT_EQ(got, 0u);
  // A lost device maps to NoDevice, and the message carries the pulled-stick hint.
  EXPECT_EQ(t.read(buffer, 3, got, 100), TransportStatus::NoDevice);
  EXPECT_NE(t.message().find("abgezogen"), std::string::npos);
  // Writes map the same libusb error to the same status.
  usb.writeResult = LIBUSB_ERROR_NO_DEVICE;
  const std::uint8_t byte = 0;
  EXPECT_EQ(t.write(&byte, 1), TransportStatus::NoDevice);
}

TEST(UsbTransportStatus, LibusbErrorsMapOnceToTheSmallSet) {
  // Several libusb codes collapse onto one status: not-found joins no-device, pipe and overflow
  // become Protocol, and I/O and other become Io.
  const std::pair<int, TransportStatus> table[] = {
      {LIBUSB_SUCCESS, TransportStatus::Ok},           {LIBUSB_ERROR_NO_DEVICE, TransportStatus::NoDevice},
      {LIBUSB_ERROR_NOT_FOUND, TransportStatus::NoDevice}, {LIBUSB_ERROR_ACCESS, TransportStatus::NoAccess},
      {LIBUSB_ERROR_BUSY, TransportStatus::Busy},       {LIBUSB_ERROR_TIMEOUT, TransportStatus::Timeout},
      {LIBUSB_ERROR_PIPE, TransportStatus::Protocol},   {LIBUSB_ERROR_OVERFLOW, TransportStatus::Protocol},
      {LIBUSB_ERROR_IO, TransportStatus::Io},           {LIBUSB_ERROR_OTHER, TransportStatus::Io},
  };
  for (const auto& [error, status] : table) EXPECT_EQ(UsbTransport::statusOf(error), status) << error;
}

}  // namespace
}  // namespace alt::ant
