#pragma once
// One edit of an editor's table as the rows it replaced: the undo stack keeps only the rows an
// edit touched, not the whole table of up to 25001 rows.
#include <algorithm>
#include <vector>

namespace alt {

template <class Row>
struct RowChange {
  int first = 0;
  std::vector<Row> before;  // rows first.. before the edit
  std::vector<Row> after;   // what stands in their place after it
};

// The smallest stretch of rows in which the two tables differ.
template <class Row>
RowChange<Row> DiffRows(const std::vector<Row>& before, const std::vector<Row>& after) {
  size_t head = 0;
  const size_t shorter = std::min(before.size(), after.size());
  while (head < shorter && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  RowChange<Row> c;
  c.first = static_cast<int>(head);
  c.before.assign(before.begin() + head, before.end() - tail);
  c.after.assign(after.begin() + head, after.end() - tail);
  return c;
}

// Replaces `remove` rows from `first` by `insert`.
template <class Row>
void ReplaceRows(std::vector<Row>& rows, int first, size_t remove, const std::vector<Row>& insert) {
  auto at = rows.begin() + first;
  const size_t common = std::min(remove, insert.size());
  std::copy(insert.begin(), insert.begin() + common, at);
  if (remove > common) {
    rows.erase(at + common, at + remove);
  } else if (insert.size() > common) {
    rows.insert(at + common, insert.begin() + common, insert.end());
  }
}

}  // namespace alt
