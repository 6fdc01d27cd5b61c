#include "common/comprobante_contable.h"

#include <chrono>
#include <cstdio>

#include "common/periodo_contable.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::common {
namespace {

constexpr data::Counter kNumeracion{"mae_comprobantes", "com_prox", "empresa = ? AND com_cod = ?"};

bool fechaValida(int fecha) {
  using namespace std::chrono;
  const year_month_day f{year{fecha / 10000}, month{static_cast<unsigned>(fecha / 100 % 100)},
                         day{static_cast<unsigned>(fecha % 100)}};
  return fecha >= 19000101 && f.ok();
}

std::string textoFecha(int fecha) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d/%02d/%02d", fecha / 10000, fecha / 100 % 100,
                fecha % 100);
  return texto;
}

bool enBlanco(const std::string& texto) {
  return texto.find_first_not_of(' ') == std::string::npos;
}

std::string sinBlancosFinales(std::string texto) {
  texto.erase(texto.find_last_not_of(' ') + 1);
  return texto;
}

void exigirPeriodo(data::Connection& conn, std::uint32_t empresa, int fecha) {
  const Periodo p = periodoContable(conn, empresa, fecha);
  if (p != Periodo::Abierto) throw ComprobanteRechazado(mensajePeriodo(p, fecha));
}

std::string numerar(data::Transaction& tx, const Comprobante& c, int ano) {
  data::Connection& conn = tx.connection();
  {
    // The counter row is looked at before it is locked: a locking read of a
    // missing row would take gap locks.
    data::Recordset rs(conn,
                       "SELECT com_prox FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {c.empresa, c.tipo});
    if (rs.eof() || rs["com_prox"].int64() == 0)
      throw ComprobanteRechazado("El comprobante " + sinBlancosFinales(c.tipo) +
                                 " no tiene numeración automática");
  }
  const std::int64_t n = data::nextNumber(tx, kNumeracion, {c.empresa, c.tipo});
  if (n == 0)
    throw ComprobanteRechazado("El comprobante " + sinBlancosFinales(c.tipo) +
                               " no tiene numeración automática");
  const std::string numero = std::to_string(n);
  if (const auto fecha = fechaDeNumero(conn, c.empresa, c.tipo, numero, ano))
    throw ComprobanteRechazado(
        "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *fecha);
  return numero;
}

// Writes or removes one kind of detail row of a line.
template <class Detalle, class Valores>
void detalle(data::Connection& conn, int ano, const char* tabla, const char* insertar,
             const std::optional<Detalle>& d, std::uint32_t movId, std::uint32_t lmovId,
             bool guardada, Valores valores) {
  if (d) {
    conn.execute(data::substituteYear(insertar, ano), valores(*d));
  } else if (guardada) {
    conn.execute(
        data::substituteYear(
            std::string("DELETE FROM ") + tabla + " WHERE mov_id = ? AND lmov_id = ?", ano),
        {movId, lmovId});
  }
}

void borrarDetalles(data::Connection& conn, int ano, std::uint32_t movId, std::uint32_t lmovId) {
  for (const char* t : {"movctb_doc_YYYY", "movctb_bas_YYYY", "movctb_bco_YYYY"})
    conn.execute(data::substituteYear(
                     std::string("DELETE FROM ") + t + " WHERE mov_id = ? AND lmov_id = ?", ano),
                 {movId, lmovId});
}

}  // namespace

std::optional<std::string> fechaDeNumero(data::Connection& conn, std::uint32_t empresa,
                                         const std::string& tipo, const std::string& numero,
                                         int ano) {
  data::Recordset rs(conn,
                     data::substituteYear("SELECT DATE_FORMAT(mov_fec, '%Y/%m/%d') AS f "
                                          "FROM movctb_cab_YYYY WHERE empresa = ? AND "
                                          "mov_tipo = ? AND mov_num = ? LIMIT 1",
                                          ano),
                     {empresa, tipo, numero});
  if (rs.eof()) return std::nullopt;
  return rs["f"].str();
}

ComprobanteGrabado grabarComprobante(data::Transaction& tx, const Comprobante& c) {
  data::Connection& conn = tx.connection();
  if (enBlanco(c.tipo)) throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
  if (c.lineas.empty()) throw ComprobanteRechazado("La grilla debe contener al menos un registro");
  if (!fechaValida(c.fecha)) throw ComprobanteRechazado("Día fuera del rango permitido");
  const bool nuevo = c.id == 0;
  const int ano = nuevo ? c.fecha / 10000 : c.fechaOriginal / 10000;
  if (!nuevo && c.fecha / 10000 != ano)
    throw ComprobanteRechazado("Un comprobante modificado no puede cambiar de año");
  exigirPeriodo(conn, c.empresa, c.fecha);
  if (!nuevo) {
    data::Recordset rs(conn,
                       data::substituteYear("SELECT DATE_FORMAT(mov_fec, '%Y%m%d') AS f FROM "
                                            "movctb_cab_YYYY WHERE id = ? AND empresa = ? "
                                            "FOR UPDATE",
                                            ano),
                       {c.id, c.empresa});
    if (rs.eof()) throw ComprobanteRechazado("No existe el comprobante que se está modificando");
    exigirPeriodo(conn, c.empresa, static_cast<int>(rs["f"].int64()));
  }

  ComprobanteGrabado g;
  g.numero = c.numerar && enBlanco(c.numero) ? numerar(tx, c, ano) : c.numero;
  std::string sello;
  {
    data::Recordset rs(conn, "SELECT DATE_FORMAT(NOW(), '%Y/%m/%d %H:%i:%s') AS s");
    sello = rs["s"].str();
  }
  const std::string fecha = textoFecha(c.fecha);

  if (nuevo) {
    conn.execute(
        data::substituteYear("INSERT INTO movctb_cab_YYYY (empresa, mov_origen, mov_tipo, mov_num, "
                             "mov_fec, crea_fecha, crea_usuario, modif_fecha, modif_usuario) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             ano),
        {c.empresa, c.origen, c.tipo, g.numero, fecha, sello, c.usuario, sello, c.usuario});
    g.id = static_cast<std::uint32_t>(conn.lastIdentity());
  } else {
    conn.execute(data::substituteYear(
                     "UPDATE movctb_cab_YYYY SET mov_origen = ?, mov_tipo = ?, mov_num = ?, "
                     "mov_fec = ?, modif_fecha = ?, modif_usuario = ? WHERE id = ? AND "
                     "empresa = ?",
                     ano),
                 {c.origen, c.tipo, g.numero, fecha, sello, c.usuario, c.id, c.empresa});
    g.id = c.id;
  }

  if (!nuevo)
    for (std::uint32_t quitada : c.quitadas) {
      if (quitada == 0) continue;
      borrarDetalles(conn, ano, g.id, quitada);
      conn.execute(
          data::substituteYear("DELETE FROM movctb_det_YYYY WHERE lmov_id = ? AND mov_id = ?", ano),
          {quitada, g.id});
    }

  int orden = 0;
  for (const LineaComprobante& l : c.lineas) {
    ++orden;
    const bool guardada = !nuevo && l.id != 0;
    std::uint32_t lmovId = l.id;
    if (guardada) {
      const auto filas =
          conn.execute(data::substituteYear(
                           "UPDATE movctb_det_YYYY SET lmov_cta = ?, lmov_ter = ?, lmov_suc = ?, "
                           "lmov_cen = ?, lmov_proy = ?, lmov_concepto = ?, lmov_debito = ?, "
                           "lmov_credito = ?, lmov_orden = ?, modif_fecha = ?, modif_usuario = ? "
                           "WHERE lmov_id = ? AND mov_id = ?",
                           ano),
                       {l.cuenta, l.tercero, l.sucursal, l.centro, l.proyecto, l.concepto, l.debito,
                        l.credito, orden, sello, c.usuario, l.id, g.id});
      if (filas == 0)
        throw ComprobanteRechazado("No existe la línea " + std::to_string(l.id) +
                                   " del comprobante");
    } else {
      conn.execute(
          data::substituteYear("INSERT INTO movctb_det_YYYY (mov_id, lmov_cta, lmov_ter, lmov_suc, "
                               "lmov_cen, lmov_proy, lmov_concepto, lmov_debito, lmov_credito, "
                               "lmov_orden, crea_fecha, crea_usuario, modif_fecha, modif_usuario) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               ano),
          {g.id, l.cuenta, l.tercero, l.sucursal, l.centro, l.proyecto, l.concepto, l.debito,
           l.credito, orden, sello, c.usuario, sello, c.usuario});
      lmovId = static_cast<std::uint32_t>(conn.lastIdentity());
    }
    g.lineas.push_back(lmovId);

    detalle(conn, ano, "movctb_doc_YYYY",
            "INSERT INTO movctb_doc_YYYY (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
            "ldoc_fecemi) VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
            "ldoc_tipdoc = VALUES(ldoc_tipdoc), ldoc_num = VALUES(ldoc_num), "
            "ldoc_vence = VALUES(ldoc_vence), ldoc_fecemi = VALUES(ldoc_fecemi)",
            l.documento, g.id, lmovId, guardada, [&](const DocumentoControl& d) {
              return std::vector<data::Value>{
                  g.id, lmovId, d.tipo, d.numero, textoFecha(d.vence ? d.vence : c.fecha), fecha};
            });
    detalle(conn, ano, "movctb_bas_YYYY",
            "INSERT INTO movctb_bas_YYYY (mov_id, lmov_id, lbas_base, lbas_por) "
            "VALUES (?, ?, ?, ?) ON DUPLICATE KEY UPDATE lbas_base = VALUES(lbas_base), "
            "lbas_por = VALUES(lbas_por)",
            l.base, g.id, lmovId, guardada, [&](const BaseRetencion& b) {
              return std::vector<data::Value>{g.id, lmovId, b.base, b.porcentaje};
            });
    detalle(conn, ano, "movctb_bco_YYYY",
            "INSERT INTO movctb_bco_YYYY (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, "
            "lbco_beneficiario) VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
            "lbco_tipo = VALUES(lbco_tipo), lbco_num = VALUES(lbco_num), "
            "lbco_fec = VALUES(lbco_fec), lbco_beneficiario = VALUES(lbco_beneficiario)",
            l.banco, g.id, lmovId, guardada, [&](const DatosBanco& b) {
              // A payment with the voucher's own type is numbered by the voucher.
              const bool propio =
                  sinBlancosFinales(b.tipo) == sinBlancosFinales(c.tipo) && enBlanco(b.numero);
              return std::vector<data::Value>{g.id,
                                              lmovId,
                                              b.tipo,
                                              propio ? g.numero : b.numero,
                                              textoFecha(b.fecha ? b.fecha : c.fecha),
                                              b.beneficiario};
            });
  }

  // The balance of what is now stored, not of what the caller added up.
  data::Recordset suma(conn,
                       data::substituteYear("SELECT IFNULL(SUM(lmov_debito), 0) AS d, "
                                            "IFNULL(SUM(lmov_credito), 0) AS c "
                                            "FROM movctb_det_YYYY WHERE mov_id = ?",
                                            ano),
                       {g.id});
  if (suma["d"].decimal() != suma["c"].decimal())
    throw ComprobanteRechazado("El comprobante debe tener sumas iguales en Débitos y Créditos");
  return g;
}

}  // namespace teskal::common
