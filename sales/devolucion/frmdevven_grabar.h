#pragma once
// The save of FRMDEVVEN, the credit or debit note of a customer's invoice:
// the note read from the form once its checks have passed, then written in
// one transaction.
//
//   grabar::Nota nota = ...;               // checks passed
//   const auto hecha = grabar::escribirNota(conexion, nota, conexionTexto, contexto);
//
// escribirNota locks the voucher type row, takes the number (a typed one the
// year already holds for the type refused), turns the
// returned lines into work rows of a capture so that the sales line writer
// stores them with their taxes, serials and lots (a credit note brings the
// goods back, a debit note takes them out), builds the voucher (origin "dvc")
// from the accounting preview with the tax engine's amounts for the returned
// lines, and saves header, lines and voucher through the inventory document
// kernel (common/documento/documento_inventario.h); then it writes the registry rows
// and the electronic record of an electronic type, deletes the work rows and
// commits. On a refusal (common::ComprobanteRechazado) or a database failure
// (data::DbError) nothing stays written; `contexto` names the step in
// progress.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_fe.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::forms {
class Grid;
}

namespace teskal::sales {

class FRMDEVVEN;

// CMD-SALVAR: checks, the save, then the electronic note, the print and the
// closing of the form. A refusal or a failure leaves the form with its capture
// and the button enabled.
void ACTUALIZAR_TABLAS(FRMDEVVEN& f, data::Connection& conn);

namespace grabar {

// One returned line of TABMOV with its serial and lot, when it carries them.
struct LineaNota {
  Linea linea;  // quantity, cost and sale values as the grid holds them
  std::string lote;
  int venceLote = 0;  // yyyymmdd, 0 none
  std::string serie, marca, motor, chasis, color;
  int anof = 0, anom = 0;
};

// A row of the accounting preview VsFlexContab.
struct FilaVista {
  std::string cuenta, tipo;
  Decimal base, porc, valor;
};

struct Nota {
  std::uint32_t empresa = 0;
  std::string tipo;
  std::string numero;    // typed; replaced by the counter's when `numerar`
  bool numerar = false;  // com_controla 1
  int fecha = 0;         // yyyymmdd
  std::uint64_t nit = 0;
  std::uint64_t nitSuc = 0;
  std::string concepto, suc, cen, proy, zon;
  std::uint64_t vendedor = 0;
  std::string elaboro, reviso, aprobo;
  // The invoice returned: its type, number ("SINFAC" none), id and date text.
  std::string facTipo, facNumero, facFecha;
  std::uint32_t facId = 0;
  std::string motivo;  // CboMotivo's item: code " - " description
  std::string usuario;
  std::string nombreCliente;
  std::string cuentaTotal;  // CboPuc: the account of the note's value
  Decimal total;            // TxtTOTAL: the receivable line's amount
  std::vector<LineaNota> lineas;
  std::vector<FilaVista> vista;
  Decimal condicionado;  // the conditional discount, reversed on its account
  std::string cuentaDescuento;
  std::uint64_t nitEmpresa = 0;  // for the electronic note's file names
  // The capture's save token (common/comprobante/token_grabacion.h): every try of one
  // note carries the same, so a retry after a lost answer never stores it twice.
  std::string token;
  // The travel agency's note (FRMDEVVENAV): a typed number is refused when
  // the type used it; every accounting line carries the note's concept and
  // names the corrected invoice as its control document.
  bool viajes = false;
  // The progress text of the electronic note's steps (lblEstadoProc).
  std::function<void(const char*)> progreso;
};

struct NotaGrabada {
  std::uint32_t cabId = 0;
  std::string numero;
  std::string clase;  // "C" or "D", as the voucher type says
  // The electronic document GENXML builds: "D" only for a type whose note
  // kind is "D", a credit note otherwise (a kind neither is named "nd").
  char claseXml = 'C';
  std::uint32_t movId = 0;
  fe::Registro fe;
  // Stored by an earlier try of this capture (found by its token; only the
  // header's id and number are known), or by this one whose commit's answer
  // was lost.
  bool antes = false, trasPerdida = false;
};

// `conexion` is the connection text the account check opens. A refusal or a
// failure leaves nothing stored; a lost commit's answer is settled by the
// note's token.
NotaGrabada escribirNota(data::Connection& conn, const Nota& n, const std::string& conexion,
                         std::string& contexto);

// Row `r` of TABMOV as the save stores it: quantity, cost and sale values as
// the grid holds them, the VAT base (the line's total less the VAT it
// includes), its serial and lot. The preview values the line on that base.
LineaNota lineaNota(const forms::Grid& g, int r);

// A visible total of the sales tax engine (sp_totales_tmpven 'F'): its kind
// ("Subtotal", "IVA", ...), tax code and rate, base and value.
struct TotalNota {
  std::string tipo, codigo;
  Decimal porc, base, valor;
};
// The engine's totals of the note's lines, on a capture of them written as
// the save writes it (n.empresa, n.fecha, n.lineas and the header's fields)
// in a transaction of its own, rolled back: the figures the save stores and
// posts for the same lines, which the form shows. Throws data::DbError.
std::vector<TotalNota> totalesNota(data::Connection& conn, const Nota& n);

}  // namespace grabar
}  // namespace teskal::sales
