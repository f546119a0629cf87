/*
 * Keeps the print frame inside the paper in whole centimetres and turns it into dialog texts,
 * preview geometry and device pixels. PageSetupModel turns the paper into whole centimetres in
 * readPaper, and edits, centring and the whole-page mode all test against those figures. Centring
 * saves top and left, so unchecking it puts them back.
 */
#include "settingsui/page_setup.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"
#include "settingsui/field_rules.h"

namespace alt::settingsui {

PrintFrame FrameOf(const std::array<double, 4>& s) { return {s[0], s[1], s[2], s[3]}; }
std::array<double, 4> SettingsOf(const PrintFrame& f) { return {f.top, f.left, f.height, f.width}; }

// Non-positive sizes and sizes of 1e6 mm or more give 0; 297 mm gives 29.
int PaperCm(double mm) { return mm > 0 && mm < 1e6 ? static_cast<int>(std::floor(mm / 10)) : 0; }

// 13 cm gives 737 pixels.
int RecommendedPixels(double cm) { return static_cast<int>(std::lround(cm * 28.346457 * 2)); }

PageSetupModel::PageSetupModel(PrintFrame frame, PrintFrame defaults, PaperInfo paper)
    : frame_(frame), defaults_(defaults) {
  readPaper(paper);
  // A stored frame may not fit this paper and is cut; height 30 at top 3 on 29 cm paper becomes
  // 25.
  if (frame_.height > paperHeight_ - frame_.top) limitHeight();
  if (frame_.width > paperWidth_ - frame_.left) limitWidth();
}

void PageSetupModel::readPaper(const PaperInfo& paper) {
  paper_ = paper;
  paperWidth_ = PaperCm(paper.widthMm);
  paperHeight_ = PaperCm(paper.heightMm);
}

void PageSetupModel::limitHeight() { frame_.height = paperHeight_ - frame_.top - 1; }
void PageSetupModel::limitWidth() { frame_.width = paperWidth_ - frame_.left - 1; }

void PageSetupModel::centre() {
  frame_.left = (paperWidth_ - frame_.width) / 2;
  frame_.top = (paperHeight_ - frame_.height) / 2;
  if (frame_.height > paperHeight_ - frame_.top) limitHeight();
  if (frame_.width > paperWidth_ - frame_.left) limitWidth();
}

bool PageSetupModel::edit(FrameField field, std::string_view text) {
  const auto value = parseDecimal(text);
  if (!value) return true;  // not a number: ignored, nothing to put back
  const double v = *value;
  // Values below 1 cm are refused, and so are sizes leaving under 1 cm of paper; on 29 cm paper
  // with top 3, any height above 25 is refused.
  if (v < 1) return false;
  switch (field) {
    case FrameField::Height:
      if (v > paperHeight_ - frame_.top - 1) return false;
      frame_.height = v;
      break;
    case FrameField::Width:
      if (v > paperWidth_ - frame_.left - 1) return false;
      frame_.width = v;
      break;
    case FrameField::Top:
      if (v > paperHeight_ - frame_.height - 1) return false;
      frame_.top = v;
      // Top and left return here and skip recentring; the margins are disabled while centred.
      return true;
    case FrameField::Left:
      if (v > paperWidth_ - frame_.width - 1) return false;
      frame_.left = v;
      return true;
  }
  if (centred_) centre();
  return true;
}

void PageSetupModel::setCentred(bool on) {
  if (on == centred_) return;
  centred_ = on;
  if (on) {
    savedTop_ = frame_.top;
    savedLeft_ = frame_.left;
    centre();
  } else {
    frame_.top = savedTop_;
    frame_.left = savedLeft_;
  }
}

void PageSetupModel::setWholePage(bool on) {
  if (on == wholePage_) return;
  wholePage_ = on;
  if (!on) return;
  // Centring ends first so that the two modes are never on together; 21 x 29 cm paper then gives
  // top 1, left 1, height 27, width 19.
  setCentred(false);
  readPaper(paper_);
  frame_ = {1, 1, static_cast<double>(paperHeight_ - 2), static_cast<double>(paperWidth_ - 2)};
}

void PageSetupModel::defaults() {
  // The saved margins are not restored; the default frame replaces them.
  centred_ = false;
  wholePage_ = false;
  frame_ = defaults_;
}

void PageSetupModel::setPaper(const PaperInfo& paper) {
  readPaper(paper);
  // In portrait only the width is cut to the paper, in landscape only the height.
  if (!paper.landscape && frame_.width > paperWidth_ - frame_.left) limitWidth();
  if (paper.landscape && frame_.height > paperHeight_ - frame_.top) limitHeight();
  if (centred_) {
    centre();
  } else if (wholePage_) {
    frame_ = {1, 1, static_cast<double>(paperHeight_ - 2), static_cast<double>(paperWidth_ - 2)};
  }
}

std::string PageSetupModel::paperText() const {
  return std::to_string(paperHeight_) + " x " + std::to_string(paperWidth_) + " cm";
}

std::string PageSetupModel::resolutionText() const {
  return std::to_string(paper_.pageHeightPx) + " x " + std::to_string(paper_.pageWidthPx);
}

std::string PageSetupModel::scaleText() const { return "PSF: " + formatFixed(paper_.pageHeightPx / 1450.0, 1); }

std::string PageSetupModel::recommendedText() const {
  return std::to_string(RecommendedPixels(frame_.width)) + " x " + std::to_string(RecommendedPixels(frame_.height));
}

// 5 cm gives 283 pixels, which ClampPictureWidth raises to 600.
int PageSetupModel::recommendedWidth() const { return ClampPictureWidth(RecommendedPixels(frame_.width)); }
int PageSetupModel::recommendedHeight() const { return ClampPictureHeight(RecommendedPixels(frame_.height)); }

std::string PageSetupModel::fieldText(FrameField field) const {
  switch (field) {
    case FrameField::Top: return formatFixed(frame_.top, 2);
    case FrameField::Left: return formatFixed(frame_.left, 2);
    case FrameField::Height: return formatFixed(frame_.height, 2);
    case FrameField::Width: break;
  }
  return formatFixed(frame_.width, 2);
}

PreviewGeometry PreviewOf(const PrintFrame& f, int paperWidthCm, int paperHeightCm) {
  const auto px = [](double cm) { return static_cast<int>(std::lround(cm * kPreviewScale)); };
  PreviewGeometry g;
  // 21 cm paper gives width 108 and pageRight 105.
  g.width = paperWidthCm * kPreviewScale + 3;
  g.height = paperHeightCm * kPreviewScale + 4;
  g.pageRight = g.width - 3;
  g.pageBottom = g.height - 4;
  g.chartLeft = px(f.left);
  g.chartTop = px(f.top);
  g.chartRight = px(f.left + f.width);
  g.chartBottom = px(f.top + f.height);
  g.titleX = g.chartLeft;
  g.titleY = px(f.top + f.height + 0.2);
  return g;
}

PixelRect FrameInPixels(const PrintFrame& f, double dpiX, double dpiY) {
  const auto px = [](double cm, double dpi) { return static_cast<int>(std::lround(cm / 2.54 * dpi)); };
  const int x = px(f.left, dpiX), y = px(f.top, dpiY);
  // Width and height are differences of rounded edges, so x plus width is the rounded right edge;
  // left 4 cm at 300 dpi gives x 472.
  return {x, y, px(f.left + f.width, dpiX) - x, px(f.top + f.height, dpiY) - y};
}

}  // namespace alt::settingsui
