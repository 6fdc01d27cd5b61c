// What the order capture of the sales browser adds to FRMPEDIDO2's: the zone
// and project boxes with their checks, the totals grid of the tax engine,
// the grid's quantity, unit value and "Otros" cells, the active keep-alive
// and the measures row of a line never added.
#include "sales/pedido/frmpedido.h"

#include <string>
#include <string_view>
#include <tuple>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/pedido/pedido_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

using common::cortar;

}  // namespace

FRMPEDIDO::FRMPEDIDO() : FRMPEDIDO2("FRMPEDIDO") {
  lineasDeRutina_ = true;
  busquedaDaAno_ = true;
  controlesPedido();
  eventosPedido();
}

void FRMPEDIDO::controlesPedido() {
  // The numbering box and the change button are shown here, both disabled.
  check("ChkNumAuto").setVisible(true);
  pictureButton("CMDMOD").setVisible(true);
  // The customer's address, telephone and city under its name, its e-mail
  // under the branch.
  for (auto [etiqueta, caption, valor, caja] :
       {std::tuple{"LBL-DIRCLI", "Dirección", "LblDIRTEXT", Rect{24, 182, 200, 14}},
        {"LBL-TELCLI", "Tel.", "LblTELTEXT", Rect{232, 182, 100, 14}},
        {"LBL-CIUCLI", "Ciudad", "LblCIUTEXT", Rect{340, 182, 250, 14}},
        {"LBL-email1", "Email", "Lblemail", Rect{456, 198, 250, 14}}}) {
    const int rotulo = static_cast<int>(std::string_view(caption).size()) * 7 + 4;
    add<Label>(etiqueta, {caja.left, caja.top, rotulo, caja.height}).setCaption(caption);
    add<Label>(valor, {caja.left + rotulo, caja.top, caja.width - rotulo, caja.height});
  }
  add<Label>("Lblzona", {720, 142, 60, 14}).setCaption("Zona");
  auto& zona = add<TextBox>("Txtzon", {720, 158, 50, 21});
  zona.setToolTip("Identificación de la Zona de Venta. Presione <F7> para buscar.");
  add<Label>("LblNomZon", {774, 161, 140, 16});
  text("TxtConcepto").setRect({24, 214, 240, 21});
  add<Label>("LblProy", {272, 198, 80, 14}).setCaption("Proyecto");
  auto& proyecto = add<TextBox>("TxtProy", {272, 214, 50, 21});
  proyecto.setToolTip("Identificación del Proyecto. Presione <F7> para buscar.");
  add<Label>("LblNomProy", {326, 217, 128, 16});

  label("CmStatic2").setCaption("Datos del Adquiriente");
  add<Label>("CmStatic7", {456, 124, 200, 16}).setCaption("Datos Generales");

  // Only quantity and unit value are typed over; "Otros" opens the
  // production data of the line, which "si otros ped" marks.
  Grid& g = grid("TABMOV");
  g.setCols(18);
  g.setColWidth(7, 7950);
  for (int c = 8; c <= 15; ++c) g.setColHidden(c, true);  // the line's work values
  g.setHeader(16, "Otros");
  g.setColWidth(16, 960);
  g.setColAlignment(16, Align::Center);
  g.setHeader(17, "si otros ped");
  g.setColWidth(17, 960);
  g.setColType(17, Grid::ColType::CheckBox);
  g.setEditable(true);
  for (int c = 0; c < 18; ++c) g.setColEditable(c, c == 2 || c == 3 || c == 16);

  // The totals are the engine's rows; the boxes stay for the save.
  for (const char* n : {"TXTSUBTOT", "TXTTOTIVA", "TxtTOTAL"}) text(n).setVisible(false);
  for (const char* n : {"LBL-SUBTOT", "LBL-TOTIVA", "LBL-TOTAL"}) label(n).setVisible(false);
  label("CmStatic4").setRect({446, 546, 300, 16});
  control("CmShape4").setRect({440, 542, 475, 152});
  label("CmStatic4").setCaption("TOTALES DEL PEDIDO");
  auto& t = add<Grid>("VSFlexTotal", {446, 564, 460, 124});
  t.setCols(6);
  t.setRows(1);
  t.setEditable(false);
  const struct {
    const char *titulo, *formato;
    int ancho;
  } columnas[] = {{"", "", 2040},       {"Moneda", "", 780},
                  {"Cod Imp", "", 720}, {"Base Impuesto", "#,###.##", 1485},
                  {"%", "", 735},       {"Valor Total", "Currency", 2475}};
  for (int c = 0; c < 6; ++c) {
    t.setHeader(c, columnas[c].titulo);
    t.setColWidth(c, columnas[c].ancho);
    if (*columnas[c].formato) t.setColFormat(c, columnas[c].formato);
  }
  t.setColHidden(1, true);

  // The tab order, ahead of every control not in it.
  int orden = -1000;
  for (const char* c :
       {"CboCom",      "TxtNum",    "TXTANO",      "TXTMES",      "TXTDIA",      "TxtIDProvee",
        "txtSuc",      "TxtProy",   "txtVen",      "Txtzon",      "CMDLEGALIZA", "CMDQUORVANTIS",
        "TxtConcepto", "CMDENTA",   "TxtCod",      "TxtCantidad", "TxtCosUni",   "TxtCodIva",
        "TxtPorIva",   "TxtValor",  "TxtConc",     "CMDADD",      "TABMOV",      "CMDMOD",
        "CMDRET",      "TxtTmpId",  "ChkNumAuto",  "TxtDate",     "LstBorrar",   "CMD-SALVAR",
        "TxtElaboro",  "TxtReviso", "TxtAprobo",   "txtIncIva",   "VSFPago",     "TxtCodInc",
        "TxtPorInc",   "txtIncInc", "ChkExcluido", "VSFlexTotal"})
    control(c).setTabIndex(orden++);
}

void FRMPEDIDO::eventosPedido() {
  on(Event::Closed, &FRMPEDIDO::cerrar);
  // It would copy the header comment only under a field kind no box of this
  // form sets: it does nothing.
  on("MnuCZ", Event::Click, [] {});
  // Branch, seller, zone and project are checked on Enter only.
  for (auto [caja, campo] :
       {std::pair{"txtSuc", "SUC"}, {"txtVen", "VEN"}, {"Txtzon", "ZON"}, {"TxtProy", "PROY"}}) {
    on(caja, Event::GotFocus, [this, c = std::string(campo)] { campo_ = c; });
    on(caja, Event::LostFocus, [] {});
  }
  on("txtSuc", Event::Return, &FRMPEDIDO::VALIDA_SUCURSAL);
  on("txtVen", Event::Return, &FRMPEDIDO::VALIDA_VENDEDOR);
  on("Txtzon", Event::Return, &FRMPEDIDO::VALIDA_ZONA);
  on("TxtProy", Event::Return, &FRMPEDIDO::VALIDA_PROYECTO);
  on("TABMOV", Event::BeforeEdit, &FRMPEDIDO::antesDeEditar);
  on("TABMOV", Event::AfterEdit, &FRMPEDIDO::despuesDeEditar);
  // The Delete key recomputes the totals after the removal, whatever it did;
  // the removal button leaves them as they stand.
  on("TABMOV", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode != 46) return;
    ELIMINAR_REGISTRO_TABMOV();
    TOTALIZAR_COMPROBANTE();
  });
}

// A code typed after the last product check (or never checked) would take
// the price and taxes of another product.
bool FRMPEDIDO::chequearLinea(linea::FilaTmp& f) {
  const std::string codigo = cortar(text("TxtCod").text(), 20);
  if (!codigo.empty() && codigo != validado_) {
    msgBox("Debe validar el producto", kTituloCaptura, mb::kCritical);
    text("TxtCod").setFocus();
    return false;
  }
  return FRMPEDIDO2::chequearLinea(f);
}

// The customer's name, price list and data shown; its branch, seller and
// zone put in their boxes, unchecked until each box is confirmed.
void FRMPEDIDO::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  nit = text("TxtIDProvee").value().abs().truncate(0);
  TERCERO_VAL_T t;
  t.pide_vendedor = "N";
  if (!common::cabecera::validarTercero(*this, "TxtIDProvee", nit, t)) return;
  dirCliente_ = t.TER_DIR.trimmed();
  telCliente_ = t.TER_TEL.trimmed();
  ciuCliente_ = t.mun_nombre.trimmed();
  label("LblLpNum").setCaption(std::to_string(t.TER_LPRECIO.value()));
  label("LblDIRTEXT").setCaption(dirCliente_);
  label("LblTELTEXT").setCaption(telCliente_);
  label("LblCIUTEXT").setCaption(ciuCliente_);
  label("Lblemail").setCaption(t.TER_EMAIL.trimmed());
  text("txtSuc").setText(t.TER_SUC.trimmed());
  text("txtVen").setValue(static_cast<long long>(t.TER_VENDEDOR.value()));
  text("Txtzon").setText(t.TER_ZON.trimmed());
}

void FRMPEDIDO::VALIDA_ZONA() {
  if (campo_ != "ZON") return;
  ZONA_VAL_T z;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALZON(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo,
         records::Text<5>(text("Txtzon").text()), z, valido, mensaje);
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("Txtzon").setFocus();
    return;
  }
  label("LblNomZon").setCaption(z.nombre.trimmed());
  // The zone has no price list: a branch checked in this capture gives it.
  if (lpSucursal_ >= 0 && Decimal::parse(label("LblLpNum").caption()).value_or(Decimal(0)).isZero())
    label("LblLpNum").setCaption(std::to_string(lpSucursal_));
}

void FRMPEDIDO::VALIDA_PROYECTO() {
  if (campo_ != "PROY") return;
  PROYECTO_VAL_T p;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALPROY(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo,
          records::Text<5>(text("TxtProy").text()), p, valido, mensaje);
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtProy").setFocus();
    return;
  }
  label("LblNomProy").setCaption(p.nombre.trimmed());
}

void FRMPEDIDO::antesDeEditar(EventArgs& e) {
  if (e.row <= 0 || (e.col != 2 && e.col != 3 && e.col != 16)) {
    e.cancel = true;
    return;
  }
  const Grid& g = grid("TABMOV");
  cantidadAntes_ = g.textMatrix(e.row, 2);
  unitarioAntes_ = g.textMatrix(e.row, 3);
  // The toolkit's one event before an edit stands for the start of it too:
  // "Otros" opens the production data, and its cell then takes the edit.
  if (e.col == 16) otrosDatos(e.row);
}

// The production data of a grid line, for a product whose family asks for it.
void FRMPEDIDO::otrosDatos(int fila) {
  Grid& g = grid("TABMOV");
  records::Text<20> codigo(g.textMatrix(fila, 1));
  records::Text<500> resultado;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  try {
    VALART(records::Text<3>("INV"), conexion_, linkageEmpresa().codigo, codigo, resultado, valido,
           mensaje);
  } catch (const data::DbError& e) {
    common::reportDbError("VALART", e);
    return;
  }
  if (valido.str() == "N") return;
  ARTICULO_VAL_T a;
  a.assign(resultado.str());
  if (a.otros_ped.value() != 1) return;
  g.setValue(fila, 17, Decimal(1));
  auto& o = lkOtrosPed();
  o.producto = codigo.trimmed();
  o.familia = a.art_fam.trimmed();
  auto& l = lkLote();
  l.tmpId = static_cast<unsigned long long>(tmpId() % 10'000'000'000LL);
  l.idDet = static_cast<unsigned long long>(g.value(fila, 8).abs().toInt64() % 10'000'000'000LL);
  common::callForm(*this, "FRMPEDIDOP1");
}

// A changed quantity or unit value: the line's quantity, unit value and
// total written to its work row with the base the totals and the save take
// its taxes from (a base left as it was would tax the old value), then the
// order's totals again.
void FRMPEDIDO::despuesDeEditar(EventArgs& e) {
  Grid& g = grid("TABMOV");
  const int r = e.row;
  const Decimal cantidad = g.value(r, 2).abs().truncate(3);
  const Decimal unitario = g.value(r, 3).abs().truncate(2);
  const Decimal valor = valorLinea(cantidad, unitario);
  const BaseImpuesto b =
      baseImpuesto(valor, g.value(r, 5), static_cast<int>(g.value(r, 10).toInt64()), g.value(r, 14),
                   static_cast<int>(g.value(r, 15).toInt64()));
  try {
    conexion_.execute(
        "UPDATE tmp_detalle_inv SET tmp_cantidad = ?, tmp_cosuni = ?, tmp_total = ?, "
        "tmp_baseimp = ? WHERE tmp_id_det = ? AND tmp_id = ?",
        {cantidad, unitario, valor, b.base, g.value(r, 8).abs().toInt64() % 100'000'000'000LL,
         tmpId()});
  } catch (const data::DbError& err) {
    common::reportDbError("TABMOV-AfterEdit", err);
    g.setTextMatrix(r, 2, cantidadAntes_);
    g.setTextMatrix(r, 3, unitarioAntes_);
    return;
  }
  g.setValue(r, 6, valor);
  TOTALIZAR_COMPROBANTE();
}

// A line added is totalled again with the rest; a line removed is not.
void FRMPEDIDO::TOTALIZAR_COMPROBANTE(const Decimal&, const Decimal&, int, const Decimal&, int,
                                      int signo) {
  if (signo > 0) TOTALIZAR_COMPROBANTE();
}

// The engine's rows as they come and "TOTAL DOCUMENTO"; a failure leaves the
// rows already shown and no total row.
void FRMPEDIDO::TOTALIZAR_COMPROBANTE() {
  Grid& t = grid("VSFlexTotal");
  t.setRows(1);
  Decimal total;
  try {
    // Every row the order's totals give is shown and summed.
    data::Recordset rs(conexion_, "CALL sp_totales_tmpven(?, ?, ?, 'I', 'P', 0, 0, 0)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        std::stoll(fecha_.substr(0, 4)), tmpId()});
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = t.rows();
      t.setRows(fila + 1);
      t.setTextMatrix(fila, 0, rs["tmp_tipotot"].str());
      t.setTextMatrix(fila, 2, rs["tmp_codimp"].str());
      t.setValue(fila, 4, rs["tmp_porimp"].decimal());
      t.setValue(fila, 3, rs["tmp_baseimp"].decimal());
      const Decimal valor = rs["tmp_valor"].decimal().truncate(2);
      t.setValue(fila, 5, valor);
      total += valor;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("TOTALIZAR-COMPROBANTE", e);
    return;
  }
  const int fila = t.rows();
  t.setRows(fila + 1);
  t.setTextMatrix(fila, 0, "TOTAL DOCUMENTO");
  t.setValue(fila, 5, total);
}

}  // namespace teskal::sales
