// Adding a line to the invoice capture: the checks of the entered line, the
// serial and lot pickers, the storing of its work rows and its grid row, and
// the entry boxes made ready for the next line.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"
#include "sales/documento/captura_ventas.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloAdicion = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kTituloCambio = "Teskal - Valida Modificación de Registros en Inventario";
constexpr const char* kFaltan = "Faltan datos para completar la operación";

using common::cortar;
using common::enBlanco;

// yyyymmddhhmmsscc of the computer's clock.
std::string marcaDeTiempo() {
  auto ahora = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(ahora);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto cs =
      std::chrono::duration_cast<std::chrono::milliseconds>(ahora.time_since_epoch()) % 1000 / 10;
  char s[64];
  std::snprintf(s, sizeof s, "%04d%02d%02d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(cs.count()));
  return s;
}

template <class R>
void llenarSeleccion(R& r, const linea::FilaTmp& f, const std::string& nombre, long long tmpId,
                     long long idDet, const std::string& clave) {
  r.producto = f.cod;
  r.nombre = nombre;
  r.bodega = static_cast<unsigned>(f.bod);
  r.cantidad = f.cantidad.abs().truncate(0);
  r.tmpId = static_cast<unsigned long long>(tmpId % 10'000'000'000LL);
  r.idDet = static_cast<unsigned long long>(idDet % 10'000'000'000LL);
  r.aceptado = "N";
  r.reservado = 0u;
  r.seleccion = clave;
}

}  // namespace

bool FRMFACTURA::pedirSeleccion(bool serie, const linea::FilaTmp& fila, long long idDet,
                                const char* titulo, std::string& clave) {
  const char* sinElegir = serie ? "No se ingresaron Series. Repita el proceso."
                                : "No se ingresaron Lotes de Producción. Repita el proceso.";
  // A line added by program brings its pick under the key its caller left. A
  // change picks again whatever the loading state: the work orders' import
  // leaves that state on until the form closes.
  if (st.legaliza && idDet == 0) {
    clave = serie ? lkSerie().seleccion.trimmed() : lkLote().seleccion.trimmed();
    data::Recordset rs(conexion(),
                       serie ? "SELECT COUNT(*) AS n FROM tmp_sel_ser WHERE tmp_sel = ?"
                             : "SELECT COUNT(*) AS n FROM tmp_sel_lot WHERE tmp_sel = ?",
                       {clave});
    if (!clave.empty() && rs["n"].int64() > 0) return true;
    // A loaded line whose source has no lot row comes without one.
    if (!serie && !clave.empty()) return true;
    clave.clear();
    msgBox(sinElegir, titulo, mb::kCritical);
    return false;
  }
  clave =
      "tmp_" + linkageUsuario().usuario.trimmed() + (serie ? "_ser_" : "_lot_") + marcaDeTiempo();
  // The prompt's day becomes the stock's cut-off for the lines that follow:
  // today's balance, the moves dated after the document counted too. The
  // travel invoice moves it only when a line is changed.
  if (!viajes() || idDet != 0) {
    const Date hoy = Date::today();
    char corte[16];
    std::snprintf(corte, sizeof corte, "%04d%02d%02d", hoy.year % 10000, hoy.month % 100,
                  hoy.day % 100);
    // The spread's balances read at another cut-off are read again.
    if (st.corteSaldo != corte) st.reparto.saldos.clear();
    st.corteSaldo = corte;
  }
  const std::string nombre = label("LblNomArt").caption();
  const bool aceptado = [&] {
    if (serie) {
      llenarSeleccion(lkSerie(), fila, nombre, tmpId(), idDet, clave);
      common::callForm(*this, "FRMSSERIES");
      return lkSerie().aceptado.str() == "S";
    }
    llenarSeleccion(lkLote(), fila, nombre, tmpId(), idDet, clave);
    // LK-LOTE carries whole units: the lots add up to the fraction too.
    lkLoteCantidad().cantidad = fila.cantidad.abs();
    common::callForm(*this, "FRMSLOTES");
    lkLoteCantidad().cantidad.clear();
    return lkLote().aceptado.str() == "S";
  }();
  if (aceptado) return true;
  linea::descartarSeleccion(conexion(), clave);
  clave.clear();
  msgBox(sinElegir, titulo, mb::kCritical);
  return false;
}

// The invoice's adding names the box, in small letters right after the
// text; changing, and the travel invoice, name nothing.
std::string FRMFACTURA::textoFalta(bool cambio, const char* caja) const {
  std::string t = kFaltan;
  if (!cambio && !viajes())
    for (const char* c = caja; *c; ++c)
      t += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return t;
}

bool FRMFACTURA::faltaDato(bool cambio, const char* caja) {
  msgBox(textoFalta(cambio, caja), cambio ? kTituloCambio : kTituloAdicion, mb::kCritical);
  control(caja).setFocus();
  return false;
}

bool FRMFACTURA::documentoListo(bool cambio) {
  if (text("TxtNum").enabled() && enBlanco(text("TxtNum").text())) {
    msgBox(textoFalta(cambio, "TxtNum"), cambio ? kTituloCambio : kTituloAdicion, mb::kCritical);
    text("TxtNum").setFocus();
    // The travel invoice's change stops here; an addition goes on.
    if (viajes() && cambio) return false;
  }
  if (text("TxtIDCliente").value().abs().toInt64() == 0) return faltaDato(cambio, "TxtIDCliente");
  return true;
}

bool FRMFACTURA::organizacionLista(bool cambio) {
  if (text("txtSuc").enabled() && enBlanco(cortar(text("txtSuc").text(), 5)))
    return faltaDato(cambio, "txtSuc");
  // The travel invoice refuses no line it adds for its seller, only a change.
  if ((!viajes() || cambio) && text("txtVen").enabled() && text("txtVen").value().isZero())
    return faltaDato(cambio, "txtVen");
  if (text("TxtProy").enabled() &&
      text("TxtProy").text().substr(0, 5).find_first_not_of(' ') == std::string::npos)
    return faltaDato(cambio, "TxtProy");
  return true;
}

bool FRMFACTURA::chequearLinea(bool cambio, linea::FilaTmp& f) {
  const char* titulo = cambio ? kTituloCambio : kTituloAdicion;
  auto falta = [&](const char* caja) { return faltaDato(cambio, caja); };
  if (!documentoListo(cambio)) return false;
  if (!cambio) {
    if (!organizacionLista(cambio)) return false;
    // The travel invoice gives the box the branch's zone as its five
    // characters hold it.
    if (enBlanco(text("Txtzon").text()))
      text("Txtzon").setText(viajes() ? st.sucursal.zona.str() : st.sucursal.zona.trimmed());
    if (text("Txtzon").enabled() && enBlanco(cortar(text("Txtzon").text(), 5)))
      return falta("Txtzon");
  }
  // The travel invoice reads the product's code in its first 20 characters.
  if (enBlanco(viajes() ? cortar(text("TxtCod").text(), 20) : text("TxtCod").text()))
    return falta("TxtCod");
  // The travel invoice keeps the quantity with three decimals: a fourth
  // alone is no quantity.
  const Decimal cantidad = text("TxtCantidad").value();
  if ((viajes() ? cantidad.truncate(3) : cantidad).isZero()) return falta("TxtCantidad");

  // The travel invoice reads the percentage with three whole digits and
  // four decimals, for its limit and for its discount.
  const auto porcentajeDesc = [this] {
    const Decimal p = text("TxtPorDesc").value();
    return viajes() ? porcentajeDeCaja(p) : p.abs();
  };
  if (cambio) validarTopeDescuento(porcentajeDesc(), true);
  // The tax the voucher type lets the user choose for an added line: the
  // product drops the other one's code before the warehouse is checked.
  const bool eligeImpuesto = !cambio && st.comprobante.selimp == 1;
  const bool sinIco = eligeImpuesto && option("optiva").value();
  const bool sinIva = eligeImpuesto && !sinIco;
  if (sinIco) st.articulo.art_ico = "";
  if (sinIva) st.articulo.art_iva = "";
  // The changed travel line's discount, from the line value its box shows,
  // counts 0.50 more for its cost check and its base; the box shows its
  // whole part, also when a check after it refuses the change, until the
  // line is written.
  const bool cambioViajes = viajes() && cambio;
  DescuentoCambio dc{};
  if (cambioViajes) {
    dc = descuentoDeCambio(
        text("TxtValor").value().truncate(2), porcentajeDesc(),
        text("TxtCantidad").value().truncate(3),
        tasaIncluida(text("TxtPorIva").value(), st.articulo.art_inc_iva.value() == 1,
                     text("TxtPorIco").value(), st.articulo.art_inc_ico.value() == 1));
    text("TxtValDesc").setValue(dc.caja);
  }
  // The warehouse, branch, seller and project are refused before the line
  // is totalled, so the boxes stay as typed.
  if (text("TxtBod").enabled() && text("TxtBod").value().isZero()) return falta("TxtBod");
  if (cambio && !organizacionLista(cambio)) return false;
  // The figures the stock, the cost and the tax are checked on are those the
  // line stores, which are totalled again before it is written. A travel
  // line is totalled only once its checks and its serials and lots passed:
  // a line they refuse keeps its boxes as typed.
  if (viajes()) {
    st.entrada = entradaDeCajas(text("TxtCantidad").value().truncate(3));
    st.precio = precioLinea(st.entrada);
  } else {
    TOTALIZAR_PRODUCTO();
  }
  // The tax left out has its rate counted as zero, before the included taxes
  // are taken out; the boxes keep what was typed.
  if (eligeImpuesto) {
    EntradaLinea e = st.entrada;
    (sinIco ? e.porIco : e.porIva) = 0;
    st.precio = precioLinea(e);
  }

  // A changed invoice line's cost check counts its discount 0.50 more, the
  // box showing the whole part; the line stores the discount its boxes total.
  if (cambio && !viajes()) {
    const DescuentoCambio d = descuentoDeCambio(text("TxtValor").value().truncate(2),
                                                porcentajeDesc(), st.precio.cantidad, std::nullopt);
    text("TxtValDesc").setValue(d.caja);
    st.precio.valorNetoUnitario = d.netoUnitario;
  }

  const PrecioLinea& p = st.precio;
  f.cod = cortar(text("TxtCod").text(), 20);
  f.inv = static_cast<int>(text("TxtTipo").value().toInt64() % 10);
  f.ser = static_cast<int>(text("TxtSerie").value().toInt64() % 10);
  f.lot = static_cast<int>(text("TxtLote").value().toInt64() % 10);
  f.cantidad = p.cantidad;
  f.valoru = p.valorUnitario;
  f.valort = p.valorBruto;
  f.codiva = cortar(text("TxtCodIva").text(), 2);
  f.poriva = sinIva ? Decimal(0) : text("TxtPorIva").value().abs().truncate(2);
  f.codico = cortar(text("TxtCodIco").text(), 2);
  f.porico = sinIco ? Decimal(0) : text("TxtPorIco").value().abs().truncate(2);
  f.inciva = static_cast<int>(st.articulo.art_inc_iva.value());
  f.incico = static_cast<int>(st.articulo.art_inc_ico.value());
  f.pordesc = porcentajeEditado(p.porcentajeDesc);
  f.valdesc = p.descuento;
  // The travel invoice takes the discount out of the base only with a tax
  // included in the price.
  f.baseimp = viajes() && !p.impuestoIncluido ? p.valorBruto.abs() : p.baseImponible;
  f.bod = static_cast<int>(text("TxtBod").value().abs().toInt64() % 10000);
  f.comenta = common::primeros(text("TxtConc").text(), 1500);
  f.dproy = cortar(text("TxtProydet").text(), 5);
  f.peso = lkPesoProducto().peso.value().abs();
  if (viajes() && cambio) {
    // A changed travel line keeps the principal its work row holds: the grid
    // shows none for a line taken over with its principal.
    const long long idDet = Decimal::parse(label("LblIdDet").caption()).value_or(0).toInt64();
    try {
      if (const auto fila = linea::leer(conexion(), tmpId(), idDet)) f.mandante = fila->mandante;
    } catch (const data::DbError& e) {
      common::reportDbError("MODIFICAR-REGISTRO", e);
      return false;
    }
  }
  if (cambioViajes) {
    st.precio.valorNetoUnitario = dc.netoUnitario;
    f.baseimp = dc.base;
  } else if (viajes()) {
    // An added travel line's net price and base come from its value and
    // discount boxes as they stand, the tax left out counting as zero.
    const ImportesAdicion ia = importesDeAdicion(
        text("TxtValor").value(), text("TxtValDesc").value(), text("TxtCantidad").value(),
        sinIva ? Decimal(0) : text("TxtPorIva").value(), st.articulo.art_inc_iva.value() == 1,
        sinIco ? Decimal(0) : text("TxtPorIco").value(), st.articulo.art_inc_ico.value() == 1);
    st.precio.valorNetoUnitario = ia.netoUnitario;
    f.baseimp = ia.base;
  }
  // The principal of a product sold for third parties is taken before the
  // stock is checked. A line taken over from a travel note keeps the
  // principal it was sold for: the note gives a ticket its provider whatever
  // the ticket product.
  if (viajes() && !cambio && (st.articulo.art_ing_ter.value() == 1 || st.legaliza))
    f.mandante = mandanteElegido();
  if (!chequearSaldo(cambio, f, titulo)) return false;
  f.cosuni = st.precio.costoUnitario;
  f.total = st.precio.costoTotal;
  return true;
}

void FRMFACTURA::totalizarLineaViajes(linea::FilaTmp& f) {
  const PrecioLinea revisado = st.precio;
  TOTALIZAR_PRODUCTO();
  // A line without a cost of its own keeps the stock's its check gave it.
  if (st.precio.costoUnitario.isZero()) {
    st.precio.costoUnitario = revisado.costoUnitario;
    st.precio.costoTotal = revisado.costoTotal;
  }
  const PrecioLinea& p = st.precio;
  f.cantidad = p.cantidad;
  f.valoru = p.valorUnitario;
  f.valort = p.valorBruto;
  f.pordesc = porcentajeEditado(p.porcentajeDesc);
  f.valdesc = p.descuento;
  f.cosuni = p.costoUnitario;
  f.total = p.costoTotal;
  // The base and the net unit value stay those its checks worked out.
  st.precio.valorNetoUnitario = revisado.valorNetoUnitario;
}

void FRMFACTURA::validarTopeDescuento(const Decimal& porcentaje, bool cambio) {
  // A discount equal to the maximum needs no one. While a line of an
  // ordinary invoice is typed a maximum of 0 is no limit; the travel
  // invoice's discount boxes, and a changed line, ask for every discount
  // above it, 0 included.
  const Decimal tope = common::impliedValue(st.articulo.art_tope_desc, 2);
  if ((!cambio && !viajes() && tope.isZero()) || porcentaje <= tope) return;
  auto& admin = datosAutorizaAdmin();
  admin.respuesta = "N";
  if (st.distribuyendo && st.autorizado)
    admin.respuesta = "S";
  else
    common::callForm(*this, "FrmAutoriza");
  if (admin.respuesta.str() != "S") {
    text("TxtPorDesc").setText("0");
    text("TxtValDesc").setText("0");
  } else {
    st.autorizado = true;
  }
}

void FRMFACTURA::escribirFila(int r, const linea::FilaTmp& f, long long idDet, bool nueva) {
  Grid& g = grid("TABMOV");
  if (nueva) g.setValue(r, 0, Decimal(r));
  captura::filaFactura(g, r, f, idDet);
  if (nueva) g.setTextMatrix(r, 17, st.articulo.puc_gen.trimmed());
  g.setTextMatrix(r, 21, st.articulo.ico_puc_gen.trimmed());
  g.setValue(r, 23, Decimal(text("TxtPorDesc").readOnly() ? 1 : 0));
  if (nueva) {
    g.setValue(r, 24, f.peso);
    g.setValue(r, 25, common::impliedValue(st.articulo.art_peso, 4));
    if (!viajes()) g.setTextMatrix(r, 27, f.dproy);
  }
  if (viajes() && nueva) {
    // The principal's code (the column's list shows its name) on a line of
    // third parties' income, 0 when none is chosen; blank on any other, a
    // line brought with its principal included. A changed line keeps its
    // principal and its mark, as its work row does.
    const bool terceros = st.articulo.art_ing_ter.value() == 1;
    const std::string nit = terceros ? std::to_string(f.mandante) : std::string();
    g.setTextMatrix(r, 26, nit);
    g.setTextMatrix(r, 27, nit);
    g.setValue(r, 28, Decimal(terceros ? 1 : 0));
  }
  recordarLinea(r);
}

void FRMFACTURA::limpiarEntrada(bool cambio) {
  for (const char* n : {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtValUni",
                        "TxtValUni4", "TxtCodIva", "TxtPorIva", "TxtCodIco", "TxtPorIco",
                        "TxtPorDesc", "TxtValDesc", "TxtConc", "TxtValor", "TxtCosUni"})
    text(n).setText({});
  label("LblNomArt").setCaption({});
  // After a change the warehouse and the weight stay for the next line; after
  // an addition both are cleared (the travel capture keeps its warehouse).
  if (!cambio) {
    if (!viajes()) text("TxtBod").setText({});
    lkPesoProducto().peso = Decimal(1);
  }
  if (cambio) {
    for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) label(n).setCaption({});
    button("CMDADD").setEnabled(true);
    button("CMDRET").setEnabled(true);
    grid("TABMOV").setEnabled(true);
    // Left enabled, the next line's stock would count a changed line's quantity back.
    button("CMDMOD").setEnabled(false);
  } else {
    const bool desc = st.comprobante.desc == 1;
    // The boxes' lock stays as the product check set it: the next product's
    // check sets it again.
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
      text(n).setEnabled(desc);
      if (viajes()) text(n).setTransparent(!desc);
    }
  }
  text("TxtCod").setFocus();
}

void FRMFACTURA::ADICIONAR_REGISTRO() {
  linea::FilaTmp f;
  if (!chequearLinea(false, f)) return;
  if (st.legaliza || st.retenida) {
    f.legAno = st.fuente.ano;
    f.legCab = st.fuente.cab;
    f.legDet = st.fuente.det;
    f.legLot = st.fuente.lot;
  }
  std::string claveSerie, claveLote;
  auto abandonar = [&] {
    linea::descartarSeleccion(conexion(), claveSerie);
    linea::descartarSeleccion(conexion(), claveLote);
  };
  if (f.ser == 1) {
    if (!st.legaliza && !captura::marcaConInventario(f, true, kTituloAdicion)) return;
    if (f.inv == 1 && !pedirSeleccion(true, f, 0, kTituloAdicion, claveSerie)) return;
  }
  if (f.lot == 1) {
    if (!st.legaliza && !captura::marcaConInventario(f, false, kTituloAdicion)) {
      abandonar();
      return;
    }
    if (f.inv == 1 && !pedirSeleccion(false, f, 0, kTituloAdicion, claveLote)) {
      abandonar();
      return;
    }
  }
  st.agregando = true;
  // The travel line is totalled once its checks and pickers passed.
  if (viajes()) totalizarLineaViajes(f);
  f.idLdet = Decimal::parse(label("LblIdDet").caption()).value_or(0).toInt64();
  const long long anterior = tmpId();
  linea::Guardado g;
  try {
    g = linea::adicionar(
        conexion(), anterior, [this] { return CREAR_CABEZA(); }, f, claveSerie, claveLote);
  } catch (const data::DbError& e) {
    // The adding state stands until the next add stores its line, or a
    // change or the invoice discount ends it.
    abandonar();
    common::reportDbError("ADICIONAR-REGISTRO", e);
    return;
  }
  if (anterior == 0) captura::capturaIniciada(*this, g.tmpId, true);
  if (st.grupoEnCarga) st.lineasGrupo.push_back(g.idDet);
  Grid& grilla = grid("TABMOV");
  const int r = grilla.rows();
  grilla.setRows(r + 1);
  grilla.setRow(r);
  escribirFila(r, f, g.idDet, true);
  if (viajes()) {
    ADICIONAR_A_TABCTB();
    // The principal is chosen again for each line.
    combo("cbomandante").setListIndex(-1);
  } else if (st.articulo.art_ing_ter.value() == 1) {
    auto& m = lkMandato();
    m.tmpId = static_cast<unsigned long long>(g.tmpId);
    m.idDet = static_cast<unsigned long long>(g.idDet);
    m.valor = f.valort.abs().mul(Decimal(100), 0);
    m.producto = f.cod;
    common::callForm(*this, "FRMSmandato1");
  }
  TOTALIZAR_COMPROBANTE();
  limpiarEntrada(false);
  st.agregando = false;
  // The held line is in: its source and pick are spent.
  if (st.retenida) {
    st.retenida = false;
    linea::descartarSeleccion(conexion(), st.claveRetenida);
    st.fuente = {};
  }
}

}  // namespace teskal::sales
