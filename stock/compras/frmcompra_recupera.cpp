// CARGAR-TEMPORALES: an unsaved purchase capture brought back from its work
// rows: the header as it was typed, the lines in the order they were added,
// the accounting rows and totals rebuilt from them. Lots and serials stay in
// their work rows, where the save reads them.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

namespace {

using common::sinBlancosFinales;

}  // namespace

void FRMCOMPRA::CARGAR_TEMPORALES() {
  Grid& g = grid("TABMOV");
  // The data-access step under way, named in a failure's message: the call,
  // then each column as it is read.
  std::string metodo = "OpenRS";
  try {
    data::Recordset rs(conexion_, "CALL sp_consulta_tmpabierto(?, ?, ?, 'C41', ?)",
                       {linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed(),
                        lkSalidaTempabiertoInv().origen.trimmed(),
                        static_cast<long long>(lkSalidaTempabiertoInv().id.value())});
    if (rs.eof()) return;
    const auto col = [&](const char* columna) {
      metodo = columna;
      return rs[columna];
    };
    setMousePointer(pointer::kHourglass);
    metodo = "tmp_id";
    restaurarCabecera(rs);
    int fila = 0;
    for (; !rs.eof(); rs.moveNext()) {
      ++fila;
      g.setRows(fila + 1);
      const std::string codigo = sinBlancosFinales(col("tmp_cod").str());
      // The product check tells of a product gone; its line comes back all
      // the same.
      campo_ = "ART";
      text("TxtCod").setText(codigo);
      VALIDA_ARTICULO();
      const Producto& p = producto(codigo);
      const std::string celdas[] = {
          std::to_string(fila),
          codigo,
          col("tmp_inv").str(),
          col("tmp_ser").str(),
          col("tmp_lot").str(),
          col("tmp_cantidad").decimal().truncate(3).toString(3),
          col("tmp_cosuni").decimal().truncate(4).toString(),
          sinBlancosFinales(col("tmp_codiva").str()),
          col("tmp_poriva").decimal().truncate(2).toString(),
          col("tmp_total").decimal().truncate(4).toString(),
          col("tmp_pordesc").decimal().truncate(3).toString(),
          col("tmp_valdesc").decimal().truncate(2).toString(),
          col("tmp_bod").str(),
          sinBlancosFinales(col("tmp_comenta").str()),
          col("tmp_id_det").str(),
          proveedor_.regimen == "C" ? p.pucDes : p.pucDesRs,
          col("tmp_costoex").decimal().toString(),
      };
      for (int c = 0; c < 17; ++c) g.setTextMatrix(fila, c, celdas[c]);
      g.setRow(fila);
      // Each line restored warns of its accounts as a line typed does.
      Linea l;
      l.codigo = codigo;
      l.valor = rs["tmp_total"].decimal().truncate(4);
      l.valDesc = rs["tmp_valdesc"].decimal().truncate(2);
      avisosCuentas(l);
      aportarFila(fila);
      TOTALIZAR_COMPROBANTE();
    }
  } catch (const data::DbError& e) {
    setMousePointer(pointer::kDefault);
    common::reportDbError(metodo, e);
    return;
  }
  // The line-entry fields keep what the last line's product check put there.
  setMousePointer(pointer::kDefault);
}

// The header as it was typed; the supplier and the dimensions last, so the
// supplier's profile settles the lines and each check writes the header row
// back with every field in place.
void FRMCOMPRA::restaurarCabecera(const data::Recordset& rs) {
  text("TxtTmpId").setValue(rs["tmp_id"].decimal());
  text("TxtIDProvee").setText(rs["tmp_nit"].str());
  const std::string tipo = sinBlancosFinales(rs["tmp_comp"].str());
  ComboBox& com = combo("CboCom");
  for (int i = 0; i < com.listCount(); ++i)
    if (sinBlancosFinales(com.list(i).substr(0, 5)) == tipo && com.listIndex() != i)
      com.setListIndex(i);
  // The type stays open to change: only adding a capture's first line
  // closes it.
  text("TxtNum").setText(sinBlancosFinales(rs["tmp_numero"].str()));
  text("TxtNum").setEnabled(false);
  const std::string fecha = rs["tmp_fecha"].str();
  if (fecha.size() == 8) {
    fecha_ = fecha;
    text("TXTANO").setValue(std::stoi(fecha.substr(0, 4)));
    text("TXTMES").setValue(std::stoi(fecha.substr(4, 2)));
    text("TXTDIA").setValue(std::stoi(fecha.substr(6, 2)));
  }
  const std::pair<const char*, const char*> cajas[] = {
      {"TxtConcepto", "tmp_conc"},    {"txtSuc", "tmp_suc"},        {"txtCen", "tmp_cen"},
      {"TxtProy", "tmp_proy"},        {"TXTFACPR", "tmp_fac_tipo"}, {"TXTNUMFACPR", "tmp_fac_num"},
      {"TxtElaboro", "tmp_elaboro"},  {"TxtReviso", "tmp_reviso"},  {"TxtAprobo", "tmp_aprobo"},
      {"TXTVENFACPR", "tmp_fac_ven"},
  };
  for (const auto& [caja, columna] : cajas)
    text(caja).setText(sinBlancosFinales(rs[columna].str()));
  text("txtTasa").setValue(rs["tmp_tasa"].decimal());
  text("TXTFACPRDIASVEN").setValue(rs["tmp_fac_dias"].decimal());
  const bool extranjera = rs["tmp_tasa"].decimal().abs().truncate(2) > Decimal(1);
  text("TxtCostoEx").setVisible(extranjera);
  label("LblCostoEx").setVisible(extranjera);
  ComboBox& puc = combo("CboPuc");
  const std::string cuenta = sinBlancosFinales(rs["tmp_cta_pagar"].str()) + "|";
  for (int i = 0; i < puc.listCount(); ++i)
    if (puc.list(i).rfind(cuenta, 0) == 0) puc.setListIndex(i);
  check("ChkCalRfte").setValue(rs["tmp_cal_rfte"].int64() == 1 ? 1 : 0);
  if (rs["tmp_nit"].int64() > 0) {
    campo_ = "TER";
    VALIDA_TERCERO();
  }
  // The branch, centre and project checks show their names.
  const struct {
    const char *caja, *campo;
    void (FRMCOMPRA::*validar)();
  } dimensiones[] = {{"txtSuc", "SUC", &FRMCOMPRA::VALIDA_SUCURSAL},
                     {"txtCen", "CEN", &FRMCOMPRA::VALIDA_CENTRO},
                     {"TxtProy", "PROY", &FRMCOMPRA::VALIDA_PROYECTO}};
  for (const auto& d : dimensiones) {
    if (records::Text<5>(text(d.caja).text()).isBlank()) continue;
    campo_ = d.campo;
    (this->*d.validar)();
  }
}

}  // namespace teskal::stock
