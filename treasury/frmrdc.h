#pragma once
// FRMRDC, "Captura/Modifica Recibos de Caja": a cash receipt, new or a stored
// one changed. The detail lines (what is paid) and the payments (how the
// money came in) live in the capture's work rows (tmp_cabeza, tmp_detalle
// 'det' and 'pag') until the save posts them in one transaction through the
// one voucher writer; closing deletes the work rows.
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "platform/records/decimal.h"
#include "treasury/captura_tesoreria.h"

namespace teskal::treasury {

class FRMRDC : public CapturaTesoreria {
 public:
  FRMRDC();

  // The interest accounts found at opening: financing, late, unearned.
  const std::string& cuentaInteres() const { return ctaInteres_; }
  const std::string& cuentaMora() const { return ctaMora_; }
  const std::string& cuentaDiferido() const { return ctaDiferido_; }

 private:
  // Frame, lists and header (frmrdc.cpp).
  void controles();
  void eventos();
  void abrir();
  void fechaDeHoy();
  void CARGAR_CBOCOM();
  void CARGAR_CBOCTA_CAJA();
  void CARGAR_MEDIOS_PAGO();
  void CARGAR_CBOCTADET();
  void CUENTA_INTERESES();
  void sinFila();

  // Totals of the lines and payments (frmrdc_lineas.cpp).
  void totales(const Decimal& recibir, const Decimal& pagado);
  Decimal totalRecibir() const;
  Decimal totalPagado() const;

  // Detail lines and copy commands (frmrdc_lineas.cpp, frmrdc_campos.cpp).
  bool ADICIONAR_REGISTRO() override;  // false when the line was refused
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO_FLEXGRID();
  void MOSTRAR_DATOS_DETALLE();
  void MOSTRAR_CAMPOS_ROW();
  void faltanDatos(const char* foco, const char* titulo);
  void buscarDocumento() override;
  void elegirCuentaDetalle();
  // Where the detail-account list stands for TxtCta, the item chosen last
  // is chosen again.
  void cuentaDeCuota(const std::string& cuenta) override;

  // Payments (frmrdc_pagos.cpp).
  void ADICIONAR_REGISTRO_PAGO();
  void MOSTRAR_DATOS_PAGO();
  void MOSTRAR_CAMPOS_PAGO();
  void MODIFICAR_REGISTRO_PAGO();
  void limpiarPago();

  // Credit instalments, late interest (frmrdc_creditos.cpp).
  void credito();
  // The chosen instalments of tmp_rdc_creditos as lines, each with its late
  // and current interest.
  void lineasDeCuotas();
  // A line composed here, through the account check and ADICIONAR-REGISTRO;
  // false when refused. Without a project the box keeps what it holds.
  bool adicionarLineaCompuesta(const std::string& cuenta, const Decimal& valor,
                               const std::string& concepto, long long tercero,
                               const std::string& documento, const std::string& sucursal,
                               const std::string& centro,
                               const std::optional<std::string>& proyecto);
  // CMDADD: the typed line, then the late-interest offer.
  void adicionar();
  void ofrecerInteres(int dias);
  void ADICIONAR_INTERES();

  // Save, print and the loader of a stored receipt (frmrdc_grabar.cpp).
  void ACTUALIZAR_TABLAS();
  void MODIFICAR_MOVIMIENTO() override;
  // The loader's steps: the stored header read and checked into the boxes,
  // then each line as its work row and its grid row.
  std::optional<std::vector<LineaGuardada>> leerGuardado(long long id, int ano);
  void cargarLineas(long long captura, long long id, const std::vector<LineaGuardada>& lineas);
  // The loader given up: `mensaje` told (when any), closed.
  void cerrarGuardado(const std::string& mensaje);

  // The type and date of the try that may have stored a new receipt.
  std::string tipoIntento_;
  int fechaIntento_ = 0;

  // The line as last added: what the interest offer and the instalments'
  // interest lines start from.
  struct Linea {
    long long tercero = 0;
    Decimal valor;
    std::string tipoDoc, numDoc, sucursal, centro, proyecto;
  } linea_;

  std::string ctaInteres_, ctaMora_, ctaDiferido_;

  // Each grid keeps its own selection and its own row open for change.
  int filaMov_ = 0, edicionMov_ = 0;
  // The row the grid procedures last worked on, in either grid: the order
  // every line of the save carries.
  int filaActual_ = 0;
  int posicionCtaDet_ = 0;  // the detail-account item chosen last, from 1
  int filaPago_ = 0, edicionPago_ = 0;
  // The voucher date's text as an added payment row composed it last; a
  // changed row takes it unchanged.
  std::string diaPago_;
};

}  // namespace teskal::treasury
