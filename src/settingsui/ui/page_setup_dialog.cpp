/*
 * Runs the page setup dialog, with four frame fields, orientation, centring and whole-page
 * switches, and a page preview. A PageSetupModel holds the frame and paper and produces every
 * shown text. Each handler changes the model and then calls determine, showFrame or redraw, which
 * cascade in that order, so the widgets show the model's state. The settings record changes only
 * on "&OK", which stores the frame, and on "&Bildgröße anpassen", which stores the picture size at
 * once.
 */
#include "settingsui/ui/page_setup_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "model/options.h"
#include "platform/prompter.h"
#include "settingsui/run_state.h"

namespace alt::settingsui {
namespace {

// Index i here matches fields_[i] and kFieldNames[i].
constexpr FrameField kFields[] = {FrameField::Top, FrameField::Left, FrameField::Height, FrameField::Width};
constexpr const char* kFieldNames[] = {"Top", "Left", "Height", "Width"};

int indexOf(FrameField field) {
  for (int i = 0; i < 4; ++i)
    if (kFields[i] == field) return i;
  // A field not listed falls back to index 0, the top field.
  return 0;
}

}  // namespace

QImage RenderPagePreview(const PrintFrame& frame, int paperWidthCm, int paperHeightCm, const QImage& chart,
                         const QString& tourName) {
  // Negative paper sizes count as 0.
  const PreviewGeometry g = PreviewOf(frame, std::max(paperWidthCm, 0), std::max(paperHeightCm, 0));
  QImage image(g.width, g.height, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 240));  // button face
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::gray);
  // The grey shadow is drawn offset by kPreviewShadow and then covered by the white page, leaving
  // a border on the right and at the bottom.
  p.drawRect(kPreviewShadow, kPreviewShadow, g.pageRight, g.pageBottom);
  p.setBrush(Qt::white);
  p.drawRect(0, 0, g.pageRight, g.pageBottom);
  // A QRect built from two points includes both corners, hence the -1 so it ends just before
  // chartRight and chartBottom.
  const QRect target(QPoint(g.chartLeft, g.chartTop), QPoint(g.chartRight - 1, g.chartBottom - 1));
  if (!chart.isNull()) p.drawImage(target, chart);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  // The outline is shrunk by one pixel so the dotted line stays on the drawn picture.
  p.drawRect(target.adjusted(0, 0, -1, -1));
  if (!tourName.isEmpty()) {
    QFont font("Arial");
    font.setPixelSize(2);  // size 1
    p.setFont(font);
    p.setPen(Qt::blue);
    p.drawText(QPoint(g.titleX, g.titleY + 2), tourName);
  }
  return image;
}

TFormSeitensetup::TFormSeitensetup(TOptions& options, SettingsRunState& run, Prompter& prompter,
                                   PrinterAccess printer, PageSetupHost host, QImage chart, QString tourName,
                                   QWidget* parent)
    : QDialog(parent),
      options_(options),
      run_(run),
      prompter_(prompter),
      printer_(std::move(printer)),
      host_(std::move(host)),
      chart_(std::move(chart)),
      tourName_(std::move(tourName)) {
  setObjectName("TFormSeitensetup");
  setWindowTitle("Seiteneinrichtung");
  setModal(true);
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  columns->addLayout(left);
  auto* form = new QFormLayout;
  left->addLayout(form);
  const char* captions[] = {"Top", "Links", "Höhe", "Breite"};
  for (int i = 0; i < 4; ++i) {
    fields_[i] = new QLineEdit;
    fields_[i]->setObjectName(kFieldNames[i]);
    form->addRow(QString::fromUtf8(captions[i]) + " (cm)", fields_[i]);
    // textEdited fires only for typing, not for setText, so refreshing the fields does not call
    // back here.
    connect(fields_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) { editField(kFields[i], text); });
  }
  const std::pair<const char*, const char*> labels[] = {{"Papiermaße", "Papiermasse"},
                                                        {"Druckerauflösung", "Druckeraufloesung"},
                                                        {"", "PSF"},
                                                        {"empf. Bildgröße", "EmpfBildgroesse"}};
  for (const auto& [caption, name] : labels) {
    auto* label = new QLabel;
    label->setObjectName(name);
    form->addRow(QString::fromUtf8(caption), label);
  }
  // The labels are found by the object names given in the loop above.
  findChild<QLabel*>("PSF")->setToolTip("Peilplotskalierungsfaktor");
  findChild<QLabel*>("EmpfBildgroesse")->setToolTip("empfohlene Druckgröße für verzerrungsfreien Ausdruck");
  portrait_ = new QRadioButton("Ho&chformat");
  landscape_ = new QRadioButton("&Querformat");
  connect(portrait_, &QRadioButton::clicked, this, [this] { setLandscape(false); });
  connect(landscape_, &QRadioButton::clicked, this, [this] { setLandscape(true); });
  centred_ = new QCheckBox("&Zentriert");
  wholePage_ = new QCheckBox("&Ganze Seite");
  connect(centred_, &QCheckBox::clicked, this, [this](bool on) { setCentred(on); });
  connect(wholePage_, &QCheckBox::clicked, this, [this](bool on) { setWholePage(on); });
  for (QWidget* w : std::initializer_list<QWidget*>{portrait_, landscape_, centred_, wholePage_}) left->addWidget(w);
  const std::pair<const char*, void (TFormSeitensetup::*)()> buttons[] = {
      {"&Defaultwerte", &TFormSeitensetup::DefaultwerteClick},
      {"D&rucker...", &TFormSeitensetup::DruckerClick},
      {"&Bildgröße anpassen", &TFormSeitensetup::BildgroesseAnpassenClick},
      {"&OK", &TFormSeitensetup::OKClick},
      {"&Abbruch", &TFormSeitensetup::reject},
      {"&Hilfe", &TFormSeitensetup::HilfeClick}};
  for (const auto& [caption, handler] : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    // No button becomes the default, so Enter in a field is left to keyPressEvent rather than
    // pressing a button.
    button->setAutoDefault(false);
    if (handler == &TFormSeitensetup::BildgroesseAnpassenClick) button->setToolTip("Bildgröße für Druckprozeß anpassen");
    connect(button, &QPushButton::clicked, this, handler);
    left->addWidget(button);
  }
  previewLabel_ = new QLabel;
  previewLabel_->setObjectName("Preview");
  columns->addWidget(previewLabel_);

  // The model starts from the stored frame and the run's default frame. The first call in a run
  // fixes that default to the frame the settings started with. Without a paper source the paper is
  // PaperInfo{}.
  model_ = std::make_unique<PageSetupModel>(FrameOf(options_.PrintSettings), run_.defaultFrame(options_),
                                            printer_.paper ? printer_.paper() : PaperInfo{});
  // Must come after the model exists, since every shown text comes from it.
  determine();
}

TFormSeitensetup::~TFormSeitensetup() = default;

void TFormSeitensetup::determine() {
  // Signals stay blocked while the radio buttons are set from the model.
  const QSignalBlocker quietPortrait(portrait_), quietLandscape(landscape_);
  portrait_->setChecked(!model_->paper().landscape);
  landscape_->setChecked(model_->paper().landscape);
  findChild<QLabel*>("Papiermasse")->setText(QString::fromStdString(model_->paperText()));
  findChild<QLabel*>("Druckeraufloesung")->setText(QString::fromStdString(model_->resolutionText()));
  findChild<QLabel*>("PSF")->setText(QString::fromStdString(model_->scaleText()));
  showFrame();
}

void TFormSeitensetup::showFrame() {
  for (int i = 0; i < 4; ++i) {
    const QSignalBlocker quiet(fields_[i]);
    fields_[i]->setText(QString::fromStdString(model_->fieldText(kFields[i])));
  }
  fields_[0]->setEnabled(model_->marginsEnabled());
  fields_[1]->setEnabled(model_->marginsEnabled());
  const QSignalBlocker quietCentred(centred_), quietWhole(wholePage_);
  centred_->setChecked(model_->centred());
  centred_->setEnabled(model_->centreEnabled());
  wholePage_->setChecked(model_->wholePage());
  redraw();
}

void TFormSeitensetup::redraw() {
  findChild<QLabel*>("EmpfBildgroesse")->setText(QString::fromStdString(model_->recommendedText()));
  preview_ = RenderPagePreview(model_->frame(), model_->paperWidth(), model_->paperHeight(), chart_,
                               options_.Titel[1] ? tourName_ : QString());
  previewLabel_->setPixmap(QPixmap::fromImage(preview_));
}

void TFormSeitensetup::editField(FrameField field, const QString& text) {
  QLineEdit* edit = fields_[indexOf(field)];
  if (edit->text() != text) {
    const QSignalBlocker quiet(edit);
    edit->setText(text);
  }
  // A rejected edit shows the model's text for that field again, so the field never keeps text the
  // model did not take.
  if (!model_->edit(field, text.toStdString())) {
    const QSignalBlocker quiet(edit);
    edit->setText(QString::fromStdString(model_->fieldText(field)));
  } else if (model_->centred()) {
    for (FrameField margin : {FrameField::Top, FrameField::Left}) {
      const QSignalBlocker quiet(fields_[indexOf(margin)]);
      fields_[indexOf(margin)]->setText(QString::fromStdString(model_->fieldText(margin)));
    }
  }
  redraw();
}

void TFormSeitensetup::setLandscape(bool landscape) {
  // The printer is told first, and its paper is read back when it can be; otherwise the model's
  // paper is reused. Either way the landscape flag is forced to the choice.
  if (printer_.setOrientation) printer_.setOrientation(landscape);
  PaperInfo paper = printer_.paper ? printer_.paper() : model_->paper();
  paper.landscape = landscape;
  model_->setPaper(paper);
  determine();
}

void TFormSeitensetup::setCentred(bool on) {
  model_->setCentred(on);
  showFrame();
}

void TFormSeitensetup::setWholePage(bool on) {
  // Turning whole page on rereads the printer's paper first, so the model works with the current
  // paper.
  if (on && printer_.paper) model_->setPaper(printer_.paper());
  model_->setWholePage(on);
  showFrame();
}

void TFormSeitensetup::DefaultwerteClick() {
  prompter_.sound(SoundEvent::Done);
  model_->defaults();
  showFrame();
}

void TFormSeitensetup::DruckerClick() {
  // The paper is reread after the printer dialog, whether or not the dialog changed anything.
  if (printer_.printerDialog) printer_.printerDialog();
  if (printer_.paper) model_->setPaper(printer_.paper());
  determine();
}

void TFormSeitensetup::BildgroesseAnpassenClick() {
  prompter_.sound(SoundEvent::Click);
  // The recommended size is stored in the settings at once, not on "&OK", and the host is told of
  // it.
  options_.Pbreite = model_->recommendedWidth();
  options_.Phoehe = model_->recommendedHeight();
  if (host_.pictureSize) host_.pictureSize(options_.Pbreite, options_.Phoehe);
  redraw();
}

void TFormSeitensetup::OKClick() {
  // Only here is the frame stored; "&Abbruch" calls reject and leaves PrintSettings as it was.
  options_.PrintSettings = SettingsOf(model_->frame());
  accept();
}

void TFormSeitensetup::HilfeClick() {
  // Help topic 201 is fixed here, outside the 800-based topics of the settings pages.
  if (host_.help) host_.help(201);
}

QString TFormSeitensetup::fieldText(FrameField field) const { return fields_[indexOf(field)]->text(); }

QString TFormSeitensetup::labelText(const char* name) const {
  const QLabel* label = findChild<QLabel*>(name);
  // Returns empty text when no label has that object name.
  return label ? label->text() : QString();
}

void TFormSeitensetup::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter outside a button moves focus to the next control, and Shift+Enter to the previous one.
  // On a button, Enter goes to QDialog as usual.
  if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace alt::settingsui
