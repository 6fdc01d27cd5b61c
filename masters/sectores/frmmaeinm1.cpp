/*
 * Builds the condominium unit form and fills it from the database when it opens. The constructor
 * declares the fixed boxes and pickers, then the tabbed grids from the kGrillas table, and ties
 * the events to their handlers. On opening, the connection comes first, then the picker lists,
 * then the emptied grids with their combo lists, and last the stored unit when the mode is "E";
 * that order matters because showing a unit selects items already loaded and appends rows below
 * the headings. Hidden column 0 of each grid carries the row's id, which ties a grid row to its
 * stored one.
 */
#include "masters/sectores/frmmaeinm1.h"

#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/orden_tabulacion.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "masters/sectores/frmmaeinm1_grillas.h"
#include "masters/sectores/inmuebles_listas.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using common::itemFijo;
using common::seleccionarItem;

using namespace forms;
using inm1::kGrillas;

namespace {

constexpr int kFondo = 0xF0F0F0;
constexpr const char* kTabs = "TabInm";

// The unit kinds whose units are parking places and storage rooms.
constexpr const char* kParqueaderos = "5";
// Both kinds are written without a leading zero because FORMATEAR_TABLAS strips leading zeros from
// tipo_inm before comparing: a model stored with "05" matches "5".
constexpr const char* kDepositos = "6";

}  // namespace

// Nothing here touches the database; the connection waits for the Opened event.
FRMMAEINM1::FRMMAEINM1() : Form("FRMMAEINM1") {
  setCaption("Maestro de Inmuebles");
  setSize(820, 640);
  setResizable(false);
  setBackColor(kFondo);
  setIcon("ICOMAE");
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  auto& salvar = add<PictureButton>("AMCButton1", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Label>("LBL-COD", {60, 14, 130, 22}).setCaption("Código del Inmueble");
  auto& cod = add<TextBox>("TXT-COD", {190, 14, 110, 22});
  cod.setMaxLength(5);
  cod.setToolTip(
      "Este código es generado automáticamente tomando la zona y el número del inmueble");

  add<Shape>("CmShape1", {10, 52, 800, 212}).setBorderColor(0x7F7F7F);
  auto& titulo = add<Label>("CmStatic1", {24, 58, 191, 18});
  titulo.setCaption("Información General");
  titulo.setFont({"Arial", 9, true});
  titulo.setBackColor(kFondo);
  struct Caja {
    const char* etiqueta;
    const char* caption;
    const char* nombre;
    Rect r;
    int largo;  // 0: a picker
    const char* tip;
  };
  // The control names are keys: the tab order, the list loading and MOSTRAR_COMPROBANTE find the
  // controls by these strings, so a renamed box must be renamed there too.
  const Caja cajas[] = {
      {"LBL-ZONA", "Zona de ubicación", "CBO-ZONA", {150, 80, 360, 22}, 0, ""},
      {"LBL-NUM", "Número", "TXT-NUM", {640, 80, 90, 22}, 10, "Digite el número de unidad"},
      {"LBL-MODELO",
       "Modelo de Inmueble",
       "CBO-MODELO",
       {150, 106, 650, 22},
       0,
       "Seleccione del maestro el modelo de inmueble"},
      {"LBL-MAT",
       "Matrícula",
       "TXT-MAT",
       {150, 132, 360, 22},
       50,
       "Número de matrícula inmobiliaria"},
      {"LBL-CHIP", "CHIP", "TXT-CHIP", {640, 132, 160, 22}, 50, ""},
      {"LBL-TEL1", "Teléfono", "TXT-TEL1", {150, 158, 200, 22}, 50, "Número de teléfono fijo"},
      {"LBL-TEL2", "Celular", "TXT-TEL2", {640, 158, 160, 22}, 50, "Número de teléfono celular"},
      {"LBL-NITPRO",
       "Propietario",
       "CBO-NITPRO",
       {150, 184, 420, 22},
       0,
       "Seleccione el propietario del inmueble"},
      {"LBL-NITINQ",
       "Arrendatario",
       "CBO-NITINQ",
       {150, 210, 420, 22},
       0,
       "Seleccione el arrendatario del inmueble si aplica"},
      {"LBL-EMAIL",
       "Email",
       "TXT-email",
       {150, 236, 420, 22},
       100,
       "Dirección de correo electrónico para entrega de correspondencia"},
  };
  for (const Caja& c : cajas) {
    // Boxes starting beyond 600 form the right column. A box at 640 gets its label at 540, 96
    // wide, ending at 636; one at 150 gets it at 24, 124 wide, ending at 148.
    const bool derecha = c.r.left > 600;
    add<Label>(c.etiqueta, {derecha ? 540 : 24, c.r.top + 2, derecha ? 96 : 124, 20})
        .setCaption(c.caption);
    Control* control;
    if (c.largo == 0) {
      control = &add<ComboBox>(c.nombre, c.r);
    } else {
      auto& caja = add<TextBox>(c.nombre, c.r);
      caja.setMaxLength(c.largo);
      control = &caja;
    }
    if (*c.tip) control->setToolTip(c.tip);
  }
  auto& prop = add<OptionButton>("OptProp", {590, 186, 210, 20});
  prop.setCaption("Cobros a Propietario");
  prop.setToolTip("Marque si el cobro se hace al propietario");
  // A new unit starts out charged to the owner; a shown one is set again from cobrar_a.
  prop.setValue(true);
  auto& inq = add<OptionButton>("Optinq", {590, 212, 210, 20});
  inq.setCaption("Cobros a Arrendatario");
  inq.setToolTip("Marque si el cobro se hace al arrendatario");
  // The e-mail box is laid out above the options but comes after them.
  common::ordenTabulacion(
      *this, {"TXT-COD", "CBO-ZONA", "TXT-NUM", "CBO-MODELO", "TXT-MAT", "TXT-CHIP", "TXT-TEL1",
              "TXT-TEL2", "CBO-NITPRO", "CBO-NITINQ", "OptProp", "Optinq", "TXT-email"});

  declararGrillas();

  on(Event::Opened, &FRMMAEINM1::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  for (const char* n : {"AMCButton1", "MNU-SALVAR"})
    on(n, Event::Click, &FRMMAEINM1::SALVAR_COMPROBANTE);
  on("MNU-SALIR", Event::Click, [this] {
    // The answer is copied out before the form closes. It is the blank record prepared by abrir
    // unless a save has filled it. The Closed handler releases the connection and copies nothing.
    variablesExternas() = resultado_;
    close();
  });
}

// The pages' hover texts, in page order (the last, "Correspondencia", holds no control).
constexpr const char* kAyudaPaginas[] = {
    "Personas que habitan la unidad residencial",
    "Mascotas en la unidad residencial",
    "Parqueaderos asignados a la unidad residencial",
    "Vehículos responsabilidad de la unidad residencial",
    "Depósitos asignados a la unidad residencial",
    "Proveedores de servicios en la unidad residencial",
    "Notas y correspondencia entre la administracion y el propietario y/o arrendatario del "
    "inmueble"};

// Makes one page and one grid per kGrillas entry, then the last page without a grid. Data column c
// of the table sits in grid column c + 1, since column 0 is taken by the id; the loading of rows
// and the edit check count the same way.
void FRMMAEINM1::declararGrillas() {
  auto& tabs = add<TabControl>(kTabs, {10, 272, 800, 356});
  int pagina = 0;
  for (const inm1::Grilla& g : kGrillas) {
    tabs.addTab(g.pagina);
    tabs.setTabToolTip(pagina, kAyudaPaginas[pagina]);
    // The page number advances here, after the hover text has used it, so tab, text and grid share
    // one index.
    const Place p(kTabs, pagina++);
    int top = 34;
    if (g.encabezado) {
      auto& e = add<Label>(std::string("LBL-") + g.nombre, {12, 32, 400, 18}, p);
      e.setCaption(g.encabezado);
      e.setFont({"Arial", 9, true});
      top = 54;
    }
    // The height shrinks as the top moves down, so the grids all end at 340: 34 + 306 without a
    // heading, 54 + 286 with one.
    auto& tab = add<Grid>(g.nombre, {10, top, 776, 340 - top}, p);
    tab.setToolTip(g.tip);
    tab.setCols(g.columnas + 1);
    tab.setRows(1);
    tab.setFixedRows(1);
    tab.setFixedCols(0);
    tab.setEditable(true);
    tab.setHeader(0, "ID");
    tab.setColWidth(0, 720);
    // The id stays in the grid but out of sight; the user has no need of it, while the save tells
    // new rows from stored ones by it.
    tab.setColHidden(0, true);
    tab.setCellAlignment(0, 0, Align::Center);
    for (int c = 0; c < g.columnas; ++c) {
      const inm1::Columna& col = g.columna[c];
      tab.setHeader(c + 1, col.titulo);
      tab.setCellAlignment(0, c + 1, Align::Center);
      tab.setColWidth(c + 1, col.ancho);
      tab.setColAlignment(c + 1, col.alinea);
      if (col.celda == inm1::Celda::Fecha) tab.setColType(c + 1, Grid::ColType::Date);
    }
    // The handlers outlive this loop. They can hold this pointer and a reference to g because
    // kGrillas has static storage; a pointer to a local copy would dangle.
    const char* nombre = g.nombre;
    on(nombre, Event::KeyUp, [this, nombre](EventArgs& e) { tecla(nombre, e); });
    // A column with a list takes only a value of its list (or nothing).
    on(nombre, Event::ValidateEdit, [this, &g](EventArgs& e) {
      if (e.col < 1 || e.col > g.columnas || g.columna[e.col - 1].celda != inm1::Celda::Lista)
        return;
      const Grid& t = grid(g.nombre);
      // An emptied cell is accepted, which lets the user clear a choice.
      if (t.editText().empty()) return;
      bool esta = false;
      // The comparison is with the item's value, not its display text. A column whose list has no
      // items refuses any text but the empty one.
      for (const auto& [valor, texto] : t.colListItems(e.col)) esta = esta || valor == t.editText();
      e.cancel = !esta;
    });
  }
  tabs.addTab("Correspondencia");
  // The loop leaves pagina at 6, the index of the seventh text. A grid added to kGrillas needs its
  // text inserted at the same place in kAyudaPaginas.
  tabs.setTabToolTip(pagina, kAyudaPaginas[pagina]);
  // Columns 3 and 4 are the parking state and the rent, counted after the id, zone and code. The
  // state list is fixed, so it is set once here; the zone and code lists are read at each opening.
  grid("TABPAR").setColComboList(3, inm1::kEstadosParqueadero);
  grid("TABPAR").setColFormat(4, "#,##0");
}

// If the connection cannot be opened, nothing below runs and the form is left unfilled.
void FRMMAEINM1::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  entrada_ = variablesAEnviar();
  // Blanks the whole 87-character answer, so that leaving without a save does not hand back the
  // result of an earlier opening.
  resultado_.assign(std::string(87, ' '));
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  // Each picker has its own catch: a list that fails is reported and the next is still loaded.
  auto cargar = [&](auto llenar, const char* picker) {
    try {
      llenar(conexion_, combo(picker), empresa);
    } catch (const data::DbError& e) {
      common::reportDbError("Abre RecordSet", e);
    }
  };
  cargar(cargarZonasInmuebles, "CBO-ZONA");
  cargar(cargarModelosInmuebles, "CBO-MODELO");
  CARGAR_TERCEROS("CBO-NITPRO", 6);
  CARGAR_TERCEROS("CBO-NITINQ", 7);
  FORMATEAR_TABLAS();
  // Comes last: the pickers must hold their items and the grids just their heading row. Any other
  // mode leaves the form as for a new unit.
  if (entrada_.modo.str() == "E") MOSTRAR_COMPROBANTE();
}

// The third parties of a link kind, of every company: name at 1-80, the
// identity number at 81-98 as 18 digits.
void FRMMAEINM1::CARGAR_TERCEROS(const char* nombre, int vinculo) {
  auto& lista = combo(nombre);
  try {
    data::Recordset rs(conexion_,
                       "SELECT TER_NOMBRE, TER_NIT FROM vtercerosvinc WHERE tvinc_vincid = ? "
                       "ORDER BY TER_NOMBRE",
                       {vinculo});
    // With no rows the picker keeps the items it had, because the return comes before the clear.
    if (rs.eof()) return;
    lista.clear();
    for (; !rs.eof(); rs.moveNext()) {
      // Pads the number with zeros to 18 digits, so 900123 becomes 000000000000900123.
      // MOSTRAR_COMPROBANTE pads the stored number the same way; without that the selection would
      // not match.
      records::Digits<18> nit;
      nit = rs["TER_NIT"].str();
      lista.addItem(itemFijo({{1, rs["TER_NOMBRE"].str(80)}, {81, nit.str()}}));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Abre RecordSet", e);
  }
}

// Every grid back to its heading row; the parking and storage grids offer the
// zones and codes of the company's units of their kind, each once, in the
// order of the units' numbers.
void FRMMAEINM1::FORMATEAR_TABLAS() {
  // One row is the heading, so this drops the data rows left from an earlier opening.
  for (const inm1::Grilla& g : kGrillas) grid(g.nombre).setRows(1);
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const std::pair<const char*, const char*> listas[] = {{"TABPAR", kParqueaderos},
                                                        {"TABDEP", kDepositos}};
  // A warning is passed over and the next list read; a missing table ends
  // the preparation quietly; anything else is told and ends it.
  const common::DbErrorReport informe{.passOverCode1 = true, .silentMissingTable = true};
  for (const auto& [nombre, tipo] : listas) {
    int col = 1;
    // The order of the fields is the order of the grid columns: zone in 1, code in 2. These fixed
    // names are joined into the SQL text, while the company and the kind are bound as parameters.
    for (const char* campo : {"zona", "cod"}) {
      std::string valores;
      try {
        // Grouping gives each value once. Sorting on the smallest number cast to decimal puts unit
        // 2 before unit 10, which a text sort would reverse; the field itself breaks ties.
        data::Recordset rs(
            conexion_,
            std::string("SELECT i.") + campo +
                " AS valor FROM proph_mae_inm i JOIN proph_mae_coef c ON c.empresa = i.empresa "
                "AND c.cod = i.modelo WHERE i.empresa = ? AND TRIM(LEADING '0' FROM "
                "c.tipo_inm) = ? GROUP BY i." +
                campo + " ORDER BY MIN(CAST(i.numero AS DECIMAL(20, 4))), i." + campo,
            {empresa, tipo});
        for (; !rs.eof(); rs.moveNext()) {
          // The bar goes between values and not before the first: zones A and B give "A|B", and no
          // rows give an empty list.
          if (!valores.empty()) valores += '|';
          valores += rs["valor"].str();
        }
      } catch (const data::DbError& e) {
        if (common::reportDbError(informe, "", e) != common::DbErrorCourse::GoOn) return;
        // The column still advances when its list is passed over; otherwise the codes would land
        // in the zone column.
        ++col;
        continue;
      }
      grid(nombre).setColComboList(col++, valores);
    }
  }
}

// Insert adds a row with id 0 at the end; F4 hides the current row, which the
// save then deletes when it is stored.
void FRMMAEINM1::tecla(const char* nombre, EventArgs& e) {
  auto& tab = grid(nombre);
  if (e.keyCode == vk::kInsert) {
    tab.setRows(tab.rows() + 1);
    tab.setTextMatrix(tab.rows() - 1, 0, "0");
  } else if (e.keyCode == vk::kF4 && tab.row() >= 1 && tab.row() < tab.rows()) {
    // The row is hidden rather than removed because its id must remain for the save to delete the
    // stored row. The check on the row number keeps the heading from being hidden.
    tab.setRowHidden(tab.row(), true);
  }
}

// Fills the form from the stored unit and its six tables. One catch covers all the queries, so a
// failure part way is reported and leaves what was already filled on the form. A code not found
// leaves the form as it was.
void FRMMAEINM1::MOSTRAR_COMPROBANTE() {
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const std::string codigo = records::Text<10>(entrada_.codigo.str()).trimmed();
  try {
    data::Recordset rs(conexion_, "SELECT * FROM proph_mae_inm WHERE empresa = ? AND cod = ?",
                       {empresa, codigo});
    if (rs.eof()) return;
    text("TXT-COD").setText(rs["cod"].str());
    // Taken from the row read, not from the box, which the user can overwrite.
    codigoMostrado_ = records::Text<10>(rs["cod"].str()).trimmed();
    text("TXT-NUM").setText(rs["numero"].str());
    // The stored keys are kept before anything is selected, so that clave has a value to fall back
    // on when the list no longer holds it.
    guardados_["CBO-ZONA"] = rs["zona"].str();
    guardados_["CBO-MODELO"] = rs["modelo"].str();
    // The position and length must match how the items were laid out: the zone key is at 81 to 85,
    // the model key at 1 to 5.
    seleccionarItem(combo("CBO-ZONA"), 81, 5, rs["zona"].str());
    // Zone and number make up the code, so both are locked; changing either would no longer agree
    // with the code shown.
    combo("CBO-ZONA").setEnabled(false);
    text("TXT-NUM").setEnabled(false);
    seleccionarItem(combo("CBO-MODELO"), 1, 5, rs["modelo"].str());
    const std::pair<const char*, const char*> textos[] = {{"TXT-MAT", "matricula"},
                                                          {"TXT-CHIP", "chip"},
                                                          {"TXT-TEL1", "telefono"},
                                                          {"TXT-TEL2", "celular"},
                                                          {"TXT-email", "email"}};
    for (const auto& [caja, campo] : textos) text(caja).setText(rs[campo].str());
    // Only "A" means the tenant is charged; any other value, blank included, shows the owner.
    option(rs["cobrar_a"].str() == "A" ? "Optinq" : "OptProp").setValue(true);
    for (const auto& [picker, campo] :
         {std::pair{"CBO-NITPRO", "propietario"}, std::pair{"CBO-NITINQ", "arrendatario"}}) {
      records::Digits<18> nit;
      nit = rs[campo].str();
      // The padded form is stored, the same text that a chosen item holds at 81 to 98.
      guardados_[picker] = nit.str();
      seleccionarItem(combo(picker), 81, 18, nit.str());
    }
    for (const inm1::Grilla& g : kGrillas) {
      auto& tab = grid(g.nombre);
      data::Recordset filas(
          conexion_,
          std::string("SELECT * FROM ") + g.tabla + " WHERE empresa = ? AND cod = ? ORDER BY id",
          {empresa, codigo});
      for (; !filas.eof(); filas.moveNext()) {
        // The row count before growing is the index of the new row: with just the heading it is 1,
        // and the grid then grows to 2 rows.
        const int r = tab.rows();
        tab.setRows(r + 1);
        tab.setTextMatrix(r, 0, filas["id"].str());
        for (int c = 0; c < g.columnas; ++c) {
          const data::Field& f = filas[g.columna[c].campo];
          // A null column becomes an empty cell, and an empty date skips the parsing below.
          std::string t = f.isNull() ? std::string() : f.str();
          // A date as the column takes it typed: year/month/day.
          if (g.columna[c].celda == inm1::Celda::Fecha && !t.empty()) t = Date::parse(t).text();
          tab.setTextMatrix(r, c + 1, t);
        }
      }
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
}

}  // namespace teskal::masters
