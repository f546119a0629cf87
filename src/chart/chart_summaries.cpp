/*
 * Installs painting callbacks into a ChartHooks record, each capturing this object, so it must
 * outlive every drawing that calls them. The tour-info box and section hooks are always set; the
 * value-row hooks only when GH[0] or KMH[0] is nonzero. The header hook creates the row tracker
 * that the per-point hook feeds.
 */
#include "chart/chart_summaries.h"

#include "chart/chart_sections.h"

namespace alt {

void ChartSummaries::install(ChartHooks& hooks, const TOptions& options) {
  hooks.tourInfoBox = [this](QPainter& painter, const ProfilePass& pass) {
    const TourInfoBox box = TourInfoBoxFor(pass, inputs_.part);
    PaintDisplayList(painter, box.list);
    climbLabel_ = box.climbLabel;
    descentLabel_ = box.descentLabel;
  };
  hooks.sections = [this](QPainter& painter, const ProfilePass& pass) {
    PaintDisplayList(painter, SectionItems(pass, inputs_.sectionGrid, inputs_.part.partial));
  };
  if (options.GH[0] == 0 && options.KMH[0] == 0) return;
  hooks.valueRowHeaders = [this](QPainter& painter, const ProfilePass& pass) {
    // Each pass replaces the tracker with a fresh one for the layout's width W; until a header is
    // painted, points draw nothing.
    rows_.emplace(pass.layout().W, ValueRowDeadBand(pass.options));
    PaintDisplayList(painter, ValueRowHeaderItems(pass));
  };
  hooks.valueRowPoint = [this](QPainter& painter, const ProfilePass& pass, int k) {
    if (!rows_) return;
    const TDKPType& s = pass.profile.series;
    const auto sample = rows_->point(pass.buffer.x[k], s.Distance[k], s.Altitude[k], s.DaySeconds[k]);
    if (sample) PaintDisplayList(painter, ValueRowSampleItems(pass, *sample));
  };
}

}  // namespace alt
