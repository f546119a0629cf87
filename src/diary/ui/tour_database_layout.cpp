// TFormTourenDaten: the layout kept in the program's settings between openings.
#include <QHeaderView>

#include "diary/grid_layout.h"
#include "diary/ui/log_grid_model.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/config_store.h"

namespace alt {
namespace {

constexpr char kCells[] = "Cells";
constexpr char kCellsSort[] = "CellsSort";

}  // namespace

// "CellsSort" holds whether the grid sorts upwards.
void TFormTourenDaten::readLayout() {
  // Without a settings store the grid keeps its built-in widths and sort direction.
  if (!s_.store) return;
  const auto widths = ColumnWidthsFromText(s_.store->read("", kCells).value_or(""));
  QHeaderView* header = c_->grid->horizontalHeader();
  for (int i = 0; i < kLogColumns; ++i) header->resizeSection(i, widths[static_cast<std::size_t>(i)]);
  // A missing key reads as "1", so the grid sorts upwards unless "0" was stored. writeLayout
  // stores 0 for descending.
  const bool ascending = s_.store->read("", kCellsSort).value_or("1") != "0";
  // The empty grid only sets the sort column and direction; RefreshLogview fills in the rows.
  logModel_->SetGrid(LogGrid{}, kColNumber, !ascending);
}

void TFormTourenDaten::writeLayout() {
  if (!s_.store) return;
  std::array<int, kLogColumns> widths{};
  const QHeaderView* header = c_->grid->horizontalHeader();
  for (int i = 0; i < kLogColumns; ++i) widths[static_cast<std::size_t>(i)] = header->sectionSize(i);
  s_.store->writeText("", kCells, ColumnWidthsText(widths));
  s_.store->writeInt("", kCellsSort, logModel_->Descending() ? 0 : 1);
  // YMark and MMark are saved here but are not read back in readLayout.
  s_.store->writeInt("", "YMark", c_->markers->isChecked() ? 1 : 0);
  s_.store->writeInt("", "MMark", c_->mapHint->isChecked() ? 1 : 0);
  s_.store->sync();
}

}  // namespace alt
