/*
 * Turns one open report into a page image in a scroll area and keeps the toolbar, page label and
 * settings in step with it. openFile takes ownership of the report, shows page 0 and starts a
 * zero-interval timer whose slices extend the page index between events. Navigation goes through
 * showPage, which settles page_ within the indexed pages, then redraw makes the image and
 * updateState refreshes label and buttons. Since the page count grows while indexing runs, code
 * that needs a page asks for it with indexTo first. Zoom, window size and last folder are kept in
 * an ini file.
 */
#include "platform/report/qt/viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "platform/os/paths.h"
#include "platform/report/csv_export.h"
#include "platform/report/qt/render.h"

namespace teskal::report {
namespace {

constexpr const char* kTitle = "Teskal - Visor de Informes";
// Pages indexed per slice of the event loop.
constexpr std::size_t kSlice = 25;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Only builds the path; the ViewerWindow constructor creates the folder before it opens the ini
// file in it.
std::filesystem::path kwxSettingsFolder() {
  return std::filesystem::path(os::getEnv("APPDATA")) / "KWX";
}

// Order matters here: settings_ comes first because the zoom, the combo box and the window size
// are read from it, and updateState runs last because it uses the label and the actions made
// above.
ViewerWindow::ViewerWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kTitle);
  // With an error code the call does not throw, so a folder that can't be created does not keep
  // the window from opening.
  std::error_code ec;
  std::filesystem::create_directories(kwxSettingsFolder(), ec);
  settings_ = std::make_unique<QSettings>(q((kwxSettingsFolder() / "kwx.ini").string()),
                                          QSettings::IniFormat);
  zoom_ = settings_->value("zoom", 0.0).toDouble();

  QToolBar* bar = addToolBar("Informe");
  bar->setMovable(false);
  QAction* open = bar->addAction("Abrir…", this, &ViewerWindow::openDialog);
  open->setShortcut(QKeySequence::Open);
  bar->addSeparator();
  first_ = bar->addAction("|◀ Primera", this, &ViewerWindow::firstPage);
  previous_ = bar->addAction("◀ Anterior", this, &ViewerWindow::previousPage);
  pageLabel_ = new QLabel(this);
  pageLabel_->setMinimumWidth(130);
  pageLabel_->setAlignment(Qt::AlignCenter);
  bar->addWidget(pageLabel_);
  next_ = bar->addAction("Siguiente ▶", this, &ViewerWindow::nextPage);
  last_ = bar->addAction("Última ▶|", this, &ViewerWindow::lastPage);
  first_->setShortcut(Qt::Key_Home);
  previous_->setShortcut(Qt::Key_PageUp);
  next_->setShortcut(Qt::Key_PageDown);
  last_->setShortcut(Qt::Key_End);
  bar->addSeparator();
  zoomBox_ = new QComboBox(this);
  zoomBox_->addItem("Ajustar al ancho", 0.0);
  for (int z : {50, 75, 100, 125, 150, 200}) zoomBox_->addItem(QString("%1 %").arg(z), double(z));
  // The index is set before the signal is connected, so restoring the saved zoom does not run
  // setZoom. findData gives -1 for a value that is not in the list, which max turns into entry 0,
  // the fit to width.
  zoomBox_->setCurrentIndex(std::max(0, zoomBox_->findData(zoom_)));
  connect(zoomBox_, &QComboBox::currentIndexChanged, this,
          [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
  bar->addWidget(zoomBox_);
  bar->addSeparator();
  print_ = bar->addAction("Imprimir…", this, &ViewerWindow::printDialog);
  print_->setShortcut(QKeySequence::Print);
  pdf_ = bar->addAction("Guardar PDF…", this, &ViewerWindow::savePdfDialog);
  csv_ = bar->addAction("Exportar CSV…", this, &ViewerWindow::saveCsvDialog);
  bar->addSeparator();
  // Closed from the keyboard too: without a window manager there is no
  // close box to click.
  QAction* close = bar->addAction("Cerrar", this, &QWidget::close);
  close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
                       QKeySequence(Qt::CTRL | Qt::Key_Q)});
  close->setToolTip("Cerrar el visor (Esc, Ctrl+W, Ctrl+Q)");

  pageView_ = new QLabel;
  pageView_->setAlignment(Qt::AlignCenter);
  pageView_->setText("Sin informe: use «Abrir…» para ver un archivo de datos de informe.");
  scroll_ = new QScrollArea(this);
  // The scroll area takes ownership of the label, which is why pageView_ is created without a
  // parent.
  scroll_->setWidget(pageView_);
  scroll_->setWidgetResizable(true);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  setCentralWidget(scroll_);

  indexer_ = new QTimer(this);
  // An interval of 0 fires each time the event loop has handled its pending events, so indexing
  // gives way to input and painting.
  indexer_->setInterval(0);
  connect(indexer_, &QTimer::timeout, this, &ViewerWindow::indexSlice);
  resize(settings_->value("size", QSize(980, 760)).toSize());
  updateState();
}

// Defined here, where QSettings is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
ViewerWindow::~ViewerWindow() = default;

// The old report stays in report_ until the new one has opened; a failure drops it as well, so the
// window shows the error text and no page of the earlier file. A failed automatic CSV does not
// change the result: it is only reported in the status bar.
bool ViewerWindow::openFile(const std::filesystem::path& path, std::string& error) {
  // Stopped first so that no slice is left pending for a report that is about to be replaced; it
  // starts again below only if the new index is incomplete.
  indexer_->stop();
  std::unique_ptr<Report> r = Report::open(path, error);
  if (!r) {
    report_.reset();
    image_ = QImage();
    pageView_->setPixmap(QPixmap());
    pageView_->setText(q(error));
    pageView_->setWordWrap(true);
    updateState();
    return false;
  }
  report_ = std::move(r);
  // Read back by openDialog as its starting folder, so only a file that opened changes it.
  settings_->setValue("carpeta", q(path.parent_path().string()));
  // The report's own name, never its data file's (a counter or a stamp).
  const std::string& titulo = report_->layoutTemplate().title;
  setWindowTitle(titulo.empty() ? QString(kTitle) : QString("%1 - %2").arg(q(titulo), kTitle));
  page_ = 0;
  // Indexes just enough for the first page; the timer started below does the rest.
  showPage(0);
  if (!report_->warnings().empty()) showMessage(q(report_->warnings().front()));
  if (!report_->indexComplete()) indexer_->start();
  if (report_->layoutTemplate().exportable) {
    // An exportable report also leaves its CSV beside the data file.
    std::string csvError;
    const auto csv = defaultOutput(".csv");
    if (saveCsv(csv, csvError))
      showMessage("Registros exportados a " + q(csv.string()));
    else
      showMessage(q(csvError));
  }
  return true;
}

// Asks for kSlice pages beyond those already counted, so with 50 indexed the target is 75. The
// timer stops when indexTo returns true or when there is no report.
void ViewerWindow::indexSlice() {
  if (!report_ || report_->indexTo(report_->pageCount() + kSlice)) indexer_->stop();
  updateState();
  if (report_ && report_->indexComplete()) redraw();  // "de N" is known now
}

// Accepts any k: negatives become 0, and a page past the end becomes the last one. The upper limit
// can be applied only after indexTo, because the count before it may be short. Asking for k = 9 in
// a report of 4 pages leaves page_ at 3.
void ViewerWindow::showPage(int k) {
  if (!report_) return;
  page_ = std::max(0, k);
  report_->indexTo(std::size_t(page_) + 1);
  if (report_->pageCount() > 0 && std::size_t(page_) >= report_->pageCount())
    page_ = int(report_->pageCount()) - 1;
  redraw();
  updateState();
}

// Renders page_ again from the report, so it serves for a new page, a new zoom, a new width and a
// page total that has become known. Without a report, or when the page can't be had, the view
// stays as it was.
void ViewerWindow::redraw() {
  if (!report_) return;
  std::optional<Page> page = report_->page(std::size_t(page_));
  if (!page) return;
  double dpi = logicalDpiX() * zoom_ / 100.0;
  if (zoom_ <= 0) {
    // Page widths are in twips, 1440 to the inch. A page of 12240 twips is 8.5 inches, so a
    // viewport 890 dots wide gives (890 - 40) / 8.5 = 100 dpi; the 40 dots leave a border, and the
    // floor of 20 covers a very narrow window.
    const double inches = page->width / 1440.0;
    dpi = std::max(20.0, (scroll_->viewport()->width() - 40) / inches);
  }
  image_ = renderPage(*page, dpi);
  pageView_->setWordWrap(false);
  pageView_->setPixmap(QPixmap::fromImage(image_));
}

// While the index is incomplete the count is only what has been found so far: the label ends in
// "…" and the next and last buttons stay enabled even on the last page counted.
void ViewerWindow::updateState() {
  const bool has = report_ != nullptr;
  const std::size_t count = has ? report_->pageCount() : 0;
  const bool complete = has && report_->indexComplete();
  QString label = "Sin informe";
  if (has) {
    label = complete ? QString("Página %1 de %2").arg(page_ + 1).arg(count)
                     : QString("Página %1 de %2…").arg(page_ + 1).arg(count);
  }
  pageLabel_->setText(label);
  first_->setEnabled(has && page_ > 0);
  previous_->setEnabled(has && page_ > 0);
  next_->setEnabled(has && (!complete || std::size_t(page_) + 1 < count));
  last_->setEnabled(has && (!complete || std::size_t(page_) + 1 < count));
  print_->setEnabled(has);
  pdf_->setEnabled(has);
  csv_->setEnabled(has && report_->layoutTemplate().exportable);
}

void ViewerWindow::setZoom(double percent) {
  zoom_ = percent;
  settings_->setValue("zoom", percent);
  redraw();
}

void ViewerWindow::firstPage() { showPage(0); }
void ViewerWindow::previousPage() { showPage(page_ - 1); }
void ViewerWindow::nextPage() { showPage(page_ + 1); }
// Has to finish the index in this one call, which blocks the window, hence the wait cursor. The
// limit is larger than any real page count. A report with no pages asks for page -1, which
// showPage raises to 0.
void ViewerWindow::lastPage() {
  if (!report_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  report_->indexTo(std::size_t(-1) / 2);
  QApplication::restoreOverrideCursor();
  showPage(int(report_->pageCount()) - 1);
}

// The data file's path with its extension replaced, so "ventas.KWD" suggests "ventas.csv" in the
// same folder; without a report the name is based on "informe".
std::filesystem::path ViewerWindow::defaultOutput(const char* extension) const {
  std::filesystem::path p = report_ ? report_->dataFile() : std::filesystem::path("informe");
  return p.replace_extension(extension);
}

// Without a report this returns false and leaves error untouched. The state is refreshed
// afterwards in case writing the pages moved the index on.
bool ViewerWindow::savePdf(const std::filesystem::path& path, std::string& error) {
  if (!report_) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = writePdf(*report_, path, error);
  QApplication::restoreOverrideCursor();
  updateState();
  return ok;
}

// Exports from the data file and the template, not from the indexed pages, so it can run right
// after opening, before the index is complete.
bool ViewerWindow::saveCsv(const std::filesystem::path& path, std::string& error) {
  if (!report_) return false;
  return exportCsv(report_->dataFile(), report_->layoutTemplate(), path, error);
}

void ViewerWindow::printDialog() {
  if (!report_) return;
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog is built on this printer, so the dialog starts from the template's page.
  setPageLayout(printer, report_->layoutTemplate());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Imprimir informe");
  if (dialog.exec() != QDialog::Accepted) return;
  // Both stay 0 unless the user chose a page range in the dialog.
  int from = 0, to = 0;
  if (printer.printRange() == QPrinter::PageRange) from = printer.fromPage(), to = printer.toPage();
  std::string error;
  if (!printReport(*report_, printer, printer.copyCount(), error, from, to))
    QMessageBox::critical(this, kTitle, q(error));
}

void ViewerWindow::savePdfDialog() {
  if (!report_) return;
  const QString path = QFileDialog::getSaveFileName(
      this, "Guardar como PDF", q(defaultOutput(".pdf").string()), "Documentos PDF (*.pdf)");
  if (path.isEmpty()) return;
  std::string error;
  if (savePdf(path.toStdString(), error))
    showMessage("Informe guardado en " + path);
  else
    QMessageBox::critical(this, kTitle, q(error));
}

void ViewerWindow::saveCsvDialog() {
  if (!report_) return;
  const QString path = QFileDialog::getSaveFileName(
      this, "Exportar registros", q(defaultOutput(".csv").string()), "Archivos CSV (*.csv)");
  if (path.isEmpty()) return;
  std::string error;
  if (saveCsv(path.toStdString(), error))
    showMessage("Registros exportados a " + path);
  else
    QMessageBox::critical(this, kTitle, q(error));
}

void ViewerWindow::openDialog() {
  const QString path = QFileDialog::getOpenFileName(
      this, "Abrir informe", settings_->value("carpeta").toString(),
      "Informes (*.KWD *.kwd *.KWE *.kwe *.txt);;Todos los archivos (*)");
  if (path.isEmpty()) return;
  std::string error;
  if (!openFile(path.toStdString(), error)) QMessageBox::warning(this, kTitle, q(error));
}

void ViewerWindow::showMessage(const QString& text) { statusBar()->showMessage(text, 15000); }

// Only the fit to width depends on the window's size; at a fixed zoom the image would come out the
// same.
void ViewerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (zoom_ <= 0) redraw();
}

// The constructor reads this value back for the next window.
void ViewerWindow::closeEvent(QCloseEvent* event) {
  settings_->setValue("size", size());
  QMainWindow::closeEvent(event);
}

}  // namespace teskal::report
