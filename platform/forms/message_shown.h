#pragma once
// Whether a message box (msgBox) is on screen now, its procedure waiting for
// the user's answer.
namespace teskal::forms {

bool messageShown();

}  // namespace teskal::forms
