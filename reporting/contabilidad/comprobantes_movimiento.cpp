/*
 * Turns voucher lines and totals already worked out by the caller into the bar-separated records
 * of the two movement reports. Nothing is kept between calls, so the caller decides the breaks,
 * adds up the amounts and writes the records in order. Names, concepts and notes get their width
 * here, while account, third party, type and date go in exactly as received.
 */
#include "reporting/contabilidad/comprobantes_movimiento.h"

#include <string_view>

#include "reporting/balance_niveles.h"
#include "reporting/formato_informe.h"

namespace teskal::reporting {

common::RegistroInforme registroCabeceraComprobante(const MovimientoComprobante& l) {
  return common::RegistroInforme()
      .agregar("|cabmov|")
      .agregar(l.tipo)
      .agregar("|")
      .agregar(justificado(l.numero))
      .agregar("|")
      .agregar(l.fecha)
      .agregar("|");
}

// The account and third party must arrive at their printed width, because a shorter text would
// move every field after it.
common::RegistroInforme registroLineaComprobante(const MovimientoComprobante& l) {
  return common::RegistroInforme()
      .agregar("|linmov1|")
      .agregar(l.cuenta)
      .agregar("|")
      .agregar(enAncho(l.nombreCuenta, 40))
      .agregar("|")
      .agregar(l.tercero)
      .agregar("|")
      .agregar(enAncho(l.nombreTercero, 40))
      .agregar("|")
      .agregar(enAncho(l.concepto, 50))
      .agregar("|")
      .agregar(montoMostrado(l.debito))
      .agregar("|")
      .agregar(montoMostrado(l.credito))
      .agregar("|");
}

common::RegistroInforme registroTotalComprobante(const Decimal& debitos, const Decimal& creditos) {
  return common::RegistroInforme()
      .agregar("|totmov|")
      .agregar(enAncho((debitos - creditos).isZero() ? "" : "*** DIFERENCIA ***", 100))
      .agregar("|")
      .agregar(montoMostrado(debitos))
      .agregar("|")
      .agregar(montoMostrado(creditos))
      .agregar("|");
}

// Shares its section name with the voucher's total but has five fields instead of three. The
// difference can be negative, so it goes through diferenciaMostrada, as montoMostrado shows no
// sign.
common::RegistroInforme registroTotalCuenta(const std::string& cuenta, const std::string& nombre,
                                            const Decimal& debito, const Decimal& credito,
                                            const Decimal& diferencia) {
  return common::RegistroInforme()
      .agregar("|totmov|")
      .agregar(cuenta)
      .agregar("|")
      .agregar(enAncho(nombre, 50))
      .agregar("|")
      .agregar(montoMostrado(debito))
      .agregar("|")
      .agregar(montoMostrado(credito))
      .agregar("|")
      .agregar(diferenciaMostrada(diferencia))
      .agregar("|");
}

common::RegistroInforme registroTotalMovimientos(const Decimal& debito, const Decimal& credito,
                                                 const Decimal& diferencia) {
  return common::RegistroInforme()
      .agregar("|totrep|")
      .agregar(enAncho(diferencia.isZero() ? "" : "*** DIFERENCIA ***", 100))
      .agregar("|")
      .agregar(montoMostrado(debito))
      .agregar("|")
      .agregar(montoMostrado(credito))
      .agregar("|")
      .agregar(diferenciaMostrada(diferencia))
      .agregar("|");
}

}  // namespace teskal::reporting
