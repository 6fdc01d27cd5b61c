/*
 * Runs the stored procedure that builds an electronic document, chosen by the first letter of
 * clase. F, C, D and S need a year, N, M and J are payroll. The year is checked first, then the
 * connection opened, the PIN read and the procedure called in one transaction. The answer is empty
 * on success and a message on failure.
 */
#include "common/genxml.h"

#include <cctype>
#include <stdexcept>

#include "common/fe_pin.h"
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

// Only the first character of clase counts. The procedures take different keys: S is passed
// segundo, N and M tercero and segundo, J tercero alone, while for F, C and D the company serves
// just to find the PIN.
std::string GENXML(std::uint64_t empresa, std::string_view clase, std::string_view conexion,
                   std::string_view ano, std::uint64_t id, std::uint64_t tercero,
                   std::uint64_t segundo) {
  const char k = clase.empty() ? ' ' : clase.front();
  const bool porAno = k == 'F' || k == 'C' || k == 'D' || k == 'S';
  int anio = 0;
  if (porAno) {
    // Refused before connecting. Only the first four characters are read, so a full date such as
    // "20240131" serves as the year 2024.
    if (ano.size() < 4) return mensaje("Año inválido del documento electrónico");
    for (char c : ano.substr(0, 4)) {
      // The cast is needed because isdigit is undefined for a negative char, as an accented letter
      // may be.
      if (!std::isdigit(static_cast<unsigned char>(c)))
        return mensaje("Año inválido del documento electrónico");
      anio = anio * 10 + (c - '0');
    }
  }
  try {
    data::Connection conn(conexion);
    const bool nomina = k == 'N' || k == 'M' || k == 'J';
    // An unknown or empty class answers empty, the same as success, but only after the connection
    // opened; with a bad connection it answers the message.
    if (!porAno && !nomina) return {};
    // The software PIN the codes are hashed with (common/fe_pin.h).
    const std::string pin =
        fe::pinSoftware(conn, empresa, nomina ? fe::Software::Nomina : fe::Software::Facturas);
    // One transaction, committed only when the procedure ran: a builder that
    // fails half-way (the payroll's, one document per employee) leaves
    // nothing behind.
    data::runUnitOfWork(conn, [&](data::Transaction&) {
      switch (k) {
        case 'F':
          conn.execute("CALL sp_fe_genxml(?, ?, '01', ?)", {anio, id, pin});
          break;
        case 'C':
          conn.execute("CALL sp_fe_genxmlnc(?, ?, ?)", {anio, id, pin});
          break;
        case 'D':
          conn.execute("CALL sp_fe_genxmlnd(?, ?, ?)", {anio, id, pin});
          break;
        case 'S':
          conn.execute("CALL sp_fe_genxmlds(?, ?, ?, '05', 'U', ?, ?)",
                       {empresa, anio, id, segundo, pin});
          break;
        case 'N':
        case 'M':
          conn.execute("CALL sp_fe_genxmlnom(?, ?, ?, ?, ?)", {empresa, id, tercero, segundo, pin});
          break;
        // Only J arrives here, since other letters returned before the transaction.
        default:
          conn.execute("CALL sp_fe_genxmlnomaj(?, ?, ?, ?)", {empresa, id, tercero, pin});
          break;
      }
    });
  } catch (const data::DbError& e) {
    return mensaje(e.description());
  } catch (const std::runtime_error& e) {
    return mensaje(e.what());
  }
  return {};
}

}  // namespace teskal::common
