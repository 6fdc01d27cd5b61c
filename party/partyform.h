#pragma once
// PARTYFORM, "Maestro de Terceros": creates or changes one third party (the
// row of mae_terceros and its links, RUT responsibilities, branches and ids in
// other systems). Callers fill VARIABLES-A-ENVIAR, call the form by name and
// read VARIABLES-EXTERNAS once it has closed.
//
// The form is split by concern:
//   partyform.cpp          controls, event map, opening, rights on the sales tab
//   partyform_listas.cpp   the reference lists and the place cascade
//   partyform_eventos.cpp  field, list and grid events
//   partyform_mostrar.cpp  the display of a stored third party
//   partyform_salvar.cpp   the checks and the save, in one transaction
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::party {
inline constexpr std::string_view kLibrary = "PARTYFORM";
// The title of this form's database-error messages (its title field holds 25
// characters, so the "s" does not fit).
inline constexpr std::string_view kTituloBaseDatos = "Teskal - Valida Base de Dato";
inline constexpr std::string_view kTituloCampos = "TeskalERP - Valida Campos Ob";
inline constexpr std::string_view kCampoObligatorio = "Verifique campo obligatorio";
}  // namespace teskal::party

class PARTYFORM : public teskal::forms::Form {
 public:
  PARTYFORM();

  // One field per column of mae_terceros the form writes, in the widths the
  // form gives them.
  struct Registro {
    teskal::records::Digits<14> TER_NIT;
    teskal::records::Digits<1> TER_DV;
    int TER_DESCONTINUADO = 0;
    teskal::records::Text<2> TER_CLASE_NIT;
    teskal::records::Text<60> TER_1NOMBRE;
    teskal::records::Text<60> TER_2NOMBRE;
    teskal::records::Text<60> TER_1APELLIDO;
    teskal::records::Text<60> TER_2APELLIDO;
    teskal::records::Text<120> TER_RSOCIAL;
    teskal::records::Text<100> TER_CONTACTO;
    teskal::records::Text<50> TER_DIR;
    teskal::records::Text<20> TER_TEL;
    teskal::records::Text<20> TER_TEL2;
    teskal::records::Text<20> TER_FAX;
    teskal::records::Text<3> TER_PAIS;
    teskal::records::Text<2> TER_DEPTO;
    teskal::records::Text<3> TER_MUNI;
    teskal::records::Text<8> TER_ZP;
    teskal::records::Text<200> TER_EMAIL;
    teskal::records::Text<256> ter_bancaria;
    int TER_RESPONSABLE_IVA = 0;
    teskal::records::Text<1> TER_REGIMEN;
    int TER_AGENTE_RETENEDOR = 0;
    int TER_RF_NOTOPE = 0;
    int TER_AUTORETENEDOR = 0;
    int TER_RESPONSABLE_ICA = 0;
    int TER_GRANCONTRIBUYENTE = 0;
    int TER_EXENTO_IVA = 0;
    teskal::records::Digits<11> TER_CUPO_LOCAL;
    teskal::records::Digits<8> TER_FECCUPO;
    teskal::records::Digits<4> TER_HORACUPO;
    teskal::records::Text<80> TER_FOTO;
    teskal::records::Text<6> TER_ACTIVIDAD;
    teskal::records::Text<5> TER_SUC;
    teskal::records::Text<5> TER_ZON;
    teskal::records::Digits<14> TER_VENDEDOR;
    teskal::records::Digits<3> TER_DIAS_CREDITO;
    teskal::records::Digits<3> TER_LPRECIO;
    teskal::records::Text<5> TER_TIEMPO_MIXER;
    int ter_usa_pol = 0;
    teskal::records::Text<20> ter_cod_pol;
    teskal::records::Text<10> ter_fecnac;
    teskal::records::Digits<8> ter_partic;  // hundredths
    teskal::records::Text<20> ter_siif;
    teskal::records::Text<5> ter_cod_iata;
    teskal::records::Digits<11> ter_serie_tkt;
    teskal::records::Text<30> ter_pagare;
  };

  const Registro& registro() const { return tercero_; }

 private:
  // partyform.cpp
  void opened();
  void VALIDA_PERMISO();
  void bloquearVentas();
  void mensaje(const std::string& texto, const std::string& titulo, int estilo);
  // The focus on a control, its tab brought to the front first.
  void enfocar(std::string_view nombre);
  void errorBaseDatos(std::string_view metodo, const teskal::data::DbError& error);

  // partyform_listas.cpp
  void COMBOTIPOID();
  void COMBOPAIS();
  void COMBODEPTO();
  void LISTA_MUNICIPIOS();
  void LISTA_ZONASPOSTALES();
  void COMBOPOLITICA();
  void LISTA_VINCULOS();
  void LISTA_RUT53();

  // partyform_eventos.cpp
  void CBO_TIPO_Click();
  void CBO_PAIS_Click();
  void CBO_CIU_Click();
  void TXT_NIT_Buscar();
  void TXT_DV_GotFocus();
  void CHK_IVA_Click();
  void CHK_POL_PRECIO_Click();
  void LST_VINCD_KeyUp(teskal::forms::EventArgs& e);
  void TABSUC_KeyUp(teskal::forms::EventArgs& e);
  void TABOTRONIT_KeyUp(teskal::forms::EventArgs& e);
  void CMD_SALVAR_Click();
  // NIT-CONSULTA from the number shown in TXT-NIT.
  void nitDesdeCaja();

  // partyform_mostrar.cpp
  void MOSTRAR_REGISTRO();
  void leerRegistro(const teskal::data::Recordset& rs, std::string& etiqueta);
  void mostrarCampos();
  void mostrarDependientes(std::string& etiqueta);

  // partyform_salvar.cpp
  void ALMACENAR_TERCEROS();
  // Reads the tabs into tercero_; false (message shown, focus moved) at the
  // first check that fails.
  bool leerFormulario();
  bool refusar(std::string_view control);
  // A value its column cannot keep (a number too large, a date that does not
  // exist), named by the label beside its box.
  bool valorRechazado(std::string_view control, std::string_view etiqueta, std::string_view motivo);
  void grabar(std::string& etiqueta);

  teskal::data::Connection conexion_;    // CONEXION-ADO, for the form's life
  teskal::records::Text<25> solicitud_;  // VARIABLES-A-ENVIAR as received
  teskal::records::Digits<15> nitConsulta_;
  teskal::records::Digits<4> anoRecibido_;
  std::string codigoSeleccion_;       // hidden code of the chosen country or department
  teskal::records::Text<87> salida_;  // the outcome, copied to VARIABLES-EXTERNAS
  std::string tituloMensaje_ = "SALVAR : Mensaje";
  Registro tercero_;
  // The number whose check digit TXT-DV shows: computed when the box got the
  // focus, or stored with the third party shown. Empty while the box shows
  // none (a new form, or the kind just changed away from a NIT).
  std::optional<std::uint64_t> digitoDe_;
  bool actualizarExterna_ = false;
  // The display sets the check boxes' values only: their clicks, which the
  // setting raises, leave the controls they switch as they were.
  bool mostrando_ = false;
};
