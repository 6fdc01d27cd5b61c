#pragma once
// Boxes whose LostFocus procedure is asked on every exit, also after it kept
// the focus with the same value: a lookup that asks again each time the user
// leaves the box (the toolkit otherwise tells a refused value once). The
// choice belongs to the form's design: it holds for every instance of the
// form, by the form's and the control's names.
#include <string_view>

namespace teskal::forms {

class Control;

void askOnEveryExit(std::string_view form, std::string_view control);
bool asksOnEveryExit(const Control& control);

}  // namespace teskal::forms
