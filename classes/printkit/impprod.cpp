// IMPPRODODP and IMPPRODEDP: a stored production order and a stored
// production entry, found by company, type and number in the tables of the
// year of `fecha`, written for the PRODODP and PRODEDP templates. The path
// comes back in `kwd` only once the file was written whole.
#include <errmsg.h>

#include <filesystem>
#include <string>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "common/report_data_file.h"
#include "common/text_routines.h"
#include "common/traetemp.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

namespace fs = std::filesystem;
using records::Text;

std::string cantidad(const Decimal& d) { return d.toString(3); }

// Writes the data file of the document, then hands its path over.
template <class Escribir>
void escribirArchivo(records::Text<256>& kwd, const char* plantilla, Escribir escribir) {
  Text<72> nombre;
  TRAETEMP(Text<1>("R"), nombre);
  if (nombre.isBlank())
    throw data::DbError::client(CR_UNKNOWN_ERROR,
                                "No se pudo obtener un nombre para el archivo del reporte");
  const std::string ruta = nombre.trimmed();
  common::ArchivoDatosReporte archivo;
  std::string error;
  std::error_code ec;
  if (!archivo.crear(ruta, {.ancho = 700}, error)) throw data::DbError::client(0, error);
  try {
    archivo.plantilla(plantilla);
    escribir(archivo);
  } catch (...) {
    archivo.cerrar(error);
    fs::remove(ruta, ec);
    throw;
  }
  if (!archivo.cerrar(error)) {
    fs::remove(ruta, ec);
    throw data::DbError::client(0, error);
  }
  kwd = ruta;
}

// The header of the document of that type and number, of the company.
data::Recordset cabeza(data::Connection& conn, const records::Digits<9>& empresa,
                       const records::Text<5>& tipo, const records::Text<18>& numero, int ano) {
  data::Recordset rs(
      conn,
      data::substituteYear(
          "SELECT c.cab_id, c.cab_tip, IFNULL(m.com_nom, '') AS com_nom, c.cab_num, "
          "DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS fecha, IFNULL(CAST(c.cab_hor AS CHAR), '') AS "
          "hora, c.cab_nit, IFNULL(t.TER_NOMBRE, '') AS responsable, "
          "IFNULL(DATE_FORMAT(c.cab_ctrl_ven, '%Y/%m/%d'), '') AS entrega, c.cab_estado, "
          "IFNULL(c.cab_comenta, '') AS comenta, c.crea_usuario, IFNULL(e.rsocial, '') AS "
          "rsocial, IFNULL(e.nit, 0) AS enit FROM movinv_cab_YYYY c "
          "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
          "LEFT JOIN vterceros t ON t.TER_NIT = c.cab_nit "
          "LEFT JOIN empresas e ON e.cod = c.empresa "
          "WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ? ORDER BY c.cab_id DESC LIMIT 1",
          ano),
      {empresa.value(), common::sinBlancosFinales(tipo.str()), common::recortar(numero.str())});
  if (rs.eof())
    throw data::DbError::client(
        CR_UNKNOWN_ERROR, "No existe el comprobante " + common::recortar(tipo.str()) + " " +
                              common::recortar(numero.str()) + " en el año " + std::to_string(ano));
  return rs;
}

void escribirCabeza(common::ArchivoDatosReporte& a, const data::Recordset& c) {
  a.registro("EMPRESA", {c["rsocial"].str(), c["enit"].str()});
  a.registro("CABEZA", {c["cab_tip"].str(), c["com_nom"].str(),
                        common::recortar(c["cab_num"].str()), c["fecha"].str(), c["hora"].str(),
                        c["cab_nit"].str(), c["responsable"].str(), c["entrega"].str(),
                        c["cab_estado"].str(), common::primeros(c["comenta"].str(), 500)});
}

}  // namespace

void CLSIMPDOC::IMPPRODODP(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                           const records::Text<5>& tipo, const records::Text<18>& numero,
                           const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T&,
                           const records::Digits<11>&, records::Text<256>& kwd) {
  kwd.clear();
  const int ano = static_cast<int>(fecha.value() / 10000);
  data::Connection conn(conexion.trimmed());
  data::Recordset cab = cabeza(conn, empresa, tipo, numero, ano);
  const long long cabId = cab["cab_id"].int64();
  data::Recordset det(
      conn,
      data::substituteYear(
          "SELECT d.det_id, d.det_cod, IFNULL(p.art_nombre, '') AS art_nombre, d.det_cantidad, "
          "IFNULL(o.odp_suc, '') AS odp_suc, IFNULL(s.nombre, '') AS suc_nom, "
          "IFNULL(o.odp_nom, '') AS odp_nom, IFNULL(o.odp_ped, '') AS odp_ped, d.det_comenta "
          "FROM movinv_det_YYYY d "
          "LEFT JOIN movinv_odp_YYYY o ON o.cab_id = d.cab_id AND o.det_id = d.det_id "
          "LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = d.det_cod "
          "LEFT JOIN mae_sucursales s ON s.empresa = ? AND s.cod = o.odp_suc "
          "WHERE d.cab_id = ? ORDER BY d.det_id",
          ano),
      {empresa.value(), empresa.value(), cabId});
  data::Recordset mp(
      conn,
      data::substituteYear(
          "SELECT d.det_cod, m.mp_codigo_mp, IFNULL(p.art_nombre, '') AS art_nombre, "
          "m.mp_cantidad, SUM(d.det_cantidad) * m.mp_cantidad AS total "
          "FROM movinv_det_YYYY d JOIN mae_productos_mp m ON m.empresa = ? AND "
          "m.mp_codigo = d.det_cod AND m.mp_estp = 0 "
          "LEFT JOIN mae_productos p ON p.empresa = m.empresa AND p.art_codigo = m.mp_codigo_mp "
          "WHERE d.cab_id = ? GROUP BY d.det_cod, m.mp_codigo_mp, p.art_nombre, m.mp_cantidad "
          "ORDER BY d.det_cod, m.mp_codigo_mp",
          ano),
      {empresa.value(), cabId});
  escribirArchivo(kwd, "PRODODP", [&](common::ArchivoDatosReporte& a) {
    escribirCabeza(a, cab);
    for (; !det.eof(); det.moveNext())
      a.registro("DETALLE", {det["det_cod"].str(), det["art_nombre"].str(),
                             cantidad(det["det_cantidad"].decimal()), det["odp_suc"].str(),
                             det["suc_nom"].str(), det["odp_nom"].str(), det["odp_ped"].str(),
                             det["det_comenta"].str()});
    for (; !mp.eof(); mp.moveNext())
      a.registro("MATERIAS",
                 {mp["det_cod"].str(), mp["mp_codigo_mp"].str(), mp["art_nombre"].str(),
                  cantidad(mp["mp_cantidad"].decimal()), cantidad(mp["total"].decimal())});
  });
}

void CLSIMPDOC::IMPPRODEDP(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                           const records::Text<5>& tipo, const records::Text<18>& numero,
                           const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                           const records::Digits<11>&, records::Text<256>& kwd) {
  kwd.clear();
  const int ano = static_cast<int>(fecha.value() / 10000);
  data::Connection conn(conexion.trimmed());
  data::Recordset cab = cabeza(conn, empresa, tipo, numero, ano);
  const long long cabId = cab["cab_id"].int64();
  data::Recordset det(
      conn,
      data::substituteYear(
          "SELECT d.det_id, d.det_cod, IFNULL(p.art_nombre, '') AS art_nombre, d.det_bod, "
          "d.det_cantidad, d.det_cosuni, d.det_total FROM movinv_det_YYYY d "
          "LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = d.det_cod "
          "WHERE d.cab_id = ? ORDER BY d.det_id",
          ano),
      {empresa.value(), cabId});
  data::Recordset lot(
      conn,
      data::substituteYear("SELECT d.det_cod, l.lot_lote, l.lot_cantidad, "
                           "IFNULL(DATE_FORMAT(l.lot_fecven, '%Y/%m/%d'), '') AS vence "
                           "FROM movinv_lot_YYYY l JOIN movinv_det_YYYY d ON d.det_id = l.det_id "
                           "WHERE l.cab_id = ? AND l.lot_famp1_id = 0 AND l.lot_famp1_idimg = 0 "
                           "ORDER BY l.lot_id",
                           ano),
      {cabId});
  const std::string logoRuta = common::primeros(logo.ruta.trimmed(), 500);
  escribirArchivo(kwd, "PRODEDP", [&](common::ArchivoDatosReporte& a) {
    if (!logoRuta.empty()) a.registro("LOGOEMP", {logoRuta});
    escribirCabeza(a, cab);
    for (; !det.eof(); det.moveNext())
      a.registro("DETALLE",
                 {det["det_cod"].str(), det["art_nombre"].str(), det["det_bod"].str(),
                  cantidad(det["det_cantidad"].decimal()), det["det_cosuni"].decimal().toString(2),
                  det["det_total"].decimal().toString(2)});
    for (; !lot.eof(); lot.moveNext())
      a.registro("LOTES", {lot["det_cod"].str(), lot["lot_lote"].str(),
                           cantidad(lot["lot_cantidad"].decimal()), lot["vence"].str()});
  });
}

}  // namespace teskal::printkit
