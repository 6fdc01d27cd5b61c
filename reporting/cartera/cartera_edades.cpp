// The ageing of receivables and payables at a cut-off date: per third party
// its open control documents, each balance in one of five ranges of days past
// due (0-30, 31-60, 61-90, 91-120, over 120), a total per third party and a
// grand total; detailed, summary or export layout. One fixed statement on
// the cut-off year's tables each, every value bound.
#include <algorithm>
#include <array>
#include <functional>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/cartera/cartera.h"
#include "reporting/cartera/edades.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

std::string sentenciaEdades(Cartera cartera, bool conCuentas, bool conVinculo, std::size_t terceros,
                            bool porCodigo, bool desdeEmision, const FormaCartera& forma) {
  const bool cxc = cartera == Cartera::Cobrar;
  // A receivable line without a control document stands as a document of its
  // own where the form lists such lines; payables always need one.
  const bool sinDocumento = cxc && forma.sinDocumento;
  // The document's lines grouped first: the invoice relations join once per
  // document, never per line.
  std::string lineas =
      "SELECT d.lmov_cta, MAX(k.puc_nom) AS puc_nom, d.lmov_ter, MAX(d.lmov_cen) AS lmov_cen, "
      "MAX(d.lmov_proy) AS lmov_proy, IFNULL(o.ldoc_tipdoc, '') AS ldoc_tipdoc, "
      "IFNULL(o.ldoc_num, '') AS ldoc_num, ";
  // A line without a document is issued on its voucher's date; a document's
  // issue date is its own, blank when it has none.
  lineas += sinDocumento ? "IFNULL(MIN(o.ldoc_fecemi), MIN(c.mov_fec)) AS ldoc_fecemi, "
                         : "MIN(o.ldoc_fecemi) AS ldoc_fecemi, ";
  // As text year first without a format mask: the statement goes lower-cased.
  lineas += std::string("REPLACE(CAST(IFNULL(MAX(IF(d.") + (cxc ? "lmov_debito" : "lmov_credito") +
            " > 0, o.ldoc_vence, DATE '0001-01-01')), DATE '0001-01-01') AS CHAR(10)), '-', '/') "
            "AS ldoc_vence, ";
  // Aged from the lines' own dates: a line without a document, or with no
  // such date, is 0 days old (the voucher's date stands only as its issue).
  lineas += std::string("DATEDIFF(?, ") +
            (desdeEmision ? "MIN(o.ldoc_fecemi)" : "MIN(o.ldoc_vence)") + ") AS dias, ";
  lineas += cxc ? "SUM(d.lmov_debito - d.lmov_credito) AS saldo "
                : "SUM(d.lmov_credito - d.lmov_debito) AS saldo ";
  lineas +=
      "FROM movctb_cab_YYYY c "
      "JOIN movctb_det_YYYY d FORCE INDEX (ix_movctb_det_cta_mov) ON d.mov_id = c.id ";
  lineas += sinDocumento
                ? "LEFT JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
                : "JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id ";
  lineas += std::string(
                "JOIN mae_puc k ON k.empresa = c.empresa AND k.puc_cod = RPAD(d.lmov_cta, 20, '0') "
                "AND k.puc_ano = YEAR(c.mov_fec) "
                "WHERE c.empresa = ? AND c.mov_fec <= ? AND c.mov_estado = 'Activo' AND k.") +
            (cxc ? "puc_tipo_cxc" : "puc_tipo_cxp") + " = 1";
  if (conCuentas) lineas += " AND d.lmov_cta BETWEEN ? AND ?";
  for (std::size_t i = 0; i < terceros; ++i)
    lineas += i == 0 ? " AND ( d.lmov_ter = ?" : " OR d.lmov_ter = ?";
  if (terceros > 0) lineas += ")";
  lineas += " GROUP BY d.lmov_cta, d.lmov_ter, 6, 7 HAVING saldo <> 0";

  std::string s =
      "SELECT g.lmov_cta, g.puc_nom, g.lmov_ter, IFNULL(t.TER_NOMBRE, '') AS ter_nombre, "
      "IFNULL(t.TER_DIR, '') AS ter_dir, IFNULL(t.TER_TEL, '') AS ter_tel, "
      "IFNULL(t.mun_nombre, '') AS ter_mun, ";
  if (cxc)
    s += "IFNULL(r.fac_suc, '') AS cab_suc, IFNULL(s.nombre, '') AS suc_nom, "
         "IFNULL(r.fac_cen, g.lmov_cen) AS cab_cen, IFNULL(n.nombre, '') AS cen_nom, "
         "IFNULL(r.fac_proy, g.lmov_proy) AS cab_proy, IFNULL(p.nombre, '') AS proy_nom, "
         "IFNULL(r.fac_zona, '') AS cab_zon, IFNULL(z.nombre, '') AS zon_nom, "
         "IFNULL(r.fac_vendedor, 0) AS cab_ven, IFNULL(v.TER_NOMBRE, '') AS ven_nom, ";
  s += "g.ldoc_tipdoc, g.ldoc_num, g.ldoc_fecemi, g.ldoc_vence, IFNULL(g.dias, 0) AS dias, "
       "g.saldo FROM (" +
       lineas + ") g LEFT JOIN vterceros t ON t.TER_NIT = g.lmov_ter ";
  if (cxc)
    s += "LEFT JOIN (SELECT tfac, nfac, MAX(fac_suc) AS fac_suc, MAX(fac_cen) AS fac_cen, "
         "MAX(fac_proy) AS fac_proy, MAX(fac_zona) AS fac_zona, MAX(fac_vendedor) AS "
         "fac_vendedor FROM movinv_rel_facturas WHERE empresa = ? GROUP BY tfac, nfac) r "
         "ON r.tfac = g.ldoc_tipdoc AND r.nfac = TRIM(LEADING ' ' FROM g.ldoc_num) "
         "LEFT JOIN mae_sucursales s ON s.empresa = ? AND s.cod = r.fac_suc "
         "LEFT JOIN mae_centros n ON n.empresa = ? AND n.cod = r.fac_cen "
         "LEFT JOIN mae_proyectos p ON p.empresa = ? AND p.cod = r.fac_proy "
         "LEFT JOIN mae_zonas z ON z.empresa = ? AND z.cod = r.fac_zona "
         "LEFT JOIN vterceros v ON v.TER_NIT = r.fac_vendedor ";
  if (conVinculo)
    s += forma.vinculoPorNombre
             ? "WHERE EXISTS (SELECT 1 FROM vtercerosvinc w WHERE w.TER_NIT = g.lmov_ter AND "
               "w.vinc_nombre = ?) "
             : "WHERE EXISTS (SELECT 1 FROM vtercerosvinc w WHERE w.TER_NIT = g.lmov_ter AND "
               "w.tvinc_vincid = ?) ";
  s += porCodigo ? "ORDER BY g.lmov_ter, g.lmov_cta, g.ldoc_tipdoc, g.ldoc_num"
                 : "ORDER BY ter_nombre, g.lmov_ter, g.lmov_cta, g.ldoc_tipdoc, g.ldoc_num";
  return s;
}

namespace {

using Rangos = std::array<Decimal, 5>;

using Monto = std::string (*)(const Decimal&);

std::string rangosTexto(const Rangos& r, const std::string& sep, Monto monto) {
  std::string t;
  for (const Decimal& v : r) t += monto(v) + sep;
  return t;
}

}  // namespace

FormaCartera formaCarteraPuntoDeVenta() {
  FormaCartera forma;
  forma.sep = "¬";
  forma.nitEmpresa = false;
  forma.dimensiones = false;
  forma.emisionConBarras = true;
  forma.vinculoPorNombre = false;
  forma.sinDocumento = false;
  forma.cuentaBancaria = false;
  forma.dimensionesDeLinea = true;
  forma.documentoDeVenta = true;
  forma.metodo = "";
  forma.cifrasBajas = true;
  return forma;
}

bool reporteTesEdades(PanelInformes& f, Cartera cartera, const FormaCartera& forma) {
  const std::string& sep = forma.sep;
  const bool cxc = cartera == Cartera::Cobrar;
  // Payables print an amount by its last 14 whole digits, as do TeskalPOS's
  // receivables; the main program's star one too long for its column.
  const Monto monto = cxc && !forma.cifrasBajas ? montoEdad : montoImpreso;
  // The accumulators as the form holds them: 15 integer digits for the
  // balance totals, 14 for the ranges'.
  const auto acumular = [&forma](Decimal& a, const Decimal& v, std::size_t digitos) {
    a = forma.cifrasBajas ? ultimosDigitos(a + v, digitos) : a + v;
  };
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string corte = periodo.inicial;
  const std::string ini = common::sinBlancosFinales(enAncho(f.text("TxtCtaIni").text(), 20));
  const std::string fin = common::sinBlancosFinales(enAncho(f.text("TxtCtaFin").text(), 20));
  const bool conCuentas = !(ini == "1" && fin == std::string(20, '9'));
  const std::vector<std::string> terceros =
      idsTerceros(f.text("TxtTer").text(), forma.tercerosSoloNumeros);
  const std::string tipTer = enAncho(f.combo("CboTipTer").text(), 125);
  // The link kind's name (characters 1-20) where the tree says so, else its
  // id (characters 101-120).
  const bool porNombre = forma.vinculoPorNombre;
  const std::string vinculo = entrada::campo(tipTer, porNombre ? 1 : 101, 20);
  const bool porCodigo = f.option("OptCodigo").value();
  const bool exporta = f.check("ChkExporta").value() != 0;
  const bool detallado = f.check("ChkDetallado").value() == 1;
  const bool desdeEmision = linkageEmpresa().tipo.trimmed() == "Tavrelline";
  const std::string base = cxc ? "TESCXCEDADES" : "TESCXPEDADES";
  const std::string plantilla = base + (exporta ? "E" : detallado ? "" : "R");

  std::vector<data::Value> valores = {corte, linkageEmpresa().codigo.value(), corte};
  if (conCuentas) {
    valores.emplace_back(enMinusculas(ini));
    valores.emplace_back(enMinusculas(fin));
  }
  for (const std::string& t : terceros) valores.emplace_back(t);
  if (cxc)
    for (int i = 0; i < 5; ++i) valores.emplace_back(linkageEmpresa().codigo.value());
  if (!vinculo.empty()) {
    if (porNombre)
      valores.emplace_back(enMinusculas(vinculo));
    else
      valores.emplace_back(static_cast<std::int64_t>(std::stoll(vinculo)));
  }

  // No document open at the cut-off: no file, no message, nothing started.
  // A failed run leaves its data file, closed, with what it wrote.
  common::Informe informe = informeTesoreria(forma.metodo, plantilla.c_str());
  informe.sinRegistros.clear();
  informe.dejaArchivoSiFalla = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(),
                       enMinusculas(data::substituteYear(
                           sentenciaEdades(cartera, conCuentas, !vinculo.empty(), terceros.size(),
                                           porCodigo, desdeEmision, forma),
                           periodo.ano)),
                       valores);
    rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa({corte, common::posiciones(tipTer, 1, 30)}, sep));
    if (forma.nitEmpresa) a.escribir(registroNit());
    const ColumnasInforme c{rs};
    struct Fila {
      TerceroCartera tercero;
      std::string detalle;
      Decimal saldo;
      int rango;
    };
    auto leer = [&] {
      Fila r;
      r.tercero = leerTerceroCartera(c, sep);
      // Payables carry no branch, centre, project, zone or seller, nor do
      // a tree's receivables that leave them out: blanks at their widths.
      std::string dimensiones;
      if (cxc && forma.dimensiones) {
        for (auto [col, largo] : kDimensionesCxc) dimensiones += c.texto(col, largo) + sep;
        const std::int64_t ven = c.numero("cab_ven");
        dimensiones += records::formatMask(Decimal(ven), "9999999999999999") + sep +
                       c.texto("ven_nom", 50) + sep;
      } else {
        for (std::size_t largo : {5, 50, 5, 50, 5, 50, 5, 50, 16, 50})
          dimensiones += std::string(largo, ' ') + sep;
      }
      const std::string tipdoc = c.texto("ldoc_tipdoc", 5);
      const std::string numdoc = c.texto("ldoc_num", 18);
      std::string emision = c.fecha("ldoc_fecemi");
      if (forma.emisionConBarras) std::replace(emision.begin(), emision.end(), '-', '/');
      const std::string vence = c.texto("ldoc_vence", 10);
      const std::int64_t dias = c.numero("dias");
      r.saldo = c.monto("saldo");
      r.rango = reporting::columnaEdad(dias);
      Rangos rangos{};
      if (r.rango >= 0) rangos[static_cast<std::size_t>(r.rango)] = r.saldo;
      r.detalle = r.tercero.detalle + dimensiones + tipdoc + sep + numdoc + sep + emision + sep +
                  vence + sep + diasCartera(dias) + sep + vencidoCartera(dias) + sep +
                  monto(r.saldo) + sep + rangosTexto(rangos, sep, monto);
      return r;
    };
    std::size_t filas = 0;
    Decimal total, totalGrupo;
    Rangos rangosTotal{}, rangosGrupo{};
    Fila fila = leer();
    // Before the first row the block is third party 0 with a blank name.
    TerceroCartera grupo;
    grupo.idTexto = idCartera(0);
    grupo.nombre = std::string(50, ' ');
    bool primera = true;
    while (true) {
      ++filas;
      // Where the form says so, leading rows of third party 0 belong to that
      // block already: no heading, only their total.
      const bool primeraAbre = primera && !(forma.terceroCeroSinCabeza && fila.tercero.id == 0);
      if (!exporta && (primeraAbre || fila.tercero.id != grupo.id)) {
        if (detallado)
          a.escribir(
              RegistroInforme().agregar(sep + "cliente" + sep).agregar(fila.tercero.cliente));
        totalGrupo = Decimal();
        rangosGrupo = Rangos{};
        grupo = fila.tercero;
      }
      primera = false;
      if (fila.rango >= 0) {
        acumular(rangosGrupo[static_cast<std::size_t>(fila.rango)], fila.saldo, 14);
        acumular(rangosTotal[static_cast<std::size_t>(fila.rango)], fila.saldo, 14);
      }
      if (exporta || detallado)
        a.escribir(RegistroInforme().agregar(sep + "detalle" + sep).agregar(fila.detalle));
      acumular(totalGrupo, fila.saldo, 15);
      acumular(total, fila.saldo, 15);
      common::filaSiguiente(rs);  // a warning (code 1) goes on
      const bool fin = rs.eof();
      if (!fin) fila = leer();
      if (!exporta && (fin || fila.tercero.id != grupo.id)) {
        RegistroInforme r;
        r.agregar(sep + "totcliente" + sep);
        if (!detallado) r.agregar(grupo.idTexto).agregar(sep).agregar(grupo.nombre).agregar(sep);
        a.escribir(r.agregar(monto(totalGrupo))
                       .agregar(sep)
                       .agregar(rangosTexto(rangosGrupo, sep, monto)));
      }
      if (fin) break;
    }
    if (!exporta)
      a.escribir(RegistroInforme()
                     .agregar(sep + "totcartera" + sep)
                     .agregar(monto(total))
                     .agregar(sep)
                     .agregar(rangosTexto(rangosTotal, sep, monto)));
    return filas;
  });
}

}  // namespace teskal::reporting
