// The main tool bar's buttons beyond the file and view commands: direct import, raw-data window,
// settings, the ride animation ("TV-Bericht") and its "Animationsparameter" button.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "model/workspace.h"
#include "settingsui/settings_form.h"
#include "shell/ui/frame_rate_menu.h"
#include "shell/ui/glyph_icon.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace {

void AddButton(QToolBar* bar, QAction* action, const char* glyph, const char* hint) {
  if (!action) return;
  if (action->icon().isNull()) action->setIcon(GlyphIcon(QString::fromUtf8(glyph)));
  action->setToolTip(QString::fromUtf8(hint));
  bar->addAction(action);
}

}  // namespace

void TFormMain::addToolBarButtons() {
  mainBar_->addSeparator();
  AddButton(mainBar_, a_.directImport, "⇩", "Direktimport");
  AddButton(mainBar_, a_.rawWindow, "▤", "Rohdatenfenster öffnen");
  AddButton(mainBar_, menuBar()->findChild<QAction*>("Grundeinstellungen1"), "⚙", "Grundeinstellungen");
  mainBar_->addSeparator();
  AddButton(mainBar_, a_.tvTransmission, "▶", "TV-Bericht");

  auto* parameters = new QToolButton(mainBar_);
  parameters->setObjectName("Animationsparameter");
  parameters->setToolTip("Animationsparameter");
  parameters->setIcon(GlyphIcon("⏱"));
  // Left click: the settings on their animation page; right click: the frame-rate factors.
  connect(parameters, &QToolButton::clicked, this, [this] {
    openSettingsDialog(settingsui::kPageAnimation, {}, false, false);
  });
  frameRateMenu_ = new FrameRateMenu([this] { return ws_.options.FRate; },
                                     [this](int factor) { ws_.options.FRate = factor; }, parameters);
  parameters->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(parameters, &QWidget::customContextMenuRequested, this,
          [this, parameters](const QPoint& pos) { frameRateMenu_->exec(parameters->mapToGlobal(pos)); });
  mainBar_->addWidget(parameters);
}

}  // namespace alt
