// The chart's mouse tools: what the ChartMouseController asks of the main window.
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

#include "model/workspace.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/chart_mouse_controller.h"
#include "shell/ui/main_window.h"

namespace alt {

// The callbacks are filled in first and handed to addBalanceTabs, and only then moved into the
// controller. Anything that must reach the controller has to be set on c before the controller is
// created.
void TFormMain::buildMouseTools() {
  ChartMouseCallbacks c;
  c.kmField = [this](const std::string& text) { kmhm_->setText(QString::fromStdString(text)); };
  c.modeField = [this](const std::optional<std::string>& text) {
    // An empty optional stands for the normal mode, whose text modeNormalText builds from the
    // current view state.
    mode_->setText(text ? QString::fromStdString(*text) : modeNormalText());
  };
  // The captions the controller passes in are not used here.
  c.contextMenu = [this](const QPoint& globalPos, const ContextMenuCaptions&) { showChartContextMenu(globalPos); };
  c.zoom = [this](const ZoomRequest& request) { applyEffects(commands_->applyZoom(request)); };
  c.rebuild = [this] { rebuildChart(); };
  c.openEditor = [this](const EditorTarget& target) { openCoordinateEditor(target.pointIndex); };
  // The second argument is ignored; only the delta reaches stretchStep.
  c.stretchStep = [this](double delta, bool) { applyEffects(commands_->stretchStep(delta)); };
  c.overlayStep = [this](int direction) {
    // Wheel steps over the chart use the same overlayStep as the offset arrows. They are tagged as
    // wheel input and use the current stepKey_.
    applyEffects(commands_->overlayStep(stepKey_, OverlayStepInput::Wheel, direction));
  };
  c.percentMarkersChanged = [this] {
    updateStatusFields();
    updateCommandStates();
  };
  c.balloon = [this](const std::string& text) { prompter_.balloon(text); };
  c.clickSound = [this] { prompter_.sound(SoundEvent::Click); };
  addBalanceTabs(c);
  mouse_ = new ChartMouseController(chart_, ws_, view_, std::move(c), this);
  // Keys pressed while the chart has the focus are the window's, not the scroll area's.
  chart_->installEventFilter(this);
  chart_->canvas()->installEventFilter(this);
  // The wheel over the stretch box and the offset field steps their values.
  stretchBox_->installEventFilter(this);
  offsetBox_->installEventFilter(this);
}

// Only a wheel event over the stretch box or the offset box is handled and swallowed by returning
// true. Every other event passes on untouched.
bool TFormMain::wheelOverField(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || (watched != stretchBox_ && watched != offsetBox_)) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  const Qt::KeyboardModifiers m = wheel->modifiers();
  const KeySet keys{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
  // angleDelta().y() is the vertical turn in eighths of a degree, so one usual notch gives 120.
  // The two flags tell the controller which field was turned.
  mouse_->wheel(wheel->angleDelta().y(), keys, watched == stretchBox_, watched == offsetBox_);
  return true;
}

QString TFormMain::modeNormalText() const {
  // With nothing loaded, the mode field stays empty.
  if (!ws_.options.Loaded) return {};
  QString text = view_.zoom.timeAxis ? "Zeitachse" : "Wegachse";
  if (commands_->display().overlay) text += " - Überblendmodus";
  if (view_.sectionMode) text += " - Profilsektion";
  // The page part appears only with more than one page; for example, page 2 of 3 adds " - Seite
  // 2/3".
  if (view_.pageCount > 1) text += QString(" - Seite %1/%2").arg(view_.currentPage).arg(view_.pageCount);
  return text;
}

}  // namespace alt
