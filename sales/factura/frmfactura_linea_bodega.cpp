// The warehouse of the line being entered and the stock it holds: the
// warehouse check, and the stock and below-cost checks of an added or changed
// line. The stock is asked as of the form's working date, so a document
// dated back or ahead sees the stock of its own day.
#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/records/mask.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
constexpr const char* kInsuficiente = "Cantidad Insuficiente. Saldo actual = ";
constexpr const char* kNoAutorizada = "Operación NO autorizada";

// The travel invoice's change shows the balance without its sign.
std::string saldoEditado(const Decimal& saldo, bool sinSigno = false) {
  return records::formatMask(sinSigno ? saldo.abs() : saldo, "--,---,---,---,--9.99");
}

using Saldo = FRMFACTURA::Estado::SaldoLeido;

Saldo traerSaldo(data::Connection& conexion, const std::string& fechaTrabajo,
                 const std::string& producto, int bodega) {
  records::Digits<8> fecha;
  fecha = fechaTrabajo;
  records::Digits<4> bod;
  bod = static_cast<unsigned>(bodega);
  records::Num<16, 2> saldo, valor;
  records::Digits<16> cosuni;
  records::Text<1> hay("N");
  if (auto e = TRAESALDO(conexion, linkageEmpresa().codigo, fecha, records::Text<20>(producto), bod,
                         saldo, valor, cosuni, records::Digits<11>(), hay))
    common::reportDbError("TRAESALDO", *e);
  return {saldo.value(), common::impliedValue(cosuni, 2), hay.str() == "S"};
}

}  // namespace

const std::string& FRMFACTURA::corteDeSaldo() const {
  return st.corteSaldo.empty() ? st.fechaTrabajo : st.corteSaldo;
}

// The travel invoice asks again for every line of the invoice-wide discount,
// so a movement saved meanwhile counts.
Saldo FRMFACTURA::saldoDeLinea(const std::string& codigo, int bodega) {
  if (!st.distribuyendo || viajes()) return traerSaldo(conexion_, corteDeSaldo(), codigo, bodega);
  const auto clave = std::pair{codigo, bodega};
  auto i = st.reparto.saldos.find(clave);
  if (i == st.reparto.saldos.end())
    i = st.reparto.saldos.emplace(clave, traerSaldo(conexion_, corteDeSaldo(), codigo, bodega))
            .first;
  return i->second;
}

void FRMFACTURA::VALIDA_BODEGA() {
  if (st.campo != "BOD") return;
  records::Digits<4> codigo;
  codigo = static_cast<unsigned>(text("TxtBod").value().abs().toInt64() % 10000);
  st.bodegaOfrecida = codigo.value();
  st.bodega.usuario = linkageUsuario().usuario;
  st.bodega.tipo_usuario = linkageUsuario().tipo;
  records::Text<1> valido("S");
  st.mensaje = "";
  VALBOD(records::Text<3>("MOV"), conexion_, linkageEmpresa().codigo, codigo, st.bodega, valido,
         st.mensaje);
  if (valido.str() == "N") {
    st.valida.assign(1, 'N');
    msgBox(st.mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtBod").setFocus();
    return;
  }
  label("LblNomBod").setCaption(st.bodega.nombre.trimmed());
  st.valida.assign(1, 'S');
  if (!st.cargaMasiva && !st.legaliza && st.bodega.controlinv.value() == 1) {
    st.valida.assign(1, 'N');
    Saldo s = traerSaldo(conexion_, corteDeSaldo(), text("TxtCod").text().substr(0, 20),
                         static_cast<int>(codigo.value()));
    st.valida.assign(1, s.hay ? 'S' : 'N');
    st.saldo = s.saldo;
    st.costoSaldo = s.costo;
    if (!viajes() && st.articulo.art_si_costofijo.value() == 1)
      st.costoSaldo = common::impliedValue(st.articulo.art_val_costofijo, 2);
    if (button("CMDMOD").enabled() || st.distribuyendo) {
      Grid& g = grid("TABMOV");
      int r = static_cast<int>(Decimal::parse(label("LblRowEdit").caption()).value_or(0).toInt64());
      if (r <= 0) r = g.row();
      if (r > 0 && r < g.rows()) st.saldo = (st.saldo + g.value(r, 5).abs()).truncate(2);
      st.valida.assign(1, 'S');
    }
    if (st.valida == "N") {
      msgBox(std::string(kInsuficiente) + saldoEditado(st.saldo), kTituloCampo, mb::kCritical);
      text("TxtCantidad").setFocus();
      return;
    }
    // The travel invoice compares the quantity's three decimals.
    const Decimal cantidad = text("TxtCantidad").value();
    if ((viajes() ? cantidad.truncate(3) : cantidad) > st.saldo) {
      msgBox(std::string(kInsuficiente) + saldoEditado(st.saldo), kTituloCampo, mb::kCritical);
      text("TxtCantidad").setFocus();
      return;
    }
  }
  // While lines come by program (and from a work-order import to the form's
  // close) no fetch runs, and the stock fields hold another product's cost,
  // which a line with none of its own would keep: a loaded line keeps the
  // cost its source gave it, a typed one its own stock's.
  if (!st.legaliza) text("TxtCosUni").setText(st.costoSaldo.abs().toString(2));
}

// Stock and sale below cost of the line in `fila`; for a changed line its
// own earlier quantity counts as available.
bool FRMFACTURA::chequearSaldo(bool cambio, const linea::FilaTmp& fila, const char* titulo) {
  // The stock control is that of the line's own warehouse: the record the
  // warehouse box's Enter keeps is of no warehouse when the box was left by
  // Tab or the mouse, or of another line's, and a line of a stock product
  // then left the warehouse without its check.
  if (fila.inv == 1 && fila.bod > 0 && !bodegaDeLinea(static_cast<unsigned>(fila.bod))) {
    msgBox(st.mensaje.trimmed(), titulo, mb::kCritical);
    text("TxtBod").setFocus();
    return false;
  }
  const bool controla = fila.inv == 1 && st.bodega.controlinv.value() == 1;
  bool valida = true;
  Decimal saldo(99'999'999'999'999LL);
  std::string prefijo = kInsuficiente;
  if (controla) {
    Saldo s = saldoDeLinea(fila.cod, fila.bod);
    saldo = s.saldo;
    valida = s.hay;
    // The warehouse check's stock fields are the form's: a later warehouse
    // that asks no stock shows the cost this fetch left.
    st.saldo = s.saldo;
    st.costoSaldo = s.costo;
    Decimal costo = s.costo;
    // The invoice holds a product of fixed cost to that cost when the line
    // brings no cost of its own, and a changed line always; otherwise, and
    // on the travel invoice, to the stock's cost.
    if (!viajes() && st.articulo.art_si_costofijo.value() == 1 &&
        (cambio || st.precio.costoUnitario.isZero()))
      costo = common::impliedValue(st.articulo.art_val_costofijo, 2);
    if (cambio || st.distribuyendo) {
      // The line's stored quantity is held against the product and warehouse
      // it was taken from: given back only there, not to another it moves to.
      const Grid& g = grid("TABMOV");
      const int r =
          static_cast<int>(Decimal::parse(label("LblRowEdit").caption()).value_or(0).toInt64());
      if (r > 0 && r < g.rows() &&
          common::sinBlancosFinales(g.textMatrix(r, 1)) == common::sinBlancosFinales(fila.cod) &&
          g.value(r, 6).toInt64() == fila.bod) {
        saldo = (saldo + g.value(r, 5)).truncate(2);
        valida = true;
      }
    }
    // A line without a cost takes the stock's, or its sale would cost
    // nothing. The invoice's box shows the cost the line takes; the travel
    // invoice's only the stock's on an addition, a cost of its own staying
    // as typed.
    if (st.precio.costoUnitario.isZero()) {
      st.precio.costoUnitario = costo.truncate(2);
      st.precio.costoTotal =
          st.precio.cantidad.mul(st.precio.costoUnitario, 6).truncate(2).round(0);
      if (viajes() && !cambio) text("TxtCosUni").setText(st.precio.costoUnitario.toString(2));
    }
    if (!viajes()) text("TxtCosUni").setText(st.precio.costoUnitario.toString(2));
    // The net unit value against the cost, with whatever taxes the price includes.
    if (valida && st.comprobante.costo == 1 && st.precio.valorNetoUnitario <= costo) {
      prefijo = kNoAutorizada;
      auto& d = datosValidaCostoVenta();
      d.costo = costo.abs().mul(Decimal(100), 0);
      d.precio = st.precio.valorNetoUnitario.mul(Decimal(100), 0);
      d.respuesta = "N";
      common::callForm(*this, "FrmVCostoVenta");
      valida = d.respuesta.str() == "S";
    }
  } else if (!viajes()) {
    // The travel line keeps the cost its box holds.
    st.precio.costoUnitario = 0;
    st.precio.costoTotal = 0;
    text("TxtCosUni").setText("0");
  }
  if (st.legaliza && st.bodega.controlinv.value() == 1) {
    saldo = (saldo + st.precio.cantidad).truncate(2);
    valida = true;
  }
  if (!valida || (!st.legaliza && controla && st.precio.cantidad > saldo)) {
    // The refusal's text in 38 characters (34 when the travel invoice adds
    // a line), then the balance.
    std::string texto = valida ? std::string(kInsuficiente) : prefijo;
    const std::size_t ancho = viajes() && !cambio ? 34 : 38;
    std::size_t caracteres = 0;
    for (const unsigned char c : texto) caracteres += (c & 0xC0) != 0x80;
    if (caracteres < ancho) texto.append(ancho - caracteres, ' ');
    msgBox(texto + saldoEditado(saldo, viajes() && cambio), titulo, mb::kCritical);
    text("TxtCantidad").setFocus();
    return false;
  }
  return true;
}

}  // namespace teskal::sales
