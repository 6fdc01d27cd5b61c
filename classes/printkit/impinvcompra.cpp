// IMPINVCOMPRA: a stored purchase for the template of its voucher type: the
// supplier, the lines with their serials and lots, and the totals of the
// purchase's own accounting voucher by line type with the payable in words.
#include <array>
#include <string>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impinv_comun.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

// The lines in the order they were written. The joins are inner: a line
// whose product, or a purchase whose supplier or voucher type, its master
// lacks gives no row.
constexpr const char* kConsultaCompra =
    "SELECT c.cab_tip, IFNULL(m.com_nom, '') AS com_nom, c.cab_num, "
    "DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS cab_fec, "
    "IFNULL(TIME_FORMAT(c.cab_hor, '%H%i%s'), '000000') AS cab_hor, c.cab_nit, "
    "IFNULL(t.TER_DV, '') AS TER_DV, IFNULL(t.TER_NOMBRE, '') AS ter_nombre, "
    "IFNULL(t.TER_DIR, '') AS TER_DIR, IFNULL(t.TER_TEL, '') AS TER_TEL, "
    "IFNULL(t.mun_nombre, '') AS mun_nombre, d.cab_id, d.det_id, d.det_cod, "
    "IFNULL(p.art_nombre, '') AS art_nombre, ABS(d.det_cantidad) AS det_cantidad, "
    "d.det_poriva, d.det_bod, d.det_cosuni, ABS(d.det_total) AS det_total "
    "FROM movinv_det_YYYY d INNER JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
    "INNER JOIN vterceros t ON t.TER_NIT = c.cab_nit "
    "INNER JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod "
    "INNER JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
    "WHERE c.empresa = ? AND c.cab_id = ? ORDER BY d.det_id";

// The purchase's own accounting voucher (same company, origin id, type and
// number), never another module's voucher that carries the same origin id.
// The grouped rows come by their grouping key, so the account kept is that
// of the key's last row.
constexpr const char* kContable =
    "SELECT d.lmov_tiplin, SUM(d.lmov_debito) AS deb, SUM(d.lmov_credito) AS cre, "
    "ci.cab_comenta, ci.cab_ctrl_doc, ci.cab_ctrl_num, d.lmov_cta FROM movctb_det_YYYY d "
    "INNER JOIN movctb_cab_YYYY cc ON d.mov_id = cc.id "
    "INNER JOIN movinv_cab_YYYY ci ON ci.empresa = cc.empresa AND ci.cab_id = cc.mov_origen_id "
    "AND ci.cab_tip = cc.mov_tipo AND ci.cab_num = cc.mov_num "
    "WHERE ci.empresa = ? AND ci.cab_id = ? "
    "AND d.lmov_tiplin IN ('ST', 'DS', 'IV', 'RF', 'RR', 'RV', 'RC', 'CXP') "
    "GROUP BY d.lmov_tiplin, ci.cab_comenta, ci.cab_ctrl_doc, ci.cab_ctrl_num, d.lmov_cta "
    "ORDER BY d.lmov_tiplin, ci.cab_comenta, ci.cab_ctrl_doc, ci.cab_ctrl_num, d.lmov_cta";

// The line types in their place in "|TOTAL|"; "RR" prints last, after the
// comment.
constexpr std::array<std::string_view, 8> kTipos = {"ST", "DS", "IV",  "RF",
                                                    "RV", "RC", "CXP", "RR"};

}  // namespace

void CLSIMPDOC::IMPINVCOMPRA(const Text<200>& conexion, const Digits<9>& empresa,
                             const Text<5>& tipo, const Text<18>&, const Digits<8>& fecha,
                             const LINKAGE_LOGO_EMPRESA_T&, const Digits<11>& id, Text<256>& kwd) {
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  const bool zelquor = e.tipo == "zelquor";
  data::Recordset doc(conn, data::substituteYear(kConsultaCompra, anio),
                      {empresa.value(), id.value()});

  ArchivoVenta archivo;
  archivo.plantilla(t.plantilla);
  archivo.escribir(registroEmpresa(e));
  if (!doc.eof()) {
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(doc["cab_tip"].str(), 5)
                         .campo(doc["com_nom"].str(), 100)
                         .campo(doc["cab_num"].str(), 20)
                         .campo(doc["cab_fec"].str(), 10)
                         .campo(doc["cab_hor"].str(), 6)
                         .campo(std::string(), 10));  // a field this print does not fill
    archivo.escribir(Registro("|CLIENTE|")
                         .libre(mascara(doc["cab_nit"].decimal(), kNit))
                         .campo(doc["TER_DV"].str(), 1)
                         .campo(doc["ter_nombre"].str(), 100)
                         .campo(doc["TER_DIR"].str(), 30)
                         .campo(doc["TER_TEL"].str(), 20)
                         .campo(doc["mun_nombre"].str(), 20));
    const impinv::Anexos anexos = impinv::leerAnexos(conn, anio, doc["cab_id"].int64(), zelquor);
    for (; !doc.eof(); doc.moveNext()) {
      archivo.escribir(Registro("|DETALLE1|")
                           .campo(doc["det_cod"].str(), 20)
                           .campo(doc["art_nombre"].str(), 80)
                           .libre(mascara(doc["det_cantidad"].decimal(), kConSigno))
                           .libre(mascara(doc["det_poriva"].decimal(), kPorcentaje))
                           .libre(digitos(doc["det_bod"].decimal(), 4))
                           .libre(mascara(doc["det_cosuni"].decimal(), kValor))
                           .libre(mascara(doc["det_total"].decimal(), kConSigno)));
      impinv::escribirAnexos(archivo, conn, anexos, doc["det_id"].int64(), zelquor);
    }

    // Debits less credits for the subtotal and the VAT; credits less debits
    // for the discount, the withholdings and the payable.
    std::array<Decimal, kTipos.size()> totales{};
    std::string comenta, ctrlDoc, ctrlNum, cuenta;
    data::Recordset ctb(conn, data::substituteYear(kContable, anio), {empresa.value(), id.value()});
    for (; !ctb.eof(); ctb.moveNext()) {
      const std::string tiplin = sinBlancosFinales(ctb["lmov_tiplin"].str());
      const Decimal neto = ctb["deb"].decimal() - ctb["cre"].decimal();
      for (std::size_t i = 0; i < kTipos.size(); ++i)
        if (tiplin == kTipos[i]) totales[i] += tiplin == "ST" || tiplin == "IV" ? neto : -neto;
      cuenta = ctb["lmov_cta"].str();
      comenta = ctb["cab_comenta"].str();
      ctrlDoc = ctb["cab_ctrl_doc"].str();
      ctrlNum = ctb["cab_ctrl_num"].str();
    }
    const std::string letras = enLetras(totales[6]);
    Registro total("|TOTAL|");
    for (std::size_t i = 0; i < 7; ++i) total.libre(mascara(totales[i].abs(), kTotal));
    total.libre(tramo(letras, 1, 90)).libre(tramo(letras, 91, 90));
    total.campo(ctrlDoc, 5).campo(ctrlNum, 20).campo(cuenta, 20).campo(comenta, 150);
    total.libre(mascara(totales[7].abs(), kTotal));
    archivo.escribir(total);
  }
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
