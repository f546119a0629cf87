#pragma once
// Small chart fixtures built in code: settings with one switch at a time, views over a window,
// and lookups in display lists.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "chart/chart_axes.h"
#include "chart/chart_fonts.h"
#include "chart/chart_layout.h"
#include "chart/chart_palette.h"

namespace alt::testing {

// A 600 × 400 chart without legend, value rows, diagram, altitude lines, second scale or
// chequered bar; glyphs unsmoothed so that text pixels have the text colour.
inline TOptions PlainOptions() {
  TOptions o;
  o.Pbreite = 600;
  o.Phoehe = 400;
  o.OPST = 0;
  o.Belag = 0;
  o.GH = {0, 0};
  o.KMH = {0, 0, 1};
  o.KV = {0, 0, 0};
  o.KV2 = {0, 0};
  o.WE = {0, 0, 0, 0};
  o.KMS = 0;
  o.SKS = 0;
  o.DAT = 0;
  o.SMF = false;
  o.SF = 0.1;
  o.YSkala = 200;
  o.XSkala = 5;
  o.DPAR = {1, 1, 0};
  return o;
}

inline ChartViewState DistanceView(double startKm, double endKm) {
  ChartViewState v;
  v.zoom.startKm = startKm;
  v.zoom.endKm = endKm;
  return v;
}

inline ChartViewState TimeView(int startSeconds, int endSeconds, int tourStartSeconds = 0) {
  ChartViewState v;
  v.zoom.timeAxis = true;
  v.zoom.startSeconds = startSeconds;
  v.zoom.endSeconds = endSeconds;
  v.zoom.tourStartSeconds = tourStartSeconds;
  return v;
}

inline ChartFigures Highest(int altitude) { return {true, altitude}; }

// Layout, colours and fonts of one drawing, kept together so a ChartFrame can point at them.
struct FrameFixture {
  ChartLayout layout;
  ChartColors colors;
  ChartFonts fonts;

  FrameFixture(const TOptions& o, const ChartViewState& view, ChartFigures figures = Highest(1000))
      : layout(computeLayout(o, figures, view)), colors(ResolveChartColors(o)), fonts(ResolveChartFonts(o)) {}
  ChartFrame frame() const { return {layout, colors, fonts}; }
};

inline std::vector<TextItem> TextsOf(const DisplayList& list, const QString& text) {
  std::vector<TextItem> found;
  for (const TextItem& t : list.texts()) {
    if (t.text == text) found.push_back(t);
  }
  return found;
}

inline std::optional<TextItem> OnlyText(const DisplayList& list, const QString& text) {
  auto found = TextsOf(list, text);
  if (found.size() != 1) return std::nullopt;
  return found.front();
}

inline QStringList TextStrings(const DisplayList& list) {
  QStringList out;
  for (const TextItem& t : list.texts()) out << t.text;
  return out;
}

// Vertical lines from `fromY` to `toY`, by their x.
inline std::vector<int> VerticalsBetween(const DisplayList& list, int fromY, int toY) {
  std::vector<int> xs;
  for (const LineItem& l : list.lines()) {
    if (l.from.x() == l.to.x() && l.from.y() == fromY && l.to.y() == toY) xs.push_back(l.from.x());
  }
  return xs;
}

inline QImage Render(const DisplayList& list, int width, int height, QColor background = Qt::white) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  PaintDisplayList(painter, list);
  painter.end();
  return image;
}

inline QColor PixelAt(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// Runs `work` on its own thread; a hang ends the whole test program with a failure instead of
// leaving ctest waiting.
inline bool FinishesWithin(std::function<void()> work, std::chrono::seconds limit = std::chrono::seconds(20)) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread([work = std::move(work), done] {
    work();
    done->store(true);
  }).detach();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done->load()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "did not finish";
      std::fflush(nullptr);
      std::_Exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace alt::testing
