/*
 * Supplies what dialogs share for picking one document and checking quantities against what its
 * lines have pending. Dialogo draws the controls, opens the connection and fills the lists; a
 * document type, then optionally a customer, decides which documents are offered, and the choice
 * is written to fixed positions of the lkLegaliza record. Selections are resolved by list index
 * into clientes_ and documentos_, so each list and its vector must be filled and cleared together.
 * escribirArchivo stores records in a file that replaces the previous one only when complete.
 */
#include "sales/documento/legaliza_seleccion.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales::legaliza {

using namespace forms;

using common::sinBlancosFinales;

long long empresa() { return static_cast<long long>(linkageEmpresa().codigo.value()); }

void escribir(std::size_t desde, const std::string& valor, std::size_t n) {
  escribirEn(lkLegaliza().datos, desde, valor, n);
}

// Pads with zeros to n characters and keeps the last n of a longer number: digitos(42, 5) is 00042
// and digitos(123456, 4) is 3456. The buffer holds 23 characters, so n must not exceed that.
std::string digitos(long long v, int n) {
  char t[24];
  std::snprintf(t, sizeof t, "%0*lld", n, v);
  const std::string s = t;
  return s.substr(s.size() - static_cast<std::size_t>(n));
}

// The list index picks from documentos, which must therefore be in the order of the entries. With
// no valid selection it returns false and changes neither elegido nor the record. Only the id is
// written here; the other fields wait for escribirElegido.
bool elegir(const Form& f, const std::vector<Documento>& documentos, Documento& elegido) {
  const int i = f.combo("Cbonum").listIndex();
  if (i < 0 || i >= static_cast<int>(documentos.size())) return false;
  elegido = documentos[static_cast<std::size_t>(i)];
  escribir(74, digitos(elegido.id, 11), 11);
  return true;
}

// The fields lie end to end: type 9 to 13, number 14 to 31, customer 32 to 47, branch 48 to 52,
// project 53 to 57, seller 58 to 73, then the id that elegir writes at 74. Without conProyecto, 53
// to 57 keep what they held.
void escribirElegido(const std::string& tipo, const Documento& d, bool conProyecto) {
  escribir(9, tipo, 5);
  escribir(14, d.numero, 18);
  escribir(32, digitos(d.cliente, 16), 16);
  escribir(48, d.sucursal, 5);
  if (conProyecto) escribir(53, d.proyecto, 5);
  escribir(58, digitos(d.vendedor, 16), 16);
}

void menu(Form& f) {
  common::menuArchivo(f, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna);
}

// Saving from the menu leaves the dialog open. The button closes it, but only when actualizar
// returns true, so a failed save keeps what was entered on screen.
void botones(Form& f, std::function<bool()> actualizar) {
  f.on("MNU-SALVAR", Event::Click, [actualizar] { actualizar(); });
  f.on("MNU-SALIR", Event::Click, [&f] { f.close(); });
  f.on("CMD-SALVAR", Event::Click, [&f, actualizar] {
    if (actualizar()) f.close();
  });
}

void listas(Form& f, const char* titulo) {
  f.add<Label>("CmStatic1", {12, 8, 400, 18}).setCaption(titulo);
  f.add<Label>("LBL-COM", {12, 32, 90, 18}).setCaption("Comprobante");
  f.add<ComboBox>("CboCom", {100, 30, 300, 21})
      .setToolTip("Seleccione el tipo de comprobante a legalizar");
  f.add<Label>("LBL-CLI", {12, 58, 90, 18}).setCaption("Cliente");
  f.add<ComboBox>("Cbocli", {100, 56, 300, 21})
      .setToolTip("Seleccione el cliente para filtrar documentos pendientes por legalizar");
  f.add<Label>("LBL-NUM", {12, 84, 90, 18}).setCaption("Número");
  f.add<ComboBox>("Cbonum", {100, 82, 400, 21})
      .setToolTip("Seleccione el número del comprobante a legalizar");
}

void captionYFuente(Form& f) {
  // Wide enough for its caption under the picture, on the side it stands.
  auto& boton = f.button("CMD-SALVAR");
  const Rect r = boton.rect();
  constexpr int kAncho = 110;
  // A button in the right half keeps its right edge: with left 400 and width 60 on a form 500
  // wide, the new left is 400 + 60 - 110 = 350.
  boton.setRect({r.left > f.width() / 2 ? r.left + r.width - kAncho : r.left, r.top, kAncho, 56});
  boton.setCaption("Actualizar Tablas");
  boton.setToolTip({});
  // A fixed-pitch font lines up the columns that the entries form with blanks.
  for (const char* lista : {"CboCom", "Cbocli", "Cbonum"}) f.combo(lista).setFont({"Courier New"});
}

// On false nothing may be loaded. A bad year closes the form, while a failed connection is
// reported and leaves it open.
bool abrir(Form& f, data::Connection& conexion, int& ano, std::string& ruta) {
  const auto& lg = lkLegaliza().datos;
  const std::string a = lg.sub(5, 4);
  ruta = sinBlancosFinales(lg.sub(85, 256));
  // The year goes into table names: four digits, or the dialog closes with
  // nothing read and nothing handed back, as when it is left. A blank path is
  // told by the save, which has nowhere to write.
  if (a.find_first_not_of("0123456789") != std::string::npos) {
    f.close();
    return false;
  }
  ano = std::atoi(a.c_str());
  try {
    conexion.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("ABRIR CONEXION", e);
    return false;
  }
  return true;
}

// condicion is joined to the SQL as text, so it must start with a blank when not empty and can
// hold no placeholder of its own: only the company is bound. nombre limits the length of the name
// shown, 0 meaning no limit.
void cargarTipos(Form& f, data::Connection& conexion, const std::string& condicion,
                 std::size_t nombre) {
  auto& c = f.combo("CboCom");
  c.clear();
  try {
    data::Recordset rs(conexion,
                       "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ?" +
                           condicion + " ORDER BY com_nom",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext()) {
      std::string codigo = rs["com_cod"].str();
      // The code must fill exactly five characters, because tipoElegido reads it back from the
      // first five of the entry.
      codigo.resize(5, ' ');
      const std::string n = rs["com_nom"].str();
      c.addItem(codigo + " | " + (nombre == 0 ? n : common::primeros(n, nombre)));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
  }
}

std::string tipoElegido(const Form& f) {
  return sinBlancosFinales(f.combo("CboCom").text().substr(0, 5));
}

std::string entradaCliente(const std::string& nombre, long long nit) {
  return common::relleno(common::primeros(nombre, 50), 99) + digitos(nit, 16);
}

// Entry and id are added in the same pass, so entry i belongs to ids[i], as clienteElegido
// expects. If the read fails midway, the rows loaded so far remain.
void cargarClientes(Form& f, data::Connection& conexion, std::vector<long long>& ids) {
  auto& c = f.combo("Cbocli");
  c.clear();
  ids.clear();
  try {
    data::Recordset rs(conexion, "SELECT TER_NIT, TER_NOMBRE FROM vterceros ORDER BY TER_NOMBRE");
    for (; !rs.eof(); rs.moveNext()) {
      c.addItem(entradaCliente(rs["TER_NOMBRE"].str(), rs["TER_NIT"].int64()));
      ids.push_back(rs["TER_NIT"].int64());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCLI", e);
  }
}

// Returns 0 when no customer is selected, which valoresDocumentos takes as no filter.
long long clienteElegido(const Form& f, const std::vector<long long>& ids) {
  const int i = f.combo("Cbocli").listIndex();
  return i >= 0 && i < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(i)] : 0;
}

std::string itemDocumento(const Documento& d, const std::string& nombre, Entrada entrada) {
  // The length ends at the last field used: the customer at 150 + 16 - 1 = 165, the year at 167 +
  // 4 - 1 = 170, the project at 171 + 4 - 1 = 174.
  std::string e(entrada == Entrada::ConAnoYProyecto ? 174
                : entrada == Entrada::ConAno        ? 170
                                                    : 165,
                ' ');
  // Positions count from 1. The value is cut or padded to exactly n characters, so the entry keeps
  // its length and no other field moves: a branch of 12 is written as 12 and three blanks.
  const auto poner = [&e](std::size_t desde, const std::string& v, std::size_t n) {
    e.replace(desde - 1, n, (v.substr(0, n) + std::string(n, ' ')).substr(0, n));
  };
  poner(1, d.numero, 18);
  poner(20, nombre, 50);
  poner(100, digitos(d.id, 11), 11);
  poner(120, d.sucursal, 5);
  poner(130, digitos(d.vendedor, 16), 16);
  poner(150, digitos(d.cliente, 16), 16);
  if (entrada != Entrada::SinAno) poner(167, digitos(d.ano, 4), 4);
  if (entrada == Entrada::ConAnoYProyecto) poner(171, d.proyecto, 4);
  return e;
}

// Compares magnitudes, so 5 or -5 pending both admit -5 to 5. Beyond that it warns, sets the
// quantity to 0, cancels the edit and returns false.
bool cantidadValida(Grid& g, EventArgs& a, int colPendiente, int colCantidad, const char* mensaje) {
  // Whichever cell was edited, the row's quantity against what it has
  // pending: the one being typed, or the one the row holds.
  const Decimal propuesta =
      a.col == colCantidad
          ? Decimal::parse(sinBlancosFinales(g.editText())).value_or(Decimal()).truncate(3)
          : g.value(a.row, colCantidad).truncate(3);
  const Decimal pendiente = g.value(a.row, colPendiente);
  if (propuesta.abs() <= pendiente.abs()) return true;
  msgBox(mensaje, "Teskal - Valida Entrada", mb::kCritical);
  g.setValue(a.row, colCantidad, Decimal());
  a.cancel = true;
  return false;
}

// Appends the current row of rs without advancing it and returns the new index. The old row count
// is that index: a grid with only row 0 gets row 1. Columns 7 and 8 keep the ids that tie the row
// to its database line and lot.
int filaPendiente(Grid& g, const data::Recordset& rs, const Decimal& pendiente,
                  const Decimal& cantidad, bool marcada) {
  const int r = g.rows();
  g.setRows(r + 1);
  g.setValue(r, 0, Decimal(r));
  g.setTextMatrix(r, 1, rs["det_cod"].str());
  g.setTextMatrix(r, 2, rs["art_nombre"].str());
  g.setTextMatrix(r, 3, rs["lot_lote"].str());
  g.setValue(r, 4, pendiente);
  g.setValue(r, 5, cantidad);
  g.setTextMatrix(r, 6, marcada ? "1" : "0");
  g.setValue(r, 7, Decimal(rs["det_id"].int64()));
  g.setValue(r, 8, Decimal(rs["lot_id"].int64()));
  return r;
}

// Writes beside the target and renames at the end, so a failure leaves an existing file at ruta as
// it was. avisar only decides whether write failures are told to the user; the result is the same.
bool escribirArchivo(const std::string& ruta, const os::KeyedLayout& formato,
                     const std::vector<std::optional<std::string>>& registros, bool avisar) {
  const std::string nuevo = ruta + ".nuevo";
  os::KeyedFile f(nuevo, formato);
  // Every failure goes through here, so no partial file is meant to stay behind. The error_code
  // overload keeps a failed removal from throwing.
  const auto fallo = [&](const os::FileStatus& st) {
    if (avisar)
      msgBox("Error en archivo temporal No. " + st.code(), "ERROR: Archivo temporal",
             mb::kCritical);
    f.close();
    std::error_code ec;
    std::filesystem::remove(nuevo, ec);
    return false;
  };
  if (auto st = f.open(os::OpenMode::Output); !st.ok()) return fallo(st);
  for (const auto& r : registros) {
    // An absent record fails the whole file instead of being skipped.
    if (!r) return fallo("44");
    if (auto st = f.write(*r); !st.ok()) return fallo(st);
  }
  // The close can fail too, and must come before the rename so that the file is complete when it
  // takes its final name.
  if (auto st = f.close(); !st.ok()) return fallo(st);
  std::error_code ec;
  std::filesystem::rename(nuevo, ruta, ec);
  if (ec) return fallo("30");
  return true;
}

Dialogo::Dialogo(std::string nombre) : Form(std::move(nombre)) { setIcon("ICOVEN"); }

// Builds the controls and connects their events, then returns the grid so that the caller can go
// on setting it up.
Grid& Dialogo::controles(const char* titulo, Rect salvar, const char* lineas, Rect rejilla) {
  listas(*this, titulo);
  auto& boton = add<PictureButton>("CMD-SALVAR", salvar);
  boton.setPictures(common::picture("guardar.png"));
  boton.setToolTip("Actualizar Tablas");
  add<Label>("CmStatic3", {12, 112, 400, 18}).setCaption(lineas);
  // The frames around the lists and around the grid.
  add<Shape>("CmShape1", {6, 4, 500, 104});
  // The frame ends six units beyond the grid: from top 110, a height of top + height - 104 reaches
  // the grid's bottom plus 6.
  add<Shape>("CmShape3",
             {6, 110, rejilla.left + rejilla.width, rejilla.top + rejilla.height - 104});
  auto& g = add<Grid>("TABMOV", rejilla);
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");

  on(Event::Opened, [this] { abrirDialogo(); });
  on(Event::Closed, [this] { conexion_.close(); });
  botones(*this, [this] { return ACTUALIZAR_TABLAS(); });
  on("CboCom", Event::SelChange, [this] { elegirComprobante(); });
  on("Cbocli", Event::SelChange, [this] { cargarDocumentos(clienteElegido(*this, clientes_)); });
  on("Cbonum", Event::SelChange, [this] { elegirDocumento(); });
  on("TABMOV", Event::ValidateEdit, [this](EventArgs& a) { validarCantidad(a); });
  return g;
}

// abrir must succeed first, since the lists are read over its connection. One row leaves just row
// 0, so filaPendiente starts at row 1.
void Dialogo::abrirDialogo() {
  if (!abrir(*this, conexion_, ano_, ruta_)) return;
  CARGAR_CBOCOM();
  CARGAR_CBOCLI();
  grid("TABMOV").setRows(1);
  combo("CboCom").setFocus();
}

void Dialogo::CARGAR_CBOCLI() { cargarClientes(*this, conexion_, clientes_); }

// A class chosen lists its documents of every customer: the customer's
// choice is taken off. Choosing a customer then narrows the list.
void Dialogo::elegirComprobante() {
  // Set before the documents are loaded, because vaciarDocumentos and valoresDocumentos read it.
  tipo_ = tipoElegido(*this);
  combo("Cbocli").setListIndex(-1);
  cargarDocumentos(0);
}

// Clears list and vector together so that no index points at an old document. Returns whether a
// type is chosen, without which there is nothing to query.
bool Dialogo::vaciarDocumentos() {
  combo("Cbonum").clear();
  documentos_.clear();
  return !tipo_.empty();
}

// The values follow the order of the query's placeholders. A customer of 0 adds none, so the SQL
// must include its third placeholder under the same condition.
std::vector<data::Value> Dialogo::valoresDocumentos(long long cliente) const {
  std::vector<data::Value> p{empresa(), tipo_};
  if (cliente != 0) p.emplace_back(cliente);
  return p;
}

// Appends from the current row of rs to its end without clearing, so vaciarDocumentos has to run
// first. sucursal names the column that holds the branch, and ano is given to every document of
// the call.
void Dialogo::ofrecerDocumentos(data::Recordset& rs, const char* sucursal, bool conProyecto,
                                int ano, Entrada entrada) {
  for (; !rs.eof(); rs.moveNext()) {
    Documento d;
    d.id = rs["cab_id"].int64();
    d.numero = rs["cab_num"].str();
    d.sucursal = rs[sucursal].str();
    if (conProyecto) d.proyecto = rs["cab_proy"].str();
    d.vendedor = rs["cab_ven"].int64();
    d.cliente = rs["cab_nit"].int64();
    d.ano = ano;
    combo("Cbonum").addItem(itemDocumento(d, rs["TER_NOMBRE"].str(), entrada));
    documentos_.push_back(d);
  }
}

}  // namespace teskal::sales::legaliza
