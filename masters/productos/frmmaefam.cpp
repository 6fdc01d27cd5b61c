/*
 * Adds to the product family form a section of extra fields that customer orders may ask for: a
 * checkbox that switches the section on and five grids of field definitions. The grid rows live in
 * mae_prod_famp1, told apart by the family and a one-character type, and the tables kCampos and
 * kFotos drive how the grids are built, loaded and saved. Three grids hold fields the user adds
 * and removes by key; the two photo grids list the categories of a separate image database, joined
 * with the family's stored marks. Column 0 of a grid row carries its id, which decides between
 * insert and update on saving.
 */
#include "masters/productos/frmmaefam.h"

#include <map>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

using namespace teskal;
using namespace teskal::forms;

namespace {

using Tipo = Grid::ColType;

// One grid column and the table column it is stored in. The caption need not match the field: the
// check grid keeps its "Ini" mark in lineas.
struct Columna {
  const char* caption;
  int ancho;
  Tipo tipo;
  const char* campo;  // column of mae_prod_famp1
};

// Ties a grid to its frame, its stored type and its columns. Entry i of columnas sits in grid
// column i + 2, for example "Est P", entry 4 of TABCBOX, in column 6.
struct Parametros {
  const char* grid;
  const char* frame;
  const char* tipo;
  std::vector<Columna> columnas;  // after "ID" and "Título"
};

// The order of the columns matters beyond this table: tecla writes its starting values into fixed
// column numbers of TABTEXT and TABCHECK.
const std::vector<Parametros> kCampos = {
    {"TABTEXT",
     "FraText",
     "T",
     {{"Hab", 480, Tipo::CheckBox, "habilita"},
      {"Lín", 480, Tipo::Number, "lineas"},
      {"Obl", 480, Tipo::CheckBox, "obligar"}}},
    {"TABCHECK",
     "FraCheck",
     "K",
     {{"Hab", 480, Tipo::CheckBox, "habilita"}, {"Ini", 480, Tipo::CheckBox, "lineas"}}},
    {"TABCBOX",
     "FraCBox",
     "C",
     {{"Hab", 480, Tipo::CheckBox, "habilita"},
      {"Opciones en Lista Para Selección", 3525, Tipo::Text, "opciones"},
      {"Obl", 480, Tipo::CheckBox, "obligar"},
      {"Filtro", 480, Tipo::CheckBox, "filtrar"},
      {"Est P", 480, Tipo::CheckBox, "estprod"}}},
};

// TABFOT1 must stay first, because parametros picks the entry by position.
const Parametros kFotos[] = {
    {"TABFOT1", "FraFot1", "1", {{"Hab", 480, Tipo::CheckBox, "habilita"}}},
    {"TABFOT2", "FraFot2", "2", {{"Hab", 480, Tipo::CheckBox, "habilita"}}},
};

// Frames and grids that are switched on and off together. Chk-Otros itself is left out, so that it
// can still be ticked while the section is off.
const char* kOtros[] = {"FraText", "TABTEXT", "FraCheck", "TABCHECK", "FraCBox",
                        "TABCBOX", "FraFot1", "TABFOT1",  "FraFot2",  "TABFOT2"};

// Removes trailing spaces only; a text of nothing but spaces becomes empty. With "AB  " the last
// other character is at 1, so two characters are kept.
std::string sinBlancos(const std::string& s) {
  const auto fin = s.find_last_not_of(' ');
  return fin == std::string::npos ? std::string() : s.substr(0, fin + 1);
}

// A cell's whole number without sign or fraction ("" and text: 0).
std::int64_t entero(const Grid& g, int r, int c) {
  // The 0 for an empty cell is what marks a row as not yet stored, in both tecla and salvarResto.
  return g.value(r, c).truncate(0).abs().toInt64();
}

// A name that matches no entry of kCampos ends up as one of the photo grids, so a new grid must be
// entered in the tables before it is asked for here.
const Parametros& parametros(const char* grid) {
  for (const auto& p : kCampos)
    if (std::string(p.grid) == grid) return p;
  return kFotos[std::string(grid) == "TABFOT1" ? 0 : 1];
}

}  // namespace

FRMMAEFAM::FRMMAEFAM() : ClaseProducto("FRMMAEFAM", "mae_prod_fam", true) {
  setCaption("Maestro de Familias de Productos");
  setSize(1172, 633);
  declararComunes({77, 182, 310, 468, 423, 0, 0, 115, 146, 13});
  text("TXT-MAN").setToolTip("Cuenta contratos de mandato");
  add<Shape>("CmShape4", {590, 77, 570, 545}).setBorderColor(0x7F7F7F);
  auto& otros = add<CheckBox>("Chk-Otros", {626, 80, 400, 21});
  otros.setCaption("Habilita Otros Campos en Pedidos de Clientes");
  otros.setToolTip(
      "Marque si habilita la solicitud de campos adicionales en productos de la familia. Solo "
      "para pedidos de clientes");
  struct Marco {
    const char* frame;
    const char* caption;
    Rect r;
    const char* tip;
  };
  const Marco marcos[] = {
      {"FraText",
       "Campos de Texto",
       {606, 110, 285, 140},
       "Adicione campos de texto a solicitar en pedidos"},
      {"FraCheck", "Campos de Chequeo", {900, 110, 252, 140}, "Adicione campos de tipo checkbox"},
      {"FraCBox",
       "Campos de Selección de Lista",
       {606, 260, 546, 140},
       "Adicione campos Combo Box a solicitar en pedido. Separe las opciones con una coma (,) "
       "cada opción"},
      {"FraFot1",
       "Categorías Foto 1",
       {609, 410, 233, 202},
       "Marque las categorías de imágenes que desea permitir para imagen 1 en pedidos"},
      {"FraFot2",
       "Categorías Foto 2",
       {846, 410, 233, 202},
       "Marque las categorías de imágenes que desea permitir para imagen 2 en pedidos"},
  };
  for (const Marco& m : marcos) {
    add<Frame>(m.frame, m.r).setCaption(m.caption);
    // Found by frame name in either table. Each frame listed above needs an entry there, since the
    // pointer is used without a further check.
    const Parametros* p = nullptr;
    for (const auto& c : kCampos)
      if (std::string(c.frame) == m.frame) p = &c;
    for (const auto& c : kFotos)
      if (std::string(c.frame) == m.frame) p = &c;
    // The position is relative to the frame: a frame of 285 by 140 gets a grid of 273 by 116.
    auto& g = add<Grid>(p->grid, {6, 18, m.r.width - 12, m.r.height - 24}, m.frame);
    g.setToolTip(m.tip);
    g.setCols(2 + int(p->columnas.size()));
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setEditable(true);
    g.setHeader(0, "ID");
    g.setColWidth(0, 390);
    g.setColAlignment(0, Align::Right);
    g.setHeader(1, "Título");
    // The photo grids have a single column after the title, which leaves room for a wider one.
    g.setColWidth(1, p->tipo[0] == '1' || p->tipo[0] == '2' ? 2175 : 1800);
    for (std::size_t i = 0; i < p->columnas.size(); ++i) {
      g.setHeader(2 + int(i), p->columnas[i].caption);
      g.setColWidth(2 + int(i), p->columnas[i].ancho);
      g.setColType(2 + int(i), p->columnas[i].tipo);
    }
  }
  ordenarTabulacion({"TABTEXT", "Chk-Otros", "TABCHECK", "TABCBOX", "TABFOT1", "TABFOT2", "TXT-MP",
                     "TXT-PP", "TXT-PT"});
  // Only the mark in column 2 may be changed; id and category name come from the databases.
  for (const char* g : {"TABFOT1", "TABFOT2"})
    on(g, Event::BeforeEdit, [](EventArgs& e) {
      if (e.col != 2) e.cancel = true;
    });
  for (const auto& p : kCampos) {
    // The handler keeps this pointer after the loop; it stays valid because it points to a string
    // literal in the table.
    const char* nombre = p.grid;
    on(nombre, Event::KeyUp, [this, nombre](EventArgs& e) { tecla(nombre, e); });
  }
  on("Chk-Otros", Event::Click, &FRMMAEFAM::clickOtros);
}

void FRMMAEFAM::alAbrir() {
  try {
    imagenes_.open(conexionImg().texto.trimmed());
  } catch (const data::DbError& e) {
    // Without the image bank the categories stay empty; the family still saves.
    common::reportDbError("Conecta Banco de Imágenes", e);
  }
}

void FRMMAEFAM::trasCerrar() { imagenes_.close(); }

void FRMMAEFAM::clickOtros() {
  // While a record is being shown, a change of the checkbox must not start the switch from here;
  // mostrarResto calls it itself.
  if (mostrando_) return;
  if (check("Chk-Otros").value() == 1)
    HABILITA_OTROS();
  else
    INHABILITA_OTROS();
}

void FRMMAEFAM::INHABILITA_OTROS() {
  for (const char* c : kOtros) get<Control>(c).setEnabled(false);
}

// Both photo grids are rebuilt from the databases each time, while the other three keep the rows
// they hold.
void FRMMAEFAM::HABILITA_OTROS() {
  for (const char* c : kOtros) get<Control>(c).setEnabled(true);
  CARGA_CATFOT("TABFOT1", "1");
  CARGA_CATFOT("TABFOT2", "2");
}

// Marks and categories are on different connections, so they are joined in memory: first the
// family's marks by name, then one grid row per category, with its mark if there is one. A mark
// whose category is no longer in the image database is not listed and stays in the table
// untouched.
void FRMMAEFAM::CARGA_CATFOT(const char* nombre, const char* tipo) {
  auto& g = grid(nombre);
  g.setRows(1);
  // The family's marks, by the first 50 characters of the name; with several
  // rows for one name the lowest id speaks.
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> marcas;
  try {
    // The descending order makes the lowest id win: with ids 9 and 4 for one title, 9 is entered
    // first and then overwritten by 4.
    data::Recordset rs(conexion_,
                       "SELECT id, titulo, habilita FROM mae_prod_famp1 WHERE empresa = ? AND "
                       "fam = ? AND tipo = ? ORDER BY id DESC",
                       {empresa(), codigo(), std::string(tipo)});
    for (; !rs.eof(); rs.moveNext())
      marcas[sinBlancos(records::Text<50>(rs["titulo"].str()).str())] = {rs["id"].int64(),
                                                                         rs["habilita"].int64()};
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Categorías", e);
    return;
  }
  // The grid is then left with its heading alone, so a save finds no photo rows and the stored
  // marks stay as they are.
  if (!imagenes_.isOpen()) return;
  try {
    data::Recordset rs(imagenes_, "SELECT cat_nom FROM bco_cat GROUP BY cat_nom", {});
    for (; !rs.eof(); rs.moveNext()) {
      // 50 characters, an accented letter counting once.
      const std::string nom = sinBlancos(records::Text<50>(rs["cat_nom"].str()).str());
      const auto it = marcas.find(nom);
      const int r = g.rows();
      g.setRows(r + 1);
      g.setRow(r);
      // A category without a stored mark gets an empty id and shows as off; saving then inserts a
      // row for it, marked or not.
      g.setTextMatrix(r, 0, it == marcas.end() ? "" : std::to_string(it->second.first));
      g.setTextMatrix(r, 1, nom);
      g.setTextMatrix(r, 2, it != marcas.end() && it->second.second ? "1" : "0");
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Categorías", e);
  }
}

// Appends to the rows the grid already has, so loading twice without emptying it would list each
// field twice. A database error is not caught here and passes to the caller.
void FRMMAEFAM::cargarCampos(const char* nombre, const char* tipo) {
  auto& g = grid(nombre);
  const Parametros& p = parametros(nombre);
  data::Recordset rs(
      conexion_,
      "SELECT * FROM mae_prod_famp1 WHERE empresa = ? AND fam = ? AND tipo = ? ORDER BY id",
      {empresa(), codigo(), std::string(tipo)});
  for (; !rs.eof(); rs.moveNext()) {
    const int r = g.rows();
    g.setRows(r + 1);
    g.setRow(r);
    g.setTextMatrix(r, 0, std::to_string(rs["id"].int64()));
    g.setTextMatrix(r, 1, rs["titulo"].str());
    for (std::size_t i = 0; i < p.columnas.size(); ++i)
      g.setTextMatrix(r, 2 + int(i), rs[p.columnas[i].campo].str());
  }
}

void FRMMAEFAM::mostrarResto(const data::Recordset* fila) {
  // Without a record neither the checkbox nor the grids are touched.
  if (!fila) return;
  auto& otros = check("Chk-Otros");
  otros.setValue((*fila)["habilita_otros"].int64() == 1 ? 1 : 0);
  if (otros.value() != 1) {
    INHABILITA_OTROS();
    return;
  }
  HABILITA_OTROS();
  for (const auto& p : kCampos) cargarCampos(p.grid, p.tipo);
}

// Insert only adds a grid row, which reaches the table when the family is saved. Delete works at
// once on the table for a stored row, without waiting for a save.
void FRMMAEFAM::tecla(const char* nombre, EventArgs& e) {
  auto& g = grid(nombre);
  if (e.keyCode == vk::kInsert) {
    const int n = g.rows();
    g.setRows(n + 1);
    g.setRow(n);
    if (std::string(nombre) == "TABTEXT") {
      // A new text field starts with one line; its other cells stay blank and are read as 0 on
      // saving.
      g.setTextMatrix(n, 3, "1");
    } else if (std::string(nombre) == "TABCHECK") {
      g.setTextMatrix(n, 2, "1");
      g.setTextMatrix(n, 3, "0");
    }
    return;
  }
  if (e.keyCode != vk::kDelete) return;
  const int r = g.row();
  // Row 0 is the heading and must not be deleted.
  if (r < 1 || r >= g.rows()) return;
  const std::int64_t id = entero(g, r, 0);
  if (id != 0) {
    try {
      conexion_.execute("DELETE FROM mae_prod_famp1 WHERE id = ? AND empresa = ? AND fam = ?",
                        {id, empresa(), codigo()});
    } catch (const data::DbError& err) {
      common::reportDbError("Borra Campo", err);
      // Leaving here keeps the row on view, in step with the table where it still exists.
      return;
    }
  }
  g.removeRow(r);
}

FRMMAEFAM::Columnas FRMMAEFAM::columnasResto() {
  // Written as 1 or 0, the same values that mostrarResto compares with when it loads the family.
  return {{"habilita_otros", std::int64_t(check("Chk-Otros").value() == 1 ? 1 : 0)}};
}

// Saves all rows of the five grids, whatever the state of Chk-Otros. The family code is the
// parameter, which hides the method codigo() inside this function. Database errors are not caught
// here, so the first one stops the remaining rows and passes to the caller.
void FRMMAEFAM::salvarResto(const std::string& codigo) {
  auto guardar = [&](const Parametros& p) {
    const auto& g = grid(p.grid);
    for (int r = 1; r < g.rows(); ++r) {
      const std::string titulo = sinBlancos(records::Text<50>(g.textMatrix(r, 1)).str());
      std::vector<data::Value> valores{titulo};
      // The three texts grow in step with valores, so placeholders and values keep one order. For
      // TABCHECK they end as "titulo = ?, habilita = ?, lineas = ?", "titulo, habilita, lineas"
      // and "?, ?, ?". Column names come from the constant tables; what the user typed is only
      // bound.
      std::string asignaciones = "titulo = ?", lista = "titulo", marcas = "?";
      for (std::size_t i = 0; i < p.columnas.size(); ++i) {
        const Columna& c = p.columnas[i];
        asignaciones += std::string(", ") + c.campo + " = ?";
        lista += std::string(", ") + c.campo;
        marcas += ", ?";
        // Option texts are cut at 512 characters. For numbers the remainder does the cutting: 123
        // lines are stored as 23, and a check of 12 as 2.
        if (c.tipo == Tipo::Text)
          valores.emplace_back(sinBlancos(records::Text<512>(g.textMatrix(r, 2 + int(i))).str()));
        else  // a check keeps its lowest digit, the lines their lowest two
          valores.emplace_back(entero(g, r, 2 + int(i)) % (c.tipo == Tipo::Number ? 100 : 10));
      }
      const std::int64_t id = entero(g, r, 0);
      if (sinBlancos(g.textMatrix(r, 0)).empty() || id == 0) {
        // Company, family and type go in front, to match the first three placeholders of the
        // insert.
        valores.insert(valores.begin(), {empresa(), codigo, std::string(p.tipo)});
        conexion_.execute("INSERT INTO mae_prod_famp1 (empresa, fam, tipo, " + lista +
                              ") VALUES (?, ?, ?, " + marcas + ")",
                          valores);
      } else {
        // Here the keys go at the end, since the WHERE clause follows the assignments. The type is
        // not written: a stored row keeps the one it has.
        valores.insert(valores.end(), {id, empresa(), codigo});
        conexion_.execute("UPDATE mae_prod_famp1 SET " + asignaciones +
                              " WHERE id = ? AND empresa = ? AND fam = ?",
                          valores);
      }
    }
  };
  for (const auto& p : kCampos) guardar(p);
  for (const auto& p : kFotos) guardar(p);
}
