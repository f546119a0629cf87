#pragma once
// The take-over of the coordinate editor: the table's texts become the profile's points, in the
// series and in the import buffer, and the header follows.
#include "editors/point_table.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

// Writes rows 0..n−1 into points 0..n−1 and recomputes the totals. Cells that hold no number
// read as 0; surface and symbol codes outside their range read as "no code"; a heart rate is
// held to its 16-bit field. Marks the profile changed, and loaded with more than 3 points.
void WriteBack(const PointTable& table, TProfile& profile, TOptions& options);

}  // namespace alt
