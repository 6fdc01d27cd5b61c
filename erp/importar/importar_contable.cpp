// "Movimiento Contable": accounting vouchers from a workbook, one row a
// line; consecutive rows of one type, number and date are one voucher,
// written whole through the voucher writer or not at all, once its last row
// is read.
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_comprobantes.h"

namespace teskal::erp {

namespace {

constexpr const char* kTituloContable = "Archivos para Importación Excel a TeskalERP Contabilidad";

constexpr importar::ColumnasContables kColumnas{
    .empresa = 1,
    .tipo = 2,
    .numero = 3,
    .fecha = 4,
    .cuenta = 5,
    .tercero = 6,
    .centro = 7,
    .sucursal = 8,
    .proyecto = 9,
    .concepto = 10,
    .debito = 11,
    .credito = 12,
    .docTipo = 13,
    .docNumero = 14,
    .docVence = 15,
    .docEmision = 16,
    .base = 17,
    .porcentaje = 18,
    .bancoTipo = 19,
    .bancoNumero = 20,
    .anulado = 21,
    // The line is written after its account's last mark is taken.
    .pasoDetalle = "puc_tipo_banco",
    .pasoCabeza = "ESCRIBIR-CABEZA",
    .pasoDocumento = "ALMACENAR-DOCUMENTO-",
    .pasoBase = "ALMACENAR-BASE-PROCE",
    .pasoBanco = "ALMACENAR-BANCO",
    .numeroClave = 12,
    .traza = true,
    .fechasEnBlanco = true,
    .comoViene = true,
    .grabaAlLeer = true,
};

}  // namespace

void importarMovimientoContable(forms::Form& menu) {
  importar::Marco marco(menu, kTituloContable);
  if (!marco.elegirLibro()) return;
  importar::importarComprobantes(marco, kColumnas);
}

}  // namespace teskal::erp
