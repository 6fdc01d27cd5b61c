#pragma once
// The questions before a voucher of a browser's list is voided or deleted
// for good: one must be chosen (`id`, 0 none), and the user answers Yes.
// False when not, told under `titulo`.

namespace teskal::common {

bool confirmarAnulacion(long long id, const char* titulo);
bool confirmarEliminacion(long long id, const char* titulo);

}  // namespace teskal::common
