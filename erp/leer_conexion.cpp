#include "erp/leer_conexion.h"

#include <string>

#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/forms/backend.h"

namespace teskal::erp {
namespace {

constexpr const char* kTituloConexion = "Teskal - Valida Conexión";
constexpr const char* kFinal =
    "OPTION=3;default command timeout=900000; Connection Timeout=900000;";

// One slot of CONEXION-OTROS: the field's first 52 characters, less the two
// characters of its ";|" ending, and their count.
template <std::size_t W>
void llenarRanura(VALOR_CONEXION_T& ranura, const records::Text<W>& campo) {
  records::Text<500> texto;
  std::copy_n(campo.c, std::min<std::size_t>(W, 52), texto.c);
  records::Digits<3> desde;
  desde = 50;
  records::Digits<3> hallado;
  NUMCHAR(texto, desde, hallado);
  const std::size_t p = hallado.value();
  const std::size_t largo = p >= 2 ? p - 2 : 2 - p;
  ranura.valor.clear();
  std::copy_n(texto.c, largo, ranura.valor.c);
  ranura.largo = largo;
}

// Text of LINKAGE-BD up to its last non-blank, followed by ";". The login
// keeps a password with inner blanks whole, so the text must too, or every
// later connection of the session would fail. What the user typed goes in
// braces when it holds a blank, ";" or a brace, so that it stays one value and
// cannot add keywords (another server or socket) to the text.
template <std::size_t N>
std::string entero(const records::Text<N>& campo) {
  std::string valor = campo.trimmed();
  if (valor.find_first_of(" ;{}") == std::string::npos) return valor + ";";
  std::string entre = "{";
  for (char c : valor) {
    entre += c;
    if (c == '}') entre += '}';
  }
  return entre + "};";
}

std::string inicio(const common::TeskalCONEXV2_T& r) {
  return "DRIVER=" + common::hastaLaBarra(r.driver) + "SERVER=" + common::hastaLaBarra(r.servidor) +
         "PORT=" + common::hastaLaBarra(r.puerto) + "DATABASE=" + common::hastaLaBarra(r.basedatos);
}

// The text with the file's own user and password.
std::string textoDelArchivo(const common::TeskalCONEXV2_T& r) {
  return inicio(r) + "UID=" + common::hastaLaBarra(r.usuario) +
         "PWD=" + common::hastaLaBarra(r.clave) + kFinal;
}

}  // namespace

bool LEER_CONEXION(forms::Form& menu, CONEXION_ELEGIDA_T& elegida) {
  common::ConexionLeida leida = common::leerConexiones(common::carpetasDeConexion());
  if (leida.estado != common::ConexionLeida::Estado::Elegida) {
    if (leida.estado == common::ConexionLeida::Estado::SinArchivo)
      forms::msgBox(leida.mensaje);
    else
      forms::msgBox(leida.mensaje, kTituloConexion, 16);
    menu.close();
    return false;
  }
  elegida.elegida = true;
  elegida.registro = leida.registro;
  elegida.archivo = leida.archivo;
  common::TeskalCONEXV2_T& r = elegida.registro;

  linkageConexion().nombre = r.nombre;
  if (r.puerto == "" || r.puerto == ";|") r.puerto = "3306;|";

  CONEXION_OTROS_T& otros = conexionOtros();
  otros.clear();
  llenarRanura(otros.servidor, r.servidor);
  llenarRanura(otros.puerto, r.puerto);
  llenarRanura(otros.basedatos, r.basedatos);
  llenarRanura(otros.usuario, r.usuario);
  llenarRanura(otros.clave, r.clave);

  conexionAdo().texto = textoDelArchivo(r);

  records::Text<100>& bd = linkageBd().basedatos;
  bd = r.basedatos;
  for (std::size_t i = 0; i + 1 < 100; ++i) {
    if (bd.c[i] == U';' && bd.c[i + 1] == U'|') {
      bd.c[i] = bd.c[i + 1] = U' ';
      ++i;
    }
  }

  ARMAR_CONEXION_IMG(r);
  return true;
}

void ARMAR_CONEXION_IMG(const common::TeskalCONEXV2_T& r) {
  conexionImg().texto = textoDelArchivo(r);
}

void ARMAR_CONEXION_USUARIO(const CONEXION_ELEGIDA_T& elegida) {
  if (!elegida.elegida) {
    conexionAdo().clear();
    return;
  }
  const common::TeskalCONEXV2_T& r = elegida.registro;
  const LINKAGE_BD_T& bd = linkageBd();
  conexionAdo().texto =
      inicio(r) + "UID=" + entero(bd.usuario) + "PWD=" + entero(bd.clave) + kFinal;
}

}  // namespace teskal::erp
