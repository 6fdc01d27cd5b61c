#include "erp/herramientas/frmhabrem.h"

#include <cstdio>

#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::erp {

using namespace forms;

FRMHABREM::FRMHABREM()
    : CorreccionComprobante("FRMHABREM", "Habilita Remisión Facturada", " AND com_rem = 1") {
  dibujarMarco(520, 90, "TxtFecha");
  // A note's id means something only in the table of its year.
  vaciarListaConAno_ = true;
  combo("CboTDoc").setToolTip("Seleccione el tipo de comprobante en el que desea hacer el cambio");
  combo("CboNDoc").setToolTip(
      "Seleccione el número de comprobante en el que desea hacer el cambio ");
}

// The number in characters 1 to 20, the date (fechaListada) in 100 to 109 and
// the id in 120 to 130 (11 digits); numbers in their numeric order, those of
// one value (a text reads 0) in the table's key order.
std::vector<std::string> FRMHABREM::comprobantes(int ano, const std::string& tipo) {
  std::vector<std::string> items;
  data::Recordset rs(conexion_,
                     "SELECT cab_id, cab_num, cab_fec FROM " + data::yearTable("movinv_cab_", ano) +
                         " WHERE empresa = ? AND cab_tip = ? ORDER BY cab_tip, "
                         "CAST(cab_num AS UNSIGNED), cab_id",
                     {empresa_, tipo});
  for (; !rs.eof(); rs.moveNext()) {
    char id[12];
    std::snprintf(id, sizeof id, "%011lld", static_cast<long long>(rs["cab_id"].int64()));
    std::string fecha = fechaListada(rs, "cab_fec", 10);
    fecha.resize(10, ' ');
    items.push_back(rs["cab_num"].str(20) + std::string(79, ' ') + fecha + std::string(10, ' ') +
                    id);
  }
  return items;
}

Cambio FRMHABREM::cambiar(int ano, const std::string& tipo, const std::string& item) {
  const std::string idTexto = campo(item, 119, 11);
  const std::uint32_t id = idTexto.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(idTexto));
  if (id == 0) return {};
  const std::string cab = data::yearTable("movinv_cab_", ano);
  int fecha = 0;
  std::string numero;
  {
    data::Recordset rs(conexion_,
                       "SELECT cab_num, DATE_FORMAT(cab_fec, '%Y%m%d') AS fecha FROM " + cab +
                           " WHERE empresa = ? AND cab_id = ? AND cab_tip = ? FOR UPDATE",
                       {empresa_, id, tipo});
    if (rs.eof()) return {};  // gone meanwhile: nothing to change
    fecha = static_cast<int>(rs["fecha"].int64());
    numero = rs["cab_num"].str();
  }
  periodoAbierto(fecha);
  // The header and its lines, whatever the note's state and its invoices,
  // by the kernel's operation, which checks the right and the month again.
  Cambio c;
  {
    data::Recordset rs(conexion_, "CALL sp_kernel_habilitar_remision(?, ?, ?, ?)",
                       {empresa_, ano, tipo, id});
    c.filas = static_cast<std::uint64_t>(rs["filas"].int64());
  }
  return c;
}

}  // namespace teskal::erp
