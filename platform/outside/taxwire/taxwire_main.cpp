/*
 * Gathers the optional password and the schema and certificate paths into an Entorno, then exits
 * with what ejecutar returns.
 */
#include <cstdlib>
#include <iostream>

#include "platform/outside/taxwire/taxwire.h"

int main(int argc, char** argv) {
  using namespace teskal::taxwire;
  Entorno entorno;
  if (const char* c = std::getenv(kVariableClave)) entorno.clave = c;
  entorno.esquemas = carpetaEsquemas();
  entorno.autoridad = archivoAutoridad();
  return ejecutar(std::vector<std::string>(argv + 1, argv + argc), entorno, std::cerr);
}
