#pragma once
// The desk's prompt dialogs: FRMPIDENIT ("ID Tercero") asks for the id of a
// third party, FRMPIDEFECHA ("Seleccionar Fecha") for a date. Neither has
// buttons: the user types or picks the value and closes the window, and the
// answer is what the dialog shows then, in its shared record.
#include "platform/forms/form.h"
#include "platform/records/records.h"

namespace teskal::fuel {

struct LINKAGE_PIDE_NIT_T : records::Record<LINKAGE_PIDE_NIT_T> {
  static constexpr std::string_view kName = "LINKAGE-PIDE-NIT";
  records::Digits<18> nit;  // 0: none typed
};
static_assert(records::widthOf<LINKAGE_PIDE_NIT_T>() == 18);

struct LINKAGE_PIDE_FECHA_T : records::Record<LINKAGE_PIDE_FECHA_T> {
  static constexpr std::string_view kName = "LINKAGE-PIDE-FECHA";
  records::Text<10> fecha;  // yyyy/mm/dd
};
static_assert(records::widthOf<LINKAGE_PIDE_FECHA_T>() == 10);

inline LINKAGE_PIDE_NIT_T& linkagePideNit() { return records::bind<LINKAGE_PIDE_NIT_T>(); }
inline LINKAGE_PIDE_FECHA_T& linkagePideFecha() { return records::bind<LINKAGE_PIDE_FECHA_T>(); }

class FRMPIDENIT : public forms::Form {
 public:
  FRMPIDENIT();

 private:
  void responder();
};

class FRMPIDEFECHA : public forms::Form {
 public:
  FRMPIDEFECHA();
};

}  // namespace teskal::fuel
