#pragma once
// What the simulated stick and computer do: the computer's id and tours, the network it is on,
// and the faults to inject. Written by tests in code or read from a small script:
//
//   id 4711                      computer's id (0: it asks to be given one)
//   key 0123456789abcdef         the network key the computer listens on (any key when absent)
//   time_scale 10                real-time mode runs this many times faster than the radio
//   tour 2024-05-05 08:30:00 300 a generated tour: date, start time, records [, minimum bytes]
//   file /path/tour.dat          a tour file read from disk
//   drop file 1 packet 20        faults, each fires once: lose a packet of a file transfer,
//   drop reply 0x81              lose the next reply with this code,
//   duplicate file 1 packet 20   pass a packet twice,
//   burst_fail file 2 packet 99  the stick reports a failed burst (event 4) there,
//   tx_fail 2                    the next host bursts fail (event 6),
//   absent                       the computer is out of range (search time-out),
//   silent_after 3               it answers three commands, then nothing,
//   no_stick                     no stick plugged in
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace alt::sim {

struct SimFault {
  enum class Kind { Drop, Duplicate, BurstFail };
  Kind kind = Kind::Drop;
  int file = -1;             // a packet of this file's transfer ...
  int packet = -1;           // ... counted from its 0xA0 packet
  int replyCode = -1;        // or the next reply with this code
};

struct SimScenario {
  std::uint32_t deviceId = 0;
  std::optional<std::array<std::uint8_t, 8>> key;
  double timeScale = 1.0;
  std::vector<std::vector<std::uint8_t>> files;
  std::vector<SimFault> faults;
  int txFailures = 0;
  bool absent = false;
  int silentAfter = -1;
  bool noStick = false;
};

// The scenario of `text`; nullopt with `error` ("Zeile N: ...") on a line it does not understand.
std::optional<SimScenario> parseScenario(const std::string& text, std::string* error);
// The scenario of a script file.
std::optional<SimScenario> loadScenarioFile(const std::string& path, std::string* error);
// Three small tours of recent days, for a demo without hardware.
SimScenario demoScenario();

}  // namespace alt::sim
