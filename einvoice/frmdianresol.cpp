/*
 * Puts the resolution a company's voucher types hold beside the ones sp_fe_resolucion answers for
 * the same prefix, and copies the first answer onto those types. Opening takes the prefix,
 * connects, fills the panel from mae_comprobantes and then the grid from the procedure. The button
 * reads grid row 1 and the unmasked key kept in claves_, checks them, and writes all the types in
 * one unit of work before it closes the form. Grid and claves_ are filled together, grid row n
 * going with claves_[n - 1], so whatever changes one must change the other.
 */
#include "einvoice/frmdianresol.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "einvoice/einvoice_records.h"
#include "einvoice/texto.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Datos";

// One star for each character, not each byte: a UTF-8 "ñ" takes two bytes and gives one star. The
// mask therefore shows the key's length.
std::string mascara(std::string_view clave) {
  return std::string(records::decodeUtf8(clave).size(), '*');
}

// The eight digits of yyyymmdd with a "/" after the fourth and the sixth; a
// cleared record's date is eight blanks, slashed all the same.
std::string conBarras(long long fecha, bool enBlanco) {
  // The remainder keeps eight digits and the format pads with zeros: 20290101 gives "2029/01/01"
  // and 0 gives "0000/00/00".
  char d[16];
  std::snprintf(d, sizeof d, "%08lld", fecha % 100000000);
  const std::string t = enBlanco ? std::string(8, ' ') : std::string(d);
  return t.substr(0, 4) + "/" + t.substr(4, 2) + "/" + t.substr(6, 2);
}

// A year-first date text by position (year 1-4, month 6-7, day 9-10, the
// separators whatever they are); nothing when those are not digits of a date.
std::optional<long long> fecha8(const std::string& t) {
  // Characters past the tenth are ignored. "2030-03-15" and "2030/03/15" both give 20300315.
  if (t.size() < 10) return std::nullopt;
  const std::string d = t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
  // Digits are checked before std::stoi, which would throw on other text.
  for (char c : d)
    if (c < '0' || c > '9') return std::nullopt;
  const int mes = std::stoi(d.substr(4, 2)), dia = std::stoi(d.substr(6, 2));
  // A month outside 1 to 12 or a day outside 1 to 31 gives nothing, as with "2030/13/15".
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31) return std::nullopt;
  return std::stoll(d);
}

constexpr const char* kFecha = "Short Date";
// The position here is the grid column, and the methods below read and write the columns by these
// numbers, 0 to 7; moving an entry means changing them too.
constexpr struct {
  const char* titulo;
  int ancho;
  Align alineacion;
  const char* formato;
} kColumnas[] = {{"Resolución", 1980, Align::Left, ""},
                 {"Fecha", 1200, Align::Center, kFecha},
                 {"Prefijo", 690, Align::Left, ""},
                 {"Desde Número", 1200, Align::Right, ""},
                 {"Hasta Número", 1200, Align::Right, ""},
                 {"Válido Desde", 1200, Align::Center, kFecha},
                 {"Válido Hasta", 1200, Align::Center, kFecha},
                 {"Clave Técnica", 2400, Align::Left, ""}};

}  // namespace

FRMDIANRESOL::FRMDIANRESOL() : Form("FRMDIANRESOL") {
  setCaption("Resoluciones DIAN de factura electrónica");
  setSize(900, 420);
  setResizable(false);
  add<Shape>("CmShape1", {10, 8, 880, 30});
  auto& t = add<Label>("LblXML", {20, 14, 600, 18});
  t.setCaption("RESOLUCIONES DIAN DE FACTURA ELECTRONICA");
  t.setFontBold(true);
  auto& g = add<Grid>("TABMOV", {10, 46, 880, 180});
  g.setCols(8);
  // One row is the header alone, so data rows count from 1.
  g.setRows(1);
  g.setEditable(true);  // every edit is then refused by BeforeEdit
  for (int c = 0; c < 8; ++c) {
    g.setHeader(c, kColumnas[c].titulo);
    g.setColWidth(c, kColumnas[c].ancho);
    g.setColAlignment(c, kColumnas[c].alineacion);
    g.setColFormat(c, kColumnas[c].formato);
    g.setCellAlignment(0, c, Align::Center);
  }
  for (int c : {1, 5, 6}) g.setColFormat(c, "Short Date");
  add<Shape>("CmShape2", {10, 236, 600, 170});
  add<Label>("CmStatic1", {20, 242, 300, 18}).setCaption("RESOLUCION ACTUAL");
  label("CmStatic1").setFontBold(true);
  // The second name of each pair is the label that panel() fills, so both places must agree on it.
  const struct {
    const char *titulo, *valor;
  } panel[] = {{"Número", "capNum"},          {"Fecha", "capFec"},
               {"Prefijo", "capPref"},        {"Desde Número", "capNumIni"},
               {"Hasta Número", "capNumFin"}, {"Válido Desde", "capFecIni"},
               {"Válido Hasta", "capFecFin"}, {"Clave Técnica", "capKey"}};
  int y = 264;
  int n = 0;
  for (const auto& p : panel) {
    add<Label>("LblCap" + std::to_string(++n), {20, y, 110, 16}).setCaption(p.titulo);
    add<Label>(p.valor, {135, y, 460, 16});
    y += 17;
  }
  auto& b = add<CommandButton>("cmd-salvar", {630, 300, 250, 40});
  b.setCaption("Actualizar Última resolución");
  b.setFontSize(10);
  // Never shown: it only lends its colours, which abrir copies to the visible button.
  auto& plantilla = add<CommandButton>("btncolor", {630, 350, 90, 27});
  plantilla.setCaption("&Actualizar");
  plantilla.setVisible(false);

  on(Event::Opened, &FRMDIANRESOL::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) { a.cancel = true; });
  on("cmd-salvar", Event::Click, &FRMDIANRESOL::ACTUALIZA_MAESTRO);
}

// The prefix is taken before the two queries that need it. When the connection fails the form
// stays open with only the grid's header, and the button then does nothing.
void FRMDIANRESOL::abrir() {
  auto& b = button("cmd-salvar");
  b.setBackColor(button("btncolor").backColor());
  b.setForeColor(button("btncolor").foreColor());
  prefijo_ = linkageFePrefijo().prefijo.trimmed();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conexion-ado", e);
    return;
  }
  MOSTRAR_RESOLUCION_ACTUAL();
  MOSTRAR_RESOLUCIONES_DIAN();
}

// Resolucion carries a single starting date, so "Fecha" and "Válido Desde" both show r.fecha. A
// record that was not read shows blank dates and zero numbers.
void FRMDIANRESOL::panel(const Resolucion& r) {
  label("capNum").setCaption(r.numero);
  label("capFec").setCaption(conBarras(r.fecha, !r.leida));
  label("capPref").setCaption(r.prefijo);
  label("capNumIni").setCaption(std::to_string(r.desde));
  label("capNumFin").setCaption(std::to_string(r.hasta));
  label("capFecIni").setCaption(conBarras(r.fecha, !r.leida));
  label("capFecFin").setCaption(conBarras(r.vence, !r.leida));
  label("capKey").setCaption(mascara(r.clave));
}

// Several types may share the prefix; the one with the lowest com_cod stands for them. Without
// one, r stays cleared and is drawn that way; on a database error the panel is left as it was.
void FRMDIANRESOL::MOSTRAR_RESOLUCION_ACTUAL() {
  Resolucion r;
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_fac_res, com_fac_pref, com_fac_fec, com_fac_ini, com_fac_fin, "
                       "com_fac_ven, com_fe_cltec FROM mae_comprobantes WHERE empresa = ? AND "
                       "com_fac_pref = ? ORDER BY com_cod",
                       {static_cast<long long>(linkageEmpresa().codigo.value()), prefijo_});
    if (!rs.eof()) {
      r.leida = true;
      r.numero = rs["com_fac_res"].str();
      r.prefijo = rs["com_fac_pref"].str();
      r.fecha = rs["com_fac_fec"].int64();
      r.desde = rs["com_fac_ini"].int64();
      r.hasta = rs["com_fac_fin"].int64();
      r.vence = rs["com_fac_ven"].int64();
      r.clave = rs["com_fe_cltec"].str();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-RESOLUCION", e);
    return;
  }
  panel(r);
}

void FRMDIANRESOL::MOSTRAR_RESOLUCIONES_DIAN() {
  auto& g = grid("TABMOV");
  // The rows and their keys are dropped together, or the keys of an earlier fill would shift
  // against the new rows.
  g.setRows(1);
  claves_.clear();
  try {
    // The procedure takes only the prefix, so the company goes in a session variable, set on the
    // same connection just before the call.
    conexion_.execute("SET @fe_empresa = ?",
                      {static_cast<long long>(linkageEmpresa().codigo.value())});
    data::Recordset rs(conexion_, "CALL sp_fe_resolucion(?)", {linkageFePrefijo().prefijo.str()});
    for (; !rs.eof(); rs.moveNext()) {
      // The old row count is the index of the new row: with only the header, n is 1.
      const int n = g.rows();
      g.setRows(n + 1);
      g.setTextMatrix(n, 0, corte(rs["ResolutionNumber"].str(), 30));
      g.setTextMatrix(n, 1, corte(rs["ResolutionDate"].str(), 10));
      g.setTextMatrix(n, 2, corte(rs["Prefix"].str(), 5));
      g.setValue(n, 3, Decimal(static_cast<long long>(rs["FromNumber"].int64())));
      g.setValue(n, 4, Decimal(static_cast<long long>(rs["ToNumber"].int64())));
      g.setTextMatrix(n, 5, corte(rs["ValidDateFrom"].str(), 10));
      g.setTextMatrix(n, 6, corte(rs["ValidDateTo"].str(), 10));
      // The real key is kept here because the grid receives only its stars.
      claves_.push_back(corte(rs["TechnicalKey"].str(), 256));
      g.setTextMatrix(n, 7, mascara(claves_.back()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("sp_fe_resolucion", e);
  }
}

// Copies the first answer onto the types of the prefix. Whatever stops it (no answer, blank
// prefix, unreadable date, database error, no such type) leaves the form open; only a finished
// copy closes it.
void FRMDIANRESOL::ACTUALIZA_MAESTRO() {
  const auto& g = grid("TABMOV");
  if (g.rows() < 2) return;
  // An empty prefix would reach every voucher type without one.
  if (prefijo_.empty()) {
    msgBox(
        "El tipo de comprobante no tiene prefijo de numeración; no se puede actualizar la "
        "resolución.",
        kTitulo, mb::kExclamation);
    return;
  }
  Resolucion r;
  r.leida = true;
  // Row 1 is the first resolution answered, whichever row the user has selected.
  r.numero = g.textMatrix(1, 0);
  r.prefijo = g.textMatrix(1, 2);
  // The remainder keeps the fourteen lowest digits; 5000000 passes unchanged.
  r.desde = g.value(1, 3).toInt64() % 100000000000000LL;
  r.hasta = g.value(1, 4).toInt64() % 100000000000000LL;
  // The key of row 1; the grid's column 7 would give only stars.
  r.clave = claves_.at(0);
  // Both dates are turned into numbers before the database is touched, so a bad one changes
  // nothing. Column 1 is the resolution's date and column 6 the end of its validity.
  const auto fecha = fecha8(g.textMatrix(1, 1));
  const auto vence = fecha8(g.textMatrix(1, 6));
  if (!fecha || !vence) {
    msgBox("La fecha de la resolución recibida no es válida; no se actualizó el comprobante.",
           kTitulo, mb::kExclamation);
    return;
  }
  r.fecha = *fecha;
  r.vence = *vence;
  std::uint64_t filas = 0;
  try {
    // Every type of the company on that prefix, in one unit of work; the
    // prefix and range through their routine (sessions cannot write them).
    const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Set inside the body, so that the count would start again if the body were run more than
      // once.
      filas = 0;
      std::vector<std::string> tipos;
      // FOR UPDATE holds the rows until the transaction ends. The codes are gathered first, so the
      // reading is over before the updates use the same connection.
      for (data::Recordset rs(conexion_,
                              "SELECT com_cod FROM mae_comprobantes WHERE empresa = ? AND "
                              "com_fac_pref = ? ORDER BY com_cod FOR UPDATE",
                              {empresa, prefijo_});
           !rs.eof(); rs.moveNext())
        tipos.push_back(rs["com_cod"].str());
      for (const std::string& tipo : tipos) {
        conexion_.execute(
            "UPDATE mae_comprobantes SET com_fac_res = ?, com_fac_fec = ?, com_fac_ven = ?, "
            "com_fe_cltec = ? WHERE empresa = ? AND com_cod = ?",
            {r.numero, r.fecha, r.vence, r.clave, empresa, tipo});
        // An error here leaves through the unit of work together with the update just above, so a
        // type does not keep new dates and key with its old range.
        conexion_.execute("CALL SP_GRABAR_RANGO_FACTURA(?, ?, ?, ?, ?)",
                          {empresa, tipo, r.prefijo, r.desde, r.hasta});
        ++filas;
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("ACTUALIZA-MAESTRO", e);
    return;
  }
  // No type had the prefix when the rows were read, so nothing was written and the user is told.
  if (filas == 0) {
    msgBox("Ningún tipo de comprobante de la empresa usa el prefijo " + prefijo_ +
               "; no se actualizó nada.",
           kTitulo, mb::kInformation);
    return;
  }
  // Drawn only after the unit of work has succeeded, so the panel does not show figures that were
  // not stored.
  panel(r);
  msgBox("El comprobante se ha actualizado con éxito", kTitulo, mb::kInformation);
  close();
}

}  // namespace teskal::einvoice
