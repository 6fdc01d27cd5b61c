// The credits reports: the credits granted in a date range with their policy
// and vehicle guarantee, and every person bound to them (the debtor and up
// to three co-debtors), one line each. Both are fixed statements with the
// company and the dates bound; outer joins keep a credit without guarantee,
// policy or known debtor, and a credit with two guarantees is listed twice.
#include "reporting/creditos/creditos.h"

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/formato_informe.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {
namespace {

// The date as year/month/day with every part zero-filled, so 7 March 2024 gives "2024/03/07" and
// the texts sort in date order.
std::string fechaCredito(const forms::DatePicker& p) {
  auto dos = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  // The remainder leaves at most four digits, which keeps the count of zeros inserted below from
  // going under zero.
  std::string ano = std::to_string(p.year() % 10000);
  ano.insert(0, 4 - ano.size(), '0');
  return ano + "/" + dos(p.month()) + "/" + dos(p.day());
}

// Ties the three names written in the statement texts to their values. The statement of the people
// carries each name four times, once in every part of its union, so a name changed here must
// change in all of them.
SentenciaListado sentenciaConRango(const std::string& texto, const std::string& desde,
                                   const std::string& hasta) {
  return ligarSentencia(texto, {{"XXXXXXEMP", empresaListado()},
                                {"XFECINI", data::Value(desde)},
                                {"XFECFIN", data::Value(hasta)}});
}

// The rate loses its sign before it is masked to three whole digits and three decimals.
std::string tasaCredito(const data::Recordset& rs) {
  return records::formatMask(numeroListado(rs, "cred_tasa").abs(), "ZZ9.999");
}

}  // namespace

// Both dates pass through the shared fields and are read back from them, so the statement and the
// company record use just what those fields hold. A first date later than the second makes BETWEEN
// match no row.
std::pair<std::string, std::string> rangoCreditos(PanelInformes& f) {
  auto& campos = camposInformes();
  const forms::DatePicker& desde = f.datePicker("DTPicker1");
  campos.ano = desde.year() % 10000;
  campos.fechaInicial = fechaCredito(desde);
  campos.fechaFinal = fechaCredito(f.datePicker("DTPicker2"));
  return {campos.fechaInicial.str(), campos.fechaFinal.str()};
}

RegistroInforme registroEmpresaCreditos(const std::string& desde, const std::string& hasta) {
  const auto& otros = linkageOtrosEmpresa();
  RegistroInforme r = registroEmpresaListado(false);
  r.agregar(otros.nit.str()).agregar("-").agregar(otros.dv.str()).agregar("|");
  return r.agregar(desde).agregar("|").agregar(hasta).agregar("|");
}

// Sign and decimals go first, then the width is applied: in 6 digits, 1234.56 gives "001234", -7
// gives "000007" and 1234567 gives "234567".
std::string cifrasCredito(const Decimal& v, std::size_t ancho) {
  std::string s = v.abs().truncate(0).toString(0);
  // This cut must come before the filling, as the sizes are unsigned and ancho - s.size() would
  // wrap round for a longer number.
  if (s.size() > ancho) return s.substr(s.size() - ancho);
  return std::string(ancho - s.size(), '0') + s;
}

// nom_deudor and nom_accionista are aliases born in this select list. The row callback reads both
// by name and the second order sorts by nom_deudor, so renaming one means changing those places
// too.
std::string sentenciaCreditosOtorgados(bool porCodigo) {
  return std::string(
             "SELECT cred_creditos_cab.id1, cred_creditos_cab.cred_deudor, vterceros.TER_NOMBRE AS "
             "nom_deudor, cred_creditos_cab.cred_fecha, cred_valor, cred_gastos, cred_ci, "
             "cred_creditos_cab.cred_valcred, cred_creditos_cab.cred_cuotas, "
             "cred_creditos_cab.cred_tasa, v2.pol_nom AS nom_accionista, ccg.gar_prod, "
             "ccg.gar_marca, ccg.gar_linea, ccg.gar_placa, ccg.gar_proveedor FROM "
             "cred_creditos_cab LEFT OUTER JOIN vterceros ON cred_creditos_cab.cred_deudor = "
             "vterceros.TER_NIT LEFT OUTER JOIN cred_pol_cab v2 ON "
             "cred_creditos_cab.cred_accionista = v2.pol_id LEFT OUTER JOIN cred_creditos_gar ccg "
             "ON cred_creditos_cab.id1 = ccg.cred_id WHERE cred_creditos_cab.empresa = XXXXXXEMP "
             "AND cred_creditos_cab.cred_fecha BETWEEN XFECINI AND XFECFIN ") +
         (porCodigo ? " ORDER BY id1" : " ORDER BY nom_deudor");
}

// Builds one select for each role and joins them with UNION. The inner joins give a line only to a
// role whose id is found in both vterceros and mae_terceros, so a credit with a debtor and one
// co-debtor on record yields two lines. The role text and orden differ between the parts, so a
// person bound twice to one credit keeps both lines although UNION removes equal rows.
std::string sentenciaCreditosTerceros(bool porCodigo) {
  const std::pair<const char*, const char*> roles[] = {{"cred_deudor", "Deudor"},
                                                       {"cred_codeudor1", "Codeudor 1"},
                                                       {"cred_codeudor2", "Codeudor 2"},
                                                       {"cred_codeudor3", "Codeudor 3"}};
  std::string s;
  int orden = 0;
  for (const auto& [columna, rol] : roles) {
    // orden is still 0 on the first pass, so no UNION leads the text; it is raised further down,
    // giving the debtor 1 and the co-debtors 2 to 4.
    if (orden > 0) s += " UNION ";
    s += std::string("SELECT cred_creditos_cab.id1, cred_creditos_cab.") + columna + ", '" + rol +
         "' AS cred_tipter, vterceros.TER_NOMBRE, vterceros.TER_DIR, vterceros.TER_TEL, "
         "vterceros.mun_nombre, mae_terceros.ter_fecnac, cred_creditos_cab.cred_fecha, "
         "cred_creditos_cab.cred_valcred, cred_creditos_cab.cred_cuotas, "
         "cred_creditos_cab.cred_tasa, " +
         std::to_string(++orden) +
         " as orden FROM cred_creditos_cab INNER JOIN vterceros ON cred_creditos_cab." + columna +
         " = vterceros.TER_NIT INNER JOIN mae_terceros ON vterceros.TER_NIT = "
         "mae_terceros.TER_NIT WHERE cred_creditos_cab.empresa = XXXXXXEMP AND cred_fecha "
         "BETWEEN XFECINI AND XFECFIN";
  }
  // The order applies to the whole union, not to its last part. orden puts the debtor before the
  // co-debtors within a credit, or breaks ties between equal names.
  return s + (porCodigo ? " ORDER BY id1, orden" : " ORDER BY TER_NOMBRE, orden");
}

bool reporteCredOtorgados(PanelInformes& f) {
  const auto [desde, hasta] = rangoCreditos(f);
  // The exportable mark only changes the order: it lists by debtor name.
  const bool porCodigo = porCodigoListado(f) && f.check("ChkExporta").value() == 0;
  return correrListado(
      f, informeListado("CREDOTORGADOS"),
      sentenciaConRango(sentenciaCreditosOtorgados(porCodigo), desde, hasta),
      {registroEmpresaCreditos(desde, hasta)}, [](ArchivoInforme& a, const data::Recordset& rs) {
        // Every field is closed by a bar, so the order of these calls is the layout of the record;
        // a column moved or added here shifts all that follow it.
        RegistroInforme r;
        r.agregar("|detalle|").agregar(cifrasCredito(numeroListado(rs, "id1"), 11)).agregar("|");
        r.agregar(textoListado(rs, "nom_deudor", 50)).agregar("|");
        r.agregar(textoListado(rs, "cred_fecha", 10)).agregar("|");
        // The four amounts go out as whole numbers of 14 digits, in the order of this list.
        for (const char* c : {"cred_valor", "cred_gastos", "cred_ci", "cred_valcred"})
          r.agregar(cifrasCredito(numeroListado(rs, c), 14)).agregar("|");
        r.agregar(cifrasCredito(numeroListado(rs, "cred_cuotas"), 6)).agregar("|");
        r.agregar(tasaCredito(rs)).agregar("|");
        r.agregar(textoListado(rs, "nom_accionista", 50)).agregar("|");
        for (const char* c : {"gar_prod", "gar_marca", "gar_linea"})
          r.agregar(textoListado(rs, c, 20)).agregar("|");
        r.agregar(textoListado(rs, "gar_placa", 10)).agregar("|");
        r.agregar(textoListado(rs, "gar_proveedor", 50)).agregar("|");
        a.escribir(r);
      });
}

// Follows the same path as the credits granted, but ChkExporta is not consulted here: only
// porCodigoListado chooses between credit order and name order.
bool reporteCredTerceros(PanelInformes& f) {
  const auto [desde, hasta] = rangoCreditos(f);
  return correrListado(
      f, informeListado("CREDTERCEROS"),
      sentenciaConRango(sentenciaCreditosTerceros(porCodigoListado(f)), desde, hasta),
      {registroEmpresaCreditos(desde, hasta)}, [](ArchivoInforme& a, const data::Recordset& rs) {
        RegistroInforme r;
        r.agregar("|detalle|").agregar(cifrasCredito(numeroListado(rs, "id1"), 11)).agregar("|");
        // A union takes its column names from its first select, so cred_deudor holds the id of the
        // person in the line's own role, a co-debtor's as well.
        r.agregar(cifrasCredito(numeroListado(rs, "cred_deudor"), 14)).agregar("|");
        r.agregar(textoListado(rs, "cred_tipter", 10)).agregar("|");
        r.agregar(textoListado(rs, "TER_NOMBRE", 50)).agregar("|");
        r.agregar(textoListado(rs, "TER_DIR", 30)).agregar("|");
        r.agregar(textoListado(rs, "TER_TEL", 20)).agregar("|");
        r.agregar(textoListado(rs, "mun_nombre", 20)).agregar("|");
        r.agregar(textoListado(rs, "ter_fecnac", 10)).agregar("|");
        r.agregar(textoListado(rs, "cred_fecha", 10)).agregar("|");
        r.agregar(cifrasCredito(numeroListado(rs, "cred_valcred"), 14)).agregar("|");
        r.agregar(cifrasCredito(numeroListado(rs, "cred_cuotas"), 6)).agregar("|");
        r.agregar(tasaCredito(rs)).agregar("|");
        a.escribir(r);
      });
}

// Each wrapper drops the bool its report returns, so the registered procedure hands no result
// back.
void registrarCreditos() {
  registrarReporte("REPORTE-CRED-OTORGADOS", [](PanelInformes& f) { reporteCredOtorgados(f); });
  registrarReporte("REPORTE-CRED-TERCEROS", [](PanelInformes& f) { reporteCredTerceros(f); });
  registrarReporte("REPORTE-CRED-Brovanis", [](PanelInformes& f) { reporteCredAccionistas(f); });
}

}  // namespace teskal::reporting
