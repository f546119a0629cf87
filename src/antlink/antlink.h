#pragma once
// The C interface of the ANT link library (libantlink.so). Results: 16 accepted, 17 computer not
// linked, 18 already initialised, 19 not initialised, 20 ANT interface library missing or
// incomplete, 21 start or open failed, 23 file, 24 busy, 25 no free channel, 26 unknown device id.
// Every function that fills a caller's buffer is told its capacity.
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The host's event callback: (device id, event code); its result is ignored.
typedef int64_t (*AntlinkEventCallback)(uint32_t deviceId, int32_t event);

int DLL_init(AntlinkEventCallback callback, unsigned char* exchange, unsigned int exchangeCapacity);
void DLL_close(void);
int pairing_request(void);
int request_record_number(uint32_t deviceId);
// `header` receives the 10-byte header record at event 4 (at most `headerCapacity` bytes).
int request_file_header(uint32_t deviceId, uint16_t fileNumber, unsigned char* header, unsigned int headerCapacity);
int request_file(uint32_t deviceId, uint16_t fileNumber);
int delete_all_file(uint32_t deviceId);
// `settings`: the packed settings record (34 bytes).
int transfer_setting(uint32_t deviceId, const unsigned char* settings, unsigned int size);
int end_comm(uint32_t deviceId);
// Percent received; a result above 100 is a refusal whose low 16 bits are 17 or 26.
int file_percentage(uint32_t deviceId);
// Copies "profile_dir" with its terminating zero; false when it does not fit `length` bytes.
bool get_profile_path(char* buffer, unsigned int length);
bool change_profile_path(const char* path);

// Before DLL_init: the ANT interface library (absolute file name), the stick ("usb", a tty path,
// "sim[:SCRIPT]") and the network key (16 hexadecimal digits) for this process instead of the
// settings; a null argument keeps the setting. 16, or 21 for a malformed key.
int antlink_use_interface(const char* library, const char* port, const char* networkKey);
// Why the last call failed, for the user; the full length of the text.
unsigned int antlink_last_error(char* buffer, unsigned int capacity);

#ifdef __cplusplus
}
#endif
