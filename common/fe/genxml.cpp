#include "common/fe/genxml.h"

#include <cctype>
#include <stdexcept>
#include <vector>

#include "common/fe/clases.h"
#include "common/fe/pin.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/unit_of_work.h"

namespace teskal::common {

namespace {

std::string mensaje(std::string_view detalle) {
  return "Se generó error en el Método " + std::string(20, ' ') + "-  Error Id. " +
         std::string(detalle);
}

}  // namespace

std::string GENXML(std::uint64_t empresa, std::string_view clase, std::string_view conexion,
                   std::string_view ano, std::uint64_t id, std::uint64_t tercero,
                   std::uint64_t segundo) {
  // The kind's builder and its call (common/fe/clases.h); any other letter runs nothing.
  const fe::Clase* c = fe::claseGenxml(clase.empty() ? ' ' : clase.front());
  const bool porAno = c && c->argumentos == fe::Argumentos::AnoIdPin;
  int anio = 0;
  if (porAno) {
    if (ano.size() < 4) return mensaje("Año inválido del documento electrónico");
    for (char ch : ano.substr(0, 4)) {
      if (!std::isdigit(static_cast<unsigned char>(ch)))
        return mensaje("Año inválido del documento electrónico");
      anio = anio * 10 + (ch - '0');
    }
  }
  try {
    // Opened before the kind is looked at: a kind that builds nothing still
    // tells a connection the server refuses.
    data::Connection conn(conexion);
    if (!c) return {};
    // The software PIN the codes are hashed with (common/fe/pin.h).
    const std::string pin = fe::pinSoftware(conn, empresa);
    std::vector<data::Value> valores;
    switch (c->argumentos) {
      case fe::Argumentos::AnoIdPin:
        valores = {anio, id, pin};
        break;
      case fe::Argumentos::EmpresaIdTerceroSegundoPin:
        valores = {empresa, id, tercero, segundo, pin};
        break;
      case fe::Argumentos::EmpresaIdTerceroPin:
        valores = {empresa, id, tercero, pin};
        break;
      // Kinds with no letter: the support document (its payable's save) and
      // the event (the session's own connection, fe::generarEvento).
      case fe::Argumentos::EmpresaAnoIdSegundoPin:
      case fe::Argumentos::EmpresaRecibidoEvento:
        return {};
    }
    // One transaction, committed only when the procedure ran: a builder that
    // fails half-way (the payroll's, one document per employee) leaves
    // nothing behind.
    data::runUnitOfWork(conn, [&](data::Transaction&) { conn.execute(c->llamada, valores); });
  } catch (const data::DbError& e) {
    // A server warning (short code 1) goes on to the close and a table that
    // is not there ends the routine, both unsaid: the caller reads the
    // record to know whether the XML was built. Before the server answered:
    // "-  Error No." with the number; otherwise "-  Error Id." with the
    // description.
    if (!e.isClientKind() && (e.code() == 1 || e.status() == data::kStatusTableMissing)) return {};
    return data::errorMessage("", e);
  } catch (const std::runtime_error& e) {
    return mensaje(e.what());
  }
  return {};
}

}  // namespace teskal::common
