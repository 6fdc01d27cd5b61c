/*
 * Runs a form that browses stored sample documents by type and year, captures new ones and posts
 * each as an accounting voucher. Opening it connects and inserts a capture row, whose identity,
 * captura_, keys the typed lines in a work table. Saving copies those lines to the document and
 * posts the voucher in one unit of work. id_ decides what the form may do: 0 means a new capture
 * that can take lines, another value a stored document that can be annulled, deleted or printed.
 * Annulling and deleting reach the voucher through the key built by posteado.
 */
#include "samples/frmdocmuestras.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/forms/db_error_message.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"

namespace teskal::samples {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Documentos de Muestra";
constexpr const char* kValidaEntrada = "Teskal - Valida Entrada";
constexpr const char* kOrigen = "mue";  // mov_origen of the vouchers it posts
constexpr int kKeepAliveMs = 60000;
// Both line queries return the same three columns in the same order, because LINEAS fills its grid
// by position from either one.
constexpr const char* kLineasDocumento =
    "SELECT cuenta, debito, credito FROM doc_muestras_lin WHERE doc_id = ? ORDER BY linea";
constexpr const char* kLineasCaptura =
    "SELECT cuenta, debito, credito FROM tmp_doc_muestras_lin WHERE tmp_id = ? ORDER BY linea";

}  // namespace

FRMDOCMUESTRAS::FRMDOCMUESTRAS() : Form("FRMDOCMUESTRAS") {
  setCaption(kTitulo);
  setSize(640, 560);
  // The browser: a year's documents of one voucher type.
  add<Label>("LBL-TIPO", {10, 14, 40, 17}).setCaption("Tipo:");
  add<ComboBox>("CBO-TIPO", {55, 10, 220, 21});
  add<Label>("LBL-ANO", {290, 14, 35, 17}).setCaption("Año:");
  add<TextBox>("TXT-ANO", {330, 10, 60, 21}).setNumeric("9999");
  add<CommandButton>("CMD-LISTAR", {400, 8, 100, 25}).setCaption("&Listar");
  auto& documentos = add<Grid>("GRD-DOCUMENTOS", {10, 40, 620, 150});
  documentos.setCols(4);
  documentos.setRows(1);
  documentos.setSelectionMode(Grid::SelectionMode::ByRow);
  int col = 0;
  // Only the first entry names std::pair; the list's type is deduced from it. The four entries
  // match setCols(4).
  for (const auto& [titulo, ancho] :
       {std::pair{"Número", 1200}, {"Fecha", 1200}, {"Concepto", 5000}, {"Estado", 1100}}) {
    documentos.setHeader(col, titulo);
    documentos.setColWidth(col++, ancho);
  }

  // The capture: header, the line being typed and the lines on work rows.
  add<Label>("LBL-NUMERO", {10, 204, 60, 17}).setCaption("Número:");
  add<TextBox>("TXT-NUMERO", {75, 200, 100, 21}).setReadOnly(true);
  add<Label>("LBL-FECHA", {190, 204, 50, 17}).setCaption("Fecha:");
  add<TextBox>("TXT-FECHA", {245, 200, 90, 21}).setMaxLength(8);
  add<Label>("LBL-CONCEPTO", {10, 234, 60, 17}).setCaption("Concepto:");
  add<TextBox>("TXT-CONCEPTO", {75, 230, 555, 21}).setMaxLength(60);
  add<Label>("LBL-CUENTA", {10, 258, 150, 17}).setCaption("Cuenta:");
  add<Label>("LBL-DEBITO", {170, 258, 140, 17}).setCaption("Débito:");
  add<Label>("LBL-CREDITO", {320, 258, 140, 17}).setCaption("Crédito:");
  add<TextBox>("TXT-CUENTA", {10, 276, 150, 21}).setMaxLength(20);
  add<TextBox>("TXT-DEBITO", {170, 276, 140, 21}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9.99");
  add<TextBox>("TXT-CREDITO", {320, 276, 140, 21}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9.99");
  add<CommandButton>("CMD-AGREGAR", {470, 274, 100, 25}).setCaption("&Agregar");
  auto& lineas = add<Grid>("GRD-LINEAS", {10, 306, 620, 196});
  lineas.setCols(3);
  lineas.setRows(1);
  col = 0;
  for (const auto& [titulo, ancho] :
       {std::pair{"Cuenta", 2500}, {"Débito", 2200}, {"Crédito", 2200}}) {
    lineas.setHeader(col, titulo);
    lineas.setColWidth(col++, ancho);
  }

  // Six buttons 95 wide at a step of 103: they start at 10, 113 and so on up to 525, so the last
  // ends at 620, inside the form's 640.
  int left = 10;
  for (const auto& [nombre, titulo] : {std::pair{"CMD-NUEVO", "&Nuevo"},
                                       {"CMD-GRABAR", "&Grabar"},
                                       {"CMD-ANULAR", "A&nular"},
                                       {"CMD-BORRAR", "&Borrar"},
                                       {"CMD-IMPRIMIR", "&Imprimir"},
                                       {"CMD-SALIR", "&Salir"}}) {
    add<CommandButton>(nombre, {left, 515, 95, 27}).setCaption(titulo);
    left += 103;
  }

  on(Event::Opened, &FRMDOCMUESTRAS::abrir);
  on(Event::Closed, &FRMDOCMUESTRAS::cerrar);
  on("CMD-LISTAR", Event::Click, &FRMDOCMUESTRAS::LISTAR);
  on("GRD-DOCUMENTOS", Event::Click, &FRMDOCMUESTRAS::elegir);
  on("CMD-AGREGAR", Event::Click, &FRMDOCMUESTRAS::agregarLinea);
  on("CMD-NUEVO", Event::Click, &FRMDOCMUESTRAS::nuevo);
  on("CMD-GRABAR", Event::Click, &FRMDOCMUESTRAS::grabar);
  on("CMD-ANULAR", Event::Click, &FRMDOCMUESTRAS::anular);
  on("CMD-BORRAR", Event::Click, &FRMDOCMUESTRAS::borrar);
  on("CMD-IMPRIMIR", Event::Click, &FRMDOCMUESTRAS::imprimir);
  on("CMD-SALIR", Event::Click, [this] { close(); });
}

// The order matters: the connection opens, the capture row gives captura_, and only then can TIPOS
// query and nuevo clear the work lines under that key. A database failure is reported and closes
// the form before either runs.
void FRMDOCMUESTRAS::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // The capture's own key for its work rows.
    conexion_.execute(
        "INSERT INTO tmp_doc_muestras (empresa, usuario, crea_fecha) VALUES (?, ?, NOW())",
        {empresa_, linkageUsuario().usuario.trimmed()});
    // Read straight after the insert, on the same connection, before another insert can replace
    // the identity.
    captura_ = conexion_.lastIdentity();
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
    return;
  }
  keepAlive_.start(kKeepAliveMs);
  TIPOS();
  nuevo();
}

void FRMDOCMUESTRAS::cerrar() {
  keepAlive_.stop();
  try {
    // Zero means that no capture row was obtained, so there is nothing to delete.
    if (captura_ != 0)
      conexion_.execute("DELETE FROM tmp_doc_muestras WHERE tmp_id = ?", {captura_});
  } catch (const data::DbError&) {
    // Left behind when the connection is gone; nobody else reads that key.
  }
  conexion_.close();
}

// Cuts the code off the "code - name" entry that TIPOS built: "CI - Ingresos" gives "CI". An empty
// text has no separator, find returns npos and the result is empty, which VALIDAR refuses.
std::string FRMDOCMUESTRAS::tipo() const {
  const std::string t = combo("CBO-TIPO").text();
  return t.substr(0, t.find(" - "));
}

// The leading 0 lets an empty box convert: "" gives 0, and "2024" becomes "02024", still 2024
// because stoi reads base 10.
int FRMDOCMUESTRAS::ano() const { return std::stoi("0" + text("TXT-ANO").text()); }

void FRMDOCMUESTRAS::TIPOS() {
  auto& tipos = combo("CBO-TIPO");
  tipos.clear();
  std::string sql =
      "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? AND com_ctb = 1";
  std::vector<data::Value> valores{empresa_};
  // Called before ORDER BY is added, so that a condition it appends to sql still falls in the
  // WHERE clause.
  common::soloTiposPermitidos(sql, valores, "com_cod");
  sql += " ORDER BY com_cod";
  try {
    data::Recordset rs;
    for (rs.open(conexion_, sql, valores); !rs.eof(); rs.moveNext())
      tipos.addItem(rs["com_cod"].str() + " - " + rs["com_nom"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Tipos", e);
  }
  if (tipos.listCount() > 0) tipos.setListIndex(0);
}

// Cuts the grid back to its header and adds a row per document. The document's id travels as row
// data, where elegir picks it up.
void FRMDOCMUESTRAS::LISTAR() {
  auto& lista = grid("GRD-DOCUMENTOS");
  lista.setRows(1);
  try {
    data::Recordset rs(conexion_,
                       "SELECT id, numero, fecha, concepto, estado FROM doc_muestras "
                       "WHERE empresa = ? AND ano = ? AND tipo = ? ORDER BY fecha, id",
                       {empresa_, ano(), tipo()});
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = lista.rows();
      lista.setRows(fila + 1);
      lista.setTextMatrix(fila, 0, rs["numero"].str());
      lista.setTextMatrix(fila, 1, rs["fecha"].str());
      lista.setTextMatrix(fila, 2, rs["concepto"].str());
      lista.setTextMatrix(fila, 3, rs["estado"].str());
      lista.setRowData(fila, rs["id"].int64());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Documentos", e);
  }
}

void FRMDOCMUESTRAS::elegir() {
  const auto& lista = grid("GRD-DOCUMENTOS");
  // Rows before fixedRows() are headings without a document id, so a click there does nothing.
  if (lista.row() >= lista.fixedRows())
    MOSTRAR(static_cast<std::uint32_t>(lista.rowData(lista.row())));
}

// Makes a stored document the current one. The members change only after the row is found, so a
// document deleted meanwhile leaves the previous one current and just refreshes the list.
// Filtering by empresa as well keeps another company's document from being shown.
void FRMDOCMUESTRAS::MOSTRAR(std::uint32_t id) {
  try {
    data::Recordset rs(conexion_,
                       "SELECT numero, fecha, concepto, estado, comprobante FROM doc_muestras "
                       "WHERE empresa = ? AND id = ?",
                       {empresa_, id});
    if (rs.eof()) {
      avisar("El documento ya no existe");
      LISTAR();
      return;
    }
    id_ = id;
    fecha_ = static_cast<int>(rs["fecha"].int64());
    comprobante_ = static_cast<std::uint32_t>(rs["comprobante"].int64());
    // Must match the text that anular writes to estado.
    anulado_ = rs["estado"].str() == "Anulado";
    text("TXT-NUMERO").setText(rs["numero"].str());
    text("TXT-FECHA").setText(rs["fecha"].str());
    text("TXT-CONCEPTO").setText(rs["concepto"].str());
    LINEAS(kLineasDocumento, id);
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Documento", e);
  }
}

// Setting id_ to 0 reopens the form to typing, since agregarLinea and VALIDAR refuse a stored
// document. The work lines are deleted but the capture row stays, so the same captura_ serves the
// next document.
void FRMDOCMUESTRAS::nuevo() {
  id_ = 0;
  comprobante_ = 0;
  fecha_ = 0;
  anulado_ = false;
  for (const char* t :
       {"TXT-NUMERO", "TXT-FECHA", "TXT-CONCEPTO", "TXT-CUENTA", "TXT-DEBITO", "TXT-CREDITO"})
    text(t).setText({});
  try {
    conexion_.execute("DELETE FROM tmp_doc_muestras_lin WHERE tmp_id = ?", {captura_});
  } catch (const data::DbError& e) {
    common::reportDbError("Nuevo Documento", e);
  }
  LINEAS();
  text("TXT-FECHA").setFocus();
}

void FRMDOCMUESTRAS::avisar(const std::string& texto) {
  msgBox(texto, kValidaEntrada, mb::kCritical);
}

// A line goes to the capture's work rows; the grid shows them.
void FRMDOCMUESTRAS::agregarLinea() {
  if (id_ != 0) {
    avisar("Un documento grabado no se modifica");
    return;
  }
  const std::string cuenta = text("TXT-CUENTA").text();
  const Decimal debito = text("TXT-DEBITO").value();
  const Decimal credito = text("TXT-CREDITO").value();
  if (cuenta.find_first_not_of(' ') == std::string::npos) {
    avisar("Debe digitar la cuenta");
    text("TXT-CUENTA").setFocus();
    return;
  }
  // Exactly one side must be filled. Both zero gives true == true and both filled gives false ==
  // false, so each is refused; 100 and 0 gives false == true and goes on to the sign tests.
  if ((debito == Decimal()) == (credito == Decimal()) || debito < Decimal() ||
      credito < Decimal()) {
    avisar("La línea lleva un débito o un crédito");
    text("TXT-DEBITO").setFocus();
    return;
  }
  try {
    conexion_.execute(
        "INSERT INTO tmp_doc_muestras_lin (tmp_id, linea, cuenta, debito, credito) "
        "SELECT ?, COALESCE(MAX(linea), 0) + 1, ?, ?, ? FROM tmp_doc_muestras_lin "
        "WHERE tmp_id = ?",
        {captura_, cuenta, debito, credito, captura_});
  } catch (const data::DbError& e) {
    common::reportDbError("Agrega Línea", e);
    return;
  }
  // Cleared only after the insert succeeds; a failed one leaves the typed values for another try.
  for (const char* t : {"TXT-CUENTA", "TXT-DEBITO", "TXT-CREDITO"}) text(t).setText({});
  LINEAS();
  text("TXT-CUENTA").setFocus();
}

// The lines of a stored document or of the capture; a failure is the caller's.
void FRMDOCMUESTRAS::LINEAS(const char* sql, std::uint64_t clave) {
  auto& lineas = grid("GRD-LINEAS");
  lineas.setRows(1);
  for (data::Recordset rs(conexion_, sql, {clave}); !rs.eof(); rs.moveNext()) {
    const int fila = lineas.rows();
    lineas.setRows(fila + 1);
    for (int c = 0; c < 3; ++c) lineas.setTextMatrix(fila, c, rs[c].str());
  }
}

// Reports its own failure, because nuevo and agregarLinea call it outside their try blocks.
void FRMDOCMUESTRAS::LINEAS() {
  try {
    LINEAS(kLineasCaptura, captura_);
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Líneas", e);
  }
}

// Stops at the first failed check, with a message and the focus on the control concerned. Whether
// the voucher is acceptable is left to the posting in grabar, which can refuse it.
bool FRMDOCMUESTRAS::VALIDAR() {
  auto falta = [this](const char* control, const std::string& texto) {
    avisar(texto);
    get<Control>(control).setFocus();
    return false;
  };
  if (id_ != 0) return falta("CMD-NUEVO", "El documento ya está grabado");
  if (tipo().empty()) return falta("CBO-TIPO", "Debe seleccionar el tipo");
  const std::string fecha = text("TXT-FECHA").text();
  // Anything but eight digits becomes 0, whose month 0 fails ok(). 20240230 splits into 2024, 2
  // and 30 and fails too, as February has no day 30. Checking the digits first keeps stoi from
  // throwing.
  const int f = fecha.size() == 8 && fecha.find_first_not_of("0123456789") == std::string::npos
                    ? std::stoi(fecha)
                    : 0;
  const std::chrono::year_month_day dia{std::chrono::year{f / 10000},
                                        std::chrono::month{static_cast<unsigned>(f / 100 % 100)},
                                        std::chrono::day{static_cast<unsigned>(f % 100)}};
  // The document is numbered and stored under the year box, while posteado takes the year from the
  // date, so the two must agree.
  if (!dia.ok() || f / 10000 != ano())
    return falta("TXT-FECHA", "La fecha (aaaammdd) debe ser del año " + std::to_string(ano()));
  // rows() counts the header, so two lines make 3.
  if (grid("GRD-LINEAS").rows() < 3)
    return falta("TXT-CUENTA", "El documento lleva al menos dos líneas");
  return true;
}

void FRMDOCMUESTRAS::grabar() {
  if (!VALIDAR()) return;
  common::Comprobante k{.empresa = empresa_,
                        .origen = kOrigen,
                        .tipo = tipo(),
                        .fecha = std::stoi(text("TXT-FECHA").text()),
                        .usuario = linkageUsuario().usuario.trimmed(),
                        .concepto = text("TXT-CONCEPTO").text()};
  // Held in locals while the unit of work runs and copied to the members only after it succeeds,
  // so a refused or failed save leaves id_ at 0 and the capture can be corrected and saved again.
  std::uint32_t id = 0;
  std::uint32_t comprobante = 0;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      // Everything below is undone together when any part fails or the
      // voucher is refused, and runs again whole after a deadlock.
      k.lineas.clear();
      k.numero = common::numerarComprobante(tx, empresa_, k.tipo, ano());
      conexion_.execute(
          "INSERT INTO doc_muestras (empresa, ano, tipo, numero, fecha, concepto, "
          "crea_usuario, crea_fecha) VALUES (?, ?, ?, ?, ?, ?, ?, NOW())",
          {empresa_, ano(), k.tipo, k.numero, k.fecha, k.concepto, k.usuario});
      id = static_cast<std::uint32_t>(conexion_.lastIdentity());
      conexion_.execute(
          "INSERT INTO doc_muestras_lin (doc_id, linea, cuenta, debito, credito) "
          "SELECT ?, linea, cuenta, debito, credito FROM tmp_doc_muestras_lin WHERE tmp_id = ?",
          {id, captura_});
      // Reads back the stored lines, so the voucher posts what the document holds. k outlives a
      // run of the lambda: without the clear above, a second run would turn two lines into four.
      for (data::Recordset rs(conexion_, kLineasDocumento, {id}); !rs.eof(); rs.moveNext()) {
        k.lineas.push_back({.cuenta = rs["cuenta"].str(),
                            .concepto = k.concepto,
                            .debito = rs["debito"].decimal(),
                            .credito = rs["credito"].decimal()});
      }
      k.origenId = id;
      const common::ComprobanteGrabado grabado = common::grabarComprobante(tx, k);
      // The document is inserted first because the voucher needs its id as origenId; the voucher's
      // own id is known only now, hence the update.
      conexion_.execute("UPDATE doc_muestras SET comprobante = ? WHERE id = ?", {grabado.id, id});
      comprobante = grabado.id;
      // Part of the unit of work, so a rollback also brings the typed lines back.
      conexion_.execute("DELETE FROM tmp_doc_muestras_lin WHERE tmp_id = ?", {captura_});
    });
  } catch (const common::ComprobanteRechazado& e) {
    avisar(e.what());  // the capture stays as typed
    return;
  } catch (const data::DbError& e) {
    // A failure that faltaTablaDelAno ties to the year's movement tables gets a message of its
    // own; other database errors are reported as they are.
    if (common::faltaTablaDelAno(
            e, ano(), {"movctb_cab_", "movctb_det_", "movctb_doc_", "movctb_bas_", "movctb_bco_"}))
      avisar("Año Sin Tablas de Movimiento");
    else
      common::reportDbError("Graba Documento", e);
    return;
  }
  id_ = id;
  comprobante_ = comprobante;
  fecha_ = k.fecha;
  text("TXT-NUMERO").setText(k.numero);
  LISTAR();
}

// The voucher the stored document posted, found by its origin and id.
common::ComprobantePosteado FRMDOCMUESTRAS::posteado() const {
  // A fecha_ of 20240315 gives 2024. The key is meaningful only with a stored document current, as
  // nuevo leaves fecha_ and id_ at 0.
  return {.empresa = empresa_, .ano = fecha_ / 10000, .origen = kOrigen, .origenId = id_};
}

void FRMDOCMUESTRAS::anular() {
  if (id_ == 0) {
    avisar("Debe seleccionar un documento");
    return;
  }
  if (anulado_) {
    avisar("El documento ya está anulado");
    return;
  }
  // The second button, No, is the default, so pressing Enter by habit annuls nothing.
  if (msgBox("¿Desea anular el documento " + text("TXT-NUMERO").text() + "?", kTitulo,
             mb::kYesNo + mb::kQuestion + mb::kDefaultButton2) != mb::kYes)
    return;
  const std::string usuario = linkageUsuario().usuario.trimmed();
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      // Voucher and document change in one unit of work, so neither stays annulled without the
      // other.
      common::anularComprobante(tx, posteado(), usuario);
      conexion_.execute(
          "UPDATE doc_muestras SET estado = 'Anulado', modif_usuario = ?, modif_fecha = NOW() "
          "WHERE id = ?",
          {usuario, id_});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Anula Documento", e);
    return;
  }
  anulado_ = true;
  LISTAR();
}

void FRMDOCMUESTRAS::borrar() {
  if (id_ == 0) {
    avisar("Debe seleccionar un documento");
    return;
  }
  if (msgBox("¿Desea borrar el documento " + text("TXT-NUMERO").text() + "?", kTitulo,
             mb::kYesNo + mb::kQuestion + mb::kDefaultButton2) != mb::kYes)
    return;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      // posteado needs id_ and fecha_, so nuevo may reset them only after this work is done.
      common::borrarComprobante(tx, posteado());
      conexion_.execute("DELETE FROM doc_muestras WHERE id = ?", {id_});
    });
  } catch (const data::DbError& e) {
    // Still listed and shown: it was not deleted.
    common::reportDbError("Borra Documento", e);
    return;
  }
  LISTAR();
  // Also drops the deleted document's id, so the buttons no longer act on it.
  nuevo();
}

// The stored voucher through the print kit's accounting voucher print.
void FRMDOCMUESTRAS::imprimir() {
  if (id_ == 0) {
    avisar("Debe seleccionar un documento");
    return;
  }
  // grabar and MOSTRAR both fill fecha_ and comprobante_, so a document can be printed right after
  // saving, without choosing it from the list.
  common::imprimirComprobante("IMPMOVCTB", empresa_, tipo(), text("TXT-NUMERO").text(),
                              static_cast<unsigned long long>(fecha_), comprobante_,
                              common::Logo::Registro,
                              {kTitulo, "No se pudo imprimir el documento: "});
}

}  // namespace teskal::samples
