/*
 * Builds the product form and answers its keys, clicks and opening. The constructor declares the
 * controls page by page and wires the events last. On opening, the form takes its request from the
 * shared session records, opens the data and image connections, reserves a work id and fills its
 * lists, and then shows the requested product if the mode is "E". Otherwise a product is looked up
 * when the user leaves the code box. The check boxes and type options switch related fields on and
 * off, and closing deletes the work rows before it drops the connections.
 */
#include "masters/productos/frmmaepro.h"

#include <string>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/productos/producto_inventario.h"
#include "masters/productos/productos_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"

namespace teskal::masters {

using namespace forms;

namespace {

constexpr int kColorBloqueado = 0xE0E0E0;  // the back colour of a field out of use
// The form's own colour, which its header labels carry too: a shown
// product's code box takes its label's colour, so it no longer looks open.
constexpr int kFondo = 0xF0F0F0;
constexpr const char* kTabs = "TAB-PRO";

// The number follows the order of the addTab calls in declararEncabezado: 0 general, 1 inventory,
// 2 sales, 3 production, 4 others, 5 web. A tab inserted in the middle shifts the numbers that the
// declaring methods pass.
Place pagina(int p) { return Place(kTabs, p); }

}  // namespace

// The header comes first because it creates the tab control whose pages the next methods fill. The
// events come last because they are attached to controls by name.
FRMMAEPRO::FRMMAEPRO() : Form("FRMMAEPRO") {
  setCaption("Maestro de Productos");
  setSize(880, 600);
  setResizable(false);
  setBackColor(kFondo);
  declararEncabezado();
  declararGeneral();
  declararInventarios();
  declararVentas();
  declararProduccion();
  declararWeb();
  declararEventos();
}

// Applies the same fit to 20 and the same trim of trailing blanks that abierto gives the requested
// code, so both ways in look a product up by the same form of code.
std::string FRMMAEPRO::codigoActual() const {
  return items::sinBlancosFinales(data::fitText(text("TXT-COD").text(), 20));
}

void FRMMAEPRO::declararEncabezado() {
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  addMenu("MNU-SEP", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  // Declared without a parent menu, since it is not part of the menu bar: clickImagenes opens it
  // over the image grid.
  addMenu("PopUpImg", "Imágenes");
  addMenu("mnuImg", "Cargar Imagen", "PopUpImg");

  auto& salvar = add<PictureButton>("CMD-SALVAR", {10, 26, 34, 34});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Label>("LBL-COD", {10, 66, 90, 17}).setCaption("Código");
  auto& cod = add<TextBox>("TXT-COD", {100, 62, 180, 21});
  cod.setMaxLength(20);
  cod.setToolTip(
      "Digite el código del producto. Presione <F2> si desea traer el máximo numérico disponible");
  add<Label>("LBL-CODB", {300, 66, 100, 17}).setCaption("Código Barras");
  add<TextBox>("TXT-CODB", {400, 62, 220, 21}).setMaxLength(30);
  add<CheckBox>("ChkDescontinuado", {650, 64, 200, 17}).setCaption("Descontinuar Producto");
  add<Label>("LBL-NOM", {10, 94, 90, 17}).setCaption("Nombre");
  add<TextBox>("TXT-NOM", {100, 90, 760, 21}).setMaxLength(100);
  for (const char* l : {"LBL-COD", "LBL-CODB", "LBL-NOM"}) label(l).setBackColor(kFondo);

  auto& tabs = add<TabControl>(kTabs, {10, 122, 860, 466});
  // The order of these entries decides the page numbers used by pagina.
  const std::pair<const char*, const char*> pestanas[] = {
      {"Información General", "Datos generales del producto"},
      {"Inventarios", "Datos y parámetros para el control de inventarios"},
      {"Ventas", "Parámetros y configuración para proceos de ventas"},
      {"Producción", "Parámetros para los procesos de fabricación"},
      {"Otros", "Otros datos del producto"},
      {"Web", "Datos Sistema Web"}};
  // addTab returns the new page's index, which is used at once to hang the hint on that page.
  for (const auto& [titulo, pista] : pestanas) tabs.setTabToolTip(tabs.addTab(titulo), pista);
}

void FRMMAEPRO::declararGeneral() {
  const int y0 = 40;
  // y runs down through both loops. The three lists take 40, 70 and 100, the four text boxes 130
  // to 220, and the two check boxes follow from 250, at 256 and 282. A row added to either loop
  // pushes the rest down.
  int y = y0;
  // One entry has to spell out std::tuple, because the type of a plain braced entry cannot be
  // deduced. The same holds for the other lists of this kind below.
  for (const auto& [lbl, cbo, cap] : {std::tuple{"LBL-FAM", "CboFam", "Familia"},
                                      {"LBL-GRU", "CboGru", "Grupo"},
                                      {"LBL-SUB", "CboSub", "SubGrupo"}}) {
    add<Label>(lbl, {14, y + 4, 110, 17}, pagina(0)).setCaption(cap);
    add<ComboBox>(cbo, {130, y, 360, 21}, pagina(0));
    y += 30;
  }
  for (const auto& [lbl, txt, cap] :
       {std::tuple{"LBL-PRESENTACION", "TXT-PRESENTACION", "Presentación"},
        {"LBL-TALLA", "TXT-TALLA", "Talla"},
        {"LBL-COLOR", "TXT-COLOR", "Color"},
        {"LBL-UBICACION", "TXT-UBICACION", "Tipo"}}) {
    add<Label>(lbl, {14, y + 4, 110, 17}, pagina(0)).setCaption(cap);
    add<TextBox>(txt, {130, y, 240, 21}, pagina(0)).setMaxLength(20);
    y += 30;
  }
  label("LBL-UBICACION").setToolTip("Informe la ubicación del producto en las diferentes bodegas");
  add<CheckBox>("ChkTransporte", {14, y + 6, 300, 17}, pagina(0))
      .setCaption("Código automático transporte");
  auto& paq = add<CheckBox>("ChkPaq", {14, y + 32, 300, 17}, pagina(0));
  paq.setCaption("Permite agrupar");
  paq.setToolTip("Marque si la referencia puede ser agrupada");

  add<Frame>("FRA-TIPOP", {520, y0, 320, 220}, pagina(0)).setCaption("Tipo de Producto");
  struct Opcion {
    const char* nombre;
    const char* caption;
    const char* tip;
  };
  const Opcion opciones[] = {
      {"OptPT", "Producto Terminado",
       "Marque si el producto corresponde a un Producto terminado adquirido como tal"},
      {"OptMP", "Materia Prima",
       "Marque si el producto corresponde a una materia prima base para la fabricación de otrso "
       "productos"},
      {"OptPF", "Producto Fabricado",
       "Marque si el producto corresponde a un elemento fabricado por la compañía basado en "
       "materias primas"},
      {"OptPFMP", "Producto Fabricado - Materia Prima",
       "Marque si el producto corresponde a un elemento fabricado y a la vez es materia prima de "
       "otros productos"},
      {"OptKit", "Kit",
       "Marque si el producto corresponde a un elemento compuesto por varios productos (Kit "
       "oPaquete)"},
      {"OptDes", "Descuento (Resta al documento)",
       "Marque si el producto corresponde a un descuento que se aplicará al documento en que se "
       "utilice"},
  };
  // Buttons go down in steps of 28 from 26, so the sixth sits at 166 and still fits the frame's
  // height of 220.
  int oy = 26;
  for (const Opcion& o : opciones) {
    auto& b = add<OptionButton>(o.nombre, {16, oy, 290, 19}, "FRA-TIPOP");
    b.setCaption(o.caption);
    b.setToolTip(o.tip);
    oy += 28;
  }
  // Stays out of sight unless abierto finds the company type that uses it.
  option("OptDes").setVisible(false);
  add<Label>("LBL-tipodes", {520, y0 + 232, 130, 17}, pagina(0)).setCaption("Tipo de Descuento");
  add<ComboBox>("CboTipoDes", {520, y0 + 252, 320, 21}, pagina(0))
      .setToolTip("Seleccione el tipo de descuento a reportar en documentos electrónicos");
  // The discount type belongs to OptDes: clicking that option shows the label and the list, and
  // tipoProducto hides them again for the other options.
  label("LBL-tipodes").setVisible(false);
  combo("CboTipoDes").setVisible(false);
}

void FRMMAEPRO::declararInventarios() {
  const Place p = pagina(1);
  add<CheckBox>("ChkInv", {14, 40, 320, 17}, p).setCaption("Controlar Inventario del Producto");
  // The three boxes take 72, 102 and 132 and leave y at 162. The check boxes are placed from
  // there, and the lot format uses y + 32 to stand beside ChkLote at y + 34.
  int y = 72;
  for (const auto& [lbl, txt, cap, mascara] :
       {std::tuple{"LBL-CAN-MIN", "TXT-CAN-MIN", "Cantidad Mínima", "Z,ZZZ,ZZZ,ZZ9.99"},
        {"LBL-CAN-MAX", "TXT-CAN-MAX", "Cantidad Máxima", "Z,ZZZ,ZZZ,ZZ9.99"},
        {"LBL-COSTO", "TXT-COSTO", "Costo Última Compra", "ZZ,ZZZ,ZZZ,ZZZ,ZZ9.99"}}) {
    add<Label>(lbl, {14, y + 4, 150, 17}, p).setCaption(cap);
    add<TextBox>(txt, {170, y, 170, 21}, p).setNumeric(mascara);
    y += 30;
  }
  add<CheckBox>("ChkSerie", {14, y + 6, 200, 17}, p).setCaption("Controlar Serie");
  add<CheckBox>("ChkLote", {14, y + 34, 200, 17}, p).setCaption("Controlar Lote");
  add<Label>("LBL-FORMALOTE", {230, y + 36, 100, 17}, p).setCaption("Formato Lote");
  auto& forma = add<ComboBox>("Cbo-FORMALOTE", {330, y + 32, 60, 21}, p);
  forma.setToolTip("Seleccione el formato de Lote: (A=ID,FF,FV Lista)(H=ID,FF,FV Barras)(V=FV)");
  // The format matters just for products controlled by lot, so clickLote shows it when ChkLote is
  // ticked.
  label("LBL-FORMALOTE").setVisible(false);
  forma.setVisible(false);
  add<CheckBox>("ChkPeso", {14, y + 62, 200, 17}, p).setCaption("Controlar Peso");

  auto& fijo = add<CheckBox>("Chkcostof", {440, 40, 300, 17}, p);
  fijo.setCaption("Activa Costo de Ventas Fijo");
  fijo.setToolTip("Marque si activa el costo fijo, NO promedio, para el producto");
  add<Label>("LBL-costof", {440, 76, 110, 17}, p).setCaption("Costo de Venta ");
  auto& costof = add<TextBox>("TXT-COSTOF", {560, 72, 160, 21}, p);
  costof.setNumeric("Z,ZZZ,ZZZ,ZZ9.99");
  costof.setToolTip("Costo fijo por venta del producto por unidad");
  costof.setText("0.00");
  // The fixed cost starts shut to agree with an unticked Chkcostof. From then on clickCostoFijo
  // keeps the two in step.
  label("LBL-costof").setEnabled(false);
  costof.setEnabled(false);
  costof.setBackColor(kColorBloqueado);
}

void FRMMAEPRO::declararVentas() {
  const Place p = pagina(2);
  add<CheckBox>("ChkProyectos", {14, 40, 200, 17}, p).setCaption("Solicitar Proyecto");
  add<CheckBox>("ChkMedidas", {14, 64, 220, 17}, p).setCaption("Calcular Cantidad s/medidas");
  // Each label and box pair takes 90 across, at 14, 104 and 194, with the box 42 to the right of
  // its label.
  int x = 14;
  for (const auto& [lbl, txt, cap] : {std::tuple{"LBL-anchomin", "TXT-anchomin", "Min An"},
                                      {"LBL-altomin", "TXT-altomin", "Min Al"},
                                      {"LBL-m2min", "TXT-m2min", "Min M2"}}) {
    add<Label>(lbl, {x, 92, 42, 17}, p).setCaption(cap);
    add<TextBox>(txt, {x + 42, 88, 44, 21}, p).setNumeric("zz9.99");
    x += 90;
  }
  add<Label>("LBL-VTA-MIN", {14, 92, 100, 17}, p).setCaption("Venta Mínima");
  add<TextBox>("TXT-VTA-MIN", {120, 88, 140, 21}, p).setNumeric("$,$$$,$$$,$$$,$$9.99");
  // The minimum sale stands on the same line and spot as the measure boxes above, so it starts
  // hidden to keep the two from overlapping.
  label("LBL-VTA-MIN").setVisible(false);
  text("TXT-VTA-MIN").setVisible(false);
  add<CheckBox>("ChkBlqCan", {14, 118, 240, 17}, p).setCaption("Bloquear Campo Cantidad");
  add<CheckBox>("ChkBlqUni", {14, 142, 260, 17}, p).setCaption("Bloquear Campo Precio Unitario");
  add<CheckBox>("ChkBlqDes", {14, 166, 200, 17}, p).setCaption("Bloquear Descuentos");
  add<Label>("LBL-TOPE-DESC", {14, 194, 140, 17}, p).setCaption("Tope descuento libre");
  auto& tope = add<TextBox>("TXT-TOPE-DESC", {160, 190, 70, 21}, p);
  tope.setNumeric("ZZ9.99");
  tope.setToolTip("Máximo descuento a otorgar sin autorización");
  tope.setText("17.00");

  add<Frame>("FRA-PRECIOS", {14, 222, 260, 214}, p).setCaption("Precios de Venta Lista");
  // The names carry the price number, TXT-PRECIO1 to TXT-PRECIO6. Rows are 31 apart from 22, so
  // the sixth box starts at 177 and ends at 198, inside the frame's 214.
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    add<Label>("LBL-PRECIO" + n, {10, 26 + (i - 1) * 31, 70, 17}, "FRA-PRECIOS")
        .setCaption("Precio " + n);
    add<TextBox>("TXT-PRECIO" + n, {84, 22 + (i - 1) * 31, 160, 21}, "FRA-PRECIOS")
        .setNumeric("$$$,$$$,$$$,$$9.99");
  }

  add<Label>("CmStatic8", {290, 40, 270, 17}, p)
      .setCaption("Precios de Venta por Rango de Cantidad");
  auto& lp = add<Grid>("VSFLP", {290, 60, 290, 130}, p);
  lp.setToolTip("De los rangos de precios por cantidad vendida. <Ins> crea nuevo rango");
  lp.setCols(3);
  lp.setRows(1);
  // Column 0 is declared fixed here and released by abierto, which sets the fixed columns to 0.
  lp.setFixedCols(1);
  lp.setEditable(true);
  int c = 0;
  for (const auto& [titulo, formato] :
       {std::pair{"Desde", "#,###"}, {"Hasta", "#,###"}, {"Precio de Venta", "#,##0.00"}}) {
    lp.setHeader(c, titulo);
    lp.setColWidth(c, 1500);
    lp.setColFormat(c, formato);
    lp.setColType(c, Grid::ColType::Number);
    ++c;
  }

  add<Frame>("FRA-IMPUESTOS", {290, 200, 290, 124}, p).setCaption("Impuestos");
  add<Label>("LBL-IMP-TIPO", {10, 20, 40, 17}, "FRA-IMPUESTOS").setCaption("Tipo");
  add<Label>("LBL-IMP-TARIFA", {60, 20, 100, 17}, "FRA-IMPUESTOS").setCaption("Tarifa");
  add<Label>("LBL-IMP-INC", {180, 20, 86, 17}, "FRA-IMPUESTOS").setCaption("Incluir en PV");
  add<Label>("LBL-IVA", {10, 44, 40, 17}, "FRA-IMPUESTOS").setCaption("IVA");
  add<ComboBox>("CboIva", {60, 40, 150, 21}, "FRA-IMPUESTOS");
  add<CheckBox>("ChkIncIva", {224, 42, 20, 17}, "FRA-IMPUESTOS");
  add<Label>("LBL-ICO", {10, 72, 40, 17}, "FRA-IMPUESTOS").setCaption("INC");
  add<ComboBox>("CboIco", {60, 68, 150, 21}, "FRA-IMPUESTOS");
  add<CheckBox>("ChkIncIco", {224, 70, 20, 17}, "FRA-IMPUESTOS");
  add<CheckBox>("chkYO", {10, 96, 120, 17}, "FRA-IMPUESTOS").setCaption("IVA + INC");

  add<Label>("LBL-VTA-MIN4", {592, 40, 250, 17}, p).setCaption("Otros Impuestos");
  auto& trib = add<Grid>("tabtributo", {592, 60, 252, 120}, p);
  trib.setToolTip("Inserte nuevos tributos presionando la tecla <Ins> o <Insert>");
  trib.setCols(2);
  trib.setRows(1);
  // The tax column is released, and given its list of choices, by COMBO_TRIBUTOS once the taxes
  // have been read.
  trib.setFixedCols(1);
  trib.setEditable(true);
  trib.setHeader(0, "Tipo de Impuesto");
  trib.setHeader(1, "Incluido PV");
  trib.setColWidth(0, 4005);
  trib.setColWidth(1, 960);
  trib.setColType(1, Grid::ColType::CheckBox);

  add<CheckBox>("chkAutor", {592, 190, 252, 17}, p)
      .setCaption("Autoretención Especial - Art. 365 ET");
  add<Frame>("FRA-INGTER", {592, 214, 252, 48}, p).setCaption("Ingreso de Terceros");
  add<CheckBox>("chkingter", {10, 22, 200, 17}, "FRA-INGTER").setCaption("Ingreso de terceros");
  add<Label>("LBL-FORMA", {592, 272, 120, 17}, p).setCaption("Formulario adicional");
  add<ComboBox>("cboForma", {714, 268, 130, 21}, p);
  add<Label>("LBL-FORMA1", {592, 298, 250, 17}, p).setCaption("Productos a agrupar");
  auto& paq = add<Grid>("VSFPAQ", {592, 318, 252, 100}, p);
  paq.setToolTip("Inserte conceptos de referencia presionando la tecla <Ins> o <Insert>");
  paq.setCols(1);
  paq.setRows(1);
  // COLCOMBO_AVREF sets this back to 0 when it hands the grid its product list.
  paq.setFixedCols(1);
  paq.setEditable(true);
  paq.setHeader(0, "Descripción");
  paq.setColWidth(0, 3495);
  // abierto shows these four again for the company type that works with them.
  for (const char* n : {"LBL-FORMA", "cboForma", "LBL-FORMA1", "VSFPAQ"})
    get<Control>(n).setVisible(false);
  add<Label>("LBL-COLREP", {14, 424, 220, 17}, p).setCaption("Columna informe ventas especial");
  auto& colrep = add<TextBox>("TXT-COLREP", {240, 420, 50, 21}, p);
  colrep.setNumeric("ZZ9");
  colrep.setText("1");
  label("LBL-COLREP").setVisible(false);
  colrep.setVisible(false);
}

void FRMMAEPRO::declararProduccion() {
  const Place p = pagina(3);
  struct Caja {
    const char* lbl;
    const char* txt;
    const char* cap;
    const char* mascara;
  };
  const Caja cajas[] = {
      {"LBL-PESO", "TXT-PESO", "Peso de Referencia", "ZZZ,ZZ9.9999"},
      {"LBL-DURP", "TXT-DURP", "Duración Producción", "ZZ9"},
      {"LBL-DURV", "TXT-DURV", "Duración Venta", "zz9"},
      {"LBL-TIEMPO1", "TXT-TIEMPO1", "Tiempo Cocción", "ZZ9"},
      {"LBL-TEMPCOC", "TXT-TEMPCOC", "Temperatura Cocción", "ZZ9"},
      {"LBL-TEMPINI", "TXT-TEMPINI", "Temperatura Inicial", "ZZ9"},
      {"LBL-TIEMPO2", "TXT-TIEMPO2", "Tiempo Enfriamiento", "ZZ9"},
      {"LBL-TEMPFIN", "TXT-TEMPFIN", "Temperatura Final", "ZZ9"},
  };
  // Rows are 28 apart from 40, and after the eighth y is 264, where the temperature text goes.
  int y = 40;
  for (const Caja& c : cajas) {
    add<Label>(c.lbl, {14, y + 4, 150, 17}, p).setCaption(c.cap);
    add<TextBox>(c.txt, {170, y, 100, 21}, p).setNumeric(c.mascara);
    y += 28;
  }
  text("TXT-DURP").setToolTip("Dias de duración en stock");
  // The two "Min" marks belong to the time boxes, in the fourth and seventh rows. Those rows start
  // at 124 and 208, and 4 more gives the 128 and 212 used here. Reordering cajas means moving
  // these numbers too.
  for (const char* m : {"LBL-MIN1", "LBL-MIN2"})
    add<Label>(m, {276, std::string_view(m) == "LBL-MIN1" ? 128 : 212, 30, 17}, p)
        .setCaption("Min");
  add<Label>("LBL-TXTTEMP", {14, y + 4, 150, 17}, p).setCaption("Texto Temperatura st");
  auto& temp = add<TextBox>("TXT-TXTTEMP", {170, y, 260, 21}, p);
  temp.setMaxLength(100);
  temp.setText("Mantener a temperatura ambiente");

  add<Label>("LblEstado", {450, 40, 200, 17}, p).setCaption("Estado de Producción");
  auto& ep = add<Grid>("VSFGEP", {450, 60, 390, 110}, p);
  ep.setToolTip("Seleccione el estado de producción a asignar materias primas");
  ep.setCols(2);
  ep.setRows(1);
  ep.setSelectionMode(Grid::SelectionMode::ByRow);
  ep.setHeader(0, "Estado de Producción");
  ep.setHeader(1, "Código");
  ep.setColWidth(0, 3000);
  ep.setColWidth(1, 1005);
  ep.setColFormat(1, "#,###");
  ep.setColType(1, Grid::ColType::Number);
  add<Label>("LblmP", {14, 302, 200, 17}, p).setCaption("Materias Primas");
  auto& mp = add<Grid>("VSFGMP", {14, 322, 826, 110}, p);
  mp.setToolTip("Digite las materias primas que componen el producto fabricado");
  mp.setCols(4);
  mp.setRows(1);
  mp.setEditable(true);
  int c = 0;
  // The comma operator runs setHeader before setColWidth, whose c++ then moves on to the next
  // column, so both calls work on the same one.
  for (const auto& [titulo, ancho] : {std::pair{"Código MP", 1605},
                                      {"Nombre producto materia prima", 4005},
                                      {"Cantidad", 1335},
                                      {"Valor", 1500}})
    mp.setHeader(c, titulo), mp.setColWidth(c++, ancho);
  mp.setColType(2, Grid::ColType::Number);
  mp.setColFormat(2, "#,##0.000000");
  mp.setColType(3, Grid::ColType::Number);
  mp.setColFormat(3, "#,###.##");
  // The two grids wait for a product type: tipoProducto shows them when the chosen option calls
  // for them.
  for (const char* n : {"LblEstado", "VSFGEP", "LblmP", "VSFGMP"})
    get<Control>(n).setVisible(false);

  add<Frame>("FRA-UNIFICACION", {14, 40, 270, 200}, pagina(4)).setCaption("Unificación");
  add<Frame>("FRA-APLICACION", {294, 40, 270, 200}, pagina(4)).setCaption("Aplicación");
  add<Frame>("FRA-FOTOGRAFIA", {574, 40, 270, 200}, pagina(4)).setCaption("Fotografía");
}

void FRMMAEPRO::declararWeb() {
  const Place p = pagina(5);
  auto& hab = add<CheckBox>("chkWHab", {14, 40, 320, 17}, p);
  hab.setCaption("Habilita producto para venta Web");
  hab.setToolTip("Marque si habilita el producto para mostrar en sistema Web TeskalERP");
  add<Label>("lblwDesc", {14, 68, 200, 17}, p).setCaption("Texto descriptivo en Web");
  auto& desc = add<TextBox>("txtWDescr", {14, 88, 826, 110}, p);
  desc.setMultiLine(true);
  desc.setScrollBars(true);
  desc.setMaxLength(2500);
  desc.setToolTip("Digite un texto descriptivo del producto");
  add<Label>("lblwImg", {14, 208, 200, 17}, p).setCaption("Imágenes Sistema Web");
  auto& img = add<Grid>("TABIMG", {14, 228, 826, 150}, p);
  img.setToolTip("Agregue hasta 6 imágenes al producto para ser usadas en un sistema web");
  img.setCols(3);
  img.setRows(6);
  img.setFixedCols(1);
  img.setEditable(false);
  img.setSelectionMode(Grid::SelectionMode::ByRow);
  int c = 0;
  // Works like the component columns: the header is set first, and the width call advances c.
  for (const auto& [titulo, ancho] :
       {std::pair{"ID", 750}, {"Nombre", 3150}, {"Nombre y Ruta", 2880}})
    img.setHeader(c, titulo), img.setColWidth(c++, ancho);
  img.setColFormat(0, "#,###");
  // Starts at 1 because row 0 holds the titles.
  for (int r = 1; r < 6; ++r) img.setTextMatrix(r, 0, "0");
}

void FRMMAEPRO::declararEventos() {
  on(Event::Opened, &FRMMAEPRO::abierto);
  on(Event::Closed, &FRMMAEPRO::cerrado);
  // The button and the menu entry, with its Ctrl+S shortcut, share one handler, so both save in
  // the same way.
  for (const char* n : {"CMD-SALVAR", "MNU-SALVAR"})
    on(n, Event::Click, &FRMMAEPRO::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &FRMMAEPRO::salir);
  on("TXT-COD", Event::LostFocus, &FRMMAEPRO::salidaCodigo);
  on("TXT-COD", Event::KeyUp, &FRMMAEPRO::teclaCodigo);
  on("ChkInv", Event::Click, &FRMMAEPRO::clickInventario);
  on("ChkLote", Event::Click, &FRMMAEPRO::clickLote);
  on("Chkcostof", Event::Click, &FRMMAEPRO::clickCostoFijo);
  // Insert appends a row; Delete removes the current one (never the titles).
  for (const char* g : {"tabtributo", "VSFPAQ", "VSFLP"}) {
    // g is captured by value because the loop variable is gone by the time a key is pressed. The
    // copied pointer refers to a string literal, which lives as long as the program.
    on(g, Event::KeyUp, [this, g](EventArgs& e) {
      auto& grilla = grid(g);
      if (e.keyCode == vk::kInsert) {
        // The old row count is the index of the new row: with the title row alone, rows() is 1 and
        // the added row is 1. In the price ranges that row also becomes the current one and starts
        // with "Desde" at 1.
        const int n = grilla.rows();
        grilla.setRows(n + 1);
        if (std::string_view(g) == "VSFLP") {
          grilla.setRow(n);
          grilla.setTextMatrix(n, 0, "1");
        }
      } else if (e.keyCode == vk::kDelete && grilla.row() > 0) {
        grilla.removeRow(grilla.row());
      }
    });
  }
  on("TABIMG", Event::MouseUp, &FRMMAEPRO::clickImagenes);
  on("mnuImg", Event::Click, &FRMMAEPRO::cargarImagen);
  // OptDes has its own handler because it shows the discount list, which tipoProducto hides for
  // the five options wired below.
  on("OptDes", Event::Click, [this] {
    label("LBL-tipodes").setVisible(true);
    combo("CboTipoDes").setVisible(true);
  });
  for (const char* o : {"OptKit", "OptPFMP", "OptPF", "OptMP", "OptPT"})
    on(o, Event::Click, [this, o] { tipoProducto(o); });
  on("VSFGEP", Event::RowColChange, &FRMMAEPRO::filaEstado);
  // The production states are there to be picked, not typed, so every edit is cancelled.
  on("VSFGEP", Event::BeforeEdit, [](EventArgs& e) { e.cancel = true; });
  on("VSFGMP", Event::BeforeEdit, &FRMMAEPRO::antesEditarComponente);
  on("VSFGMP", Event::AfterEdit, &FRMMAEPRO::despuesEditarComponente);
  on("VSFGMP", Event::KeyUp, &FRMMAEPRO::teclaComponentes);
}

// The order matters: the connections come before the lists that read through them, and the
// requested product comes last, when the lists are already filled.
void FRMMAEPRO::abierto() {
  // The result starts blank at every opening: a flag of an earlier form is never handed on.
  variablesExternas().setSub(1, 87, std::string(87, ' '));
  modo_ = variablesAEnviar().modo.str();
  fila_ = variablesAEnviar().ano.str();
  const std::string pedido = variablesAEnviar().codigo.str();
  // Has to be set before the lists are loaded, since their queries filter by it. The discount
  // types are the exception, read without a company.
  empresa_ = linkageEmpresa().codigo.value();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    imagenes_.open(conexionImg().texto.trimmed());
    conexion_.execute("INSERT INTO tmp_promp_forma (empresa, usuario, fecha) VALUES (?, ?, NOW())",
                      {empresa_, linkageUsuario().usuario.trimmed()});
    // This identity marks the form's rows in tmp_promp, so two openings at once do not mix their
    // components. It is read right after the insert, before another one can change it.
    idTrabajo_ = static_cast<std::int64_t>(conexion_.lastIdentity());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    // close does not leave this method by itself. Without the return the lists would go on to
    // query a connection that may not be open.
    close();
    return;
  }
  // The literal is fitted to 20 so that it compares equal with the fixed-width field, blanks
  // included.
  if (linkageEmpresa().tipo.str() == data::fitText("zaraveva", 20))
    for (const char* n :
         {"OptDes", "FRA-INGTER", "chkingter", "LBL-FORMA", "cboForma", "LBL-FORMA1", "VSFPAQ"})
      get<Control>(n).setVisible(true);

  // Each call reports its own failure, so one list that cannot be read does not stop the next ones
  // from loading.
  COMBO_CLASIFICACION("mae_prod_fam", "CboFam");
  COMBO_CLASIFICACION("mae_prod_gru", "CboGru");
  COMBO_CLASIFICACION("mae_prod_sub", "CboSub");
  // A VAT list that fails leaves the other taxes' list unset.
  if (COMBO_TARIFA("mae_iva", "CboIva")) COMBO_TRIBUTOS();
  COMBO_TARIFA("mae_ico", "CboIco");
  COMBO_TIPODES();
  COLCOMBO_AVREF();
  for (const char* f : {"A", "H", "V"}) combo("Cbo-FORMALOTE").addItem(f);
  for (const char* f : {"", "TiqueteA", "TiqueteT"}) combo("cboForma").addItem(f);
  // The price ranges have no list to load, so their first column is released here.
  grid("VSFLP").setFixedCols(0);
  // A code that is gone leaves the code box empty for a new product.
  if (modo_ == "E") MOSTRAR_REGISTRO(items::sinBlancosFinales(data::fitText(pedido, 20)));
}

void FRMMAEPRO::cerrado() {
  // An id of 0 means no work row was reserved, and with the connection shut there is nothing to
  // delete through. Both connections are closed below in either case.
  if (idTrabajo_ != 0 && conexion_.isOpen()) {
    try {
      conexion_.execute("DELETE FROM tmp_promp WHERE tmp_id = ?", {idTrabajo_});
      conexion_.execute("DELETE FROM tmp_promp_forma WHERE tmp_id = ?", {idTrabajo_});
    } catch (const data::DbError&) {
      // Work rows left behind are this form's alone; nothing else reads them.
    }
  }
  conexion_.close();
  imagenes_.close();
}

void FRMMAEPRO::salir() {
  // Hands the result to the caller through the shared record, over the blanks abierto wrote there.
  // It has to happen here because cerrado does not copy it.
  variablesExternas() = salida_;
  close();
}

// The table name is joined into the text because SQL takes no placeholder for it, so it must come
// from a literal, as in abierto. The company is bound as usual.
void FRMMAEPRO::COMBO_CLASIFICACION(const char* tabla, const char* lista) {
  try {
    data::Recordset rs(conexion_,
                       std::string("SELECT cod, nombre FROM ") + tabla + " WHERE empresa = ?",
                       {empresa_});
    for (; !rs.eof(); rs.moveNext())
      items::clasificacion(combo(lista), rs["nombre"].str(), rs["cod"].str());
  } catch (const data::DbError& e) {
    common::reportDbError(std::string("abre registro ") + tabla, e);
  }
}

// Returns false when the query fails, not when the table is empty. An empty table still gets the
// blank entry and returns true, and for the VAT list that lets abierto go on to the other taxes.
bool FRMMAEPRO::COMBO_TARIFA(const char* tabla, const char* lista) {
  try {
    data::Recordset rs(conexion_,
                       std::string("SELECT cod, nombre FROM ") + tabla + " WHERE empresa = ?",
                       {empresa_});
    for (; !rs.eof(); rs.moveNext())
      items::tarifa(combo(lista), rs["nombre"].str(), rs["cod"].str());
    // Added after the rates, as wide as items::kAncho, so the list also offers a choice without a
    // rate.
    combo(lista).addItem(std::string(items::kAncho, ' '));
  } catch (const data::DbError& e) {
    common::reportDbError(
        std::string(tabla) == "mae_iva" ? "abre registro iva" : "abre registro ico", e);
    return false;
  }
  return true;
}

// Builds the grid's choices as one text, with "#" before the code, ";" before the name and "|"
// between entries. Rows 5/A and 7/B give "#5;A|#7;B". If the read fails, the method returns before
// touching the grid, so the column gets no list and stays fixed.
void FRMMAEPRO::COMBO_TRIBUTOS() {
  std::string lista;
  try {
    data::Recordset rs(conexion_, "SELECT codigo, nombre FROM mae_tributos WHERE empresa = ?",
                       {empresa_});
    for (; !rs.eof(); rs.moveNext()) {
      // The separator goes before each entry except the first, so the text neither starts nor ends
      // with one.
      if (!lista.empty()) lista += '|';
      lista += '#';
      lista += rs["codigo"].str();
      lista += ';';
      lista += rs["nombre"].str();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("abre registro otros ", e);
    return;
  }
  // The grid takes the list's first 8192 characters.
  constexpr std::size_t kLargoLista = 8192;
  // The cut is made on decoded characters, not bytes, so an accented letter of two bytes is never
  // split. A list within the limit is passed on as it was read.
  std::u32string caracteres = records::decodeUtf8(lista);
  if (caracteres.size() > kLargoLista) {
    caracteres.resize(kLargoLista);
    lista = records::encodeUtf8(caracteres);
  }
  grid("tabtributo").setColComboList(0, lista);
  grid("tabtributo").setFixedCols(0);
}

void FRMMAEPRO::COMBO_TIPODES() {
  try {
    data::Recordset rs(conexion_,
                       "SELECT id, descr FROM ref_dian_fetablasref WHERE tablaref = '6.3.7' "
                       "ORDER BY id");
    for (; !rs.eof(); rs.moveNext())
      items::tipoDescuento(combo("CboTipoDes"), rs["descr"].str(), rs["id"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("abre tipos descuento", e);
  }
}

// Offers the products marked art_av_paq = 1, in the same "#code;name" form as COMBO_TRIBUTOS.
// Unlike there, a failed read does not return: the grid gets whatever was gathered before the
// error, and its column is released.
void FRMMAEPRO::COLCOMBO_AVREF() {
  std::string lista;
  try {
    data::Recordset rs(conexion_,
                       "SELECT art_codigo, art_nombre FROM mae_productos "
                       "WHERE art_av_paq = 1 AND empresa = ? ORDER BY art_nombre",
                       {empresa_});
    for (; !rs.eof(); rs.moveNext()) {
      if (!lista.empty()) lista += '|';
      lista += '#';
      lista += rs["art_codigo"].str();
      lista += ';';
      lista += rs["art_nombre"].str();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("abre productos agrupa", e);
  }
  grid("VSFPAQ").setColComboList(0, lista);
  grid("VSFPAQ").setFixedCols(0);
}

void FRMMAEPRO::salidaCodigo() {
  // While a product is shown, passing through the code box again must not reload it, since that
  // could overwrite what the user has changed.
  if (mostrado_) return;
  MOSTRAR_REGISTRO(codigoActual());
}

// F2 proposes the next code. If none can be worked out, the box keeps what it had.
void FRMMAEPRO::teclaCodigo(EventArgs& e) {
  if (e.keyCode != vk::kF2) return;
  auto codigo = siguienteCodigoProducto(conexion_, empresa_);
  if (!codigo) return;
  // The proposal is kept apart from the box, whose text the user can still change.
  propuesto_ = std::move(*codigo);
  text("TXT-COD").setText(propuesto_);
}

void FRMMAEPRO::clickLote() {
  // Only visibility follows the tick. A format already chosen stays selected behind the hidden
  // list.
  const bool on = check("ChkLote").value() == 1;
  label("LBL-FORMALOTE").setVisible(on);
  combo("Cbo-FORMALOTE").setVisible(on);
}

// The fields follow the tick in both directions, so unticking shuts what ticking opened.
void FRMMAEPRO::clickInventario() {
  if (check("ChkInv").value() == 1)
    HABILITA_INVENTARIOS();
  else
    INHABILITA_INVENTARIOS();
}

void FRMMAEPRO::clickCostoFijo() {
  // Unticking shuts the box but leaves its amount in place, so ticking again brings the same
  // figure back.
  const bool on = check("Chkcostof").value() == 1;
  label("LBL-costof").setEnabled(on);
  text("TXT-COSTOF").setEnabled(on);
  // Shut, it takes the colour the "Inventarios" tab shows behind its fields.
  text("TXT-COSTOF").setBackColor(on ? text("TXT-COD").backColor() : backColor());
}

void FRMMAEPRO::HABILITA_INVENTARIOS() { habilitarInventario(*this); }

void FRMMAEPRO::INHABILITA_INVENTARIOS() { inhabilitarInventario(*this, backColor()); }

void FRMMAEPRO::HABILITA_MEDIDAS() {
  label("LBL-VTA-MIN").setEnabled(true);
  text("TXT-VTA-MIN").setEnabled(true);
  text("TXT-VTA-MIN").setBackColor(text("TXT-COD").backColor());
}

void FRMMAEPRO::INHABILITA_MEDIDAS() {
  label("LBL-VTA-MIN").setEnabled(false);
  text("TXT-VTA-MIN").setEnabled(false);
  // Shutting the minimum sale also empties it, unlike the fixed cost, so it comes back blank when
  // enabled again.
  text("TXT-VTA-MIN").setText({});
}

// Sets the production page by type: OptPF and OptPFMP show the states and the components, OptKit
// the components alone, OptMP and OptPT neither. The component rows are loaded just for the first
// three.
void FRMMAEPRO::tipoProducto(const char* opcion) {
  const std::string o(opcion);
  const bool fabricado = o == "OptPF" || o == "OptPFMP";
  const bool componentes = fabricado || o == "OptKit";
  label("LblEstado").setVisible(fabricado);
  grid("VSFGEP").setVisible(fabricado);
  grid("VSFGMP").setVisible(componentes);
  if (componentes) {
    // Both grids were declared without setting their fixed columns, so they are set to 0 here,
    // before the rows are loaded.
    grid("VSFGEP").setFixedCols(0);
    grid("VSFGMP").setFixedCols(0);
    MOSTRAR_COMPONENTES();
  }
  // Runs for all five options wired to this method, since none of them is a discount.
  label("LBL-tipodes").setVisible(false);
  combo("CboTipoDes").setVisible(false);
}

void FRMMAEPRO::clickImagenes(EventArgs& e) {
  if (e.button == mouse::kRight) popupMenu("PopUpImg");
}

// Writes the chosen file into the current row of the image grid. No picture is read or stored at
// this point, only its path and name.
void FRMMAEPRO::cargarImagen() {
  auto& g = grid("TABIMG");
  const int r = g.row();
  // Row 0 holds the titles, so without an image row selected the dialog is not even opened.
  if (r < 1) return;
  FileDialog dialogo;
  dialogo.title = "Archivos de imágen para importar al banco de imágenes TeskalERP";
  dialogo.filter = "Archivos Imagen JPG|*.jpg|Archivos Imagen PNG|*.png|Archivos Imagen BMP|*.BMP";
  dialogo.filterIndex = 2;
  // Starts from the file chosen last, which helps when several pictures come from one folder.
  dialogo.fileName = archivoElegido_;
  const std::string ruta = backend().fileDialog(dialogo);
  // An empty path means nothing was chosen, so the row and the remembered file stay as they were.
  if (ruta.empty()) return;
  archivoElegido_ = ruta;
  g.setTextMatrix(r, 2, items::sinBlancosFinales(ruta));
  const std::string limpio = items::sinBlancosFinales(ruta);
  // Both kinds of slash count as separators. "C:\fotos\silla.png" leaves "silla.png" in the name
  // column, while a path without a separator is used whole.
  const auto corte = limpio.find_last_of("/\\");
  g.setTextMatrix(r, 1, corte == std::string::npos ? limpio : limpio.substr(corte + 1));
}

}  // namespace teskal::masters
