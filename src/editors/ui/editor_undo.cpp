/*
 * Undo steps for the coordinate and percent-marker editors: replaced point rows, a whole profile,
 * the marker table's rows, or the profile's marker slots. Every command starts with `done_` set
 * because QUndoStack::push calls redo() once and the edit it records has already been made, so
 * that first call only clears the flag. undo() puts the earlier state back and calls the `shown`
 * callback. Each later redo() puts the later state back, by copying or, for the profile, by
 * exchanging.
 */
#include "editors/ui/editor_undo.h"

namespace alt {

PointRowsCommand::PointRowsCommand(const QString& text, PointTable& table, RowChange<PointRow> change, Flags before,
                                   Flags after, Shown shown)
    : QUndoCommand(text), table_(table), change_(std::move(change)), before_(before), after_(after),
      shown_(std::move(shown)) {}

// Replaces `remove.size()` rows from `change_.first` with `insert`. The view is told the inserted
// range: from row 5 with 3 rows inserted it gets 5..7. `rowsChanged` is true only when the row
// count differs. An empty `insert` gives last = first − 1.
void PointRowsCommand::put(const std::vector<PointRow>& remove, const std::vector<PointRow>& insert, Flags flags) {
  table_.replaceRows(change_.first, remove.size(), insert);
  table_.setFlags(flags.reshaped, flags.speedFiltered);
  if (shown_) shown_(change_.first, change_.first + static_cast<int>(insert.size()) - 1, remove.size() != insert.size());
}

void PointRowsCommand::undo() { put(change_.after, change_.before, before_); }

void PointRowsCommand::redo() {
  if (done_) {
    done_ = false;
    return;
  }
  put(change_.before, change_.after, after_);
}

ProfileCommand::ProfileCommand(const QString& text, TProfile& profile, TOptions& options,
                               std::unique_ptr<TProfile> before, ProfileOptionsState optionsBefore,
                               std::function<void()> shown)
    : QUndoCommand(text), profile_(profile), options_(options), other_(std::move(before)),
      otherOptions_(optionsBefore), shown_(std::move(shown)) {}

// The profile is swapped with `other_` rather than copied, so `other_` always holds the state not
// shown. Each call flips between before and after, which is why undo and redo share it.
void ProfileCommand::exchange() {
  std::swap(profile_, *other_);
  // The shown options must be taken before `putInto` overwrites them, or the exchange would lose
  // them.
  const ProfileOptionsState shown = ProfileOptionsState::Of(options_);
  otherOptions_.putInto(options_);
  otherOptions_ = shown;
  if (shown_) shown_();
}

void ProfileCommand::undo() { exchange(); }

void ProfileCommand::redo() {
  if (done_) {
    done_ = false;
    return;
  }
  exchange();
}

MarkerRowsCommand::MarkerRowsCommand(const QString& text, MarkerTable& table, std::vector<MarkerRow> before,
                                     std::function<void()> shown)
    : QUndoCommand(text), table_(table), before_(std::move(before)), after_(table.rows()), shown_(std::move(shown)) {}

void MarkerRowsCommand::undo() {
  table_.setRows(before_);
  if (shown_) shown_();
}

void MarkerRowsCommand::redo() {
  if (done_) {
    done_ = false;
    return;
  }
  table_.setRows(after_);
  if (shown_) shown_();
}

MarkerSlotsCommand::Slots MarkerSlotsCommand::Slots::Of(const TProfile& p, const TOptions& o) {
  return {p.series.MarkerPos, p.series.MarkerHeight, p.series.MarkerText, p.MarkerCount, o.Changed};
}

void MarkerSlotsCommand::Slots::putInto(TProfile& p, TOptions& o) const {
  p.series.MarkerPos = pos;
  p.series.MarkerHeight = height;
  p.series.MarkerText = text;
  p.MarkerCount = count;
  o.Changed = changed;
}

MarkerSlotsCommand::MarkerSlotsCommand(const QString& text, TProfile& profile, TOptions& options, Slots before,
                                       std::function<void()> shown)
    : QUndoCommand(text), profile_(profile), options_(options), before_(std::move(before)),
      after_(Slots::Of(profile, options)), shown_(std::move(shown)) {}

void MarkerSlotsCommand::undo() {
  before_.putInto(profile_, options_);
  if (shown_) shown_();
}

void MarkerSlotsCommand::redo() {
  if (done_) {
    done_ = false;
    return;
  }
  after_.putInto(profile_, options_);
  if (shown_) shown_();
}

}  // namespace alt
