#pragma once
// "Profilübersicht": the preview pictures of the profiles (or the map pictures) of a folder as a
// grid of thumbnails, rescaled on the background thread; a double click or "&OK" chooses the
// profile that belongs to a picture.
#include <QDialog>
#include <filesystem>

class QListWidget;

namespace alt {

class PreviewRescaler;

class TFormThumb : public QDialog {
  Q_OBJECT
 public:
  // `pictures`: the preview or map folder; `profiles`: where the profiles lie.
  TFormThumb(const std::filesystem::path& pictures, const std::filesystem::path& profiles, bool mapMode,
             QWidget* parent = nullptr);
  ~TFormThumb() override;

  int count() const;
  // The profile of the picture in `row`; empty when there is none.
  std::filesystem::path profileOf(int row) const;
  // The profile chosen with "&OK" or a double click.
  const std::filesystem::path& chosen() const { return chosen_; }
  void choose(int row);
  int renderedCount() const { return rendered_; }

 private:
  std::filesystem::path profiles_;
  bool mapMode_;
  QListWidget* list_;
  PreviewRescaler* rescaler_;
  std::filesystem::path chosen_;
  int rendered_ = 0;
};

}  // namespace alt
