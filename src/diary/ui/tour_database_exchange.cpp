// TFormTourenDaten, page "Import/Export": whole databases and single tours as ZIP archives.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "diary/database_archive.h"
#include "diary/ui/log_grid_model.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/prompter.h"

namespace alt {
namespace {

// Pairs of description and pattern separated by "|", as the prompter's file dialogs take them.
constexpr char kZipFilter[] = "ZIP-Dateien (*.zip)|*.zip|Alle (*.*)|*.*";

}  // namespace

// The signature dialog ("Signatur eingeben"); nullopt when cancelled.
std::optional<Signature> AskSignature(QWidget* parent, Prompter& prompter, const std::function<void(QDialog&)>& hook,
                                      const std::function<std::optional<std::filesystem::path>()>& choosePicture) {
  // The dialog lives on this function's stack and owns every widget created below; all of them go
  // away when the function returns.
  QDialog dialog(parent);
  dialog.setObjectName("Signatur");
  dialog.setWindowTitle("Signatur eingeben");
  auto* form = new QFormLayout(&dialog);
  auto* author = new QLineEdit(&dialog);
  auto* email = new QLineEdit(&dialog);
  auto* date = new QLineEdit(&dialog);
  auto* region = new QLineEdit(&dialog);
  auto* comments = new QPlainTextEdit(&dialog);
  form->addRow("Autor", author);
  form->addRow("E-Mail", email);
  form->addRow("Datum", date);
  form->addRow("Gegend", region);
  form->addRow("Kommentar", comments);
  // The optional picture travels with the signature as "VelmoPic.jpg".
  auto* picture = new QLineEdit(&dialog);
  picture->setObjectName("signaturePicture");
  picture->setReadOnly(true);
  auto* pictureButton = new QPushButton("...", &dialog);
  pictureButton->setObjectName("signaturePictureButton");
  auto* pictureRow = new QHBoxLayout;
  pictureRow->addWidget(picture, 1);
  pictureRow->addWidget(pictureButton);
  form->addRow("Bild", pictureRow);
  // `choosePicture` replaces the prompter's file dialog when given. The field changes only when a
  // file was chosen, so cancelling keeps the earlier picture.
  QObject::connect(pictureButton, &QPushButton::clicked, &dialog, [&] {
    std::optional<std::filesystem::path> chosen;
    if (choosePicture) {
      chosen = choosePicture();
    } else if (const auto file = prompter.openFileName("Bild auswählen", "", "JPG-Dateien (*.jpg)|*.jpg")) {
      chosen = std::filesystem::path(*file);
    }
    if (chosen) picture->setText(QString::fromStdString(chosen->string()));
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  // `s` is filled only by the OK handler; the function returns it only when the dialog ends
  // accepted.
  Signature s;
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // On OK every field is copied into `s`. If the signature is not Complete, an error is shown and
  // the dialog stays open for correction, because accept is not called. The comment text is split
  // on newlines, so an empty comment gives one empty line.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    s.author = author->text().toStdString();
    s.email = email->text().toStdString();
    s.date = date->text().toStdString();
    s.region = region->text().toStdString();
    s.picture = picture->text().toStdString();
    s.comments.clear();
    for (const QString& line : comments->toPlainText().split('\n')) s.comments.push_back(line.toStdString());
    if (!s.Complete()) prompter.error(kSignatureFieldsMissingText);
    else dialog.accept();
  });
  if (hook) hook(dialog);
  else dialog.exec();
  // Cancel, closing the window, or a hook that does not accept all end here as nullopt.
  if (dialog.result() != QDialog::Accepted) return std::nullopt;
  return s;
}


// Builds the Import/Export tab; `c_->pages` must already exist.
void TFormTourenDaten::buildExchangePage() {
  auto* page = new QWidget(this);
  c_->exportChooser = new QComboBox(page);
  c_->withPictures = new QCheckBox("&Preview-JPG", page);
  auto* exportButton = new QPushButton("&Export", page);
  auto* send = new QPushButton("&Senden", page);
  auto* import = new QPushButton("&Importieren", page);
  auto* signature = new QPushButton("Si&gnatur Einsehen", page);
  c_->archiveInfo = new QLabel(page);
  c_->archiveInfo->setObjectName("archiveInfo");
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("&Datensatz ", page));
  row->addWidget(c_->exportChooser, 1);
  row->addWidget(c_->withPictures);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {exportButton, send, import, signature}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->addWidget(c_->archiveInfo);
  layout->addStretch(1);
  c_->pages->addTab(page, "Import/Export");

  // Shared by Export and Senden, which differ only in `sendIt`. The signature is asked first, and
  // cancelling it aborts the export. The chosen database and the picture box are read at click
  // time.
  auto exportNow = [this](bool sendIt) {
    if (const auto s = AskSignature(this, prompter_, s_.dialogHook, s_.chooseAuthorPicture)) {
      ExportClick(c_->exportChooser->currentText().toStdString(), c_->withPictures->isChecked(), *s, sendIt);
    }
  };
  connect(exportButton, &QPushButton::clicked, this, [exportNow] { exportNow(false); });
  connect(send, &QPushButton::clicked, this, [exportNow] { exportNow(true); });
  connect(import, &QPushButton::clicked, this, [this] { ImportierenClick(); });
  connect(signature, &QPushButton::clicked, this, [this] { SignaturEinsehenClick(); });
}

namespace {

// The archive path: "Exporte" of the personal folder, or another one when the person says No to
// replacing it. nullopt when the person aborts.
std::optional<std::filesystem::path> exportTarget(const TOptions& o, Prompter& prompter, const std::string& stem,
                                                  const char* dialogTitle) {
  // Example: stem "Alpen" gives `<personal>/Exporte/Alpen.zip`. If the existence check fails, `ec`
  // is set and the path is used as is.
  const std::filesystem::path target = o.folders.personal / "Exporte" / (stem + ".zip");
  std::error_code ec;
  if (!std::filesystem::exists(target, ec)) return target;
  const MsgButton answer =
      prompter.confirm("\r" + target.filename().string() + " existiert bereits! Überschreiben?", BtnYes | BtnNo | BtnAbort);
  // Yes overwrites. No opens a save dialog in the Exporte folder with the same file name. Abort,
  // or any other answer, cancels.
  if (answer == BtnYes) return target;
  if (answer != BtnNo) return std::nullopt;
  const auto chosen = prompter.saveFileName(dialogTitle, target.parent_path().string(), stem + ".zip", kZipFilter);
  if (!chosen) return std::nullopt;
  return std::filesystem::path(*chosen);
}

}  // namespace

void TFormTourenDaten::ExportClick(const std::string& database, bool withPictures, const Signature& signature,
                                   bool send) {
  // The export chooser may be empty when no database exists.
  if (database.empty()) {
    prompter_.info("\rKeine Datensatzdatei gewählt.");
    return;
  }
  const auto target = exportTarget(ws_.options, prompter_, stem(database), "Datensatz exportieren unter...");
  if (!target) return;
  const ArchiveResult r = ExportDatabase(store(), database, withPictures, signature, *target);
  if (!r.ok) {
    // A cancelled export is reported as information, any other failure as an error.
    r.cancelled ? prompter_.info(r.message) : prompter_.error(r.message);
    return;
  }
  prompter_.info(r.message);
  // Sending happens only after a successful export and only when a send hook is set.
  if (send && s_.sendFile) s_.sendFile(*target);
}

void TFormTourenDaten::TourExportClick(int viewRow, const Signature& signature, bool send) {
  // The row is a view row; GridRow maps it to the unsorted grid row before the record is read. The
  // archive is named after the tour's profile file.
  if (viewRow < 0 || viewRow >= logModel_->rowCount()) return;
  const TourRecord rec = logModel_->Grid().Record(logModel_->GridRow(viewRow));
  const std::string profile = cp1252ToUtf8(rec.ProfileFile);
  const auto target = exportTarget(ws_.options, prompter_, stem(profile), "Einzelne Tour exportieren unter...");
  if (!target) return;
  const ArchiveResult r = ExportTour(store(), profile, signature, *target);
  if (!r.ok) {
    prompter_.error(r.message);
    return;
  }
  prompter_.info(r.message);
  if (send && s_.sendFile) s_.sendFile(*target);
}

// After a successful import, the names are reloaded and the current database is reopened. The
// Logview is then rebuilt so that the imported data shows. An import error leaves everything as it
// was.
void TFormTourenDaten::ImportierenClick() {
  const auto chosen = prompter_.openFileName("Datensatz importieren...", (ws_.options.folders.personal / "Importe").string(),
                                             "zip-Dateien (*.zip)|*.zip");
  if (!chosen) return;
  TourDbStore s = store();
  const ArchiveResult r = ImportDatabase(s, *chosen, s_.today());
  if (!r.ok) {
    prompter_.error(r.message);
    return;
  }
  prompter_.info(r.message);
  reloadNames();
  firstOpening_ = true;  // the next opening checks the current database again
  openCurrent(true);
  RefreshLogview();
}

// The archive's count and size text is shown even when it carries no signature. The region caption
// depends on whether the archive holds a database or a single profile.
void TFormTourenDaten::SignaturEinsehenClick() {
  const auto chosen = prompter_.openFileName("Signatur einsehen...", (ws_.options.folders.personal / "Importe").string(),
                                             "zip-Dateien (*.zip)|*.zip");
  if (!chosen) return;
  const auto s = ReadArchiveSignature(*chosen);
  if (!s) {
    prompter_.error(kCorruptArchiveText);
    return;
  }
  c_->archiveInfo->setText(FromUtf8(ArchiveCountText(*s) + ArchiveSizeText(*s)));
  if (!s->signature) {
    prompter_.info(kNoSignatureText);
    return;
  }
  const Signature& g = *s->signature;
  std::string text = "Autor: " + g.author + "\rE-Mail: " + g.email + "\rDatum: " + g.date + "\r" +
                     (s->hasDatabase ? "Gegend: " : "Ort (einzelnes Höhenprofil): ") + g.region;
  // Each comment line is appended after a "\r", the line break used in the other messages.
  for (const std::string& line : g.comments) text += "\r" + line;
  prompter_.info(text);
}

}  // namespace alt
