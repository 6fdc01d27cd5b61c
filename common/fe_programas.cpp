/*
 * Prepares the address, account and argument vector for an outside program, runs it with a time
 * limit and reduces the result to a Corrida value. conexionJava takes the account from
 * conexionOtros, argumentos puts its address and user in the vector, and the password travels
 * apart, as the clave passed to correr. textoCorrida turns the outcome into a message.
 */
#include "common/fe_programas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "common/session_records.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/report_program.h"

namespace teskal::common::fe {

namespace {

// Used when esperaMs is zero or negative.
constexpr long long kEsperaSinAjuste = 120000;  // ms

// A connection value cut to its stored length.
std::string valor(const VALOR_CONEXION_T& v) {
  // A stored length above 50 counts as 50.
  const std::size_t largo = std::min<std::size_t>(v.largo.value(), 50);
  return largo == 0 ? std::string() : v.valor.sub(1, largo);
}

}  // namespace

ConexionJava conexionJava() {
  const auto& o = conexionOtros();
  ConexionJava c;
  c.direccion =
      "jdbc:mysql://" + valor(o.servidor) + ":" + valor(o.puerto) + "/" + valor(o.basedatos);
  c.usuario = valor(o.usuario);
  c.clave = valor(o.clave);
  return c;
}

std::vector<std::string> argumentos(const ConexionJava& c, unsigned long long empresa,
                                    const std::string& clave, const std::string& operacion,
                                    const std::vector<std::string>& extra) {
  // The fifth argument is the clave parameter, not c.clave; the third stays empty to keep the
  // later positions.
  std::vector<std::string> a = {c.direccion, c.usuario, "", digitos(empresa, 9), clave, operacion};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

Corrida correr(Programa programa, const std::vector<std::string>& argumentos, long long esperaMs,
               const std::string& clave) {
  const bool xsigner = programa == Programa::Xsigner;
  os::ProgramaExterno p;
  if (auto dado = os::programaDeAjuste(xsigner ? "PROGRAMA-XSIGNER" : "PROGRAMA-TAXWIRE"))
    p = *dado;
  else
    p.programa = os::programFolder() / (xsigner ? "XSIGNER" : "TAXWIRE");
  // A bare name is looked up in PATH; one not found there ends as NoInicio before anything runs.
  if (!p.programa.has_parent_path()) {
    auto hallado = os::buscarEnPath(p.programa.string());
    if (!hallado) return Corrida::NoInicio;
    p.programa = *hallado;
  }
  p.argumentos.insert(p.argumentos.end(), argumentos.begin(), argumentos.end());
  os::ProcessOptions opciones;
  opciones.environment = {{"TESKAL_DB_PASSWORD", clave}};
  const auto r = os::runProcess(
      p.programa, p.argumentos,
      std::chrono::milliseconds(esperaMs > 0 ? esperaMs : kEsperaSinAjuste), opciones);
  if (!r.started) return Corrida::NoInicio;
  if (r.timedOut) return Corrida::Tarde;
  // A program ended by a signal has no exit code, so exited is tested before exitCode.
  return r.exited && r.exitCode == 0 ? Corrida::Hecha : Corrida::Fallo;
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
  // ancho is a minimum: 12 with width 9 gives 000000012, while 1234567890 keeps its ten digits.
  std::snprintf(t, sizeof t, "%0*llu", ancho, n);
  return t;
}

}  // namespace teskal::common::fe
