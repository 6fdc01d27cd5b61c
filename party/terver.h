#pragma once
// The display name of a person from its four parts, in the order given
// (surnames first): each part up to its last non-blank character, blank parts
// skipped, one blank between parts, cut at 100 characters.
#include "platform/records/fields.h"

namespace teskal::party {

void TERVER(const records::Text<60>& apellido1, const records::Text<60>& apellido2,
            const records::Text<60>& nombre1, const records::Text<60>& nombre2,
            records::Text<100>& nombre);

}  // namespace teskal::party
