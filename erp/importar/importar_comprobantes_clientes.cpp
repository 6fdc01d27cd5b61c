// The customers' accounting workbooks: "Ombrevia" and "Quorvantis" >
// "Movimiento Contable", each in its own columns over the vouchers of the
// general import (erp/importar/importar_comprobantes.h).
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_comprobantes.h"

namespace teskal::erp {

namespace {

constexpr const char* kTituloComprobantes = "Archivos para Importación Excel a Teskal Inventarios";

// The issue date of a control document is the voucher's: the layout has none.
// Its vouchers carry no withholding base or bank rows.
constexpr importar::ColumnasContables kComprobantesOmbrevia{
    .tipo = 1,
    .numero = 2,
    .fecha = 3,
    .cuenta = 4,
    .tercero = 5,
    .centro = 7,
    .sucursal = 6,
    .concepto = 8,
    .debito = 9,
    .credito = 10,
    .proyectoSinColumna = "     ",
    .docTipo = 11,
    .docNumero = 12,
    .docVence = 13,
    // The line is written after its account's last mark is taken.
    .pasoDetalle = "puc_tipo_banco",
    .pasoCabeza = "ESCRIBIR-CABEZA",
    .pasoDocumento = "ALMACENAR-DOCUMENTO-",
    .numeroClave = 12,
    .claveFechaEscrita = true,
    .finTrasFila = true,
    .fechasEnBlanco = true,
    .comoViene = true,
    .grabaAlLeer = true,
};

constexpr importar::ColumnasContables kComprobantesQuorvantis{
    .tipo = 1,
    .numero = 2,
    .fecha = 3,
    .cuenta = 4,
    .tercero = 5,
    .centro = 6,
    .sucursal = 7,
    .concepto = 16,
    .debito = 17,
    .credito = 18,
    .docTipo = 8,
    .docNumero = 9,
    .docVence = 11,
    .docEmision = 10,
    .base = 12,
    .porcentaje = 13,
    .bancoTipo = 14,
    .bancoNumero = 15,
    .anulado = 19,
    // The line is written after its account's last mark is taken.
    .pasoDetalle = "puc_tipo_banco",
    .pasoCabeza = "ESCRIBIR-CABEZA",
    .pasoDocumento = "ALMACENAR-DOCUMENTO-",
    .pasoBase = "ALMACENAR-BASE-PROCE",
    .pasoBanco = "ALMACENAR-BANCO",
    .claveFechaEscrita = true,
    .finTrasFila = true,
    .fechasEnBlanco = true,
    .comoViene = true,
    .grabaAlLeer = true,
};

}  // namespace

void importarComprobantesOmbrevia(forms::Form& menu) {
  importar::Marco marco(menu, kTituloComprobantes);
  if (!marco.elegirLibro()) return;
  importar::importarComprobantes(marco, kComprobantesOmbrevia);
}

void importarComprobantesQuorvantis(forms::Form& menu) {
  importar::Marco marco(menu, kTituloComprobantes, importar::TrasFalla::Deja);
  if (!marco.elegirLibro()) return;
  importar::importarComprobantes(marco, kComprobantesQuorvantis);
}

}  // namespace teskal::erp
