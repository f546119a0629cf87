#pragma once
// TFormArchiv ("Archiv einsehen"): the members of a ZIP archive of tours in a grid, profiles
// only or all members with a totals row, sortable by each column; "&Laden" extracts a profile,
// tour or text member into the temporary folder and hands it to the caller to load.
#include <QDialog>
#include <filesystem>
#include <functional>

#include "archive/archive_rows.h"

class QPushButton;
class QTableWidget;

namespace alt {

class Prompter;

class TFormArchiv : public QDialog {
  Q_OBJECT
 public:
  // Loads or imports an extracted member; true when the main window took it.
  using MemberLoader = std::function<bool(const std::filesystem::path& file)>;

  TFormArchiv(std::filesystem::path archive, std::filesystem::path tempFolder, Prompter& prompter,
              MemberLoader load, QWidget* parent = nullptr);

  void AlleClick();
  void LadenClick();
  void SortBy(ArchiveColumn column);

  QTableWidget* grid() const { return grid_; }
  bool allMembers() const { return all_; }
  bool loadEnabled() const { return loadEnabled_; }
  QString alleCaption() const;
  // The member of the selected row; empty for the totals row or no member.
  std::string selectedMember() const;
  // The grid row of the member named `name`, -1 when it is not shown.
  int rowOf(const std::string& name) const;

 private:
  void fill();
  void showGrid();

  std::filesystem::path archive_, temp_;
  Prompter& prompter_;
  MemberLoader load_;
  ArchiveListing listing_;
  ArchiveGrid shown_;
  bool all_ = false;
  bool loadEnabled_ = true;
  ArchiveColumn sortColumn_ = ArchiveColumn::Name;
  bool ascending_ = true;
  QTableWidget* grid_ = nullptr;
  QPushButton* alle_ = nullptr;
  QPushButton* laden_ = nullptr;
};

}  // namespace alt
