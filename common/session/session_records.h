#pragma once
// Session records: shared records filled at session start and at company
// choice, read by every form and routine of the session.

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The session's connection text for the database.
struct CONEXION_ADO_T : records::Record<CONEXION_ADO_T> {
  static constexpr std::string_view kName = "CONEXION-ADO";
  records::Text<200> texto;
};
static_assert(records::widthOf<CONEXION_ADO_T>() == 200);

// The connection text of the image-bank database.
struct CONEXION_IMG_T : records::Record<CONEXION_IMG_T> {
  static constexpr std::string_view kName = "CONEXION-IMG";
  records::Text<200> texto;
};
static_assert(records::widthOf<CONEXION_IMG_T>() == 200);

// One connection value and its length in characters.
struct VALOR_CONEXION_T {
  records::Text<50> valor;
  records::Digits<2> largo;
  // The value up to the length given with it.
  std::string texto() const {
    const std::size_t n = std::min<std::size_t>(largo.value(), 50);
    return n == 0 ? std::string() : valor.sub(1, n);
  }
};

// Connection values given to the outside programs, in this order.
struct CONEXION_OTROS_T : records::Record<CONEXION_OTROS_T> {
  static constexpr std::string_view kName = "CONEXION-OTROS";
  VALOR_CONEXION_T servidor;
  VALOR_CONEXION_T puerto;
  VALOR_CONEXION_T basedatos;
  VALOR_CONEXION_T usuario;
  VALOR_CONEXION_T clave;
};
static_assert(records::widthOf<CONEXION_OTROS_T>() == 260);

// The logged-in user.
struct LINKAGE_USUARIO_T : records::Record<LINKAGE_USUARIO_T> {
  static constexpr std::string_view kName = "LINKAGE-USUARIO";
  records::Text<1> aceptado;  // "S" accepted, "N" not
  records::Text<20> usuario;  // as typed
  records::Text<50> nombre;
  records::Text<1> tipo;  // "A" administrator, "U" ordinary user
  records::Digits<14> nit;
};
static_assert(records::widthOf<LINKAGE_USUARIO_T>() == 86);

// Database name and the user's own database account.
struct LINKAGE_BD_T : records::Record<LINKAGE_BD_T> {
  static constexpr std::string_view kName = "LINKAGE-BD";
  records::Text<100> basedatos;
  records::Text<20> usuario;
  records::Text<20> clave;
};
static_assert(records::widthOf<LINKAGE_BD_T>() == 140);

// The company of the session (185 characters in the main program).
struct LINKAGE_EMPRESA_T : records::Record<LINKAGE_EMPRESA_T> {
  static constexpr std::string_view kName = "LINKAGE-EMPRESA";
  records::Text<1> elegida;  // "S" once a company was accepted, "N" otherwise
  records::Text<70> nombre;
  records::Text<80> texto;    // blanked at every company move
  records::Digits<9> codigo;  // the `empresa` value of every query
  records::Text<20> tipo;     // company-kind word, such as "zaraveva"
  records::Text<5> tipo_ctb;  // "PCGA" or "NIIF"
};
static_assert(records::widthOf<LINKAGE_EMPRESA_T>() == 185);

struct LINKAGE_OTROS_EMPRESA_T : records::Record<LINKAGE_OTROS_EMPRESA_T> {
  static constexpr std::string_view kName = "LINKAGE-OTROS-EMPRESA";
  records::Text<20> nit;  // edited: "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ", all blanks when zero
  records::Digits<1> dv;
};
static_assert(records::widthOf<LINKAGE_OTROS_EMPRESA_T>() == 21);

struct LINKAGE_LOGO_EMPRESA_T : records::Record<LINKAGE_LOGO_EMPRESA_T> {
  static constexpr std::string_view kName = "LINKAGE-LOGO-EMPRESA";
  records::Text<512> ruta;  // the logo file, blank for a company without one
  records::Binary32 color;  // emp_color, positions 513-516
};
static_assert(records::widthOf<LINKAGE_LOGO_EMPRESA_T>() == 516);

// Date order of the database: "DMA" or "AMD".
struct LINKAGE_FORMATO_FEC_T : records::Record<LINKAGE_FORMATO_FEC_T> {
  static constexpr std::string_view kName = "LINKAGE-FORMATO-FEC";
  records::Text<3> orden;
};
static_assert(records::widthOf<LINKAGE_FORMATO_FEC_T>() == 3);

// Folder of the main program.
struct LINKAGE_PATHTeskal_T : records::Record<LINKAGE_PATHTeskal_T> {
  static constexpr std::string_view kName = "LINKAGE-PATHTeskal";
  records::Text<200> ruta;
};
static_assert(records::widthOf<LINKAGE_PATHTeskal_T>() == 200);

// The user's working defaults.
struct LINKAGE_DEFAULT_INV_T : records::Record<LINKAGE_DEFAULT_INV_T> {
  static constexpr std::string_view kName = "LINKAGE-DEFAULT-INV";
  records::Text<4> bodega;
  records::Text<5> sucursal;
  records::Text<5> codigo;
  records::Text<5> otro;
  records::Digits<14> nit;
};
static_assert(records::widthOf<LINKAGE_DEFAULT_INV_T>() == 33);

// Scratch text shared by forms and the routines they call.
struct LK_TEXTO_CADENA_T : records::Record<LK_TEXTO_CADENA_T> {
  static constexpr std::string_view kName = "LK-TEXTO-CADENA";
  records::Text<8192> texto;
};
static_assert(records::widthOf<LK_TEXTO_CADENA_T>() == 8192);

struct LINKAGE_VER_T : records::Record<LINKAGE_VER_T> {
  static constexpr std::string_view kName = "LINKAGE-VER";
  records::Text<40> version;
  records::Text<10> fecha;
  records::Digits<10> parche;
};
static_assert(records::widthOf<LINKAGE_VER_T>() == 60);

// "1" after the patch check ends the program.
struct LINKAGE_ACTUALIZAR_T : records::Record<LINKAGE_ACTUALIZAR_T> {
  static constexpr std::string_view kName = "LINKAGE-ACTUALIZAR";
  records::Text<1> valor;
};
static_assert(records::widthOf<LINKAGE_ACTUALIZAR_T>() == 1);

// The update server's connection, each value followed by "|" and blanks.
struct CONEXION_JACT_T : records::Record<CONEXION_JACT_T> {
  static constexpr std::string_view kName = "CONEXION-JACT";
  records::Text<50> servidor;
  records::Text<6> puerto;
  records::Text<50> basedatos;
  records::Text<50> usuario;
  records::Text<50> clave;
};
static_assert(records::widthOf<CONEXION_JACT_T>() == 206);

// Name of the connection in use.
struct LINKAGE_CONEXION_T : records::Record<LINKAGE_CONEXION_T> {
  static constexpr std::string_view kName = "LINKAGE-CONEXION";
  records::Text<100> nombre;
};
static_assert(records::widthOf<LINKAGE_CONEXION_T>() == 100);

// Text typed in the process password prompt.
struct LK_CLAVE_T : records::Record<LK_CLAVE_T> {
  static constexpr std::string_view kName = "LK-CLAVE";
  records::Text<20> clave;
};
static_assert(records::widthOf<LK_CLAVE_T>() == 20);

// Bound by the main menu; no procedure reads it.
struct VARIABLES_LINKAGE_T : records::Record<VARIABLES_LINKAGE_T> {
  static constexpr std::string_view kName = "VARIABLES-LINKAGE";
  records::Text<33> texto;
};
static_assert(records::widthOf<VARIABLES_LINKAGE_T>() == 33);

inline CONEXION_ADO_T& conexionAdo() { return records::bind<CONEXION_ADO_T>(); }
inline CONEXION_IMG_T& conexionImg() { return records::bind<CONEXION_IMG_T>(); }
inline CONEXION_OTROS_T& conexionOtros() { return records::bind<CONEXION_OTROS_T>(); }
inline LINKAGE_USUARIO_T& linkageUsuario() { return records::bind<LINKAGE_USUARIO_T>(); }
inline LINKAGE_BD_T& linkageBd() { return records::bind<LINKAGE_BD_T>(); }
inline LINKAGE_EMPRESA_T& linkageEmpresa() { return records::bind<LINKAGE_EMPRESA_T>(); }
inline LINKAGE_OTROS_EMPRESA_T& linkageOtrosEmpresa() {
  return records::bind<LINKAGE_OTROS_EMPRESA_T>();
}
inline LINKAGE_LOGO_EMPRESA_T& linkageLogoEmpresa() {
  return records::bind<LINKAGE_LOGO_EMPRESA_T>();
}
inline LINKAGE_FORMATO_FEC_T& linkageFormatoFec() { return records::bind<LINKAGE_FORMATO_FEC_T>(); }
inline LINKAGE_PATHTeskal_T& linkagePathTeskal() { return records::bind<LINKAGE_PATHTeskal_T>(); }
inline LINKAGE_DEFAULT_INV_T& linkageDefaultInv() { return records::bind<LINKAGE_DEFAULT_INV_T>(); }
inline LK_TEXTO_CADENA_T& lkTextoCadena() { return records::bind<LK_TEXTO_CADENA_T>(); }
inline LINKAGE_VER_T& linkageVer() { return records::bind<LINKAGE_VER_T>(); }
inline CONEXION_JACT_T& conexionJact() { return records::bind<CONEXION_JACT_T>(); }
inline LINKAGE_ACTUALIZAR_T& linkageActualizar() { return records::bind<LINKAGE_ACTUALIZAR_T>(); }
inline LINKAGE_CONEXION_T& linkageConexion() { return records::bind<LINKAGE_CONEXION_T>(); }
inline LK_CLAVE_T& lkClave() { return records::bind<LK_CLAVE_T>(); }
inline VARIABLES_LINKAGE_T& variablesLinkage() { return records::bind<VARIABLES_LINKAGE_T>(); }

// The sales browsers' records for the forms they call.
// Bound by the browsers and the return of unused delivered goods; no
// procedure reads it.
struct LK_RETREM_T : records::Record<LK_RETREM_T> {
  static constexpr std::string_view kName = "LK-RETREM";
  records::Digits<8> valor;
};
static_assert(records::widthOf<LK_RETREM_T>() == 8);

// The delivery note whose surgical instruments are dispatched.
struct LK_INSTRUMENTAL_T : records::Record<LK_INSTRUMENTAL_T> {
  static constexpr std::string_view kName = "LK-INSTRUMENTAL";
  records::Text<5> tipo;
  records::Text<20> numero;
  records::Digits<4> anio;
  records::Digits<14> id;  // cab_id of the note
};
static_assert(records::widthOf<LK_INSTRUMENTAL_T>() == 43);

inline LK_RETREM_T& lkRetrem() { return records::bind<LK_RETREM_T>(); }
inline LK_INSTRUMENTAL_T& lkInstrumental() { return records::bind<LK_INSTRUMENTAL_T>(); }

}  // namespace teskal
