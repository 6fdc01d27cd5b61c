// teskal-usuario --socket S [--user U] --database D --id ID --nombre NOMBRE
//                [--tipo U] [--suc SUCURSAL] [--empresa N]
//                [--permiso TIPO,ID1,ID2,COMPROBANTE]...
// A user the installation makes (./teskal pos makes the demo's cashier): its
// row and database account, with the password of TESKAL_CLAVE_USUARIO (never
// on a command line), and its rights in company N (1 unless told), each a row
// of usu_permisos. A user that exists is left as it is: its password may have
// been changed since. The account procedures do the work, as for the user
// form (db/routines/sp_grabar_usuario.sql).
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace {

int uso(const std::string& motivo) {
  std::cerr << "teskal-usuario: " << motivo << "\n"
            << "uso: teskal-usuario --socket SOCKET [--user USUARIO] --database BASE --id ID "
               "--nombre NOMBRE [--tipo U|A] [--suc SUCURSAL] [--empresa N] "
               "[--permiso TIPO,ID1,ID2,COMPROBANTE]...\n"
            << "     la contraseña se toma de la variable TESKAL_CLAVE_USUARIO\n";
  return 2;
}

// "op,cp,1,POS" as its four values; false when it has not four.
bool permiso(const std::string& texto, std::array<std::string, 4>& p) {
  std::size_t desde = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t coma = texto.find(',', desde);
    if ((coma == std::string::npos) != (i == 3)) return false;
    p[i] = texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
    desde = coma + 1;
  }
  return !p[0].empty();
}

}  // namespace

int main(int argc, char** argv) {
  teskal::data::ConnectionText destino;
  if (const passwd* pw = getpwuid(geteuid())) destino.user = pw->pw_name;
  std::string id, nombre, tipo = "U", suc;
  long long empresa = 1;
  std::vector<std::array<std::string, 4>> permisos;
  for (int i = 1; i < argc; i += 2) {
    const std::string op = argv[i];
    if (i + 1 >= argc) return uso("falta el valor de " + op);
    const std::string valor = argv[i + 1];
    if (op == "--socket")
      destino.socket = valor;
    else if (op == "--user")
      destino.user = valor;
    else if (op == "--database")
      destino.database = valor;
    else if (op == "--id")
      id = valor;
    else if (op == "--nombre")
      nombre = valor;
    else if (op == "--tipo")
      tipo = valor;
    else if (op == "--suc")
      suc = valor;
    else if (op == "--empresa" && valor.find_first_not_of("0123456789") == std::string::npos &&
             !valor.empty() && valor.size() < 10)
      empresa = std::stoll(valor);
    else if (op == "--permiso") {
      std::array<std::string, 4> p;
      if (!permiso(valor, p)) return uso("permiso inválido " + valor);
      permisos.push_back(p);
    } else
      return uso("opción desconocida o valor inválido " + op);
  }
  if (destino.socket.empty() || destino.database.empty() || id.empty() || nombre.empty())
    return uso("faltan --socket, --database, --id o --nombre");
  const char* clave = std::getenv("TESKAL_CLAVE_USUARIO");
  if (!clave || !*clave) return uso("falta la contraseña en TESKAL_CLAVE_USUARIO");

  try {
    teskal::data::Connection c(teskal::data::formatConnectionText(destino));
    if (!teskal::data::Recordset(c, "SELECT 1 FROM usuarios WHERE id = ?", {id}).eof()) return 0;
    // The account's password is derived from the typed one with the hash's salt.
    const std::string hash = teskal::common::hashPassword(clave);
    c.execute("CALL SP_GRABAR_USUARIO(?, ?, ?, 0, ?, ?, ?)",
              {id, nombre, tipo, suc, hash,
               teskal::common::accountPasswordHash(
                   teskal::common::sessionPassword(clave, teskal::common::hashSalt(hash)))});
    for (const auto& p : permisos)
      c.execute("CALL SP_GRABAR_PERMISO('A', ?, ?, ?, ?, ?, ?)",
                {empresa, id, p[0], p[1], p[2], p[3]});
    // The account was made before its rights: the module tables they open.
    c.execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  } catch (const teskal::data::DbError& e) {
    std::cerr << "teskal-usuario: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
