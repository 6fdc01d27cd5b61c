#pragma once
// Pieces the other-movement captures (receipts, issues) share: the key under
// which a serial or lot dialog hands an entry's rows back, the day check of
// the voucher date, the branch, centre and project checks, the master search
// (F7), and the accounting preview rebuilt from the lines.
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

// "tmp_", the user, "_", `clase` ("ser", "lot"), "_", today as yyyymmdd and
// the time to the hundredth, cut to 50 characters: a name no other entry of
// the moment shares.
std::string claveEntrega(const std::string& usuario, const char* clase);

// A Gregorian day of a month 1 to 12.
bool diaValido(int ano, int mes, int dia);

// The box of `campo` ("SUC" txtSuc, "CEN" txtCen, "PROY" TxtProy) checked
// by its routine, a blank code too: its name shown, or the routine's message
// and the focus back.
bool validarOrganizacion(forms::Form& f, const std::string& campo);

// F7: the master of the box last entered (`campo`, kept as it was), for the
// year `ano`. A search closed without a pick leaves box and name as they
// were; the box's own check runs when it is confirmed or left.
void buscarEnMaestros(forms::Form& f, std::string& campo, const std::string& ano);

// One "ST" row per inventory account, in the order the accounts first
// appeared (`vistas`, kept by the capture), holding the cost of its lines:
// each line's account and cost. A row stays when its lines go; a row of one
// line holds its signed cost, merged lines their magnitude. Answers whether
// this rebuild opened the blank-account row.
bool armarVistaContable(forms::Grid& v, const std::vector<std::pair<std::string, Decimal>>& lineas,
                        std::vector<std::string>& vistas);

}  // namespace teskal::stock
