#pragma once
// Message boxes in the suite's style numbers: button set in the low bits
// (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel), icon 16 stop, 32 question, 48 warning, 64 information,
// default button 0/256/512 (first/second/third). The answer is 1 OK,
// 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
#include <QMessageBox>
#include <QString>
#include <memory>

namespace teskal::qt {

// The box, built but not shown: its buttons carry the answer in the property
// "answer". Tests inspect it; showMessageBox runs it.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                            const QString& title, int style);

// Shows the box modally and returns the answer.
int showMessageBox(QWidget* parent, const QString& text, const QString& title, int style);

}  // namespace teskal::qt
