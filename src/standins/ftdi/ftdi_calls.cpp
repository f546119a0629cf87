/*
 * Builds the table of libftdi1 functions the adapter layer uses; each entry is a lambda that
 * forwards to a single libftdi or libusb call, and one shared instance of the table is handed out.
 */
#include "standins/ftdi/ftdi_calls.h"

#include <libusb.h>

namespace alt::ftdi {
namespace {

FtdiCalls makeSystemCalls() {
  FtdiCalls c;
  c.create = [] { return ftdi_new(); };
  c.destroy = [](ftdi_context* ctx) { ftdi_free(ctx); };
  c.findAll = [](ftdi_context* ctx, std::vector<FoundDevice>& found) {
    ftdi_device_list* list = nullptr;
    // Vendor and product 0: every id libftdi knows as an FTDI adapter.
    const int n = ftdi_usb_find_all(ctx, &list, 0, 0);
    // Devices are collected even when the search returned an error; the result n is only passed
    // back.
    for (ftdi_device_list* d = list; d; d = d->next) found.push_back({d->dev});
    // The list's references are given up with it; `release` gives up the ones taken here.
    for (FoundDevice& f : found) libusb_ref_device(f.device);
    ftdi_list_free(&list);
    return n;
  };
  c.release = [](std::vector<FoundDevice>& found) {
    for (FoundDevice& f : found) libusb_unref_device(f.device);
    found.clear();
  };
  // The buffer starts zeroed, so a failed string read yields an empty text. Only the product
  // description is asked for; manufacturer and serial are skipped.
  c.description = [](ftdi_context* ctx, libusb_device* dev, std::string& text) {
    char description[256] = {};
    const int rc = ftdi_usb_get_strings(ctx, dev, nullptr, 0, description, sizeof description, nullptr, 0);
    text = description;
    return rc;
  };
  c.open = [](ftdi_context* ctx, libusb_device* dev) { return ftdi_usb_open_dev(ctx, dev); };
  c.close = [](ftdi_context* ctx) { return ftdi_usb_close(ctx); };
  c.reset = [](ftdi_context* ctx) { return ftdi_usb_reset(ctx); };
  c.setBaudrate = [](ftdi_context* ctx, int baud) { return ftdi_set_baudrate(ctx, baud); };
  c.setLineProperty = [](ftdi_context* ctx, ftdi_bits_type b, ftdi_stopbits_type s, ftdi_parity_type p) {
    return ftdi_set_line_property(ctx, b, s, p);
  };
  c.setFlowControl = [](ftdi_context* ctx, int mode) { return ftdi_setflowctrl(ctx, mode); };
  c.setDtr = [](ftdi_context* ctx, int on) { return ftdi_setdtr(ctx, on); };
  c.setRts = [](ftdi_context* ctx, int on) { return ftdi_setrts(ctx, on); };
  // Writes the time-outs straight into the context's fields, where libftdi reads them; nothing
  // here can fail, so nothing is returned.
  c.setTimeouts = [](ftdi_context* ctx, int readMs, int writeMs) {
    ctx->usb_read_timeout = readMs;
    ctx->usb_write_timeout = writeMs;
  };
  c.readData = [](ftdi_context* ctx, unsigned char* buf, int size) { return ftdi_read_data(ctx, buf, size); };
  c.writeData = [](ftdi_context* ctx, const unsigned char* buf, int size) { return ftdi_write_data(ctx, buf, size); };
  c.flushInput = [](ftdi_context* ctx) { return ftdi_tciflush(ctx); };
  c.errorText = [](ftdi_context* ctx) { return std::string(ftdi_get_error_string(ctx)); };
  return c;
}

}  // namespace

const FtdiCalls& SystemFtdiCalls() {
  // Built once on the first call and kept for the rest of the process.
  static const FtdiCalls calls = makeSystemCalls();
  return calls;
}

}  // namespace alt::ftdi
