/*
 * Builds the text records that the sales prints leave in a data file for their report layouts.
 * Values read by the company, voucher type, branch and tax queries get their widths from the
 * helpers at the top, are joined by Registro with a bar after each field, and are written as lines
 * by ArchivoVenta. Widths count decoded characters, not bytes, so accented names keep the fields
 * aligned. A print ends with terminar, which closes the file and gives its path; a failure there,
 * like an unknown company or voucher type, is thrown as data::DbError.
 */
#include "classes/printkit/impven_comun.h"

#include <errmsg.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "common/text/convnum.h"
#include "platform/data/db_error.h"
#include "platform/data/server_clock.h"
#include "platform/data/year.h"
#include "platform/records/mask.h"
#include "platform/records/utf8.h"

namespace teskal::printkit::impven {

namespace {

bool esAscii(std::string_view texto) {
  return std::all_of(texto.begin(), texto.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// ASCII text skips the decoding because its bytes and characters match one to one. "Bogotá" with n
// = 8 is 7 bytes but 6 characters, so it gets two blanks and ends up 9 bytes long.
std::string ancho(std::string_view texto, std::size_t n) {
  if (esAscii(texto)) {
    std::string s(texto.substr(0, std::min(texto.size(), n)));
    s.resize(n, ' ');
    return s;
  }
  std::u32string c = records::decodeUtf8(texto);
  // Text that fits keeps its own bytes and only gains blanks. A U+FFFD among its characters sends
  // it through the encoder below, so the result is then built from the decoded characters.
  if (c.size() <= n && c.find(U'\uFFFD') == std::u32string::npos)
    return std::string(texto).append(n - c.size(), ' ');
  c.resize(n, U' ');
  return records::encodeUtf8(c);
}

std::string corte(std::string_view texto, std::size_t n) {
  if (esAscii(texto)) return std::string(texto.substr(0, std::min(texto.size(), n)));
  std::u32string c = records::decodeUtf8(texto);
  if (c.size() > n) c.resize(n);
  return records::encodeUtf8(c);
}

bool es(const std::string& valor, std::string_view texto) {
  return sinBlancosFinales(valor) == texto;
}

std::string enLetras(const Decimal& valor) {
  records::Text<180> letras;
  records::Num<16, 2> monto;
  monto = valor;
  CONVNUM(letras, monto);
  return letras.str();
}

// From "ABCDEF", desde 3 and n 2 give "CD". A start past the end gives n blanks, and so does 0,
// which wraps to the largest size_t and fails the range test.
std::string tramo(std::string_view texto, std::size_t desde, std::size_t n) {
  if (esAscii(texto)) {
    std::string t(desde - 1 < texto.size() ? texto.substr(desde - 1, n) : std::string_view());
    t.resize(n, ' ');
    return t;
  }
  std::u32string c = records::decodeUtf8(texto);
  std::u32string t = desde - 1 < c.size() ? c.substr(desde - 1, n) : std::u32string();
  t.resize(n, U' ');
  return records::encodeUtf8(t);
}

std::string hastaBlanco(std::string_view texto, std::size_t n) {
  return corte(texto.substr(0, std::min(texto.find(' '), texto.size())), n);
}

// Going byte by byte cannot split a character: in UTF-8 the byte of a blank never occurs inside a
// longer sequence.
std::string sinBlancos(std::string_view texto) {
  std::string out;
  for (char c : texto)
    if (c != ' ') out += c;
  return out;
}

std::string unir(std::initializer_list<std::string_view> piezas) {
  std::string out;
  for (std::string_view p : piezas) out.append(p);
  return out;
}

std::size_t caracteres(std::string_view texto) { return records::decodeUtf8(texto).size(); }

std::string mascara(const Decimal& valor, std::string_view picture) {
  return records::formatMask(valor, picture);
}

// Sign and decimals go first, then the width is forced from the left: with n = 5, -42.9 gives
// "00042" and 1234567 gives "34567". The fixed length lets fechaConBarras slice the result without
// checks.
std::string digitos(const Decimal& valor, std::size_t n) {
  std::string s = valor.abs().truncate(0).toString(0);
  if (s.size() > n) return s.substr(s.size() - n);
  return std::string(n - s.size(), '0') + s;
}

// --- The data file -----------------------------------------------------------

ArchivoVenta::ArchivoVenta(std::chrono::system_clock::time_point ahora) {
  archivo_.crearPorReloj(kFormato, ahora);
}

void ArchivoVenta::plantilla(std::string_view nombre) {
  archivo_.linea(unir({"TEMPLATE=REPORTES\\", nombre}));
}

std::string ArchivoVenta::terminar() {
  std::string error;
  if (!archivo_.terminar(error)) throw data::DbError::client(0, error);
  return archivo_.ruta().string();
}

std::chrono::system_clock::time_point relojDelServidor(data::Connection& conn) {
  const auto ahora = std::chrono::system_clock::now();
  const std::time_t servidor = data::instanteDelServidor(conn);
  // The whole-second difference between the two clocks is added to the machine's instant, so its
  // fraction survives: machine 10:00:00.37 and server 10:00:05 give 10:00:05.37.
  return ahora + std::chrono::seconds(servidor - std::chrono::system_clock::to_time_t(ahora));
}

// --- Shared queries ------------------------------------------------------------

std::string anioDe(std::string_view fecha8) {
  const std::string anio(fecha8.substr(0, 4));
  data::substituteYear("", anio);  // throws for anything but a four-digit year
  return anio;
}

std::string fechaConBarras(const Decimal& yyyymmdd) {
  const std::string d = digitos(yyyymmdd, 8);
  return d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
}

// The server computes vigencia as the days from com_fac_fec to com_fac_ven over 30, rounded: 31
// January 2024 to 31 January 2025 is 366 days, 12.2, so 12. The user is the part of USER() before
// the "@".
TipoComprobante leerTipo(data::Connection& conn, std::uint64_t empresa, std::string_view tipo) {
  data::Recordset rs(
      conn,
      "SELECT com_fac_res, com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin, "
      "com_plantillaf, com_plantilla, com_use_kwx, com_kwx_ancho, com_fe_dsop, "
      "ROUND(DATEDIFF(CONVERT(com_fac_ven, DATE), CONVERT(com_fac_fec, DATE)) / 30, 0) "
      "AS vigencia, teskalfsplit(USER(), '@', 1) AS usuario "
      "FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
      {empresa, sinBlancosFinales(std::string(tipo))});
  if (rs.eof())
    throw data::DbError::client(
        CR_UNKNOWN_ERROR,
        unir({"No existe el tipo de comprobante ", sinBlancosFinales(std::string(tipo)),
              " de la empresa ", std::to_string(empresa)}));
  TipoComprobante t;
  t.resolucion = ancho(rs["com_fac_res"].str(), 20);
  t.fechaRes = fechaConBarras(rs["com_fac_fec"].decimal());
  t.vencimiento = fechaConBarras(rs["com_fac_ven"].decimal());
  t.prefijo = ancho(rs["com_fac_pref"].str(), 5);
  t.inicial = digitos(rs["com_fac_ini"].decimal(), 10);
  t.final_ = digitos(rs["com_fac_fin"].decimal(), 10);
  t.vigencia = ancho(rs["vigencia"].str(), 2);
  t.plantilla = hastaBlanco(rs["com_plantillaf"].str(), 100);
  t.contable = hastaBlanco(rs["com_plantilla"].str(), 100);
  t.usaKwx = rs["com_use_kwx"].int64() == 1;
  t.anchoKwx = rs["com_kwx_ancho"].decimal();
  t.usuario = hastaBlanco(rs["usuario"].str(), 30);
  t.soporte = rs["com_fe_dsop"].int64() == 1;
  return t;
}

Empresa leerEmpresa(data::Connection& conn, std::uint64_t empresa) {
  data::Recordset rs(conn, "SELECT * FROM vempresas WHERE cod = ?", {empresa});
  if (rs.eof())
    throw data::DbError::client(CR_UNKNOWN_ERROR,
                                unir({"No existe la empresa ", std::to_string(empresa)}));
  Empresa e;
  e.cod = digitos(rs["cod"].decimal(), 11);
  e.tipo = sinBlancosFinales(rs["tipo"].str());
  e.nombre = ancho(rs["nombre"].str(), 150);
  e.nitValor = rs["nit"].decimal();
  e.nit = mascara(e.nitValor, kNit);
  e.dv = ancho(rs["dv"].str(), 1);
  e.direccion = ancho(rs["direccion"].str(), 50);
  e.telefono = ancho(rs["telefono"].str(), 20);
  e.fax = ancho(rs["fax"].str(), 20);
  e.municipio = ancho(rs["mun_nombre"].str(), 20);
  e.email = ancho(rs["email"].str(), 60);
  e.regVentas = ancho(rs["reg_ventas"].str(), 30);
  e.granContribuyente = ancho(rs["gran_c"].str(), 30);
  e.autorretenedor = ancho(rs["autoret"].str(), 30);
  e.actividad = ancho(rs["actividad1"].str(), 10);
  return e;
}

// Uses libre because leerEmpresa has already given the fields their widths; an Empresa filled
// elsewhere must keep to the same widths.
Registro registroEmpresa(const Empresa& e) {
  Registro r("|EMPRESA|");
  r.libre(e.cod).libre(e.nombre).libre(e.nit).libre(e.dv).libre(e.direccion).libre(e.telefono);
  r.libre(e.fax).libre(e.municipio);
  return r;
}

std::vector<std::string> registrosImpuestos(data::Connection& conn, std::string_view anio,
                                            std::uint64_t cabId) {
  std::vector<std::string> registros;
  data::Recordset rs(conn, "CALL sp_totales_invdef(?, ?, 'V')",
                     {std::stoll(std::string(anio)), cabId});
  for (; !rs.eof(); rs.moveNext()) {
    const Decimal por = rs["tmp_porimp"].decimal();
    // A row whose rate is zero shows its base and rate as blanks, 17 and 5 wide like kTotal and
    // kPorcentaje, so the fields keep their places; its value is printed either way.
    const bool sinTarifa = por.isZero();
    Registro r("|tot2023|");
    r.campo(rs["tmp_tipotot"].str(), 30);
    r.libre(sinTarifa ? std::string(17, ' ') : mascara(rs["tmp_baseimp"].decimal(), kTotal));
    r.libre(sinTarifa ? std::string(5, ' ') : mascara(por, kPorcentaje));
    r.libre(mascara(rs["tmp_valor"].decimal(), kTotal));
    registros.push_back(r.texto());
  }
  rs.close();
  return registros;
}

void escribirImpuestos(ArchivoVenta& kwd, const std::vector<std::string>& registros) {
  kwd.linea("|initot2023||");
  for (const std::string& r : registros) kwd.linea(r);
  kwd.linea("|fintot2023||");
}

void escribirImpuestos(ArchivoVenta& kwd, data::Connection& conn, std::string_view anio,
                       std::uint64_t cabId) {
  // The rows are all read before the first line is written, so a failing query leaves no
  // half-written block.
  escribirImpuestos(kwd, registrosImpuestos(conn, anio, cabId));
}

std::vector<std::string> lineasConcepto(std::string_view concepto) {
  constexpr std::size_t kLargo = 1500;
  std::u32string b = records::decodeUtf8(concepto);
  const std::size_t largo = std::min(b.size(), kLargo);
  // The text reads as 1,500 characters, blank-filled; the blanks past it make
  // no line, so they are not written out.
  b.resize(largo);
  // A text that does not end its last paragraph gets its closing "|".
  if ((largo == 0 || b[largo - 1] != U'|') && largo < kLargo) b.push_back(U'|');

  std::vector<std::u32string> parrafos;
  for (std::size_t p = 0; p < b.size() && parrafos.size() < 15;) {
    const std::size_t fin = b.find(U'|', p);
    // Reached only by a text that fills the 1,500 characters without a bar at its end, since that
    // one got no closing bar.
    if (fin == std::u32string::npos) {
      parrafos.push_back(b.substr(p));
      break;
    }
    parrafos.push_back(b.substr(p, fin - p));
    p = fin + 1;
  }
  auto blanco = [](const std::u32string& s) { return s.find_first_not_of(U' ') == s.npos; };
  while (!parrafos.empty() && blanco(parrafos.back())) parrafos.pop_back();

  // Each paragraph reads as if blank-filled to the full length.
  std::vector<std::string> lineas;
  for (const std::u32string& w : parrafos) {
    const auto en = [&w](std::size_t i) { return i < w.size() ? w[i] : U' '; };
    for (std::size_t p = 0;;) {
      std::u32string linea;
      std::size_t siguiente;
      // A blank, or the paragraph's end, right after the 80 characters means that no word is cut,
      // so the line takes them all and is blank-filled.
      if (en(p + 80) == U' ') {
        linea = p < w.size() ? w.substr(p, 80) : std::u32string();
        linea.resize(80, U' ');
        siguiente = p + 80;
      } else {
        // Otherwise the line ends at the last blank among its 80 characters, that blank included
        // and with no filling. Words of nine letters and a blank break after the eighth, at index
        // 79. When there is no blank to break at, the rest of the paragraph is dropped.
        const std::size_t b80 = w.find_last_of(U' ', p + 79);
        if (b80 == std::u32string::npos || b80 < p) break;
        linea = w.substr(p, b80 - p + 1);
        siguiente = b80 + 1;
      }
      // Past the paragraph's end the window is all blanks, which is how this loop normally stops.
      // An empty line counts as blank too, so linea[0] below has a character to read.
      if (blanco(linea)) break;
      // "_" alone asks for an empty line.
      if (linea[0] == U'_' && linea.find_first_not_of(U' ', 1) == linea.npos)
        linea.assign(linea.size(), U' ');
      lineas.push_back(records::encodeUtf8(linea));
      // Positions count from 0 within the paragraph. A line may run past 1399, but none starts
      // there or later.
      if (siguiente >= 1399) break;
      p = siguiente;
    }
  }
  return lineas;
}

void escribirSucursal(ArchivoVenta& kwd, data::Connection& conn, std::uint64_t empresa,
                      const std::string& suc) {
  std::vector<std::string> v(7);
  // With an unknown department the municipality join finds nothing either, since it needs the
  // department's country; the stored codes still print and IFNULL makes both names empty.
  data::Recordset s(
      conn,
      "SELECT s.nombre, s.direccion, s.telefono, s.depto, "
      "IFNULL(d.dep_nombre, '') AS dep_nombre, s.muni, "
      "IFNULL(m.mun_nombre, '') AS mun_nombre FROM mae_sucursales s "
      "LEFT JOIN ref_departamentos d ON s.depto = d.dep_codigo "
      "LEFT JOIN ref_municipios m ON m.mun_pais = d.dep_pais AND s.depto = m.mun_departamento "
      "AND s.muni = m.mun_codigo "
      "WHERE s.empresa = ? AND s.cod = ?",
      {empresa, suc});
  if (!s.eof())
    for (int i = 0; i < 7; ++i) v[i] = s[i].str();
  Registro r("|SUCURSAL|");
  r.campo(suc, 5).campo(v[0], 100).campo(v[1], 50).campo(v[2], 30).campo(v[3], 2);
  r.campo(v[4], 30).campo(v[5], 3).campo(v[6], 30);
  kwd.escribir(r);
}

}  // namespace teskal::printkit::impven
