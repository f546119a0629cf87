/*
 * Answers ZEL memory read requests on a descriptor. Incoming bytes collect in a buffer, and the
 * first "RD" found starts a request. Each request that decodes gets the encoded memory image,
 * altered as the faults ask. The loop ends when the line closes, on a poll or write error, or when
 * stop is set.
 */
#include "sim/zel/zel_computer_sim.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "standins/velmoimport/zel_memory_link.h"

namespace alt::sim {
namespace {

// Retries after EINTR and after partial writes. An error or a write of zero bytes returns false.
bool writeAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int ServeZelMemory(int fd, const std::string& memory, const std::atomic<bool>& stop, ZelComputerFaults faults) {
  std::string request;
  int answered = 0;
  char chunk[64];
  while (!stop) {
    pollfd pfd{fd, POLLIN, 0};
    // The 50 ms timeout lets the loop see stop even when no bytes arrive.
    const int ready = ::poll(&pfd, 1, 50);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0 && errno == EIO) {  // no one holds the other side of a pseudo-terminal yet
      ::usleep(20000);
      continue;
    }
    if (n <= 0) break;
    request.append(chunk, static_cast<std::size_t>(n));
    // A line may carry noise before a request: look for one anywhere in what arrived.
    const std::size_t at = request.find("RD");
    if (at == std::string::npos || request.size() < at + 3) {
      // A long noisy buffer is cut to its last two bytes, so an "RD" split across reads is still
      // found.
      if (request.size() > 64) request.erase(0, request.size() - 2);
      continue;
    }
    const bool valid = zellink::DecodeRequest(std::string_view(request).substr(at)).has_value();
    // The request's three bytes are consumed whether or not they decoded.
    request.erase(0, at + 3);
    if (!valid || faults.silent) continue;
    std::string reply = zellink::EncodeReply(memory);
    if (faults.wrongSum) reply.back() = static_cast<char>(reply.back() + 1);
    if (faults.cutAfter >= 0 && static_cast<std::size_t>(faults.cutAfter) < reply.size())
      reply.resize(static_cast<std::size_t>(faults.cutAfter));
    if (!writeAll(fd, reply.data(), reply.size())) break;
    ++answered;
  }
  return answered;
}

}  // namespace alt::sim
