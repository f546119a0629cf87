// The bars around the chart: main tool bar with the stretch box and page indicator, the second
// tool bar "Tools(1)", the docking curve bar, the value bar with the overlay offset field, the tab
// bar above the chart and the status bar.
#include <QAction>
#include <algorithm>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/workspace.h"
#include "platform/qt_prompter.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/glyph_icon.h"
#include "shell/ui/main_window.h"
#include "shell/ui/spin_drag.h"

namespace alt {
namespace {

// Auto-repeat makes a held button emit clicked again and again. The 18×12 size lets two of them
// stack within the height of a line edit.
QToolButton* SpinButton(const QString& glyph, const char* name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(glyph);
  b->setAutoRepeat(true);
  b->setFixedSize(18, 12);
  b->setStyleSheet("font-size: 7px; padding: 0;");
  return b;
}

// Two small arrow buttons stacked like the arrows of a spin box.
QWidget* SpinPair(QToolButton*& up, QToolButton*& down, const char* upName, const char* downName, QWidget* parent) {
  // The new buttons are handed back through up and down so the caller can connect them. Zero
  // margins and spacing make the pair touch.
  auto* pair = new QWidget(parent);
  auto* column = new QVBoxLayout(pair);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  up = SpinButton("▲", upName, pair);
  down = SpinButton("▼", downName, pair);
  column->addWidget(up);
  column->addWidget(down);
  return pair;
}

// Sides 2, 3 and 4 map to right, top and bottom; any other value, 0 and 1 included, gives the left
// area.
Qt::ToolBarArea AreaOfSide(int side) {
  switch (side) {
    case 2: return Qt::RightToolBarArea;
    case 3: return Qt::TopToolBarArea;
    case 4: return Qt::BottomToolBarArea;
    default: return Qt::LeftToolBarArea;
  }
}

}  // namespace

// The chart gets stretch factor 1, so it takes all extra height below the single-tab bar.
void TFormMain::buildCentralArea() {
  auto* area = new QWidget(this);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  tabs_ = new QTabBar(area);
  tabs_->setObjectName("TabBar");
  tabs_->addTab("Höhenprofil");
  tabs_->setDrawBase(true);
  tabs_->setExpanding(false);
  chart_ = new ChartView(area);
  column->addWidget(tabs_);
  column->addWidget(chart_, 1);
  setCentralWidget(area);
}

// buildStretchBox reads commands_, so commands_ must exist before this runs. The buttons from
// addToolBarButtons follow the page indicator.
void TFormMain::buildMainToolBar() {
  mainBar_ = new QToolBar("Toolbar", this);
  mainBar_->setObjectName("MainToolBar");
  mainBar_->setIconSize(QSize(22, 22));
  mainBar_->addAction(a_.load);
  mainBar_->addAction(a_.save);
  mainBar_->addSeparator();
  mainBar_->addAction(a_.copy);
  mainBar_->addSeparator();
  mainBar_->addAction(a_.unzoom);
  mainBar_->addAction(a_.axisSwitch);
  mainBar_->addAction(a_.threeD);
  mainBar_->addSeparator();
  mainBar_->addWidget(buildStretchBox());
  mainBar_->addSeparator();
  pageIndicator_ = new QLabel("1/1", mainBar_);
  pageIndicator_->setObjectName("PageIndicator");
  pageIndicator_->setToolTip("Seite / Seitenanzahl");
  pageIndicator_->setMinimumWidth(40);
  pageIndicator_->setAlignment(Qt::AlignCenter);
  mainBar_->addWidget(pageIndicator_);
  addToolBarButtons();
  addToolBar(Qt::TopToolBarArea, mainBar_);
}

QWidget* TFormMain::buildStretchBox() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(1);
  auto* caption = new QLabel("Überhöhung:", box);
  stretchBox_ = new QLineEdit(box);
  stretchBox_->setObjectName("StretchBox");
  // The validator allows 0 to 999 in at most three digits. The value actually used may be limited
  // further by setStretchText.
  stretchBox_->setValidator(new QIntValidator(0, 999, stretchBox_));
  stretchBox_->setMaxLength(3);
  stretchBox_->setFixedWidth(40);
  stretchBox_->setAlignment(Qt::AlignRight);
  stretchBox_->setToolTip("Vertikale Überhöhung in Prozent");
  stretchBox_->setText(QString::number(commands_->stretchBoxValue()));
  // A typed value takes effect only on Return.
  connect(stretchBox_, &QLineEdit::returnPressed, this, [this] { applyStretchText(); });
  stretchBox_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(stretchBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    QMenu menu(this);
    // Each preset sets the stretch directly in percent through setStretchPercent.
    for (int percent : {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80})
      menu.addAction(QString("%1 %").arg(percent), this,
                     [this, percent] { applyEffects(commands_->setStretchPercent(percent)); });
    menu.exec(stretchBox_->mapToGlobal(pos));
  });
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  QWidget* spin = SpinPair(up, down, "StretchUp", "StretchDown", box);
  // The arrows step by ±0.01 through stretchStep; auto-repeat makes a held arrow keep stepping.
  connect(up, &QToolButton::clicked, this, [this] { applyEffects(commands_->stretchStep(+0.01)); });
  connect(down, &QToolButton::clicked, this, [this] { applyEffects(commands_->stretchStep(-0.01)); });
  // Dragging moves the box value by one per movement (upwards more) and applies it on release.
  auto* drag = new SpinDrag(
      [this](int direction) {
        // Only the text changes while dragging, and the value moves opposite to direction. For
        // example, 50 with direction -1 becomes 51; empty text counts as 0 and is clamped up to 1.
        const int value = std::clamp(stretchBox_->text().toInt() - direction, 1, 200);
        stretchBox_->setText(QString::number(value));
        prompter_.sound(SoundEvent::Click);
      },
      [this] { applyStretchText(); }, this);
  // Both arrows feed the same drag handler.
  drag->watch(up);
  drag->watch(down);
  row->addWidget(caption);
  row->addWidget(stretchBox_);
  row->addWidget(spin);
  return box;
}

void TFormMain::applyStretchText() {
  // The entry goes through setStretchText, which applies it; the box is then overwritten with the
  // value that was actually set.
  applyEffects(commands_->setStretchText(stretchBox_->text().toStdString()));
  // The box always shows what was set, also when the entry was limited.
  stretchBox_->setText(QString::number(commands_->stretchBoxValue()));
}

void TFormMain::buildToolsBar() {
  toolsBar_ = new QToolBar("Tools(1)", this);
  toolsBar_->setObjectName("ToolsBar");
  toolsBar_->setIconSize(QSize(20, 20));
  // unzoom and axisSwitch are also on the main bar; the same action can sit on both.
  for (QAction* a : {a_.section, a_.pagesUp, a_.pagesDown, a_.timeAxisType, a_.pageBack, a_.pageForward,
                     a_.curveScaling, a_.unzoom, a_.markerList, a_.firstPage, a_.lastPage, a_.growPicture,
                     a_.shrinkPicture, a_.clearPages, a_.overlayOff, a_.axisSwitch, a_.heartZones})
    toolsBar_->addAction(a);
  placeToolsBar(ws_.options.Speed);
}

void TFormMain::placeToolsBar(int side) {
  // Removing before adding moves the bar instead of adding it twice. Qt's removeToolBar hides the
  // bar, so its visibility is set again afterwards.
  removeToolBar(toolsBar_);
  addToolBar(AreaOfSide(side), toolsBar_);
  toolsBar_->setVisible(ws_.options.Ablage != 0);
}

void TFormMain::buildCurveBar() {
  curveBar_ = new QToolBar("Kurven", this);
  curveBar_->setObjectName("CurveBar");
  curveBar_->setIconSize(QSize(20, 20));
  curveBar_->setMovable(true);
  curveBar_->setFloatable(true);
  // Each toggle reaches its setting through a small accessor, array element or plain value.
  auto add = [this](const char* caption, const char* name, const char* glyph, std::function<int&()> value) {
    // Each toggle reads and writes its option through value, an accessor that returns a reference
    // into the options.
    QAction* a = curveBar_->addAction(GlyphIcon(QString::fromUtf8(glyph)), QString::fromUtf8(caption));
    a->setObjectName(name);
    a->setCheckable(true);
    a->setChecked(value() != 0);
    connect(a, &QAction::toggled, this, [this, value](bool on) {
      // Nothing happens when the option already matches, so no needless rebuild takes place.
      if ((value() != 0) == on) return;
      value() = on ? 1 : 0;
      rebuildChart();
    });
    // Each toggle is kept with its accessor so updateCurveToggles can resync all of them later.
    curveToggles_.push_back({a, value});
  };
  TOptions& o = ws_.options;
  add("Pulskurve", "PulsKurve", "♡", [&o]() -> int& { return o.KV[0]; });
  add("Geschwindigkeitskurve", "SpeedKurve", "v", [&o]() -> int& { return o.KV[1]; });
  add("Temperaturkurve", "TempKurve", "°C", [&o]() -> int& { return o.KV[2]; });
  add("Steigungskurve", "SteigungKurve", "%/", [&o]() -> int& { return o.KV2[0]; });
  add("Windchill-Kurve", "WindchillKurve", "WC", [&o]() -> int& { return o.KV2[1]; });
  add("Zweitkurven fett", "ZweitkurvenFett", "B", [&o]() -> int& { return o.ZK; });
  curveBar_->addSeparator();
  add("Kommentare", "Kommentare", "K", [&o]() -> int& { return o.WE[2]; });
  add("Prozentwerte", "Prozentwerte", "%", [&o]() -> int& { return o.PROZ; });
  add("Maximale Höhe", "MaxHoehe", "▲", [&o]() -> int& { return o.WE[1]; });
  add("Fahrbahnlegende", "Fahrbahnlegende", "≡", [&o]() -> int& { return o.Belag; });
  add("nur Schwellen anzeigen", "Schwellen", "┅", [&o]() -> int& { return o.PS[3]; });
  add("Legende", "Legende", "▤", [&o]() -> int& { return o.OPST; });
  curveBar_->addSeparator();
  // The 3D action is shared with the main tool bar.
  curveBar_->addAction(a_.threeD);
  addToolBar(Qt::TopToolBarArea, curveBar_);
}

void TFormMain::updateCurveToggles() {
  for (const CurveToggle& t : curveToggles_) {
    // Signals are blocked so that setChecked does not fire toggled, which would write the option
    // and rebuild the chart.
    const QSignalBlocker quiet(t.action);
    t.action->setChecked(t.value() != 0);
  }
}

void TFormMain::buildValueBar() {
  valueBar_ = new QToolBar("&Werteleiste", this);
  valueBar_->setObjectName("ValueBar");
  valueBar_->setMovable(false);
  valueBar_->setOrientation(Qt::Vertical);
  static const char* captions[] = {"Distanz", "Bergauf", "Bergab", "Fahrzeit", "AVT",
                                   "MAXT",    "AVP",     "MAXP",   "Ausschnitt"};
  // The count 9 must match the captions and the size of values_; values_[i] shows the value for
  // captions[i].
  for (int i = 0; i < 9; ++i) {
    auto* caption = new QLabel(QString("%1:").arg(captions[i]), valueBar_);
    caption->setStyleSheet("color: #555; margin-top: 4px;");
    values_[i] = new QLabel(valueBar_);
    values_[i]->setObjectName(QString("Value%1").arg(i));
    values_[i]->setMinimumWidth(110);
    values_[i]->setStyleSheet("font-weight: bold;");
    values_[i]->setWordWrap(true);
    valueBar_->addWidget(caption);
    valueBar_->addWidget(values_[i]);
  }
  valueBar_->addSeparator();
  // A widget in a tool bar is shown and hidden through its action.
  offsetAction_ = valueBar_->addWidget(buildOverlayOffsetField());
  // The offset field starts hidden, and overlayOffsetShown reports this action's visibility.
  offsetAction_->setVisible(false);
  // Speed2 equal to 1 puts the value bar on the left; any other value puts it on the right.
  addToolBar(ws_.options.Speed2 == 1 ? Qt::LeftToolBarArea : Qt::RightToolBarArea, valueBar_);
}

QWidget* TFormMain::buildOverlayOffsetField() {
  offsetField_ = new QWidget(valueBar_);
  offsetField_->setObjectName("OverlayOffsetField");
  auto* row = new QHBoxLayout(offsetField_);
  row->setContentsMargins(0, 4, 0, 0);
  row->setSpacing(2);
  auto* caption = new QLabel("OFFSET", offsetField_);
  offsetBox_ = new QLineEdit(offsetField_);
  offsetBox_->setObjectName("OverlayOffset");
  // The field is read-only, so the offset changes only through the arrows, dragging or the wheel
  // handled by wheelOverField.
  offsetBox_->setReadOnly(true);
  offsetBox_->setFixedWidth(56);
  offsetBox_->setAlignment(Qt::AlignRight);
  offsetBox_->setText(QString::fromStdString(commands_->overlayOffsetText()));
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  QWidget* spin = SpinPair(up, down, "OffsetUp", "OffsetDown", offsetField_);
  // The up arrow moves the overlay back by one step, the down arrow on by one.
  connect(up, &QToolButton::clicked, this,
          [this] { applyEffects(commands_->overlayStep(stepKey_, OverlayStepInput::SpinArrow, -1)); });
  connect(down, &QToolButton::clicked, this,
          [this] { applyEffects(commands_->overlayStep(stepKey_, OverlayStepInput::SpinArrow, +1)); });
  // Dragging moves the overlay one step per movement (upwards back, downwards on); the chart is
  // drawn again once, on release.
  auto* drag = new SpinDrag(
      [this](int direction) {
        ViewEffects e = commands_->overlayStep(stepKey_, OverlayStepInput::Drag, direction);
        // Each drag step applies the effects without a redraw; the chart is rebuilt once, when the
        // drag is released.
        e.rebuildChart = false;
        applyEffects(e);
        prompter_.sound(SoundEvent::Click);
      },
      [this] { rebuildChart(); }, this);
  drag->watch(up);
  drag->watch(down);
  row->addWidget(caption);
  row->addWidget(offsetBox_);
  row->addWidget(spin);
  return offsetField_;
}

// Widgets run left to right in the order added, and position_ takes the free space. The km/hm and
// mode fields stay at the right. The labels must exist before updateStatusFields fills them.
void TFormMain::buildStatusBar() {
  points_ = new QLabel(this);
  interval_ = new QLabel(this);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar");
  progress_->setMaximumWidth(160);
  // The progress bar stays hidden until something shows it.
  progress_->hide();
  pixels_ = new QLabel(this);
  lamp_ = new QLabel(this);
  lamp_->setObjectName("Lamp");
  lamp_->setFixedSize(14, 14);
  position_ = new QLabel(this);
  position_->setObjectName("PositionLabel");
  kmhm_ = new QLabel(this);
  kmhm_->setObjectName("KmHmField");
  kmhm_->setMinimumWidth(200);
  mode_ = new QLabel(this);
  mode_->setObjectName("ModeField");
  mode_->setMinimumWidth(220);
  statusBar()->addWidget(points_);
  statusBar()->addWidget(interval_);
  statusBar()->addWidget(progress_);
  statusBar()->addWidget(pixels_);
  statusBar()->addWidget(lamp_);
  statusBar()->addWidget(position_, 1);
  statusBar()->addPermanentWidget(kmhm_);
  statusBar()->addPermanentWidget(mode_);
  updateStatusFields();
}

void TFormMain::updateBarToggles() {
  const TOptions& o = ws_.options;
  // The checkable actions are set with their signals blocked, so mirroring the options does not
  // run their handlers.
  auto mirror = [](QAction* a, bool on) {
    const QSignalBlocker quiet(a);
    a->setChecked(on);
  };
  mirror(a_.shrinkingToolbar, o.Tool[0] != 0);
  mirror(a_.anchorToolbar, o.ToolPos);
  mirror(a_.tabBar, o.TAB);
  mirror(a_.valueBar, o.WL != 0);
  mirror(a_.secondToolbar, o.Ablage != 0);
  mirror(a_.sounds, o.SB);
  // A shrinking tool bar folds away; "+" brings it back.
  mainBar_->setVisible(o.Tool[0] == 0);
  // An anchored setting (ToolPos) makes the main bar and the curve bar immovable.
  mainBar_->setMovable(!o.ToolPos);
  curveBar_->setMovable(!o.ToolPos);
  tabs_->setVisible(o.TAB);
  valueBar_->setVisible(o.WL != 0);
  // The tools bar is moved only when its side changed, so an unchanged setting does not remove and
  // re-add it.
  if (toolBarArea(toolsBar_) != AreaOfSide(o.Speed)) placeToolsBar(o.Speed);
  toolsBar_->setVisible(o.Ablage != 0);
  // Sounds are switched only when the prompter is a QtPrompter; any other prompter is left as it
  // is.
  if (auto* qt = dynamic_cast<QtPrompter*>(&prompter_)) qt->setSoundsEnabled(o.SB);
}

// These accessors read the widgets' current state directly.
QString TFormMain::overlayOffsetText() const { return offsetBox_->text(); }
bool TFormMain::overlayOffsetShown() const { return offsetAction_->isVisible(); }
QString TFormMain::stretchBoxText() const { return stretchBox_->text(); }
QString TFormMain::pageIndicatorText() const { return pageIndicator_->text(); }

}  // namespace alt
