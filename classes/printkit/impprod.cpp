// IMPPRODODP and IMPPRODEDP: a stored production order (its products, each
// with the components it consumes and who asks for it) and a stored
// production delivery (its products with their lots, weight and oven data,
// then the materials of its raw-material exit voucher), found by company,
// type and number in the tables of the year of `fecha`, each for its type's
// template.
#include <string>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

constexpr std::string_view kCantidad = "ZZZZZZZZZZZ9.9999";

std::string cantidad(const Decimal& v) { return mascara(v.abs(), kCantidad); }
std::string valor(const Decimal& v) { return mascara(v.abs(), kValor); }
std::string fecha10(const data::Field& f) {
  return f.isNull() ? std::string(10, ' ') : ancho(f.str(), 10);
}

// "|ESTADO|" of an annulled or a manufactured document; a blank line in its
// place for another state.
void escribirEstado(ArchivoVenta& archivo, const std::string& estado) {
  const std::string e = ancho(estado, 10);
  if (e == "Anulado   ")
    archivo.linea("|ESTADO|anulado.jpg|");
  else if (e == "Fabrica   ")
    archivo.linea("|ESTADO|fabricado.jpg|");
  else
    archivo.linea("");
}

// The order's lines in the order they were written, each with a row per
// component of its product (one blank component when it has none).
constexpr const char* kConsultaOrden =
    "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS cab_fec, "
    "IFNULL(c.cab_comenta, '') AS cab_comenta, d.det_cod, IFNULL(p.art_nombre, '') AS "
    "art_nombre, IFNULL(p.art_presentacion, '') AS art_presentacion, d.det_cantidad, "
    "d.det_comenta, c.cab_estado, IFNULL(mp.mp_codigo_mp, '') AS mp_codigo_mp, "
    "IFNULL(mp.mp_cantidad, 0) AS mp_cantidad, IFNULL(p1.art_nombre, '') AS art_nombre1, "
    "IFNULL(p1.art_presentacion, '') AS art_presentacion1, "
    "IFNULL(mp.mp_cantidad * d.det_cantidad, 0) AS prod_cant_uso, IFNULL(m.com_nom, '') AS "
    "com_nom, c.cab_nit, IFNULL(t.TER_DV, '') AS TER_DV, IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE, "
    "IFNULL(t.TER_DIR, '') AS TER_DIR, IFNULL(t.TER_TEL, '') AS TER_TEL, "
    "IFNULL(t.mun_nombre, '') AS mun_nombre, DATE_FORMAT(c.cab_ctrl_ven, '%Y/%m/%d') AS "
    "cab_ctrl_ven, IFNULL(o.odp_suc, '') AS odp_suc, IFNULL(o.odp_nom, '') AS odp_nom, "
    "IFNULL(o.odp_ped, '') AS odp_ped FROM movinv_det_YYYY d "
    "INNER JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
    "LEFT JOIN mae_productos_mp mp ON mp.empresa = c.empresa AND mp.mp_codigo = d.det_cod "
    "LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod "
    "LEFT JOIN mae_productos p1 ON p1.empresa = mp.empresa AND p1.art_codigo = mp.mp_codigo_mp "
    "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
    "LEFT JOIN vterceros t ON t.TER_NIT = c.cab_nit "
    "LEFT JOIN movinv_odp_YYYY o ON o.cab_id = d.cab_id AND o.det_id = d.det_id "
    "WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ? "
    "ORDER BY d.det_id, mp.mp_estp, mp.mp_codigo_mp";

}  // namespace

void CLSIMPDOC::IMPPRODODP(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>& tipo,
                           const Text<18>& numero, const Digits<8>& fecha,
                           const LINKAGE_LOGO_EMPRESA_T&, const Digits<11>&, Text<256>& kwd) {
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  const std::string num = sinBlancos(numero.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  data::Recordset rs(conn, data::substituteYear(kConsultaOrden, anio),
                     {empresa.value(), sinBlancosFinales(tipo.str()), num});

  ArchivoVenta archivo(relojDelServidor(conn));
  archivo.plantilla(t.plantilla);
  archivo.escribir(registroEmpresa(e));
  if (!rs.eof()) {
    escribirEstado(archivo, rs["cab_estado"].str());
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(rs["cab_tip"].str(), 5)
                         .campo(rs["com_nom"].str(), 100)
                         .campo(rs["cab_num"].str(), 20)
                         .campo(rs["cab_fec"].str(), 10)
                         .campo(rs["cab_estado"].str(), 10));
    archivo.escribir(Registro("|CLIENTE|")
                         .libre(mascara(rs["cab_nit"].decimal(), kNit))
                         .campo(rs["TER_DV"].str(), 1)
                         .campo(rs["TER_NOMBRE"].str(), 100)
                         .campo(rs["TER_DIR"].str(), 30)
                         .campo(rs["TER_TEL"].str(), 20)
                         .campo(rs["mun_nombre"].str(), 20));
    archivo.escribir(Registro("|CONCEPTOS|")
                         .campo(rs["cab_comenta"].str(), 150)
                         .libre(fecha10(rs["cab_ctrl_ven"])));
    // A product's record, then its components; the same product on the next
    // line adds its components under the same record.
    std::string anterior;
    for (bool primera = true; !rs.eof(); rs.moveNext(), primera = false) {
      const std::string cod = rs["det_cod"].str();
      if (primera || cod != anterior) {
        archivo.escribir(Registro("|DETALLE1|")
                             .campo(cod, 20)
                             .campo(rs["art_nombre"].str(), 80)
                             .campo(rs["art_presentacion"].str(), 20)
                             .libre(cantidad(rs["det_cantidad"].decimal()))
                             .campo(rs["det_comenta"].str(), 100)
                             .campo(rs["odp_suc"].str(), 5)
                             .campo(rs["odp_nom"].str(), 50)
                             .campo(rs["odp_ped"].str(), 20));
        anterior = cod;
      }
      archivo.escribir(Registro("|DETALLE2|")
                           .campo(rs["mp_codigo_mp"].str(), 20)
                           .campo(rs["art_nombre1"].str(), 80)
                           .campo(rs["art_presentacion1"].str(), 20)
                           .libre(cantidad(rs["mp_cantidad"].decimal()))
                           .libre(cantidad(rs["prod_cant_uso"].decimal())));
    }
  }
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

void CLSIMPDOC::IMPPRODEDP(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>& tipo,
                           const Text<18>& numero, const Digits<8>& fecha,
                           const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>&, Text<256>& kwd) {
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  const long long anioNum = std::stoll(anio);
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  // The delivery's template is its type's own (com_comimp).
  data::Recordset imp(conn,
                      "SELECT com_comimp FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                      {empresa.value(), sinBlancosFinales(tipo.str())});
  const std::string plantilla = hastaBlanco(imp["com_comimp"].str(), 100);
  imp.close();

  ArchivoVenta archivo(relojDelServidor(conn));
  archivo.plantilla(plantilla);
  archivo.escribir(Registro("|LOGOEMP|").libre(sinBlancosFinales(corte(logo.ruta.str(), 500))));
  archivo.escribir(registroEmpresa(e));

  // The products; the header id finds the materials (0 without a delivery).
  long long cabId = 0;
  data::Recordset p(
      conn, "CALL sp_reporte_fabedp1(?, ?, ?, ?)",
      {empresa.value(), anioNum, sinBlancosFinales(tipo.str()), sinBlancos(numero.str())});
  if (!p.eof()) {
    cabId = p["cab_id"].int64();
    escribirEstado(archivo, p["cab_estado"].str());
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(p["cab_tip"].str(), 5)
                         .campo(p["com_nom"].str(), 100)
                         .campo(p["cab_num"].str(), 20)
                         .libre(fecha10(p["cab_fec"]))
                         .campo(p["cab_estado"].str(), 10));
    archivo.escribir(Registro("|CONCEPTOS|").campo(p["cab_comenta"].str(), 150));
    Decimal total;
    for (; !p.eof(); p.moveNext()) {
      const Decimal linea = p["det_total"].decimal().abs();
      total += linea;
      archivo.escribir(Registro("|DETALLE1|")
                           .campo(p["det_cod"].str(), 20)
                           .campo(p["art_nombre"].str(), 80)
                           .campo(p["art_presentacion"].str(), 20)
                           .libre(cantidad(p["det_cantidad"].decimal()))
                           .libre(valor(p["det_cosuni"].decimal()))
                           .libre(valor(linea))
                           .campo(p["lot_lote"].str(), 30)
                           .libre(fecha10(p["lot_fecven"]))
                           .libre(mascara(p["art_peso"].decimal().abs(), kPeso))
                           .libre(digitos(p["art_horno_tiempoh"].decimal(), 4))
                           .libre(digitos(p["art_horno_tiempoenfr"].decimal(), 4))
                           .libre(digitos(p["art_horno_temp1"].decimal(), 4))
                           .libre(digitos(p["art_horno_temp2"].decimal(), 4))
                           .libre(digitos(p["art_horno_tempf"].decimal(), 4))
                           .libre(digitos(p["det_bod"].decimal(), 4))
                           .libre(unir({ancho(p["det_com_leg"].str(), 5), " ",
                                        ancho(p["det_num_leg"].str(), 20)})));
    }
    archivo.escribir(Registro("|TOTALDET1|").libre(valor(total)));
  }
  p.close();

  data::Recordset m(conn, "CALL sp_reporte_fabedp2(?, ?, ?)", {empresa.value(), anioNum, cabId});
  if (!m.eof()) {
    archivo.escribir(Registro("|TITMP|")
                         .campo(m["cab_tip"].str(), 5)
                         .campo(m["cab_num"].str(), 20)
                         .libre(fecha10(m["cab_fec"])));
    Decimal total;
    for (; !m.eof(); m.moveNext()) {
      const Decimal linea = m["det_total"].decimal().abs();
      total += linea;
      archivo.escribir(Registro("|DETALLE2|")
                           .campo(m["det_cod"].str(), 20)
                           .campo(m["art_nombre"].str(), 80)
                           .campo(m["art_presentacion"].str(), 20)
                           .libre(cantidad(m["det_cantidad"].decimal()))
                           .libre(valor(m["det_cosuni"].decimal()))
                           .libre(valor(linea))
                           .campo(m["lot_lote"].str(), 30)
                           .libre(fecha10(m["lot_fecven"]))
                           .libre(digitos(m["det_bod"].decimal(), 4)));
    }
    archivo.escribir(Registro("|TOTALMP|").libre(valor(total)));
  }
  m.close();
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
