#pragma once
// The accounting vouchers of the workbook imports: the general layout and
// the customers' own ones differ only in where each value of a line stands.
// Rows are read and checked first; each voucher is then written whole
// through common::grabarComprobante, or refused and listed.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "erp/importar/importar_marco.h"
#include "platform/data/db_error.h"

namespace teskal::erp::importar {

// The column of each value in a layout; 0: the layout does not carry it.
struct ColumnasContables {
  int empresa = 0;  // 0: the session's company
  int tipo = 0, numero = 0, fecha = 0;
  int cuenta = 0, tercero = 0, centro = 0, sucursal = 0, proyecto = 0, concepto = 0;
  int debito = 0, credito = 0;
  // The project of a layout without a project column.
  const char* proyectoSinColumna = "";
  // Kept where the account's chart marks ask for them.
  int docTipo = 0, docNumero = 0, docVence = 0, docEmision = 0;
  int base = 0, porcentaje = 0;
  int bancoTipo = 0, bancoNumero = 0;
  int anulado = 0;  // "N" on the voucher's first row voids it
  // The step a failure while the lines are written is reported under.
  const char* pasoDetalle = "ALMACENAR-DETALLE-CT";
  // The step of a failure at the header, where the layout names it apart;
  // none: as the lines.
  const char* pasoCabeza = nullptr;
  // The steps of a failure at a line's control document, withholding base or
  // bank row, where the layout names them apart (with pasoCabeza); none: as
  // the lines.
  const char* pasoDocumento = nullptr;
  const char* pasoBase = nullptr;
  const char* pasoBanco = nullptr;
  // The document dates are their texts as the database takes them
  // (fechaDelTexto), not only their digits' positions.
  bool fechasDelTexto = false;
  // The characters of the number the voucher key keeps: a row whose number
  // is longer never continues a voucher.
  std::size_t numeroClave = 18;
  // The key keeps the voucher's date written year/month/day rather than the
  // cell's text, so a date written otherwise starts a voucher on every row.
  bool claveFechaEscrita = false;
  // Row 2 is always taken; the data end at the first row after one taken
  // whose type cell holds 20 blanks.
  bool finTrasFila = false;
  // Each read of the line's columns is traced on standard output.
  bool traza = false;
  // A blank document date is stored blank rather than as the voucher's.
  bool fechasEnBlanco = false;
  // The vouchers go as the workbook gives them: a blank number kept blank,
  // a voucher without amounts written.
  bool comoViene = false;
  // Each voucher is written once its last row is read, so a failure while
  // reading keeps the vouchers before it; otherwise the whole workbook is
  // read first.
  bool grabaAlLeer = false;
};

struct LineaLeida {
  int fila = 0;
  common::LineaComprobante linea{};
};

struct ComprobanteLeido {
  int fila = 0;  // its first row
  std::string tipo{}, numero{}, fechaTexto{};
  int fecha = 0;
  bool anulado = false;
  // The voucher is written whatever it holds: its header without lines, a
  // blank number kept blank.
  bool comoViene = false;
  std::vector<LineaLeida> lineas{};
  std::vector<Rechazo> rechazos{};
  // A date that names no year or no day: the database's failure, which ends
  // the run where this voucher is written, at its header or at a line's
  // control document.
  std::optional<data::DbError> falla{};
  bool fallaEnDocumento = false;
};

// The row's line in the year's chart, its masters checked; refused with
// RechazoFila.
common::LineaComprobante leerLineaContable(const common::HojaCalculo& h, int fila, int fecha,
                                           Maestros& m, const ColumnasContables& c);

// Each voucher written in a unit of its own, refused when one of its rows
// was; a type and number the year holds already are written again. False
// when a failure of the database stopped the run.
bool grabarComprobantes(Marco& marco, const std::vector<ComprobanteLeido>& vouchers,
                        const ColumnasContables& c);

// The run once the workbook is chosen: every voucher from row 2 to the first
// blank type, consecutive rows of one type, number and date one voucher in
// the tables of its own date's year; then written and the refused listed.
void importarComprobantes(Marco& marco, const ColumnasContables& c);

}  // namespace teskal::erp::importar
