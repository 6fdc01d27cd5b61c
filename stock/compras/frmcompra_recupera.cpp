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
    // Nothing is written back while the capture comes in, and the rows'
    // detail is not shown as each is made current.
    recuperando_ = true;
    metodo = "tmp_id";
    restaurarCabecera(rs);
    int fila = 0;
    for (; !rs.eof(); rs.moveNext()) {
      ++fila;
      g.setRows(fila + 1);
      const std::string codigo = sinBlancosFinales(col("tmp_cod").str());
      bloqueoDetalle_ = true;
      g.setTextMatrix(fila, 0, std::to_string(fila));
      g.setTextMatrix(fila, 1, codigo);
      g.setRow(fila);
      bloqueoDetalle_ = false;
      // The product check tells of a product gone; its line comes back all
      // the same.
      campo_ = "ART";
      text("TxtCod").setText(codigo);
      VALIDA_ARTICULO();
      const Producto& p = producto(codigo);
      // The fourteen cells in the order the capture writes them; text cells
      // take their field's whole width, blank-padded. The foreign cost is
      // not read back, so "Costo Extr" stays empty.
      const auto relleno = [](std::string t, std::size_t ancho) {
        if (t.size() < ancho) t.resize(ancho, ' ');
        return t;
      };
      const struct {
        int columna;
        std::string valor;
      } celdas[] = {
          {5, col("tmp_cantidad").decimal().truncate(3).toString(3)},
          {6, col("tmp_cosuni").decimal().truncate(4).toString()},
          {9, col("tmp_total").decimal().truncate(4).toString()},
          {7, relleno(col("tmp_codiva").str(), 2)},
          {8, col("tmp_poriva").decimal().truncate(2).toString()},
          {13, relleno(col("tmp_comenta").str(), 500)},
          {12, col("tmp_bod").str()},
          {2, col("tmp_inv").str()},
          {3, col("tmp_ser").str()},
          {4, col("tmp_lot").str()},
          {10, col("tmp_pordesc").decimal().truncate(3).toString()},
          {11, col("tmp_valdesc").decimal().truncate(2).toString()},
          {14, col("tmp_id_det").str()},
          {15, relleno(proveedor_.regimen == "C" ? p.pucDes : p.pucDesRs, 10)},
      };
      for (const auto& c : celdas) g.setTextMatrix(fila, c.columna, c.valor);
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
    recuperando_ = bloqueoDetalle_ = false;
    setMousePointer(pointer::kDefault);
    common::reportDbError(metodo, e);
    return;
  }
  recuperando_ = false;
  // The line-entry fields keep what the last line's product check put there.
  setMousePointer(pointer::kDefault);
}

// The header in the order it was typed: type, number, date, the supplier
// and its check, the branch, centre and project with theirs, the rate and
// the concept. The rest of the header keeps what the opening put there.
void FRMCOMPRA::restaurarCabecera(const data::Recordset& rs) {
  text("TxtTmpId").setValue(rs["tmp_id"].decimal());
  const std::string tipo = sinBlancosFinales(rs["tmp_comp"].str());
  ComboBox& com = combo("CboCom");
  for (int i = 0; i < com.listCount(); ++i)
    if (sinBlancosFinales(com.list(i).substr(0, 5)) == tipo && com.listIndex() != i)
      com.setListIndex(i);
  // The type stays open to change: only adding a capture's first line
  // closes it.
  text("TxtNum").setText(sinBlancosFinales(rs["tmp_numero"].str()));
  const std::string fecha = rs["tmp_fecha"].str();
  if (fecha.size() == 8) {
    fecha_ = fecha;
    text("TXTANO").setValue(std::stoi(fecha.substr(0, 4)));
    text("TXTMES").setValue(std::stoi(fecha.substr(4, 2)));
    text("TXTDIA").setValue(std::stoi(fecha.substr(6, 2)));
  }
  text("TxtIDProvee").setText(rs["tmp_nit"].str());
  if (rs["tmp_nit"].int64() > 0) {
    campo_ = "TER";
    VALIDA_TERCERO();
  }
  // The branch, centre and project checks show their names.
  const struct {
    const char *caja, *columna, *campo;
    void (FRMCOMPRA::*validar)();
  } dimensiones[] = {{"txtSuc", "tmp_suc", "SUC", &FRMCOMPRA::VALIDA_SUCURSAL},
                     {"txtCen", "tmp_cen", "CEN", &FRMCOMPRA::VALIDA_CENTRO},
                     {"TxtProy", "tmp_proy", "PROY", &FRMCOMPRA::VALIDA_PROYECTO}};
  for (const auto& d : dimensiones) {
    text(d.caja).setText(sinBlancosFinales(rs[d.columna].str()));
    if (records::Text<5>(text(d.caja).text()).isBlank()) continue;
    campo_ = d.campo;
    (this->*d.validar)();
  }
  // The foreign-cost box follows the rate when each line's product check
  // runs.
  text("txtTasa").setValue(rs["tmp_tasa"].decimal());
  text("TxtConcepto").setText(sinBlancosFinales(rs["tmp_conc"].str()));
}

}  // namespace teskal::stock
