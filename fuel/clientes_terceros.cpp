/*
 * Copies one station client into the system's third parties, reading and writing inside a single
 * unit of work. The client's columns are gathered in a row that the shared writer stores, and the
 * id type travels apart from the rest, as a value for creation alone. A document with no client
 * ends the unit before the writer is called.
 */
#include "fuel/clientes_terceros.h"

#include <cctype>

#include "common/maestro/grabar_tercero.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"

namespace teskal::fuel {

namespace {

// An empty string gives true, so the caller tests the length first.
bool soloDigitos(const std::string& s) {
  for (unsigned char ch : s)
    if (!std::isdigit(ch)) return false;
  return true;
}

}  // namespace

void clienteATercero(data::Connection& conexion, std::uint64_t documento, std::uint64_t nit) {
  // A third party numbered 0 would be no one's: the master keeps none, and
  // nothing is written for it.
  if (nit == 0) return;
  data::runUnitOfWork(conexion, [&](data::Transaction& tx) {
    data::Recordset rs(conexion,
                       "SELECT edsc_document_type, edsc_name, edsc_last_name, edsc_address, "
                       "edsc_phone, edsc_city_code, edsc_email FROM eds_clients "
                       "WHERE edsc_document = ? ORDER BY empresa LIMIT 1",
                       {documento});
    if (rs.eof()) return;  // no such client: nothing to write
    const std::string tipo = rs["edsc_document_type"].str();
    const std::string nombre = rs["edsc_name"].str();
    const std::string apellido = rs["edsc_last_name"].str();
    const std::string ciudad = rs["edsc_city_code"].str();
    common::FilaTercero fila;
    fila.nit = nit;
    // The space goes in only when both parts exist, so a lone name or surname carries no stray
    // blank.
    fila.nombre = apellido.empty() ? nombre : nombre.empty() ? apellido : nombre + " " + apellido;
    fila.alCrear = {{"TER_CLASE_NIT", tipo.empty() ? std::string("13") : tipo}};
    // Type 31 keeps the joined name in one column; other types keep name and surname apart.
    if (tipo == "31")
      fila.columnas = {{"TER_RSOCIAL", fila.nombre}};
    else
      fila.columnas = {{"TER_1NOMBRE", nombre}, {"TER_1APELLIDO", apellido}};
    fila.columnas.emplace_back("TER_DIR", rs["edsc_address"].str());
    fila.columnas.emplace_back("TER_TEL", rs["edsc_phone"].str());
    fila.columnas.emplace_back("TER_EMAIL", rs["edsc_email"].str());
    // A city is the authority's five digits: its department and municipality.
    if (ciudad.size() == 5 && soloDigitos(ciudad)) {
      // 11001 gives 11 and 001; any other shape leaves both columns out of the row.
      fila.columnas.emplace_back("TER_DEPTO", ciudad.substr(0, 2));
      fila.columnas.emplace_back("TER_MUNI", ciudad.substr(2));
    }
    rs.close();
    common::grabarTercero(tx, fila, {});
  });
}

}  // namespace teskal::fuel
