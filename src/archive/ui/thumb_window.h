#pragma once
// "Profilübersicht": the preview pictures of the profiles (or the map pictures) of a folder as a
// grid of thumbnails, rescaled on the background thread; a double click or "&OK" chooses the
// profile that belongs to a picture. Bound to a tour database, only its records' pictures show.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;

namespace alt {

class PreviewRescaler;

class TFormThumb : public QDialog {
  Q_OBJECT
 public:
  enum class Sort { Ascending, Descending, Unsorted };

  // `pictures`: the preview or map folder; `profiles`: where the profiles lie; `only`: the
  // pictures to show instead of the whole folder (an empty list shows none).
  TFormThumb(const std::filesystem::path& pictures, const std::filesystem::path& profiles, bool mapMode,
             QWidget* parent = nullptr, std::optional<std::vector<std::filesystem::path>> only = std::nullopt);
  ~TFormThumb() override;

  int count() const;
  // The picture file names in the order shown.
  std::vector<std::string> names() const;
  // The profile of the picture in `row`; empty when there is none.
  std::filesystem::path profileOf(int row) const;
  // The profile chosen with "&OK" or a double click.
  const std::filesystem::path& chosen() const { return chosen_; }
  void choose(int row);
  void select(int row);
  // "Aufsteigend", "Absteigend", "Unsortiert": choosing the current order does nothing.
  void SortBy(Sort sort);
  Sort sort() const { return sort_; }
  QString countText() const;
  int renderedCount() const { return rendered_; }
  std::unique_ptr<QMenu> CreateContextMenu();

  // "Profil Einsehen": the caller shows the profile of the selected picture and says what the user
  // did there; loading it closes the overview with that profile, an overlay closes it without.
  enum class ViewOutcome { Nothing, Load, Overlay };
  std::function<ViewOutcome(const std::filesystem::path& profile)> viewProfile;
  void ProfilEinsehen();

 private:
  void reload();

  std::filesystem::path pictures_, profiles_;
  bool mapMode_;
  std::optional<std::vector<std::filesystem::path>> only_;
  QListWidget* list_;
  QLabel* label_;
  PreviewRescaler* rescaler_;
  std::filesystem::path chosen_;
  Sort sort_ = Sort::Ascending;
  int firstJob_ = 0;  // jobs of earlier loads are ignored when they arrive
  int nextJob_ = 0;
  int rendered_ = 0;
};

}  // namespace alt
