#pragma once
// FRMLISTA, "Lista para selección": a list of records to mark, typed or
// pasted, kept in a shared record for the form that called the dialog. The
// dialog never reads the list; it only moves the text between its box and the
// record it was given: LINKAGE-LISTA-SELB (the document-balance finder, the
// 8192 characters and a blank tail) or LINKAGE-LISTA-SEL (the electronic
// documents desk, the 8192 characters alone). Only "Salir y cargar la lista"
// stores; any other way out leaves the record as it was, so the last list
// stored stays in force for the session.
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::common {

class FRMLISTA : public forms::Form {
 public:
  enum class Lista { Saldos, Documentos };
  static constexpr int kAncho = 8192;  // characters of the box that count
  explicit FRMLISTA(Lista lista);

 private:
  records::Text<kAncho>& texto() const;
  void cargar();

  Lista lista_;
};

}  // namespace teskal::common
