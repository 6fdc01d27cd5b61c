#include "ledger/impfiscal.h"

#include <errmsg.h>

#include <string>
#include <vector>

#include "common/report/informe_comun.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::ledger {

namespace {

std::string campo(std::string texto, std::size_t ancho) {
  texto.resize(ancho, ' ');
  return texto;
}

std::string aLaDerecha(const std::string& texto, std::size_t ancho) {
  return texto.size() >= ancho ? texto.substr(texto.size() - ancho)
                               : std::string(ancho - texto.size(), ' ') + texto;
}

// Up to 15 integer digits without grouping, a point and two decimals, the
// minus sign against the first digit; a zero has no sign.
std::string importe(const Decimal& valor) {
  std::string s = valor.abs().toString(2);
  const std::size_t punto = s.find('.');
  if (punto > 15) s = s.substr(punto - 15);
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

}  // namespace

void IMPFISCAL(const records::Text<200>& conexion, const records::Digits<9>& empresa,
               const records::Digits<4>& ano, const records::Digits<2>& nivel,
               records::Text<256>& ruta, records::Text<20>& metodo) {
  metodo = "";
  data::Connection conn;
  conn.open(conexion.trimmed());
  const long long codigo = static_cast<long long>(empresa.value());
  std::vector<std::string> compania;
  {
    data::Recordset emp(conn,
                        "SELECT cod, nombre, nit, dv, direccion, telefono, fax, mun_nombre "
                        "FROM vempresas WHERE cod = ?",
                        {codigo});
    if (emp.eof())
      throw data::DbError::client(CR_UNKNOWN_ERROR,
                                  "No existe la empresa " + std::to_string(codigo));
    records::Digits<11> cod;
    cod = emp["cod"].int64();
    compania = {cod.str(),
                campo(emp["nombre"].str(), 150),
                nitEditado(emp["nit"].decimal()),
                campo(emp["dv"].str(), 1),
                campo(emp["direccion"].str(), 50),
                campo(emp["telefono"].str(), 20),
                campo(emp["fax"].str(), 20),
                campo(emp["mun_nombre"].str(), 20),
                ano.str(),
                nivel.str()};
  }
  metodo = "mostrar-balace";
  data::Recordset balance(
      conn, "CALL sp_reporte_balfiscal(?, ?, ?)",
      {codigo, static_cast<long long>(ano.value()), static_cast<long long>(nivel.value())});

  const std::string destino = common::nombreArchivoInforme().string();
  if (destino.empty())
    throw data::DbError::client(CR_UNKNOWN_ERROR,
                                "No se pudo obtener un nombre para el archivo del reporte");
  // No half-written file is left for the report program: the data file
  // removes itself unless it was closed whole.
  common::ArchivoInforme archivo;
  std::string error;
  if (!archivo.crear(destino, {.ancho = 1200, .separador = U'¬'}, error))
    throw data::DbError::client(0, error);
  archivo.plantilla("CTBFISCAL");
  archivo.registro("EMPRESA", compania);
  for (; !balance.eof(); balance.moveNext()) {
    records::Digits<2> nivelCuenta;
    nivelCuenta = balance["tmp_cta_nivel"].int64();
    archivo.registro(
        "detalle",
        {campo(balance["tmp_cod_cta"].str(), 20), campo(balance["tmp_nom_cta"].str(), 100),
         nivelCuenta.str(), importe(balance["tmp_sfctb"].decimal()),
         importe(balance["tmp_ajfis"].decimal()), importe(balance["tmp_sffis"].decimal())});
  }
  if (!archivo.terminar(error)) throw data::DbError::client(0, error);
  ruta = destino;
}

}  // namespace teskal::ledger
