#pragma once
// Numbers of the link library: its result codes, the host events, the link and command states of
// a channel, the XT packet codes and the ANT message and event numbers of the interface library.
#include <cstdint>

namespace alt::ant {

// Results of the exported functions.
enum Result : int {
  kAccepted = 16,
  kNotLinked = 17,
  kAlreadyInitialised = 18,
  kNotInitialised = 19,
  kLibraryMissing = 20,
  kStartFailed = 21,
  kFileFailed = 23,
  kBusy = 24,
  kNoChannel = 25,
  kUnknownId = 26,
};

// Events to the host (second argument of its callback).
enum HostEvent : int {
  kEvIdAssigned = 1,
  kEvNoLink = 2,
  kEvRecordNumber = 3,
  kEvFileHeader = 4,
  kEvFileReceived = 5,
  kEvLinkLost = 6,
  kEvAllDeleted = 7,
  kEvSettingsSent = 8,
  kEvReleased = 9,
  kEvFileNotAvailable = 10,
  kEvLinked = 11,
  kEvOtherComputer = 12,
};

// Link state of a channel: configuration requests and their confirmations, then the protocol.
namespace link {
constexpr int kFree = 0;
constexpr int kCloseRequested = 1;
constexpr int kReleaseRequested = 7;
constexpr int kAssignRequested = 9;
constexpr int kIdRequested = 11;
constexpr int kPeriodRequested = 13;
constexpr int kVersionRequested = 15;
constexpr int kRfRequested = 17;
constexpr int kOpenRequested = 19;
constexpr int kSearching = 20;
constexpr int kIdle = 21;
constexpr int kSent = 22;
constexpr int kWaiting = 23;
}  // namespace link

// The protocol command in progress on a channel.
namespace command {
constexpr int kNone = 0;
constexpr int kPair = 1;
constexpr int kAssignId = 2;
constexpr int kRecordNumber = 3;
constexpr int kFileHeader = 4;
constexpr int kFileRequest = 5;
constexpr int kDeleteAll = 6;
constexpr int kSettings = 8;
constexpr int kReceiving = 9;
constexpr int kEnd = 10;
}  // namespace command

// Byte 0 of the packets the program sends.
namespace out {
constexpr std::uint8_t kPair = 0x00;
constexpr std::uint8_t kRecordNumber = 0x01;
constexpr std::uint8_t kFileHeader = 0x02;
constexpr std::uint8_t kDeleteAll = 0x04;
constexpr std::uint8_t kSettings = 0x05;
constexpr std::uint8_t kKeepLink = 0x06;
constexpr std::uint8_t kEnd = 0x07;
constexpr std::uint8_t kAssignId = 0x08;
constexpr std::uint8_t kFileRequest = 0x20;
constexpr std::uint8_t kSettingsLast = 0x45;
}  // namespace out

// Byte 0 of the packets the computer sends.
namespace in {
constexpr std::uint8_t kId = 0x80;
constexpr std::uint8_t kRecordNumber = 0x81;
constexpr std::uint8_t kHeaderFirst = 0x82;
constexpr std::uint8_t kHeaderSecond = 0xC2;
constexpr std::uint8_t kDeleted = 0x84;
constexpr std::uint8_t kSettingsReceived = 0x85;
constexpr std::uint8_t kIdleNote = 0x86;
constexpr std::uint8_t kEnds = 0x87;
constexpr std::uint8_t kNotAvailable = 0x89;
constexpr std::uint8_t kRestart = 0xA0;
constexpr std::uint8_t kDataLast = 0xAF;
constexpr std::uint8_t kEndOfData = 0xE0;
}  // namespace in

// ANT serial message ids (also the "message id" of configuration responses).
namespace msg {
constexpr std::uint8_t kEventOnChannel = 0x01;  // message id of a channel event inside 0x40
constexpr std::uint8_t kVersion = 0x3E;
constexpr std::uint8_t kChannelResponse = 0x40;
constexpr std::uint8_t kUnassign = 0x41;
constexpr std::uint8_t kAssign = 0x42;
constexpr std::uint8_t kPeriod = 0x43;
constexpr std::uint8_t kSearchTimeout = 0x44;
constexpr std::uint8_t kRfFrequency = 0x45;
constexpr std::uint8_t kNetworkKey = 0x46;
constexpr std::uint8_t kTransmitPower = 0x47;
constexpr std::uint8_t kCwTest = 0x48;
constexpr std::uint8_t kReset = 0x4A;
constexpr std::uint8_t kOpen = 0x4B;
constexpr std::uint8_t kClose = 0x4C;
constexpr std::uint8_t kRequest = 0x4D;
constexpr std::uint8_t kBroadcast = 0x4E;
constexpr std::uint8_t kAcknowledged = 0x4F;
constexpr std::uint8_t kBurst = 0x50;
constexpr std::uint8_t kChannelId = 0x51;
constexpr std::uint8_t kCwInit = 0x53;
constexpr std::uint8_t kCapabilities = 0x54;
constexpr std::uint8_t kStartup = 0x6F;
}  // namespace msg

// Response codes inside a 0x40 message.
namespace response {
constexpr std::uint8_t kNoError = 0x00;
constexpr std::uint8_t kWrongState = 0x15;
constexpr std::uint8_t kTransferInProgress = 0x1F;
constexpr std::uint8_t kInvalidMessage = 0x28;
}  // namespace response

// Channel events as the interface library reports them.
namespace event {
constexpr std::uint8_t kSearchTimeout = 1;
constexpr std::uint8_t kTransmit = 3;
constexpr std::uint8_t kBurstReceiveFailed = 4;
constexpr std::uint8_t kTransferDone = 5;
constexpr std::uint8_t kTransferFailed = 6;
constexpr std::uint8_t kClosed = 7;
constexpr std::uint8_t kTransferStart = 10;
constexpr std::uint8_t kDataReceived = 11;
constexpr std::uint8_t kBurstPacket = 12;
}  // namespace event

// Radio parameters of the XT computers.
constexpr std::uint8_t kDeviceType = 0x88;  // device type 8 with the pairing bit
constexpr std::uint8_t kTransmissionType = 1;
constexpr std::uint16_t kChannelPeriod = 4096;  // 32768 / 4096 = 8 messages per second
constexpr std::uint8_t kRfFrequency = 57;       // 2457 MHz
constexpr std::uint8_t kChannelType = 0;        // bidirectional receive
constexpr std::uint8_t kNetwork = 0;
constexpr std::uint8_t kUsbDevice = 0;
constexpr unsigned kBaud = 57600;
constexpr int kChannels = 4;

// A computer holds at most this many bytes of tours (1918 pages of 64 bytes).
constexpr std::uint32_t kDeviceMemory = 122752;
constexpr std::uint32_t kPageSize = 64;

// Timers of a channel, in milliseconds.
constexpr long long kResendMs = 5000;
constexpr long long kKeepLinkMs = 30000;
constexpr long long kInactivityMs = 300000;

}  // namespace alt::ant
