#pragma once
// A ZEL5 raw dump with two short tours, for the command-line tool's dump commands.
#include <string>

#include "zel_dump_builder.h"

namespace alt::testing {

inline std::string TwoTourDump() {
  ZelDumpBuilder b(ZelForm::Zel5);
  for (int start : {0, 10}) {
    ZelTourSpec t;
    t.headerBlock = start;
    t.kind = 0x21;  // 5-second samples
    t.followMarker = true;
    t.hour = 8 + start / 10;
    t.blocks.resize(8);
    int k = 0;
    for (auto& blk : t.blocks) {
      for (auto& s : blk.samples) {
        s = ZelSample(2 + k % 3, k % 5 - 2, k % 4 == 0 ? 1 : 0);
        ++k;
      }
      blk.temperature = static_cast<std::uint8_t>(18 + start);
      blk.cadence = 70;
    }
    t.blocks.back().cadence = 20;
    b.addTour(t);
  }
  return b.build();
}

}  // namespace alt::testing
