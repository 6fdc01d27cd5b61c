#pragma once
// What both forms of DBLINK share: the six connection fields of a record as
// the user sees them, the drivers offered, the defaults of a new connection
// and the record LK-USUARIOS between the grid and frmUsr.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/session/conexion_settings.h"
#include "common/session/lista_drivers.h"
#include "platform/records/fields.h"
#include "platform/records/records.h"

namespace teskal::dblink {

inline constexpr const char* kLibrary = "DBLINK";
inline constexpr const char* kTitulo = "Teskal - Valida Conexiones";
// The first-generation files carry no extension. "*." named them where that
// pattern meant "no extension"; the dialog here would list nothing with it.
inline constexpr const char* kFiltro = "Archivos de Conexión a Bases de Datos Teskal|*";

// The drivers the grid's list offers, in this order.
inline constexpr auto kDrivers = common::kDriversOdbc;

// The user and password a connection takes when it is added, and the first
// texts of frmUsr: the installation settings DBLINK-USUARIO and DBLINK-CLAVE
// (platform/os/installation_settings.h); "root" and no password without them.
std::string usuarioPorDefecto();
std::string clavePorDefecto();

// The editor's drivers (common/session/lista_drivers.h).
using common::listaDeDrivers;

// The user and password set through frmUsr.
struct LK_USUARIOS_T : records::Record<LK_USUARIOS_T> {
  static constexpr std::string_view kName = "LK-USUARIOS";
  records::Text<50> usuario;
  records::Text<50> clave;
};
static_assert(records::widthOf<LK_USUARIOS_T>() == 100);
inline LK_USUARIOS_T& lkUsuarios() { return records::bind<LK_USUARIOS_T>(); }

// The six fields of a connection as shown, in the order of both records.
struct CamposConexion {
  std::string driver, servidor, puerto, basedatos, usuario, clave;
  friend bool operator==(const CamposConexion&, const CamposConexion&) = default;
};

template <class R>
CamposConexion decodificar(const R& r) {
  using common::decodificarCampo;
  return {decodificarCampo(r.driver),    decodificarCampo(r.servidor), decodificarCampo(r.puerto),
          decodificarCampo(r.basedatos), decodificarCampo(r.usuario),  decodificarCampo(r.clave)};
}

template <class R>
void codificar(const CamposConexion& c, R& r) {
  using common::codificarCampo;
  codificarCampo(r.driver, c.driver);
  codificarCampo(r.servidor, c.servidor);
  codificarCampo(r.puerto, c.puerto);
  codificarCampo(r.basedatos, c.basedatos);
  codificarCampo(r.usuario, c.usuario);
  codificarCampo(r.clave, c.clave);
}

// Why a field would not come back whole to the programs that read the file
// (they stop at "|", and a value needs room for its ";|"); empty when every
// field does.
std::string revisar(const CamposConexion& c);

}  // namespace teskal::dblink
