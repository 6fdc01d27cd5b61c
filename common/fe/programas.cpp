#include "common/fe/programas.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/session/session_records.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/report_program.h"

namespace teskal::common::fe {

namespace {

constexpr long long kEsperaSinAjuste = 120000;  // ms

// The Java archive `archivo` where it is installed in the program's folder,
// named without a folder and run from there; else the build `nativo`.
Externo javaONativo(const char* ajuste, const char* archivo, const char* nativo) {
  const std::filesystem::path carpeta = os::programFolder();
  std::error_code ec;
  if (std::filesystem::is_regular_file(carpeta / archivo, ec))
    return {ajuste, "java", {"-jar", archivo}, carpeta};
  return {ajuste, carpeta / nativo};
}

}  // namespace

ConexionJava conexionJava() {
  // The session's own connection, never the settings file's: that one is the
  // login account, which reads no table. After the login CONEXION-ADO names
  // the user's account (a changed password and a remote company's database
  // too), so the programs work where the session saved, with its rights.
  // A cluster's nodes go on in their order: the programs open the first that answers.
  ConexionJava c;
  try {
    const auto t = data::parseConnectionText(conexionAdo().texto.trimmed());
    c.direccion = data::formatJdbcAddress(t);
    c.usuario = t.user;
    c.clave = t.password;
  } catch (const data::DbError&) {
    // A text that cannot be read gives the programs no account: they fail to connect.
  }
  return c;
}

std::vector<std::string> argumentos(const ConexionJava& c, unsigned long long empresa,
                                    const std::string& clave, const std::string& operacion,
                                    const std::vector<std::string>& extra) {
  std::vector<std::string> a = {c.direccion, c.usuario, "", digitos(empresa, 9), clave, operacion};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

Externo externo(Programa programa) {
  switch (programa) {
    case Programa::Xsigner:
      return javaONativo("PROGRAMA-XSIGNER", "XSIGNER-0.0.1.jar", "XSIGNER");
    case Programa::Taxwire:
      return javaONativo("PROGRAMA-TAXWIRE", "TAXWIRE-2020-1.jar", "TAXWIRE");
    // The report program's companion, beside it; no setting moves either.
    case Programa::Kwx2pdf:
      return {nullptr, os::programFilesFolder() / "KWX" / "KWX2PDF"};
    case Programa::Mailrelay:
      return javaONativo(nullptr, "MAILRELAY.jar", "MAILRELAY");
  }
  return {};
}

namespace {

// The program of the setting (or the default one), found in PATH when named
// without a folder, with its arguments and environment; none when it is not
// found.
std::optional<std::pair<os::ProgramaExterno, os::ProcessOptions>> preparar(
    const Externo& programa, const std::vector<std::string>& argumentos,
    const std::vector<std::pair<std::string, std::string>>& entorno) {
  os::ProgramaExterno p;
  os::ProcessOptions opciones;
  if (auto dado = programa.ajuste ? os::programaDeAjuste(programa.ajuste) : std::nullopt) {
    p = *dado;
  } else {
    p.programa = programa.porDefecto;
    p.argumentos = programa.argumentosPorDefecto;
    opciones.workingFolder = programa.carpeta;
  }
  if (!p.programa.has_parent_path()) {
    auto hallado = os::buscarEnPath(p.programa.string());
    if (!hallado) return std::nullopt;
    p.programa = *hallado;
  }
  p.argumentos.insert(p.argumentos.end(), argumentos.begin(), argumentos.end());
  opciones.environment = entorno;
  return std::pair{std::move(p), std::move(opciones)};
}

}  // namespace

bool arrancarExterno(const Externo& programa, const std::vector<std::string>& argumentos,
                     const std::vector<std::pair<std::string, std::string>>& entorno,
                     const Iniciador& iniciar) {
  const auto listo = preparar(programa, argumentos, entorno);
  if (!listo) return false;
  if (iniciar) return iniciar(listo->first.programa, listo->first.argumentos, listo->second);
  return os::startProcess(listo->first.programa, listo->first.argumentos, listo->second).started;
}

Fin correrExterno(const Externo& programa, const std::vector<std::string>& argumentos,
                  std::optional<std::chrono::milliseconds> espera,
                  const std::vector<std::pair<std::string, std::string>>& entorno) {
  const auto listo = preparar(programa, argumentos, entorno);
  if (!listo) return {};
  const auto& [p, opciones] = *listo;
  const auto r = os::runProcess(p.programa, p.argumentos, espera, opciones);
  if (!r.started) return {};
  if (r.timedOut) return {Corrida::Tarde};
  if (r.exited && r.exitCode == 0) return {Corrida::Hecha};
  return {Corrida::Fallo, r.exited ? r.exitCode : 128 + r.signal};
}

Corrida correr(Programa programa, const std::vector<std::string>& argumentos, long long esperaMs,
               const std::string& clave) {
  std::optional<std::chrono::milliseconds> espera;
  if (esperaMs != kSinLimite)
    espera = std::chrono::milliseconds(esperaMs > 0 ? esperaMs : kEsperaSinAjuste);
  return correrExterno(externo(programa), argumentos, espera, {{"TESKAL_DB_PASSWORD", clave}})
      .corrida;
}

const char* textoCorrida(Corrida c) {
  switch (c) {
    case Corrida::Hecha:
      return "terminó";
    case Corrida::NoInicio:
      return "no se pudo iniciar el programa";
    case Corrida::Tarde:
      return "el programa no terminó en el tiempo configurado y fue detenido";
    case Corrida::Fallo:
      return "el programa terminó con error";
  }
  return "";
}

std::string digitos(unsigned long long n, int ancho) {
  char t[32];
  std::snprintf(t, sizeof t, "%0*llu", ancho, n);
  return t;
}

}  // namespace teskal::common::fe
