#pragma once
// The checks a voucher capture makes as its type and number boxes are left,
// shared by the stock and the sales captures; and a line's base and rate as
// the ledger's and the treasury's captures fill them from the account.
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::common {

// CboCom left with no type picked (`elegido` false): "Debe seleccionar un
// Comprobante de la lista" and the focus back. Each capture says what counts
// as picked.
void exigirComprobante(forms::Form& f, bool elegido);

// TxtNum left blank while it is typed: "** Debe dar un número de
// comprobante **" and the focus back (false).
bool exigirNumero(forms::Form& f);

// A line's base and rate (TxtBPBase, TxtBPPor) and their check (ChkSiBP) as
// the line's account asks for them (`bp`): a zero base and the account's rate
// `porcentaje`, or both blank. Opening and shutting the boxes is the capture's.
void baseYPorcentaje(forms::Form& f, bool bp, const Decimal& porcentaje);

}  // namespace teskal::common
