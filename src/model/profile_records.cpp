/*
 * Each constructor sizes every per-point channel to kProfileSlots once, so indices 0..25000 are
 * valid from the start and nothing grows while points are read. The marker arrays of TDKPType are
 * fixed-size members and need no sizing. THRMType has fewer channels than the two series: it has
 * no day seconds, surface, symbol or power.
 */
#include "model/profile_records.h"

namespace alt {

TDKPType::TDKPType()
    : Distance(kProfileSlots),
      Altitude(kProfileSlots),
      TimeText(kProfileSlots),
      DaySeconds(kProfileSlots),
      Pulse(kProfileSlots),
      Temperature(kProfileSlots),
      Speed(kProfileSlots),
      Surface(kProfileSlots),
      Symbol(kProfileSlots),
      PointLabel(kProfileSlots),
      Cadence(kProfileSlots),
      Power(kProfileSlots) {}

THRMType::THRMType()
    : PointLabel(kProfileSlots),
      Distance(kProfileSlots),
      Altitude(kProfileSlots),
      TimeText(kProfileSlots),
      Pulse(kProfileSlots),
      Speed(kProfileSlots),
      Temperature(kProfileSlots),
      Cadence(kProfileSlots) {}

TDKP2Type::TDKP2Type()
    : Distance(kProfileSlots),
      Altitude(kProfileSlots),
      TimeText(kProfileSlots),
      DaySeconds(kProfileSlots),
      Pulse(kProfileSlots),
      PointLabel(kProfileSlots),
      Temperature(kProfileSlots),
      Speed(kProfileSlots),
      Surface(kProfileSlots),
      Symbol(kProfileSlots),
      Cadence(kProfileSlots),
      Power(kProfileSlots) {}

}  // namespace alt
