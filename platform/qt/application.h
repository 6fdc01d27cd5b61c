#pragma once
// The Qt application every program of the suite runs in: Fusion style with the
// suite's palette, fonts that keep the forms' pixel layout, Spanish (Colombia)
// locale and Spanish texts in Qt's own dialogs.
#include <QApplication>
#include <QFont>
#include <QString>

namespace teskal::qt {

// Creates the QApplication on first use (programs call it first thing in
// main; tests call it from their fixtures) and returns it. Later calls return
// the same object; a QApplication the caller made itself is dressed and used.
QApplication& application(int argc = 0, char** argv = nullptr);

// The font for a form's font description: the family as the form names it
// (substituted by an installed look-alike when missing) at a pixel size
// computed at 96 dots per inch, so text fits the forms' pixel geometry on any
// screen. A zero point size means the suite's default (8 points).
QFont formFont(const QString& family = {}, double points = 0, bool bold = false,
               bool italic = false, bool underline = false, bool strikeOut = false);

}  // namespace teskal::qt
