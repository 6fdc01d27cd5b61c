#pragma once
// The interface of SAMPLEDESK.CLSDEMO for callers that know the class.
#include <string>

#include "platform/objects/object.h"

namespace teskal::samples {

class SampleDemo : public objects::Object {
 public:
  // Writes "Hola, " and the name into the greeting.
  virtual void SALUDO(std::string& nombre, std::string& saludo) = 0;
  // Adds the amount to the total and answers how many sums this object made.
  virtual long long ACUMULAR(long long& valor, long long& total) = 0;
};

}  // namespace teskal::samples
