#pragma once
// FRMLEMP, the company choice: lists the companies the logged-in user may
// enter, fills LINKAGE-EMPRESA, LINKAGE-OTROS-EMPRESA and LINKAGE-LOGO-EMPRESA
// from the chosen row and, for a company kept on a server of its own, switches
// CONEXION-ADO to that server. Character 1 of LINKAGE-EMPRESA says, when the
// form has closed, whether a company was chosen ("S") or not ("N").
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

class FRMLEMP : public teskal::forms::Form {
 public:
  FRMLEMP();

 private:
  void opened();
  void activado();
  void closed();
  void aceptar(bool dobleClick);
  void nuevo();
  void editar();
  void usuarios();
  void clave();
  void llamar(const char* form, const char* library = "");

  void MOSTRAR_LISTA_EMPRESAS();
  void llenarLista();
  void MOVER_DATOS_EMPRESA();
  void SACAR_LOGO_EMPRESA();
  void MOSTRAR_CBOSUCURSALES();
  void llenarSucursales();
  void CboSuc_Click();
  void CAMBIAR_CONEXION_ADO();

  // The cell as a number: its whole part (blank or not a number: zero).
  teskal::Decimal numero(int row, int col) const;
  bool conSucursal() const;

  teskal::data::Connection conexion_;
  // The image bank's, open while the form is.
  teskal::data::Connection conexionImg_;
  teskal::records::Text<5> sucursalUsuario_;  // the branch the login gave

  // The selected row, as the move keeps it.
  teskal::records::Text<70> nombre_;
  teskal::records::Text<20> nit_;
  teskal::records::Digits<1> dv_;
  teskal::records::Digits<9> codigo_;
  teskal::records::Text<20> tipo_;
  teskal::records::Text<10> tipoConexion_;
  teskal::records::Text<90> servidor_;
  teskal::records::Text<10> puerto_;
  teskal::records::Text<50> baseDatos_;
  teskal::records::Text<20> usuarioBd_;
  teskal::records::Digits<9> codigoRemoto_;
  teskal::records::Text<5> tipoCtb_;
  teskal::records::Digits<11> logoId_;
  std::int32_t color_ = 0;
  teskal::records::Text<512> logo_;
};
