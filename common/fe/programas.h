#pragma once
// The one runner of outside programs. Those of electronic documents (XSIGNER
// signs, draws, prints and mails; TAXWIRE talks to the tax authority; KWX2PDF
// turns a report data file into a PDF; MAILRELAY mails a file) and any other a
// module starts and waits for (a provider's client) are started one way:
//
//   const auto c = common::fe::conexionJava();
//   auto r = common::fe::correr(common::fe::Programa::Xsigner,
//                               common::fe::argumentos(c, empresa, id, "Firmar", {archivo}),
//                               espera, c.clave);
//
// XSIGNER and TAXWIRE come from their settings (PROGRAMA-XSIGNER,
// PROGRAMA-TAXWIRE, written as a command line). Without one they are their
// Java archives run as "java -jar XSIGNER-0.0.1.jar" and "java -jar
// TAXWIRE-2020-1.jar" in this program's folder where the archive is
// installed there, else the build of the same name beside this program;
// MAILRELAY is found the same way ("java -jar MAILRELAY.jar"), with no
// setting, and KWX2PDF beside the report program, <program files>/KWX. It
// gets an argument vector, never a shell line: no value is quoted, split or
// cut. Passwords and secrets go only in its environment (the database's
// TESKAL_DB_PASSWORD); argument 3 stays empty.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/process.h"

namespace teskal::common::fe {

enum class Programa { Xsigner, Taxwire, Kwx2pdf, Mailrelay };
enum class Corrida { Hecha, NoInicio, Tarde, Fallo };

// An outside program: the setting that names it (none: null), else `porDefecto` with
// `argumentosPorDefecto` first, run in `carpeta` (empty: the caller's); a
// program named without a folder is found in PATH.
struct Externo {
  const char* ajuste;
  std::filesystem::path porDefecto;
  std::vector<std::string> argumentosPorDefecto = {};
  std::filesystem::path carpeta = {};
};
Externo externo(Programa programa);

struct Fin {
  Corrida corrida = Corrida::NoInicio;
  int codigo = 0;  // Fallo: its exit code, or 128 + the signal that ended it
};

// Runs the program with the setting's own arguments, then `argumentos`,
// `entorno` added to its environment, and waits up to `espera` (none: until
// it ends): a program still running then is stopped (Tarde).
Fin correrExterno(const Externo& programa, const std::vector<std::string>& argumentos,
                  std::optional<std::chrono::milliseconds> espera,
                  const std::vector<std::pair<std::string, std::string>>& entorno = {});

// Starts the program as correrExterno does and returns at once, without
// waiting for it or looking at how it ends; false when it cannot be started.
// `iniciar`, when given, makes the start (a form's data-exchange control).
using Iniciador = std::function<bool(const std::filesystem::path& programa,
                                     const std::vector<std::string>& argumentos,
                                     const os::ProcessOptions& opciones)>;
bool arrancarExterno(const Externo& programa, const std::vector<std::string>& argumentos,
                     const std::vector<std::pair<std::string, std::string>>& entorno = {},
                     const Iniciador& iniciar = {});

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

// Waits for the program's end up to `esperaMs` (0: 120 s; kSinLimite: as
// long as it takes); a program still running then is stopped (Tarde).
constexpr long long kSinLimite = -1;
Corrida correr(Programa programa, const std::vector<std::string>& argumentos, long long esperaMs,
               const std::string& clave);

// How a run ended, for a message ("no se pudo iniciar", ...).
const char* textoCorrida(Corrida c);

// n as `ancho` digits with leading zeros.
std::string digitos(unsigned long long n, int ancho);

}  // namespace teskal::common::fe
