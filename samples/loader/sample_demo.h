#pragma once
// The interface of SAMPLEDESK.CLSDEMO for callers that know the class. Its
// methods take fixed-width fields by reference, as the system's classes do.
#include "platform/objects/object.h"
#include "platform/records/fields.h"

namespace teskal::samples {

class SampleDemo : public objects::Object {
 public:
  // Writes "Hola, " and the trimmed name into the greeting.
  virtual void SALUDO(records::Text<20>& nombre, records::Text<40>& saludo) = 0;
  // Adds the amount to the total and answers how many sums this object made.
  virtual long long ACUMULAR(records::Digits<9>& valor, records::Digits<9>& total) = 0;
};

}  // namespace teskal::samples
