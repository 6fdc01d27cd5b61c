// MNUPOS: the recording of a sale. The checks and the change row first; then
// the voucher is built from the payment and accounting grids and checked, in
// memory; then one unit of work on the screen's connection writes the sale
// (sp_graba_pos, numbered from the type's locked counter), its payment rows,
// its redeemed vouchers and its accounting voucher, and deletes the capture's
// work rows. A failure anywhere leaves nothing of the sale and the screen as
// it was. Only after the commit: the change message, the drawer, the clearing
// and the ticket.
//
// The sale carries its capture's token under a unique key. When the
// connection is lost while recording, the outcome of the commit is unknown:
// the screen reconnects and looks the token up, and a sale found is treated
// as recorded instead of being recorded again.
#include "pos/mnupos_grabar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/vencimiento_cuota.h"
#include "common/forms/db_error_message.h"
#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/posvalbono.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "pos/frmbono.h"
#include "pos/mnupos.h"

namespace teskal::pos {

using common::ComprobanteRechazado;
using common::enBlanco;
using common::primeros;
using common::sinBlancosFinales;
using forms::mb::kCritical;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kFaltanDatos = "Faltan datos para completar la grabación";
// A cell's first n characters, without trailing blanks.
std::string celda(const forms::Grid& g, int fila, int col, std::size_t n) {
  return common::sinBlancosFinales(primeros(g.textMatrix(fila, col), n));
}

const char* nombreLinea(const std::string& tipo) {
  static const std::pair<const char*, const char*> kNombres[] = {{"ST", "ingreso por ventas"},
                                                                 {"DS", "descuento en ventas"},
                                                                 {"IN", "inventario"},
                                                                 {"CS", "costo de ventas"},
                                                                 {"IV", "IVA"},
                                                                 {"RF", "retención en la fuente"},
                                                                 {"RV", "retención de IVA"},
                                                                 {"RC", "retención de ICA"},
                                                                 {"CXC", "forma de pago"}};
  for (const auto& [codigo, nombre] : kNombres)
    if (tipo == codigo) return nombre;
  return "contable";
}

}  // namespace

struct MNUPOS::Venta {
  grabar::Venta datos;
  Decimal cambio;
  grabar::Grabada doc;  // the document recorded
};

void MNUPOS::paso(const std::string& nombre) {
  if (pasoGrabacion_) pasoGrabacion_(nombre);
}

void MNUPOS::totalizar() {
  // A second F8 while a recording waits on a message records nothing more.
  if (grabando_) return;
  grabando_ = true;
  struct Guarda {
    bool& b;
    ~Guarda() { b = false; }
  } guarda{grabando_};
  button("CMD-TOTALFAC").setEnabled(false);
  ACTUALIZAR_TABLAS_CONSP();
  text("TxtProducto").setFocus();
}

void MNUPOS::ACTUALIZAR_TABLAS_CONSP() {
  auto& totalfac = button("CMD-TOTALFAC");
  totalfac.setEnabled(true);
  const auto rechazar = [this](const std::string& mensaje) {
    forms::msgBox(mensaje, kTitulo, kCritical);
    text("TxtProducto").setFocus();
  };

  Venta v;
  v.datos.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  v.datos.caja = linkageCaja().caja.trimmed();
  v.datos.usuario = linkageUsuario().usuario.trimmed();
  v.datos.fecha = static_cast<int>(fechaTrabajo_.value());

  v.datos.tmpId = static_cast<std::uint64_t>(text("TxtTmpId").value().abs().truncate(0).toInt64());
  // A pending token is the sale's only while that sale is on the screen.
  if (v.datos.tmpId != tmpPendiente_) tokenPendiente_.clear();
  // The last recording's outcome was unknown (or its connection is still
  // down): the sale may be stored already.
  if (!tokenPendiente_.empty() || !conexion_.isOpen()) {
    try {
      if (ventaGrabada(v)) return terminarVenta(v);
    } catch (const data::DbError& e) {
      common::reportDbError("Busca Venta", e);
      return;
    }
  }

  if (tipoFactura_.trimmed().empty()) return rechazar(kFaltanDatos);
  if (clienteVenta_ == 0) return rechazar(kFaltanDatos);
  if (enBlanco(text("txtzon").text()) && text("txtzon").enabled()) return rechazar(kFaltanDatos);
  if (grid("TABMOV").rows() <= 1) return rechazar(kFaltanDatos);
  const Decimal total = text("TxtTOTAL").value().truncate(2).abs();
  const Decimal recibido = text("TxtTotalRec").value().truncate(2).abs();
  if (recibido < total)
    return rechazar("El valor a recibido debe ser igual o superior al total de la factura");

  records::Num<14, 2> cambio;
  cambio = total - recibido;
  v.cambio = cambio.value();
  if (!v.cambio.isZero()) {
    pago_.forma = "Contado";
    pago_.cuenta =
        caja_.cta_efectivo.trimmed().empty() ? records::Text<20>(kCuentaCaja) : caja_.cta_efectivo;
    pago_.tipo = "Cambio";
    pago_.documento = "";
    pago_.valor = v.cambio;
    ADICIONAR_PAGO();
    text("TxtNomProducto").setText("CAMBIO");
    text("TXTPOLEDIS").setText(v.cambio.toString(2));
    text("TxtPoleValorU").setText("");
    text("TxtPoleCanti").setText("");
  }
  totalfac.setEnabled(false);

  // Past the checks the button stays disabled whatever happens: a new try
  // is CMDFIN's (F8), as the clearing for the next sale enables it again.
  if (!prepararVenta(v) || !grabarVenta(v)) {
    text("TxtProducto").setFocus();
    return;
  }
  terminarVenta(v);
}

bool MNUPOS::prepararVenta(Venta& v) {
  // The payment rows, each non-"Contado" one with its due date.
  auto& pagos = grid("VSFPago");
  int vencePagos = 0;  // the due date of the last row that is not "Contado"
  for (int r = 1; r < pagos.rows(); ++r) {
    grabar::Pago p;
    p.forma = celda(pagos, r, 0, 10);
    p.descr = pagos.textMatrix(r, 1);
    p.cuenta = sinBlancosFinales(primeros(p.descr, 20));
    p.valor = pagos.value(r, 3).truncate(2);
    if (enBlanco(p.forma)) continue;
    if (p.forma == "Contado") {
      p.tipo = celda(pagos, r, 2, 10);
      p.documento = celda(pagos, r, 4, 50);
    } else {
      p.dias = static_cast<int>(pagos.value(r, 2).abs().truncate(0).toInt64() % 10000);
      records::Text<4> dias(std::to_string(p.dias));
      records::Digits<8> vence;
      if (auto falla = CALCVEN(conexionAdo().texto, fechaTrabajo_, dias, vence)) {
        common::reportDbError("CALCVEN", *falla);
        return false;
      }
      p.vence = static_cast<int>(vence.value());
      vencePagos = p.vence;
    }
    v.datos.pagos.push_back(std::move(p));
  }

  // The voucher: one line per payment row, then one per accounting row with
  // a value.
  const auto linea = [](const std::string& cuenta, const std::string& tipo, Decimal debito,
                        Decimal credito) {
    common::LineaComprobante l;
    l.cuenta = cuenta;
    l.tipoLinea = tipo;
    l.debito = debito;
    l.credito = credito;
    return l;
  };
  int venceLinea = 0;  // 0: the document's date
  for (int r = 1; r < pagos.rows(); ++r) {
    const Decimal valor = pagos.value(r, 3).truncate(2);
    auto l = linea(celda(pagos, r, 1, 20), "CXC", valor.isNegative() ? Decimal() : valor,
                   valor.isNegative() ? -valor : Decimal());
    venceLinea = celda(pagos, r, 0, 10) == "Contado" ? 0 : vencePagos;
    if (pagos.value(r, 5).truncate(0).toInt64() % 10 != 0)
      l.documento = common::DocumentoControl{"", "", venceLinea};
    if (pagos.value(r, 6).truncate(0).toInt64() % 10 != 0)
      l.banco = common::DatosBanco{"", "", 0, std::string(100, ' ')};
    v.datos.lineas.push_back(std::move(l));
  }
  auto& contab = grid("VsFlexContab");
  for (int r = 1; r < contab.rows(); ++r) {
    const Decimal valor = contab.value(r, 5).truncate(2);
    if (valor.isZero()) continue;
    const std::string tipo = sinBlancosFinales(contab.textMatrix(r, 1));
    const Decimal redondo = (valor + Decimal::fromString("0.50")).truncate(0).abs();
    Decimal debito, credito;
    if (tipo == "ST") credito = redondo;
    if (tipo == "DS") debito = redondo;
    if (tipo == "IV" || tipo == "IN") credito = valor.abs();
    if (tipo == "RF" || tipo == "RV" || tipo == "RC" || tipo == "CS") debito = valor.abs();
    auto l = linea(celda(contab, r, 0, 20), tipo, debito, credito);
    if (contab.value(r, 6).truncate(0).toInt64() % 10 != 0)
      l.documento = common::DocumentoControl{"", "", venceLinea};
    if (contab.value(r, 7).truncate(0).toInt64() % 10 != 0)
      l.base = common::BaseRetencion{contab.value(r, 2).truncate(2).abs(),
                                     contab.value(r, 4).truncate(2).abs()};
    if (contab.value(r, 8).truncate(0).toInt64() % 10 != 0)
      l.banco = common::DatosBanco{"", "", 0, std::string(100, ' ')};
    v.datos.lineas.push_back(std::move(l));
  }

  // Checked before anything is written.
  Decimal debitos, creditos;
  for (const auto& l : v.datos.lineas) {
    if (enBlanco(l.cuenta)) {
      forms::msgBox(std::string("La línea de ") + nombreLinea(l.tipoLinea) + " (" + l.tipoLinea +
                        ") de la venta no tiene cuenta contable. " + productosDeLinea(l.tipoLinea),
                    kTitulo, kCritical);
      return false;
    }
    debitos += l.debito;
    creditos += l.credito;
  }
  if (debitos != creditos) {
    forms::msgBox("El comprobante contable de la venta no cuadra: débitos " + debitos.toString(2) +
                      ", créditos " + creditos.toString(2) + ". " + descuentosExcedidos(),
                  kTitulo, kCritical);
    return false;
  }
  return true;
}

std::string MNUPOS::productosDeLinea(const std::string& tipo) const {
  // The account of each kind comes from the product record the line was
  // merged with (the VAT account is the line's own).
  const auto cuenta = [&](const LineaVenta& l) -> std::string {
    const ProductoPos& r = l.producto;
    if (tipo == "ST") return r.puc_ingreso.trimmed();
    if (tipo == "DS") return r.puc_vdes.trimmed();
    if (tipo == "IN") return r.puc_inv.trimmed();
    if (tipo == "CS") return r.puc_cos.trimmed();
    if (tipo == "IV") return l.ctaIva.trimmed();
    if (tipo == "RF") return r.puc_ant_renta.trimmed();
    if (tipo == "RV") return r.puc_ant_iva.trimmed();
    if (tipo == "RC") return r.puc_ant_ica.trimmed();
    return "-";
  };
  std::string lista;
  for (const auto& l : venta_.lineas)
    if (cuenta(l).empty() && lista.find(l.codigo.trimmed()) == std::string::npos)
      lista +=
          (lista.empty() ? "" : ", ") + l.codigo.trimmed() + " " + l.producto.art_nombre.trimmed();
  return lista.empty() ? "Revise las cuentas de la forma de pago y de los productos de la venta."
                       : "Revise las cuentas del producto " + lista + ".";
}

std::string MNUPOS::descuentosExcedidos() const {
  std::string lista;
  for (const auto& l : venta_.lineas)
    if (l.valDesc.abs() > l.total.abs())
      lista +=
          (lista.empty() ? "" : ", ") + l.codigo.trimmed() + " " + l.producto.art_nombre.trimmed();
  return lista.empty() ? "Revise los descuentos y los valores de la venta."
                       : "El descuento pasa del valor vendido en el producto " + lista + ".";
}

bool MNUPOS::grabarVenta(Venta& v) {
  try {
    tmpPendiente_ = v.datos.tmpId;
    v.doc = grabar::escribirVenta(conexion_, v.datos, tokenPendiente_, paso_, pasoGrabacion_);
    paso("Confirmado");
    return true;
  } catch (const grabar::BonoRepetido& b) {
    // Where it was taken, when another sale took it; blank when this sale
    // carries it twice.
    LK_VALBONO_T bono;
    bono.numero = b.numero;
    bono.fecha = "0000/00/00";
    bono.hallado = 0;
    try {
      common::POSVALBONO(conexionAdo().texto, linkageEmpresa().codigo, bono);
    } catch (const data::DbError&) {
      // The message still names the voucher; where it went is not known.
    }
    forms::msgBox(mensajeBonoUsado(bono), "Teskal - Valida Forma de Pago", kCritical);
  } catch (const ComprobanteRechazado& e) {
    forms::msgBox(e.what(), kTitulo, kCritical);
  } catch (const data::DbError& e) {
    // The connection went with the transaction: the commit may have landed.
    if (!conexion_.isOpen()) {
      try {
        if (ventaGrabada(v)) return true;
      } catch (const data::DbError&) {
        // Not known yet: the next recording looks again.
      }
    }
    common::reportDbError(paso_, e);
  }
  return false;
}

bool MNUPOS::ventaGrabada(Venta& v) {
  if (!conexion_.isOpen()) {
    conexion_.open(conexionAdo().texto.trimmed());
    TOMAR_CAJA(false);
  }
  if (tokenPendiente_.empty()) return false;
  const auto g =
      grabar::ventaDeToken(conexion_, v.datos.empresa, v.datos.fecha / 10000, tokenPendiente_);
  if (!g) return false;
  v.doc = *g;
  // The change row the first run added is still on the grid.
  const auto& pagos = grid("VSFPago");
  for (int r = 1; r < pagos.rows(); ++r)
    if (celda(pagos, r, 2, 10) == "Cambio") v.cambio = pagos.value(r, 3).truncate(2);
  return true;
}

void MNUPOS::terminarVenta(const Venta& v) {
  tipoFactura_ = v.doc.tipo;
  ultimaVenta_ = v.doc.numero;
  if (!v.cambio.isZero())
    forms::msgBox("RETORNE CAMBIO", "Teskal - Valida Pago", forms::mb::kInformation);
  ABRIR_CAJA();
  INICIALIZAR_FORMULARIO();
  // Cleared, the screen no longer holds the sale: nothing is pending.
  if (text("TxtTmpId").text() == "0") tokenPendiente_.clear();
  IMPRIMIR_COMPROBANTE();
}

}  // namespace teskal::pos
