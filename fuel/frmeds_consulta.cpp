// A query to a provider service: the desk logs it in eds_consultas, runs the
// provider's client (PUMPLINK, the program of the setting PROGRAMA-PUMPLINK,
// by default "java -jar PUMPLINK" in this program's folder, or the stand-in
// built there when PUMPLINK is no Java archive) on the logged row and waits
// for it, then lists the log again. The client gets an argument vector:
// the database address and account, the company, the row's id, the service
// and the dates; the account's password and the provider's client secret go
// only in its environment, never on its command line.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/fe/programas.h"
#include "common/forms/db_error_message.h"
#include "fuel/frmeds.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "platform/os/secret_box.h"

namespace teskal::fuel {

using namespace forms;

namespace {

constexpr auto kEspera = std::chrono::minutes(5);

// The picker's date as the client takes it: yyyy-mm-dd.
std::string fechaCliente(const DatePicker& d) {
  std::string s = d.value().substr(0, 10);
  for (char& c : s)
    if (c == '/') c = '-';
  return s;
}

// The client as installed: the Java archive PUMPLINK run from the program's
// folder, else the stand-in of that name.
common::fe::Externo cliente() {
  const std::filesystem::path carpeta = os::programFolder();
  char firma[4] = {};
  std::ifstream(carpeta / "PUMPLINK", std::ios::binary).read(firma, sizeof firma);
  if (std::string_view(firma, sizeof firma) == std::string_view("PK\x03\x04", 4))
    return {"PROGRAMA-PUMPLINK", "java", {"-jar", "PUMPLINK"}, carpeta};
  return {"PROGRAMA-PUMPLINK", carpeta / "PUMPLINK"};
}

// The client's run: what it made of the query is what it left in the log
// row, so how it ended is not looked at.
void correrCliente(const std::vector<std::string>& argumentos, const std::string& clave,
                   const std::string& secreto) {
  common::fe::correrExterno(cliente(), argumentos,
                            std::chrono::duration_cast<std::chrono::milliseconds>(kEspera),
                            {{"TESKAL_DB_PASSWORD", clave}, {"PUMPLINK_CLIENT_SECRET", secreto}});
}

}  // namespace

void FRMEDS::EJECUTAR_CONSULTA_SERVICIO() {
  estado("Consultando Servicio");
  const std::string desde = fechaCliente(datePicker("DateIni"));
  const std::string hasta = fechaCliente(datePicker("DateFin"));
  std::uint64_t id = 0;
  std::string secreto;
  try {
    conexion_.execute(
        "INSERT INTO eds_consultas (empresa, eds_servicio, eds_fecini, eds_fecfin, eds_consulta) "
        "VALUES (?, ?, ?, ?, '')",
        {empresa_, servicio_, desde, hasta});
    id = conexion_.lastIdentity();
    data::Recordset rs(conexion_, "SELECT client_secret FROM eds_config WHERE empresa = ?",
                       {empresa_});
    if (!rs.eof()) secreto = os::openSecret(rs["client_secret"].str()).value_or("");
  } catch (const data::DbError& e) {
    // The status line stays: the log is not listed again.
    common::reportDbError("CARGA ID GENERADO", e);
    return;
  }
  const auto c = common::fe::conexionJava();
  const std::vector<std::string> argumentos = {
      c.direccion, c.usuario, "",   common::fe::digitos(empresa_, 9), common::fe::digitos(id, 11),
      servicio_,   desde,     hasta};
  correrCliente(argumentos, c.clave, secreto);
  MOSTRAR_CONSULTAS();
  finEstado();
}

}  // namespace teskal::fuel
