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
    // Each column is named as the step under way before it is read.
    const auto leer = [&] {
      const auto col = [&](const char* columna) {
        metodo = columna;
        return rs[columna];
      };
      FilaTemporal t;
      t.id = col("tmp_id").decimal();
      t.comp = col("tmp_comp").str();
      t.numero = col("tmp_numero").str();
      t.fecha = col("tmp_fecha").str();
      t.nit = col("tmp_nit").str();
      t.conc = col("tmp_conc").str();
      t.suc = col("tmp_suc").str();
      t.cen = col("tmp_cen").str();
      t.proy = col("tmp_proy").str();
      t.tasa = col("tmp_tasa").decimal();
      t.idDet = col("tmp_id_det").str();
      t.cod = col("tmp_cod").str();
      t.cantidad = col("tmp_cantidad").decimal();
      t.cosuni = col("tmp_cosuni").decimal();
      t.total = col("tmp_total").decimal();
      t.codiva = col("tmp_codiva").str();
      t.poriva = col("tmp_poriva").decimal();
      t.comenta = col("tmp_comenta").str();
      t.bod = col("tmp_bod").str();
      t.inv = col("tmp_inv").str();
      t.ser = col("tmp_ser").str();
      t.lot = col("tmp_lot").str();
      t.pordesc = col("tmp_pordesc").decimal();
      t.valdesc = col("tmp_valdesc").decimal();
      return t;
    };
    setMousePointer(pointer::kHourglass);
    // Nothing is written back while the capture comes in, and the rows'
    // detail is not shown as each is made current.
    recuperando_ = true;
    int fila = 0;
    for (; !rs.eof(); rs.moveNext()) {
      ++fila;
      g.setRows(fila + 1);
      const FilaTemporal t = leer();
      if (fila == 1) restaurarCabecera(t);
      const std::string codigo = sinBlancosFinales(t.cod);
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
      porDesc_ = t.pordesc.abs().truncate(3);  // a quantity confirmed next keeps it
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
          {5, t.cantidad.truncate(3).toString(3)},
          {6, t.cosuni.truncate(4).toString()},
          {9, t.total.truncate(4).toString()},
          {7, relleno(t.codiva, 2)},
          {8, t.poriva.truncate(2).toString()},
          {13, relleno(t.comenta, 500)},
          {12, t.bod},
          {2, t.inv},
          {3, t.ser},
          {4, t.lot},
          {10, t.pordesc.truncate(3).toString()},
          {11, t.valdesc.truncate(2).toString()},
          {14, t.idDet},
          {15, relleno(proveedor_.regimen == "C" ? p.pucDes : p.pucDesRs, 10)},
      };
      for (const auto& c : celdas) g.setTextMatrix(fila, c.columna, c.valor);
      // Each line restored warns of its accounts as a line typed does.
      Linea l;
      l.codigo = codigo;
      l.valor = t.total.truncate(4);
      l.valDesc = t.valdesc.truncate(2);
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
void FRMCOMPRA::restaurarCabecera(const FilaTemporal& t) {
  text("TxtTmpId").setValue(t.id);
  const std::string tipo = sinBlancosFinales(t.comp);
  ComboBox& com = combo("CboCom");
  for (int i = 0; i < com.listCount(); ++i)
    if (sinBlancosFinales(com.list(i).substr(0, 5)) == tipo) {
      if (com.listIndex() != i) com.setListIndex(i);
      break;
    }
  // The type stays open to change: only adding a capture's first line
  // closes it.
  text("TxtNum").setText(sinBlancosFinales(t.numero));
  // The date comes as year, separator, month, separator, day; its eight
  // digits are the document date.
  std::string fecha;
  for (char c : t.fecha)
    if (c >= '0' && c <= '9') fecha += c;
  if (fecha.size() == 8) {
    fecha_ = fecha;
    text("TXTANO").setValue(std::stoi(fecha.substr(0, 4)));
    text("TXTMES").setValue(std::stoi(fecha.substr(4, 2)));
    text("TXTDIA").setValue(std::stoi(fecha.substr(6, 2)));
  }
  text("TxtIDProvee").setText(t.nit);
  if (Decimal::fromString(t.nit).toInt64() > 0) {
    campo_ = "TER";
    VALIDA_TERCERO();
  }
  // The branch, centre and project checks show their names.
  const struct {
    const char *caja, *campo;
    const std::string& valor;
    void (FRMCOMPRA::*validar)();
  } dimensiones[] = {{"txtSuc", "SUC", t.suc, &FRMCOMPRA::VALIDA_SUCURSAL},
                     {"txtCen", "CEN", t.cen, &FRMCOMPRA::VALIDA_CENTRO},
                     {"TxtProy", "PROY", t.proy, &FRMCOMPRA::VALIDA_PROYECTO}};
  for (const auto& d : dimensiones) {
    text(d.caja).setText(sinBlancosFinales(d.valor));
    if (records::Text<5>(text(d.caja).text()).isBlank()) continue;
    campo_ = d.campo;
    (this->*d.validar)();
  }
  // The foreign-cost box follows the rate when each line's product check
  // runs.
  text("txtTasa").setValue(t.tasa);
  text("TxtConcepto").setText(sinBlancosFinales(t.conc));
}

}  // namespace teskal::stock
