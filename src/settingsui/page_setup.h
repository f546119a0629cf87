#pragma once
// The page setup's rules: the print frame on the paper of the current printer (top and left
// margin, height and width of the chart, in centimetres), centring, the whole page, the
// recommended picture size and the preview geometry. The printer is seen through PaperInfo only,
// so the rules run against any paper.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace alt::settingsui {

struct PrintFrame {
  double top = 3, left = 4, height = 9, width = 13;  // centimetres
  bool operator==(const PrintFrame&) const = default;
};
// `PrintSettings` holds the frame as top, left, height, width.
PrintFrame FrameOf(const std::array<double, 4>& settings);
std::array<double, 4> SettingsOf(const PrintFrame& frame);

// What the printer reports for its current orientation.
struct PaperInfo {
  double widthMm = 210, heightMm = 297;  // the physical page
  int pageWidthPx = 0, pageHeightPx = 0;  // the page in printer pixels
  bool landscape = false;
};

// Whole centimetres of paper. The frame keeps a margin of at least 1 cm inside this figure, so it
// must not count the started centimetre at the edge: 210 mm are 21 cm, not 22.
int PaperCm(double mm);

// Picture pixels that print the given centimetres at 144 pixels per inch.
int RecommendedPixels(double cm);

enum class FrameField { Top, Left, Height, Width };

class PageSetupModel {
 public:
  PageSetupModel(PrintFrame frame, PrintFrame defaults, PaperInfo paper);

  const PrintFrame& frame() const { return frame_; }
  int paperWidth() const { return paperWidth_; }
  int paperHeight() const { return paperHeight_; }
  const PaperInfo& paper() const { return paper_; }
  bool centred() const { return centred_; }
  bool wholePage() const { return wholePage_; }
  // "&Zentriert" cannot be chosen while the whole page is used; top and left are fixed while centred.
  bool centreEnabled() const { return !wholePage_; }
  bool marginsEnabled() const { return !centred_; }

  // A typed field value; false when it was refused (below 1 cm or outside the paper), and then
  // the field shows the frame's value again. Text that is no number changes nothing.
  bool edit(FrameField field, std::string_view text);
  void setCentred(bool on);
  void setWholePage(bool on);
  void defaults();
  // The printer now reports `paper` (another orientation or printer).
  void setPaper(const PaperInfo& paper);

  // "Papiermaße", "Druckerauflösung", "PSF: ", "empf. Bildgröße" and a field's text.
  std::string paperText() const;
  std::string resolutionText() const;
  std::string scaleText() const;
  std::string recommendedText() const;
  std::string fieldText(FrameField field) const;
  // The recommended picture size brought into the range the chart picture allows.
  int recommendedWidth() const;
  int recommendedHeight() const;

 private:
  void readPaper(const PaperInfo& paper);
  void limitHeight();
  void limitWidth();
  void centre();

  PrintFrame frame_;
  PrintFrame defaults_;
  PaperInfo paper_;
  int paperWidth_ = 0, paperHeight_ = 0;
  bool centred_ = false;
  bool wholePage_ = false;
  double savedTop_ = 0, savedLeft_ = 0;
};

// The preview at 5 pixels per centimetre.
struct PreviewGeometry {
  int width = 0, height = 0;             // whole picture
  int pageRight = 0, pageBottom = 0;     // white page from (0, 0) to here
  int chartLeft = 0, chartTop = 0, chartRight = 0, chartBottom = 0;
  int titleX = 0, titleY = 0;            // where the tour name goes
};
inline constexpr int kPreviewScale = 5;
inline constexpr int kPreviewShadow = 5;
PreviewGeometry PreviewOf(const PrintFrame& frame, int paperWidthCm, int paperHeightCm);

// The frame in device pixels of a page measured from the paper's corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};
PixelRect FrameInPixels(const PrintFrame& frame, double dpiX, double dpiY);

}  // namespace alt::settingsui
