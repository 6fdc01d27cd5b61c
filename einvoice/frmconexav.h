#pragma once
// FRMCONEXAV, "Conexión de Origen": the company's settings for the origin
// database of the invoice import (av_conex, one row per company): the ODBC
// driver from LISTADRIVERS.TXT, the server (a backslash shown as "/"), the
// port, the database, the user and the password, kept sealed and shown
// masked. "Salvar" writes the company's row, made or changed, and closes; a
// failure is told and the form stays with what was typed.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMCONEXAV : public forms::Form {
 public:
  FRMCONEXAV();

 private:
  void CARGAR_REGISTRO();
  void salvar();
  data::Connection conexion_;
};

}  // namespace teskal::einvoice
