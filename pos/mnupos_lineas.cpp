// MNUPOS: product entry. A line is stored in the work rows first (a sale's
// first line with its header, in one transaction), then put on the grids:
// a refusal or a failure leaves the screen and the work rows as they were.
#include <algorithm>
#include <iomanip>
#include <random>
#include <sstream>

#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "pos/contable_pos.h"
#include "pos/mnupos.h"
#include "pos/valart_pos.h"

namespace teskal::pos {

using forms::mb::kCritical;

namespace {

constexpr const char* kTituloCodigo = "Teskal - Valida Campo Registro";
constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kFaltan = "Faltan datos para completar la operación";

using common::cortar;

// The whole part of a box's number, kept to `digitos` digits, without sign.
long long entero(const Decimal& d, int digitos) {
  long long tope = 1;
  for (int i = 0; i < digitos; ++i) tope *= 10;
  return d.abs().truncate(0).toInt64() % tope;
}

// A fresh random token for the sale's work header.
std::string nuevoToken() {
  std::random_device azar;
  std::ostringstream s;
  for (int i = 0; i < 4; ++i) s << std::hex << std::setw(8) << std::setfill('0') << azar();
  return s.str();
}

}  // namespace

std::string MNUPOS::saldoEditado(const Decimal& saldo) {
  const Decimal v = saldo.truncate(2);
  std::string digitos = v.abs().truncate(0).toString();
  if (digitos.size() > 13) digitos = digitos.substr(digitos.size() - 13);
  std::string agrupado;
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) agrupado += ',';
    agrupado += digitos[i];
  }
  const std::string decimales = v.abs().toString(2).substr(v.abs().toString(2).size() - 3);
  std::string texto = (v.isNegative() ? "-" : "") + agrupado + decimales;
  return std::string(texto.size() < 21 ? 21 - texto.size() : 0, ' ') + texto;
}

// The year of today's date: the server's, as the last keep-alive read it
// (the working date's before any).
int MNUPOS::anioActual() const {
  if (ahora_.size() >= 4 &&
      std::all_of(ahora_.begin(), ahora_.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
    return std::stoi(ahora_.substr(0, 4));
  return static_cast<int>(fechaTrabajo_.value() / 10000);
}

void MNUPOS::VALIDA_ARTICULO() {
  records::Text<20> codigo(text("TxtProducto").text());
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  ProductoPos producto;
  try {
    VALART(records::Text<3>("INV"), conexion_, linkageEmpresa().codigo, anioActual(), codigo,
           producto, valido, mensaje);
  } catch (const data::DbError& e) {
    common::reportDbError("VALART", e);
    text("TxtProducto").setFocus();
    return;
  }
  text("TxtProducto").setText(codigo.trimmed());
  if (valido == "N") {
    forms::msgBox(cortar(mensaje.str(), 512), kTituloCodigo, kCritical);
    text("TxtProducto").setFocus();
    return;
  }
  text("TxtNomProducto").setText(producto.art_nombre.trimmed());
  text("TxtTipo").setText(producto.art_controlex.str());
  const records::Digits<12>* precios[] = {&producto.art_pre_vta1, &producto.art_pre_vta2,
                                          &producto.art_pre_vta3, &producto.art_pre_vta4,
                                          &producto.art_pre_vta5, &producto.art_pre_vta6};
  const long long lista =
      entero(Decimal::parse(label("LblLpNum").caption()).value_or(Decimal()), 1);
  const auto* precio = lista >= 1 && lista <= 6 ? precios[lista - 1] : precios[0];
  text("TxtValUni").setValue(common::impliedValue(*precio, 2));
  text("TxtPoleValorU").setText(text("TxtValUni").text());
  text("TxtCodIva").setText(producto.art_iva.trimmed());
  text("TxtPorIva").setValue(common::impliedValue(producto.por, 2));
  text("TxtCosUni").setValue(common::impliedValue(producto.costo_promedio, 2));
  const FigurasProducto f = totalizarProducto(text("TxtCantidad").value(),
                                              text("TxtValUni").value(), text("TxtCosUni").value());
  text("TxtValor").setValue(f.total);
  ADICIONAR_REGISTRO(producto);
}

void MNUPOS::ADICIONAR_REGISTRO(const ProductoPos& producto) {
  auto falta = [this](const std::string& mensaje) {
    forms::msgBox(mensaje, kTituloCaptura, kCritical);
    text("TxtProducto").setFocus();
  };
  const long long cliente = entero(text("txtidcliente").value(), 14);
  clienteVenta_ = cliente;
  if (cliente == 0) return falta(kFaltan);
  const std::string zona = cortar(text("txtzon").text(), 5);
  if (zona.empty() && text("txtzon").enabled()) return falta(kFaltan);
  const long long vendedor = entero(text("txtven").value(), 14);
  tipoFactura_ = cortar(text("cbocom").text(), 5);

  LineaVenta l;
  l.codigo = text("TxtProducto").text().substr(0, 20);
  if (l.codigo.isBlank()) return falta(kFaltan);
  l.inventario = static_cast<int>(entero(text("TxtTipo").value(), 1));
  l.cantidad = text("TxtCantidad").value().truncate(3);
  if (l.cantidad.isZero()) return falta(kFaltan);
  l.valorUnitario = text("TxtValUni").value().abs().truncate(2);
  l.costo = text("TxtCosUni").value().abs().truncate(2);
  l.total = text("TxtValor").value().truncate(2);
  l.codIva = text("TxtCodIva").text().substr(0, 2);
  l.porIva = text("TxtPorIva").value().abs().truncate(2);
  l.bodega = static_cast<int>(entero(text("txtbod").value(), 4));
  if (l.bodega == 0) return falta(kFaltan);
  l.comentario = text("TxtNomProducto").text().substr(0, 500);
  l.ctaIva = producto.puc_gen;
  l.incIva = static_cast<int>(producto.art_inc_iva.value());
  l.producto = producto;

  if (l.inventario == 1) {
    records::Num<16, 2> saldo, costo;
    records::Digits<16> cosuni;
    records::Text<1> hay("S");
    records::Digits<4> bodega;
    bodega = static_cast<unsigned long long>(l.bodega);
    if (auto e = TRAESALDO(conexion_, linkageEmpresa().codigo, fechaTrabajo_, l.codigo, bodega,
                           saldo, costo, cosuni, records::Digits<11>(), hay)) {
      common::reportDbError("TRAESALDO", *e);
      text("TxtProducto").setFocus();
      return;
    }
    if (hay.str() == "N" || l.cantidad > saldo.value().truncate(3))
      return falta("Cantidad Insuficiente. Saldo actual = " + saldoEditado(saldo.value()));
    // It leaves the stock at its balance's unit cost (12 integer digits).
    l.costo =
        Decimal::fromScaled(static_cast<std::int64_t>(cosuni.value() % 100000000000000ULL), 2);
    text("TxtCosUni").setValue(l.costo);
  }
  // The line's cost at the unit cost it leaves the stock with (the product's
  // own cost when its stock is not controlled).
  l.costoVenta = cortarProducto(l.cantidad, l.costo, Decimal(1), 2);
  const long long ligado =
      entero(Decimal::parse(label("LblIdDet").caption()).value_or(Decimal()), 11);

  const std::string d = fechaTrabajo_.str();
  const std::string fecha = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  long long tmpId = venta_.tmpId;
  const std::string token = tmpId == 0 ? nuevoToken() : venta_.token;
  // The rows go in whole, so a failure is told under the last column each
  // row sets (its seller for the header, its lot flag for the line), or
  // under the column that refuses its value.
  paso_ = "tmp_ven";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      if (venta_.tmpId == 0) {
        paso_ = "tmp_ven";
        conexion_.execute(
            "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_token, tmp_usuario, "
            "tmp_comp, tmp_numero, tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_proy, "
            "tmp_zon, tmp_ven) VALUES (?, 'pos', ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)",
            {empresa, token, linkageUsuario().usuario.trimmed(), cortar(text("cbocom").text(), 5),
             cortar(text("txtnum").text(), 18), fecha, cliente, linkageCaja().caja.trimmed(),
             caja_.sucursal.trimmed(), caja_.centro.trimmed(), zona, vendedor});
        tmpId = static_cast<long long>(conexion_.lastIdentity());
      }
      paso_ = "tmp_lot";
      conexion_.execute(
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_cantidad, tmp_cosuni, "
          "tmp_total, tmp_valoru, tmp_valort, tmp_pordesc, tmp_valdesc, tmp_codiva, tmp_poriva, "
          "tmp_inciva, tmp_comenta, tmp_bod, tmp_inv, tmp_ser, tmp_lot, tmp_baseimp) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
          {tmpId, ligado, l.codigo.trimmed(), l.cantidad, l.costo, l.costoVenta, l.valorUnitario,
           l.total, l.codIva.trimmed(), l.porIva, l.incIva, cortar(l.comentario, 500), l.bodega,
           l.inventario, baseImponible(l)});
      l.idDet = static_cast<long long>(conexion_.lastIdentity());
    });
  } catch (const data::DbError& e) {
    // A missing work table ends the entry untold. Any other failure, short
    // code 1 too, is told: the rows go in whole, so after one the line has
    // no work row and going on would show a line the sale would not record.
    text("TxtProducto").setFocus();
    if (!e.isClientKind() && e.status() == data::kStatusTableMissing) return;
    // A value its column refuses fails where the row sets that column.
    if (const auto* r = dynamic_cast<const data::RefusedValue*>(&e); r && !r->column().empty())
      paso_ = r->column();
    common::reportDbError(paso_, e);
    return;
  }

  venta_.tmpId = tmpId;
  venta_.token = token;
  venta_.lineas.push_back(l);
  filaSel_ = static_cast<int>(venta_.lineas.size());
  auto& mov = grid("TABMOV");
  mov.setRows(filaSel_ + 1);
  mov.setRow(filaSel_);
  mostrarLinea(filaSel_);
  text("TxtTmpId").setText(std::to_string(tmpId));
  text("TxtPoleCanti").setValue(l.cantidad);
  text("TxtRow").setText(std::to_string(filaSel_));
  // A missing account is told as the line is merged, before the sale is
  // totalled again.
  avisarCuentas(adicionarATabctb(venta_.contable, l));
  venta_.totales = totalizarComprobante(venta_.contable);
  mostrarContable();
  for (const char* nombre :
       {"TxtProducto", "TxtTipo", "TxtValUni", "TxtCodIva", "TxtPorIva", "TxtValor", "TxtCosUni"})
    text(nombre).setText("");
  text("TxtCantidad").setText("1");
  text("TxtProducto").setFocus();
}

void MNUPOS::mostrarLinea(int fila) {
  const LineaVenta& l = venta_.lineas[static_cast<std::size_t>(fila - 1)];
  auto& g = grid("TABMOV");
  g.setValue(fila, 0, Decimal(fila));
  g.setTextMatrix(fila, 1, l.codigo.str());
  g.setTextMatrix(fila, 2, std::to_string(l.inventario));
  g.setTextMatrix(fila, 3, "0");
  g.setTextMatrix(fila, 4, "0");
  g.setValue(fila, 5, l.cantidad);
  g.setValue(fila, 6, Decimal(l.bodega));
  g.setValue(fila, 7, l.valorUnitario);
  g.setTextMatrix(fila, 8, l.codIva.str());
  g.setValue(fila, 9, l.porIva);
  g.setValue(fila, 10, l.total);
  g.setValue(fila, 11, l.porDesc);
  g.setValue(fila, 12, l.valDesc);
  g.setTextMatrix(fila, 13, l.comentario);
  g.setTextMatrix(fila, 14, std::to_string(l.idDet));
  g.setTextMatrix(fila, 15, l.ctaIva.str());
  g.setValue(fila, 16, l.costo);
  g.setValue(fila, 17, l.costoVenta);
  g.setTextMatrix(fila, 18, std::to_string(l.incIva));
}

void MNUPOS::mostrarContable() {
  auto& g = grid("VsFlexContab");
  g.setRows(static_cast<int>(venta_.contable.size()) + 1);
  int fila = 1;
  for (const LineaContable& c : venta_.contable) {
    g.setTextMatrix(fila, 0, c.cuenta.str());
    g.setTextMatrix(fila, 1, c.tipo.str());
    g.setValue(fila, 2, c.base);
    g.setValue(fila, 3, c.tope);
    g.setValue(fila, 4, c.porc);
    g.setValue(fila, 5, c.valor);
    g.setValue(fila, 6, Decimal(c.documento));
    g.setValue(fila, 7, Decimal(c.basePorc));
    g.setValue(fila, 8, Decimal(c.banco));
    ++fila;
  }
  const TotalesVenta& t = venta_.totales;
  text("TXTSUBTOT").setValue(t.subtotal);
  text("TXTTOTDESC").setValue(t.descuento);
  text("TXTTOTIVA").setValue(t.iva);
  text("TXTSUBTOTNETO").setValue(t.neto);
  text("TxtTOTAL").setValue(t.total);
  text("TXTPOLEDIS").setValue(t.total);
}

void MNUPOS::avisarCuentas(const std::vector<std::string>& tipos) {
  for (const auto& tipo : tipos)
    forms::msgBox(avisoCuenta(tipo), "Teskal - Valida cuentas contables del producto",
                  forms::mb::kInformation);
}

}  // namespace teskal::pos
