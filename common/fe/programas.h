#pragma once
// The two outside programs of electronic documents (XSIGNER signs, draws,
// prints and mails; TAXWIRE talks to the tax authority), started one way by
// the invoice's save and by the desk:
//
//   const auto c = common::fe::conexionJava();
//   auto r = common::fe::correr(common::fe::Programa::Xsigner,
//                               common::fe::argumentos(c, empresa, id, "Firmar", {archivo}),
//                               espera, c.clave);
//
// The program comes from the setting PROGRAMA-XSIGNER or PROGRAMA-TAXWIRE
// (by default the stand-in beside this program) and gets an argument vector,
// never a shell line: no value is quoted, split or cut. The database password
// goes only in its environment (TESKAL_DB_PASSWORD); argument 3 stays empty.
#include <string>
#include <vector>

namespace teskal::common::fe {

enum class Programa { Xsigner, Taxwire };
enum class Corrida { Hecha, NoInicio, Tarde, Fallo };

// The database and account the outside programs work on: the session's own
// (CONEXION-ADO), i.e. after the login the user's account, whose rights
// decide what they may read and write.
struct ConexionJava {
  std::string direccion, usuario, clave;
};
ConexionJava conexionJava();

// Arguments 1 to 6 (address, user, "", company as 9 digits, key, operation)
// and the extra ones, in that order.
std::vector<std::string> argumentos(const ConexionJava& c, unsigned long long empresa,
                                    const std::string& clave, const std::string& operacion,
                                    const std::vector<std::string>& extra = {});

// Waits for the program's end up to `esperaMs` (0 or less: 120 s); a program
// still running then is stopped (Tarde).
Corrida correr(Programa programa, const std::vector<std::string>& argumentos, long long esperaMs,
               const std::string& clave);

// How a run ended, for a message ("no se pudo iniciar", ...).
const char* textoCorrida(Corrida c);

// n as `ancho` digits with leading zeros.
std::string digitos(unsigned long long n, int ancho);

}  // namespace teskal::common::fe
