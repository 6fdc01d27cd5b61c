#include "ledger/grabar_captura.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/comprobante/linea_trabajo.h"
#include "common/comprobante/rechazo_nucleo.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::ledger {
namespace {

int fechaDe(const data::Field& campo) {
  return campo.isNull() ? 0 : static_cast<int>(campo.int64());
}

// TRAE-NUMREGS: the first column of the capture's count statement's first
// row, 0 when it gives no row.
std::int64_t traeNumregs(data::Connection& conn, std::string_view sql, std::int64_t captura) {
  data::Recordset rs(conn, sql, {captura});
  return rs.eof() ? 0 : rs[0].int64();
}

// The step the voucher's routine failed at, as the save names it: it leaves
// the part it was writing in @kernel_paso, nothing before the header (the
// number, taken or checked).
std::string pasoDelComprobante(data::Connection& conn, const std::string& antes) {
  const std::optional<std::string> paso = common::pasoDejadoPorElNucleo(conn);
  if (!paso || paso == "cabeza") return "ACTUALIZAR-CABECERA-";
  if (paso == "lineas") return "ACTUALIZAR-DETALLE-C";
  return antes;
}

}  // namespace

common::ComprobanteGrabado grabarCaptura(data::Transaction& tx, const CapturaContable& captura,
                                         std::string& paso) {
  data::Connection& conn = tx.connection();
  const bool nuevo = captura.movId == 0;
  // Before the header the number is taken, or a new voucher's looked for.
  const std::string pasoNumero = captura.numerar ? "SACAR-PROXIMO-COMPRO"
                                 : nuevo         ? "VERIFICAR-EXISTE-NUM"
                                                 : "ACTUALIZAR-CABECERA-";
  paso = pasoNumero;
  common::Comprobante k;
  k.empresa = captura.empresa;
  k.origen = captura.origen;
  k.tipo = captura.tipo;
  k.numero = captura.numero;
  k.numerar = captura.numerar;
  // A counter of 0 gives a blank number and moves to 1; a type numbered by
  // hand keeps a number left blank (the header's leave of the box warns).
  k.numeroEnBlanco = true;
  k.numeroRepetido = captura.numeroRepetido;
  k.repetirNumero = captura.repetirNumero;
  // The capture checks only the balance: lines of no value, or of a negative
  // one a stored voucher carried, are stored as they stand, and so is a
  // voucher whose type box was left blank.
  k.valoresLibres = true;
  k.tipoEnBlanco = true;
  k.fecha = captura.fecha;
  k.usuario = captura.usuario;
  k.token = captura.token;
  {
    // Locked, so the same capture saved from two windows is stored once.
    data::Recordset cab(conn,
                        "SELECT tmp_mov_id, tmp_mov_ano FROM tmp_cabeza WHERE tmp_id = ? AND "
                        "tmp_empresa = ? FOR UPDATE",
                        {captura.tmpId, captura.empresa});
    if (cab.eof())
      throw common::ComprobanteRechazado(
          "El comprobante de esta captura ya fue grabado o retirado");
    k.id = static_cast<std::uint32_t>(cab["tmp_mov_id"].int64());
    int ano = static_cast<int>(cab["tmp_mov_ano"].int64());
    if (k.id == 0) {
      k.id = captura.movId;
      ano = captura.movAno;
    }
    if (k.id != 0) k.fechaOriginal = ano * 10000 + captura.fecha % 10000;
  }

  // The capture's work rows are counted first, and as many are read.
  const std::int64_t lineas =
      traeNumregs(conn, "SELECT COUNT(*) FROM vctb_tmpmov WHERE tmp_id = ?", captura.tmpId);
  paso = "EXTRAER-DETALLE-TEMP";
  data::Recordset rs(
      conn,
      "SELECT tmp_id_ldet, tmp_cta, tmp_nit, tmp_suc, tmp_cen, tmp_proy, tmp_comenta, "
      "tmp_debito, tmp_credito, tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num, "
      "DATE_FORMAT(tmp_doc_fec, '%Y%m%d') AS doc_fec, tmp_si_lbas, tmp_bas_base, tmp_bas_por, "
      "tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, DATE_FORMAT(tmp_bco_fec, '%Y%m%d') AS bco_fec, "
      "tmp_bco_beneficiario FROM vctb_tmpmov WHERE tmp_id = ? ORDER BY tmp_id_det",
      {captura.tmpId});
  for (std::int64_t n = 0; n < lineas && !rs.eof(); ++n, rs.moveNext()) {
    common::LineaComprobante l = common::lineaDeTrabajo(rs);
    l.id = static_cast<std::uint32_t>(rs["tmp_id_ldet"].int64());
    l.debito = rs["tmp_debito"].decimal();
    l.credito = rs["tmp_credito"].decimal();
    if (rs["tmp_si_ldoc"].int64() != 0)
      l.documento = common::DocumentoControl{rs["tmp_doc_tipdoc"].str(), rs["tmp_doc_num"].str(),
                                             fechaDe(rs["doc_fec"])};
    if (rs["tmp_si_lbas"].int64() != 0)
      l.base = common::BaseRetencion{rs["tmp_bas_base"].decimal(), rs["tmp_bas_por"].decimal()};
    if (rs["tmp_si_lbco"].int64() != 0)
      l.banco = common::DatosBanco{rs["tmp_bco_tipo"].str(), rs["tmp_bco_num"].str(),
                                   fechaDe(rs["bco_fec"]), rs["tmp_bco_beneficiario"].str()};
    k.lineas.push_back(std::move(l));
  }

  // The stored lines removed: those the form listed, or, for a change
  // resumed, every stored line its work rows no longer name (those removed
  // before the resume included).
  paso = "ACTUALIZAR-DETALLE-C";
  if (k.id != 0 && !captura.retomada) {
    for (std::uint32_t q : captura.borradas)
      if (q != 0) k.quitadas.push_back(q);
  } else if (k.id != 0) {
    data::Recordset quitadas(
        conn,
        data::substituteYear("SELECT lmov_id FROM movctb_det_YYYY WHERE mov_id = ? AND lmov_id "
                             "NOT IN (SELECT tmp_id_ldet FROM tmp_detalle WHERE tmp_id = ?)",
                             k.fechaOriginal / 10000),
        {k.id, captura.tmpId});
    for (; !quitadas.eof(); quitadas.moveNext())
      k.quitadas.push_back(static_cast<std::uint32_t>(quitadas["lmov_id"].int64()));
  }

  conn.execute("SET @kernel_paso = NULL");
  common::ComprobanteGrabado g;
  try {
    g = common::grabarComprobante(tx, k);
  } catch (const data::DbError&) {
    paso = pasoDelComprobante(conn, pasoNumero);
    throw;
  }
  paso = "ACTUALIZAR-DETALLE-C";
  conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {captura.tmpId});
  return g;
}

}  // namespace teskal::ledger
