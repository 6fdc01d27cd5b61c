#pragma once
// Qt keys as the forms know them: virtual-key codes and shift bits
// (1 Shift, 2 Ctrl, 4 Alt).
#include <QKeyEvent>
#include <Qt>

namespace teskal::qt {

// The virtual-key code of a key event; 0 for keys the forms have no code for.
int virtualKey(const QKeyEvent& event);
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
int shiftBits(Qt::KeyboardModifiers modifiers);
// Mouse button bits: 1 left, 2 right, 4 middle.
int buttonBits(Qt::MouseButtons buttons);

}  // namespace teskal::qt
