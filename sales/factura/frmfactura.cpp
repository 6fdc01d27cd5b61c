/*
 * Builds the sales invoice capture form and wires its controls to the class's handlers, for a
 * plain and a travel variant that share one layout. The constructor creates the controls first and
 * then attaches events by control name, so a name has to be spelled alike in both places. User
 * input flows from the boxes through the validation handlers into the line grid and the payment
 * grid. State is shared through st, hidden boxes and labels, and the lk records, which are filled
 * before a dialog is called by name. The remaining methods prepare those records for the delivery
 * and project dialogs.
 */
#include "sales/factura/frmfactura.h"

#include <string>
#include <tuple>

#include "common/documento/menu_captura.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/focus_policy.h"
#include "sales/documento/captura_ventas.h"

namespace teskal::sales {

using namespace forms;

namespace {

// After the product's columns, up to the comment; after the work columns,
// the discount's reason and the project.
constexpr forms::GridColumn kValoresFactura[] = {
    {"Valor Unitario", 1395, "#,###.00"},
    {"IVA", 405, ""},
    {"% IVA", 600, "#,###.##"},
    {"INC", 405, ""},
    {"% INC", 600, "#,###.##"},
    {"Total Artículo", 1605, "Currency"},
    {"% Dsc", 495, ""},
    {"Vlr Dsc", 1050, ""},
    {"Concepto o Comentarios", 7005, ""},
};
// These two columns go to columnasTrabajoFactura, while the nine above go to rejillaProducto. The
// grid is addressed by column number further down, so adding or moving an entry in either table
// shifts those numbers.
constexpr forms::GridColumn kMotivoFactura[] = {{"Motivo del descuento", 3000, ""},
                                                {"Proy", 780, ""}};

}  // namespace

// Designated initialisers must follow the order in which the struct declares its members, so a new
// flag goes in at its declared position here and in the travel variant.
const VarianteFactura kVarianteFactura{.nombre = "FRMFACTURA",
                                       .viajes = false,
                                       .previa = {.divisorExacto = true,
                                                  .productoDescuento = false,
                                                  .descuentoConSigno = true,
                                                  .magnitudes = true,
                                                  .recordarCuentas = false}};
// Each previa flag holds the opposite of its value in the plain invoice. The layout and wiring in
// this form branch on viajes alone, so changing a previa flag does not move or hide a control
// here.
const VarianteFactura kVarianteFacturaAv{.nombre = "FRMFACTURAAV",
                                         .viajes = true,
                                         .previa = {.divisorExacto = false,
                                                    .productoDescuento = true,
                                                    .descuentoConSigno = false,
                                                    .magnitudes = false,
                                                    .recordarCuentas = true}};

// The order matters: variante_ is set in the initialiser list because declararControles already
// reads it, and the controls must exist before the event methods refer to them by name.
FRMFACTURA::FRMFACTURA(const VarianteFactura& variante)
    : Form(variante.nombre), variante_(variante) {
  setCaption("Captura Facturas de Venta");
  setSize(1180, 750);
  timer("KeepAlive").setInterval(30000);  // as designed; the opening sets 2000
  declararControles();
  // The two variants part here. The constructor calls declararEventos just for the plain invoice,
  // so a handler added there is not attached by this constructor to the travel form, whose own
  // wiring is in declararEventosViajes.
  if (!variante.viajes) {
    declararEventos();
    return;
  }
  declararControlesViajes();
  declararEventosViajes();
}

// Creates the controls common to both variants. Frames and parent menus are added before the
// entries that name them as parent, and lookups such as text("TxtTmpId") come after the matching
// add, an order to keep when moving blocks. Names passed through nombre() must go through it again
// wherever they serve as a parent.
void FRMFACTURA::declararControles() {
  // The travel form sets the concept, the order, the collection bank, the
  // totals and the tax choice outside its panels.
  const bool av = variante_.viajes;
  // These four hold the parent name for the controls that differ between variants. An empty string
  // gives no frame as parent, while the plain invoice gets the frame's own name, so a control that
  // should stay in its panel in both forms uses nombre() directly instead.
  const char* enCliente = av ? "" : nombre("FraCliente");
  const char* enGenerales = av ? "" : nombre("FraGenerales");
  const char* enLiquidacion = av ? "" : nombre("FraLiquidacion");
  const char* enPago = av ? "" : nombre("FraPago");
  // The entries below hang from MnuEdicion, which this method does not add itself, so the shared
  // capture menu has to be in place before them.
  common::menuCaptura(*this, common::CopiasCaptura::AnteriorYCabecera);
  addMenu("MnuDesc", "Habilita Descuento", "MnuEdicion").setShortcut('D', shift::kCtrl);
  addMenu("MnuLista", "Lista de Precios", "MnuEdicion").setShortcut('L', shift::kCtrl);
  addMenu("Menu1", "-", "MnuEdicion");
  addMenu("mnuVerContab", "Ver/Ocultar Contabilización", "MnuEdicion");
  // MenuPop and mnuPopMod have no parent because they are opened with popupMenu: the first by a
  // right click on TxtTOTAL, the second by a right click on the line grid.
  addMenu("MenuPop", "MenuPop");
  addMenu("MnuDesFac", "Descuento Factura", "MenuPop");
  addMenu("MnuDesCond", "Descuento Condicionado", "MenuPop");
  addMenu("mnuPopMod", "mnuPopMod");
  addMenu("mnuModProy", "Ver/Modificar Proyectos", "mnuPopMod");

  // Voucher identification
  add<Frame>(nombre("FraComprobante"), {5, 5, 560, 75})
      .setCaption("Identificación del Comprobante");
  add<Label>(nombre("LblCom"), {10, 20, 90, 17}, nombre("FraComprobante"))
      .setCaption("Comprobante");
  add<ComboBox>("CboCom", {100, 18, 250, 21}, nombre("FraComprobante"));
  add<Label>("LBL-NUM", {360, 20, 60, 17}, nombre("FraComprobante")).setCaption("Número");
  add<TextBox>("TxtNum", {420, 18, 130, 21}, nombre("FraComprobante")).setMaxLength(18);
  add<CheckBox>("ChkNumAuto", {420, 44, 130, 17}, nombre("FraComprobante"))
      .setCaption("Numera Autom.");
  add<Label>(nombre("LblFecha"), {10, 46, 50, 17}, nombre("FraComprobante")).setCaption("Fecha");
  add<Label>(nombre("LblAno"), {60, 46, 30, 17}, nombre("FraComprobante")).setCaption("Año");
  add<TextBox>("TXTANO", {90, 44, 45, 21}, nombre("FraComprobante")).setNumeric("9999");
  add<Label>(nombre("LblMes"), {140, 46, 30, 17}, nombre("FraComprobante")).setCaption("Mes");
  add<TextBox>("TXTMES", {170, 44, 30, 21}, nombre("FraComprobante")).setNumeric("99");
  add<Label>(nombre("LblDia"), {205, 46, 30, 17}, nombre("FraComprobante")).setCaption("Día");
  add<TextBox>("TXTDIA", {235, 44, 30, 21}, nombre("FraComprobante")).setNumeric("99");
  add<TextBox>("TxtDate", {270, 44, 80, 21}, nombre("FraComprobante")).setVisible(false);
  // This box is the store for the working id: tmpId() reads it back each time and no separate copy
  // is kept here. Fourteen digits do not fit in 32 bits, which is why tmpId() returns long long.
  add<TextBox>("TxtTmpId", {0, 0, 0, 0}).setNumeric("9(14)");
  text("TxtTmpId").setText("00000000000000");
  text("TxtTmpId").setVisible(false);

  // Customer
  add<Frame>(nombre("FraCliente"), {570, 5, 600, 150}).setCaption("Datos del Adquiriente");
  add<Label>(nombre("LblIdCli"), {10, 20, 80, 17}, nombre("FraCliente")).setCaption("ID Cliente");
  auto& cliente = add<TextBox>("TxtIDCliente", {90, 18, 140, 21}, nombre("FraCliente"));
  cliente.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  cliente.setToolTip("Identificación del Cliente. Presione <F7> para buscar.");
  add<Label>("LblNomProvee", {235, 20, 355, 17}, nombre("FraCliente"));
  // Each row pairs a fixed caption with the label that receives the customer's value. Only the
  // email caption has a name that skips nombre().
  const struct {
    const char* titulo;
    const char* nombre;
    const char* valor;
    int left, top;
  } datos[] = {{"Dirección", nombre("LblDir"), "LblDIRTEXT", 10, 42},
               {"Tel.", nombre("LblTel"), "LblTELTEXT", 300, 42},
               {"Ciudad", nombre("LblCiu"), "LblCIUTEXT", 10, 62},
               {"Email", "LblMail", "Lblemail", 300, 62}};
  // The caption takes 60 pixels and the value starts 62 to the right. For Dirección at 10 the
  // value runs from 72 to 292, just short of the Tel. caption at 300, whose value ends at 582
  // inside the 600-wide frame.
  for (const auto& d : datos) {
    add<Label>(d.nombre, {d.left, d.top, 60, 17}, nombre("FraCliente")).setCaption(d.titulo);
    add<Label>(d.valor, {d.left + 62, d.top, 220, 17}, nombre("FraCliente"));
  }
  add<Label>("LblCupo", {10, 82, 70, 17}, nombre("FraCliente")).setCaption("Cupo Disp");
  // Despite its Lbl prefix this is a TextBox, so it is reached with text() and not label(). The
  // dashes in the mask leave room for a negative balance.
  add<TextBox>("LblCupoDisp", {80, 80, 120, 21}, nombre("FraCliente"))
      .setNumeric("---,---,---,--9");
  text("LblCupoDisp").setReadOnly(true);
  auto& anticipos = add<Label>("LblCliAnt", {210, 82, 140, 17}, nombre("FraCliente"));
  anticipos.setCaption("CLI CON ANTICIPOS");
  anticipos.setVisible(false);
  add<Label>("LblCliPagare", {360, 82, 230, 17}, nombre("FraCliente"));
  auto& lblSuc = add<Label>("lblSucCli", {10, 104, 120, 17}, nombre("FraCliente"));
  lblSuc.setCaption("Sucursal del Cliente");
  lblSuc.setVisible(false);
  // The branch combo and its caption both start hidden, so code that shows one has to show the
  // other as well.
  auto& sucCli = add<ComboBox>("CboSucCli", {130, 102, 220, 21}, nombre("FraCliente"));
  sucCli.setToolTip("Seleccione la sucursal del cliente");
  sucCli.setVisible(false);
  add<Label>(nombre("LblConcepto"), {10, 126, 60, 17}, enCliente).setCaption("Concepto");
  add<TextBox>("TxtConcepto", {70, 124, 280, 21}, enCliente).setMaxLength(500);
  add<Label>("LblOdc", {360, 104, 100, 17}, enCliente).setCaption("Orden de compra");
  add<TextBox>("txtOdc", {460, 102, 130, 21}, enCliente)
      .setToolTip("Orden de compra emitida por el cliente");
  add<Label>("LblOdcFec", {360, 126, 100, 17}, enCliente).setCaption("Fecha odc");
  add<DatePicker>("dtpOdcFec", {460, 124, 130, 21}, enCliente)
      .setToolTip("Seleccione la fecha de la orden de compra enviada por el cliente");

  // General sales data
  add<Frame>(nombre("FraGenerales"), {5, 85, 560, 140}).setCaption("Datos Generales");
  // One row per master code: caption, entry box, label for the name found, and tool tip. The tops
  // go up by 22, from 18 to 84, which leaves the next slot, 106, for the price policy.
  const struct {
    const char* titulo;
    const char* etiqueta;
    const char* caja;
    const char* nombre;
    const char* ayuda;
    int top;
  } maestros[] = {
      {"Sucursal", nombre("LblSuc"), "txtSuc", "LblNomSuc",
       "Identificación de la Sucursal. Presione <F7> para buscar.", 18},
      {"Proyecto", "LblProy", "TxtProy", "LblNomProy",
       "Identificación del Proyecto. Presione <F7> para buscar.", 40},
      {"Vendedor", "LblVen", "txtVen", "LblNomVen",
       "Identificación del Vendedor. Presione <F7> para buscar.", 62},
      {"Zona", nombre("LblZon"), "Txtzon", "LblNomZon",
       "Identificación de la Zona de Venta. Presione <F7> para buscar.", 84},
  };
  for (const auto& m : maestros) {
    add<Label>(m.etiqueta, {10, m.top + 2, 70, 17}, nombre("FraGenerales")).setCaption(m.titulo);
    add<TextBox>(m.caja, {80, m.top, 110, 21}, nombre("FraGenerales")).setToolTip(m.ayuda);
    add<Label>(m.nombre, {195, m.top + 2, 200, 17}, nombre("FraGenerales"));
  }
  // These three codes are limited to five characters; the seller's box, txtVen, gets no limit
  // here.
  text("txtSuc").setMaxLength(5);
  text("TxtProy").setMaxLength(5);
  text("Txtzon").setMaxLength(5);
  add<Label>("LblLp", {400, 20, 40, 17}, nombre("FraGenerales")).setCaption("L.P.");
  add<Label>("LblLpNum", {440, 20, 40, 17}, nombre("FraGenerales"));
  add<Label>("LblPol", {10, 108, 110, 17}, nombre("FraGenerales"))
      .setCaption("Política de Precios");
  add<ComboBox>("CboPol", {120, 106, 200, 21}, nombre("FraGenerales"))
      .setToolTip("Seleccione la forma de pago del cliente para aplicar política");
  add<Label>("LblDiasPol", {325, 108, 35, 17}, nombre("FraGenerales")).setCaption("Dias");
  auto& diasPol = add<TextBox>("TxtDiasPol", {360, 106, 40, 21}, nombre("FraGenerales"));
  diasPol.setNumeric("zz9");
  diasPol.setToolTip("Digite el número de dias a financiar la venta");
  // The price policy controls start hidden as one group of four. Showing only some of them would
  // leave a caption without its box or a box without its caption.
  for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
    control(n).setVisible(false);
  add<Label>(nombre("LblBco"), {400, 44, 100, 17}, enGenerales).setCaption("Banco Recaudo");
  add<ComboBox>("CboBco", {400, 62, 150, 21}, enGenerales)
      .setToolTip("Seleccione el banco en que desea recaudar el pago de la factura");
  // The three signature blocks are 385 pixels apart. Each box begins 60 after its caption and is
  // 310 wide, so the first ends at 375, before the second caption at 390, and the last ends at
  // 1145, inside the 1180-wide form.
  const struct {
    const char* titulo;
    const char* etiqueta;
    const char* caja;
    int left;
  } firmas[] = {{"Elaboró", nombre("LblElaboro"), "TxtElaboro", 5},
                {"Revisó", nombre("LblReviso"), "TxtReviso", 390},
                {"Aprobó", nombre("LblAprobo"), "TxtAprobo", 775}};
  for (const auto& f : firmas) {
    add<Label>(f.etiqueta, {f.left, 724, 60, 17}).setCaption(f.titulo);
    add<TextBox>(f.caja, {f.left + 60, 722, 310, 21}).setMaxLength(50);
  }

  // Line entry
  add<Frame>(nombre("FraDetalle"), {5, 230, 1165, 290}).setCaption("Detalle de Productos");
  add<Label>(nombre("LblNomArtT"), {10, 18, 90, 17}, nombre("FraDetalle"))
      .setCaption("Nom.Producto");
  add<TextBox>("TxtCod", {10, 36, 140, 21}, nombre("FraDetalle"))
      .setToolTip("Código del Producto o servicio");
  // Right of the warehouse caption: a long name would otherwise cover it.
  add<Label>("LblNomArt", {240, 18, 560, 17}, nombre("FraDetalle"));
  // Zero-sized and hidden: these boxes carry data of the line being entered that the user does not
  // type here.
  for (const char* n : {"TxtTipo", "TxtSerie", "TxtLote"}) {
    auto& t = add<TextBox>(n, {0, 0, 0, 0}, nombre("FraDetalle"));
    t.setVisible(false);
  }
  add<Label>(nombre("LblNomBodT"), {155, 18, 80, 17}, nombre("FraDetalle"))
      .setCaption("Nom.Bodega");
  auto& bodega = add<TextBox>("TxtBod", {155, 36, 50, 21}, nombre("FraDetalle"));
  bodega.setNumeric("9999");
  bodega.setToolTip("Bodega donde se ubica la mercancía");
  add<Label>("LblNomBod", {210, 38, 150, 17}, nombre("FraDetalle"));
  // The quantity and the line value show their sign: a negative quantity is
  // taken, and a box showing 3.000 for the line's -3.000 would belie it.
  add<TextBox>("TxtCantidad", {365, 36, 100, 21}, nombre("FraDetalle"))
      .setNumeric("----,---,---,--9.999");
  auto& uni = add<TextBox>("TxtValUni", {470, 36, 110, 21}, nombre("FraDetalle"));
  uni.setNumeric("zzz,zzz,zzz,zz9.99");
  uni.setToolTip("Costo unitario de compra");
  // Occupies the same rectangle as TxtValUni, so only one of the two should be visible at a time.
  // Both masks hold fourteen digits: twelve and two decimals there, ten and four here. Return on
  // either leads to lineaPrecio, whose argument is true for this one.
  auto& uni4 = add<TextBox>("TxtValUni4", {470, 36, 110, 21}, nombre("FraDetalle"));
  uni4.setNumeric("z,zzz,zzz,zz9.9999");
  uni4.setToolTip("Valor Unitario - 4 decimales");
  uni4.setVisible(false);
  auto& costo = add<TextBox>("TxtCosUni", {585, 36, 100, 21}, nombre("FraDetalle"));
  costo.setNumeric("zzz,zzz,zzz,zz9.99");
  costo.setToolTip("Costo unitario de compra");
  add<TextBox>("TxtCodIva", {690, 36, 30, 21}, nombre("FraDetalle")).setMaxLength(2);
  add<TextBox>("TxtPorIva", {722, 36, 45, 21}, nombre("FraDetalle")).setNumeric("z9.99");
  add<TextBox>("txtIncIva", {769, 36, 20, 21}, nombre("FraDetalle")).setMaxLength(1);
  add<TextBox>("TxtCodIco", {791, 36, 30, 21}, nombre("FraDetalle")).setMaxLength(2);
  add<TextBox>("TxtPorIco", {823, 36, 45, 21}, nombre("FraDetalle")).setNumeric("z9.99");
  // The percentage is plain text of up to 14 characters without a numeric mask, so the box can be
  // left blank or hold something other than a number, and whoever reads it has to allow for that.
  // It starts at "0", which the focus handler puts back when it finds the box blank.
  auto& porDesc = add<TextBox>("TxtPorDesc", {870, 36, 60, 21}, nombre("FraDetalle"));
  porDesc.setMaxLength(14);
  porDesc.setText("0");
  porDesc.setToolTip(
      "Porcentaje de descuento a aplicar. Deje en blanco si va a ingresar valor a descontar.");
  auto& valDesc = add<TextBox>("TxtValDesc", {932, 36, 90, 21}, nombre("FraDetalle"));
  valDesc.setNumeric("ZZZ,ZZZ,ZZ9");
  valDesc.setToolTip("Valor de Descuento a Aplicar");
  add<TextBox>("TxtValor", {1024, 36, 130, 21}, nombre("FraDetalle"))
      .setNumeric("--,---,---,---,--9.99");
  add<TextBox>("TxtConc", {10, 62, 600, 21}, nombre("FraDetalle")).setMaxLength(1500);
  add<TextBox>("TxtProydet", {615, 62, 80, 21}, nombre("FraDetalle"))
      .setToolTip("Identificación del Proyecto. Presione <F7> para buscar.");
  // A flag kept as text: proyectosLinea opens its dialog only when this holds exactly "1", so an
  // empty box means no projects per line.
  add<TextBox>("Txtsiproy", {0, 0, 0, 0}, nombre("FraDetalle")).setVisible(false);
  // The chosen type's report settings: concepts wrapped, and their width.
  for (const char* n : {"txtkwx1", "txtkwx2"})
    add<TextBox>(n, {0, 0, 0, 0}, nombre("FraDetalle")).setVisible(false);
  // The commands are picture buttons: a picture and a tool tip, no caption.
  const auto boton = [&](const char* n, Rect r, const char* en = "") -> CommandButton& {
    // The result is returned as a CommandButton, which is enough for the tool tip. Setting
    // pictures needs the derived type, so the code below fetches the button again with
    // pictureButton().
    return add<PictureButton>(n, r, en);
  };
  boton("CMDADD", {700, 60, 30, 25}, nombre("FraDetalle"))
      .setToolTip("Adicionar Registro Detalle al Comprobante");
  boton("CMDMOD", {735, 60, 30, 25}, nombre("FraDetalle"))
      .setToolTip("Modificar Datos del Registro Seleccionado");
  // Changing a line needs a chosen line, and there is none when the form is built.
  button("CMDMOD").setEnabled(false);
  boton("CMDRET", {770, 60, 30, 25}, nombre("FraDetalle"))
      .setToolTip("Retirar Registro Seleccionado del Comprobante");
  // Only the first entry names std::pair; it fixes the element type, and the other two braces are
  // converted to it. Keep a typed entry if the list is reordered.
  for (const auto& [n, dibujo] : {std::pair{"CMDADD", "linea_adicionar"},
                                  {"CMDMOD", "linea_modificar"},
                                  {"CMDRET", "linea_retirar"}}) {
    // A std::string is needed because two C strings cannot be joined with +. For CMDMOD it yields
    // linea_modificar.png and linea_modificar_gris.png, so a new button needs both pictures.
    const std::string d = dibujo;
    pictureButton(n).setPictures(common::picture(d + ".png"), {}, {},
                                 common::picture(d + "_gris.png"));
  }
  // Hidden labels used as storage and stacked in one spot, as their position does not matter.
  // LblRow is emptied from the focus handlers in declararEventos.
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) {
    auto& l = add<Label>(n, {810, 64, 60, 17}, nombre("FraDetalle"));
    l.setVisible(false);
  }

  auto& tabmov = add<Grid>("TABMOV", {10, 90, 1145, 190}, nombre("FraDetalle"));
  tabmov.setToolTip(
      "Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  // The value columns go in first and the work columns after them, and that order settles the
  // column numbers used from here on. recordarLinea relies on it too, reading columns 1, 12 and
  // 16.
  captura::rejillaProducto(tabmov, kValoresFactura);
  captura::columnasTrabajoFactura(tabmov, kMotivoFactura);
  tabmov.setSelectionMode(Grid::SelectionMode::ByRow);
  // Of the work columns only the cost ones are hidden.
  for (int c = 16; c <= 25; ++c) tabmov.setColHidden(c, c == 18 || c == 19);
  // Column 23 is among the work columns left visible by the loop above, so the user sees its check
  // box.
  tabmov.setColType(23, Grid::ColType::CheckBox);
  // Both invoices' alignments; the rest keep the grid's general one.
  constexpr std::pair<int, Align> kAlineacion[] = {
      {0, Align::Right},  {1, Align::Left},  {2, Align::Center}, {3, Align::Center},
      {4, Align::Center}, {5, Align::Right}, {7, Align::Right},  {8, Align::Left},
      {9, Align::Right},  {10, Align::Left}, {11, Align::Right}, {12, Align::Right},
      {13, Align::Left},  {15, Align::Left}};
  for (const auto& [c, a] : kAlineacion) tabmov.setColAlignment(c, a);
  // Only the plain invoice centres its headings. Row 0 is the heading row, so column 12 keeps its
  // amounts aligned to the right under a centred title. Looping up to cols() means that a listed
  // number beyond the last column is never touched.
  if (!variante_.viajes) {
    for (int c = 0; c < tabmov.cols(); ++c)
      if (c <= 15 || c == 24 || c == 25 || c == 27) tabmov.setCellAlignment(0, c, Align::Center);
  }

  // Liquidation
  add<Frame>(nombre("FraLiquidacion"), {5, 525, 600, 160}).setCaption("LIQUIDACION FACTURA");
  // Shares its top left corner with VSFlexTotal. It starts hidden, and the mnuVerContab entry
  // switches its visibility.
  auto& contab = add<Grid>("VsFlexContab", {10, 18, 580, 100}, nombre("FraLiquidacion"));
  contab.setCols(6);
  // One row means headings only; the accounting entries are added later as further rows.
  contab.setRows(1);
  const char* titulosContab[] = {"cuenta", "tipo", "base", "tope", "porc", "valor"};
  // A twip is 1/1440 of an inch, so at 96 dpi a pixel is 15 twips. The six widths add up to 6300
  // twips, or 420 pixels, and fit in the 580-wide grid without scrolling.
  const int anchosContab[] = {960, 390, 1395, 1200, 960, 1395};  // twips
  for (int c = 0; c < 6; ++c) {
    contab.setHeader(c, titulosContab[c]);
    contab.setColWidth(c, anchosContab[c]);
  }
  // Base, limit and value are money, whereas the rate in column 4 shows four decimals so that
  // small percentages are not rounded away on screen.
  for (int c : {2, 3, 5}) contab.setColFormat(c, "Currency");
  contab.setColFormat(4, "#,##0.0000");
  contab.setVisible(false);
  auto& total = add<Grid>("VSFlexTotal", {10, 18, 380, 100}, nombre("FraLiquidacion"));
  // Must agree with the six entries of kTotal, which setColumns applies just below.
  total.setCols(6);
  total.setRows(1);
  static constexpr GridColumn kTotal[] = {{"", 1300},   {"Moneda", 500},
                                          {"Imp", 400}, {"Base Impuesto", 1100, "#,###.##"},
                                          {"%", 500},   {"Valor Total", 1500, "Currency"}};
  setColumns(total, kTotal);
  add<Label>(nombre("LblTotal"), {395, 20, 100, 17}, enLiquidacion).setCaption("TOTAL A PAGAR");
  auto& txtTotal = add<TextBox>("TxtTOTAL", {395, 38, 195, 21}, enLiquidacion);
  txtTotal.setNumeric("$$,$$$,$$$,$$$,$$9.99");
  // The user cannot type the total but can still act on it: a right click here opens the menu with
  // the two discount entries.
  txtTotal.setReadOnly(true);
  add<Label>(nombre("LblDesc1"), {395, 62, 100, 17}, nombre("FraLiquidacion"))
      .setCaption("Descto Cond");
  // Unlike the total, whose mask has currency signs in front, this one has leading dashes, so a
  // negative discount keeps its sign on screen.
  auto& desc1 = add<TextBox>("TXTTOTDESC1", {495, 60, 95, 21}, nombre("FraLiquidacion"));
  desc1.setNumeric("-----,---,---,--9.99");
  desc1.setReadOnly(true);
  add<Label>(nombre("LblValint"), {395, 84, 100, 17}, enLiquidacion).setCaption("Int Financiación");
  auto& valint = add<TextBox>("TxtValint", {495, 82, 95, 21}, enLiquidacion);
  valint.setNumeric("$$$,$$$,$$$,$$9.99");
  valint.setToolTip("Valor total de intereses por financiación");
  valint.setReadOnly(true);
  for (const char* n : {"TxtCtaInt", "TxtCtaDesc", "TxtAgRet", "TxtBitRF"})
    add<TextBox>(n, {0, 0, 0, 0}, nombre("FraLiquidacion")).setVisible(false);
  // Each shape surrounds its option with a margin of two pixels: 8 to 92 around 10 to 90, then 93
  // to 177 around 95 to 175. An option and its shape should be shown or hidden together.
  add<OptionButton>("optiva", {10, 125, 80, 17}, enLiquidacion).setCaption("Si IVA");
  add<OptionButton>("optinc", {95, 125, 80, 17}, enLiquidacion).setCaption("Si INC");
  add<Shape>("cuaiva", {8, 122, 84, 22}, enLiquidacion);
  add<Shape>("cuainc", {93, 122, 84, 22}, enLiquidacion);
  for (const char* n : {"optiva", "optinc", "cuaiva", "cuainc"}) control(n).setVisible(false);
  // Set even though the pair is hidden, so code that reads the choice finds IVA selected until
  // something changes it.
  option("optiva").setValue(true);

  // Payments
  add<Frame>(nombre("FraPago"), {610, 525, 560, 160}).setCaption("Forma de Pago");
  auto& pago = add<Grid>("VSFPago", {10, 18, 540, 100}, nombre("FraPago"));
  pago.setToolTip(
      "Digite las formas de pago de esta factura. <Ins> para adicionar Pagos. <Supr> Para "
      "eliminar Pagos.");
  pago.setCols(5);
  pago.setRows(2);  // one payment row, which the default payment fills
  // The account cell holds a code but shows the account's name: laid out as text.
  static constexpr GridColumn kPago[] = {{"Forma de Pago", 1155},
                                         {"Cuenta Recaudo", 1365, "", false, Align::Left},
                                         {"Tip Pag/Dias Cdto", 1410},
                                         {"Valor Recibido", 1485, "#,##0.00"},
                                         {"No. Doc/F Venc", 1290}};
  // The columns are laid out before the number type, the editing and the list are set. The
  // handlers get the cells by position, so the order of kPago matters beyond its looks.
  setColumns(pago, kPago);
  pago.setColType(3, Grid::ColType::Number);
  pago.setEditable(true);
  // The bar separates the entries. These texts, accent included, are what the cell offers, so a
  // comparison against the payment type has to use the same spelling.
  pago.setColComboList(0, "Contado|Crédito|Anticipo");
  add<Label>(nombre("LblTotalRec"), {10, 124, 90, 17}, enPago).setCaption("TOTAL PAGOS");
  auto& totalRec = add<TextBox>("TxtTOTALREC", {100, 122, 130, 21}, enPago);
  totalRec.setNumeric("-----,---,---,--9.99");
  totalRec.setReadOnly(true);
  add<Label>("LblDias", {240, 124, 80, 17}, nombre("FraPago"));
  add<CommandButton>("CmdFinanciar", {330, 120, 110, 25}, nombre("FraPago"))
      .setCaption("Financiar Pago");
  button("CmdFinanciar").setToolTip("Presione para generar cuotas de financiación de la factura");
  add<CheckBox>("ChkFinancia", {450, 124, 90, 17}, nombre("FraPago")).setCaption("Financia");

  // Instructions
  add<Frame>(nombre("FraInstrucciones"), {570, 160, 600, 65}).setCaption("Instrucciones");
  add<CheckBox>("ChkLiqR", {10, 18, 190, 17}, nombre("FraInstrucciones"))
      .setCaption("Liquidar R/Fte a Cargo");
  check("ChkLiqR").setToolTip(
      "Marque si desea que en la factura se liquiden las retenciones a cargo");
  // Its state is mirrored in st.redondeo by the handlers in declararEventos. Those run on user
  // input, so code that sets this box directly should make sure that st.redondeo follows.
  add<CheckBox>("ChkEnteros", {205, 18, 190, 17}, nombre("FraInstrucciones"))
      .setCaption("Totalizar sin Decimales");
  check("ChkEnteros")
      .setToolTip(
          "Marque si desea que la factura sea liquidada redondeando totales al entero más "
          "cercano. ");
  add<CheckBox>("ChkExcluido", {400, 18, 195, 17}, nombre("FraInstrucciones"))
      .setCaption("Contratos Excluidos de IVA");
  check("ChkExcluido")
      .setToolTip(
          "Marque si la factura debe ser excluida de IVA según artículo 426 Ley 1943 de 2018");

  // Commands
  const struct {
    const char* nombre;
    const char* ayuda;
    const char* dibujo;
  } comandos[] = {
      {"CMD-SALVAR", "Actualizar Tablas", "guardar.png"},
      {"CMDENTA", "Información adicional para la entrega de la mercancía", "imprimir.png"},
      {"CMDLEGALIZA",
       "Importar datos de un documento previamente elaborado en procesos previos - Legalizar "
       "un comprobante",
       "movfac.png"},
      {"CMDSUMAREM", "Facturar un paquete de remisiones del mismo cliente", "ven_remision.png"},
      {"CMDQUORVANTIS", "Ingrese datos del paciente", "empresa_usuarios.png"},
      {"CMDZELQUOR", "Facturar Orden de Trabajo ZELQUOR", "taller.png"},
  };
  // Each button is 72 wide with a gap of 4. The sixth starts at 5 + 5 × 76 = 385 and ends at 457,
  // just before the status label at 470, so a seventh would run into it.
  int left = 5;
  for (const auto& c : comandos) {
    boton(c.nombre, {left, 690, 72, 25}).setToolTip(c.ayuda);
    pictureButton(c.nombre).setPictures(common::picture(c.dibujo));
    left += 76;
  }
  // These two keep their slots and their click handlers while hidden, so making them visible is
  // all that is needed to offer them. Being the last in the row, they leave no gap between the
  // others.
  button("CMDQUORVANTIS").setVisible(false);
  button("CMDZELQUOR").setVisible(false);
  add<Label>("lblEstadoProc", {470, 694, 260, 17}).setCaption("mensaje");
  label("lblEstadoProc").setVisible(false);
  // Only the plain invoice has this control, so code shared with the travel form must check the
  // variant before asking for CmDDE1.
  if (!av) {
    auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
    dde.setFormat("CF_TEXT");
    dde.setVisible(false);
  }
}

// Attaches the plain invoice's events. Several controls lead to one method, for instance the menu
// and the button that both save, so a change in such a method affects each route to it. Small
// reactions are written in place, and the rest go to member functions.
void FRMFACTURA::declararEventos() {
  on(Event::Opened, &FRMFACTURA::abrir);
  on(Event::Closed, &FRMFACTURA::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  for (const char* n : {"MNU-SALVAR", "CMD-SALVAR"})
    on(n, Event::Click, &FRMFACTURA::ACTUALIZAR_TABLAS);
  on("MnuBuscar", Event::Click, &FRMFACTURA::buscarMaestro);
  on("mnuVerContab", Event::Click,
     [this] { grid("VsFlexContab").setVisible(!grid("VsFlexContab").visible()); });
  on("MnuDesFac", Event::Click, &FRMFACTURA::descuentoFactura);
  on("MnuDesCond", Event::Click, &FRMFACTURA::descuentoCondicionado);
  on("TxtTOTAL", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight) popupMenu("MenuPop");
  });

  // Header focus: the search code, and a pick in the grid forgotten.
  const struct {
    const char* caja;
    const char* codigo;
  } focos[] = {{"CboCom", "COM"}, {"TxtNum", "NUM"},   {"TXTDIA", "FEC"}, {"TxtIDCliente", "TER"},
               {"txtSuc", "SUC"}, {"TxtProy", "PROY"}, {"txtVen", "VEN"}, {"Txtzon", "ZON"}};
  for (const auto& f : focos) {
    // The lambda outlives the local table, so it must not hold a reference to f. Copying the
    // pointer is enough, because string literals last as long as the program.
    const char* codigo = f.codigo;
    on(f.caja, Event::GotFocus, [this, codigo] { focoEncabezado(codigo); });
  }
  // Year and month only forget the picked row. They set no search code, so the one from the
  // previously focused box stays in force.
  for (const char* n : {"TXTANO", "TXTMES"})
    on(n, Event::GotFocus, [this] { label("LblRow").setCaption({}); });
  on("CboCom", Event::SelChange, &FRMFACTURA::cambiarComprobante);
  on("CboCom", Event::LostFocus, &FRMFACTURA::validarComprobanteElegido);
  on("TxtNum", Event::LostFocus, &FRMFACTURA::validarNumero);
  // The date is checked on leaving the day, the last of its three boxes. Year and month have no
  // exit check of their own here.
  on("TXTDIA", Event::LostFocus, &FRMFACTURA::validarDia);
  // The customer is checked every time the box is left, also with the id it
  // refused: the party may have been created meanwhile.
  askOnEveryExit(name(), "TxtIDCliente");
  // Each of these checks is attached to both Return and loss of focus, and may therefore run twice
  // for the same value. They have to give the same outcome when repeated.
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("TxtIDCliente", e, &FRMFACTURA::VALIDA_TERCERO);
    on("txtSuc", e, &FRMFACTURA::VALIDA_SUCURSAL);
    on("txtVen", e, &FRMFACTURA::VALIDA_VENDEDOR);
    on("Txtzon", e, &FRMFACTURA::VALIDA_ZONA);
  }
  // The project is checked on leaving the box only; Return has no handler of its own here, unlike
  // the four boxes above.
  on("TxtProy", Event::LostFocus, &FRMFACTURA::VALIDA_PROYECTO);

  // Payments
  on("VSFPago", Event::LostFocus, &FRMFACTURA::pagoCambioCelda);
  on("VSFPago", Event::KeyUp, &FRMFACTURA::pagoTecla);
  on("VSFPago", Event::ListClosed, &FRMFACTURA::pagoCerrarLista);
  // The three edit events follow one another: first whether the cell may be edited, then whether
  // the new text is accepted, and finally what depends on the accepted value.
  on("VSFPago", Event::BeforeEdit, &FRMFACTURA::pagoAntesEditar);
  on("VSFPago", Event::ValidateEdit, &FRMFACTURA::pagoValidar);
  on("VSFPago", Event::AfterEdit, &FRMFACTURA::pagoDespuesEditar);
  // Moving to another cell and leaving the grid run the same method, so the work done on a change
  // of cell is not missed when the user goes straight from a payment to another control.
  on("VSFPago", Event::RowColChange, &FRMFACTURA::pagoCambioCelda);

  // Dialogs called by name: a missing one gets the common message and the form
  // goes on as when it is closed without accepting.
  on("CMDENTA", Event::Click, &FRMFACTURA::datosEntrega);
  on("CMDSUMAREM", Event::Click, &FRMFACTURA::cargarGrupoRemisiones);
  on("CMDZELQUOR", Event::Click, &FRMFACTURA::cargarOrdenesTrabajo);
  on("CMDQUORVANTIS", Event::Click, [this] { common::callForm(*this, "FRMQUORVANTIS"); });

  on("CmdFinanciar", Event::Click, &FRMFACTURA::financiar);
  on("CMDLEGALIZA", Event::Click, &FRMFACTURA::cargarDocumentoPrevio);
  on("mnuModProy", Event::Click, &FRMFACTURA::proyectosLinea);
  on("ChkExcluido", Event::Click, &FRMFACTURA::contratosExcluidos);

  // lines
  on("TxtCod", Event::GotFocus, [this] { focoEncabezado("ART"); });
  // Entering the box empties it, so the warehouse is typed again each time. That is why Return
  // with a blank box is simply ignored further down instead of being treated as a mistake.
  on("TxtBod", Event::GotFocus, [this] {
    focoEncabezado("BOD");
    text("TxtBod").setText({});
  });
  // The search code is set directly rather than through focoEncabezado, so going to a price or
  // cost box does not go through the step that forgets the picked row.
  for (const char* n : {"TxtValUni", "TxtCosUni"})
    on(n, Event::GotFocus, [this] { st.campo = "LP"; });
  on("TxtCod", Event::KeyUp, &FRMFACTURA::codigoTecla);
  // Keeps the shared text in step with each change of the box, including those made by code if the
  // control reports them.
  on("TxtCod", Event::Change, [this] { lkTextoCadena().texto = text("TxtCod").text(); });
  // The rounding state follows its box, by mouse or keyboard.
  for (Event e : {Event::Click, Event::MouseUp, Event::KeyUp})
    on("ChkEnteros", e, [this] { st.redondeo = check("ChkEnteros").value() == 1 ? 1 : 0; });
  for (Event e : {Event::LostFocus, Event::Return})
    on("TxtCod", e, [this] {
      // The shared text is refreshed even when the box is blank, but the product is looked up only
      // if there is something besides spaces: "  A1" passes and "   " does not.
      lkTextoCadena().texto = text("TxtCod").text();
      if (text("TxtCod").text().find_first_not_of(' ') != std::string::npos) VALIDA_ARTICULO();
    });
  on("TxtBod", Event::Return, [this] {
    if (text("TxtBod").text().find_first_not_of(' ') != std::string::npos) VALIDA_BODEGA();
  });
  on("TxtCantidad", Event::Return, &FRMFACTURA::lineaCantidad);
  // The argument tells lineaPrecio which of the two overlapping price boxes to work from: false
  // for two decimals, true for four.
  on("TxtValUni", Event::Return, [this] { lineaPrecio(false); });
  on("TxtValUni4", Event::Return, [this] { lineaPrecio(true); });
  on("TxtPorDesc", Event::GotFocus, [this] {
    if (text("TxtPorDesc").text().find_first_not_of(' ') == std::string::npos)
      text("TxtPorDesc").setText("0");
  });
  on("TxtPorDesc", Event::Return, &FRMFACTURA::lineaPorDescuento);
  on("TxtValDesc", Event::Return, &FRMFACTURA::lineaValorDescuento);
  on("CMDADD", Event::Click, &FRMFACTURA::ADICIONAR_REGISTRO);
  on("CMDMOD", Event::Click, &FRMFACTURA::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &FRMFACTURA::ELIMINAR_REGISTRO_TABMOV);
  on("TABMOV", Event::Click, &FRMFACTURA::MOSTRAR_DATOS_DETALLE);
  // Delete in the grid calls the same method as the CMDRET button, so both ways of removing a line
  // stay alike.
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kDelete) ELIMINAR_REGISTRO_TABMOV();
  });
  on("TABMOV", Event::MouseUp, &FRMFACTURA::menuGrilla);
  on("MnuCV", Event::Click, &FRMFACTURA::copiarDatoAnterior);
  on("MnuCZ", Event::Click, &FRMFACTURA::copiarDatoCabecera);
  on("MnuLista", Event::Click, &FRMFACTURA::lineaListaPrecios);
  on("MnuDesc", Event::Click, &FRMFACTURA::habilitarDescuento);
  // end of lines
}

// The delivery data start from the customer and the document date the browser
// handed, not a day typed since; what the dialog saved is never overwritten,
// but while no company is given the date follows the document.
void FRMFACTURA::datosEntrega() {
  // A reference to the shared record, not a copy: what is written here is what the dialog finds,
  // and what the dialog saved is still there the next time.
  auto& e = lkEntregarA();
  // The customer id is refreshed on every call, unlike the fields below, which are filled only
  // when blank. abs() comes before the cast because a negative number would wrap to a huge
  // unsigned one.
  e.cliente = static_cast<std::uint64_t>(text("TxtIDCliente").value().abs().toInt64());
  // The browser's date comes as eight digits, AAAAMMDD, and becomes AAAA/MM/DD. substr throws when
  // its start lies past the end, so the text needs at least six characters, even when the company
  // is already filled and the result goes unused.
  const std::string& f = st.fechaNavegador;
  const std::string fecha = f.substr(0, 4) + "/" + f.substr(4, 2) + "/" + f.substr(6, 2);
  if (e.empresa.isBlank()) {
    e.empresa = label("LblNomProvee").caption();
    e.fecha = fecha;
  }
  // Each field is tested by itself, so an address typed in the dialog survives while a telephone
  // left blank is again taken from the customer.
  if (e.direccion.isBlank()) e.direccion = st.cliente.TER_DIR.str();
  if (e.telefono.isBlank()) e.telefono = st.cliente.TER_TEL.str();
  if (e.ciudad.isBlank()) e.ciudad = st.cliente.mun_nombre.str();
  // A delivery date or time that holds only a zero takes the browser's date
  // (the travel invoice's the document's) or 08:00; a blank one stays.
  const auto soloCero = [](const std::string& v) {
    // "0" followed by nothing or by spaces counts as zero, while "08:00" does not, because of the
    // 8. For an empty string v[0] is the null character, so the test is false and the second half
    // is not evaluated.
    return v[0] == '0' && v.find_first_not_of(' ', 1) == std::string::npos;
  };
  if (soloCero(e.fecha.str())) {
    // This is the one place in the method where the variant matters. The chosen date is cut in the
    // same way as above and needs the same eight-digit form.
    const std::string& d = viajes() ? st.fechaTrabajo : f;
    e.fecha = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
  }
  if (soloCero(e.hora.str())) e.hora = "08:00";
  common::callForm(*this, "FRMENTREGA");
}

// The value of the line last added, changed or shown spread over projects
// and mandates, when the product last looked up takes projects per line.
void FRMFACTURA::proyectosLinea() {
  // Any text other than "1", an empty box included, makes the menu entry do nothing, without a
  // message.
  if (text("Txtsiproy").text() != "1") return;
  auto& m = lkMandato();
  m.tmpId = tmpId();
  m.idDet = st.lineaMostrada.idDet;
  // The amount goes through setImplied with two decimals instead of a plain assignment like the
  // other fields, so whoever reads it back has to use the same scale.
  common::detail::setImplied(m.valor, st.lineaMostrada.valor, 2);
  m.producto = st.lineaMostrada.producto;
  common::callForm(*this, "FRMSmandato1");
}

// Copies the id, value and product of grid row r into st.lineaMostrada, which proyectosLinea later
// hands to its dialog. r must be a line row, since row 0 holds the headings. It is a snapshot: if
// the row changes afterwards, this has to be called again or the dialog gets the old value.
void FRMFACTURA::recordarLinea(int r) {
  const Grid& g = grid("TABMOV");
  st.lineaMostrada.idDet = g.value(r, 16).abs().toInt64();
  st.lineaMostrada.valor = g.value(r, 12);
  // The product code is cut to 20 characters; a shorter one is kept whole, as substr stops at the
  // end of the text.
  st.lineaMostrada.producto = g.textMatrix(r, 1).substr(0, 20);
}

// Opens the project menu but does not record the row under the pointer. The menu entry works on
// st.lineaMostrada, that is, on the line remembered last.
void FRMFACTURA::menuGrilla(EventArgs& a) {
  if (a.button == mouse::kRight) popupMenu("mnuPopMod");
}

// Converts the hidden box on every call, so a new id takes effect as soon as it is written there.
long long FRMFACTURA::tmpId() const { return text("TxtTmpId").value().toInt64(); }

}  // namespace teskal::sales
