/*
 * Drives an ANT USB stick through libusb calls taken from a UsbCalls table. open sets up a libusb
 * context and picks the first device whose vendor/product pair appears in kAntUsbSticks. It then
 * opens that device, finds its bulk IN and OUT endpoints, detaches any kernel driver from
 * interface 0 and claims that interface; every failure ends in close, so a failed open holds
 * nothing. write and read then move bytes over the two endpoints, and read keeps the rest of a
 * packet in pending_. close undoes the steps in reverse using the claimed_ and detached_ flags,
 * and each error becomes a TransportStatus plus a German text in message_.
 */
#include "standins/ant/usb_transport.h"

#include <algorithm>
#include <cstdio>

namespace alt::ant {
namespace {

// German description of a libusb error code, used only for message_ texts; any code not listed,
// LIBUSB_SUCCESS included, gives the generic unknown-error text.
const char* errorText(int e) {
  switch (e) {
    case LIBUSB_ERROR_IO: return "Ein-/Ausgabefehler";
    case LIBUSB_ERROR_INVALID_PARAM: return "ungültiger Parameter";
    case LIBUSB_ERROR_ACCESS: return "keine Berechtigung";
    case LIBUSB_ERROR_NO_DEVICE: return "Gerät nicht mehr vorhanden";
    case LIBUSB_ERROR_NOT_FOUND: return "nicht gefunden";
    case LIBUSB_ERROR_BUSY: return "belegt";
    case LIBUSB_ERROR_TIMEOUT: return "Zeitüberschreitung";
    case LIBUSB_ERROR_OVERFLOW: return "Pufferüberlauf";
    case LIBUSB_ERROR_PIPE: return "Endpunkt blockiert";
    case LIBUSB_ERROR_NO_MEM: return "kein Speicher";
    case LIBUSB_ERROR_NOT_SUPPORTED: return "nicht unterstützt";
    default: return "unbekannter Fehler";
  }
}

}  // namespace

// Folds libusb codes into the transport's fewer statuses: NOT_FOUND counts as a missing device,
// OVERFLOW and PIPE as protocol faults, and anything unlisted becomes Io. For example,
// LIBUSB_ERROR_INTERRUPTED falls to the default and yields Io.
TransportStatus UsbTransport::statusOf(int e) {
  switch (e) {
    case LIBUSB_SUCCESS: return TransportStatus::Ok;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND: return TransportStatus::NoDevice;
    case LIBUSB_ERROR_ACCESS: return TransportStatus::NoAccess;
    case LIBUSB_ERROR_BUSY: return TransportStatus::Busy;
    case LIBUSB_ERROR_TIMEOUT: return TransportStatus::Timeout;
    case LIBUSB_ERROR_OVERFLOW:
    case LIBUSB_ERROR_PIPE: return TransportStatus::Protocol;
    default: return TransportStatus::Io;
  }
}

// Prints the ids as four hex digits and bus and address as three decimal digits. For example,
// vendor 0x0FCF, product 0x1008, bus 1 and address 5 give "0fcf:1008 (Bus 001, Gerät 005)";
// snprintf cuts the text off at the 80-byte buffer.
std::string UsbTransport::deviceName() const {
  char text[80];
  std::snprintf(text, sizeof text, "ANT-USB-Stick %04x:%04x (Bus %03d, Gerät %03d)", id_.vendor, id_.product, bus_,
                address_);
  return text;
}

// Common failure exit: records the step and the error text, adds a hint for the access, busy and
// missing-device cases, then closes everything so the transport is back in its unopened state.
// close does not touch message_, so the text is still there for message().
TransportStatus UsbTransport::fail(int e, const std::string& doing) {
  const TransportStatus status = statusOf(e);
  message_ = deviceName() + ": " + doing + ": " + errorText(e) + ".";
  if (status == TransportStatus::NoAccess) {
    message_ += " Die udev-Regel \"" + std::string(kUdevRuleFile) +
                "\" (im Quellbaum unter packaging/udev/) nach /etc/udev/rules.d/ kopieren, "
                "\"sudo udevadm control --reload-rules\" ausführen und den Stick neu einstecken.";
  } else if (status == TransportStatus::Busy) {
    message_ += " Ein anderes Programm oder ein Treiber benutzt den Stick.";
  } else if (status == TransportStatus::NoDevice) {
    message_ += " Ist der Stick eingesteckt?";
  }
  close();
  return status;
}

TransportStatus UsbTransport::open() {
  // Starts from a clean state, so a second open releases the first session before searching again.
  close();
  message_.clear();
  // On an init failure context_ is reset to null, so close will not call exit on a context libusb
  // never set up.
  if (const int e = calls_.init(&context_); e != LIBUSB_SUCCESS) {
    context_ = nullptr;
    message_ = std::string("libusb lässt sich nicht starten: ") + errorText(e) + ".";
    return TransportStatus::Io;
  }
  libusb_device** list = nullptr;
  const ssize_t count = calls_.getDeviceList(context_, &list);
  // A negative count is a libusb error code; fail also exits the context.
  if (count < 0) return fail(static_cast<int>(count), "USB-Geräte lassen sich nicht auflisten");
  libusb_device* stick = nullptr;
  // Stops at the first match in libusb's list order. A device whose descriptor cannot be read is
  // skipped and does not end the scan.
  for (ssize_t i = 0; i < count && !stick; ++i) {
    libusb_device_descriptor d{};
    if (calls_.getDeviceDescriptor(list[i], &d) != LIBUSB_SUCCESS) continue;
    for (const UsbStickId& id : kAntUsbSticks) {
      if (d.idVendor == id.vendor && d.idProduct == id.product) {
        stick = list[i];
        id_ = id;
        break;
      }
    }
  }
  if (!stick) {
    // The list is freed with unreference set, since no device from it is kept on this path.
    calls_.freeDeviceList(list, 1);
    message_ = "Kein ANT-USB-Stick gefunden (0fcf:1008, 0fcf:1009). Ist er eingesteckt?";
    close();
    return TransportStatus::NoDevice;
  }
  // Read while the list still holds its reference to stick, so that deviceName can report them in
  // later messages.
  bus_ = calls_.getBusNumber(stick);
  address_ = calls_.getDeviceAddress(stick);
  const int opened = calls_.open(stick, &handle_);
  // findEndpoints needs stick, so it runs before the list is freed; when open failed, the
  // endpoints are not looked for at all.
  const bool endpoints = opened == LIBUSB_SUCCESS && findEndpoints(stick);
  calls_.freeDeviceList(list, 1);
  if (opened != LIBUSB_SUCCESS) {
    // Clears whatever open may have stored, so close does not close a handle that was never
    // opened.
    handle_ = nullptr;
    return fail(opened, "lässt sich nicht öffnen");
  }
  if (!endpoints) {
    message_ = deviceName() + ": keine Bulk-Endpunkte gefunden.";
    close();
    return TransportStatus::Protocol;
  }
  // Only a result of exactly 1 means a driver holds interface 0; 0 or a negative error code skip
  // detaching and go straight to claiming.
  if (calls_.kernelDriverActive(handle_, 0) == 1) {
    if (const int e = calls_.detachKernelDriver(handle_, 0); e != LIBUSB_SUCCESS) {
      return fail(e, "der Kerneltreiber gibt den Stick nicht frei");
    }
    // Remembered so that close attaches the driver again and the system gets the stick back after
    // the session.
    detached_ = true;
  }
  if (const int e = calls_.claimInterface(handle_, 0); e != LIBUSB_SUCCESS) {
    return fail(e, "die Schnittstelle lässt sich nicht belegen");
  }
  // Marks the interface for release in close.
  claimed_ = true;
  return TransportStatus::Ok;
}

// Reads the active configuration and scans the first alternate setting of interface 0 for bulk
// endpoints, keeping the last IN and the last OUT found and skipping other transfer types. Returns
// true only when both were found; the descriptor is freed on every path that obtained it.
bool UsbTransport::findEndpoints(libusb_device* device) {
  libusb_config_descriptor* config = nullptr;
  if (calls_.getActiveConfigDescriptor(device, &config) != LIBUSB_SUCCESS || !config) return false;
  in_ = out_ = 0;
  if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
    const libusb_interface_descriptor& alt = config->interface[0].altsetting[0];
    for (int i = 0; i < alt.bNumEndpoints; ++i) {
      const libusb_endpoint_descriptor& ep = alt.endpoint[i];
      if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) continue;
      if (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) {
        in_ = ep.bEndpointAddress;
        // The IN packet size sets the size of each read request; it is kept at 1 or more, so a
        // descriptor reporting 0 cannot make read ask for zero bytes.
        inPacket_ = std::max<std::uint16_t>(ep.wMaxPacketSize, 1);
      } else {
        out_ = ep.bEndpointAddress;
      }
    }
  }
  calls_.freeConfigDescriptor(config);
  return in_ != 0 && out_ != 0;
}

void UsbTransport::close() {
  // Cleanup happens only when there is a handle, in this order: the interface is released, then
  // the kernel driver is attached again, then the handle is closed.
  if (handle_) {
    if (claimed_) calls_.releaseInterface(handle_, 0);
    if (detached_) calls_.attachKernelDriver(handle_, 0);
    calls_.close(handle_);
  }
  handle_ = nullptr;
  claimed_ = detached_ = false;
  // Buffered bytes belong to the closed session and are dropped.
  pending_.clear();
  // exit comes last, after the handle that belongs to this context has been closed.
  if (context_) calls_.exit(context_);
  context_ = nullptr;
}

// Sends the buffer in as many bulk transfers as needed, each with a 1000 ms time-out, moving ahead
// by what each transfer reports as sent. On an error, bytes already sent stay sent and the status
// is returned without closing.
TransportStatus UsbTransport::write(const std::uint8_t* data, std::size_t size) {
  if (!handle_) return TransportStatus::NoDevice;
  std::size_t done = 0;
  while (done < size) {
    int sent = 0;
    const int e = calls_.bulkTransfer(handle_, out_, const_cast<unsigned char*>(data + done),
                                      static_cast<int>(size - done), &sent, 1000);
    // A negative count is taken as nothing sent.
    done += static_cast<std::size_t>(std::max(sent, 0));
    if (e != LIBUSB_SUCCESS) {
      const TransportStatus status = statusOf(e);
      message_ = deviceName() + ": Senden fehlgeschlagen: " + errorText(e) + ".";
      if (status == TransportStatus::NoDevice) message_ += " Der Stick wurde abgezogen.";
      return status;
    }
  }
  return TransportStatus::Ok;
}

// Hands out buffered bytes first and requests one full IN packet only when pending_ is empty. For
// example, with a 64-byte packet and capacity 10, one transfer fills pending_ with 64 bytes; this
// call returns 10, and the next six calls return the other 54 without touching USB.
TransportStatus UsbTransport::read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got, int timeoutMs) {
  got = 0;
  if (!handle_) return TransportStatus::NoDevice;
  if (pending_.empty()) {
    // A whole packet at a time: a shorter request could overflow.
    std::vector<std::uint8_t> packet(inPacket_);
    int received = 0;
    const int e = calls_.bulkTransfer(handle_, in_, packet.data(), static_cast<int>(packet.size()), &received,
                                      static_cast<unsigned>(std::max(timeoutMs, 1)));
    pending_.assign(packet.begin(), packet.begin() + std::clamp(received, 0, static_cast<int>(packet.size())));
    // An error that came with partial data is not reported here; the bytes that did arrive are
    // handed out.
    if (e != LIBUSB_SUCCESS && pending_.empty()) {
      const TransportStatus status = statusOf(e);
      // A time-out is an ordinary empty poll, so message_ is left untouched.
      if (status != TransportStatus::Timeout) {
        message_ = deviceName() + ": Empfang fehlgeschlagen: " + errorText(e) + ".";
        if (status == TransportStatus::NoDevice) message_ += " Der Stick wurde abgezogen.";
      }
      return status;
    }
  }
  // got can be 0 when capacity is 0 or when the transfer returned no bytes without an error; Ok is
  // still returned.
  got = std::min(capacity, pending_.size());
  std::copy(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(got), buffer);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(got));
  return TransportStatus::Ok;
}

}  // namespace alt::ant
