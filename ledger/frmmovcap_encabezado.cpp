// The header: voucher type, number and date, each checked as it is left.
#include <cstdio>
#include <string>

#include "common/forms/item_fijo.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/formafec.h"
#include "ledger/frmmovcap.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::ledger {

using namespace forms;

// The item's 70th character is the type's numbering: 0 (or blank) when the
// number is typed, otherwise the save gives it.
void FRMMOVCAP::tipoElegido() {
  const char flag = common::parteItem(combo("CboCom").text(), 70, 1)[0];
  TextBox& num = text("TxtNum");
  if (flag == '0' || flag == ' ') {
    label("LBL-NUM").setEnabled(true);
    num.setEnabled(true);
    num.setTransparent(false);
    check("ChkNumAuto").setValue(0);
  } else if (linkageFrmmovcap().modo.str() == "N") {
    num.setText("");
    label("LBL-NUM").setEnabled(false);
    num.setEnabled(false);
    num.setTransparent(true);
    check("ChkNumAuto").setValue(1);
  } else {
    // A stored voucher keeps its number and state; only the box is drawn opaque.
    num.setTransparent(false);
  }
}

void FRMMOVCAP::validarTipo() {
  if (!combo("CboCom").text().empty()) return;
  msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo", mb::kCritical);
  combo("CboCom").setFocus();
}

void FRMMOVCAP::validarNumero() {
  const std::string numero = text("TxtNum").text();
  if (numero.find_first_not_of(' ') == std::string::npos) {
    msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
    text("TxtNum").setFocus();
  }
  const std::string ano = std::to_string(text("TXTANO").value().toInt64());
  if (ano.size() != 4) return;  // no year table to look in
  fecha_.replace(0, 4, ano);
  records::Text<5> tipo(combo("CboCom").text());
  std::string fechaGuardada;
  try {
    data::Recordset rs(conexion_,
                       "SELECT mov_fec FROM movctb_cab_" + ano +
                           " WHERE empresa = ? AND mov_tipo = ? AND mov_num = ? LIMIT 1",
                       {linkageEmpresa().codigo.value(), tipo.trimmed(), numero});
    if (rs.eof()) return;
    records::Text<10> fecha(rs["mov_fec"].str());
    if (linkageFormatoFec().orden.trimmed() == "DMA") FORMAFEC(fecha);
    fechaGuardada = fecha.trimmed();
  } catch (const data::DbError&) {
    return;  // a year without its tables holds no voucher to repeat
  }
  const int r = msgBox("El Tipo y Número de comprobante ya existe en el año de proceso con fecha " +
                           fechaGuardada + ". Desea Continuar ?",
                       "Teskal - Valida Comprobante", mb::kYesNo + mb::kQuestion);
  if (r == mb::kNo) text("TxtNum").setFocus();
}

// Every fourth year a leap year (common::diasDelMes); a month outside 1 to 12
// has no days at all.
void FRMMOVCAP::validarDia() {
  const int ano = static_cast<int>(text("TXTANO").value().toInt64());
  const int mes = static_cast<int>(text("TXTMES").value().toInt64());
  const int dia = static_cast<int>(text("TXTDIA").value().toInt64());
  char w[16];
  std::snprintf(w, sizeof w, "%04d%02d%02d", ano % 10000, mes % 100, dia % 100);
  fecha_ = w;
  const int dias = common::diasDelMes(ano, mes);
  if (dia >= 1 && dia <= dias) return;
  msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
  // A day that cannot be typed is mended through the month: the focus sent
  // back to it would hold the user in a box he cannot change.
  text(text("TXTDIA").readOnly() ? "TXTMES" : "TXTDIA").setFocus();
}

}  // namespace teskal::ledger
