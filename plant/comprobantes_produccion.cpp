/*
 * Builds the list entries of the production forms from the company's warehouses, voucher types and
 * open orders, and turns a chosen entry back into its code. Entries are fixed-column text, so the
 * columns a builder writes must stay those its reader cuts out. comprobantesElegidos puts four
 * boxes through those readers before anything is saved, and grabarProduccion runs the save itself.
 * A refusal, such as the one consultarArticulo throws, or a database failure travels up as an
 * exception until grabarProduccion turns it into a message and false. The list queries catch
 * nothing, so their callers must.
 */
#include "plant/comprobantes_produccion.h"

#include <cstdio>

#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::plant {
namespace {

// Decides whether bodegasProduccion leaves out its filter by the user's grants.
bool administrador() { return linkageUsuario().tipo.trimmed() == "A"; }

// The fragment is appended after an AND, and another AND may follow it, so one that holds an OR
// needs its own parentheses. Its columns carry the alias b of the query in bodegasProduccion.
const char* condicionDeRol(RolBodega rol) {
  switch (rol) {
    case RolBodega::MateriasPrimas:
      return "b.bodMP = 1";
    case RolBodega::EnProceso:
      return "b.bodPP = 1";
    case RolBodega::ProductoTerminado:
      return "b.bodPT = 1";
    case RolBodega::MateriasOEnProceso:
      return "(b.bodMP = 1 OR b.bodPP = 1)";
    // True for each row, so the AND before it still has an operand.
    case RolBodega::Todas:
      return "1";
  }
  // Reached only by a value outside the enum, which is treated as raw materials.
  return "b.bodMP = 1";
}

// A column name cannot be bound as a parameter, so it is joined into the SQL text. It comes from
// these fixed literals and not from input.
const char* columnaDeClase(ClaseProduccion clase) {
  switch (clase) {
    case ClaseProduccion::Orden:
      return "com_inv_odp";
    case ClaseProduccion::Entrada:
      return "com_inv_edp";
    case ClaseProduccion::Salida:
      return "com_inv_sdp";
  }
  return "com_inv_odp";
}

}  // namespace

std::vector<std::string> bodegasProduccion(data::Connection& conn, std::uint32_t empresa,
                                           RolBodega rol) {
  std::string sql = "SELECT b.cod, b.nombre FROM mae_bodegas b WHERE b.empresa = ? AND ";
  sql += condicionDeRol(rol);
  std::vector<data::Value> valores{empresa};
  // Raw materials leave only the warehouses the user was granted.
  bool concedidas = false;
  // Both roles that can show raw-material warehouses pass through the grants, so
  // MateriasOEnProceso limits the work-in-process ones as well.
  if ((rol == RolBodega::MateriasPrimas || rol == RolBodega::MateriasOEnProceso) &&
      !administrador()) {
    sql +=
        " AND b.cod IN (SELECT op_com FROM usu_permisos WHERE empresa = ? AND "
        "id = ? AND op_tipo = 'bod')";
    // The values must follow the order of the question marks: the company of the warehouses,
    // already in the list, then the company and the user of the grants.
    valores.emplace_back(empresa);
    valores.emplace_back(linkageUsuario().usuario.trimmed());
    concedidas = true;
  }
  // The granted ones come in the server's order: the table's key.
  sql += concedidas ? " ORDER BY b.empresa, b.cod" : " ORDER BY b.nombre, b.cod";
  std::vector<std::string> lista;
  data::Recordset rs;
  rs.open(conn, sql, valores);
  for (; !rs.eof(); rs.moveNext()) {
    // Code in 1-4, bar in 6, name in 8-67: warehouse 7 gives "0007 | " and its name.
    // bodegaDeEntrada reads the first four columns back.
    records::Text<67> e;
    char cod[8];
    std::snprintf(cod, sizeof cod, "%04lld", static_cast<long long>(rs["cod"].int64() % 10000));
    e.setSub(1, 4, cod);
    e.setSub(6, 1, "|");
    e.setSub(8, 60, rs["nombre"].str());
    // Nothing stands after the name, so the padding can go. tiposProduccion keeps its entries at
    // full width because column 70 carries a flag.
    lista.push_back(common::sinBlancosFinales(e.str()));
  }
  return lista;
}

std::vector<std::string> tiposProduccion(data::Connection& conn, std::uint32_t empresa,
                                         ClaseProduccion clase) {
  std::string sql =
      "SELECT com_cod, com_nom, com_controla FROM mae_comprobantes WHERE empresa = ? AND ";
  sql += columnaDeClase(clase);
  sql += " = 1";
  // Every type of the flag, whatever the user was granted: the kernel asks
  // the production module's right of a document the plant posts.
  sql += " ORDER BY com_nom, com_cod";
  std::vector<data::Value> valores{empresa};
  std::vector<std::string> lista;
  data::Recordset rs;
  rs.open(conn, sql, valores);
  for (; !rs.eof(); rs.moveNext()) {
    records::Text<70> e;
    e.setSub(1, 5, rs["com_cod"].str());
    e.setSub(7, 1, "|");
    e.setSub(9, 60, rs["com_nom"].str());
    // One digit, to fit the single column 70 behind the name.
    e.setSub(70, 1, std::to_string(rs["com_controla"].int64() % 10));
    lista.push_back(e.str());
  }
  return lista;
}

// Lists the orders whose tables belong to `ano`. The tables are looked for first, so a year
// without them gives an empty list and not a database error.
std::vector<std::string> ordenesEnProceso(data::Connection& conn, std::uint32_t empresa, int ano) {
  std::vector<std::string> lista;
  if (!common::hayTablas(conn, ano, {"movinv_cab_"})) return lista;
  std::string sql = data::substituteYear(
      "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y-%m-%d') AS fec "
      "FROM movinv_cab_YYYY c JOIN mae_comprobantes m ON m.empresa = c.empresa AND "
      "m.com_cod = c.cab_tip WHERE c.empresa = ? AND m.com_inv_odp = 1 AND "
      "c.cab_estado IN ('Proceso', 'Activo')",
      ano);
  std::vector<data::Value> valores{empresa};
  // It is handed both the SQL and the values so that it can extend them together. It has to run
  // while the WHERE is still the end of the text, before the ORDER BY is added.
  common::soloTiposPermitidos(sql, valores, "c.cab_tip");
  sql += " ORDER BY c.cab_id";
  data::Recordset rs;
  rs.open(conn, sql, valores);
  for (; !rs.eof(); rs.moveNext()) {
    // Type in 1-5, number in 7-24, date in 26-35; ordenDeEntrada cuts the same columns.
    records::Text<35> e;
    e.setSub(1, 5, rs["cab_tip"].str());
    e.setSub(7, 18, rs["cab_num"].str());
    e.setSub(26, 10, rs["fec"].str());
    lista.push_back(e.str());
  }
  return lista;
}

OrdenElegida ordenDeEntrada(const std::string& entrada) {
  const records::Text<35> e(entrada);
  OrdenElegida o;
  o.tipo = common::sinBlancosFinales(e.sub(1, 5));
  o.numero = common::recortar(e.sub(7, 18));
  // The date is yyyy-mm-dd, so its first four characters are the year: "2024-05-17" gives 2024.
  // Blanks are not digits, so a blank entry gives 0 and never reaches stoi.
  const std::string ano = e.sub(26, 4);
  o.ano = ano.find_first_not_of("0123456789") == std::string::npos ? std::stoi(ano) : 0;
  return o;
}

std::string tipoDeEntrada(const std::string& entrada) {
  return common::sinBlancosFinales(records::Text<5>(entrada).str());
}

// Warehouse 0 would be a valid reading, which is why "none chosen" is -1 and callers test for a
// negative.
int bodegaDeEntrada(const std::string& entrada) {
  const std::string cod = common::recortar(records::Text<4>(entrada).str());
  if (cod.empty() || cod.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(cod);
}

// The boxes are checked one by one and the first one missing ends the check, so the user gets one
// message at a time.
std::optional<ComprobantesElegidos> comprobantesElegidos(forms::Form& f) {
  const auto falta = [&](const char* mensaje, const char* control) {
    forms::msgBox(mensaje, kTituloEntrada, forms::mb::kCritical);
    f.control(control).setFocus();
    return std::nullopt;
  };
  ComprobantesElegidos c;
  c.tipoEntrada = tipoDeEntrada(f.combo("cbocome").text());
  if (c.tipoEntrada.empty())
    return falta("Debe seleccionar un tipo de comprobante para la entrada de productos", "cbocome");
  c.bodegaEntrada = bodegaDeEntrada(f.combo("cbobode").text());
  if (c.bodegaEntrada < 0)
    return falta("Debe seleccionar una Bodega para dar ingreso a los productos fabricados",
                 "cbobode");
  c.tipoSalida = tipoDeEntrada(f.combo("cbocoms").text());
  if (c.tipoSalida.empty())
    return falta("Debe seleccionar un tipo de comprobante para la salida de Materias Primas",
                 "cbocoms");
  c.bodegaSalida = bodegaDeEntrada(f.combo("cbobods").text());
  if (c.bodegaSalida < 0)
    return falta("Debe seleccionar una Bodega para dar salida a las materias primas necesarias",
                 "cbobods");
  return c;
}

// VALART works on fixed-width records, so the arguments are copied into them first. Only an "N" in
// `valido` counts as a refusal; otherwise the whole 500-character record is returned, for the
// caller to cut by position.
std::string consultarArticulo(data::Connection& conn, std::uint32_t empresa, const char* modo,
                              const std::string& que, const std::string& codigo) {
  records::Digits<9> emp;
  emp = empresa;
  records::Text<20> cod(codigo);
  records::Text<500> resultado;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>(modo), conn, emp, cod, resultado, valido, mensaje);
  if (valido == "N")
    throw common::ComprobanteRechazado(que + " " + codigo + ": " + mensaje.trimmed());
  return resultado.str();
}

// `paso` is a reference that `grabar` updates as it goes, so when an exception arrives it names
// the step that was running. Exceptions other than the two caught here pass on to the caller.
bool grabarProduccion(std::string& paso, const std::function<void()>& grabar) {
  forms::setMousePointer(forms::pointer::kHourglass);
  try {
    grabar();
  } catch (const common::ComprobanteRechazado& x) {
    // A stop leaves the hourglass: only the normal end sets it back.
    forms::msgBox(x.what(), kTituloEntrada, forms::mb::kCritical);
    return false;
  } catch (const data::DbError& x) {
    common::reportDbError(paso, x);
    return false;
  }
  forms::setMousePointer(forms::pointer::kDefault);
  return true;
}

common::Documento comprobanteProduccion(std::uint32_t empresa, const std::string& usuario,
                                        const std::string& tipo, int fecha) {
  common::Documento d;
  d.empresa = empresa;
  d.usuario = usuario;
  d.tipo = tipo;
  d.numerar = true;
  d.numeroLibre = true;
  d.fecha = fecha;
  // One of the two states ordenesEnProceso looks for when it lists production orders.
  d.otros = {{"cab_estado", data::Value(std::string("Activo"))}};
  return d;
}

// The resize also cuts a longer text to 255.
std::string comentarioCabeza(const char* texto) {
  std::string t(texto);
  t.resize(255, ' ');
  return t;
}

}  // namespace teskal::plant
