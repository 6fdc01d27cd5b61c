#include "ledger/impfiscal.h"

#include <errmsg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/report/report_data_file.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/os/legal_time.h"
#include "platform/records/utf8.h"

namespace teskal::ledger {

namespace {

// A server warning (code 1) is passed over and the routine goes on after the
// statement that raised it; a table that does not exist ends it quietly;
// anything else goes to the caller's message.
constexpr common::DbErrorReport kCursos{.passOverCode1 = true, .silentMissingTable = true};

// Runs one step; a step passed over leaves its result as it was.
template <class Paso>
void paso(Paso&& p) {
  common::runStep(kCursos, std::forward<Paso>(p));
}

std::string aLaDerecha(const std::string& texto, std::size_t ancho) {
  return texto.size() >= ancho ? texto.substr(texto.size() - ancho)
                               : std::string(ancho - texto.size(), ' ') + texto;
}

// Up to 15 integer digits without grouping, a point and two decimals, the
// minus sign against the first digit; a zero has no sign. The leading zeros
// a dropped 16th digit uncovers are blanks like any other.
std::string importe(const Decimal& valor) {
  std::string s = valor.abs().toString(2);
  const std::size_t punto = s.find('.');
  if (punto > 15) s = s.substr(punto - 15);
  const std::size_t cifra = s.find_first_not_of('0');
  s.erase(0, std::min(cifra, s.find('.') - 1));
  const bool negativo = valor.isNegative() && !valor.isZero();
  return aLaDerecha((negativo ? "-" : "") + s, 19);
}

// The last 12 digits in groups of three, leading zeros and their commas blank.
std::string nitEditado(const Decimal& nit) {
  std::string d = nit.abs().toString(0);
  if (d.size() > 12) d = d.substr(d.size() - 12);
  std::string out;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return aLaDerecha(out, 15);
}

// TEMP up to its first blank, then the clock to the hundredth and ".KWD",
// the whole cut at 256 characters.
std::string nombreDelArchivo() {
  const char* temp = std::getenv("TEMP");
  std::string carpeta = temp ? std::string(temp).substr(0, 400) : std::string();
  carpeta = carpeta.substr(0, carpeta.find(' '));
  if (carpeta.empty()) carpeta = std::filesystem::temp_directory_path().string();
  const auto ahora = std::chrono::system_clock::now();
  const auto centesimas =
      std::chrono::duration_cast<std::chrono::milliseconds>(ahora.time_since_epoch()).count() / 10 %
      100;
  const std::tm tm = ::os::horaLegal(std::chrono::system_clock::to_time_t(ahora));
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "20%02d%02d%02d%02d%02d%02d%02d.KWD", tm.tm_year % 100,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(centesimas));
  std::u32string ruta = records::decodeUtf8(carpeta + "/" + nombre);
  if (ruta.size() > 256) ruta.resize(256);
  return records::encodeUtf8(ruta);
}

}  // namespace

void IMPFISCAL(const records::Text<200>& conexion, const records::Digits<9>& empresa,
               const records::Digits<4>& ano, const records::Digits<2>& nivel,
               records::Text<256>& ruta, records::Text<20>& metodo) {
  metodo = "";
  try {
    data::Connection conn;
    paso([&] { conn.open(conexion.trimmed()); });
    const std::string destino = nombreDelArchivo();
    ruta = destino;
    // A file of that name is replaced: the old one (or a link in its place)
    // is removed and the new one made afresh, never written through.
    std::error_code ec;
    std::filesystem::remove(destino, ec);
    common::ArchivoDatosReporte archivo;
    std::string error;
    if (!archivo.crear(destino, {.ancho = 1200, .separador = U'¬'}, error))
      throw data::DbError::client(CR_UNKNOWN_ERROR, error);
    archivo.plantilla("CTBFISCAL");

    const long long codigo = static_cast<long long>(empresa.value());
    {
      // A company without a row fails at its first read, like any read. The
      // text fields keep their widths in characters, as the single-byte file
      // holds them: an accented letter is one, never cut in half.
      records::Digits<11> cod;
      records::Text<150> nombre;
      Decimal nit;
      records::Text<1> dv;
      records::Text<50> direccion;
      records::Text<20> telefono, fax, municipio;
      data::Recordset emp;
      paso([&] {
        emp.open(conn,
                 "SELECT cod, nombre, nit, dv, direccion, telefono, fax, mun_nombre "
                 "FROM vempresas WHERE cod = ?",
                 {codigo});
      });
      paso([&] { cod = emp["cod"].int64(); });
      paso([&] { nombre = emp["nombre"].str(); });
      paso([&] { nit = emp["nit"].decimal(); });
      paso([&] { dv = emp["dv"].str(); });
      paso([&] { direccion = emp["direccion"].str(); });
      paso([&] { telefono = emp["telefono"].str(); });
      paso([&] { fax = emp["fax"].str(); });
      paso([&] { municipio = emp["mun_nombre"].str(); });
      archivo.registro("EMPRESA",
                       {cod.str(), nombre.str(), nitEditado(nit), dv.str(), direccion.str(),
                        telefono.str(), fax.str(), municipio.str(), ano.str(), nivel.str()});
    }

    metodo = "mostrar-balace";
    data::Recordset balance;
    paso([&] {
      balance.open(
          conn, "CALL sp_reporte_balfiscal(?, ?, ?)",
          {codigo, static_cast<long long>(ano.value()), static_cast<long long>(nivel.value())});
    });
    while (balance.isOpen() && !balance.eof()) {
      records::Text<20> cuenta;
      records::Text<100> nombre;
      records::Digits<2> nivelCuenta;
      Decimal sfctb, ajfis, sffis;
      paso([&] { cuenta = balance["tmp_cod_cta"].str(); });
      paso([&] { nombre = balance["tmp_nom_cta"].str(); });
      paso([&] { nivelCuenta = balance["tmp_cta_nivel"].int64(); });
      paso([&] { sfctb = balance["tmp_sfctb"].decimal(); });
      paso([&] { ajfis = balance["tmp_ajfis"].decimal(); });
      paso([&] { sffis = balance["tmp_sffis"].decimal(); });
      archivo.registro("detalle", {cuenta.str(), nombre.str(), nivelCuenta.str(), importe(sfctb),
                                   importe(ajfis), importe(sffis)});
      bool movio = false;
      paso([&] {
        balance.moveNext();
        movio = true;
      });
      if (!movio) break;  // a cursor that did not move would give the same row for ever
    }
    if (!archivo.cerrar(error)) throw data::DbError::client(CR_UNKNOWN_ERROR, error);
  } catch (const common::QuietEnd&) {
  }
}

}  // namespace teskal::ledger
