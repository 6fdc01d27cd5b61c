#pragma once
// FRMMUESTRAS, "Mantenimiento de Muestras": the sample master the module
// forms are made after. It lists the company's rows of mae_muestras, shows
// the one picked, saves a new one (its code from the company's counter row)
// or the one shown, and deletes it. Each save is one unit of work on the
// form's own connection; a failure shows the standard message and leaves the
// form as the user left it.
#include <cstdint>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::samples {

class FRMMUESTRAS : public forms::Form {
 public:
  FRMMUESTRAS();

 private:
  void abrir();
  void cerrar();
  void LISTAR();
  void MOSTRAR(std::int64_t codigo);
  void elegir();
  void nuevo();
  // A Spanish message naming what to fix, with the focus on it; true when
  // the form's values may be saved.
  bool VALIDAR();
  void grabar();
  void borrar();
  void avisar(const std::string& texto);

  data::Connection conexion_;  // CONEXION-ADO
  // A connection lost under a tick is opened again without a word.
  common::KeepAlive keepAlive_{*this, "Timer1", conexion_, common::reopeningLostSilently()};
  std::int64_t empresa_ = 0;
  std::int64_t codigo_ = 0;  // the row shown; 0 for a new one
};

}  // namespace teskal::samples
