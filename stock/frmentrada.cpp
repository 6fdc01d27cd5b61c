// The receipt capture form's controls and the map of their events.
#include "stock/frmentrada.h"

#include "common/db_error_message.h"
#include "common/pictures.h"
#include "common/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"

namespace teskal::stock {

using namespace forms;

namespace {

// One grid column as rejillas applies it: heading, width and number format. An empty formato means
// the column gets no setColFormat call, so the pointer must be a string and never null, since the
// loops read its first character.
struct Columna {
  const char* titulo;
  int ancho;
  const char* formato;
};
// The position in this table is the column number in TABMOV. rejillas repeats the count as a
// literal 14 and hides columns 11 to 13 by number, so a column inserted before "valoru" would
// shift which ones are hidden unless those literals change as well.
constexpr Columna kTabmov[] = {
    {"Fila", 495, ""},
    {"Código Producto", 1800, ""},
    {"I", 210, ""},
    {"S", 210, ""},
    {"L", 210, ""},
    {"Bdga", 495, ""},
    {"Cantidad", 1200, "#,##0.000"},
    {"Costo Unitario", 1395, "Currency"},
    {"Total Artículo", 2055, "Currency"},
    {"Concepto o Comentarios", 4005, ""},
    {"iddettmp", 960, ""},
    {"valoru", 960, ""},
    {"valort", 960, ""},
    {"por iva", 960, ""},
};
// Same rule as kTabmov: six entries, matching the literal 6 in the second half of rejillas.
constexpr Columna kContab[] = {{"cuenta", 960, ""},         {"tipo", 390, ""},
                               {"base", 1395, "Currency"},  {"tope", 1200, "Currency"},
                               {"porc", 960, "#,##0.0000"}, {"valor", 1395, "Currency"}};

// TxtIDProvee serves two kinds of counterpart, a third party or the origin warehouse, depending on
// tipo_.destino. tipoElegido passes the other caption, "ID Bodega Origen", when a type is chosen.
constexpr Caja kDestino[] = {
    {"LBL-IDPROVEE",
     "ID Proveedor",
     "TxtIDProvee",
     "ZZZZZ,ZZZ,ZZZ,ZZ9",
     "Identificación del proveedor. Presione <F7> para buscar.",
     {24, 158, 130, 21}},
    {"LBL-CTA4", "Concepto", "TxtConcepto", "", "", {24, 214, 420, 21}},
    {"lbl-suc",
     "Sucursal",
     "txtSuc",
     "",
     "Identificación de la Sucursal. Presione <F7> para buscar.",
     {456, 158, 60, 21}},
    {"LblCen",
     "Cen.C.",
     "txtCen",
     "",
     "Identificación del Centro de Costos. Presione <F7> para buscar.",
     {530, 158, 60, 21}},
    {"LblProy",
     "Proyecto",
     "TxtProy",
     "",
     "Identificación del Proyecto. Presione <F7> para buscar.",
     {604, 158, 60, 21}},
};
constexpr Caja kLinea[] = {
    {"LBL-COD", "Código", "TxtCod", "", "Código del Producto o servicio", {24, 270, 130, 21}},
    {"LBL-BOD", "Bodega", "TxtBod", "9999", "Bodega que afecta", {160, 270, 44, 21}},
    {"LBL-CANT", "Cantidad", "TxtCantidad", "ZZZ,ZZZ,ZZZ,ZZ9.999", "", {210, 270, 110, 21}},
    {"LBL-COSUNI",
     "Costo Unit.",
     "TxtCosUni",
     "zzz,zzz,zzz,zz9.99",
     "Costo unitario de la entrada",
     {326, 270, 110, 21}},
    {"LBL-VALOR", "Valor", "TxtValor", "zz,zzz,zzz,zzz,zz9.99", "", {442, 270, 120, 21}},
    {"LBL-CONC", "Comentario", "TxtConc", "", "", {568, 270, 200, 21}},
};
// The mask does double duty here: controlesLinea treats an entry with a mask as a computed total
// and one without as a signature box. Giving TxtElaboro a mask would make it read-only and move
// its label to the left of the box.
constexpr Caja kTotales[] = {
    {"LBLSUBTOT", "Subtotal", "TxtSubTot", "-----,---,---,--9.99", "", {760, 560, 130, 21}},
    {"LBLTOTIVA", "IVA", "TxtTotIva", "---,---,--9.99", "", {760, 586, 130, 21}},
    {"LBL-TOTAL", "TOTAL", "TxtTOTAL", "-----,---,---,--9.99", "", {760, 612, 130, 21}},
    {"LBL-ELABORO", "Elaboró", "TxtElaboro", "", "", {24, 714, 140, 21}},
    {"LBL-REVISO", "Revisó", "TxtReviso", "", "", {170, 714, 140, 21}},
    {"LBL-APROBO", "Aprobó", "TxtAprobo", "", "", {316, 714, 140, 21}},
};

}  // namespace

// Builds the controls first and wires the handlers last. Nothing is read from the database here:
// the connection, the voucher types and the accounts wait for abrir, which runs on Opened.
FRMENTRADA::FRMENTRADA() : Form("FRMENTRADA") {
  setCaption("Captura Otras Entradas al Inventario");
  setIcon("ICO-INV");
  setSize(923, 760);
  setResizable(false);
  controles();
  controlesLinea();
  rejillas();
  eventos();
}

// The capture's id lives in the hidden box TxtTmpId, not in a member. It is 0 from construction
// until a header's id is put there, and cerrar uses it to choose which capture to delete.
std::int64_t FRMENTRADA::capturaId() const { return text("TxtTmpId").value().toInt64(); }

void FRMENTRADA::controles() {
  addMenu("MNU-ARCHIVO", "&Archivo");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  addMenu("MnuEdicion", "&Edición");
  // Copying an earlier or a header datum and the due date have no work in
  // this form: the items are there and do nothing.
  for (auto [n, c] : {std::pair{"MnuBuscar", "Buscar en Maestros"},
                      {"MnuCV", "&Copiar Dato Anterior"},
                      {"MnuCZ", "Copiar Dato de Cabecera"},
                      {"MnuVence", "Calcular Vencimiento"}})
    addMenu(n, c, "MnuEdicion");

  add<Shape>("CmShape1", {0, 0, 923, 53});
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  auto& importa = add<PictureButton>("CMD-IMPORTA", {48, 3, 70, 42});
  importa.setCaption("Importar");
  importa.setToolTip("Importar registros");
  cajasComprobante(*this);

  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos de Origen");
  cajas(*this, kDestino);
  add<Label>("LblNomProvee", {160, 161, 290, 16});
  // Each name label shares the left edge of its box in kDestino (456, 530, 604) and starts at 182,
  // just under the boxes, which end at 158 + 21 = 179. Moving a box means moving its label here
  // too.
  for (auto [n, x] : {std::pair{"LblNomSuc", 456}, {"LblNomCen", 530}, {"LblNomProy", 604}})
    add<Label>(n, {x, 182, 70, 14});
  // The origin warehouse keeps documents of its own: no counterpart.
  add<CheckBox>("ChkComBod", {456, 214, 160, 18}).setCaption("Bodega con Comprobantes");
  // The user cannot change the tick: VALIDA_BODEGA sets it from the origin warehouse's record.
  check("ChkComBod").setEnabled(false);

  add<Shape>("CmShape9", {676, 124, 236, 100});
  add<Label>("CmStatic5", {684, 130, 200, 16}).setCaption("Datos Contables");
  add<Label>("LBL-PUC", {684, 150, 200, 14}).setCaption("Cuenta PUC Origen");
  add<ComboBox>("CboPuc", {684, 166, 220, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboPuc").setToolTip("Seleccione la cuenta PUC en la que se causa la cuenta por pagar");
  // The accounting block starts hidden; the chosen type's contable flag goes to camposDelTipo in
  // tipoElegido.
  for (const char* n : {"CmShape9", "CmStatic5", "LBL-PUC", "CboPuc"}) control(n).setVisible(false);

  // These boxes are never shown: they carry the capture's working values under a control name.
  for (const char* n : {"TxtTmpId", "TxtDate", "TxtTipo", "TxtSerie", "TxtLote"})
    add<TextBox>(n).setVisible(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setValue(0);
  text("TxtDate").setText("2024/04/01");
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) add<Label>(n).setVisible(false);
  // The name must match the one given to keepAlive_ in the class. That member is constructed
  // before this body runs, but is only started in abrir, when the timer already exists.
  timer("KeepAlive");
}

void FRMENTRADA::controlesLinea() {
  add<Label>("CmStatic3", {24, 238, 200, 16}).setCaption("Detalle de Productos");
  cajas(*this, kLinea);
  add<Label>("LBL-CTA", {24, 296, 80, 14}).setCaption("Nom.Producto");
  add<Label>("LblNomArt", {104, 296, 250, 14});
  add<Label>("LBL-TER1", {360, 296, 60, 14}).setCaption("Nom.Bod.");
  add<Label>("LblNomBod", {420, 296, 150, 14});
  add<Label>("LBL-UNI", {576, 296, 40, 14}).setCaption("Unidad");
  add<Label>("LblUniArt", {620, 296, 90, 14});
  botonesLinea(*this, 776, 252, 46);

  add<Label>("LblTotal", {600, 540, 200, 16}).setCaption("Total Costo Entrada");
  cajas(*this, kTotales);
  for (const Caja& c : kTotales) {
    // Signature boxes have no mask and keep the label position that cajas gave them.
    if (!*c.mascara) continue;
    text(c.nombre).setReadOnly(true);
    // Puts the label on the box's left. For the subtotal, 760 - 112 = 648 with a width of 108 ends
    // at 756, 4 short of the box, and its top drops 3, from 560 to 563.
    label(c.etiqueta).setRect({c.rect.left - 112, c.rect.top + 3, 108, 16});
  }
  // Of the three totals only TxtTOTAL stays in view.
  for (const char* n : {"LBLSUBTOT", "TxtSubTot", "LBLTOTIVA", "TxtTotIva"})
    control(n).setVisible(false);
}

void FRMENTRADA::rejillas() {
  auto& g = add<Grid>("TABMOV", {14, 322, 892, 212});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  g.setCols(14);
  // Row 0 is the heading, so captured lines start at row 1; costos_ is indexed by row - 1 for the
  // same reason.
  g.setRows(1);
  g.setEditable(false);
  for (int c = 0; c < 14; ++c) {
    g.setHeader(c, kTabmov[c].titulo);
    g.setColWidth(c, kTabmov[c].ancho);
    if (*kTabmov[c].formato) g.setColFormat(c, kTabmov[c].formato);
  }
  // Hidden columns remain part of the grid and keep their numbers, so code can go on addressing
  // them by index.
  for (int c = 11; c < 14; ++c) g.setColHidden(c, true);
  auto& v = add<Grid>("VsFlexContab", {14, 544, 440, 130});
  v.setCols(6);
  v.setRows(1);
  v.setEditable(false);
  for (int c = 0; c < 6; ++c) {
    v.setHeader(c, kContab[c].titulo);
    v.setColWidth(c, kContab[c].ancho);
    if (*kContab[c].formato) v.setColFormat(c, kContab[c].formato);
  }
  v.setVisible(false);
}

// Connects each control to its method. The header checks compare campo_ with their own code and
// return if it differs, so a box's GotFocus must set campo_ before its LostFocus or Return handler
// runs, and LostFocus must come before the next box's GotFocus.
void FRMENTRADA::eventos() {
  on(Event::Opened, &FRMENTRADA::abrir);
  on(Event::Closed, &FRMENTRADA::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("CboCom", Event::GotFocus, [this] { enfocado("COM"); });
  on("CboCom", Event::SelChange, &FRMENTRADA::tipoElegido);
  on("CboCom", Event::LostFocus, [this] {
    // A disabled combo is let through, because sending the focus back to it could not help the
    // user choose.
    if (combo("CboCom").listIndex() >= 0 || !combo("CboCom").enabled()) return;
    msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo", mb::kCritical);
    combo("CboCom").setFocus();
  });
  on("TxtNum", Event::GotFocus, [this] { enfocado("NUM"); });
  on("TxtNum", Event::LostFocus, [this] {
    if (!text("TxtNum").enabled() || !records::Text<18>(text("TxtNum").text()).isBlank()) return;
    msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
    text("TxtNum").setFocus();
  });
  // Year and month leave campo_ as it was and have no check of their own; the date is checked as a
  // whole when the day box is left.
  for (const char* n : {"TXTANO", "TXTMES"})
    on(n, Event::GotFocus, [this] { label("LblRow").setCaption(""); });
  on("TXTDIA", Event::GotFocus, [this] { enfocado("FEC"); });
  on("TXTDIA", Event::LostFocus, &FRMENTRADA::validarDia);
  on("TxtIDProvee", Event::GotFocus, [this] {
    label("LblRow").setCaption("");
    // "TER" and "BD1" tell the shared box's two uses apart. With any other destino campo_ is left
    // alone, and leaving the box checks nothing.
    if (tipo_.destino == "Nit") campo_ = "TER";
    if (tipo_.destino == "Bodega") campo_ = "BD1";
  });
  on("TxtIDProvee", Event::LostFocus, [this] {
    if (tipo_.destino == "Nit") VALIDA_TERCERO();
    if (tipo_.destino == "Bodega") VALIDA_BODEGA();
  });
  // The origin warehouse is checked when the box is left.
  on("TxtIDProvee", Event::Return, &FRMENTRADA::VALIDA_TERCERO);
  // The branch takes the user's default when blank.
  on("txtSuc", Event::GotFocus, [this] {
    if (records::Text<5>(text("txtSuc").text()).isBlank())
      text("txtSuc").setText(linkageDefaultInv().sucursal.trimmed());
    enfocado("SUC");
  });
  // No session record carries a default cost centre: the box stays as it is.
  on("txtCen", Event::GotFocus, [this] { enfocado("CEN"); });
  on("TxtProy", Event::GotFocus, [this] { enfocado("PROY"); });
  // Return checks at once and leaving the box checks again, so a valid entry can save the header
  // twice.
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("txtSuc", e, &FRMENTRADA::VALIDA_SUCURSAL);
    on("txtCen", e, &FRMENTRADA::VALIDA_CENTRO);
  }
  on("TxtProy", Event::LostFocus, &FRMENTRADA::VALIDA_PROYECTO);
  for (const char* n : {"TxtConcepto", "TxtElaboro", "TxtReviso", "TxtAprobo"})
    on(n, Event::LostFocus, &FRMENTRADA::guardarCabecera);
  on("CboPuc", Event::SelChange, &FRMENTRADA::guardarCabecera);
  on("MnuBuscar", Event::Click, &FRMENTRADA::buscarMaestro);
  on("CMD-IMPORTA", Event::Click, &FRMENTRADA::importar);
  on("CMD-SALVAR", Event::Click, &FRMENTRADA::ACTUALIZAR_TABLAS);
  on("MNU-SALVAR", Event::Click, &FRMENTRADA::ACTUALIZAR_TABLAS);

  on("TxtCod", Event::GotFocus, [this] { enfocado("ART"); });
  on("TxtCod", Event::LostFocus, [this] {
    // A blank code is not checked on leaving, so the user can move off an empty line; Return calls
    // the check even when it is blank.
    if (!records::Text<20>(text("TxtCod").text()).isBlank()) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMENTRADA::VALIDA_ARTICULO);
  on("TxtBod", Event::GotFocus, [this] {
    // A zero warehouse counts as not filled in and takes the user's default; a number already
    // typed is kept.
    if (text("TxtBod").value().isZero()) text("TxtBod").setText(linkageDefaultInv().bodega.str());
    enfocado("BOD");
  });
  on("TxtBod", Event::LostFocus, [this] {
    if (!records::Text<4>(text("TxtBod").text()).isBlank()) VALIDA_BODEGA();
  });
  on("TxtBod", Event::Return, &FRMENTRADA::VALIDA_BODEGA);
  for (const char* n : {"TxtCantidad", "TxtCosUni"})
    on(n, Event::Return, &FRMENTRADA::TOTALIZAR_PRODUCTO);
  // TxtCod is not in this list, so teclaFinal does not run for keys released in the product code
  // box.
  for (const char* n : {"TxtCantidad", "TxtCosUni", "TxtValor", "TxtBod", "TxtConc"})
    on(n, Event::KeyUp, &FRMENTRADA::teclaFinal);
  on("CMDADD", Event::Click, &FRMENTRADA::ADICIONAR_REGISTRO);
  on("CMDMOD", Event::Click, &FRMENTRADA::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &FRMENTRADA::ELIMINAR_REGISTRO_TABMOV);
  on("TABMOV", Event::DblClick, &FRMENTRADA::MOSTRAR_CAMPOS_ROW);
  on("TABMOV", Event::RowColChange, [this] {
    // Moving through the grid can query the database, so a failure is reported here instead of
    // escaping from the event handler.
    try {
      MOSTRAR_DATOS_DETALLE();
    } catch (const data::DbError& e) {
      common::reportDbError("Muestra Datos Detalle", e);
    }
  });
}

// Records which field has the focus. buscarMaestro uses the code to pick the master to search, and
// the VALIDA_ checks use it to decide whether to act, so a new code must be known on both sides.
void FRMENTRADA::enfocado(const char* campo) {
  label("LblRow").setCaption("");
  campo_ = campo;
}

// End accepts the line in every entry box; Insert too in the quantity, cost
// and warehouse boxes.
void FRMENTRADA::teclaFinal(EventArgs& e) {
  const std::string caja = e.control ? e.control->name() : "";
  const bool insertar = caja == "TxtCantidad" || caja == "TxtCosUni" || caja == "TxtBod";
  // 35 is End and 45 is Insert. Insert in TxtCantidad goes on, while Insert in TxtConc returns
  // here because insertar is false. Without a control in the event, caja is empty and only End
  // passes.
  if (e.keyCode != 35 && !(insertar && e.keyCode == 45)) return;
  // The enabled button decides between adding and changing the line. Adding wins if both are
  // enabled, and with both disabled the key does nothing.
  if (pictureButton("CMDADD").enabled())
    ADICIONAR_REGISTRO();
  else if (pictureButton("CMDMOD").enabled())
    MODIFICAR_REGISTRO();
}

}  // namespace teskal::stock
