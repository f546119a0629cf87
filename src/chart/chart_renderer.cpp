/*
 * Renders one profile chart into a fresh RGB32 image. RenderChart checks the requested size and
 * catches allocation failure. DrawChart resolves colours, fonts and layout, paints the background
 * and zone bands, builds the coordinate buffer and then runs the flat, overlay or 3D body, whose
 * order of steps decides what lies on top. The coordinate buffer and the marker sprites are
 * thread-local and reused across charts, with ThreadBuffer giving a separate buffer to a chart
 * drawn from inside another chart's hook. PresentChart passes only a successful image on.
 */
#include "chart/chart_renderer.h"

#include <QPainter>
#include <new>

#include "chart/chart_axes.h"
#include "chart/chart_curve_axes.h"
#include "chart/chart_legend.h"
#include "chart/fill_gradients.h"
#include "chart/marker_sprites.h"
#include "chart/percent_labels.h"
#include "chart/point_extras.h"
#include "chart/profile_background.h"
#include "chart/profile_fill.h"
#include "chart/road_ribbon.h"
#include "chart/zone_bands.h"

namespace alt {
namespace {

constexpr int kPlainWhite = 14;
constexpr int kSilverIndex = 6;

// Few colours: no background gradient, and no picture behind a gradient or texture fill.
const QImage* AdjustForLowColour(const ChartRequest& r, ChartColors& colors) {
  if (!r.lowColourDisplay) return r.backgroundPicture;
  // Background indexes above 14 are gradients; they become plain white, index and colour together,
  // so later steps that read the index draw no gradient.
  if (colors.backgroundIndex > kPlainWhite) {
    colors.backgroundIndex = kPlainWhite;
    colors.background = Qt::white;
  }
  // The picture is dropped only when the profile fill is a gradient or texture; a plain fill keeps
  // it even on a low-colour display.
  const int fill = colors.profileFillIndex;
  if (IsFillGradient(fill) || IsFillTexture(fill)) return nullptr;
  return r.backgroundPicture;
}

// The symbol pictures are drawn on first use and kept for the thread's later charts: drawing them
// anew for every chart costs more than the symbols themselves.
const MarkerSprites& Sprites() {
  thread_local const MarkerSprites sprites;
  return sprites;
}

// The coordinate buffer's arrays hold a point per profile slot; the thread's charts share one
// rather than allocating and clearing them for every drawing. A chart drawn while another is
// being drawn on the same thread (from one of its hooks) gets a buffer of its own.
class ThreadBuffer {
 public:
  // The first ThreadBuffer alive on a thread claims the shared buffer; any one constructed while
  // it lives finds the flag set and uses its own member instead.
  ThreadBuffer() : shared_(!InUse()) {
    if (shared_) InUse() = true;
  }
  ~ThreadBuffer() {
    if (shared_) InUse() = false;
  }
  ThreadBuffer(const ThreadBuffer&) = delete;
  ThreadBuffer& operator=(const ThreadBuffer&) = delete;

  CoordinateBuffer& buffer() {
    if (!shared_) return own_;
    thread_local CoordinateBuffer kept;
    return kept;
  }

 private:
  static bool& InUse() {
    thread_local bool inUse = false;
    return inUse;
  }
  bool shared_;
  CoordinateBuffer own_;
};

void Baseline(QPainter& painter, const ChartLayout& l, const QColor& colour) {
  painter.setPen(QPen(colour, 1));
  painter.drawLine(kPlotLeft, l.y0, l.plotRight(), l.y0);
}

void BuildWithProgress(const ChartRequest& r, const ChartLayout& layout, CoordinateBuffer& buffer) {
  BuildCoordinateBuffer(r.profile, layout, buffer);
  if (!r.progress || buffer.empty()) return;
  // Progress is reported after the whole buffer is built, once per index from first to last; an
  // empty buffer reports nothing.
  for (int k = buffer.first; k <= buffer.last; ++k) r.progress(k);
}

void DrawAxes(QPainter& painter, const ChartRequest& r, const ProfilePass& pass) {
  const ChartFrame& frame = pass.frame;
  DrawAltitudeAxis(painter, frame);
  if (frame.layout.timeAxis) {
    DrawTimeAxis(painter, frame);
  } else {
    DrawDistanceAxis(painter, frame);
    // Section labels belong to the distance axis, so the hook never runs on a time axis.
    if (frame.layout.sectionMode && r.hooks.sections) r.hooks.sections(painter, pass);
  }
  DrawFooter(painter, frame, r.profile.header);
}

void DrawSummaries(QPainter& painter, const ChartRequest& r, const ProfilePass& pass, const MarkerSprites& sprites) {
  if (r.hooks.tourInfoBox) r.hooks.tourInfoBox(painter, pass);
  DrawLegend(painter, r.options, pass.frame, sprites);
  DrawDistanceLines(painter, pass.frame);
  if (!pass.layout().timeAxis) DrawPercentLabels(painter, pass);
}

// The surface pass's visitor: the value rows follow the drawn points.
PointVisitor ValueRowVisitor(QPainter& painter, const ChartRequest& r, const ProfilePass& pass) {
  if (!r.hooks.valueRowPoint) return {};
  // The lambda holds painter, r and pass by reference, so it is only valid during the drawing call
  // that created it.
  return [&](int k) { r.hooks.valueRowPoint(painter, pass, k); };
}

void VisitPoints(const CoordinateBuffer& b, const PointVisitor& onPoint) {
  if (!onPoint || b.empty()) return;
  for (int k = b.first; k <= b.last; ++k) onPoint(k);
}

void DrawFlatBody(QPainter& painter, const ChartRequest& r, const ProfilePass& pass, const MarkerSprites& sprites) {
  // Later steps paint over earlier ones: the fill goes first, the baseline over it, then the
  // surface pass, with axes, extras and summaries last so they stay visible.
  FillProfile(painter, pass);
  Baseline(painter, pass.layout(), pass.colors().axis);
  if (r.hooks.valueRowHeaders) r.hooks.valueRowHeaders(painter, pass);
  DrawSurfacePass(painter, pass, ValueRowVisitor(painter, r, pass));
  DrawAxes(painter, r, pass);
  DrawPointExtras(painter, pass, sprites);
  DrawCurveAxes(painter, pass.frame);
  DrawGradientDiagramFrame(painter, pass.frame);
  DrawSummaries(painter, r, pass, sprites);
}

// The comparison: no fill, the current tour in black, the second tour in blue over it, and the
// comparison legend in place of the tour-info box and the legend.
void DrawOverlayBody(QPainter& painter, const ChartRequest& r, const ProfilePass& pass, const MarkerSprites& sprites) {
  Baseline(painter, pass.layout(), Qt::black);
  DrawOverlayCurrentLine(painter, pass);
  DrawAxes(painter, r, pass);
  DrawPointExtras(painter, pass, sprites);
  if (r.comparison) DrawComparisonTour(painter, pass, *r.comparison);
  DrawCurveAxes(painter, pass.frame);
  if (r.comparison) DrawComparisonLegend(painter, pass, *r.comparison);
  DrawDistanceLines(painter, pass.frame);
}

void DrawThreeDBody(QPainter& painter, const ChartRequest& r, const ProfilePass& pass, const MarkerSprites& sprites) {
  DrawRibbon(painter, pass);
  DrawFrontFace(painter, pass);
  if (r.hooks.valueRowHeaders) r.hooks.valueRowHeaders(painter, pass);
  VisitPoints(pass.buffer, ValueRowVisitor(painter, r, pass));
  DrawRibbonDepth(painter, pass);
  DrawAxes(painter, r, pass);
  DrawPointExtras(painter, pass, sprites);
  DrawCurveAxes(painter, pass.frame);
  DrawGradientDiagramFrame(painter, pass.frame);
  DrawSummaries(painter, r, pass, sprites);
}

void DrawChart(QImage& image, const ChartRequest& r, ChartDrawing& out) {
  const ChartViewState& view = r.view;
  ChartColors colors = ResolveChartColors(r.options);
  const QImage* picture = AdjustForLowColour(r, colors);
  if (view.kind == ChartKind::Overlay) {
    // The comparison overlay always uses a silver background and no picture, whatever the settings
    // say.
    colors.background = QColor(0xC0, 0xC0, 0xC0);
    colors.backgroundIndex = kSilverIndex;
    picture = nullptr;
  }
  // In the 3D chart a low-colour display drops the picture whatever the fill, unlike
  // AdjustForLowColour.
  if (view.kind == ChartKind::ThreeD && r.lowColourDisplay) picture = nullptr;
  const ChartFonts fonts = ResolveChartFonts(r.options);
  const ChartLayout layout = computeLayout(r.options, FiguresFor(r.profile, view), view);
  const ChartFrame frame{layout, colors, fonts};
  // Declared before the painter, so it lives through the whole drawing and releases the shared
  // buffer only when DrawChart returns.
  ThreadBuffer held;
  CoordinateBuffer& buffer = held.buffer();
  // pass refers to buffer, which is still unfilled here; BuildWithProgress fills it before any
  // body step reads it.
  const ProfilePass pass{r.profile, r.options, view, frame, buffer};
  const MarkerSprites& sprites = Sprites();
  out.status = StatusTextsFor(r.profile);

  // The painter ends when DrawChart returns, before RenderChart moves the image out.
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawBackground(painter, image.size(), colors, picture);
  DrawZoneBands(painter, r.options, frame);
  BuildWithProgress(r, layout, buffer);
  switch (view.kind) {
    case ChartKind::Flat: DrawFlatBody(painter, r, pass, sprites); break;
    case ChartKind::Overlay: DrawOverlayBody(painter, r, pass, sprites); break;
    case ChartKind::ThreeD: DrawThreeDBody(painter, r, pass, sprites); break;
  }

  out.hasPoints = !buffer.empty();
  out.firstDistance = buffer.firstDistance;
  out.lastDistance = buffer.lastDistance;
  out.firstAltitude = buffer.firstAltitude;
  out.lastAltitude = buffer.lastAltitude;
}

}  // namespace

ChartDrawing RenderChart(const ChartRequest& r) {
  ChartDrawing out;
  const int W = r.options.Pbreite, H = r.options.Phoehe;
  // Sizes of zero, negative or beyond kMaxChartSide return a drawing without an image before any
  // allocation.
  if (W <= 0 || H <= 0 || W > kMaxChartSide || H > kMaxChartSide) return out;
  try {
    QImage image(W, H, QImage::Format_RGB32);
    if (image.isNull()) return out;
    DrawChart(image, r, out);
    out.image = std::move(image);
  } catch (const std::bad_alloc&) {
    // An allocation failure anywhere in the drawing discards everything, including the status
    // texts and the point range, so the result matches a refused size.
    out = ChartDrawing{};
  }
  return out;
}

bool PresentChart(const ChartDrawing& drawing, const ChartPresenter& present) {
  if (!drawing.ok()) return false;
  if (present) present(drawing.image);
  return true;
}

ChartDrawing DrawProfileChart(const ChartRequest& request, const ChartPresenter& present) {
  ChartDrawing drawing = RenderChart(request);
  PresentChart(drawing, present);
  return drawing;
}

}  // namespace alt
