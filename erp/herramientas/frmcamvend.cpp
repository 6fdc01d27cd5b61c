/*
 * Changes the seller of one voucher chosen from a list of a year's inventory headers. Each list
 * entry is a fixed-width text, and the same positions used to build it are used later to show the
 * current seller and to recover the voucher's number. The new seller is read from its box both
 * when checked and when applied. The dates of the headers found go through the period check before
 * the stored procedure is called.
 */
#include "erp/herramientas/frmcamvend.h"

#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

FRMCAMVEND::FRMCAMVEND()
    : CorreccionComprobante("FRMCAMVEND", "Cambio Vendedor en Factura de Venta",
                            " AND (com_cot = 1 OR com_pedc = 1 OR com_rem = 1 OR com_fac = 1 ) ") {
  dibujarMarco(520, 150);
  add<Label>("LABEL6", {24, 92, 150, 20}).setCaption("Vendedor Actual");
  auto& actual = add<TextBox>("TXT-NIT1", {180, 88, 160, 24});
  actual.setNumeric("zz,zzz,zzz,zzz,zz9");
  actual.setMaxLength(20);
  add<Label>("LABEL8", {24, 122, 150, 20}).setCaption("ID Vendedor ");
  auto& nuevo = add<TextBox>("TXT-NIT2", {180, 118, 160, 24});
  nuevo.setNumeric("zz,zzz,zzz,zzz,zz9");
  nuevo.setMaxLength(20);
  nuevo.setToolTip("Digite el ID del vendedor a colocar en el comprobante");
}

// The number in characters 1 to 20, the header's seller in 30 to 43.
std::vector<std::string> FRMCAMVEND::comprobantes(int ano, const std::string& tipo) {
  std::vector<std::string> items;
  data::Recordset rs(conexion_,
                     "SELECT cab_num, cab_ven FROM " + data::yearTable("movinv_cab_", ano) +
                         " WHERE empresa = ? AND cab_tip = ? ORDER BY cab_tip, cab_num",
                     {empresa_, tipo});
  // 20 columns of number and 9 blanks put the seller at offset 29, where elegido cuts 14
  // characters; a width changed here must change there and in cambiar.
  for (; !rs.eof(); rs.moveNext())
    items.push_back(rs["cab_num"].str(20) + std::string(9, ' ') + rs["cab_ven"].str(14));
  return items;
}

void FRMCAMVEND::elegido(const std::string& item) { text("TXT-NIT1").setText(campo(item, 29, 14)); }

bool FRMCAMVEND::revisar(int) {
  // Text that gives no number counts as 0, so both cases end in the same refusal.
  if (idDigitado(text("TXT-NIT2").text()).value_or(0) == 0) {
    msgBox(kSinVendedor, kTituloValidaDatos, mb::kCritical);
    return false;
  }
  return true;
}

Cambio FRMCAMVEND::cambiar(int ano, const std::string& tipo, const std::string& item) {
  const std::string numero = campo(item, 0, 20);
  // An entry without a number changes nothing and reports an empty Cambio before the database is
  // touched.
  if (numero.empty()) return {};
  const long long vendedor = idDigitado(text("TXT-NIT2").text()).value_or(0);
  // Whatever the voucher's state: an annulled one takes the seller too.
  for (const auto& h : cabezasInventario(ano, tipo, numero, "cab_ven")) periodoAbierto(h.fecha);
  // The headers and the invoice registry, by the kernel's operation, which
  // checks the right, the month and the authority's acceptance again.
  Cambio c;
  {
    data::Recordset rs(conexion_, "CALL sp_kernel_cambiar_vendedor(?, ?, ?, ?, ?)",
                       {empresa_, ano, tipo, numero, vendedor});
    c.filas = static_cast<std::uint64_t>(rs["filas"].int64());
  }
  return c;
}

void FRMCAMVEND::limpiar() {
  text("TXT-NIT1").setText("");
  text("TXT-NIT2").setText("");
}

}  // namespace teskal::erp
