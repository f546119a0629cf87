// `ImportXT` and `ConnectToXT`: the download windows over the link library, shown on the host's
// QApplication and owned by its window.
#include <QApplication>
#include <QWidget>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/special_folders.h"
#include "xtimport/exports/antlink_c_link.h"
#include "xtimport/exports/velmo_xt_import.h"
#include "xtimport/ui/xt_download_dialog.h"
#include "xtimport/ui/xt_service_dialog.h"

namespace {

// Copies `text` with its zero when it fits `capacity`.
bool give(const std::string& text, char* buffer, int capacity) {
  if (!buffer || capacity <= 0 || text.size() >= static_cast<std::size_t>(capacity)) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// One window at a time: both drive the one link of the process. A host that calls again from
// inside a running window gets 0.
struct WindowOpen {
  static inline bool open = false;
  bool taken;
  WindowOpen() : taken(!open) { open = true; }
  ~WindowOpen() {
    if (taken) open = false;
  }
};

const alt::SystemClock& systemClock() {
  static const alt::SystemClock clock;
  return clock;
}

}  // namespace

extern "C" {

VELMO_XT_EXPORT int ImportXT(void* hostWindow, const char* targetFolder, char* result, int resultCapacity,
                             const int32_t* hostRect, int language) {
  if (!haveWidgets() || !result || resultCapacity <= 0) return 0;
  const WindowOpen window;
  if (!window.taken) return 0;
  alt::XTDownloadDialog dialog(static_cast<QWidget*>(hostWindow), hostRect, language);
  alt::XTDownloadSession session(alt::AntlinkCLink(), systemClock(), dialog, language, alt::XTDownloadBaseFolder());
  dialog.attach(session);
  if (!dialog.run(session) || !session.succeeded()) return 0;
  const alt::XTImportResult packed = alt::PackXTImport(session, targetFolder ? targetFolder : "",
                                                       alt::SpecialFolder(alt::SpecialFolderKind::Personal));
  if (!packed.ok) return 0;
  return give(packed.archive.string(), result, resultCapacity) ? 1 : 0;
}

VELMO_XT_EXPORT int ConnectToXT(void* hostWindow, int, char* result, int resultCapacity, const int32_t* hostRect,
                                int language) {
  if (!haveWidgets() || !result || resultCapacity <= 0) return 0;
  const WindowOpen window;
  if (!window.taken) return 0;
  alt::XTServiceDialog dialog(static_cast<QWidget*>(hostWindow), hostRect, language);
  alt::XTServiceSession session(alt::AntlinkCLink(), systemClock(), dialog, language, alt::XTDownloadBaseFolder());
  dialog.attach(session);
  if (!dialog.run(session) || !session.succeeded()) return 0;
  return give(session.firstDownload().string(), result, resultCapacity) ? 1 : 0;
}

VELMO_XT_EXPORT void CloseXT(void) { alt::CloseAntlinkCLink(); }

}  // extern "C"
