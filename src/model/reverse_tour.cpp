/*
 * Reverses the first LastIndex + 1 entries of the chosen channels in place and mirrors distances
 * and marker positions about the last point's distance. For example, distances 0, 2, 5 become 5,
 * 2, 0 and then 0, 3, 5.
 */
#include "model/reverse_tour.h"

#include <algorithm>

namespace alt {
namespace {

template <typename T>
void reverseChannel(std::vector<T>& channel, int lastIndex) {
  std::reverse(channel.begin(), channel.begin() + lastIndex + 1);
}

void keepLowByte(std::vector<std::uint16_t>& channel, int lastIndex) {
  for (int i = 0; i <= lastIndex; ++i) channel[i] &= 0xFF;
}

}  // namespace

void ReverseTour(TProfile& p) {
  TDKPType& s = p.series;
  const int last = p.LastIndex;
  // Read before reversing, because afterwards the last slot holds the first point's distance.
  const double length = s.Distance[last];

  for (int m = 1; m <= p.MarkerCount; ++m) s.MarkerPos[m] = length - s.MarkerPos[m];

  reverseChannel(s.Distance, last);
  for (int i = 0; i <= last; ++i) s.Distance[i] = length - s.Distance[i];
  reverseChannel(s.Altitude, last);
  reverseChannel(s.Pulse, last);
  reverseChannel(s.Temperature, last);
  reverseChannel(s.Speed, last);
  reverseChannel(s.PointLabel, last);
  reverseChannel(s.Symbol, last);
  reverseChannel(s.Surface, last);
  keepLowByte(s.Symbol, last);
  keepLowByte(s.Surface, last);
}

}  // namespace alt
