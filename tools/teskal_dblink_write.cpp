// teskal-dblink-write: writes a connection settings file holding one active
// connection, for an installation script (./teskal run) to point the programs
// at a database without the DBLINK program:
//
//   TESKAL_DB_PASSWORD=... teskal-dblink-write --file var/run/dblink.teskal
//       --server 127.0.0.1 --port 33061 --database teskal [--user root]
//       [--driver "{MariaDB ODBC 3.1 Driver}"] [--name Teskal]
//
// The password comes from the environment only: a command line is visible to
// every user of the machine. A file that already holds exactly this
// connection is left as it is (not written again at every start).
//
// With --password it writes nothing: it prints the password of the file's
// connection when the file holds this one connection (the same server, port,
// database and user), so a start can keep the login account's password and
// the file; it prints nothing otherwise.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/session/conexion_settings.h"

namespace {

using teskal::common::TeskalCONEXV2_T;

int uso(const std::string& motivo) {
  std::cerr << "teskal-dblink-write: " << motivo << "\n"
            << "uso: teskal-dblink-write --file ARCHIVO --server SERVIDOR --port PUERTO "
               "--database BASE [--user USUARIO] [--driver DRIVER] [--name NOMBRE] [--password]\n"
            << "     la contraseña se toma de la variable TESKAL_DB_PASSWORD\n";
  return 2;
}

// A value the readers can take back whole: its ";|" ending must fit, and it
// may hold neither "|" (where readers stop) nor ";" (which ends a value in
// the connection text).
std::string problema(std::string_view campo, const std::string& valor, std::size_t ancho) {
  if (valor.find('|') != std::string::npos || valor.find(';') != std::string::npos)
    return std::string(campo) + " no puede contener \";\" ni \"|\"";
  if (teskal::records::decodeUtf8(valor).size() + 2 > ancho)
    return std::string(campo) + " tiene más de " + std::to_string(ancho - 2) + " caracteres";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> op = {
      {"--user", "root"}, {"--driver", "{MariaDB ODBC 3.1 Driver}"}, {"--name", "Teskal"}};
  bool leer = false;
  for (int i = 1; i < argc; i += 2) {
    std::string clave = argv[i];
    if (clave == "--password") {
      leer = true;
      --i;
      continue;
    }
    if (clave != "--file" && clave != "--server" && clave != "--port" && clave != "--database" &&
        clave != "--user" && clave != "--driver" && clave != "--name")
      return uso("opción desconocida " + clave);
    if (i + 1 >= argc) return uso("falta el valor de " + clave);
    op[clave] = argv[i + 1];
  }
  for (const char* requerida : {"--file", "--server", "--port", "--database"})
    if (op[requerida].empty()) return uso(std::string("falta ") + requerida);
  const std::string& puerto = op["--port"];
  if (puerto.find_first_not_of("0123456789") != std::string::npos || puerto.size() > 5 ||
      std::stoul(puerto) == 0 || std::stoul(puerto) > 65535)
    return uso("el puerto debe ser un número entre 1 y 65535");
  const char* env = std::getenv("TESKAL_DB_PASSWORD");
  const std::string clave = env ? env : "";

  TeskalCONEXV2_T r;
  for (const auto& [campo, valor, ancho] :
       {std::tuple{"el driver", op["--driver"], std::size_t{100}},
        std::tuple{"el servidor", op["--server"], std::size_t{90}},
        std::tuple{"la base de datos", op["--database"], std::size_t{100}},
        std::tuple{"el usuario", op["--user"], std::size_t{50}},
        std::tuple{"la contraseña", clave, std::size_t{50}}})
    if (std::string p = problema(campo, valor, ancho); !p.empty()) return uso(p);
  if (teskal::records::decodeUtf8(op["--name"]).size() > 100)
    return uso("el nombre tiene más de 100 caracteres");

  r.llave = "000000001";
  r.nombre = op["--name"];
  teskal::common::codificarCampo(r.driver, op["--driver"]);
  teskal::common::codificarCampo(r.servidor, op["--server"]);
  teskal::common::codificarCampo(r.puerto, puerto);
  teskal::common::codificarCampo(r.basedatos, op["--database"]);
  teskal::common::codificarCampo(r.usuario, op["--user"]);
  teskal::common::codificarCampo(r.clave, clave);
  r.activo = "1";

  std::vector<TeskalCONEXV2_T> antes;
  const bool mismo =
      teskal::common::leerRegistros(op["--file"], antes) == "00" && antes.size() == 1;
  if (leer) {
    if (mismo) {
      const auto& a = antes[0];
      // The same connection but for its password.
      TeskalCONEXV2_T igual = r;
      igual.clave = a.clave;
      if (igual.str() == a.str()) std::cout << teskal::common::decodificarCampo(a.clave);
    }
    return 0;
  }
  if (mismo && antes[0].str() == r.str()) return 0;
  std::string error;
  if (!teskal::common::escribirRegistros(op["--file"], {r}, error)) {
    std::cerr << "teskal-dblink-write: " << error << "\n";
    return 1;
  }
  return 0;
}
