#pragma once
// What a capture's save copies from its own record (a quotation's, order's,
// delivery note's, invoice's, return's, issue's, purchase's or stock move's)
// into the kernels' records: the inventory document, its lines and its
// voucher's lines. Every kind names these fields alike, so the copy is one.
#include <cstdint>
#include <string>
#include <utility>

#include "common/documento/documento_inventario.h"

namespace teskal::common {

// The header as the capture holds it: the company, who saves it, its type,
// day and third party, the concept as the comment, the branch, centre and
// project and the three signatures. The number, the control document, its
// due date and the kind's columns are the kind's to set.
template <class Captura>
Documento documentoDeCaptura(const Captura& c) {
  return {.empresa = c.empresa,
          .usuario = c.usuario,
          .tipo = c.tipo,
          .fecha = c.fecha,
          .nit = c.nit,
          .comenta = c.concepto,
          .suc = c.suc,
          .cen = c.cen,
          .proy = c.proy,
          .elaboro = c.elaboro,
          .reviso = c.reviso,
          .aprobo = c.aprobo};
}

// An issue, a stock move or the counterpart either posts: that header under
// the type, number, third party and comment given, numbered as the capture
// asks (a counter of 0 giving a blank number and moving to 1), its own
// control document, due the capture's day; its stamps and its lines' carry
// the date only.
template <class Captura>
Documento movimientoDeCaptura(const Captura& c, const std::string& tipo, const std::string& numero,
                              std::uint64_t nit, const std::string& comenta) {
  Documento d = documentoDeCaptura(c);
  d.tipo = tipo;
  d.numero = numero;
  d.numerar = c.numerar;
  d.numeroEnBlanco = c.numerar;
  d.nit = nit;
  d.comenta = comenta;
  d.ctrlPropio = true;
  d.ctrlVence = c.fecha;
  d.fechaSola = true;
  d.fechaSolaLineas = true;
  return d;
}

// A captured line as the kernel stores it: its product, warehouse,
// quantity, unit cost, total, tax, comment and its stock, serial and lot
// flags; leaving (an issue's), the quantity and total negated.
template <class Linea>
LineaDocumento lineaDeCaptura(const Linea& l, bool sale = false) {
  return {.cod = l.cod,
          .bod = l.bod,
          .cantidad = sale ? -l.cantidad : l.cantidad,
          .cosuni = l.cosuni,
          .total = sale ? -l.total : l.total,
          .codiva = l.codiva,
          .poriva = l.poriva,
          .comenta = l.comenta,
          .inv = l.inv,
          .ser = l.ser,
          .lot = l.lot};
}

// A voucher line of the document on `cuenta`, of kind `tipo`: the capture's
// third party, branch, cost centre and project, and `concepto`.
template <class Captura>
LineaComprobante lineaDelDocumento(const Captura& c, const std::string& cuenta,
                                   const std::string& tipo, std::string concepto) {
  LineaComprobante l;
  l.cuenta = cuenta;
  l.tercero = c.nit;
  l.sucursal = c.suc;
  l.centro = c.cen;
  l.proyecto = c.proy;
  l.concepto = std::move(concepto);
  l.tipoLinea = tipo;
  return l;
}

}  // namespace teskal::common
