#pragma once
// Opens or calls a form by name and library, telling the user when the
// library is not installed or the form is not in it (title "TeskalERP - Abrir
// Módulo"); the caller goes on as it was. Answers whether the form was shown.
//
//   if (!common::callForm(*this, "PARTYFORM", "PARTYFORM.dll")) return;
#include <string_view>

#include "platform/forms/form.h"

namespace teskal::common {

inline constexpr std::string_view kTituloAbrirModulo = "TeskalERP - Abrir Módulo";

bool openForm(forms::Form& caller, std::string_view form, std::string_view library = {});
bool callForm(forms::Form& caller, std::string_view form, std::string_view library = {});
// The message of a failed open or call; nothing for a shown form.
void reportOpenFailure(const forms::OpenResult& result);

}  // namespace teskal::common
