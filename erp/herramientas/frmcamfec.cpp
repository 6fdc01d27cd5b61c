/*
 * Gives one voucher a new date. Choosing it in the list shows its present date, taken from the
 * list item itself. The change checks the months of the accounting headers and of the new date,
 * then the electronic record of each inventory header, and only after that calls the stored
 * procedure that writes.
 */
#include "erp/herramientas/frmcamfec.h"

#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

FRMCAMFEC::FRMCAMFEC()
    : CorreccionComprobante("FRMCAMFEC", "Cambio de Fecha de Comprobantes",
                            " AND (com_ctb = 1 ) ") {
  dibujarMarco(520, 150);
  combo("CboTDoc").setToolTip("Seleccione el tipo de comprobante en el que desea hacer el cambio");
  combo("CboNDoc").setToolTip(
      "Seleccione el número de comprobante en el que desea hacer el cambio ");
  add<Label>("LABEL6", {24, 92, 150, 20}).setCaption("Fecha Actual");
  auto& actual = add<TextBox>("TXT-FECMOV", {180, 88, 120, 24});
  actual.setToolTip("Fecha actual del comprobante");
  add<Label>("LABEL8", {24, 122, 150, 20}).setCaption("Fecha Nueva");
  auto& nueva = add<DatePicker>("DTfec", {180, 118, 140, 24});
  nueva.setRange({1601, 1, 1}, {9999, 12, 31});
  nueva.setDate({2017, 9, 20});
  nueva.setToolTip("Seleccione la nueva fecha para el comprobante");
}

void FRMCAMFEC::elegido(const std::string& item) {
  text("TXT-FECMOV").setText(campo(item, 99, 10));
}

Cambio FRMCAMFEC::cambiar(int ano, const std::string& tipo, const std::string& item) {
  const std::string numero = campo(item, 0, 20);
  // Without a number nothing is changed and an empty result goes back, so a whole type cannot be
  // redated at once.
  if (numero.empty()) return {};
  const auto& d = datePicker("DTfec");
  // The date as one number, yyyymmdd: 20 September 2017 gives 20170000 + 900 + 20 = 20170920.
  const int nueva = d.year() * 10000 + d.month() * 100 + d.day();
  // Whatever the voucher's state: an annulled one takes the date too.
  for (const auto& h : cabezasContables(ano, tipo, numero, "mov_estado")) periodoAbierto(h.fecha);
  periodoAbierto(nueva);
  // With no inventory header this loop is skipped. A NULL fe_cufe fails the comparison just as an
  // empty one does, so both count as not sent.
  for (const auto& h : cabezasInventario(ano, tipo, numero, "cab_estado")) {
    data::Recordset rs(conexion_,
                       "SELECT 1 FROM movinv_cab_fe WHERE empresa = ? AND cab_ano = ? AND "
                       "cab_id = ? AND fe_cufe <> ''",
                       {empresa_, ano, h.id});
    if (!rs.eof()) throw CambioRechazado(kDocumentoEnviado);
  }
  const std::string fecha = d.value();  // yyyy/MM/dd
  // The vouchers and the headers, by the kernel's operation, which checks
  // the right, the months and the electronic record again.
  Cambio c;
  {
    data::Recordset rs(conexion_, "CALL sp_kernel_cambiar_fecha(?, ?, ?, ?, ?)",
                       {empresa_, ano, tipo, numero, fecha});
    c.filas = static_cast<std::uint64_t>(rs["filas"].int64());
  }
  return c;
}

// The picker keeps its date for the next voucher.
void FRMCAMFEC::limpiar() { text("TXT-FECMOV").setText(""); }

}  // namespace teskal::erp
