// The searches of the plain masters: one read-only query each, the typed text
// bound as a LIKE pattern (what starts the column for F6, what holds it for
// F7; a typed "%" or "_" a wildcard), one grid row per record in the query's
// order.
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "lookups/seekform.h"
#include "lookups/seekform_celdas.h"

namespace teskal::lookups {

void SEEKFORM::leer(std::string_view metodo, const std::string& sql,
                    const std::vector<data::Value>& params, const Llenar& llenar) {
  forms::Grid& tabla = grid("TABMOV");
  try {
    data::Recordset rs;
    rs.open(conexion_, sql, params);
    tabla.setRows(1 + static_cast<int>(rs.recordCount()));
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) llenar(rs, tabla, fila);
  } catch (const data::DbError& e) {
    tabla.setRows(1);
    errorBusqueda(metodo, e);
  }
}

bool SEEKFORM::porCodigo() const { return option("rb-cod").value(); }

std::optional<std::string> SEEKFORM::patron(bool blancosComoComodin) const {
  records::Text<100> texto;
  texto = text("TxtCod").text();
  records::Digits<3> desde, largo;
  desde = 100;
  NUMCHAR(texto, desde, largo);
  if (largo.value() == 0) return std::nullopt;
  std::u32string escrito;
  // A "%" or "_" typed keeps its meaning in the pattern; any other character
  // is matched as itself, so a backslash, the server's escape in a pattern,
  // goes doubled.
  for (const char32_t c : std::u32string_view(texto.c, static_cast<std::size_t>(largo.value()))) {
    if (c == U'\\') escrito += U'\\';
    escrito += blancosComoComodin && TIPO_BUSQUEDA != 'I' && c == U' ' ? U'%' : c;
  }
  const std::string p = records::encodeUtf8(escrito);
  return TIPO_BUSQUEDA == 'I' ? p + "%" : "%" + p + "%";
}

namespace {

// Name in column 0, code as text in column 1.
void nombreYCodigo(const data::Recordset& rs, forms::Grid& tabla, int fila) {
  tabla.setTextMatrix(fila, 0, celda(rs["nombre"].str(), 255));
  tabla.setTextMatrix(fila, 1, celda(rs["cod"].str(), 30));
}

// Name in column 0, a number in column 1: the whole number of its 14
// low-order digits.
void nombreYNumero(const data::Recordset& rs, forms::Grid& tabla, int fila, const char* nombre,
                   const char* codigo) {
  records::Digits<14> n;
  n = numero(rs[codigo].str());
  tabla.setTextMatrix(fila, 0, celda(rs[nombre].str(), 255));
  tabla.setValue(fila, 1, Decimal(static_cast<long long>(n.value())));
}

void nombreYNit(const data::Recordset& rs, forms::Grid& tabla, int fila) {
  nombreYNumero(rs, tabla, fila, "TER_NOMBRE", "TER_NIT");
}

}  // namespace

// A company master with code `cod` and name `nombre`.
void SEEKFORM::buscarMaestro(std::string_view metodo, std::string_view tabla, bool codigoNumerico) {
  const std::string campo = porCodigo() ? "cod" : "nombre";
  std::vector<data::Value> params{linkageEmpresa().codigo.value()};
  std::string sql = "SELECT * FROM " + std::string(tabla) + " WHERE empresa = ?";
  if (auto p = patron(false)) {
    sql += " AND " + campo + kComo;
    params.emplace_back(*p);
  }
  sql += " ORDER BY " + campo;
  if (codigoNumerico)
    leer(metodo, sql, params, [](const data::Recordset& rs, forms::Grid& g, int fila) {
      nombreYNumero(rs, g, fila, "nombre", "cod");
    });
  else
    leer(metodo, sql, params, nombreYCodigo);
}

void SEEKFORM::MOSTRAR_SUCURSALES() { buscarMaestro("Busca Sucursales", "mae_sucursales", false); }
void SEEKFORM::MOSTRAR_CENTROS() { buscarMaestro("Busca Centros", "mae_centros", false); }
void SEEKFORM::MOSTRAR_PROYECTOS() { buscarMaestro("Busca Proyectos", "mae_proyectos", false); }
void SEEKFORM::MOSTRAR_ZONAS() { buscarMaestro("Busca Zonas", "mae_zonas", false); }
void SEEKFORM::MOSTRAR_BODEGAS() { buscarMaestro("Busca Bodegas", "mae_bodegas", true); }

// Third parties are common to every company. In the contents style (F7) the
// words typed match in their order with anything between them.
void SEEKFORM::MOSTRAR_TERCEROS() {
  const std::string campo = porCodigo() ? "TER_NIT" : "TER_NOMBRE";
  std::vector<data::Value> params;
  std::string sql = "SELECT * FROM vterceros WHERE ter_descontinuado = 0";
  if (auto p = patron(true)) {
    sql += " AND " + campo + kComo;
    params.emplace_back(*p);
  }
  sql += " ORDER BY TER_NOMBRE";
  leer("Busca Terceros", sql, params, nombreYNit);
}

namespace {
std::string vinculados(const std::string& campo, const std::optional<std::string>& p,
                       std::vector<data::Value>& params, const char* vinculo) {
  std::string sql = "SELECT * FROM vtercerosvinc WHERE ter_descontinuado = 0 and vinc_nombre = ?";
  params.emplace_back(vinculo);
  if (p) {
    sql += " AND " + campo + kComo;
    params.emplace_back(*p);
  }
  return sql + " ORDER BY TER_NOMBRE";
}
}  // namespace

void SEEKFORM::MOSTRAR_VENDEDORES() {
  std::vector<data::Value> params;
  const std::string sql =
      vinculados(porCodigo() ? "TER_NIT" : "TER_NOMBRE", patron(false), params, "Vendedor");
  leer("Busca Vendedores", sql, params, nombreYNit);
}

void SEEKFORM::MOSTRAR_INGENIEROS() {
  std::vector<data::Value> params;
  const std::string sql =
      vinculados(porCodigo() ? "TER_NIT" : "TER_NOMBRE", patron(false), params, "Ingeniero");
  leer("Busca Ingenieros", sql, params, nombreYNit);
}

// The name option searches the city, not the airport's own name.
void SEEKFORM::MOSTRAR_AEROPUERTOS() {
  const std::string campo = porCodigo() ? "IATA" : "ciu_esp";
  std::vector<data::Value> params;
  std::string sql = "SELECT * FROM ref_av_aeropuertos";
  if (auto p = patron(false)) {
    sql += " WHERE " + campo + kComo + " ORDER BY " + campo;
    params.emplace_back(*p);
  } else {
    sql += " ORDER BY " + campo + ", nombre";
  }
  leer("Busca Aeropuertos", sql, params, [](const data::Recordset& rs, forms::Grid& g, int fila) {
    g.setTextMatrix(fila, 0, celda(rs["nombre"].str(), 255));
    g.setTextMatrix(fila, 1, celda(rs["IATA"].str(), 30));
    g.setTextMatrix(fila, 2, celda(rs["ciu_esp"].str(), 50));
    g.setTextMatrix(fila, 3, celda(rs["pais_esp"].str(), 30));
  });
}

namespace {
// The significant length of an account code: the sum of the leading level
// widths of its distribution ("1122" gives 6), up to a "0" or a blank.
std::size_t largoCuenta(const std::string& desc) {
  std::size_t largo = 0;
  for (std::size_t i = 0; i < desc.size() && i < 20; ++i) {
    const char c = desc[i];
    if (c < '1' || c > '9') break;
    largo += static_cast<std::size_t>(c - '0');
  }
  return largo;
}
}  // namespace

// The auxiliary accounts of one year, code first.
void SEEKFORM::MOSTRAR_CUENTAS() {
  const std::string campo = porCodigo() ? "puc_cod" : "puc_nom";
  std::vector<data::Value> params{linkageEmpresa().codigo.value(), seekformEntrada().ano.value()};
  std::string sql = "SELECT * FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_ma = 'Aux'";
  if (auto p = patron(false)) {
    sql += " AND " + campo + kComo;
    params.emplace_back(*p);
  }
  sql += " ORDER BY " + campo;
  leer("Busca Cuentas", sql, params, [](const data::Recordset& rs, forms::Grid& g, int fila) {
    const std::string codigo = celda(rs["puc_cod"].str(), 30);
    g.setTextMatrix(fila, 0, celda(codigo, largoCuenta(rs["puc_desc"].str())));
    g.setTextMatrix(fila, 1, celda(rs["puc_nom"].str(), 255));
  });
}

}  // namespace teskal::lookups
