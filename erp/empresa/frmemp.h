#pragma once
// FRMEMP, "Mantenimiento de Empresas": creates a company or changes one row of
// `empresas`. The only input is the company code of LINKAGE-EMPRESA (zero for
// a new company); the only output is the row written.
//
// The form is split by concern:
//   frmemp.cpp          controls, event map, opening, closing, error report
//   frmemp_mostrar.cpp  reference pickers and the display of a stored company
//   frmemp_salvar.cpp   the save
//   frmemp_conexion.cpp connection type and the remote server's companies
//   frmemp_pcga.cpp     accounting standard and the PCGA company a NIIF one follows
//   frmemp_logo.cpp     logo from the image bank or from a file
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

class FRMEMP : public teskal::forms::Form {
 public:
  FRMEMP();

  // One field per column of `empresas`, with the widths the form gives them.
  // The four name columns keep the pairing of the boxes: TXT-1N ("Primer
  // Nombre") holds 1apellido, TXT-2N 2apellido, TXT-1AP ("Primer Apellido")
  // 1nombre and TXT-2AP 2nombre. Stored rows rely on it.
  struct Registro {
    teskal::records::Digits<9> cod;
    teskal::records::Text<5> tipo_ctb;
    teskal::records::Digits<9> emp_pcga;
    teskal::records::Text<20> tipo;
    teskal::records::Digits<14> nit;
    teskal::records::Digits<1> dv;
    teskal::records::Text<2> clasenit;
    teskal::records::Text<60> apellido1;
    teskal::records::Text<60> apellido2;
    teskal::records::Text<60> nombre1;
    teskal::records::Text<60> nombre2;
    teskal::records::Text<100> rsocial;
    teskal::records::Text<50> direccion;
    teskal::records::Text<20> telefono;
    teskal::records::Text<20> fax;
    teskal::records::Text<2> departamento;
    teskal::records::Text<3> municipio;
    teskal::records::Text<60> email;
    teskal::records::Text<60> web;
    teskal::records::Text<15> reg_mercantil;
    int resp_iva = 0;
    teskal::records::Text<1> reg_iva;
    int agente_ret = 0;
    int granc = 0;
    int autoret = 0;
    int resp_ica = 0;
    teskal::records::Digits<4> bod;
    teskal::records::Text<5> suc;
    teskal::records::Text<5> cen;
    teskal::records::Text<5> zon;
    teskal::records::Text<6> tipoconex;
    teskal::records::Text<90> servidor;
    teskal::records::Text<10> puerto;
    teskal::records::Text<100> basedatos;
    teskal::records::Text<20> usuario;
    teskal::records::Text<20> clave;
    teskal::records::Digits<9> codremota;
    teskal::records::Text<150> logotipo;
    teskal::records::Text<6> actividad1;
    std::int32_t emp_color = 0xFFFFFF;
    teskal::records::Digits<11> emp_logoid;
  };

  // frmemp_salvar.cpp: writes the row in one unit of work. A new company
  // (`propia` zero) takes its code from the company counter into r.cod;
  // otherwise the row of r.cod is changed, or made when no company has it.
  // CodigoAjeno (nothing written) when r.cod is another company's. Throws
  // DbError with nothing written.
  enum class Guardado { Hecho, CodigoAjeno };
  static Guardado GUARDAR_EMPRESA(teskal::data::Connection& conexion, Registro& r,
                                  std::uint64_t propia, const std::string& usuario);

 private:
  // frmemp.cpp
  void opened();
  void closed();
  void SALVAR();
  // The form's database error report: shows the message unless the error is
  // one the report passes over. True when the procedure may go on.
  bool ERROR_BASE_DATOS(std::string_view metodo, const teskal::data::DbError& error);
  // The standard database-error message, always shown (opening, saving).
  void errorBaseDatos(std::string_view metodo, const teskal::data::DbError& error);
  void mensaje(const std::string& texto, int estilo);

  // frmemp_mostrar.cpp
  void COMBOTIPEMP();
  void COMBOTIPOID();
  void COMBODEPTO();
  void LISTA_MUNICIPIOS();
  // Shows nothing when no company has the code.
  void MOSTRAR_REGISTRO();
  void leerDatos(const teskal::data::Recordset& rs);
  // The display of Registro on the controls; `completo` false leaves out what
  // a copy of a PCGA company does not bring (code, standard, link, registry,
  // colour, image-bank logo).
  void MOSTRAR_CAMPOS(bool completo);
  void CBO_TIPO_Click();
  void CBO_CIU_Click();
  void CHK_IVA_Click();
  void TXT_DV_Calcular();
  // Selects an item (0-based, -1 none) and makes sure its selection change runs.
  void seleccionar(std::string_view combo, int index);
  // Selects an option button and makes sure its click runs.
  void marcar(std::string_view option);

  // frmemp_salvar.cpp
  void ALMACENAR_TERCEROS();
  Registro leerFormulario() const;

  // frmemp_conexion.cpp
  void RBT_remota_Click();
  void RBT_local_Click();
  void CBO_EMPREMOTA_GotFocus();
  void estadoConexion(bool remota);

  // frmemp_pcga.cpp
  void RBT_PCGA_Click();
  void RBT_NIIF_Click();
  void CBO_EMPCGA_Click();
  void MOSTRAR_DATOS_PCGA();
  // CBO-EMPCGA items: the model company's code as 9 digits at characters 60-68.
  static constexpr std::size_t kPosCodigoPcga = 60;
  std::string codigoPcga() const;

  // frmemp_logo.cpp
  void COMBOLOGOS();
  void CBO_IMG_Click();
  void TXT_LOGO_KeyUp(teskal::forms::EventArgs& e);
  void UBICAR_LOGO();
  void COLORPIK_Click();

  teskal::data::Connection conexion_;     // CONEXION-ADO
  teskal::data::Connection conexionImg_;  // CONEXION-IMG
  teskal::records::Text<1> cargando_{"S"};
  std::string tituloMensaje_ = "SALVAR : Mensaje";
  int estiloMensaje_ = 0;
  // The driver clause of the session's connection text, for the remote server.
  std::string driver_;
  Registro empresa_;
  std::string deptoElegido_;  // the chosen department's code
  teskal::records::Text<256> rutaLogo_;
};
