#include "erp/menu/leer_conexion.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/connection_text.h"
#include "platform/data/schema.h"
#include "platform/forms/backend.h"

namespace teskal::erp {
namespace {

constexpr const char* kTituloConexion = "Teskal - Valida Conexión";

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

constexpr std::size_t kLargoTexto = 200;  // CONEXION-ADO, CONEXION-IMG

std::size_t caracteres(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char b) {
    return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
  }));
}

// A login value as the text takes it: up to, not including, its first blank.
std::string hastaElBlanco(const std::string& valor) { return valor.substr(0, valor.find(' ')); }

// The text of the chosen connection under the given account.
std::string texto(const common::TeskalCONEXV2_T& r, std::string usuario, std::string clave) {
  data::ConnectionText c;
  ponerDriver(c, r);
  c.server = valorDeConexion(r.servidor);
  c.database = valorDeConexion(r.basedatos);
  c.user = std::move(usuario);
  c.password = std::move(clave);
  c.options.emplace_back("OPTION", "3");
  c.options.emplace_back("default command timeout", "900000");
  // Written after a blank, as the session's texts have always read.
  c.options.emplace_back(" Connection Timeout", "900000");
  return textoDeSesion(std::move(c), valorDeConexion(r.puerto));
}

std::string textoDelArchivo(const common::TeskalCONEXV2_T& r) {
  return texto(r, valorDeConexion(r.usuario), valorDeConexion(r.clave));
}

// The same connection aimed at the image bank's own database.
std::string textoDelBanco(const common::TeskalCONEXV2_T& r, std::string usuario,
                          std::string clave) {
  common::TeskalCONEXV2_T banco = r;
  common::codificarCampo(banco.basedatos, schema::imageBankName());
  return texto(banco, std::move(usuario), std::move(clave));
}

}  // namespace

std::string textoDeSesion(data::ConnectionText c, std::string_view puerto) {
  if (!puerto.empty()) {
    auto [fin, ec] = std::from_chars(puerto.data(), puerto.data() + puerto.size(), c.port);
    // A port that is no number is written as it stands: connecting reports it.
    if (ec != std::errc() || fin != puerto.data() + puerto.size()) {
      c.port = 0;
      c.options.emplace(c.options.begin(), "PORT", std::string(puerto));
    }
  }
  // The records hold 200 characters: the settings that do not fit are left
  // out whole, the last first, rather than cut into a text that cannot be read.
  std::string escrito = data::formatConnectionText(c);
  while (caracteres(escrito) > kLargoTexto && c.options.size() > 1) {
    c.options.pop_back();
    escrito = data::formatConnectionText(c);
  }
  return escrito;
}

bool LEER_CONEXION(forms::Form& menu, CONEXION_ELEGIDA_T& elegida) {
  common::ConexionLeida leida = common::leerConexiones(common::carpetasDeConexion());
  // No active record: nothing is written and the start goes on.
  if (leida.estado == common::ConexionLeida::Estado::SinActiva) return true;
  if (leida.estado != common::ConexionLeida::Estado::Elegida) {
    if (leida.estado == common::ConexionLeida::Estado::SinArchivo)
      forms::msgBox(leida.mensaje);
    else
      forms::msgBox(leida.mensaje, kTituloConexion, forms::mb::kCritical);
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
  conexionImg().texto = textoDelBanco(r, valorDeConexion(r.usuario), valorDeConexion(r.clave));
}

void ARMAR_CONEXION_USUARIO(const CONEXION_ELEGIDA_T& elegida) {
  if (!elegida.elegida) {
    conexionAdo().clear();
    conexionImg().clear();
    return;
  }
  const LINKAGE_BD_T& bd = linkageBd();
  const std::string usuario = hastaElBlanco(bd.usuario.str());
  const std::string clave = hastaElBlanco(bd.clave.str());
  conexionAdo().texto = texto(elegida.registro, usuario, clave);
  // The image bank too: the file's account is the login account, which reads no table.
  conexionImg().texto = textoDelBanco(elegida.registro, usuario, clave);
}

std::string valorDeConexion(const char32_t* campo, std::size_t ancho) {
  std::string valor = common::detail::hastaLaBarra(campo, ancho);
  valor.erase(valor.find_last_not_of(' ') + 1);
  if (!valor.empty() && valor.back() == ';') valor.pop_back();
  return valor;
}

void ponerDriver(data::ConnectionText& texto, const common::TeskalCONEXV2_T& r) {
  const std::string valor = valorDeConexion(r.driver);
  texto.driverBraced = valor.size() >= 2 && valor.front() == '{' && valor.back() == '}';
  if (!texto.driverBraced) {
    texto.driver = valor;
    return;
  }
  texto.driver.clear();
  for (std::size_t i = 1; i + 1 < valor.size(); ++i) {
    texto.driver += valor[i];
    if (valor[i] == '}' && valor[i + 1] == '}') ++i;
  }
}

}  // namespace teskal::erp
