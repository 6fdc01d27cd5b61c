// IMPVENFAC on an electronic support document: the payable voucher of a type
// that issues them, in the invoice's sections for the support document's
// template. The seller (the voucher's third party) is the party, the
// voucher's debit lines are its lines, those on VAT accounts its VAT, as its
// XML has them; its CUDS, QR image and validation date come from its record.
#include "classes/printkit/impvenfac.h"
#include "platform/data/year.h"

namespace teskal::printkit::impven {
namespace {

const char* const kCabeceraSoporte =
    "SELECT c.id, c.mov_tipo, IFNULL(m.com_nom, '') AS com_nom, c.mov_num, "
    "DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, "
    "IF(c.mov_estado = 'Activo', '', c.mov_estado) AS estado, c.mov_ter_id, "
    "IFNULL(t.TER_DV, '') AS TER_DV, IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE, "
    "IFNULL(t.TER_DIR, '') AS TER_DIR, IFNULL(t.TER_TEL, '') AS TER_TEL, "
    "IFNULL(t.mun_nombre, '') AS mun_nombre, IFNULL(t.TER_CONTACTO, '') AS TER_CONTACTO, "
    "IFNULL(t.TER_EMAIL, '') AS TER_EMAIL, c.mov_concepto FROM movctb_cab_YYYY c "
    "LEFT JOIN vterceros t ON t.TER_NIT = c.mov_ter_id "
    "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
    "WHERE c.empresa = ? AND c.id = ?";

// The debit lines in the order they were written: the concept, else the
// account's name, else the account, names a line.
const char* const kLineasSoporte =
    "SELECT d.lmov_cta, d.lmov_cta LIKE '2408%' AS es_iva, d.lmov_debito, "
    "IF(TRIM(d.lmov_concepto) <> '', d.lmov_concepto, "
    "IFNULL(NULLIF(TRIM(p.puc_nom), ''), d.lmov_cta)) AS nombre FROM movctb_det_YYYY d "
    "INNER JOIN movctb_cab_YYYY c ON c.id = d.mov_id "
    "LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = YEAR(c.mov_fec) "
    "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
    "WHERE c.empresa = ? AND d.mov_id = ? AND d.lmov_debito > 0 ORDER BY d.lmov_id";

void escribirCabeceraSoporte(Factura& f, const data::Recordset& doc) {
  leerElectronica(f, f.id, true);
  f.kwd.escribir(Registro("|QR|").libre(f.qr));

  const std::string fecha = ancho(doc["mov_fec"].str(), 10);
  const std::string cuds = ancho(f.cufe, 100);
  Registro c("|COMPROBA|");
  c.campo(doc["mov_tipo"].str(), 5).libre(corte(doc["com_nom"].str(), 100));
  c.campo(doc["mov_num"].str(), 20).libre(fecha).campo("", 6).campo(doc["estado"].str(), 10);
  c.libre(fecha.substr(0, 4)).libre(fecha.substr(5, 2)).libre(fecha.substr(8, 2));
  c.campo(nombreMes(std::atoi(fecha.substr(5, 2).c_str())), 10);
  c.libre(f.tipo.resolucion).libre(f.tipo.fechaRes).libre(f.tipo.inicial).libre(f.tipo.final_);
  c.campo("", 5).campo("", 20);
  c.libre(f.tipo.vencimiento).libre(f.tipo.prefijo).libre(f.cufe).libre(f.qr);
  c.libre(tramo(cuds, 1, 40)).libre(tramo(cuds, 41, 40)).libre(tramo(cuds, 81, 20));
  c.libre(f.fechaDian);
  f.kwd.escribir(c);

  Registro v("|CLIENTE|");
  v.libre(mascara(doc["mov_ter_id"].decimal(), kNit)).campo(doc["TER_DV"].str(), 1);
  v.campo(doc["TER_NOMBRE"].str(), 100).campo(doc["TER_DIR"].str(), 30);
  v.campo(doc["TER_TEL"].str(), 20).campo(doc["mun_nombre"].str(), 20);
  v.campo("", 100).campo("", 20).campo("", 20).campo("", 5);
  v.campo(doc["TER_CONTACTO"].str(), 50).campo(doc["TER_EMAIL"].str(), 100);
  f.kwd.escribir(v);

  f.comenta = ancho(doc["mov_concepto"].str(), 150);
  f.kwd.escribir(Registro("|CONCEPTOSUP|")
                     .libre(tramo(f.comenta, 1, 75))
                     .libre(tramo(f.comenta, 76, 75))
                     .libre(f.trm));
}

// The lines, then the units and the totals: value, VAT and their sum.
void escribirLineasSoporte(Factura& f) {
  data::Recordset rs(f.conn, data::substituteYear(kLineasSoporte, f.anio), {f.empresa, f.id});
  Decimal valor, iva;
  long long lineas = 0;
  for (; !rs.eof(); rs.moveNext()) {
    const Decimal debito = rs["lmov_debito"].decimal();
    if (rs["es_iva"].int64() == 1) {
      iva += debito;
      continue;
    }
    valor += debito;
    ++lineas;
    const std::string monto = mascara(debito, kValor);
    Registro d("|DETALLE1|");
    d.campo(rs["lmov_cta"].str(), 20).campo(rs["nombre"].str(), 80);
    d.libre(mascara(Decimal(1), kConSigno)).libre(mascara(Decimal(), kPorcentaje));
    d.libre(digitos(Decimal(), 4)).libre(monto).libre(monto).libre(mascara(debito, kConSigno));
    d.libre(mascara(Decimal(), kPorcentaje)).libre(mascara(Decimal(), kValor));
    f.kwd.escribir(d);
  }
  rs.close();
  f.kwd.escribir(Registro("|TOTUNIDADES|")
                     .libre(mascara(Decimal(lineas), kConSigno))
                     .libre(digitos(Decimal(lineas), 10)));

  const Decimal total = valor + iva;
  const std::string letras = enLetras(total);
  f.kwd.escribir(Registro("|LETRAS|")
                     .libre(tramo(letras, 1, 60))
                     .libre(tramo(letras, 61, 60))
                     .libre(tramo(letras, 121, 60)));
  f.kwd.escribir(Registro("|TOTAL|")
                     .libre(mascara(valor, kTotal))
                     .libre(mascara(iva, kTotal))
                     .libre(mascara(total, kTotal)));
}

}  // namespace

std::string imprimirSoporte(Factura& f, const std::string& logo) {
  f.kwd.plantilla("COMFACDSOP.KWX");
  escribirEmpresa(f, logo);
  data::Recordset doc(f.conn, data::substituteYear(kCabeceraSoporte, f.anio), {f.empresa, f.id});
  if (!doc.eof()) {
    escribirCabeceraSoporte(f, doc);
    doc.close();
    escribirLineasSoporte(f);
  }
  f.kwd.escribir(Registro("|PIEDEPAG|").libre(f.tipo.usuario));
  return f.kwd.terminar();
}

}  // namespace teskal::printkit::impven
