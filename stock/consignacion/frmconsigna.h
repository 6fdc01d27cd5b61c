#pragma once
// FRMCONSIGNA, "Legalización de Entradas a Bodegas provisionales o
// consignación": the entries into a consignment warehouse still pending
// legalisation, dated up to the chosen day, with the legalising warehouse's
// stock shared out among them from the oldest; the marked rows become one
// issue voucher out of the consignment warehouse, and the sales made from it
// meanwhile move to the legalising warehouse at its cost, their vouchers
// taking the cost difference. Written in one transaction.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace teskal::stock {

// The warehouse code a warehouse list's item begins with (its first four
// characters), 0 when none is chosen.
int codigoBodega(const std::string& item);

// `cbo` anew with the company's voucher types `sql` reads (com_cod, com_nom,
// com_controla and, with `conCodigos`, com_suc, com_cen and com_proy; the
// company its one value). Each item shows its fixed-position record (code,
// name, the numbering flag at 112 and after it the branch, centre and project
// flags) and keeps it as its code too.
void llenarTipos(forms::ComboBox& cbo, data::Connection& conexion, const std::string& sql,
                 long long empresa, bool conCodigos);

class FRMCONSIGNA : public forms::Form {
 public:
  FRMCONSIGNA();

  void MOSTRAR_PENDIENTES();
  void GENERAR();

  // The grid's columns the form reads back.
  enum Col {
    kTipo = 0,
    kNumero = 1,
    kFecha = 2,
    kProducto = 3,
    kCantidad = 4,
    kCosto = 5,
    kSaldoLeg = 6,
    kSaldoBod = 7,
    kLeg = 8,
    kIdDet = 9,
    kInv = 10,
    kLot = 11,
    kSer = 12,
    kLote = 13,
    kFecLote = 14,
    kFecVence = 15,
    kCantLote = 16,
    kCodiva = 17,
    kPoriva = 18,
    kInciva = 19,
    kCostoPr = 20,
    kCantLeg = 21,
  };

 private:
  void abrir();
  void llenarListas();
  void cambiarComprobante();
  void validarCantidad(int fila);

  data::Connection conexion_;
  bool cargando_ = false;
  std::string paso_;  // the step in progress, named in a failure's message
};

}  // namespace teskal::stock
