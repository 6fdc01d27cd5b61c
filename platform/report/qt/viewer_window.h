#pragma once
// The report program's window: a report's pages on screen, paged through,
// printed, saved as PDF and, for an exportable template, as CSV. The first
// page shows as soon as the file opens; the rest of the file is indexed in
// the background, a slice at a time, while the window stays responsive.
#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "platform/report/layout.h"

class QAction;
class QLabel;
class QComboBox;
class QScrollArea;
class QTimer;
class QSettings;

namespace teskal::report {

class ViewerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ViewerWindow(QWidget* parent = nullptr);
  ~ViewerWindow() override;

  // Opens a data file; false (the window left empty) with the message shown
  // in the window and returned in `error`.
  bool openFile(const std::filesystem::path& path, std::string& error);
  Report* report() const { return report_.get(); }
  int currentPage() const { return page_; }  // 0-based
  void showPage(int k);
  // The page as shown, for pictures of the window.
  QImage pageImage() const { return image_; }
  void setZoom(double percent);  // 0: fit the width
  bool savePdf(const std::filesystem::path& path, std::string& error);
  bool saveCsv(const std::filesystem::path& path, std::string& error);

 public slots:
  void firstPage();
  void previousPage();
  void nextPage();
  void lastPage();
  void printDialog();
  void savePdfDialog();
  void saveCsvDialog();
  void openDialog();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void indexSlice();
  void updateState();
  void redraw();
  void showMessage(const QString& text);
  std::filesystem::path defaultOutput(const char* extension) const;

  std::unique_ptr<Report> report_;
  int page_ = 0;
  double zoom_ = 0;
  QImage image_;
  QLabel* pageView_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QAction *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
  QAction *print_ = nullptr, *pdf_ = nullptr, *csv_ = nullptr;
  QTimer* indexer_ = nullptr;
  std::unique_ptr<QSettings> settings_;
};

// The per-user settings of the report program: APPDATA's "KWX" folder.
std::filesystem::path kwxSettingsFolder();

}  // namespace teskal::report
