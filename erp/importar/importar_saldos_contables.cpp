// "Veterinaria Tavrelline" > "Saldo Inicial Contable": the opening balances
// as one voucher, its type, number and date in row 2, a line a row; written
// whole through the voucher writer only when it balances.
#include <cstdint>
#include <limits>

#include "common/forms/db_error_message.h"
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_comprobantes.h"
#include "platform/data/db_error.h"

namespace teskal::erp {

using importar::RechazoFila;

namespace {

constexpr const char* kTituloSaldoContable = "Archivos para Importación Excel a Teskal Inventarios";

constexpr importar::ColumnasContables kLineasSaldoContable{
    .cuenta = 5,
    .tercero = 6,
    .centro = 8,
    .sucursal = 7,
    .proyecto = 9,
    .concepto = 10,
    .debito = 11,
    .credito = 12,
    .docTipo = 13,
    .docNumero = 14,
    .docVence = 16,
    .docEmision = 15,
    // The line is written after its account's document mark is taken.
    .pasoDetalle = "puc_doc",
    .pasoCabeza = "ESCRIBIR-CABEZA",
    .pasoDocumento = "ALMACENAR-DOCUMENTO-",
    .fechasDelTexto = true,
    .fechasEnBlanco = true,
};

// The widest order the lines' column holds (lmov_orden, an INT): a larger
// one of the cell's ten digits is a row that column cannot store.
constexpr std::int64_t kOrdenMaximo = std::numeric_limits<int>::max();

importar::ComprobanteLeido leerSaldoInicialContable(importar::Marco& marco) {
  const common::HojaCalculo& h = marco.libro();
  importar::Maestros m(marco.conexion(), marco.empresa());
  importar::ComprobanteLeido v;
  v.fila = 2;
  v.comoViene = true;
  v.tipo = importar::texto(h, 2, 2, 5);
  v.numero = importar::texto(h, 2, 3, 18);
  v.fechaTexto = importar::texto(h, 2, 4, 10);
  // The header is written before any line is read: a D2 that names no year,
  // or a year without its tables, fails there, a failure of the database
  // that its report tells.
  try {
    v.fecha = importar::fechaDeDocumento(h, 2, 4);
    if (!m.tieneTablas(v.fecha / 10000, "movctb")) throw importar::faltanTablasDelAno();
    // The year is the text's first four digits; the date, the text as the
    // database takes it ("2020/1/5" too). One that names no day is left to
    // the header's write to refuse.
    if (const int dia = importar::fechaDelTexto(h, 2, 4)) v.fecha = dia;
  } catch (const data::DbError& e) {
    v.falla = e;
    return v;
  }
  try {
    m.tipoComprobante(v.tipo);
  } catch (const RechazoFila& e) {
    v.rechazos.push_back({2, e.what()});
    return v;
  }
  Decimal debitos, creditos;
  for (int f = 2;; ++f) {
    marco.mostrarFila(f);
    if (importar::texto(h, f, 5, 20).empty()) break;  // the end of the data
    try {
      // Column A numbers the line as the workbook does (rows may share one);
      // the lines themselves go in the sheet's order.
      const Decimal orden = importar::magnitud(h, f, 1, 10, 0);
      if (orden.toInt64() > kOrdenMaximo)
        throw RechazoFila("El orden " + orden.toString(0) + " no cabe en el campo Orden");
      common::LineaComprobante linea =
          importar::leerLineaContable(h, f, v.fecha, m, kLineasSaldoContable);
      linea.orden = static_cast<int>(orden.toInt64());
      debitos += linea.debito;
      creditos += linea.credito;
      v.lineas.push_back({f, std::move(linea)});
    } catch (const data::RefusedValue& e) {
      // A control document's date the database cannot take fails its write.
      v.falla = e;
      v.fallaEnDocumento = true;
      return v;
    } catch (const RechazoFila& e) {
      v.rechazos.push_back({f, e.what()});
    }
  }
  if (v.rechazos.empty() && debitos != creditos)
    v.rechazos.push_back({2, "El saldo inicial no cuadra: débitos " + debitos.toString(2) +
                                 ", créditos " + creditos.toString(2)});
  return v;
}

}  // namespace

void importarSaldoInicialContableTavrelline(forms::Form& menu) {
  importar::Marco marco(menu, kTituloSaldoContable, importar::TrasFalla::Deja);
  if (!marco.elegirLibro()) return;
  importar::ComprobanteLeido v;
  try {
    v = leerSaldoInicialContable(marco);
  } catch (const data::DbError& e) {
    marco.informar("SACAR-PARAMETROS-PUC", e);
    return;
  }
  // A second run writes a second voucher of the same type and number.
  if (importar::grabarComprobantes(marco, {v}, kLineasSaldoContable)) marco.terminar();
}

}  // namespace teskal::erp
