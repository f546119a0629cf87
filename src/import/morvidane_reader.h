#pragma once
// Tour files of the older PC software Morvidane (".tur"): numbered text lines (LF-ended; CR and
// zero bytes inside a line are dropped), a block of binary point records, then text lines again.
//
//   1 header ("MORVIDANE")   2 version ("0" refused, "3": 20-byte records, else 16-byte)
//   3, 4 -   5 tour name   6, 7 -   8 date   9 start "hh:mm"
//   10 k note lines ("0": one byte instead)   k notes   14 lines -   Energy ("Reserve": none)
//   28 lines -   n points
//   records: version 3: 4 bytes, n × 20 bytes of which the last may lack its final 3;
//            others: n × 16 bytes, then 1 byte
//   m markers, then per marker: seconds since the start, name up to ";"
//
// A record, little-endian: 0..2 seconds since the start, 4..6 distance in 10 m, 8..9 altitude
// (byte 9 of 251 or more: negative), 10 heart rate, 11 cadence, 12 temperature (above 100:
// value − 256).
//
// Every count is checked against the bytes that are there before it is used.
#include <string_view>

#include "import/tour_read_result.h"
#include "model/profile_records.h"

namespace alt {

inline constexpr char kMorvidaneMark[] = "MORVIDANE";

// Reads the file's bytes into `staged` (cleared) and hands the tour over there.
TourReadResult ReadMorvidaneTour(std::string_view bytes, TProfile& staged, const DecodeSettings& settings,
                                 IDecodeHost& host);

// The sample interval from the seconds parts (0..59) of the times of day of points 0..3: the first
// of the three steps that equals the next one, else 20. Steps are counted across a full minute.
int MorvidaneInterval(const int (&secondsParts)[4]);

}  // namespace alt
