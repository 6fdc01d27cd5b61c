#pragma once
// Calls a form of another library by name and, when it cannot be opened (the
// library is not installed, or has no such form yet), says so; the caller
// then goes on.
#include <string_view>

#include "platform/forms/form.h"

namespace teskal::lookups {

// True when the form was shown (and, being called, has closed again).
bool llamarFormulario(forms::Form& desde, std::string_view form, std::string_view library);

}  // namespace teskal::lookups
