/*
 * Plays the XT computer at the far end of the radio. receive() logs each command burst, clears
 * anything still queued and queues the reply packets. next() hands the queued packets out one at a
 * time and applies each matching scenario fault once. Tour files are streamed from the requested
 * page to the file's end.
 */
#include "sim/ant/xt_computer.h"

namespace alt::sim {
namespace {

SimPacket packetOf(std::uint8_t code, std::initializer_list<std::uint8_t> rest = {}) {
  SimPacket p{};
  p[0] = code;
  std::size_t i = 1;
  for (std::uint8_t b : rest) p[i++] = b;
  return p;
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

XtComputer::XtComputer(const SimScenario& s)
    : id_(s.deviceId), files_(s.files), faults_(s.faults), silentAfter_(s.silentAfter) {}

// A file and index of -1 keep these replies out of reach of faults aimed at file packets.
void XtComputer::reply(std::initializer_list<SimPacket> packets) {
  std::size_t i = 0;
  for (const SimPacket& p : packets) {
    queue_.push_back({p, i == 0, i + 1 == packets.size(), -1, -1});
    ++i;
  }
}

// Sends from the page's first byte to the end of the file, not just one page. Example: a 128-byte
// file from page 1 gives nine data packets (0xA1..0xA9, 63 bytes) and an 0xE0 carrying the last
// byte. From page 0 it gives 18 data packets, with sequence 1..15 then 1..3, and an 0xE0 carrying
// two bytes.
void XtComputer::sendFile(std::uint16_t file, std::uint16_t page) {
  if (file >= files_.size() || std::size_t(page) * 64 >= files_[file].size()) {
    reply({packetOf(0x89)});
    return;
  }
  const std::vector<std::uint8_t>& bytes = files_[file];
  int index = 0;
  auto push = [&](const SimPacket& p, bool last) {
    // The header is index 0; a fault's packet number is matched against this index.
    queue_.push_back({p, index == 0, last, file, index});
    ++index;
  };
  push(packetOf(0xA0, {std::uint8_t(file), std::uint8_t(file >> 8), std::uint8_t(page), std::uint8_t(page >> 8)}),
       false);
  std::size_t at = std::size_t(page) * 64;
  int sequence = 1;
  for (; bytes.size() - at >= 7; at += 7) {
    SimPacket p{};
    p[0] = static_cast<std::uint8_t>(0xA0 + sequence);
    std::copy(bytes.begin() + at, bytes.begin() + at + 7, p.begin() + 1);
    push(p, false);
    sequence = sequence == 15 ? 1 : sequence + 1;
  }
  SimPacket end{};
  end[0] = 0xE0;
  std::copy(bytes.begin() + at, bytes.end(), end.begin() + 1);
  push(end, true);
}

void XtComputer::receive(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return;
  const std::uint8_t code = data[0];
  commands_.push_back(code);
  // With silentAfter_ at 0 the command is logged but not answered, and the queue is left
  // untouched.
  if (silentAfter_ == 0) return;
  // A new command ends whatever the computer was still sending.
  queue_.clear();
  switch (code) {
    case 0x00:
      reply({packetOf(0x80, {std::uint8_t(id_), std::uint8_t(id_ >> 8), std::uint8_t(id_ >> 16), std::uint8_t(id_ >> 24)})});
      break;
    case 0x08:
      id_ = data[1] | (data[2] << 8) | (data[3] << 16) | (std::uint32_t(data[4]) << 24);
      reply({packetOf(0x80, {data[1], data[2], data[3], data[4]})});
      break;
    case 0x01:
      reply({packetOf(0x81, {std::uint8_t(files_.size()), std::uint8_t(files_.size() >> 8)})});
      break;
    case 0x02: {
      const std::uint16_t file = le16(data + 1);
      if (file >= files_.size() || files_[file].size() < 26) {
        reply({packetOf(0x89)});
        break;
      }
      const std::vector<std::uint8_t>& f = files_[file];
      const std::uint16_t pages = static_cast<std::uint16_t>(f.size() / 64);
      reply({packetOf(0x82, {f[0], f[1], f[2], f[3], f[4], f[5], f[6]}),
             packetOf(0xC2, {std::uint8_t(pages), std::uint8_t(pages >> 8), f[15], f[16], f[17], f[18], f[19]})});
      break;
    }
    case 0x20:
      sendFile(le16(data + 1), le16(data + 3));
      break;
    case 0x04:
      files_.clear();
      reply({packetOf(0x84)});
      break;
    case 0x05:
      settingsBurst_.assign(data, data + size);
      settings_.clear();
      // Keeps bytes 1..7 of each 8-byte packet, so a 16-byte burst yields 14 settings bytes.
      for (std::size_t p = 0; p + 8 <= size; p += 8) settings_.insert(settings_.end(), data + p + 1, data + p + 8);
      reply({packetOf(0x85)});
      break;
    case 0x06:
      reply({packetOf(0x86)});
      break;
    default:
      break;  // 0x07 ends the communication: nothing more to say
  }
  // A positive count answers that many more commands, unknown ones included, before going silent.
  // A negative count never runs out.
  if (silentAfter_ > 0) --silentAfter_;
}

XtComputer::Output XtComputer::next() {
  Output out;
  if (queue_.empty()) return out;
  const Queued q = queue_.front();
  queue_.pop_front();
  out.packet = q.packet;
  out.first = q.first;
  out.last = q.last;
  // Data packets are counted as they leave the queue, so dropped ones count too. The 0xA0 header
  // and the 0xE0 end are not counted.
  if (q.file >= 0 && q.packet[0] > 0xA0 && q.packet[0] <= 0xAF) ++dataPackets_;
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    // A fault with a replyCode matches any packet with that code; otherwise it matches by file and
    // packet index. Only the first matching fault applies, and it is then removed.
    const bool hit = it->replyCode >= 0 ? it->replyCode == q.packet[0]
                                        : (it->file == q.file && it->packet == q.index);
    if (!hit) continue;
    out.kind = it->kind == SimFault::Kind::Drop        ? Output::Kind::Drop
               : it->kind == SimFault::Kind::Duplicate ? Output::Kind::Duplicate
                                                       : Output::Kind::BurstFail;
    faults_.erase(it);
    // The stick gives up on a failed burst; the computer stops sending it.
    if (out.kind == Output::Kind::BurstFail) queue_.clear();
    break;
  }
  return out;
}

}  // namespace alt::sim
