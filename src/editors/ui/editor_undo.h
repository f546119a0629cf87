#pragma once
// The undo steps of the coordinate and percent-marker editors. A step is pushed after its edit
// has already been made, so its first redo() only marks it done.
#include <QUndoCommand>
#include <functional>
#include <memory>

#include "editors/marker_table.h"
#include "editors/point_table.h"
#include "editors/row_change.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

// Rows of the point table replaced; `shown(first, last, rowsChanged)` renews the view.
class PointRowsCommand : public QUndoCommand {
 public:
  struct Flags {
    bool reshaped = false, speedFiltered = false;
  };
  using Shown = std::function<void(int first, int last, bool rowsChanged)>;
  PointRowsCommand(const QString& text, PointTable& table, RowChange<PointRow> change, Flags before, Flags after,
                   Shown shown);
  void undo() override;
  void redo() override;

 private:
  void put(const std::vector<PointRow>& remove, const std::vector<PointRow>& insert, Flags flags);

  PointTable& table_;
  RowChange<PointRow> change_;
  Flags before_, after_;
  Shown shown_;
  bool done_ = true;
};

// What a take-over changes in the settings record beside the profile.
struct ProfileOptionsState {
  bool changed = false, loaded = false;
  double xSkala = 0;
  static ProfileOptionsState Of(const TOptions& o) { return {o.Changed, o.Loaded, o.XSkala}; }
  void putInto(TOptions& o) const {
    o.Changed = changed;
    o.Loaded = loaded;
    o.XSkala = xSkala;
  }
};

// The whole profile before and after a take-over or a restore. Only the state not shown is kept:
// undo and redo exchange it with the profile's, so a step holds one copy of the records, not two.
class ProfileCommand : public QUndoCommand {
 public:
  ProfileCommand(const QString& text, TProfile& profile, TOptions& options, std::unique_ptr<TProfile> before,
                 ProfileOptionsState optionsBefore, std::function<void()> shown);
  void undo() override;
  void redo() override;

 private:
  void exchange();

  TProfile& profile_;
  TOptions& options_;
  std::unique_ptr<TProfile> other_;
  ProfileOptionsState otherOptions_;
  std::function<void()> shown_;
  bool done_ = true;
};

// The whole marker table (at most 100 rows) before and after an edit.
class MarkerRowsCommand : public QUndoCommand {
 public:
  MarkerRowsCommand(const QString& text, MarkerTable& table, std::vector<MarkerRow> before,
                    std::function<void()> shown);
  void undo() override;
  void redo() override;

 private:
  MarkerTable& table_;
  std::vector<MarkerRow> before_, after_;
  std::function<void()> shown_;
  bool done_ = true;
};

// The profile's markers before and after a write-back of the marker table.
class MarkerSlotsCommand : public QUndoCommand {
 public:
  struct Slots {
    std::array<double, kMarkerSlots> pos{};
    std::array<std::int32_t, kMarkerSlots> height{};
    std::array<std::string, kMarkerSlots> text{};
    std::uint16_t count = 0;
    bool changed = false;
    static Slots Of(const TProfile& p, const TOptions& o);
    void putInto(TProfile& p, TOptions& o) const;
  };
  MarkerSlotsCommand(const QString& text, TProfile& profile, TOptions& options, Slots before,
                     std::function<void()> shown);
  void undo() override;
  void redo() override;

 private:
  TProfile& profile_;
  TOptions& options_;
  Slots before_, after_;
  std::function<void()> shown_;
  bool done_ = true;
};

}  // namespace alt
