/*
 * Runs the dialog where an order line gets its production answers: free texts, check options,
 * choices from lists and up to two reference photographs. On opening it takes the family and line
 * keys from session records, connects to the image bank and the main database, and fills one grid
 * per kind of parameter enabled for the family. Picking a category lists its pictures, and picking
 * a picture extracts it to a shared folder and shows it. Saving checks the obligatory entries,
 * then replaces the line's rows in tmp_detalle_lot within one unit of work and closes. The two
 * databases have separate connections, both closed with the form.
 */
#include "sales/pedido/frmpedidop1.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/forms/db_error_message.h"
#include "common/forms/image_bank.h"
#include "common/forms/open_form.h"
#include "common/forms/transferencia_imagen.h"
#include "common/records/document_records.h"
#include "common/records/production_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "sales/pedido/pedido_records.h"

namespace teskal::sales {

using namespace forms;
using common::primeros;
using common::sinBlancosFinales;

namespace {

constexpr int kAltoLinea = 250;  // twips a line of a text answer takes
constexpr int kColorMarca = 0xFF0000;
constexpr const char* kTituloRevision = "TeskalERP - Valida campos completos";
constexpr const char* kSinBanco = "No se pudo conectar al banco de imágenes";
// These three arrays run in parallel: index 0 is the first photograph and 1 the second, the same
// number the handlers pass as cual.
const char* const kCategoria[] = {"CboCat1", "CboCat2"};
const char* const kLista[] = {"LstFot1", "LstFot2"};
const char* const kImagen[] = {"ImgFot1", "ImgFot2"};

using common::enBlanco;

}  // namespace

// Builds a fixed-width list entry: the name cut to 50 characters, blanks up to position 99, then
// the id in 11 digits, 110 characters in all. Id 42 ends the entry as 00000000042. The id travels
// inside the text, so idDeItem and the code that reads back the first 50 characters depend on
// these widths.
std::string FRMPEDIDOP1::itemImagen(const std::string& nombre, std::uint32_t id) {
  std::string t = primeros(nombre, 50);
  t.resize(99, ' ');
  char n[16];
  std::snprintf(n, sizeof n, "%011u", id);
  return t + n;
}

// Reads the id back from positions 99 to 109 of an entry made by itemImagen. Text that is too
// short, such as the empty text of a list with no selection, or that has a non-digit there gives
// 0, which callers take as no picture. The digit test also keeps stoull from throwing.
std::uint32_t FRMPEDIDOP1::idDeItem(const std::string& item) {
  if (item.size() < 110) return 0;
  const std::string d = item.substr(99, 11);
  if (d.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<std::uint32_t>(std::stoull(d));
}

FRMPEDIDOP1::FRMPEDIDOP1() : Form("FRMPEDIDOP1") {
  setCaption("Otros Datos a Informar en Producción");
  setSize(1000, 640);
  add<MenuBar>("CfMenu1");  // a bar of no entries of its own
  // Moves the reference photographs between the image bank and files.
  add<common::TransferenciaImagen>("Img2Sql21").setVisible(false);
  add<Shape>("CmShape13", {0, 0, 1000, 36});
  add<Shape>("CmShape1", {4, 4, 510, 28});
  add<Label>("CmStatic1", {10, 10, 500, 20}).setCaption("Información del pedido para producción");
  label("CmStatic1").setFontBold(true);
  add<CommandButton>("CMD-SALVAR", {860, 6, 130, 28}).setCaption("Actualizar Tablas");

  add<Frame>("FraText", {10, 40, 490, 250}).setCaption(" Comentarios ");
  auto& texto = add<Grid>("TABTEXT", {8, 18, 474, 224}, "FraText");
  texto.setCols(4);
  // Without heading rows, a grid row number is also the position of its parameter, counted from 0.
  // The loops over rows and the lookup in opciones_ rely on this.
  texto.setFixedRows(0);
  texto.setRows(0);
  // Columns 0 to 3 hold the parameter id, the obligatory mark, the title and the answer. TABCBOX
  // has the same layout, while TABCHECK has its check box in column 1 and no column 3.
  for (const auto& [c, w] : {std::pair{0, 450}, {1, 195}, {2, 3000}, {3, 3390}})
    texto.setColWidth(c, w);
  texto.setEditable(true);
  texto.setColEditable(3, true);

  add<Frame>("FraCheck", {10, 296, 490, 150}).setCaption(" Opciones a Incluir ");
  auto& opciones = add<Grid>("TABCHECK", {8, 18, 474, 124}, "FraCheck");
  opciones.setCols(3);
  opciones.setFixedRows(0);
  opciones.setRows(0);
  for (const auto& [c, w] : {std::pair{0, 630}, {1, 300}, {2, 3495}}) opciones.setColWidth(c, w);
  opciones.setColType(1, Grid::ColType::CheckBox);
  opciones.setEditable(true);
  opciones.setColEditable(1, true);

  add<Frame>("FraCbox", {10, 452, 490, 180}).setCaption(" Seleccione ");
  auto& eleccion = add<Grid>("TABCBOX", {8, 18, 474, 154}, "FraCbox");
  eleccion.setCols(4);
  eleccion.setFixedRows(0);
  eleccion.setRows(0);
  for (const auto& [c, w] : {std::pair{0, 630}, {1, 195}, {2, 1305}, {3, 2550}})
    eleccion.setColWidth(c, w);
  eleccion.setEditable(true);
  eleccion.setColEditable(3, true);
  // A grid stays hidden until llenarParametros finds at least one parameter of its kind.
  for (const char* g : {"TABTEXT", "TABCHECK", "TABCBOX"}) grid(g).setVisible(false);

  const char* const marcos[] = {" Primera Fotografía de Referencia ",
                                " Segunda Fotografía de Referencia "};
  for (int i = 0; i < 2; ++i) {
    const std::string fra = i == 0 ? "FraFot1" : "FraFot2";
    // The second frame starts at 510 + 245 = 755 and ends at 995, just inside the form's width of
    // 1000.
    add<Frame>(fra, {510 + i * 245, 40, 240, 540}).setCaption(marcos[i]);
    auto& cat = add<ComboBox>(kCategoria[i], {8, 20, 224, 21}, fra);
    if (i == 0) cat.setToolTip("Seleccione la categoría para la primera fotografía");
    add<ListBox>(kLista[i], {8, 48, 224, 150}, fra).setToolTip("Seleccione la Fotografía");
    add<Image>(kImagen[i], {8, 206, 224, 300}, fra).setStretch(true);
    add<Label>(i == 0 ? "LblFot1" : "LblFot2", {8, 512, 224, 20}, fra);
  }
  auto& marca = add<Label>("TXTREF", {510, 596, 14, 17});
  // This label is the legend for the asterisk, and llenarParametros reads its colour back to paint
  // the marks in the grids, so both change together.
  marca.setCaption("*");
  marca.setForeColor(kColorMarca);
  add<Label>("CmStatic2", {528, 596, 200, 17}).setCaption("Campos obligatorios");
  addMenu("popupcat", "popupcat");
  addMenu("MnuAdd", "Adicionar Imágen", "popupcat");

  on(Event::Opened, &FRMPEDIDOP1::abrir);
  // Both connections last as long as the form, because the photograph and save handlers use them
  // long after abrir has returned.
  on(Event::Closed, [this] {
    conexion_.close();
    banco_.close();
  });
  on("CMD-SALVAR", Event::Click, &FRMPEDIDOP1::ACTUALIZAR_TABLAS);
  // Each row has its own choices, so the column's drop-down list is replaced just before a cell is
  // edited. Columns other than the answer, and rows with no entry in opciones_, refuse editing.
  on("TABCBOX", Event::BeforeEdit, [this](EventArgs& a) {
    if (a.col != 3 || a.row < 0 || a.row >= static_cast<int>(opciones_.size())) {
      a.cancel = true;
      return;
    }
    grid("TABCBOX").setColComboList(3, opciones_[a.row]);
  });
  // The fourth letter of the name tells the grids apart: TABTEXT has T there and opens column 3,
  // TABCHECK has C and opens column 1. Capturing g by value is enough, since it points to a string
  // literal.
  for (const char* g : {"TABTEXT", "TABCHECK"})
    on(g, Event::BeforeEdit, [g](EventArgs& a) { a.cancel = a.col != (g[3] == 'T' ? 3 : 1); });
  for (int i = 0; i < 2; ++i) {
    on(kCategoria[i], Event::SelChange, [this, i] { listarFotos(i); });
    on(kLista[i], Event::SelChange, [this, i] { mostrarFoto(i); });
    on(kImagen[i], Event::DblClick, [this, i] { verFoto(i); });
  }
  on("LstFot1", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight) popupMenu("popupcat");
  });
  on("MnuAdd", Event::Click, &FRMPEDIDOP1::adicionarImagen);
}

// Loads the dialog once it is open. The keys are copied first because both the queries here and
// the later save use them. A failed bank connection is only noted under the pictures, but without
// the main connection nothing can be loaded and the method stops.
void FRMPEDIDOP1::abrir() {
  familia_ = lkOtrosPed().familia.str();
  tmpId_ = lkLote().tmpId.value();
  idDet_ = lkLote().idDet.value();
  try {
    banco_.open(conexionImg().texto.trimmed());
  } catch (const data::DbError&) {
    // The photographs stay empty; the rest of the dialog works without them.
    label("LblFot1").setCaption(kSinBanco);
    label("LblFot2").setCaption(kSinBanco);
  }
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    return;
  }
  try {
    for (char tipo : {'T', 'K', 'C'}) llenarParametros(tipo);
    for (int i = 0; i < 2; ++i) {
      // The category names offered for each photograph are themselves parameters of the family,
      // kept under tipo 1 and 2 beside the T, K and C ones.
      data::Recordset rs(conexion_,
                         "SELECT titulo FROM mae_prod_famp1 WHERE empresa = ? AND fam = ? AND "
                         "tipo = ? AND habilita = 1 ORDER BY id",
                         {linkageEmpresa().codigo.value(), familia_, i == 0 ? "1" : "2"});
      auto& cat = combo(kCategoria[i]);
      for (; !rs.eof(); rs.moveNext()) cat.addItem(rs["titulo"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Parametros Familia", e);
  }
}

// Fills the grid for one kind of parameter: T for texts, K for check options, C for choices. One
// query brings both the definition and the answer already stored for this line, so a line opened
// again shows what was saved. The placeholders are bound in the order they appear, with the two
// line keys of the inner query first.
void FRMPEDIDOP1::llenarParametros(char tipo) {
  const char* nombre = tipo == 'T' ? "TABTEXT" : tipo == 'K' ? "TABCHECK" : "TABCBOX";
  const std::string t(1, tipo);
  // The answer kept for the line, else nothing (an option: its initial state).
  data::Recordset rs(
      conexion_,
      "SELECT f.id, f.titulo, f.lineas, f.obligar, f.opciones, IFNULL((SELECT CASE "
      "l.tmp_famp1_tip WHEN 'T' THEN l.tmp_famp1_texto WHEN 'K' THEN l.tmp_famp1_check WHEN "
      "'C' THEN l.tmp_famp1_combo END FROM tmp_detalle_lot l WHERE l.tmp_famp1_id = f.id AND "
      "l.tmp_id = ? AND l.tmp_id_det = ? ORDER BY l.tmp_reg LIMIT 1), IF(f.tipo = 'K', "
      "f.lineas, '')) AS valor FROM mae_prod_famp1 f WHERE f.empresa = ? AND f.fam = ? AND "
      "f.tipo = ? AND f.habilita = 1 ORDER BY f.id",
      {tmpId_, idDet_, linkageEmpresa().codigo.value(), familia_, t});
  // With no parameters of this kind the grid keeps its zero rows and stays hidden, so the check
  // and the save pass over it.
  if (rs.eof()) return;
  auto& g = grid(nombre);
  g.setVisible(true);
  g.setRows(0);
  for (; !rs.eof(); rs.moveNext()) {
    const int r = g.rows();
    g.setRows(r + 1);
    g.setValue(r, 0, Decimal(rs["id"].int64()));
    const bool obligar = rs["obligar"].int64() == 1;
    if (tipo == 'K') {
      const std::string v = rs["valor"].str();
      // Only the first character counts: a value starting with 1 ticks the box, and anything else,
      // empty included, leaves it clear.
      g.setValue(r, 1, Decimal(!v.empty() && v[0] == '1' ? 1 : 0));
      g.setTextMatrix(r, 2, rs["titulo"].str());
      g.setRowHeight(r, 400);
    } else {
      g.setCellForeColor(r, 1, label("TXTREF").foreColor());
      // The asterisk is more than decoration: revisar reads this cell to decide whether the row
      // must be answered.
      g.setTextMatrix(r, 1, obligar ? "*" : "");
      g.setTextMatrix(r, 2, rs["titulo"].str());
      g.setTextMatrix(r, 3, rs["valor"].str());
      if (tipo == 'T') {
        const int lineas = static_cast<int>(rs["lineas"].int64());
        // A parameter of 3 lines gets a row of 3 * 250 = 750 twips, and a negative count is taken
        // as 0.
        g.setRowHeight(r, std::max(lineas, 0) * kAltoLinea);
      } else {
        // The options are stored separated by commas but the grid's combo list is given them with
        // bars, so "A,B" becomes "A|B". One entry is added per row, which keeps opciones_ aligned
        // with the rows of TABCBOX.
        std::string choices = rs["opciones"].str();
        for (char& c : choices)
          if (c == ',') c = '|';
        opciones_.push_back(primeros(choices, 500));
        g.setCellFontSize(r, 3, 11);
      }
    }
    for (int c : {1, 2}) g.setCellFontSize(r, c, 11);
    g.setCellBold(r, 2, true);
    // An option's box and a choice's mark are bold as their title.
    if (tipo != 'T') g.setCellBold(r, 1, true);
  }
}

// Refills one photograph list from the category selected in its combo. Without an open bank it
// does nothing. The old entries are cleared only after the query has returned rows, so a failed
// query leaves the list untouched too.
void FRMPEDIDOP1::listarFotos(int cual) {
  if (!banco_.isOpen()) return;
  // The first list names its category by 20 characters, the second by 50.
  const std::string categoria =
      sinBlancosFinales(primeros(combo(kCategoria[cual]).text(), cual == 0 ? 20 : 50));
  try {
    data::Recordset rs(banco_,
                       "SELECT i.id AS img_id, i.img_nom FROM bco_rel_catimg r "
                       "JOIN bco_cat c ON c.id = r.rel_cat JOIN bco_img i ON i.id = r.rel_img "
                       "WHERE c.cat_nom = ? ORDER BY i.id",
                       {categoria});
    if (rs.eof()) return;  // a category without pictures leaves the list as it was
    auto& lista = list(kLista[cual]);
    lista.clear();
    for (; !rs.eof(); rs.moveNext())
      lista.addItem(
          itemImagen(rs["img_nom"].str(), static_cast<std::uint32_t>(rs["img_id"].int64())));
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Fotografias", e);
  }
}

// Extracts the selected picture to a file and loads that file into the image control. With no
// valid selection the image already shown stays.
void FRMPEDIDOP1::mostrarFoto(int cual) {
  const std::uint32_t id = idDeItem(list(kLista[cual]).text());
  if (id == 0) return;
  // The all-users profile's TEMP folder, as the viewer finds it.
  const auto carpeta = os::sharedTempFolder();
  std::error_code ec;
  // The error code overload keeps a folder that can't be created from throwing.
  std::filesystem::create_directories(carpeta, ec);
  try {
    if (banco_.isOpen()) get<common::TransferenciaImagen>("Img2Sql21").extraer(banco_, carpeta, id);
  } catch (const data::DbError& e) {
    // Warnings, a missing table and the unspecified status go on as if the
    // picture had come; a client failure is told and the dialog stays; any
    // other is told and closes the dialog.
    static constexpr common::DbErrorReport kInforme{common::kTituloBaseDatos, true, true, true};
    if (common::reportDbError(kInforme, "Extraer Imagen", e) == common::DbErrorCourse::Shown) {
      if (!e.isClientKind()) close();
      return;
    }
  }
  // The file of the item's name in that folder, whatever the extract left
  // there (a failure passed over shows a file extracted earlier).
  // The name as a file name of that folder only (no folder of its own).
  const std::string nombre =
      common::imageFileName(sinBlancosFinales(primeros(list(kLista[cual]).text(), 50)));
  // An empty name clears the picture, because joining it to the folder would give the path of the
  // folder itself.
  image(kImagen[cual]).setPicture(nombre.empty() ? std::string() : (carpeta / nombre).string());
}

// The path is placed in the shared record before the call, so that it is already there when
// FRMFOTO opens.
void FRMPEDIDOP1::verFoto(int cual) {
  linkageFoto().ruta = image(kImagen[cual]).picture();
  common::callForm(*this, "FRMFOTO");
}

// Imports a picture file into the bank and files it under the category of the first photograph. It
// is reached from the menu of the first list, so only that list is refreshed.
void FRMPEDIDOP1::adicionarImagen() {
  if (!banco_.isOpen()) {
    msgBox(kSinBanco, "Teskal - Valida Entrada", mb::kCritical);
    return;
  }
  const std::string categoria = sinBlancosFinales(primeros(combo("CboCat1").text(), 50));
  // The dialog starts on the file the previous import took.
  FileDialog dialogo;
  dialogo.title = "Archivos de imágen para importar al banco de imágenes TeskalERP";
  dialogo.filter = "Archivos Imagen JPG|*.jpg|Archivos Imagen BMP|*.BMP";
  dialogo.fileName = archivoImportado_;
  const std::string ruta = backend().fileDialog(dialogo);
  // An empty path means no file was chosen, and the remembered file is then left as it was.
  if (ruta.empty()) return;
  archivoImportado_ = ruta;
  const std::string nombre = std::filesystem::path(ruta).filename().string();
  bool leida = true;
  try {
    // The picture is the bank's once stored; the link files it under the
    // category, and a link that fails (no category of that name) leaves it
    // there filed under none.
    const std::uint32_t id =
        get<common::TransferenciaImagen>("Img2Sql21").guardar(banco_, nombre, ruta);
    // An id of 0 means the file could not be read. No link is written then, and the message is
    // given after the try block.
    leida = id != 0;
    if (leida)
      banco_.execute(
          "INSERT INTO bco_rel_catimg (rel_img, rel_cat) VALUES (?, (SELECT id FROM bco_cat "
          "WHERE cat_nom = ?))",
          {id, categoria});
  } catch (const data::DbError& e) {
    common::reportDbError("Adicionar Imagen", e);
    return;
  }
  if (!leida) {
    msgBox("No se puede leer el archivo de imagen", "Teskal - Valida Entrada", mb::kCritical);
    return;
  }
  listarFotos(0);
}

// Returns true when every marked text and choice has an answer and at least one photograph is
// selected. Otherwise it moves the focus to the place to fill in and shows one message. Check
// options are not tested, since a clear box is an answer as well.
bool FRMPEDIDOP1::revisar() {
  std::string mensaje;
  const char* foco = nullptr;
  for (const char* nombre : {"TABTEXT", "TABCBOX"}) {
    auto& g = grid(nombre);
    for (int r = 0; r < g.rows(); ++r)
      if (sinBlancosFinales(g.textMatrix(r, 1)) == "*" && enBlanco(g.textMatrix(r, 3))) {
        g.setRow(r);
        mensaje = nombre[3] == 'T' ? "Debe ingresar información en los campos obligatorios"
                                   : "Debe seleccionar un calor de la lista";
        foco = nombre;
        // This leaves only the row loop, so the other grid and the photographs are still examined.
        // The last failure found decides message and focus: with a text and both photographs
        // missing, the photograph message is shown, while the text grid already stands on its
        // missing row.
        break;
      }
  }
  if (enBlanco(list("LstFot1").text()) && enBlanco(list("LstFot2").text())) {
    mensaje = "Debe adjuntar al menos una imagen de referencia";
    foco = "LstFot1";
  }
  if (!foco) return true;
  control(foco).setFocus();
  msgBox(mensaje, kTituloRevision, mb::kCritical);
  return false;
}

// Saves the whole dialog by deleting the line's rows and inserting the current answers. Blank
// texts, clear options and unmade choices get no row. The form closes only after success, so on an
// error the entries stay on screen for another try.
void FRMPEDIDOP1::ACTUALIZAR_TABLAS() {
  if (!revisar()) return;
  const Date hoy = Date::today();
  const std::string fecha = hoy.text();
  // Updated before each stage, so the error report names the stage that failed. It is declared
  // outside the try block because the handler needs it.
  std::string paso = "Borra Datos Linea";
  try {
    // Delete and inserts share one unit of work, because a delete kept without its inserts would
    // lose the answers stored before.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("DELETE FROM tmp_detalle_lot WHERE tmp_id = ? AND tmp_id_det = ?",
                        {tmpId_, idDet_});
      // Inserts one answer. The kinds differ only in the column that takes the value, so its name
      // is joined into the statement. It must come from literals in this method, as it can't be
      // bound like the values.
      const auto insertar = [&](const char* columna, long long parametro, const char* tipo,
                                const data::Value& valor) {
        conexion_.execute(std::string("INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, "
                                      "tmp_fecprod, tmp_fecven, tmp_famp1_id, tmp_famp1_tip, ") +
                              columna + ") VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {tmpId_, idDet_, fecha, fecha, parametro, tipo, valor});
      };
      const auto id = [&](const Grid& g, int r) { return g.value(r, 0).abs().toInt64(); };
      paso = "Graba Textos";
      const auto& texto = grid("TABTEXT");
      for (int r = 0; r < texto.rows(); ++r)
        if (!enBlanco(texto.textMatrix(r, 3)))
          insertar("tmp_famp1_texto", id(texto, r), "T",
                   sinBlancosFinales(primeros(texto.textMatrix(r, 3), 500)));
      paso = "Graba Opciones";
      const auto& opciones = grid("TABCHECK");
      for (int r = 0; r < opciones.rows(); ++r)
        if (opciones.value(r, 1).abs() == Decimal(1))
          insertar("tmp_famp1_check", id(opciones, r), "K", 1);
      paso = "Graba Selecciones";
      const auto& eleccion = grid("TABCBOX");
      for (int r = 0; r < eleccion.rows(); ++r) {
        // The answer is cut to 50 characters and trimmed before the test, so a choice made only of
        // blanks counts as none.
        const std::string v = sinBlancosFinales(primeros(eleccion.textMatrix(r, 3), 50));
        if (!v.empty()) insertar("tmp_famp1_combo", id(eleccion, r), "C", v);
      }
      paso = "Graba Fotografias";
      for (int i = 0; i < 2; ++i) {
        const std::uint32_t img = idDeItem(list(kLista[i]).text());
        // A photograph belongs to no parameter, so its row carries parameter id 0 and is told
        // apart by type 1 or 2.
        if (img != 0) insertar("tmp_famp1_idimg", 0, i == 0 ? "1" : "2", img);
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  close();
}

}  // namespace teskal::sales
