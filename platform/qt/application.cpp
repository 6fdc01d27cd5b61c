/*
 * Creates or adopts the process's QApplication and gives it the suite's look, language and fonts.
 * application() is the entry point and passes whichever object it finds or makes through dress(),
 * which does its work once per application. The font substitutions registered there are what
 * formFont() relies on when a form names a face that is not installed.
 */
#include "platform/qt/application.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>
#include <cmath>

namespace teskal::qt {
namespace {

// The faces a form may name and what stands in for them here, best first.
// DejaVu Sans is always installed; the others are narrower and closer to the
// faces the forms were laid out with.
const QStringList kSans{"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
// Each list ends in a DejaVu face, which is the prefix formFont() tests for when it reduces the
// size.
const QStringList kSerif{"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"};
const QStringList kMono{"Liberation Mono", "Cousine", "DejaVu Sans Mono"};

// Returns the first candidate present, ignoring case; if none is found, the last name is returned
// unchecked.
QString firstInstalled(const QStringList& candidates) {
  const QStringList families = QFontDatabase::families();
  for (const QString& f : candidates) {
    if (families.contains(f, Qt::CaseInsensitive)) return f;
  }
  return candidates.last();
}

// Needs a QApplication, because the font database is queried. Qt consults a substitution only when
// the named family is missing, so a real Arial would still be used.
void installSubstitutions() {
  const QString sans = firstInstalled(kSans);
  const QString serif = firstInstalled(kSerif);
  const QString mono = firstInstalled(kMono);
  for (const char* name :
       {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif", "Arial",
        "Arial Narrow", "Tahoma", "Verdana", "Segoe UI", "Calibri", "Helvetica", "System"}) {
    QFont::insertSubstitution(name, sans);
  }
  for (const char* name : {"Times New Roman", "Times", "MS Serif", "Georgia", "Cambria"}) {
    QFont::insertSubstitution(name, serif);
  }
  for (const char* name : {"Courier New", "Courier", "Consolas", "Lucida Console", "Fixedsys"}) {
    QFont::insertSubstitution(name, mono);
  }
}

QPalette suitePalette() {
  QPalette p;
  const QColor window(0xF2, 0xF4, 0xF7);
  const QColor text(0x1E, 0x29, 0x3B);
  const QColor button(0xE8, 0xEC, 0xF1);
  const QColor highlight(0x2B, 0x6C, 0xB0);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF8, 0xFC));
  p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFB, 0xE6));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x94, 0xA3));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, highlight);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, QColor(0xF7, 0xF9, 0xFB));
  p.setColor(QPalette::Mid, QColor(0xB8, 0xC2, 0xCE));
  p.setColor(QPalette::Dark, QColor(0x8E, 0x9A, 0xA8));
  p.setColor(QPalette::Shadow, QColor(0x5B, 0x67, 0x75));
  const QColor disabledText(0x9A, 0xA3, 0xAE);
  // Only the roles that must look different are set for the disabled group; the colours above were
  // set for all groups.
  p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF0, 0xF2, 0xF5));
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xA9, 0xB6, 0xC6));
  return p;
}

void dress(QApplication& app) {
  // The mark lives on the application object, so repeated calls to application() do not install a
  // second translator or undo later changes to style or font.
  if (app.property("teskalDressed").toBool()) return;
  app.setProperty("teskalDressed", true);
  if (QApplication::applicationName().isEmpty()) QApplication::setApplicationName("Teskal");
  QApplication::setOrganizationName("Teskal");
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
  // Owned by the application, as an installed translator must outlive its use. If the load fails
  // it is simply not installed.
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Spanish), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(suitePalette());
  // Must come before formFont(), which measures the face that its family name resolves to.
  installSubstitutions();
  QApplication::setFont(formFont());
  QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
}

}  // namespace

// Only the call that creates the application uses argc and argv; later calls find the running
// instance and return it.
QApplication& application(int argc, char** argv) {
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    dress(*running);
    return *running;
  }
  // QApplication keeps references to argc and argv for its whole life.
  static int storedArgc = 0;
  // Writable static storage, since QApplication takes a non-const argv and keeps it after this
  // function returns.
  static char programName[] = "teskal";
  static char* fallbackArgv[] = {programName, nullptr};
  // A call without arguments, as tests make, gets a count of 1 to match the single fallback name.
  // The count and the vector are chosen by the same condition so that they agree.
  storedArgc = argc > 0 && argv ? argc : 1;
  // Allocated once and not deleted here, so its destructor does not run among the static
  // destructors at exit.
  static QApplication* app = new QApplication(storedArgc, argc > 0 && argv ? argv : fallbackArgv);
  dress(*app);
  return *app;
}

QFont formFont(const QString& family, double points, bool bold, bool italic, bool underline,
               bool strikeOut) {
  QFont font(family.isEmpty() ? QStringLiteral("MS Sans Serif") : family);
  // Negative sizes take the default as well as zero.
  if (points <= 0) points = 8;
  // DejaVu is wider than the faces forms were drawn for; a smaller size keeps
  // captions inside their controls when nothing narrower is installed.
  const bool wide = QFontInfo(font).family().startsWith("DejaVu");
  // A pixel size does not depend on the screen's resolution. 8 points give 10.67, rounded to 11,
  // or 10 with a DejaVu face; 4 points give 5, which is raised to the minimum of 6.
  font.setPixelSize(
      std::max(6, static_cast<int>(std::lround(points * 96.0 / 72.0 * (wide ? 0.94 : 1.0)))));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeOut);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace teskal::qt
