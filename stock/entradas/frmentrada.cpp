// The receipt capture form's controls and the map of their events.
#include "stock/entradas/frmentrada.h"

#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"

namespace teskal::stock {

using namespace forms;

// The receipt's dialogs leave serials and typed lots under the entry's key,
// and a label's lot in tmp_sel_lot.
FRMENTRADA::FRMENTRADA()
    : CapturaMovimiento("FRMENTRADA", "Captura Otras Entradas al Inventario", "ent",
                        {"tmp_captura_ser", "tmp_tabla", "tmp_captura_lot"}) {
  columnas_ = kColumnasEntrada;
  controles();
  controlesLinea();
  rejillasEntrada(*this);
  eventos();
}

void FRMENTRADA::controles() {
  // Copying an earlier or a header datum and the due date have no work in
  // this form: the items are there and do nothing.
  constexpr common::ItemMenu kEdicion[] = {{"MnuCV", "&Copiar Dato Anterior", 'V', shift::kCtrl},
                                           {"MnuCZ", "Copiar Dato de Cabecera", 'Z', shift::kCtrl},
                                           {"MnuVence", "Calcular Vencimiento", 'D', shift::kCtrl}};
  barraCaptura(*this, kEdicion);
  auto& importa = add<PictureButton>("CMD-IMPORTA", {48, 3, 70, 42});
  importa.setCaption("Importar");
  importa.setToolTip("Importar registros");
  cajasComprobante(*this);

  // The frames around the identification, the general data, the lines and
  // each signature, drawn beneath their controls.
  shape("CmShape1").setRect({8, 56, 907, 64});
  for (auto [n, r] : {std::pair{"CmShape2", Rect{8, 122, 664, 114}},
                      {"CmShape3", Rect{8, 236, 907, 300}},
                      {"CmShape6", Rect{18, 694, 146, 44}},
                      {"CmShape7", Rect{164, 694, 146, 44}},
                      {"CmShape8", Rect{310, 694, 146, 44}}})
    add<Shape>(n, r);
  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Información General");
  cajasTerceroYOrganizacion(*this);
  add<Label>("LblNomProvee", {160, 161, 290, 16});
  for (auto [n, x] : {std::pair{"LblNomSuc", 456}, {"LblNomCen", 530}, {"LblNomProy", 604}})
    add<Label>(n, {x, 182, 70, 14});
  // Whether the origin warehouse keeps documents of its own (no counterpart):
  // the origin's check sets it from its master, and the user may tick or
  // clear it before the save reads it.
  add<CheckBox>("ChkComBod", {124, 14, 100, 18}).setCaption("Documentos");

  cajasContablesMovimiento(*this);

  cajasDeTrabajo(*this);
  // The receipt shows its row labels on the lines frame's title line.
  for (auto [n, x] : {std::pair{"LblRow", 240}, {"LblRowEdit", 320}, {"LblIdDet", 400}}) {
    label(n).setRect({x, 238, 70, 16});
    label(n).setVisible(true);
  }
  text("TxtDate").setText("2024/04/01");
  timer("KeepAlive");
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);
}

void FRMENTRADA::controlesLinea() {
  cajasLineaMovimiento(*this, "Costo unitario de compra");
  // The entry row stands right over the grid, each box over the column it
  // fills (the product's kinds over "I", "S" and "L", shown, never typed:
  // the product check sets them); the names go above it.
  static constexpr struct {
    const char* caja;
    int left, width;
  } kSobreColumnas[] = {{"TxtCod", 47, 120},    {"TxtTipo", 167, 14},     {"TxtSerie", 181, 14},
                        {"TxtLote", 195, 14},   {"TxtCantidad", 209, 80}, {"TxtCosUni", 289, 93},
                        {"TxtValor", 382, 137}, {"TxtBod", 519, 33},      {"TxtConc", 552, 267}};
  for (const auto& c : kSobreColumnas) control(c.caja).setRect({c.left, 300, c.width, 21});
  for (const char* n : {"TxtTipo", "TxtSerie", "TxtLote"}) {
    text(n).setVisible(true);
    text(n).setReadOnly(true);
    text(n).setTabStop(false);
  }
  label("LBL-CTA").setRect({24, 270, 80, 14});
  label("LblNomArt").setRect({104, 270, 240, 14});
  label("LBL-TER1").setCaption("Nom.Bodega");
  label("LBL-TER1").setRect({348, 270, 72, 14});
  label("LblNomBod").setRect({420, 270, 190, 14});
  add<Label>("LblUniArt", {620, 270, 90, 14});
  botonesLinea(*this, 862, 322, 0, 46);
  totalEntrada(*this);
}

void FRMENTRADA::eventos() {
  eventosCabecera();
  on(Event::Opened, &FRMENTRADA::abrir);
  on("CboCom", Event::SelChange, &FRMENTRADA::tipoElegido);
  on("TxtIDProvee", Event::LostFocus, [this] {
    if (tipo_.destino == "Nit") VALIDA_TERCERO();
    if (tipo_.destino == "Bodega") VALIDA_BODEGA();
  });
  // The origin warehouse is checked when the box is left.
  on("TxtIDProvee", Event::Return, &FRMENTRADA::VALIDA_TERCERO);
  on("CMD-IMPORTA", Event::Click, &FRMENTRADA::importar);

  on("TxtCod", Event::LostFocus, [this] {
    if (!records::Text<20>(text("TxtCod").text()).isBlank()) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMENTRADA::VALIDA_ARTICULO);
  on("TxtBod", Event::GotFocus, [this] {
    if (text("TxtBod").value().isZero()) text("TxtBod").setText(linkageDefaultInv().bodega.str());
    enfocado("BOD");
  });
  on("TxtBod", Event::LostFocus, [this] {
    if (!records::Text<4>(text("TxtBod").text()).isBlank()) VALIDA_BODEGA();
  });
  on("TxtBod", Event::Return, &FRMENTRADA::VALIDA_BODEGA);
  for (const char* n : {"TxtCantidad", "TxtCosUni"})
    on(n, Event::Return, &FRMENTRADA::TOTALIZAR_PRODUCTO);
  for (const char* n : {"TxtCantidad", "TxtCosUni", "TxtValor", "TxtBod", "TxtConc"})
    on(n, Event::KeyUp, &FRMENTRADA::teclaFinal);
  eventosLinea(
      *this,
      {[this] { ADICIONAR_REGISTRO(); }, [this] { MODIFICAR_REGISTRO(); },
       [this] { retirarRegistro("Debe seleccionar un registro de la lista para eliminar", false); },
       [this] { MOSTRAR_CAMPOS_ROW(); }, [this] { MOSTRAR_DATOS_DETALLE(); }});
}

// End accepts the line in every entry box; Insert too in the quantity, cost
// and warehouse boxes.
void FRMENTRADA::teclaFinal(EventArgs& e) {
  const std::string caja = e.control ? e.control->name() : "";
  const bool insertar = caja == "TxtCantidad" || caja == "TxtCosUni" || caja == "TxtBod";
  if (e.keyCode != 35 && !(insertar && e.keyCode == 45)) return;
  if (pictureButton("CMDADD").enabled())
    ADICIONAR_REGISTRO();
  else if (pictureButton("CMDMOD").enabled())
    MODIFICAR_REGISTRO();
}

}  // namespace teskal::stock
