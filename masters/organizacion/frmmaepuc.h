#pragma once
// FRMMAEPUC, "Cuentas Contables": one account of the company's chart of
// accounts for the year of LINKAGE-PUC-ANO. Opened by the masters browser
// with VARIABLES-A-ENVIAR; a shown account is saved back under its stored
// key, a new one under the key of its typed code after the code checks.
// Split by concern: frmmaepuc.cpp (layout, opening, lists, panels),
// frmmaepuc_habilitar.cpp (enabling and the code check),
// frmmaepuc_mostrar.cpp (display), frmmaepuc_salvar.cpp (save).
#include <string>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/records/records.h"

class FRMMAEPUC : public teskal::forms::Form {
 public:
  FRMMAEPUC();

  // The account's stored form of a typed code: blanks removed, '0'-filled to
  // 20; and its level mask, one digit per group ended by a blank.
  static std::string codigoGuardado(const teskal::records::Text<20>& tecleado);
  static std::string mascaraGrupos(const teskal::records::Text<20>& tecleado);
  // The line of a tax return as its list item begins with it.
  static std::string renglonItem(std::int64_t renglon);

 private:
  void declararControles();
  void abrir();
  void cerrar();
  void salir();

  // Reference lists.
  void CARGAR_CBOIMPUESTO();
  void CARGAR_CBOEXOFORMATO();
  void CARGAR_CBOEXOCONCEPTO();
  void CARGAR_CBOEXOVALOR();
  void CARGAR_CBO300();
  void CARGAR_CBO350();
  void CARGAR_CBOFORMULARIO(const char* combo, int formulario);

  // Panels and enabling.
  void SEGUN_TIPO_IMPUESTO();
  void SEGUN_TIPO_BANCO();
  void tipoCaja();
  void HABILITAR_AUXILIAR();
  void INHABILITAR_AUXILIAR();
  void HABILITA_GYP();
  void INHABILITA_GYP();
  void auxiliar(bool on);
  void panel(const char* forma, bool on);

  // The code check of a new account on leaving the code box; shows the
  // refusal and gives the focus back to the code box.
  void salidaCodigo();
  bool validarCodigo();

  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  std::string empresa() const;
  std::string ano() const;

  teskal::data::Connection conexion_;  // CONEXION-ADO
  teskal::VARIABLES_A_ENVIAR_T entrada_;
  teskal::VARIABLES_EXTERNAS_T resultado_;
  int alturaInicial_ = 0;

  // The account shown: its stored key and what no control shows.
  bool mostrada_ = false;
  std::string pucCod_;
  std::string pucDesc_;
  std::string pucNomNiif_;
  // What the code check proposes: first letters of nature and group.
  std::string naturaleza_ = " ";
  std::string grupo_ = " ";
};
