/*
 * Downloads every tour from an XT device through an ANT link library loaded at run time, then
 * packs them into Connect.daz. RunXTDownload parses the arguments, loads libantlink.so from the
 * program folder, creates a temporary folder and selects the interface. It then starts the library
 * with onEvent as its callback. downloadAll pairs, reads the device id and the tour count and
 * requests each tour, waiting on the events that onEvent queues in the shared Events. Afterwards
 * the library's former profile path is set back and the device's folder is packed; on failure the
 * partial data stays and its path is printed.
 */
#include "shell/cli_xt_download.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>

#include "antlink/antlink.h"
#include "xtimport/xt_archive.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// The link library's result for an accepted call; each call's result is compared against it.
constexpr int kAccepted = 16;

// Events from the link library arrive on its thread; the download waits for them here.
struct Events {
  std::mutex mutex;
  std::condition_variable arrived;
  // Each event code comes with a copy of the first 32 bytes of the exchange buffer, taken when the
  // event arrived. A later event therefore cannot overwrite the data of one not yet read.
  std::deque<std::pair<int, std::array<unsigned char, 32>>> queue;
  // Its address and size are passed to the library's init.
  std::array<unsigned char, 264> exchange{};
};

// A function-local static, so the callback, which gets no context pointer, reaches the same queue
// as the waiting download.
Events& events() {
  static Events e;
  return e;
}

// Runs on the link library's thread. It copies the head of the exchange buffer under the lock,
// queues the event and wakes every waiter. The first parameter is ignored, and 0 is returned to
// the library.
int64_t onEvent(uint32_t, int32_t event) {
  Events& e = events();
  std::lock_guard lock(e.mutex);
  std::array<unsigned char, 32> head;
  std::memcpy(head.data(), e.exchange.data(), head.size());
  e.queue.emplace_back(event, head);
  e.arrived.notify_all();
  return 0;
}

struct Antlink {
  void* handle = nullptr;
  decltype(&::DLL_init) init = nullptr;
  decltype(&::DLL_close) close = nullptr;
  decltype(&::pairing_request) pairing = nullptr;
  decltype(&::request_record_number) recordNumber = nullptr;
  decltype(&::request_file) requestFile = nullptr;
  decltype(&::end_comm) endComm = nullptr;
  decltype(&::file_percentage) percentage = nullptr;
  decltype(&::get_profile_path) profilePath = nullptr;
  decltype(&::change_profile_path) changeProfilePath = nullptr;
  decltype(&::antlink_use_interface) useInterface = nullptr;
  decltype(&::antlink_last_error) lastError = nullptr;

  // Prefers the library's own last-error text and falls back to a generic message when that is
  // empty; the numeric result is appended in both cases.
  std::string error(int result) const {
    char text[600] = {};
    if (lastError) lastError(text, sizeof text);
    std::string message = *text ? text : "Die ANT-Verbindung meldet einen Fehler.";
    return message + " (Ergebnis " + std::to_string(result) + ")";
  }
};

fs::path programFolder() {
  std::error_code ec;
  // Resolves the running executable through /proc; when that link cannot be read, the current
  // directory is used instead.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

template <typename F>
bool bind(void* handle, const char* name, F& target) {
  // A missing symbol leaves `target` null and returns false.
  target = reinterpret_cast<F>(dlsym(handle, name));
  return target != nullptr;
}

std::optional<Antlink> loadAntlink(const fs::path& file, std::string& error) {
  Antlink a;
  // RTLD_NOW resolves every symbol at load time, so an incomplete library fails here and not
  // during the download. RTLD_LOCAL keeps its symbols private.
  a.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!a.handle) {
    const char* why = dlerror();
    error = "Die ANT-Bibliothek " + file.string() + " kann nicht geladen werden: " + (why ? why : "");
    return std::nullopt;
  }
  // The && chain stops at the first symbol that is missing.
  const bool all = bind(a.handle, "DLL_init", a.init) && bind(a.handle, "DLL_close", a.close) &&
                   bind(a.handle, "pairing_request", a.pairing) &&
                   bind(a.handle, "request_record_number", a.recordNumber) &&
                   bind(a.handle, "request_file", a.requestFile) && bind(a.handle, "end_comm", a.endComm) &&
                   bind(a.handle, "file_percentage", a.percentage) &&
                   bind(a.handle, "get_profile_path", a.profilePath) &&
                   bind(a.handle, "change_profile_path", a.changeProfilePath) &&
                   bind(a.handle, "antlink_use_interface", a.useInterface) &&
                   bind(a.handle, "antlink_last_error", a.lastError);
  if (!all) {
    error = "Der ANT-Bibliothek " + file.string() + " fehlen Funktionen.";
    return std::nullopt;
  }
  return a;
}

struct Arguments {
  std::string port, folder, key;
};

// Options start after "xt download", and each needs a following value. A trailing "--port" without
// a value is therefore reported as an unknown parameter. A repeated option keeps its last value.
std::optional<Arguments> parse(const std::vector<std::string>& args, std::ostream& err) {
  Arguments a;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--port" && hasValue) a.port = args[++i];
    else if (arg == "-o" && hasValue) a.folder = args[++i];
    else if (arg == "--key" && hasValue) a.key = args[++i];
    else {
      err << "xt download: unbekannter Parameter " << arg << "\n" << kXTDownloadUsage;
      return std::nullopt;
    }
  }
  if (a.port.empty() || a.folder.empty()) {
    err << "xt download erwartet --port PORT und -o ORDNER.\n" << kXTDownloadUsage;
    return std::nullopt;
  }
  return a;
}

// rfind at position 0 matches only at the start, making this a prefix test for "sim:SCRIPT".
bool isSimPort(const std::string& port) { return port == "sim" || port.rfind("sim:", 0) == 0; }

// One download session: the link library running, events arriving.
class Download {
 public:
  explicit Download(std::ostream& err) : err_(err) {}

  // The next event among `wanted`, or a link loss (2, 6), or 0 after `limit`. While waiting,
  // `tick` runs every 100 ms (the progress bar).
  int wait(std::initializer_list<int> wanted, std::chrono::seconds limit, const std::function<void()>& tick = {}) {
    Events& e = events();
    const auto end = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(e.mutex);
    while (true) {
      while (!e.queue.empty()) {
        const auto [event, exchange] = e.queue.front();
        e.queue.pop_front();
        // Discarded events overwrite this too. It holds the data of the returned event only
        // because the return follows at once.
        exchange_ = exchange;
        if (event == 2 || event == 6) return event;
        for (int w : wanted) {
          if (w == event) return event;
        }
      }
      if (std::chrono::steady_clock::now() >= end) return 0;
      e.arrived.wait_for(lock, 100ms);
      if (tick) {
        lock.unlock();
        tick();
        lock.lock();
      }
    }
  }
  // The file name an event 5 carries.
  std::string exchangeText() const {
    // Reads up to the first zero byte and no more than the 32 saved bytes, so a name without a
    // terminator stays inside the buffer.
    return std::string(reinterpret_cast<const char*>(exchange_.data()), strnlen(reinterpret_cast<const char*>(exchange_.data()), exchange_.size()));
  }
  std::uint32_t exchangeWord() const {
    // Little-endian: bytes 01 02 00 00 give 0x0201 = 513.
    return exchange_[0] | (exchange_[1] << 8) | (exchange_[2] << 16) | (std::uint32_t(exchange_[3]) << 24);
  }

  void progress(int tour, int tours, int percent) {
    const int width = 30;
    // With width 30, 50 % fills 15 cells; the percentage is clamped to 0..100 so the bar keeps its
    // width. The leading \r redraws the same terminal line.
    const int filled = std::clamp(percent, 0, 100) * width / 100;
    err_ << "\rTour " << tour << '/' << tours << " [" << std::string(filled, '#') << std::string(width - filled, '-')
         << "] " << std::clamp(percent, 0, 100) << " %" << std::flush;
  }

 private:
  std::ostream& err_;
  std::array<unsigned char, 32> exchange_{};
};

const char* lossText(int event) {
  return event == 6 ? "Die Verbindung zum XT-Gerät ist abgerissen." : "Kein XT-Gerät gefunden (Zeitüberschreitung).";
}

// Pairs, counts and downloads into the link library's folder; the device id, or 0 with `error`.
std::uint32_t downloadAll(Antlink& a, Download& d, const fs::path& folder, int& tours, std::string& error,
                          std::ostream& err) {
  // The steps must come in this order. First pair, then wait for event 11, which carries the
  // device id. Next ask for the record number and wait for event 3, which carries the tour count.
  // Finally request each tour and wait for 5 (file written) or 10 (not available).
  int result = a.pairing();
  if (result != kAccepted) {
    error = a.error(result);
    return 0;
  }
  err << "Suche XT-Gerät ...\n";
  int event = d.wait({11}, 400s);
  if (event != 11) {
    error = event ? lossText(event) : "Kein XT-Gerät gefunden.";
    return 0;
  }
  const std::uint32_t id = d.exchangeWord();
  err << "Verbunden mit XT-Gerät " << id << ".\n";
  if ((result = a.recordNumber(id)) != kAccepted || (event = d.wait({3}, 400s)) != 3) {
    error = result != kAccepted ? a.error(result) : event ? lossText(event) : "Das XT-Gerät antwortet nicht.";
    return 0;
  }
  // Only the low 16 bits carry the count: a word 0x00020005 gives 5 tours.
  tours = static_cast<int>(d.exchangeWord() & 0xFFFF);
  if (tours == 0) {
    error = "Keine Tourendaten vorhanden!";
    return 0;
  }
  for (int k = 0; k < tours; ++k) {
    // A tour that arrives empty is asked for again, three times at most.
    for (int attempt = 0;; ++attempt) {
      // Each request starts a wait of up to 600 s for this tour.
      if ((result = a.requestFile(id, static_cast<std::uint16_t>(k))) != kAccepted) {
        error = a.error(result);
        return 0;
      }
      d.progress(k + 1, tours, 0);
      event = d.wait({5, 10}, 600s, [&] { d.progress(k + 1, tours, a.percentage(id)); });
      if (event != 5) {
        err << '\n';
        error = event == 10 ? "Tour " + std::to_string(k + 1) + " ist auf dem XT-Gerät nicht verfügbar."
                : event     ? lossText(event)
                            : "Das XT-Gerät antwortet nicht.";
        return 0;
      }
      std::error_code ec;
      // The library writes into <folder>/<id>/<name from event 5>; a missing file or one of size
      // zero counts as an empty arrival.
      const auto size = fs::file_size(folder / std::to_string(id) / d.exchangeText(), ec);
      if (!ec && size > 0) break;
      // attempt runs from 0 to 3, so a tour is requested up to four times in all.
      if (attempt == 3) {
        err << '\n';
        error = "Tour " + std::to_string(k + 1) + " kommt leer an.";
        return 0;
      }
    }
    d.progress(k + 1, tours, 100);
    err << '\n';
  }
  return id;
}

}  // namespace

int RunXTDownload(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<Arguments> given = parse(args, err);
  if (!given) return kExitUsage;
  const fs::path libraries = programFolder();
  std::string error;
  std::optional<Antlink> loaded = loadAntlink(libraries / "libantlink.so", error);
  if (!loaded) {
    err << error << '\n';
    return kExitFailed;
  }
  Antlink& a = *loaded;

  std::error_code ec;
  const fs::path target = fs::absolute(given->folder);
  // Also succeeds when the folder already exists; ec is set only on a real failure.
  fs::create_directories(target, ec);
  if (ec) {
    err << "Der Ordner " << target.string() << " kann nicht angelegt werden: " << ec.message() << '\n';
    return kExitFailed;
  }
  // Tours go to a folder of their own beside the archive until all of them are in.
  std::string pattern = (target / "XT2007-Download.XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    err << "In " << target.string() << " kann nicht geschrieben werden: " << std::strerror(errno) << '\n';
    return kExitFailed;
  }
  const fs::path downloads = pattern;

  const bool sim = isSimPort(given->port);
  const fs::path interface = libraries / (sim ? "libant_sim.so" : "libANT_Interface.so");
  // The simulated computer listens on any key unless its script names one.
  const std::string key = !given->key.empty() ? given->key : sim ? "0000000000000000" : "";
  // A null key leaves the choice to the interface. Any refusal here is reported as a malformed key
  // with exit code 2, and the empty temporary folder is removed.
  if (a.useInterface(interface.c_str(), given->port.c_str(), key.empty() ? nullptr : key.c_str()) != kAccepted) {
    err << "Der Netzwerkschlüssel muss aus 16 Hexadezimalziffern bestehen.\n";
    fs::remove(downloads, ec);
    return kExitUsage;
  }
  {
    // Clears leftover events before the library starts, so none of them is taken for an answer in
    // this session.
    std::lock_guard lock(events().mutex);
    events().queue.clear();
  }
  int result = a.init(&onEvent, events().exchange.data(), static_cast<unsigned>(events().exchange.size()));
  if (result != kAccepted) {
    err << a.error(result) << '\n';
    fs::remove(downloads, ec);
    return kExitFailed;
  }
  // The link library's download folder is borrowed for this run (its start has written the
  // default when there was none) and given back afterwards.
  char previous[4096] = {};
  // The former path is written back only when the library reported one.
  const bool hadPrevious = a.profilePath(previous, sizeof previous);
  a.changeProfilePath(downloads.c_str());
  auto restore = [&] {
    if (hadPrevious) a.changeProfilePath(previous);
  };
  Download d(err);
  int tours = 0;
  const std::uint32_t id = downloadAll(a, d, downloads, tours, error, err);
  // The session is ended only after a complete download; event 9 is awaited for up to 30 s and its
  // result is not checked.
  if (id != 0 && a.endComm(id) == kAccepted) d.wait({9}, 30s);
  a.close();
  restore();
  if (id == 0) {
    err << error << '\n';
    // An empty temporary folder is removed; one that holds partial tours is kept and its path is
    // printed.
    if (fs::is_empty(downloads, ec)) fs::remove(downloads, ec);
    else err << "Bereits geladene Daten liegen in " << downloads.string() << ".\n";
    return kExitFailed;
  }

  const fs::path archive = target / "Connect.daz";
  // Only the device's subfolder is packed into the archive.
  const XTArchiveBuild built = PackXTDownloadFolder(downloads / std::to_string(id), archive);
  if (!built.ok) {
    err << built.message << "\nDie geladenen Touren liegen in " << (downloads / std::to_string(id)).string()
        << ".\n";
    return kExitFailed;
  }
  if (!built.warning.empty()) err << built.warning << '\n';
  fs::remove(downloads, ec);  // only when empty
  // Prints, for example, "…/Connect.daz: 1 Tour" or "…/Connect.daz: 3 Touren".
  out << archive.string() << ": " << built.entries << (built.entries == 1 ? " Tour\n" : " Touren\n");
  return 0;
}

}  // namespace alt
