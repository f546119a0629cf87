#pragma once
// The C functions of an ANT interface library as the link library binds them by name. Our own
// interface libraries (serial/USB stick, simulated stick) export exactly these.
//
// Callbacks: the library writes the message into the buffer given with the callback, then calls
// it. Response function: messageId 0x40 with buffer = channel, responded message id, code; or the
// id of a requested message with its content. Channel event function: buffer = channel, then the
// 8 payload bytes for data events (11 acknowledged/broadcast data, 12 burst packet).
#include <cstddef>
#include <cstdint>

extern "C" {
typedef bool (*AntResponseFunc)(unsigned char channel, unsigned char messageId);
typedef bool (*AntChannelEventFunc)(unsigned char channel, unsigned char event);

typedef bool (*AntInitFn)(unsigned char usbDevice, unsigned int baud);
typedef void (*AntCloseFn)(void);
typedef void (*AntAssignResponseFunctionFn)(AntResponseFunc func, unsigned char* buffer);
typedef void (*AntAssignChannelEventFunctionFn)(unsigned char channel, AntChannelEventFunc func,
                                                unsigned char* buffer);
typedef bool (*AntChannelFn)(unsigned char channel);
typedef bool (*AntAssignChannelFn)(unsigned char channel, unsigned char type, unsigned char network);
typedef bool (*AntSetChannelIdFn)(unsigned char channel, unsigned short deviceNumber, unsigned char deviceType,
                                  unsigned char transmissionType);
typedef bool (*AntSetChannelPeriodFn)(unsigned char channel, unsigned short period);
typedef bool (*AntSetChannelRFFreqFn)(unsigned char channel, unsigned char frequency);
typedef bool (*AntSetNetworkKeyFn)(unsigned char network, const unsigned char* key);
typedef bool (*AntRequestMessageFn)(unsigned char channel, unsigned char messageId);
typedef bool (*AntSendBurstTransferFn)(unsigned char channel, const unsigned char* data, unsigned short packets);
typedef bool (*AntSetChannelSearchTimeoutFn)(unsigned char channel, unsigned char timeout);
typedef bool (*AntSetTransmitPowerFn)(unsigned char power);
typedef bool (*AntNoArgFn)(void);
typedef bool (*AntSendDataFn)(unsigned char channel, const unsigned char* data);
typedef bool (*AntSetCWTestModeFn)(unsigned char power, unsigned char frequency);

// Optional extras of our own libraries: which stick to use ("usb", a tty path, "sim[:script]")
// and the reason of the last failure as a text for the user.
typedef bool (*AntSelectPortFn)(const char* port);
typedef unsigned int (*AntLastErrorFn)(char* buffer, unsigned int capacity);
}

namespace alt::ant {

// Callback buffers hold the largest message the libraries pass on.
constexpr std::size_t kCallbackBufferSize = 41;

// The 21 names that must all be present.
inline constexpr const char* kInterfaceFunctionNames[21] = {
    "_ANT_Init",
    "_ANT_Close",
    "_ANT_AssignResponseFunction",
    "_ANT_AssignChannelEventFunction",
    "_ANT_UnAssignChannel",
    "_ANT_AssignChannel",
    "_ANT_SetChannelId",
    "_ANT_SetChannelPeriod",
    "_ANT_SetChannelRFFreq",
    "_ANT_SetNetworkKey",
    "_ANT_OpenChannel",
    "_ANT_CloseChannel",
    "_ANT_RequestMessage",
    "_ANT_SendBurstTransfer",
    "_ANT_SetChannelSearchTimeout",
    "_ANT_SetTransmitPower",
    "_ANT_ResetSystem",
    "_ANT_SendBroadcastData",
    "_ANT_SendAcknowledgedData",
    "_ANT_InitCWTestMode",
    "_ANT_SetCWTestMode",
};

inline constexpr const char* kSelectPortName = "ANT_SelectPort";
inline constexpr const char* kLastErrorName = "ANT_GetLastError";

}  // namespace alt::ant
