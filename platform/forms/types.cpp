/*
 * Converts colours between the two byte orders, compares and upper-cases names byte by byte, and
 * gives events their text names. The functions keep no state of their own.
 */
#include "platform/forms/types.h"

#include <cctype>

#include "platform/forms/backend.h"

namespace teskal::forms {

int fromBgr(long long bgr) {
  // Tested before the system-colour bit, since a negative value also has that bit set. A system
  // colour must therefore arrive as a positive 64-bit number such as 0x80000005, not sign-extended
  // from 32 bits.
  if (bgr < 0) return kDefaultColor;
  if (bgr & 0x80000000LL) {
    // System colours: the usual light theme.
    switch (bgr & 0xFF) {
      case 5:  // window background
        return 0xFFFFFF;
      case 8:   // window text
      case 18:  // button text
        return 0x000000;
      case 13:  // highlight
        return 0x0078D7;
      case 14:  // highlight text
        return 0xFFFFFF;
      case 15:  // button face
        return kDefaultButtonFace;
      case 16:  // button shadow
        return 0xA0A0A0;
      case 17:  // gray text
        return 0x6D6D6D;
      case 24:  // tool tip background
        return 0xFFFFE1;
      default:
        return 0xF0F0F0;
    }
  }
  // Bits above the low 24 are dropped, then red and blue change places while green stays: 0xC08040
  // becomes 0x4080C0.
  int v = static_cast<int>(bgr & 0xFFFFFF);
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

int toBgr(int rgb) {
  // Negative values such as kDefaultColor pass through unchanged. For the rest the swap is its own
  // inverse, so 0x4080C0 gives 0xC08040 again; a system colour comes back as the plain colour it
  // was mapped to.
  if (rgb < 0) return rgb;
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast to unsigned char matters: toupper is undefined for negative values, which bytes above
  // 127 can be where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string upperName(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string_view eventName(Event e) {
  // There is no default case, so compilers that check enum switches can report an event added
  // without a name. The "?" is left for values outside the enum.
  switch (e) {
    case Event::Opened:
      return "Opened";
    case Event::Closed:
      return "Closed";
    case Event::Activated:
      return "Activated";
    case Event::Resized:
      return "Resized";
    case Event::Click:
      return "Click";
    case Event::DblClick:
      return "DblClick";
    case Event::Change:
      return "Change";
    case Event::SelChange:
      return "SelChange";
    case Event::GotFocus:
      return "GotFocus";
    case Event::LostFocus:
      return "LostFocus";
    case Event::KeyDown:
      return "KeyDown";
    case Event::KeyUp:
      return "KeyUp";
    case Event::Return:
      return "Return";
    case Event::MouseDown:
      return "MouseDown";
    case Event::MouseMove:
      return "MouseMove";
    case Event::MouseUp:
      return "MouseUp";
    case Event::Timer:
      return "Timer";
    case Event::NodeClick:
      return "NodeClick";
    case Event::BeforeEdit:
      return "BeforeEdit";
    case Event::ValidateEdit:
      return "ValidateEdit";
    case Event::AfterEdit:
      return "AfterEdit";
    case Event::ListClosed:
      return "ListClosed";
    case Event::RowColChange:
      return "RowColChange";
    case Event::ComboCloseUp:
      return "ComboCloseUp";
    case Event::DateClick:
      return "DateClick";
    case Event::PlayEnd:
      return "PlayEnd";
    case Event::QueryClose:
      return "QueryClose";
  }
  return "?";
}

}  // namespace teskal::forms
