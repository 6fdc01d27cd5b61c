// The travel variant of the invoice capture: the grid with its principal
// columns, cbomandante, the event map of the travel form and a line edited
// in the grid. Every procedure the map calls is the invoice's unless it is
// here.
#include "sales/factura/frmfacturaav.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_ventas.h"

namespace teskal::sales {

using namespace forms;

void FRMFACTURA::declararControlesViajes() {
  setIcon("ICO-INV");
  setSize(1327, 696);
  disponerViajes();
  // The invoice's own per-line project and its accounting view are not the
  // travel form's.
  for (const char* n : {"Menu1", "mnuVerContab"}) menu(n).setVisible(false);
  text("TxtProydet").setVisible(false);
  text("TxtConc").setRect({10, 62, 380, 21});
  auto& mandante = add<ComboBox>("cbomandante", {395, 62, 300, 21}, "CmStatic3");
  mandante.setStyle(ComboBox::Style::DropDownList);
  mandante.setToolTip("Seleccione el tercero mandante");
  mandante.setEnabled(false);

  // The totals are the accounting preview's, each in its box.
  grid("VSFlexTotal").setVisible(false);
  // Each box with its label, named as the form has always named them.
  const struct {
    const char *caja, *etiqueta, *texto;
  } totales[] = {
      {"TXTSUBTOT", "LBL-SUBTOT", "Sub Total"}, {"TXTTOTDESC", "LBL-TOTDESC", "Descuento"},
      {"TXTTOTIVA", "LBL-TOTICO", "IVA"},       {"TXTTOTICO", "LBL-TOTIVA1", "INC"},
      {"TxtRf", "LBL-rf", "R/Fte Renta"},       {"TxtRfv", "LBL-RFV", "R/Fte IVA"},
      {"TxtRfC", "LBL-RFC", "R/Fte ICA"},       {"Txtcree", "LBL-cree", "Art 114-1 ET"}};
  // The subtotal, the discounts and the taxes on the left, below each
  // other; the withholdings on the right.
  for (int i = 0; i < 8; ++i) {
    const int fila = i < 4 ? i + (i >= 2) : i - 4;
    const int x = i < 4 ? 8 : 205, y = 17 + 22 * fila;
    add<Label>(totales[i].etiqueta, {x, y + 2, 80, 17}, "CmStatic4").setCaption(totales[i].texto);
    auto& caja = add<TextBox>(totales[i].caja, {x + 82, y, 103, 21}, "CmStatic4");
    caja.setNumeric(i == 0 ? "zzzzz,zzz,zzz,zz9.99" : "-----,---,---,--9.99");
    caja.setReadOnly(true);
  }
  control("LBL-TOTDESC1").setRect({8, 63, 80, 17});
  control("TXTTOTDESC1").setRect({90, 61, 103, 21});

  captura::rejillaViajes(grid("TABMOV"));
  // The travel form's payment grid keeps its own widths.
  grid("VSFPago").setColWidth(1, 1365);
  grid("VSFPago").setColWidth(3, 1485);
  // The collection banks are kept in order of their texts; the voucher types
  // stay in the order they are read, by name.
  combo("CboBco").setSorted(true);

  // Stored texts, lengths, alignments and states of the travel form's boxes.
  setPosition(96, 130);
  button("CMDZELQUOR").setToolTip("Facturar Orden de Trabajo ZELQUOR");
  text("TxtNum").setMaxLength(20);
  text("TxtNum").setAlignment(Align::Right);
  text("TxtNum").setEnabled(false);
  label("LBL-NUM").setEnabled(false);
  for (const char* n : {"TXTANO", "TXTMES", "TXTDIA"}) text(n).setAlignment(Align::Center);
  text("TxtCodIva").setMaxLength(100);
  for (const char* n : {"TxtCodIva", "TxtPorIva"}) text(n).setEnabled(false);
  const std::pair<const char*, int> banderas[] = {
      {"TxtTipo", 100}, {"TxtSerie", 5}, {"TxtLote", 5}};
  for (const auto& [n, largo] : banderas) {
    text(n).setText("0");
    text(n).setMaxLength(largo);
    text(n).setAlignment(Align::Center);
    text(n).setEnabled(false);
  }
  text("txtVen").setNumeric({});
  // The customer panel shows no promissory note: the customer check reads none.
  label("LblCliPagare").setVisible(false);
  text("TxtDate").setText("2024/04/08");
  label("LblLpNum").setCaption("0");
  label("LblLpNum").setNumeric("9");
  label("LblDias").setCaption("000");
  label("LblDias").setNumeric("999");
  // Tab visits the boxes the clerk types in, not the buttons of prior
  // documents, the switches or the figures the procedures write; from the
  // number it goes to the day, past the year and month.
  for (const char* n :
       {"TXTANO",      "TXTMES",    "CMDLEGALIZA", "CMDSUMAREM",   "ChkLiqR",   "ChkEnteros",
        "ChkExcluido", "TxtValor",  "CMDRET",      "CmdFinanciar", "TxtValint", "TxtTOTALREC",
        "TxtTOTAL",    "TXTSUBTOT", "TXTTOTDESC",  "TXTTOTIVA",    "TXTTOTICO", "TXTTOTDESC1",
        "TxtRf",       "TxtRfv",    "TxtRfC",      "Txtcree"})
    control(n).setTabStop(false);
  // The voucher list is drawn in a fixed-pitch font, its columns aligned.
  Font courier;
  courier.name = "Courier New";
  combo("CboCom").setFont(courier);
  auto& pago = grid("VSFPago");
  for (int c : {0, 1, 2, 4}) pago.setColAlignment(c, Align::Left);
  pago.setColAlignment(3, Align::Right);
}

// The travel form names its panels by their caption labels, and its labels
// as the form always has; the invoice keeps its own names.
const char* FRMFACTURA::nombre(const char* n) const {
  static constexpr std::pair<std::string_view, const char*> kViajes[] = {
      {"FraComprobante", "CmStatic1"}, {"FraCliente", "CmStatic2"},
      {"FraDetalle", "CmStatic3"},     {"FraLiquidacion", "CmStatic4"},
      {"FraPago", "CmStatic5"},        {"FraInstrucciones", "CmStatic6"},
      {"FraGenerales", "CmStatic7"},   {"LblCom", "LBL-COM"},
      {"LblFecha", "LBL-FEC"},         {"LblAno", "LBL-ANO"},
      {"LblMes", "LBL-MES"},           {"LblDia", "LBL-DIA"},
      {"LblIdCli", "LBL-IDCLIENTE"},   {"LblDir", "LBL-DIRCLI"},
      {"LblTel", "LBL-TELCLI"},        {"LblCiu", "LBL-CIUCLI"},
      {"LblConcepto", "LBL-CTA4"},     {"LblSuc", "lbl-zon"},
      {"LblZon", "Lblzona"},           {"LblNomArtT", "LBL-CTA"},
      {"LblNomBodT", "LBL-TER1"},      {"LblBco", "LBL-BCOREC"},
      {"LblValint", "LBL-CTA5"},       {"LblTotalRec", "LBL-TOTALREC"},
      {"LblTotal", "LBL-TOTAL"},       {"LblDesc1", "LBL-TOTDESC1"},
      {"LblElaboro", "LBL-ELABORO"},   {"LblReviso", "LBL-REVISO"},
      {"LblAprobo", "LBL-APROBO"}};
  if (!variante_.viajes) return n;
  for (const auto& [factura, viajes] : kViajes)
    if (factura == n) return viajes;
  return n;
}

// The travel form's own panels: the commands on a tool bar on top, the
// instructions and the general data right of the voucher and the customer,
// the concept and the order between the customer and the lines; below the
// lines the payments, a box of the collection bank and the totals with the
// signatures under it, and the liquidation.
void FRMFACTURA::disponerViajes() {
  const std::pair<const char*, Rect> paneles[] = {
      {"CmStatic1", {15, 54, 892, 70}},    {"CmStatic6", {912, 54, 398, 70}},
      {"CmStatic2", {15, 132, 892, 83}},   {"CmStatic7", {912, 132, 398, 132}},
      {"CmStatic3", {15, 275, 1294, 278}}, {"CmStatic5", {15, 560, 484, 127}},
      {"CmStatic4", {896, 560, 414, 129}}};
  for (const auto& [n, r] : paneles) control(n).setRect(r);
  // The frames of the two panels without a caption.
  for (const auto& [n, r] : {std::pair{"ShpHerramientas", Rect{7, 1, 1327, 50}},
                             std::pair{"ShpTotales", Rect{502, 560, 393, 103}}})
    add<Shape>(n, r).setBorderColor(0xB4B4B4);  // as light as the panels' frames

  int left = 15;
  for (const char* n : {"CMD-SALVAR", "CMDLEGALIZA", "CMDSUMAREM", "CMDZELQUOR", "CMDQUORVANTIS"}) {
    control(n).setRect({left, 13, 90, 27});
    left += 95;
  }
  control("CMDENTA").setRect({805, 147, 90, 27});  // in the customer panel
  control("optiva").setRect({620, 18, 80, 17});
  control("optinc").setRect({705, 18, 80, 17});
  control("cuaiva").setRect({618, 15, 84, 22});
  control("cuainc").setRect({703, 15, 84, 22});
  control("lblEstadoProc").setRect({209, 124, 839, 43});

  const std::pair<const char*, Rect> sitios[] = {
      // voucher
      {"CboCom", {100, 18, 300, 21}},
      {"LBL-NUM", {420, 20, 60, 17}},
      {"TxtNum", {480, 18, 150, 21}},
      // instructions
      {"ChkLiqR", {10, 18, 190, 17}},
      {"ChkEnteros", {200, 18, 190, 17}},
      {"ChkExcluido", {10, 42, 250, 17}},
      // customer
      {"LblNomProvee", {235, 20, 545, 17}},
      {"LBL-DIRCLI", {10, 42, 60, 17}},
      {"LblDIRTEXT", {72, 42, 420, 17}},
      {"LBL-TELCLI", {500, 42, 40, 17}},
      {"LblTELTEXT", {542, 42, 240, 17}},
      {"LBL-CIUCLI", {10, 62, 60, 17}},
      {"LblCIUTEXT", {72, 62, 220, 17}},
      {"LblCliAnt", {300, 62, 140, 17}},
      {"lblSucCli", {450, 62, 120, 17}},
      {"CboSucCli", {570, 60, 210, 21}},
      {"LblCliPagare", {790, 62, 95, 17}},
      // between the customer and the lines
      {"LBL-CTA4", {15, 222, 65, 17}},
      {"TxtConcepto", {80, 220, 827, 21}},
      {"LblOdc", {15, 248, 100, 17}},
      {"txtOdc", {115, 246, 150, 21}},
      {"LblOdcFec", {280, 248, 70, 17}},
      {"dtpOdcFec", {350, 246, 130, 21}},
      // general data
      {"LblNomSuc", {195, 20, 195, 17}},
      {"LblNomProy", {195, 42, 195, 17}},
      {"LblNomVen", {195, 64, 195, 17}},
      {"LblNomZon", {195, 86, 195, 17}},
      {"TxtDiasPol", {360, 106, 32, 21}},
      // lines
      {"TABMOV", {10, 90, 1274, 180}},
      // payments
      {"VSFPago", {10, 18, 464, 76}},
      {"CmdFinanciar", {10, 98, 120, 25}},
      // collection bank and totals
      {"LBL-BCOREC", {512, 570, 100, 17}},
      {"CboBco", {612, 568, 273, 21}},
      {"LBL-CTA5", {512, 594, 100, 17}},
      {"TxtValint", {612, 592, 150, 21}},
      {"LBL-TOTALREC", {512, 618, 100, 17}},
      {"TxtTOTALREC", {612, 616, 150, 21}},
      {"LBL-TOTALREC1", {768, 618, 12, 17}},
      {"LBL-TOTAL", {512, 642, 100, 17}},
      {"TxtTOTAL", {612, 640, 195, 21}},
      // liquidation, hidden grids included
      {"VsFlexContab", {8, 16, 398, 100}},
      {"VSFlexTotal", {8, 16, 398, 100}},
  };
  add<Label>("LBL-TOTALREC1").setCaption("=");
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
  for (const auto& [n, r] : sitios) control(n).setRect(r);
  // The three signatures under the totals box.
  const std::pair<const char*, const char*> firmas[] = {
      {"LBL-ELABORO", "TxtElaboro"}, {"LBL-REVISO", "TxtReviso"}, {"LBL-APROBO", "TxtAprobo"}};
  for (int i = 0; i < 3; ++i) {
    control(firmas[i].first).setRect({502 + 131 * i, 672, 46, 17});
    auto& caja = text(firmas[i].second);
    caja.setRect({548 + 131 * i, 670, 84, 21});
    caja.setMaxLength(20);
  }
  // The quantity and the unit value are shown whole; the form opens with one.
  text("TxtCantidad").setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  text("TxtCantidad").setText("1");
  text("TxtValUni").setNumeric("---,---,---,--9");
  text("TxtValor").setNumeric("--,---,---,---,--9.99");
  text("TxtConcepto").setMaxLength(200);
  text("txtOdc").setMaxLength(20);
  // Fields of the procedures that the travel form keeps out of sight, and the
  // invoice's own customer data it does not show.
  for (const char* n : {"ChkNumAuto", "LblLp", "LblLpNum", "LblDias", "ChkFinancia", "LblCupo",
                        "LblCupoDisp", "LblMail", "Lblemail"}) {
    control(n).setVisible(false);
    control(n).setRect({});
  }
  // The line's unit cost is the warehouse check's.
  text("TxtCosUni").setVisible(false);
  // The included VAT and the INC are hidden fields the product check fills
  // and the line reads.
  for (const char* n : {"txtIncIva", "TxtCodIco", "TxtPorIco"}) text(n).setVisible(false);
  // The line's warehouse and discount are hidden fields too: the legalisation,
  // the grouped delivery notes, a line shown from the grid and the invoice
  // discount fill them.
  for (const char* n : {"TxtBod", "TxtPorDesc", "TxtValDesc"}) text(n).setVisible(false);
}

template <class F>
void FRMFACTURA::unaVez(const char* procedimiento, F&& f) {
  captura::unaVez(enCurso_, procedimiento, std::forward<F>(f));
}

void FRMFACTURA::declararEventosViajes() {
  // Each procedure by its name, never twice at once.
  auto p = [this](const char* nombre, void (FRMFACTURA::*fn)()) {
    return [this, nombre, fn] { unaVez(nombre, [this, fn] { (this->*fn)(); }); };
  };
  auto pa = [this](const char* nombre, void (FRMFACTURA::*fn)(EventArgs&)) {
    return [this, nombre, fn](EventArgs& a) { unaVez(nombre, [this, fn, &a] { (this->*fn)(a); }); };
  };
  auto foco = [this](const char* codigo) { return [this, codigo] { focoEncabezado(codigo); }; };

  on(Event::Opened, p("abrir", &FRMFACTURA::abrir));
  // Closing discards the capture's lines without a question.
  on(Event::Closed, p("cerrar", &FRMFACTURA::cerrar));
  on("MNU-SALIR", Event::Click, [this] { close(); });
  for (const char* n : {"MNU-SALVAR", "CMD-SALVAR"})
    on(n, Event::Click, p("ACTUALIZAR-TABLAS", &FRMFACTURA::actualizarTablasViajes));

  on("CboCom", Event::GotFocus, foco("COM"));
  on("CboCom", Event::LostFocus,
     p("validarComprobanteElegido", &FRMFACTURA::validarComprobanteElegido));
  on("CboCom", Event::SelChange, p("cambiarComprobante", &FRMFACTURA::cambiarComprobante));
  on("TxtNum", Event::GotFocus, foco("NUM"));
  on("TxtNum", Event::LostFocus, p("validarNumero", &FRMFACTURA::validarNumero));
  for (const char* n : {"TXTANO", "TXTMES"})
    on(n, Event::GotFocus, [this] { label("LblRow").setCaption({}); });
  on("TXTDIA", Event::GotFocus, foco("FEC"));
  on("TXTDIA", Event::LostFocus, p("validarDia", &FRMFACTURA::validarDia));
  on("MnuBuscar", Event::Click, p("buscarMaestro", &FRMFACTURA::buscarMaestro));
  // The previous line's value of the current field: the form keeps none, so
  // the box gets the blank (zero in the number box).
  on("MnuCV", Event::Click, [this] {
    if (st.campo == "TER") text("TxtTipo").setValue(Decimal());
    if (st.campo == "SUC") text("TxtSerie").setText({});
    if (st.campo == "PROY") text("TxtProy").setText({});
  });
  // The header's customer into the line, while the customer is the current field.
  on("MnuCZ", Event::Click, [this] {
    if (st.campo == "TER") text("TxtTipo").setText(text("TxtIDCliente").text());
  });

  on("TxtIDCliente", Event::GotFocus, foco("TER"));
  on("txtSuc", Event::GotFocus, foco("SUC"));
  on("TxtProy", Event::GotFocus, foco("PROY"));
  on("txtVen", Event::GotFocus, foco("VEN"));
  on("Txtzon", Event::GotFocus, foco("ZON"));
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("TxtIDCliente", e, p("VALIDA-TERCERO", &FRMFACTURA::VALIDA_TERCERO));
    on("txtSuc", e, p("VALIDA-SUCURSAL", &FRMFACTURA::VALIDA_SUCURSAL));
    on("txtVen", e, p("VALIDA-VENDEDOR", &FRMFACTURA::VALIDA_VENDEDOR));
    on("Txtzon", e, p("VALIDA-ZONA", &FRMFACTURA::VALIDA_ZONA));
  }
  on("TxtProy", Event::LostFocus, p("VALIDA-PROYECTO", &FRMFACTURA::VALIDA_PROYECTO));

  // Lines
  on("TxtCod", Event::GotFocus, foco("ART"));
  on("TxtCod", Event::Change, [this] { lkTextoCadena().texto = text("TxtCod").text(); });
  on("TxtCod", Event::KeyUp, pa("codigoTecla", &FRMFACTURA::codigoTecla));
  // Leaving the box gives the shared text its code again (another form may
  // have written it since); a blank box checks nothing. Enter checks
  // whatever it holds.
  on("TxtCod", Event::LostFocus, [this] {
    lkTextoCadena().texto = text("TxtCod").text();
    if (!common::enBlanco(text("TxtCod").text()))
      unaVez("VALIDA-ARTICULO", [this] { VALIDA_ARTICULO(); });
  });
  on("TxtCod", Event::Return, p("VALIDA-ARTICULO", &FRMFACTURA::VALIDA_ARTICULO));
  on("TxtBod", Event::GotFocus, [this] {
    // An empty box takes the warehouse last checked, shown from a grid line
    // or taken from the branch.
    if (text("TxtBod").value().isZero()) text("TxtBod").setValue(st.bodegaOfrecida);
    focoEncabezado("BOD");
  });
  on("TxtBod", Event::LostFocus, [this] {
    if (!common::enBlanco(text("TxtBod").text()))
      unaVez("VALIDA-BODEGA", [this] { VALIDA_BODEGA(); });
  });
  on("TxtBod", Event::Return, p("VALIDA-BODEGA", &FRMFACTURA::VALIDA_BODEGA));
  on("TxtCantidad", Event::Return, p("TOTALIZAR-PRODUCTO", &FRMFACTURA::lineaCantidad));
  // A price typed and left by Tab or the mouse is taken as Enter takes it:
  // the line is added at the price its box shows, not at the one it came with.
  auto precioAlEntrar = std::make_shared<std::string>();
  on("TxtValUni", Event::GotFocus, [this, precioAlEntrar] {
    st.campo = "LP";
    *precioAlEntrar = text("TxtValUni").text();
  });
  on("TxtCosUni", Event::GotFocus, [this] { st.campo = "LP"; });
  on("TxtValUni", Event::Return, [this, precioAlEntrar] {
    unaVez("TOTALIZAR-PRODUCTO", [this] { lineaPrecio(false); });
    *precioAlEntrar = text("TxtValUni").text();
  });
  on("TxtValUni", Event::LostFocus, [this, precioAlEntrar] {
    if (text("TxtValUni").text() != *precioAlEntrar)
      unaVez("TOTALIZAR-PRODUCTO", [this] { lineaPrecio(false); });
  });
  on("TxtValUni4", Event::Return,
     [this] { unaVez("TOTALIZAR-PRODUCTO", [this] { lineaPrecio(true); }); });
  on("TxtPorDesc", Event::GotFocus, [this] {
    if (common::enBlanco(text("TxtPorDesc").text())) text("TxtPorDesc").setText("0");
  });
  on("TxtPorDesc", Event::Return, p("lineaPorDescuento", &FRMFACTURA::lineaPorDescuento));
  on("TxtValDesc", Event::Return, p("lineaValorDescuento", &FRMFACTURA::lineaValorDescuento));
  on("MnuDesc", Event::Click, p("habilitarDescuento", &FRMFACTURA::habilitarDescuento));
  on("MnuLista", Event::Click, p("lineaListaPrecios", &FRMFACTURA::lineaListaPrecios));
  // A line button acts as it takes the focus, so Tab or a click that reaches
  // it adds, changes or removes the line once. The window gives the button
  // the focus as the mouse goes down; the click, as the mouse comes up, gives
  // it back to a button whose procedure moved it on: that second arrival is
  // the same click's and does nothing.
  for (const auto& [boton, nombre, fn] :
       {std::tuple{"CMDADD", "ADICIONAR-REGISTRO", &FRMFACTURA::ADICIONAR_REGISTRO},
        {"CMDMOD", "MODIFICAR-REGISTRO", &FRMFACTURA::MODIFICAR_REGISTRO},
        {"CMDRET", "ELIMINAR-REGISTRO-TABMOV", &FRMFACTURA::ELIMINAR_REGISTRO_TABMOV}}) {
    on(boton, Event::GotFocus, [this, b = std::string(boton), accion = p(nombre, fn)] {
      if (std::exchange(botonSoltado_, {}) != b) accion();
    });
    on(boton, Event::MouseUp, [this, boton] { botonSoltado_ = boton; });
    on(boton, Event::Click, [this] { botonSoltado_.clear(); });
  }
  on("TABMOV", Event::RowColChange, p("MOSTRAR-DATOS-DETALLE", &FRMFACTURA::MOSTRAR_DATOS_DETALLE));
  on("TABMOV", Event::BeforeEdit, &FRMFACTURA::antesDeEditarFila);
  on("TABMOV", Event::AfterEdit, pa("TOTALIZAR-PRODUCTO-ROW", &FRMFACTURA::despuesDeEditarFila));

  // Totals and payments
  on("TxtTOTAL", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight) popupMenu("MenuPop");
  });
  on("MnuDesFac", Event::Click, p("APLICAR-DESCUENTO-FACTURA", &FRMFACTURA::descuentoFactura));
  on("MnuDesCond", Event::Click, p("descuentoCondicionado", &FRMFACTURA::descuentoCondicionado));
  on("VSFPago", Event::BeforeEdit, pa("pagoAntesEditar", &FRMFACTURA::pagoAntesEditar));
  on("VSFPago", Event::ListClosed, pa("pagoCerrarLista", &FRMFACTURA::pagoCerrarLista));
  on("VSFPago", Event::ValidateEdit, pa("pagoValidar", &FRMFACTURA::pagoValidar));
  on("VSFPago", Event::AfterEdit, pa("pagoDespuesEditar", &FRMFACTURA::pagoDespuesEditar));
  for (Event e : {Event::RowColChange, Event::LostFocus})
    on("VSFPago", e, p("TOTALIZAR-PAGOS", &FRMFACTURA::pagoCambioCelda));
  on("VSFPago", Event::KeyUp, pa("pagoTecla", &FRMFACTURA::pagoTecla));
  on("CmdFinanciar", Event::Click, p("financiar", &FRMFACTURA::financiar));
  // The switches set their flags only (the withholdings' is its box); the
  // next totalling takes them.
  for (Event e : {Event::Click, Event::MouseUp, Event::KeyUp})
    on("ChkEnteros", e, [this] { st.redondeo = check("ChkEnteros").value() == 1 ? 1 : 0; });
  on("ChkExcluido", Event::Click,
     [this] { unaVez("contratosExcluidos", [this] { contratosExcluidos(); }); });

  // Dialogs called by name
  on("CMDENTA", Event::Click, p("datosEntrega", &FRMFACTURA::datosEntrega));
  on("CMDLEGALIZA", Event::Click, p("cargarDocumentoPrevio", &FRMFACTURA::cargarDocumentoPrevio));
  on("CMDSUMAREM", Event::Click, p("cargarGrupoRemisiones", &FRMFACTURA::cargarGrupoRemisiones));
  on("CMDZELQUOR", Event::Click, p("cargarOrdenesTrabajo", &FRMFACTURA::cargarOrdenesTrabajo));
  on("CMDQUORVANTIS", Event::Click, [this] { common::callForm(*this, "FRMQUORVANTIS"); });
}

void FRMFACTURA::CARGAR_MANDANTES() {
  captura::cargarMandantes(*this, conexion_, "cbomandante", "TABMOV", 26);
}

std::uint64_t FRMFACTURA::mandanteElegido() const {
  const ComboBox& c = combo("cbomandante");
  if (c.listIndex() < 0) return 0;
  const std::string item = c.code(c.listIndex());
  return static_cast<std::uint64_t>(
      Decimal::parse(common::posiciones(item, 101, 18)).value_or(0).toInt64());
}

void FRMFACTURA::antesDeEditarFila(EventArgs& a) {
  captura::antesDeEditarViajes(grid("TABMOV"), a);
}

void FRMFACTURA::despuesDeEditarFila(EventArgs& a) {
  if (!captura::editableViajes(a.row, a.col)) return;
  if (grid("TABMOV").value(a.row, 5).truncate(3).isZero()) return;
  TOTALIZAR_PRODUCTO_ROW(a.row);
}

// The edited row worked out from its own cells: its old share out of the
// preview, the new total and cost in the row and its share back in, the
// totals, and last its work row (serials and lots kept).
void FRMFACTURA::TOTALIZAR_PRODUCTO_ROW(int r) {
  Grid& g = grid("TABMOV");
  g.setRow(r);
  RETIRAR_DE_TABCTB();
  linea::Editada e;
  e.cantidad = g.value(r, 5).truncate(3);
  e.valoru = g.value(r, 7).abs().truncate(4);
  e.comenta = common::primeros(g.textMatrix(r, 15), 1500);
  e.comenta.erase(e.comenta.find_last_not_of(' ') + 1);
  if (g.value(r, 28).abs().toInt64() % 10 != 0) {
    g.setTextMatrix(r, 27, g.textMatrix(r, 26));
    e.mandante =
        static_cast<std::uint64_t>(g.value(r, 27).abs().toInt64() % 1'000'000'000'000'000'000LL);
  }
  const auto [total, base] =
      filaEditada(e.cantidad, e.valoru, g.value(r, 9), g.value(r, 20).toInt64() % 10 != 0);
  e.valort = total;
  e.baseimp = base;
  g.setValue(r, 12, total);
  // The cost the preview posts follows the quantity, as the work row's does.
  g.setValue(r, 19, g.value(r, 18).mul(e.cantidad.abs(), Decimal::kScale).round(2));
  ADICIONAR_A_TABCTB();
  TOTALIZAR_COMPROBANTE();
  const long long idDet = g.value(r, 16).abs().toInt64() % 100'000'000'000LL;
  if (idDet <= 0) return;
  try {
    linea::reescribirEditada(conexion_, tmpId(), idDet, e);
  } catch (const data::DbError& ex) {
    common::reportDbError("TOTALIZAR-PRODUCTO-ROW", ex);
  }
}

}  // namespace teskal::sales
