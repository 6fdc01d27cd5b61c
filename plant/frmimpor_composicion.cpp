// The composition and delivery panel of the chosen import row: the formula
// of its product with the quantities this delivery takes, and its
// remission, date, hour, customer and vehicle.
#include <cstdint>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/frmimpor.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"

namespace teskal::plant {

using namespace forms;

namespace {

// The text before its first blank.
std::string hastaBlanco(const std::string& s) { return s.substr(0, s.find(' ')); }

// A number of four decimals, cut; 0 for a text that is none.
Decimal numero4(const std::string& s) {
  return Decimal::parse(common::recortar(s)).value_or(Decimal(0)).truncate(4);
}

}  // namespace

long long FRMIMPOR::nitDeCelda(const std::string& texto) {
  std::string digitos = common::recortar(texto.substr(0, texto.find('_')));
  if (digitos.size() > 18) digitos = digitos.substr(digitos.size() - 18);
  const auto nit = Decimal::parse(digitos);
  return nit ? nit->abs().toInt64() : 0;
}

// The handler's call, on the grid's current row whatever it is (the title
// row too): a failed query is told and leaves the panel empty.
void FRMIMPOR::MOSTRAR_COMPOSICION() {
  if (ocupado_) return;
  try {
    componer(grid("TABMOV").row());
  } catch (const data::DbError& e) {
    grid("TABMOV1").setRows(1);
    for (int r = 0; r < 6; ++r) grid("TABMOV2").setTextMatrix(r, 1, "");
    common::reportDbError(kInformeImportacion, paso_, e);
  }
}

void FRMIMPOR::componer(int fila) {
  const auto& m = columnas_;
  filaActual_ = fila;
  const std::string codigo = common::cortar(celda(fila, m.codigo), 20);
  const std::string metrosTexto = common::primeros(celda(fila, m.metros), 18);
  metros_ = numero4(celda(fila, m.metros));
  label("LblCompo")
      .setCaption(common::primeros("Composición producto final " + hastaBlanco(codigo) + " x " +
                                       hastaBlanco(metrosTexto) + " m³",
                                   500));
  auto& tab = grid("TABMOV1");
  auto& rem = grid("TABMOV2");
  tab.setRows(1);
  for (int r = 0; r < 6; ++r) rem.setTextMatrix(r, 1, "");
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  paso_ = "MOSTRAR-FORMULA";
  sinAviso([&] {
    data::Recordset rs(conexion_,
                       "SELECT f.mp_codigo_mp, p.art_nombre, p.art_barras, f.mp_cantidad FROM "
                       "mae_productos_mp f LEFT JOIN mae_productos p ON p.empresa = f.empresa AND "
                       "p.art_codigo = f.mp_codigo_mp WHERE f.empresa = ? AND f.mp_codigo = ? "
                       "ORDER BY f.mp_estp, f.mp_codigo_mp",
                       {empresa, codigo});
    for (; !rs.eof(); rs.moveNext()) {
      const int r = tab.rows();
      tab.setRows(r + 1);
      tab.setTextMatrix(r, kCompCodigo, common::cortar(rs["mp_codigo_mp"].str(), 20));
      tab.setTextMatrix(r, kCompNombre, common::cortar(rs["art_nombre"].str(), 50));
      tab.setTextMatrix(r, kCompFormula, common::cortar(rs["mp_cantidad"].str(), 18));
      tab.setTextMatrix(r, kCompImportacion, common::cortar(rs["art_barras"].str(), 30));
    }
  });
  // A component with an import code takes this delivery's quantity from the
  // workbook column of that title; one without, its formula times the metres.
  const auto& mov = grid("TABMOV");
  for (int r = 1; r < tab.rows(); ++r) {
    const std::string importacion = tab.textMatrix(r, kCompImportacion);
    if (importacion.empty()) {
      tab.setValue(r, kCompReal,
                   numero4(tab.textMatrix(r, kCompFormula)).mulTruncate(metros_.truncate(4), 4));
      continue;
    }
    for (int c = 1; c < mov.cols(); ++c)
      if (common::sinBlancosFinales(mov.textMatrix(0, c)) == importacion) {
        tab.setTextMatrix(r, kCompReal, mov.textMatrix(fila, c));
        break;
      }
  }
  rem.setTextMatrix(0, 1, celda(fila, m.remision));
  rem.setTextMatrix(1, 1, celda(fila, m.fecha));
  rem.setTextMatrix(2, 1, celda(fila, m.hora));
  // The customer's tax id: the "NIT" cell up to its first underscore.
  const long long tercero = nitDeCelda(celda(fila, m.nit));
  rem.setValue(3, 1, Decimal(tercero % 100000000000000LL));
  paso_ = "SACAR-TERNOMBRE";
  sinAviso([&] {
    data::Recordset rs(conexion_, "SELECT TER_NOMBRE FROM vterceros WHERE TER_NIT = ?", {tercero});
    if (!rs.eof()) rem.setTextMatrix(4, 1, common::cortar(rs["TER_NOMBRE"].str(), 100));
  });
  rem.setTextMatrix(5, 1, celda(fila, m.idMixer));
}

}  // namespace teskal::plant
