#pragma once
// Records of the treasury library: what the voucher browser hands the capture
// form it calls, and the print format chosen in the format dialog.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// What the treasury browser opens a capture form for.
struct LINKAGE_FRMMOVTES_T : records::Record<LINKAGE_FRMMOVTES_T> {
  static constexpr std::string_view kName = "LINKAGE-FRMMOVTES";
  records::Text<1> modo;     // "N" new, "M" change of the voucher given by id
  records::Digits<11> id;    // movctb_cab_YYYY.id; zeros for a new one
  records::Digits<8> fecha;  // yyyymmdd the capture starts from; day "00" possible
};
static_assert(records::widthOf<LINKAGE_FRMMOVTES_T>() == 20);

// "C" voucher format, "H" cheque format, " " no choice.
struct LINKAGE_TIPO_FORMATO_T : records::Record<LINKAGE_TIPO_FORMATO_T> {
  static constexpr std::string_view kName = "LINKAGE-TIPO-FORMATO";
  records::Text<1> formato;
};
static_assert(records::widthOf<LINKAGE_TIPO_FORMATO_T>() == 1);

inline LINKAGE_FRMMOVTES_T& linkageFrmmovtes() { return records::bind<LINKAGE_FRMMOVTES_T>(); }
inline LINKAGE_TIPO_FORMATO_T& linkageTipoFormato() {
  return records::bind<LINKAGE_TIPO_FORMATO_T>();
}

}  // namespace teskal

namespace teskal {

// What the cash receipt hands the late-interest dialog: the debtor (18
// integer digits and 2 decimals), the overdue document's value, type and
// number ("credit-instalment" for a credit), and its days in arrears.
struct FRMMORA_LINKAGE_ENTRADA_T : records::Record<FRMMORA_LINKAGE_ENTRADA_T> {
  static constexpr std::string_view kName = "FRMMORA-LINKAGE-ENTRADA";
  records::Digits<20> deudor;  // 2 implied decimals
  records::Digits<16> valor;   // 2 implied decimals, no sign
  records::Text<5> tipo;
  records::Text<20> numero;
  records::Digits<6> dias;
};
static_assert(records::widthOf<FRMMORA_LINKAGE_ENTRADA_T>() == 67);

// The interest the dialog showed when it closed, 2 implied decimals.
struct FRMMORA_LINKAGE_SALIDA_T : records::Record<FRMMORA_LINKAGE_SALIDA_T> {
  static constexpr std::string_view kName = "FRMMORA-LINKAGE-SALIDA";
  records::Digits<18> interes;
};
static_assert(records::widthOf<FRMMORA_LINKAGE_SALIDA_T>() == 18);

inline FRMMORA_LINKAGE_ENTRADA_T& frmmoraEntrada() {
  return records::bind<FRMMORA_LINKAGE_ENTRADA_T>();
}
inline FRMMORA_LINKAGE_SALIDA_T& frmmoraSalida() {
  return records::bind<FRMMORA_LINKAGE_SALIDA_T>();
}

}  // namespace teskal
