/*
 * Builds a product form of four panels, looks a product up by code or bar code, and writes it back
 * with its components. The constructor creates the controls and binds the events; abierto then
 * opens the connection, fills the lists and, in mode "E", displays the requested product. TXT-COD
 * is the key shared by the display, the component query and the save, so it is locked once a
 * stored product is shown. The option buttons decide whether the component grid is visible and
 * loaded. SALVAR_REGISTRO gathers the controls first, writes product and components in one unit of
 * work, and leaves its outcome in salida_ for the caller.
 */
#include "masters/productos/frmmaepro1.h"

#include <string>
#include <tuple>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "masters/productos/producto_inventario.h"
#include "masters/productos/productos_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using namespace forms;

namespace {

// Column and check box pairs walked by both MOSTRAR_REGISTRO and SALVAR_REGISTRO, so a flag added
// here is read and written without further code. The first name goes into the SQL text and must be
// a real column of mae_productos.
constexpr std::pair<const char*, const char*> kChecks[] = {
    {"art_descontinuado", "ChkDescontinuado"},
    {"art_transporte", "ChkTransporte"},
    {"art_bloq_can", "ChkBlqCan"},
    {"art_bloq_pre", "ChkBlqUni"},
    {"art_inc_iva", "ChkIncIva"},
    {"art_inc_ico", "ChkIncIco"},
};

// Extra decimals are cut, not rounded: 12.349 is stored as 12.34.
Decimal numero(const Form& f, const std::string& control) {
  return f.text(control).value().truncate(2);
}

// The panels: a frame shape with its caption label over its top edge.
constexpr Rect kGeneral{10, 60, 430, 300};
// The left column ends at 10 + 430 = 440, ten pixels before this one. The lower row starts at 366,
// under 60 + 300 = 360, and ends at 590, inside the window height of 600.
constexpr Rect kInventario{450, 60, 440, 300};
constexpr Rect kVentas{10, 366, 430, 224};
constexpr Rect kComponentes{450, 366, 440, 224};

// Turns a position relative to a panel into one relative to the form; only the origin moves. {10,
// 24} in kInventario becomes {460, 84}.
Rect en(const Rect& marco, Rect r) {
  r.left += marco.left;
  r.top += marco.top;
  return r;
}

// The shape and its caption are plain neighbours on the form, not containers: hiding the shape
// leaves the panel's controls visible. The caption is inset 8 pixels on each side, hence the width
// less 16.
void panel(Form& f, const char* forma, const char* rotulo, const Rect& marco, const char* titulo) {
  f.add<Shape>(forma, marco);
  f.add<Label>(rotulo, {marco.left + 8, marco.top + 2, marco.width - 16, 16}).setCaption(titulo);
}

}  // namespace

// Controls are created before any event is bound, and the handlers find them again by name, so
// renaming one here means renaming it in the handlers, the display and the save. The lists stay
// empty until abierto has a connection.
FRMMAEPRO1::FRMMAEPRO1() : Form("FRMMAEPRO1") {
  setCaption("Maestro de Productos");
  setSize(900, 600);
  setResizable(false);
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("MNU-SEP", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {10, 26, 34, 34});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");

  panel(*this, "CmShape1", "CmStatic1", kGeneral, "Información General");
  struct Caja {
    const char* lbl;
    const char* txt;
    const char* cap;
    int largo;
  };
  int y = 24;
  // y is the running height inside the panel: boxes at 24, 52 and 80 leave it at 108 for the check
  // boxes. The lengths 20, 100 and 30 are the same widths the save cuts these texts to.
  for (const Caja& c : {Caja{"LBL-COD", "TXT-COD", "Código", 20},
                        {"LBL-NOM", "TXT-NOM", "Nombre", 100},
                        {"LBL-COD1", "TXT-CODB", "Código Barras", 30}}) {
    add<Label>(c.lbl, en(kGeneral, {10, y + 4, 100, 17})).setCaption(c.cap);
    add<TextBox>(c.txt, en(kGeneral, {110, y, 310, 21})).setMaxLength(c.largo);
    y += 28;
  }
  text("TXT-COD").setToolTip(
      "Digite el código del producto. Presione <F2> si desea traer el máximo numérico disponible");
  add<CheckBox>("ChkDescontinuado", en(kGeneral, {10, y + 2, 200, 17}))
      .setCaption("Descontinuar Producto");
  add<CheckBox>("ChkTransporte", en(kGeneral, {210, y + 2, 210, 17}))
      .setCaption("Código automático transporte");
  y += 26;
  for (const auto& [lbl, cbo, cap] : {std::tuple{"LBL-fam", "CboFam", "Familia"},
                                      {"LBL-GRU", "CboGru", "Grupo"},
                                      {"LBL-GRU1", "CboSub", "Subgrupo"}}) {
    add<Label>(lbl, en(kGeneral, {10, y + 4, 100, 17})).setCaption(cap);
    add<ComboBox>(cbo, en(kGeneral, {110, y, 310, 21}));
    y += 28;
  }
  struct Texto {
    const char* lbl;
    const char* txt;
    const char* cap;
    int x, y;
  };
  // y is 218 here, so the two rows fall at 218 and 246 and the last box ends at 267, within the
  // panel's 300.
  for (const Texto& t : {Texto{"LBL-PRESENTACION", "TXT-PRESENTACION", "Presentación", 10, y},
                         {"LBL-TALLA", "TXT-TALLA", "Talla", 220, y},
                         {"LBL-COLOR", "TXT-COLOR", "Color", 10, y + 28},
                         {"LBL-UBICACION", "TXT-UBICACION", "Tipo", 220, y + 28}}) {
    add<Label>(t.lbl, en(kGeneral, {t.x, t.y + 4, 90, 17})).setCaption(t.cap);
    add<TextBox>(t.txt, en(kGeneral, {t.x + 90, t.y, 110, 21})).setMaxLength(20);
  }
  text("TXT-UBICACION").setToolTip("Tipo de producto");

  panel(*this, "CmShape2", "CmStatic2", kInventario, "Parámetros Inventario");
  add<CheckBox>("ChkInv", en(kInventario, {10, 24, 260, 17}))
      .setCaption("Controlar Inventario del Producto");
  add<CheckBox>("ChkSerie", en(kInventario, {10, 48, 150, 17})).setCaption("Controlar Serie");
  add<CheckBox>("ChkLote", en(kInventario, {170, 48, 130, 17})).setCaption("Controlar Lote");
  add<Label>("LBL-FORMALOTE", en(kInventario, {310, 48, 50, 17})).setCaption("Forma");
  add<ComboBox>("Cbo-FORMALOTE", en(kInventario, {360, 44, 60, 21}));
  // The lot form and its label start hidden; the click handler of ChkLote shows and hides them
  // together.
  label("LBL-FORMALOTE").setVisible(false);
  combo("Cbo-FORMALOTE").setVisible(false);
  y = 76;
  for (const auto& [lbl, txt, cap, mascara] :
       {std::tuple{"LBL-CAN-MIN", "TXT-CAN-MIN", "Cantidad Mínima", "Z,ZZZ,ZZZ,ZZ9.99"},
        {"LBL-CAN-MAX", "TXT-CAN-MAX", "Cantidad Máxima ", "Z,ZZZ,ZZZ,ZZ9.99"},
        {"LBL-COSTO", "TXT-COSTO", "Costo Última Compra", "ZZ,ZZZ,ZZZ,ZZZ,ZZ9.99"}}) {
    add<Label>(lbl, en(kInventario, {10, y + 4, 150, 17})).setCaption(cap);
    add<TextBox>(txt, en(kInventario, {170, y, 170, 21})).setNumeric(mascara);
    y += 28;
  }
  add<Label>("LBL-TIPOP", en(kInventario, {10, y + 6, 150, 17})).setCaption("Tipo de Producto");
  struct Opcion {
    const char* nombre;
    const char* cap;
    int x, y;
  };
  // OptPT is the default in both directions: the display selects it for a type it does not
  // recognise, and the save writes "PT" when none of the other four is on.
  for (const Opcion& o : {Opcion{"OptPT", "Producto Terminado", 10, y + 28},
                          {"OptMP", "Materia Prima", 10, y + 54},
                          {"OptPF", "Producto Fabricado", 10, y + 80},
                          {"OptPFMP", "PF - MP", 220, y + 28},
                          {"OptKit", "Kit", 220, y + 54}})
    add<OptionButton>(o.nombre, en(kInventario, {o.x, o.y, 200, 19})).setCaption(o.cap);

  panel(*this, "CmShape3", "CmStatic3", kVentas, "Parámetros Ventas");
  add<CheckBox>("ChkMedidas", en(kVentas, {10, 22, 220, 17}))
      .setCaption("Calcular Cantidad s/medidas");
  add<Label>("LBL-VTA-MIN", en(kVentas, {230, 22, 90, 17})).setCaption("Venta Mínima");
  add<TextBox>("TXT-VTA-MIN", en(kVentas, {320, 18, 100, 21})).setNumeric("$,$$$,$$$,$$$,$$9.99");
  add<CheckBox>("ChkBlqCan", en(kVentas, {10, 46, 200, 17})).setCaption("Bloquear Campo Cantidad");
  add<CheckBox>("ChkBlqUni", en(kVentas, {210, 46, 210, 17}))
      .setCaption("Bloquear Campo Precio Unitario");
  add<CheckBox>("ChkIncIva", en(kVentas, {10, 72, 260, 17}))
      .setCaption("Incluye IVA en el precio de venta");
  add<Label>("LBL-IVA", en(kVentas, {10, 98, 90, 17})).setCaption("Tarifa de IVA");
  add<ComboBox>("CboIva", en(kVentas, {100, 94, 140, 21}));
  auto& ico = add<CheckBox>("ChkIncIco", en(kVentas, {10, 124, 260, 17}));
  ico.setCaption("Incluye ICO en el precio de venta");
  ico.setToolTip("El precio de Venta Incluye el ICO a la tarifa seleccionada");
  add<Label>("LBL-IVA1", en(kVentas, {10, 150, 90, 17})).setCaption("Tarifa de ICO");
  add<ComboBox>("CboIco", en(kVentas, {100, 146, 140, 21}));
  add<Frame>("CmStatic4", en(kVentas, {250, 72, 170, 146})).setCaption("Precios de Venta");
  // These boxes are children of CmStatic4, so their positions count from that frame; the sixth
  // ends at 16 + 105 + 20 = 141 of its 146. Display and save rebuild the same names from the
  // number.
  for (int k = 1; k <= 6; ++k) {
    const std::string n = std::to_string(k);
    add<Label>("LBL-PRECIO" + n, {6, 18 + (k - 1) * 21, 56, 17}, "CmStatic4")
        .setCaption("Precio " + n);
    add<TextBox>("TXT-PRECIO" + n, {62, 16 + (k - 1) * 21, 100, 20}, "CmStatic4")
        .setNumeric("$$$,$$$,$$$,$$9.99");
  }

  // Three empty frames, as on the product master's tab "Otros"; the component
  // area, when shown, covers them.
  for (const auto& [forma, nombre, titulo, x] :
       {std::tuple{"CmShape4", "CmStatic5", "Unificación", 450},
        {"CmShape5", "CmStatic6", "Aplicación", 598},
        {"CmShape6", "CmStatic7", "Fotografía", 746}})
    panel(*this, forma, nombre, {x, 366, 144, 224}, titulo);
  // The component area spans 450 to 890, exactly the width of the three frames with their gaps,
  // since the last one ends at 746 + 144 = 890.
  add<Shape>("Shpmp", kComponentes);
  add<Label>("LblMp", en(kComponentes, {10, 20, 300, 17}))
      .setCaption("Materias Primas Componentes");
  auto& mp = add<Grid>("VSFGMP", en(kComponentes, {10, 40, 420, 176}));
  mp.setToolTip("Digite las materias primas que componen el producto fabricado");
  mp.setCols(3);
  // Row 0 is the header. Components start at row 1, which is why the loops and the row checks on
  // this grid begin there.
  mp.setRows(1);
  mp.setEditable(true);
  int c = 0;
  // c is raised only in the second call of the comma expression, so title and width go to the same
  // column.
  for (const auto& [titulo, ancho] :
       {std::pair{"Código MP", 1605}, {"Nombre producto materia prima", 2505}, {"Cantidad", 1335}})
    mp.setHeader(c, titulo), mp.setColWidth(c++, ancho);
  mp.setColType(2, Grid::ColType::Number);
  mp.setColFormat(2, "#,##0.000000");
  // Hidden until tipoProducto is called for a type that has components.
  for (const char* n : {"Shpmp", "LblMp", "VSFGMP"}) get<Control>(n).setVisible(false);

  on(Event::Opened, &FRMMAEPRO1::abierto);
  on(Event::Closed, [this] { conexion_.close(); });
  for (const char* n : {"CMD-SALVAR", "MNU-SALVAR"})
    on(n, Event::Click, &FRMMAEPRO1::SALVAR_REGISTRO);
  // Hands over whatever the last save attempt left in salida_. It must be copied before the window
  // closes; a successful save does its own copy and close.
  on("MNU-SALIR", Event::Click, [this] {
    variablesExternas() = salida_;
    close();
  });
  on("TXT-COD", Event::LostFocus, &FRMMAEPRO1::salidaCodigo);
  on("TXT-COD", Event::KeyUp, &FRMMAEPRO1::teclaCodigo);
  // The conditional only picks which of two void calls to run. MOSTRAR_REGISTRO calls the same
  // pair itself, so the boxes match the stored flag before their values are loaded.
  on("ChkInv", Event::Click,
     [this] { check("ChkInv").value() == 1 ? HABILITA_INVENTARIOS() : INHABILITA_INVENTARIOS(); });
  on("ChkMedidas", Event::Click,
     [this] { check("ChkMedidas").value() == 1 ? HABILITA_MEDIDAS() : INHABILITA_MEDIDAS(); });
  on("ChkLote", Event::Click, [this] {
    const bool on = check("ChkLote").value() == 1;
    label("LBL-FORMALOTE").setVisible(on);
    combo("Cbo-FORMALOTE").setVisible(on);
  });
  // These are the three types with components, the same ones the save collects grid rows for; a
  // new type of this kind has to be added in both places.
  for (const char* o : {"OptKit", "OptPFMP", "OptPF"})
    on(o, Event::Click, [this] { tipoProducto(true); });
  for (const char* o : {"OptMP", "OptPT"}) on(o, Event::Click, [this] { tipoProducto(false); });
  // Only the quantity of a component row can be typed. Code and name come from the search form,
  // which keeps them in agreement with each other.
  on("VSFGMP", Event::BeforeEdit, [](EventArgs& e) {
    if (e.row < 1 || e.col != 2) e.cancel = true;
  });
  on("VSFGMP", Event::KeyUp, &FRMMAEPRO1::teclaComponentes);
}

// The one form of the key used by lookup, component query and save. Using the raw text in one of
// them could make it miss the row that the others find.
std::string FRMMAEPRO1::codigoActual() const {
  return items::sinBlancosFinales(data::fitText(text("TXT-COD").text(), 20));
}

// The caller's request is copied first, then the connection is opened, then the lists are filled,
// and only then is a product displayed, because the display selects entries in those lists.
void FRMMAEPRO1::abierto() {
  // Blanks the shared result, so a window closed without Salir or a successful save does not leave
  // an earlier outcome there for the caller.
  variablesExternas().setSub(1, 87, std::string(87, ' '));
  fila_ = variablesAEnviar().ano.str();
  const std::string modo = variablesAEnviar().modo.str();
  const std::string pedido = variablesAEnviar().codigo.trimmed();
  empresa_ = linkageEmpresa().codigo.value();
  // Without a connection the form stays with empty lists and no product is looked up.
  if (!common::abrirConexion(*this, conexion_)) return;
  COMBO("mae_prod_fam", "CboFam", false);
  COMBO("mae_prod_gru", "CboGru", false);
  COMBO("mae_prod_sub", "CboSub", false);
  COMBO("mae_iva", "CboIva", true);
  COMBO("mae_ico", "CboIco", true);
  for (const char* f : {"A", "H", "V"}) combo("Cbo-FORMALOTE").addItem(f);
  if (modo == "E") {
    text("TXT-COD").setText(pedido);
    MOSTRAR_REGISTRO();
    // The requested product was not found or could not be read, so the box is emptied instead of
    // keeping a code that was not displayed.
    if (!mostrado_) text("TXT-COD").setText({});
  }
}

// Fills one list with the company's rows, in the tariff or the classification layout. A failed
// read is reported and ends this list only; abierto goes on with the next.
void FRMMAEPRO1::COMBO(const char* tabla, const char* lista, bool tarifa) {
  try {
    // A table name cannot be a bound parameter, so it is joined into the text; tabla must
    // therefore stay one of the fixed names given in abierto. The company is bound.
    data::Recordset rs(conexion_,
                       std::string("SELECT cod, nombre FROM ") + tabla + " WHERE empresa = ?",
                       {empresa_});
    for (; !rs.eof(); rs.moveNext())
      if (tarifa)
        items::tarifa(combo(lista), rs["nombre"].str(), rs["cod"].str());
      else
        items::clasificacion(combo(lista), rs["nombre"].str(), rs["cod"].str());
    // The blank last entry lets the user choose no rate.
    if (tarifa) combo(lista).addItem(std::string(items::kAncho, ' '));
  } catch (const data::DbError& e) {
    common::reportDbError(std::string("abre registro ") + tabla, e);
  }
}

// Leaving the code box runs the lookup until a product is shown. A code that is not found clears
// nothing, so the data already typed stays for a new product.
void FRMMAEPRO1::salidaCodigo() {
  if (!mostrado_) MOSTRAR_REGISTRO();
}

// F2 only replaces the text; the lookup waits until the box loses the focus. When no code comes
// back, the text stays as it was.
void FRMMAEPRO1::teclaCodigo(EventArgs& e) {
  if (e.keyCode != vk::kF2) return;
  if (const auto codigo = siguienteCodigoProducto(conexion_, empresa_))
    text("TXT-COD").setText(*codigo);
}

void FRMMAEPRO1::HABILITA_INVENTARIOS() { habilitarInventario(*this); }

// Passes the caption's background colour, the same one INHABILITA_MEDIDAS gives its disabled box.
void FRMMAEPRO1::INHABILITA_INVENTARIOS() {
  inhabilitarInventario(*this, get<Control>("CmStatic2").backColor());
}

// The background is copied from TXT-COD as it is at this moment, so in the display this call comes
// before the code box is locked and recoloured.
void FRMMAEPRO1::HABILITA_MEDIDAS() {
  label("LBL-VTA-MIN").setEnabled(true);
  text("TXT-VTA-MIN").setEnabled(true);
  text("TXT-VTA-MIN").setBackColor(text("TXT-COD").backColor());
}

// The text is cleared as well, because the save reads this box whatever the state of ChkMedidas; a
// leftover minimum would otherwise be stored.
void FRMMAEPRO1::INHABILITA_MEDIDAS() {
  label("LBL-VTA-MIN").setEnabled(false);
  text("TXT-VTA-MIN").setEnabled(false);
  text("TXT-VTA-MIN").setBackColor(get<Control>("CmStatic2").backColor());
  text("TXT-VTA-MIN").setText({});
}

// Showing the area reloads the grid from the table, which replaces rows typed but not yet saved.
// Hiding it leaves the rows in the grid; the save ignores them for "MP" and "PT".
void FRMMAEPRO1::tipoProducto(bool componentes) {
  for (const char* n : {"Shpmp", "LblMp", "VSFGMP"}) get<Control>(n).setVisible(componentes);
  if (!componentes) return;
  grid("VSFGMP").setFixedCols(0);
  MOSTRAR_COMPONENTES();
}

// Cutting the grid back to its header first makes repeated calls replace the rows instead of
// adding them again. A product with no stored components is left with the header alone.
void FRMMAEPRO1::MOSTRAR_COMPONENTES() {
  auto& g = grid("VSFGMP");
  g.setRows(1);
  try {
    // The left join keeps a component whose own product row no longer exists; an inner join would
    // hide it, and the next save would then delete it.
    data::Recordset rs(conexion_,
                       "SELECT m.mp_codigo_mp, a.art_nombre, m.mp_cantidad FROM mae_productos_mp m "
                       "LEFT JOIN mae_productos a ON a.empresa = m.empresa "
                       "AND a.art_codigo = m.mp_codigo_mp "
                       "WHERE m.empresa = ? AND m.mp_codigo = ? ORDER BY m.mp_estp, m.mp_codigo_mp",
                       {empresa_, codigoActual()});
    for (; !rs.eof(); rs.moveNext()) {
      // The old row count is the index of the new row: with only the header it is 1.
      const int r = g.rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, rs["mp_codigo_mp"].str());
      g.setTextMatrix(r, 1, rs["art_nombre"].str());
      // The quantity is read unsigned, as the save writes it.
      g.setValue(r, 2, rs["mp_cantidad"].decimal().truncate(4).abs());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Componentes", e);
  }
}

// Insert adds a component picked in the search form, which is told the product type through
// seekformEntrada. Delete, Ctrl+Backspace or Alt+Backspace removes the current row. Both change
// only the grid; the table follows at the save.
void FRMMAEPRO1::teclaComponentes(EventArgs& e) {
  auto& g = grid("VSFGMP");
  if (e.keyCode == vk::kInsert) {
    if (option("OptPF").value())
      seekformEntrada().tipo = "PF";
    else if (option("OptPFMP").value())
      seekformEntrada().tipo = "FP";
    else if (option("OptKit").value())
      seekformEntrada().tipo = "KT";
    seekformEntrada().ano = 0;
    // Emptied before the call, so a search closed without a choice is seen as blank below and not
    // as the previous pick.
    seekformSalida().codigo = "";
    if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
    if (seekformSalida().codigo.trimmed().empty()) return;
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, seekformSalida().codigo.trimmed());
    g.setTextMatrix(r, 1, seekformSalida().nombre.trimmed());
    // Puts the cursor on the quantity, the only column that accepts typing.
    g.setRowCol(r, 2);
    return;
  }
  const bool borrar =
      e.keyCode == vk::kDelete ||
      (e.keyCode == vk::kBack && (e.shift == shift::kCtrl || e.shift == shift::kAlt));
  // The lower bound protects the header, the upper one covers a current row that lies outside the
  // grid.
  if (borrar && g.row() >= 1 && g.row() < g.rows()) g.removeRow(g.row());
}

// Loads the product named in TXT-COD into the controls. A blank or unknown code changes nothing
// and leaves mostrado_ false, which is how abierto learns that nothing was displayed.
void FRMMAEPRO1::MOSTRAR_REGISTRO() {
  const std::string codigo = codigoActual();
  if (items::blanco(codigo)) return;
  try {
    // The comparison in ORDER BY yields 1 or 0, so an exact code wins over a bar code. If "100" is
    // one product's code and another's bar code, the first is taken. The typed text is therefore
    // bound three times.
    data::Recordset rs(conexion_,
                       "SELECT * FROM mae_productos WHERE empresa = ? AND "
                       "(art_codigo = ? OR art_barras = ?) ORDER BY art_codigo = ? DESC LIMIT 1",
                       {empresa_, codigo, codigo, codigo});
    if (!rs.eof()) {
      // The user may have typed a bar code; the box now gets the real code, which the component
      // query and the save use as key.
      text("TXT-COD").setText(items::sinBlancosFinales(rs["art_codigo"].str()));
      text("TXT-NOM").setText(rs["art_nombre"].str());
      text("TXT-CODB").setText(rs["art_barras"].str());
      for (const auto& [columna, control] : kChecks)
        check(control).setValue(static_cast<int>(rs[columna].int64()));
      items::elegirCodigo(combo("CboFam"), rs["art_fam"].str());
      items::elegirCodigo(combo("CboGru"), rs["art_gru"].str());
      items::elegirCodigo(combo("CboSub"), rs["art_sub"].str());
      for (const auto& [columna, control] : {std::pair{"art_presentacion", "TXT-PRESENTACION"},
                                             {"art_talla", "TXT-TALLA"},
                                             {"art_color", "TXT-COLOR"},
                                             {"art_ubicacion", "TXT-UBICACION"}})
        text(control).setText(records::Text<20>(rs[columna].str()).trimmed());  // its first 20
      check("ChkInv").setValue(static_cast<int>(rs["art_controlex"].int64()));
      if (check("ChkInv").value() == 1) {
        HABILITA_INVENTARIOS();
        check("ChkSerie").setValue(static_cast<int>(rs["art_serie"].int64()));
        check("ChkLote").setValue(static_cast<int>(rs["art_lote"].int64()));
        const std::string lote = data::fitText(rs["art_lote_tipo"].str(), 20);
        // Only a stored form of a single character is matched: "A" selects the entry A, while "AB"
        // selects nothing because the rest is not blank. The text was fitted to 20 characters
        // above so that substr(1) also works for an empty column.
        if (check("ChkLote").value() == 1 && items::blanco(lote.substr(1)))
          items::elegirPorCodigo(combo("Cbo-FORMALOTE"), lote.substr(0, 1),
                                 [](const std::string& i) { return i.substr(0, 1); });
        text("TXT-CAN-MIN").setValue(rs["art_can_min"].decimal());
        text("TXT-CAN-MAX").setValue(rs["art_can_max"].decimal());
        text("TXT-COSTO").setValue(rs["art_costo"].decimal());
      } else {
        INHABILITA_INVENTARIOS();
      }
      // Maps the stored type to its button, the reverse of the mapping in the save; note that "FP"
      // belongs to OptPFMP.
      const std::string tipo = rs["art_tipoprod"].str();
      const char* opcion = tipo == "PF"   ? "OptPF"
                           : tipo == "MP" ? "OptMP"
                           : tipo == "FP" ? "OptPFMP"
                           : tipo == "KT" ? "OptKit"
                                          : "OptPT";
      check("ChkMedidas").setValue(static_cast<int>(rs["art_sobremedidas"].int64()));
      if (check("ChkMedidas").value() == 1) {
        HABILITA_MEDIDAS();
        text("TXT-VTA-MIN").setValue(rs["art_venta_minimo"].decimal());
      } else {
        INHABILITA_MEDIDAS();
      }
      // Rates are looked up by the first two characters of the column; a shorter value is used
      // whole.
      items::elegirCodigo(combo("CboIva"), rs["art_iva"].str().substr(0, 2));
      items::elegirCodigo(combo("CboIco"), rs["art_ico"].str().substr(0, 2));
      for (int k = 1; k <= 6; ++k)
        text("TXT-PRECIO" + std::to_string(k))
            .setValue(rs["art_pre_vta" + std::to_string(k)].decimal());
      // The code is the key of the save, so editing it now would send this product's data to
      // another row. The colour changes only after HABILITA_MEDIDAS has copied it.
      auto& cod = text("TXT-COD");
      cod.setReadOnly(true);
      cod.setTabStop(false);
      cod.setBackColor(label("LBL-COD").backColor());
      // Set before the focus moves, since leaving TXT-COD runs salidaCodigo, which would otherwise
      // look the product up again.
      mostrado_ = true;
      text("TXT-NOM").setFocus();
      // Closed here because loading the components opens another recordset on the same connection.
      rs.close();
      // The option's procedure fills the component grid, so a shown kit saves its own.
      if (option(opcion).value())
        tipoProducto(std::string_view(opcion) != "OptMP" && std::string_view(opcion) != "OptPT");
      else
        option(opcion).setValue(true);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
}

// Reads all controls before the database is touched, then writes, then tells the caller. A blank
// code or a database error returns early with the form still open and its data in place.
void FRMMAEPRO1::SALVAR_REGISTRO() {
  // A save that ends early leaves no flag and "0000" for Salir to hand over.
  salida_.clear();
  salida_.setSub(84, 4, "0000");
  std::string codigo = codigoActual();
  if (items::blanco(codigo)) {
    msgBox("Faltan Datos para completar la operación", common::kTituloBaseDatos, mb::kCritical);
    text("TXT-COD").setFocus();
    return;
  }
  auto lista = [this](const char* c) { return items::elegido(combo(c)); };
  const std::string tipo = option("OptPF").value()     ? "PF"
                           : option("OptMP").value()   ? "MP"
                           : option("OptPFMP").value() ? "FP"
                           : option("OptKit").value()  ? "KT"
                                                       : "PT";
  // Kept in a variable because the result record at the end needs the name again, cut to 60.
  const std::string nombre = data::fitText(text("TXT-NOM").text(), 100);
  // One list feeds both the INSERT and the UPDATE, so each column and its value are named once.
  // The names become SQL text and the values are bound in the same order.
  std::vector<std::pair<const char*, data::Value>> columnas = {
      {"art_nombre", items::sinBlancosFinales(nombre)},
      {"art_barras", items::sinBlancosFinales(data::fitText(text("TXT-CODB").text(), 30))},
      {"art_fam", items::codigo(combo("CboFam"))},
      {"art_gru", items::codigo(combo("CboGru"))},
      {"art_sub", items::codigo(combo("CboSub"))},
      {"art_presentacion", text("TXT-PRESENTACION").text()},
      {"art_talla", text("TXT-TALLA").text()},
      {"art_color", text("TXT-COLOR").text()},
      {"art_ubicacion", text("TXT-UBICACION").text()},
      {"art_controlex", check("ChkInv").value() == 1 ? 1 : 0},
      {"art_serie", check("ChkSerie").value() == 1 ? 1 : 0},
      {"art_lote", check("ChkLote").value() == 1 ? 1 : 0},
      {"art_lote_tipo", items::sinBlancosFinales(lista("Cbo-FORMALOTE"))},
      {"art_can_min", numero(*this, "TXT-CAN-MIN")},
      {"art_can_max", numero(*this, "TXT-CAN-MAX")},
      {"art_tipoprod", tipo},
      {"art_sobremedidas", check("ChkMedidas").value() == 1 ? 1 : 0},
      {"art_venta_minimo", numero(*this, "TXT-VTA-MIN")},
      {"art_iva", items::codigo(combo("CboIva"))},
      {"art_ico", items::codigo(combo("CboIco"))},
  };
  for (const auto& [columna, control] : kChecks)
    columnas.emplace_back(columna, check(control).value() == 1 ? 1 : 0);
  // columnas keeps bare pointers to the names, so they must outlive the loop. A name built with
  // std::to_string would be destroyed while its pointer was still in the list.
  static const char* const kPrecios[] = {"art_pre_vta1", "art_pre_vta2", "art_pre_vta3",
                                         "art_pre_vta4", "art_pre_vta5", "art_pre_vta6"};
  for (int k = 1; k <= 6; ++k)
    columnas.emplace_back(kPrecios[k - 1], numero(*this, "TXT-PRECIO" + std::to_string(k)));
  // Kept apart from columnas: the INSERT binds it third, after company and code, and the UPDATE
  // binds it after all the other columns.
  const data::Value costo = numero(*this, "TXT-COSTO");
  // Components as the grid holds them; blank rows are none, a quantity's sign is dropped.
  std::vector<std::pair<std::string, Decimal>> componentes;
  // For other types the list stays empty, and the DELETE below then removes any components the
  // product had.
  if (tipo == "PF" || tipo == "FP" || tipo == "KT") {
    const auto& g = grid("VSFGMP");
    for (int r = 1; r < g.rows(); ++r) {
      const std::string c = items::sinBlancosFinales(data::fitText(g.textMatrix(r, 0), 30));
      if (!items::blanco(c)) componentes.emplace_back(c, g.value(r, 2).truncate(4).abs());
    }
  }
  // Declared outside the unit of work because the result record needs it afterwards.
  bool nuevo = false;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // FOR UPDATE holds the found row until the transaction ends, so nobody can change or delete
      // it between this check and the UPDATE. No row means the product is new.
      data::Recordset rs(conexion_,
                         "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND "
                         "art_codigo = ? FOR UPDATE",
                         {empresa_, codigo});
      nuevo = rs.eof();
      rs.close();
      std::vector<data::Value> valores;
      std::string sql;
      if (nuevo) {
        std::string nombres = "empresa, art_codigo, art_costo", marcas = "?, ?, ?";
        // The values must follow the order of the names: company, code, cost, then columnas.
        valores = {empresa_, codigo, costo};
        for (const auto& [n, v] : columnas) {
          nombres += std::string(", ") + n;
          marcas += ", ?";
          valores.push_back(v);
        }
        sql = "INSERT INTO mae_productos (" + nombres + ") VALUES (" + marcas + ")";
      } else {
        sql = "UPDATE mae_productos SET ";
        for (const auto& [n, v] : columnas) {
          sql += std::string(n) + " = ?, ";
          valores.push_back(v);
        }
        sql += "art_costo = ?, ";
        valores.push_back(costo);
        // Drops the comma and blank left after the last assignment, which would break the
        // statement before WHERE.
        sql.resize(sql.size() - 2);
        sql += " WHERE empresa = ? AND art_codigo = ?";
      }
      // The WHERE markers come last in the text, so company and code are added after every
      // assigned value, the cost included.
      if (!nuevo) valores.insert(valores.end(), {data::Value(empresa_), data::Value(codigo)});
      // Any count other than one becomes a DbError, which skips the component writes and ends in
      // the catch below.
      if (conexion_.execute(sql, valores) != 1)
        throw data::DbError::client(0, "El producto " + codigo + " no se pudo actualizar");
      // Components are replaced as a whole, so a row removed from the grid disappears from the
      // table without tracking single changes.
      conexion_.execute("DELETE FROM mae_productos_mp WHERE empresa = ? AND mp_codigo = ?",
                        {empresa_, codigo});
      // A component listed twice is added up when the table's key reports it as a duplicate: rows
      // of 2 and 3.5 end as one row of 5.5.
      for (const auto& [c, cantidad] : componentes)
        conexion_.execute(
            "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, "
            "mp_cantidad, mp_valor) VALUES (?, ?, 0, ?, ?, 0) "
            "ON DUPLICATE KEY UPDATE mp_cantidad = mp_cantidad + VALUES(mp_cantidad)",
            {empresa_, codigo, c, cantidad});
    });
  } catch (const data::DbError& e) {
    // Returning here keeps salida_ at the "0000" set at the start, and the user can correct the
    // data and save again.
    common::reportDbError("Graba Producto", e);
    return;
  }
  // Tells the caller what to do with its list: "S" with "0000" for a new product, "E" with the row
  // received at opening for a changed one.
  ResultadoRegistro(salida_, ResultadoRegistro::Forma::Maestro)
      .escribir(data::fitText(nombre, 60), data::fitText(codigo, 20), nuevo ? "S" : "E",
                nuevo ? "0000" : fila_);
  // Copied before close, as in Salir, so the caller finds the result when the window is gone.
  variablesExternas() = salida_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters
