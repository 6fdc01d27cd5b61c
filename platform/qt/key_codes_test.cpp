/*
 * Checks the key, modifier and mouse button translations against fixed expected numbers.
 */
#include "platform/qt/key_codes.h"

#include <gtest/gtest.h>

namespace teskal::qt {
namespace {

// The rows take in both ends of the translation: plain ranges, the same digit with and without the
// keypad flag (53 and 101), two Qt keys sharing one code, and an unknown key giving 0.
TEST(KeyCodes, QtKeysBecomeVirtualKeys) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int code;
  } cases[] = {
      {Qt::Key_F1, {}, 112},
      {Qt::Key_F5, {}, 116},
      {Qt::Key_F12, {}, 123},
      {Qt::Key_Return, {}, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Escape, {}, 27},
      {Qt::Key_Delete, {}, 46},
      {Qt::Key_Down, {}, 40},
      {Qt::Key_A, Qt::ShiftModifier, 65},
      {Qt::Key_5, {}, 53},
      {Qt::Key_5, Qt::KeypadModifier, 101},
      {Qt::Key_Plus, Qt::KeypadModifier, 107},
      {Qt::Key_Backtab, Qt::ShiftModifier, 9},
      {Qt::Key_unknown, {}, 0},
  };
  // The streamed key names the failing row, and EXPECT lets the remaining rows run.
  for (const Case& c : cases) EXPECT_EQ(virtualKey(c.key, c.modifiers), c.code) << c.key;
}

TEST(KeyCodes, ShiftBitsAndMouseButtons) {
  EXPECT_EQ(shiftBits({}), 0);
  EXPECT_EQ(shiftBits(Qt::ShiftModifier), 1);
  EXPECT_EQ(shiftBits(Qt::ControlModifier | Qt::AltModifier), 6);
  EXPECT_EQ(shiftBits(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
  EXPECT_EQ(buttonBits(Qt::LeftButton), 1);
  EXPECT_EQ(buttonBits(Qt::RightButton | Qt::MiddleButton), 6);
}

}  // namespace
}  // namespace teskal::qt
