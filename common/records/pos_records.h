#pragma once
// Records of the point-of-sale program, shared by its sale screen, its
// dialogs and the forms it opens by name (the reports form reads the
// register). LK-CLAVE, the password typed in a dialog, is the system's own
// (session_records.h): the drawer password uses the same 20 characters.
#include <string_view>

#include "common/session/session_records.h"
#include "platform/records/records.h"

namespace teskal {

// The terminal's register: the `id` of its row in mae_cajapos.
struct LINKAGE_CAJA_T : records::Record<LINKAGE_CAJA_T> {
  static constexpr std::string_view kName = "LINKAGE-CAJA";
  records::Text<20> caja;
};
static_assert(records::widthOf<LINKAGE_CAJA_T>() == 20);

// The register's opening cash of the working day.
struct LK_BASECAJA_T : records::Record<LK_BASECAJA_T> {
  static constexpr std::string_view kName = "LK-BASECAJA";
  records::Num<18, 2> valor;
};
static_assert(records::widthOf<LK_BASECAJA_T>() == 18);

// The invoice a copy is asked for, and whether the cashier may change its type.
struct LK_COPIA_T : records::Record<LK_COPIA_T> {
  static constexpr std::string_view kName = "LK-COPIA";
  records::Text<5> tipo;
  records::Text<18> numero;  // blanks: no copy wanted
  records::Digits<4> anio;
  records::Digits<1> permiso_tipo;  // 1 the type may change, 0 fixed
};
static_assert(records::widthOf<LK_COPIA_T>() == 28);

// The cash dialog's amount (FRMEFECTIVO), also the invoice's change
// calculator's: 2 implied decimals, never negative.
struct LK_EFECTIVO_T : records::Record<LK_EFECTIVO_T> {
  static constexpr std::string_view kName = "LK-EFECTIVO";
  records::Digits<18> valor;
};
static_assert(records::widthOf<LK_EFECTIVO_T>() == 18);

// The card and voucher dialogs' payment (FRMTCRED, FRMBONO): the amount
// accepted, the card's approval or the voucher's number, and the sale's total
// and what was paid so far, which the calling button fills.
struct LK_TARJETA_T : records::Record<LK_TARJETA_T> {
  static constexpr std::string_view kName = "LK-TARJETA";
  records::Num<18, 2> valor;
  records::Text<50> texto;
  records::Num<18, 2> total;
  records::Num<18, 2> pagado;
};
static_assert(records::widthOf<LK_TARJETA_T>() == 104);

// A voucher number and, when POSVALBONO finds it redeemed, the sale that
// took it.
struct LK_VALBONO_T : records::Record<LK_VALBONO_T> {
  static constexpr std::string_view kName = "LK-VALBONO";
  records::Text<50> numero;
  records::Text<20> caja;
  records::Text<5> tipo;
  records::Text<20> factura;
  records::Text<10> fecha;
  records::Digits<1> hallado;  // 1 found
};
static_assert(records::widthOf<LK_VALBONO_T>() == 106);

inline LINKAGE_CAJA_T& linkageCaja() { return records::bind<LINKAGE_CAJA_T>(); }
inline LK_BASECAJA_T& lkBaseCaja() { return records::bind<LK_BASECAJA_T>(); }
inline LK_COPIA_T& lkCopia() { return records::bind<LK_COPIA_T>(); }
inline LK_EFECTIVO_T& lkEfectivo() { return records::bind<LK_EFECTIVO_T>(); }
inline LK_TARJETA_T& lkTarjeta() { return records::bind<LK_TARJETA_T>(); }

}  // namespace teskal
