#pragma once
// TFormbilanzeintrag ("Tageseintrag einsehen"): the tour behind a day of the year balance, read
// from its profile file, with the time spent in each heart-rate zone.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>

#include "diary/day_entries.h"
#include "model/options.h"
#include "model/profile_records.h"

class QLabel;

namespace alt {

class Prompter;

class TFormbilanzeintrag : public QDialog {
 public:
  using ProfileAction = std::function<void(const std::filesystem::path&)>;

  TFormbilanzeintrag(const TOptions& options, Prompter& prompter, const DayRef& day, ProfileAction load = {},
                     ProfileAction overlay = {}, QWidget* parent = nullptr);
  // The same view on a profile file of the profile folder (the overviews' "Profil Einsehen"); the
  // net riding time is the profile's own.
  TFormbilanzeintrag(const TOptions& options, Prompter& prompter, const std::filesystem::path& profileFile,
                     ProfileAction load = {}, ProfileAction overlay = {}, QWidget* parent = nullptr);
  ~TFormbilanzeintrag() override;

  // False when the profile could not be read (the message was shown).
  bool Shown() const { return shown_; }
  QString FieldText(const char* name) const;

 private:
  bool read(const DayEntry& cell);
  void build(const DayEntry& cell, ProfileAction load, ProfileAction overlay);

  const TOptions& options_;
  Prompter& prompter_;
  std::unique_ptr<TProfile> profile_;
  std::filesystem::path path_;
  bool shown_ = false;
};

}  // namespace alt
