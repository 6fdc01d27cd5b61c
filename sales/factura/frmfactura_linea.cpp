// The lines of the invoice capture: the product check, the line totals and
// the events of the line-entry boxes.
#include <cstdio>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/tiquete_records.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

using common::enBlanco;

Decimal precioLista(const ARTICULO_VAL_T& a, int lista) {
  const records::Digits<12>* precios[] = {&a.art_pre_vta1, &a.art_pre_vta2, &a.art_pre_vta3,
                                          &a.art_pre_vta4, &a.art_pre_vta5, &a.art_pre_vta6};
  if (lista < 1 || lista > 6) lista = 1;
  return common::impliedValue(*precios[lista - 1], 2);
}

// A locked box is read-only; where asked (the travel invoice, a price range)
// it is also drawn transparent, and opaque again when opened so.
void bloquear(TextBox& t, bool on, bool fondo = false) {
  t.setReadOnly(on);
  if (fondo) t.setTransparent(on);
}

// The percentage a discount value is of the line value, half up to 10
// decimals, as the line keeps it: 3 integer digits with leading zeros
// blanked, "." and the 10 decimals ("  0.0000000000" for a line value of 0).
std::string porcentajeEditado(const Decimal& descuento, const Decimal& valor) {
  const long long base = valor.mul(Decimal(100), 0).toInt64();  // in cents
  long long entero = 0, decimales = 0;
  if (base != 0) {
    // Long division of descuento x 100 by valor, one more digit to round with.
    const long long num = descuento.mul(Decimal(100), 0).toInt64() * 100;
    entero = num / base;
    long long resto = num % base;
    for (int i = 0; i < 11; ++i) {
      resto *= 10;
      decimales = decimales * 10 + resto / base;
      resto %= base;
    }
    decimales = (decimales + 5) / 10;
    if (decimales == 10'000'000'000LL) ++entero, decimales = 0;
  }
  char t[40];
  std::snprintf(t, sizeof t, "%3lld.%010lld", entero % 1000, decimales);
  return t;
}

}  // namespace

void FRMFACTURA::VALIDA_ARTICULO() {
  if (st.campo != "ART") return;
  records::Text<20> codigo(text("TxtCod").text());
  // The ticket dialog gets the code as typed (a barcode stays a barcode).
  if (viajes()) linkageAvForma().producto = codigo.str();
  records::Text<500> resultado;
  records::Text<1> valido("S");
  st.mensaje = "";
  VALART(records::Text<3>("INV"), conexion_, linkageEmpresa().codigo, codigo, resultado, valido,
         st.mensaje);
  text("TxtCod").setText(codigo.trimmed());
  st.codigoArticulo = codigo.str();
  // Another product in place of a held loaded line: that line is left.
  if (st.retenida && codigo.trimmed() != st.codigoRetenido) soltarRetenida();
  // What the loads of prior documents read to stop at a refused product.
  st.valida = valido.str() == "N" ? "N" : "S";
  if (valido.str() == "N") {
    msgBox(st.mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtCod").setFocus();
    return;
  }
  ARTICULO_VAL_T a;
  a.assign(resultado.str());
  label("LblNomArt").setCaption(a.art_nombre.trimmed());
  text("TxtConc").setText(a.art_nombre.trimmed());
  text("TxtTipo").setText(std::to_string(a.art_controlex.value()));
  text("TxtSerie").setText(std::to_string(a.art_serie.value()));
  text("TxtLote").setText(std::to_string(a.art_lote.value()));
  text("Txtsiproy").setText(std::to_string(a.art_proyectos.value()));

  if (combo("CboPol").visible())
    captura::aplicarPolitica(a, combo("CboPol").text(),
                             text("TxtDiasPol").value().abs().toInt64() % 10000);
  Decimal lp = Decimal::parse(label("LblLpNum").caption()).value_or(0);
  const Decimal precio = precioLista(a, static_cast<int>(lp.abs().toInt64() % 10));
  text("TxtValUni").setText(precio.toString(2));
  text("TxtValUni4").setText(text("TxtValUni").text());

  if (st.comprobante.selimp == 0) {
    if (st.comprobante.ivainc == 1) {
      if (st.comprobante.siiva == 0) {
        a.art_iva = "";
        a.por = 0u;
      }
      if (st.comprobante.siinc == 0) {
        a.art_ico = "";
        a.ico_por = 0u;
      }
    } else if (a.art_ico_yo.value() == 0) {
      a.art_ico = "";
      a.ico_por = 0u;
    }
  }
  text("TxtCodIva").setText(a.art_iva.trimmed());
  text("TxtPorIva").setText(common::impliedValue(a.por, 2).toString(2));
  text("TxtCodIco").setText(a.art_ico.trimmed());
  text("TxtPorIco").setText(common::impliedValue(a.ico_por, 2).toString(2));
  bloquear(text("TxtValUni"), a.art_bloq_pre.value() == 1 && precio > Decimal(0), viajes());
  // The travel invoice locks only the price it shows by default.
  if (!viajes()) bloquear(text("TxtValUni4"), a.art_bloq_pre.value() == 1 && precio > Decimal(0));
  if (text("TxtPorDesc").value().isZero()) {
    text("TxtPorDesc").setText("0");
    text("TxtValDesc").setText("0");
  }
  bloquear(text("TxtPorDesc"), a.art_bloq_desc.value() == 1, viajes());
  bloquear(text("TxtValDesc"), a.art_bloq_desc.value() == 1, viajes());
  text("TxtProydet").setEnabled(a.art_proyectos.value() == 1);
  text("TxtCosUni").setText("0");
  if (text("TxtTipo").text() == "0") {
    text("TxtBod").setText({});
    text("TxtBod").setEnabled(false);
    if (viajes()) text("TxtBod").setTransparent(true);
  } else {
    text("TxtBod").setEnabled(true);
    if (viajes()) text("TxtBod").setTransparent(false);
  }
  st.articulo = a;
  st.listaPrecio = false;
  st.articuloValidado = true;
  if (viajes()) {
    // Only a service sold for a third party takes a principal; any other
    // product shows the list's first entry, which its line does not read.
    auto& mandante = combo("cbomandante");
    mandante.setEnabled(a.art_ing_ter.value() == 1);
    if (a.art_ing_ter.value() != 1) mandante.setListIndex(mandante.listCount() > 0 ? 0 : -1);
    // A ticket is captured in its own dialog, handed the code as typed. The
    // line keeps the price and principal typed. A line taken over from a
    // delivery note or an order brings the ticket it was sold with: no
    // dialog opens for it.
    if (a.art_formulario.trimmed() == "TiqueteA" && !st.legaliza)
      common::callForm(*this, "FrmTiqueteA");
  }
}

// The price range of a product for a quantity (its id, 0 for none, and its
// price), the last the routine gives.
std::pair<int, Decimal> FRMFACTURA::rangoDeLinea(const std::string& codigo,
                                                 const Decimal& cantidad) {
  auto leer = [&] {
    const RangoPrecio r = rangoPrecio(
        conexion(), static_cast<long long>(linkageEmpresa().codigo.value()), codigo, cantidad);
    return std::pair{r.id, r.precio};
  };
  if (!st.distribuyendo) return leer();
  const auto clave = std::pair{codigo, cantidad.toString(3)};
  auto i = st.reparto.rangos.find(clave);
  if (i == st.reparto.rangos.end()) i = st.reparto.rangos.emplace(clave, leer()).first;
  return i->second;
}

void FRMFACTURA::TOTALIZAR_PRODUCTO() {
  // The travel invoice holds the quantity with three decimals, the fourth
  // dropped before every use; the invoice keeps four.
  Decimal cantidad = text("TxtCantidad").value().truncate(viajes() ? 3 : 4);
  if (cantidad.isZero()) {
    cantidad = 1;
    text("TxtCantidad").setText("1");
  }
  Decimal rangoPv;
  // The travel invoice looks the range up only after a product was checked,
  // with the signed quantity; the invoice by its magnitude, from the start.
  if (!st.listaPrecio && (!viajes() || st.articuloValidado)) {
    st.metodo = "Abre RS";
    std::tie(st.rangoId, rangoPv) = rangoDeLinea(text("TxtCod").text().substr(0, 20),
                                                 viajes() ? cantidad : cantidad.abs().truncate(3));
  }
  if (st.rangoId > 1) {
    text("TxtPorDesc").setText("0");
    text("TxtValDesc").setText("0");
    bloquear(text("TxtPorDesc"), true, true);
    bloquear(text("TxtValDesc"), true, true);
  }
  if (rangoPv > Decimal(0)) {
    text("TxtValUni4").setText(rangoPv.toString(4));
    text("TxtValUni").setText(rangoPv.toString(2));
  }
  if (enBlanco(text("TxtPorDesc").text())) text("TxtPorDesc").setText("0");

  st.entrada = entradaDeCajas(cantidad);
  st.precio = precioLinea(st.entrada);
  text("TxtValor").setText(st.precio.valorBruto.toString(2));
  text("TxtValDesc").setText(st.precio.descuento.toString(2));
}

EntradaLinea FRMFACTURA::entradaDeCajas(const Decimal& cantidad) const {
  const ARTICULO_VAL_T& a = st.articulo;
  EntradaLinea e;
  e.cantidad = cantidad;
  e.valorUnitario = text("TxtValUni4").value();
  e.costoUnitario = text("TxtCosUni").value();
  e.porcentajeDesc = text("TxtPorDesc").value();
  e.porIva = text("TxtPorIva").value();
  e.porIco = text("TxtPorIco").value();
  e.incluyeIva = a.art_inc_iva.value() == 1;
  e.incluyeIco = a.art_inc_ico.value() == 1;
  // The travel invoice divides an included tax out by 100 plus its whole rate.
  e.divisorEntero = viajes();
  e.pesoReferencia = common::impliedValue(a.art_peso, 4);
  // The travel invoice leaves the price of a product without reference weight
  // as it is.
  e.ventaPorPeso = a.art_fab_peso.value() == 1 && !(viajes() && e.pesoReferencia.isZero());
  e.pesoCapturado = lkPesoProducto().peso.value();
  return e;
}

void FRMFACTURA::lineaCantidad() {
  if (text("TxtCantidad").value().isZero()) text("TxtCantidad").setText("1");
  // A weight dialog that cannot be called has been told and ends the step.
  if (st.articulo.art_fab_peso.value() == 1 && !common::callForm(*this, "FrmPidePeso")) return;
  TOTALIZAR_PRODUCTO();
}

void FRMFACTURA::lineaPrecio(bool cuatroDecimales) {
  // Either box's text goes over to the other as typed: the line is worked
  // out from the four-decimal box, and the other box only shows it.
  if (cuatroDecimales)
    text("TxtValUni").setText(text("TxtValUni4").text());
  else
    text("TxtValUni4").setText(text("TxtValUni").text());
  TOTALIZAR_PRODUCTO();
}

// The discount boxes: the percentage gives the value; a value typed gives the
// percentage of the line value it is. Neither computes the line: that is
// done when it is totalled or added.
void FRMFACTURA::lineaPorDescuento() {
  // The travel invoice reads a blank box as 0 and leaves it blank.
  if (!viajes() && enBlanco(text("TxtPorDesc").text())) text("TxtPorDesc").setText("0");
  const Decimal valor = text("TxtValor").value().abs().truncate(2);
  // Kept in 3 whole digits and 4 decimals: what the maximum is compared with.
  const auto guardado = [this] {
    const Decimal p = text("TxtPorDesc").value().abs().truncate(4);
    return p - Decimal(p.truncate(0).toInt64() / 1000 * 1000);
  };
  validarTopeDescuento(guardado());
  const Decimal porcentaje = guardado();
  // Half up to the cent of value x percentage / 100: the product half up to
  // a unit, then a hundredth of it.
  const Decimal descuento = valor.mul(porcentaje, 6).round(0).div(Decimal(100), 2);
  text("TxtValDesc").setValue(descuento.round(0));  // the box shows no decimals
}

void FRMFACTURA::lineaValorDescuento() {
  if (enBlanco(text("TxtPorDesc").text())) text("TxtPorDesc").setText("0");
  const Decimal valor = text("TxtValor").value().abs().truncate(2);
  const Decimal desc = text("TxtValDesc").value().abs().truncate(2);
  text("TxtPorDesc").setText(porcentajeEditado(desc, valor));
  validarTopeDescuento(text("TxtPorDesc").value().abs());
}

void FRMFACTURA::lineaListaPrecios() {
  if (st.campo != "LP") return;
  auto& lp = lkListaPrecios();
  lp.producto = st.codigoArticulo;
  lp.lista = 1u;
  common::detail::setImplied(lp.precio, text("TxtValUni").value(), 2);
  if (!common::callForm(*this, "frmlistaprecios")) return;
  const Decimal p = common::impliedValue(lp.precio, 2);
  if (!p.isZero()) {
    text("TxtValUni").setText(p.toString(2));
    text("TxtValUni4").setText(p.toString(4));
    st.listaPrecio = true;
    TOTALIZAR_PRODUCTO();
  }
  // The prices of lists 2 to 6 carry no discount of their own; list 1 lets it
  // be typed again. The line shown keeps its former discount until it is
  // totalled again. The travel invoice empties the boxes, the invoice writes
  // 0 in them.
  const bool otraLista = lp.lista.value() > 1;
  if (otraLista)
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) text(n).setText(viajes() ? "" : "0");
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    bloquear(text(n), otraLista);
    text(n).setTransparent(otraLista);
  }
}

void FRMFACTURA::habilitarDescuento() {
  datosAutorizaAdmin().respuesta = "N";
  common::callForm(*this, "FrmAutoriza");
  if (datosAutorizaAdmin().respuesta.str() != "S") return;
  // Enabled only: a price of lists 2 to 6 keeps them read-only.
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    text(n).setEnabled(true);
    text(n).setTransparent(false);
  }
}

}  // namespace teskal::sales
