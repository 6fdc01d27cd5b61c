/*
 * Exits with what ejecutar returns for the arguments after argv[0].
 */
#include <string>
#include <vector>

#include "platform/outside/xsigner/xsigner.h"

int main(int argc, char** argv) {
  return teskal::xsigner::ejecutar(std::vector<std::string>(argv + 1, argv + argc));
}
