// The issue capture form's controls and the map of their events.
#include "stock/salidas/frmsalida.h"

#include "common/comprobante/comprobante_capturado.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"

namespace teskal::stock {

using namespace forms;

namespace {

// The order of purchase or transfer, hidden until a type asks for it.
constexpr Caja kOrden[] = {{"LblOdc",
                            "No. Orden C/T",
                            "txtOdc",
                            "",
                            "Orden de compra o de traslado de productos",
                            {456, 214, 120, 21}}};

}  // namespace

// The pickers leave their picks in tmp_sel_ser and tmp_sel_lot.
FRMSALIDA::FRMSALIDA()
    : CapturaMovimiento("FRMSALIDA", "Captura Otras Salidas de Inventario", "sal",
                        {"tmp_sel_ser", "tmp_sel", nullptr}) {
  // The controls come first, because eventos and the later setup steps look them up by name.
  controles();
  controlesLinea();
  rejillasMovimiento(*this);
  eventos();
}

void FRMSALIDA::controles() {
  // Copying an earlier or a header datum, the due date and the balance
  // query have no work in this form: the items are there and do nothing.
  constexpr common::ItemMenu kEdicion[] = {{"MnuCV", "&Copiar Dato Anterior", 'V', shift::kCtrl},
                                           {"MnuCZ", "Copiar Dato de Cabecera", 'Z', shift::kCtrl},
                                           {"MnuVence", "Calcular Vencimiento", 'D', shift::kCtrl},
                                           {"MnuSaldo", "Consulta Saldo", vk::kF10}};
  barraCaptura(*this, kEdicion);
  // The save button carries its caption beside its tool tip, wide
  // enough to show it whole.
  pictureButton("CMD-SALVAR").setCaption("Actualizar Tablas");
  // Must follow barraCaptura, after which the save button can be looked up by name.
  pictureButton("CMD-SALVAR").setRect({3, 3, 110, 42});
  cajasComprobante(*this);

  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos de Destino");
  cajasTerceroYOrganizacion(*this);
  cajas(*this, kOrden);
  add<Label>("LblNomProvee", {160, 161, 290, 16});
  for (auto [n, x] : {std::pair{"LblNomSuc", 456}, {"LblNomCen", 530}, {"LblNomProy", 604}})
    add<Label>(n, {x, 182, 70, 14});
  // The order's label and box are made by the table above like the others, then hidden as a pair;
  // showing one later means showing both.
  for (const char* n : {"LblOdc", "txtOdc"}) control(n).setVisible(false);
  add<CheckBox>("chkcombod", {700, 214, 100, 18}).setCaption("Documentos");
  check("chkcombod").setVisible(false);
  // Made hidden, like the check box before it; its click, wired in eventos, leads to datosEntrega.
  auto& entrega = add<PictureButton>("CMDENTA", {600, 196, 44, 40});
  entrega.setPictures(common::picture("imprimir.png"));
  entrega.setToolTip("Información adicional para la entrega de la mercancía");
  entrega.setVisible(false);

  cajasContablesMovimiento(*this);

  constexpr const char* kKit[] = {"TxtKit"};
  cajasDeTrabajo(*this, kKit);
  text("TxtDate").setText("2024/04/01");
  timer("KeepAlive");
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);
}

void FRMSALIDA::controlesLinea() {
  cajasLineaMovimiento(*this, "Costo unitario de compra");
  // The sale values take the cost boxes' places in a consignment delivery.
  for (auto [n, pista, mascara] :
       {std::tuple{"TxtValUni", "Valor unitario de venta antes de IVA", "zzz,zzz,zzz,zz9.99"},
        {"TxtTotalVen", "", "zz,zzz,zzz,zzz,zz9.99"}}) {
    auto& t = add<TextBox>(n, {100, 100, 110, 21});
    t.setNumeric(mascara);
    t.setAlignment(Align::Right);
    if (*pista) t.setToolTip(pista);
    t.setValue(0);
    t.setVisible(false);
  }
  text("TxtTotalVen").setLeft(3000);
  add<Label>("LBL-TER2", {576, 296, 30, 14}).setCaption("Sal.");
  add<Label>("LblSalArt", {606, 296, 90, 14}).setNumeric("ZZZZZZZZ9.99");
  label("LblSalArt").setCaption("0.00");
  add<Label>("LblUniArt", {700, 296, 70, 14});  // the check leaves it blank
  botonesLinea(*this, 776, 252, 46);
  totalesMovimiento(*this, "Total Costo Salida");
}

// Leaving a box and pressing Return are wired separately because they differ on blanks: leaving an
// empty product or warehouse box checks nothing, so the user can move through the line, while
// Return always runs the check.
void FRMSALIDA::eventos() {
  eventosCabecera();
  // Skips the demand for a number when a change has already made it and moved the focus here;
  // without the flag the user would be told twice.
  on("TxtNum", Event::LostFocus, [this] {
    if (!numeroAvisado_) common::exigirNumero(*this);
  });
  on(Event::Opened, &FRMSALIDA::abrir);
  on("CboCom", Event::SelChange, &FRMSALIDA::tipoElegido);
  // The same box takes a third party or a warehouse, so tipo_ is read when the event fires, not
  // when it is wired. With any other destino neither check runs. VALIDA_BODEGA also serves the
  // line's own TxtBod.
  for (Event e : {Event::LostFocus, Event::Return})
    on("TxtIDProvee", e, [this] {
      if (tipo_.destino == "Nit") VALIDA_TERCERO();
      if (tipo_.destino == "Bodega") VALIDA_BODEGA();
    });
  on("CMDENTA", Event::Click, &FRMSALIDA::datosEntrega);

  on("TxtCod", Event::LostFocus, [this] {
    // The text goes through a 20-character record field, so a box holding only spaces counts as
    // blank too.
    if (!records::Text<20>(text("TxtCod").text()).isBlank()) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMSALIDA::VALIDA_ARTICULO);
  on("TxtBod", Event::GotFocus, [this] { enfocado("BOD"); });
  on("TxtBod", Event::LostFocus, [this] {
    if (!records::Text<4>(text("TxtBod").text()).isBlank()) VALIDA_BODEGA();
  });
  on("TxtBod", Event::Return, &FRMSALIDA::VALIDA_BODEGA);
  for (const char* n : {"TxtCantidad", "TxtCosUni", "TxtValUni"})
    on(n, Event::Return, &FRMSALIDA::TOTALIZAR_PRODUCTO);
  // This list is wider than the Return one above: TxtBod and TxtConc can also finish a line from
  // the keyboard, though Return in them does not total it.
  for (const char* n : {"TxtCantidad", "TxtCosUni", "TxtBod", "TxtValUni", "TxtConc"})
    on(n, Event::KeyUp, &FRMSALIDA::teclaFinal);
  // The handlers are matched by position: add, modify, remove, then the two that show a row's
  // data. Swapping two of them would still compile and would run the wrong action.
  eventosLinea(*this,
               {[this] { ADICIONAR_REGISTRO(); }, [this] { MODIFICAR_REGISTRO(); },
                [this] { retirarRegistro("Debe seleccionar un registro para eliminar", true); },
                [this] { MOSTRAR_CAMPOS_ROW(); }, [this] { MOSTRAR_DATOS_DETALLE(); }});
}

// Finishes the line without leaving the box, reacting to key code 35 alone. The enabled button
// decides the action: add when CMDADD is enabled, otherwise modify when CMDMOD is, and nothing
// when both are disabled. Code that switches these buttons therefore steers the keyboard as well.
void FRMSALIDA::teclaFinal(EventArgs& e) {
  if (e.keyCode != 35) return;
  if (pictureButton("CMDADD").enabled())
    ADICIONAR_REGISTRO();
  else if (pictureButton("CMDMOD").enabled())
    MODIFICAR_REGISTRO();
}

}  // namespace teskal::stock
