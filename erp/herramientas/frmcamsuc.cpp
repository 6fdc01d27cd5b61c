#include "erp/herramientas/frmcamsuc.h"

#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::erp {

using namespace forms;

FRMCAMSUC::FRMCAMSUC()
    : CorreccionComprobante(
          "FRMCAMSUC", "Cambio Sucursal en Comprobante",
          " AND (com_cot = 1 OR com_pedc = 1 OR com_rem = 1 OR com_fac = 1 OR "
          "( com_not = 1 AND (com_fac_tiponot = 'C' OR com_fac_tiponot = 'D' ))) ") {
  dibujarMarco(520, 150);
  add<Label>("LABEL6", {24, 92, 150, 20}).setCaption("Sucursal Actual");
  add<TextBox>("TXT-SUC1", {180, 88, 80, 24});
  add<Label>("LABEL8", {24, 122, 150, 20}).setCaption("Cód Sucursal");
  auto& nueva = add<TextBox>("TXT-SUC2", {180, 118, 80, 24});
  nueva.setToolTip("Digite el código de la sucursal a registrar en el comprobante seleccionado");
}

// The number in characters 1 to 20, the branch in 30 to 34.
std::vector<std::string> FRMCAMSUC::comprobantes(int ano, const std::string& tipo) {
  std::vector<std::string> items;
  data::Recordset rs(conexion_,
                     "SELECT cab_num, cab_suc FROM " + data::yearTable("movinv_cab_", ano) +
                         " WHERE empresa = ? AND cab_tip = ? ORDER BY cab_tip, cab_num",
                     {empresa_, tipo});
  for (; !rs.eof(); rs.moveNext())
    items.push_back(rs["cab_num"].str(20) + std::string(9, ' ') + rs["cab_suc"].str(5));
  return items;
}

void FRMCAMSUC::elegido(const std::string& item) { text("TXT-SUC1").setText(campo(item, 29, 5)); }

Cambio FRMCAMSUC::cambiar(int ano, const std::string& tipo, const std::string& item) {
  const std::string numero = campo(item, 0, 20);
  if (numero.empty()) return {};
  // The box's first five characters, their trailing blanks removed.
  std::string suc = text("TXT-SUC2").text().substr(0, 5);
  suc.erase(suc.find_last_not_of(' ') + 1);
  // Whatever the voucher's state: an annulled one takes the branch too.
  for (const auto& h : cabezasInventario(ano, tipo, numero, "cab_suc")) periodoAbierto(h.fecha);
  // The header, the invoice registry and the vouchers' lines, by the
  // kernel's operation, which checks the right and the month again.
  Cambio c;
  {
    data::Recordset rs(conexion_, "CALL sp_kernel_cambiar_sucursal(?, ?, ?, ?, ?)",
                       {empresa_, ano, tipo, numero, suc});
    c.filas = static_cast<std::uint64_t>(rs["filas"].int64());
  }
  return c;
}

void FRMCAMSUC::limpiar() {
  text("TXT-SUC1").setText("");
  text("TXT-SUC2").setText("");
}

}  // namespace teskal::erp
