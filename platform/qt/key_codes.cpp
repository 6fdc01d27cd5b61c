/*
 * Translates Qt's key, modifier and mouse button values into the small integers the forms use. The
 * event overload of virtualKey unpacks a QKeyEvent and passes its key and modifiers to the
 * two-argument one, which tries the ranges first and leaves the rest to a switch. Nothing is
 * stored, so the calls may come in any order.
 */
#include "platform/qt/key_codes.h"

namespace teskal::qt {

// Of the modifiers only the keypad flag counts: Shift+A is still 65.
int virtualKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // Qt's values for digits and letters equal their character codes and pass unchanged: 5 on the
  // main row is 53, on the keypad 96 + 5 = 101.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  // Relies on Qt numbering F1 to F24 in one run: F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Clear:
      return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Print:
      return 44;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Meta:
      return 91;
    case Qt::Key_Menu:
      return 93;
    case Qt::Key_NumLock:
      return 144;
    case Qt::Key_ScrollLock:
      return 145;
    // From here on a character can come from two physical keys, and the keypad flag tells them
    // apart. Off the keypad the asterisk gives 56, the code of the digit 8.
    case Qt::Key_Asterisk:
      return keypad ? 106 : 56;
    case Qt::Key_Plus:
      return keypad ? 107 : 187;
    case Qt::Key_Minus:
      return keypad ? 109 : 189;
    case Qt::Key_Period:
      return keypad ? 110 : 190;
    case Qt::Key_Slash:
      return keypad ? 111 : 191;
    // Comma and period both give 110 on the keypad, so its decimal key has one code whichever
    // character the layout types.
    case Qt::Key_Comma:
      return keypad ? 110 : 188;
    case Qt::Key_Semicolon:
      return 186;
    case Qt::Key_Equal:
      return 187;
    case Qt::Key_QuoteLeft:
      return 192;
    case Qt::Key_BracketLeft:
      return 219;
    case Qt::Key_Backslash:
      return 220;
    case Qt::Key_BracketRight:
      return 221;
    case Qt::Key_Apostrophe:
      return 222;
    case Qt::Key_Ntilde:
      return 192;
    default:
      return 0;
  }
}

int virtualKey(const QKeyEvent& event) { return virtualKey(event.key(), event.modifiers()); }

// Modifiers other than these three, such as Meta, add no bit.
int shiftBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) bits |= 1;
  if (modifiers.testFlag(Qt::ControlModifier)) bits |= 2;
  if (modifiers.testFlag(Qt::AltModifier)) bits |= 4;
  return bits;
}

int buttonBits(Qt::MouseButtons buttons) {
  int bits = 0;
  if (buttons.testFlag(Qt::LeftButton)) bits |= 1;
  if (buttons.testFlag(Qt::RightButton)) bits |= 2;
  if (buttons.testFlag(Qt::MiddleButton)) bits |= 4;
  return bits;
}

}  // namespace teskal::qt
