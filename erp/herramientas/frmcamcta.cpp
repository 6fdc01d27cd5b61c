#include "erp/herramientas/frmcamcta.h"

#include <utility>

#include "common/forms/db_error_message.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

std::string mensajeCuentaInvalida(const std::string& cuenta) {
  return "La cuenta " + cuenta + " no existe o no es auxiliar en el año";
}

namespace {

// A typed account as it is compared and stored: without its trailing
// blanks; a leading blank stays and matches no code stored without it.
std::string cuentaDigitada(const std::string& texto) {
  return texto.substr(0, texto.find_last_not_of(' ') + 1);
}

}  // namespace

FRMCAMCTA::FRMCAMCTA()
    : CorreccionComprobante("FRMCAMCTA", "Cambio de Cuenta en Movimientos",
                            " AND (com_ctb = 1 ) ") {
  dibujarMarco(520, 150);
  combo("CboTDoc").setToolTip("Seleccione el tipo de comprobante en el que desea hacer el cambio");
  combo("CboNDoc").setToolTip(
      "Seleccione el número de comprobante en el que desea hacer el cambio ");
  add<Label>("LABEL6", {24, 92, 150, 20}).setCaption("Cuenta Actual");
  auto& actual = add<TextBox>("TXT-CTA1", {180, 88, 180, 24});
  actual.setMaxLength(20);
  actual.setToolTip("Digite el ID de la cuenta que desea cambiar");
  add<Label>("LABEL8", {24, 122, 150, 20}).setCaption("Cuenta Nueva");
  auto& nueva = add<TextBox>("TXT-CTA2", {180, 118, 180, 24});
  nueva.setMaxLength(20);
  nueva.setToolTip("Digite el ID de la cuenta a colocar");
}

std::vector<std::string> FRMCAMCTA::comprobantes(int ano, const std::string& tipo) {
  std::vector<std::string> items;
  data::Recordset rs(conexion_,
                     "SELECT mov_num FROM " + data::yearTable("movctb_cab_", ano) +
                         " WHERE empresa = ? AND mov_tipo = ? ORDER BY mov_tipo, mov_num",
                     {empresa_, tipo});
  for (; !rs.eof(); rs.moveNext()) items.push_back(rs["mov_num"].str(18));
  return items;
}

// Choosing a voucher blanks the current account: it is typed after the choice.
void FRMCAMCTA::elegido(const std::string& item) {
  if (!item.empty()) text("TXT-CTA1").setText("");
}

bool FRMCAMCTA::revisar(int ano) {
  const std::string actual = cuentaDigitada(text("TXT-CTA1").text());
  const std::string nueva = cuentaDigitada(text("TXT-CTA2").text());
  if (actual.empty() || nueva.empty()) {
    msgBox(kSinCuentas, kTituloValidaDatos, mb::kCritical);
    return false;
  }
  // The current account need only be in the year's chart: lines that carry a
  // summary account are moved off it; the new one must take postings.
  try {
    for (const auto& [c, auxiliar] : {std::pair{actual, false}, std::pair{nueva, true}}) {
      data::Recordset rs(conexion_,
                         std::string("SELECT 1 FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
                                     "puc_cod = RPAD(?, 20, '0')") +
                             (auxiliar ? " AND puc_ma <> 'M'" : ""),
                         {empresa_, ano, c});
      if (rs.eof()) {
        msgBox(mensajeCuentaInvalida(c), kTituloValidaDatos, mb::kCritical);
        return false;
      }
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Valida Cuenta", e);
    return false;
  }
  return true;
}

Cambio FRMCAMCTA::cambiar(int ano, const std::string& tipo, const std::string& item) {
  const std::string actual = cuentaDigitada(text("TXT-CTA1").text());
  const std::string nueva = cuentaDigitada(text("TXT-CTA2").text());
  const std::string numero = campo(item, 0, 18);
  // The reach: a voucher, a type or the whole year; a blank type or number is
  // no condition (a number alone reaches that number in every type); none of
  // its months locked.
  std::string condicion = " WHERE c.empresa = ? AND d.lmov_cta = ?";
  std::vector<data::Value> p{empresa_, actual};
  if (!tipo.empty()) {
    condicion += " AND c.mov_tipo = ?";
    p.emplace_back(tipo);
  }
  if (!numero.empty()) {
    condicion += " AND c.mov_num = ?";
    p.emplace_back(numero);
  }
  const std::string tablas = data::yearTable("movctb_det_", ano) + " d JOIN " +
                             data::yearTable("movctb_cab_", ano) + " c ON d.mov_id = c.id";
  {
    data::Recordset rs;
    rs.open(conexion_,
            "SELECT DISTINCT DATE_FORMAT(c.mov_fec, '%Y%m01') AS mes FROM " + tablas + condicion,
            std::span<const data::Value>(p));
    std::vector<int> meses;
    for (; !rs.eof(); rs.moveNext()) meses.push_back(static_cast<int>(rs["mes"].int64()));
    for (int m : meses) periodoAbierto(m);
  }
  // The lines, by the kernel's operation, which checks the right and the
  // months again.
  Cambio c;
  {
    data::Recordset rs(conexion_, "CALL sp_kernel_cambiar_cuenta(?, ?, ?, ?, ?, ?)",
                       {empresa_, ano, tipo, numero, actual, nueva});
    c.filas = static_cast<std::uint64_t>(rs["filas"].int64());
  }
  return c;
}

void FRMCAMCTA::limpiar() {
  text("TXT-CTA1").setText("");
  text("TXT-CTA2").setText("");
}

}  // namespace teskal::erp
