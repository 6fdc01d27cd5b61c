// The steps the receipt's and the payments' loaders and saves take alike: a
// stored voucher read back into the boxes, the work rows and the grid, and
// the header, the token and the transaction of a save.
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/grabar_recibo.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

// A line without its document or bank row takes the zero date a missing
// row reads as.
std::string fechaOCero(const std::string& fecha) { return fecha.empty() ? "0001/01/01" : fecha; }

}  // namespace

// Reads the whole voucher in one query, so each line arrives with its account, document, base and
// bank data side by side. The rows come back in line id order, and a voucher without lines gives
// an empty vector.
std::vector<CapturaTesoreria::LineaGuardada> CapturaTesoreria::leerLineasGuardadas(long long id,
                                                                                   int ano) {
  // The left joins keep a line that has no document, base or bank row, or whose account the chart
  // of that year lacks. The chart's codes are matched at 20 characters, so a stored "1105" is
  // looked up as "1105" followed by sixteen zeros. The parameters follow the order of the question
  // marks: company, chart year, voucher id.
  data::Recordset rs(
      conexion_,
      data::substituteYear(
          std::string(
              "SELECT d.lmov_id, d.lmov_tiplin, d.lmov_cta, p.puc_nom, p.puc_desc, p.puc_ter, "
              "p.puc_doc, p.puc_bp, p.puc_tipo_banco, "
              "d.lmov_ter, d.lmov_fpago, d.lmov_suc, d.lmov_cen, d.lmov_proy, d.lmov_concepto, "
              "d.lmov_debito, d.lmov_credito, o.ldoc_tipdoc, o.ldoc_num, "
              "DATE_FORMAT(o.ldoc_vence, '%Y/%m/%d') AS ldoc_vence, b.lbas_base, b.lbas_por, "
              "k.lbco_tipo, k.lbco_num, DATE_FORMAT(k.lbco_fec, '%Y/%m/%d') AS lbco_fec "
              "FROM movctb_det_YYYY d "
              "LEFT JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
              "LEFT JOIN movctb_bas_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id "
              "LEFT JOIN movctb_bco_YYYY k ON k.mov_id = d.mov_id AND k.lmov_id = d.lmov_id "
              "LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? AND "
              "p.puc_cod = RPAD(d.lmov_cta, 20, '0') WHERE d.mov_id = ? ORDER BY d.lmov_id"),
          ano),
      {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano), id});
  std::vector<LineaGuardada> lineas;
  for (; !rs.eof(); rs.moveNext()) {
    LineaGuardada l;
    l.lmov = rs["lmov_id"].int64();
    l.tipoLinea = sinBlancosFinales(rs["lmov_tiplin"].str());
    l.cuenta = sinBlancosFinales(rs["lmov_cta"].str());
    l.nombre = rs["puc_nom"].isNull() ? "" : rs["puc_nom"].str();
    l.descripcion = rs["puc_desc"].isNull() ? "" : rs["puc_desc"].str();
    l.tercero = rs["lmov_ter"].int64();
    l.formaPago = rs["lmov_fpago"].int64();
    l.sucursal = rs["lmov_suc"].str();
    l.centro = rs["lmov_cen"].str();
    l.proyecto = rs["lmov_proy"].str();
    l.concepto = rs["lmov_concepto"].str();
    l.debito = rs["lmov_debito"].decimal();
    l.credito = rs["lmov_credito"].decimal();
    // The flags are the account's, as the chart has them now; the line's
    // document, base and bank data are what it stored (blank or zero
    // without their row).
    const auto bandera = [&rs](const char* c) {
      // Null, as when the chart has no such account, reads as 0, and a nonzero value as 1.
      return !rs[c].isNull() && rs[c].int64() != 0 ? 1 : 0;
    };
    l.siDoc = bandera("puc_doc");
    l.siBas = bandera("puc_bp");
    l.siBco = bandera("puc_tipo_banco");
    // The type tells whether the document row exists. The due date is tested apart because a row
    // may hold none; it then stays empty here and becomes the zero date when the work row is
    // written.
    if (!rs["ldoc_tipdoc"].isNull()) {
      l.docTipo = rs["ldoc_tipdoc"].str();
      l.docNum = rs["ldoc_num"].str();
      if (!rs["ldoc_vence"].isNull()) l.docVence = rs["ldoc_vence"].str();
    }
    if (!rs["lbas_base"].isNull()) {
      l.base = rs["lbas_base"].decimal();
      l.porcentaje = rs["lbas_por"].decimal();
    }
    if (!rs["lbco_tipo"].isNull()) {
      l.bcoTipo = rs["lbco_tipo"].str();
      l.bcoNum = rs["lbco_num"].str();
      if (!rs["lbco_fec"].isNull()) l.bcoFec = rs["lbco_fec"].str();
    }
    // Says whether the account asks for a third party, not whether the line has one: the stored id
    // is read into tercero either way.
    l.conTercero = !rs["puc_ter"].isNull() && rs["puc_ter"].int64() != 0;
    lineas.push_back(std::move(l));
  }
  return lineas;
}

// `tipo` must come without trailing blanks, since it is compared with the first five characters of
// each entry after theirs are trimmed.
bool CapturaTesoreria::elegirTipoGuardado(const std::string& tipo) {
  auto& com = combo("CboCom");
  // The selection is cleared first, so a type the list lacks leaves nothing chosen rather than the
  // previous type.
  com.setListIndex(-1);
  for (int i = 0; i < com.listCount(); ++i)
    if (sinBlancosFinales(com.code(i).substr(0, 5)) == tipo) {
      com.setListIndex(i);
      return true;
    }
  return false;
}

// `cab` must stand on a row. The flag and id set here steer the later save: leerCabecera sends the
// stored id and asks for no automatic number, and the save runs without a token.
void CapturaTesoreria::mostrarCabeceraGuardada(long long id, data::Recordset& cab) {
  cambio_ = true;
  movId_ = id;
  movFecha_ = static_cast<int>(cab["f"].int64());
  fecha_ = movFecha_;
  text("TxtNum").setText(sinBlancosFinales(cab["mov_num"].str()));
  // The date is split by its digits: 20240315 gives year 2024, month 20240315 / 100 % 100 = 3 and
  // day 15, the month and day without a leading zero.
  text("TXTANO").setText(std::to_string(fecha_ / 10000));
  text("TXTMES").setText(std::to_string(fecha_ / 100 % 100));
  text("TXTDIA").setText(std::to_string(fecha_ % 100));
  // Only the last 14 digits of the payer's id are shown, the same cut leerCabecera makes on
  // saving: 100000900123456 becomes 900123456.
  text("TxtRecDe").setValue(Decimal(cab["mov_ter_id"].int64() % 100000000000000LL));
  label("LblNomRecDe").setCaption(cab["TER_NOMBRE"].isNull() ? "" : cab["TER_NOMBRE"].str());
  text("TxtElaboro").setText(cab["mov_elaboro"].str());
  text("TxtReviso").setText(cab["mov_reviso"].str());
  text("TxtAprobo").setText(cab["mov_aprobo"].str());
}

// The number comes from TxtNum and the date from fecha_, not from parameters, so
// mostrarCabeceraGuardada has to run first.
long long CapturaTesoreria::insertarCabeceraGuardada(long long id, int ano,
                                                     const std::string& tipo) {
  conexion_.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_mov_id, "
      "tmp_mov_ano, tmp_comp, tmp_numero, tmp_fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {static_cast<long long>(linkageEmpresa().codigo.value()), std::string(modulo_),
       linkageUsuario().usuario.trimmed(), id, static_cast<long long>(ano), tipo,
       sinBlancosFinales(text("TxtNum").text()), rdc::fechaTexto(fecha_)});
  // The identity is the connection's last one, so no other insert may come between the two calls.
  return static_cast<long long>(conexion_.lastIdentity());
}

// `captura` is the id insertarCabeceraGuardada returned. The third party and the debit come from
// the caller, while the credit and the rest come from `l`; its stored line id goes into
// tmp_id_ldet, which ties the work row to the line it came from.
long long CapturaTesoreria::insertarLineaGuardada(long long captura, long long id,
                                                  const LineaGuardada& l,
                                                  const std::string& tipoReg, long long nit,
                                                  const Decimal& debito) {
  // The values must keep the order of the column list. With cargadaSinBanco_ only the bank flag is
  // written as 0; the bank type, number and date are still stored.
  conexion_.execute(
      "INSERT INTO tmp_detalle (tmp_id, tmp_id_lcab, tmp_id_ldet, tmp_tip_reg, tmp_cta, "
      "tmp_nit, tmp_suc, tmp_cen, tmp_proy, tmp_comenta, tmp_debito, tmp_credito, "
      "tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num, tmp_doc_fec, tmp_si_lbas, tmp_bas_base, "
      "tmp_bas_por, tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {captura,
       id,
       l.lmov,
       tipoReg,
       l.cuenta,
       nit,
       l.sucursal,
       l.centro,
       l.proyecto,
       l.concepto,
       debito,
       l.credito,
       l.siDoc,
       l.docTipo,
       l.docNum,
       fechaOCero(l.docVence),
       l.siBas,
       l.base,
       l.porcentaje,
       cargadaSinBanco_ ? 0 : l.siBco,
       l.bcoTipo,
       l.bcoNum,
       fechaOCero(l.bcoFec)});
  return static_cast<long long>(conexion_.lastIdentity());
}

int CapturaTesoreria::mostrarLineaGuardada(const LineaGuardada& l, const Decimal& valor,
                                           long long idDet) {
  auto& g = grid("TABMOV");
  // The row count includes the heading, so the old count is the index of the new row: a grid with
  // only its heading has 1 row and the first line goes to row 1.
  const int r = g.rows();
  g.setRows(r + 1);
  g.setRow(r);
  LineaPanel p;
  p.cuenta = l.cuenta;
  p.tercero = l.tercero;
  p.sucursal = l.sucursal;
  p.centro = l.centro;
  p.proyecto = l.proyecto;
  p.concepto = l.concepto;
  p.tipoDoc = l.docTipo;
  p.numDoc = l.docNum;
  p.valor = valor;
  p.base = l.base;
  p.porcentaje = l.porcentaje;
  p.siDoc = l.siDoc;
  p.siBas = l.siBas;
  mostrarEnGrid(r, p, l.conTercero, l.siBco);
  // Has to follow mostrarEnGrid, which fills the row, because it replaces the base text in column
  // 7.
  if (baseCargadaSinPesos_) g.setTextMatrix(r, 7, rdc::montoEditado(p.base, false));
  // mostrarEnGrid leaves both ids out, so they are set here: column 11 leads to the work row,
  // column 15 to the stored line.
  g.setValue(r, 11, Decimal(idDet));
  g.setValue(r, 15, Decimal(l.lmov));
  // Each loaded line overwrites this one, so after the load Ctrl+V copies from the last line.
  anterior_ = {p.cuenta, p.sucursal, p.centro, p.proyecto, p.concepto, p.tercero, p.valor};
  // The form keeps the last line loaded: a changed line takes its bank data.
  bancoCuenta_ = l.siBco;
  // The assignment gives the optional a value even when the line's bank type is blank, so from
  // here on it counts as a working field.
  tipoBanco_ = l.bcoTipo;
  numeroBanco_ = l.bcoNum;
  fechaBanco_ = fechaOCero(l.bcoFec);
  return r;
}

// Expects a fresh `r`, as the removed line ids are appended to those it holds. `fecha` is the
// posting date, which may differ from the stored one passed along in fechaOriginal.
void CapturaTesoreria::leerCabecera(ReciboCaptura& r, int fecha) {
  r.origen = modulo_;
  r.tmpId = temporal();
  r.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  r.usuario = linkageUsuario().usuario.trimmed();
  r.tipo = sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5));
  r.numero = sinBlancosFinales(text("TxtNum").text().substr(0, 18));
  // A changed voucher keeps its number, so the automatic numbering box counts only for a new one,
  // whose id is sent as 0.
  r.numerar = !cambio_ && check("ChkNumAuto").value() == 1;
  r.fecha = fecha;
  r.id = cambio_ ? static_cast<std::uint32_t>(movId_) : 0;
  r.fechaOriginal = movFecha_;
  // Sign and decimals are dropped before the cut to 14 digits: -900123456.7 is sent as 900123456.
  r.pagador = static_cast<std::uint64_t>(text("TxtRecDe").value().abs().truncate(0).toInt64() %
                                         100000000000000LL);
  r.elaboro = common::primeros(text("TxtElaboro").text(), 20);
  r.reviso = common::primeros(text("TxtReviso").text(), 20);
  r.aprobo = common::primeros(text("TxtAprobo").text(), 20);
  // A blank entry reads as 0.
  const auto& borrar = list("LstBorrar");
  // The leading "0" keeps std::stoll from throwing on a blank entry; it reads in base 10, so "015"
  // is still 15.
  for (int i = 0; i < borrar.listCount(); ++i)
    if (const long long l = std::stoll("0" + sinBlancosFinales(borrar.list(i))); l != 0)
      r.quitadas.push_back(static_cast<std::uint32_t>(l));
}

// The heading row is not counted as a line.
bool CapturaTesoreria::sinLineas() {
  if (grid("TABMOV").rows() - 1 > 0) return false;
  msgBox("La grilla debe contener al menos un registro", "Teskal - Valida Registro", mb::kCritical);
  return true;
}

// A retry after a save whose answer was lost finds the voucher by its token
// instead of posting it (and a cheque) twice.
void CapturaTesoreria::tokenDelIntento(ReciboCaptura& r) {
  // A change already names its voucher by id and takes no token. For a new one leerCabecera must
  // have filled the company and date first.
  if (cambio_) return;
  // If the date moves to another year between tries, say 2024 to 2025, the record is rebuilt for
  // 2025 but the token itself is kept.
  if (intento_.token.empty() || intento_.ano != r.fecha / 10000)
    intento_ = {common::kTokenComprobante, r.empresa, r.fecha / 10000,
                intento_.token.empty() ? common::nuevoTokenGrabacion() : intento_.token};
  r.token = intento_.token;
}

// A failure is told and ends the save with CMD-SALVAR left as it is (the
// menu saves again); a refusal enables it again. A number the counter gave that the year
// already holds is asked about: Yes posts it again, No stops as the number
// check does, CMD-SALVAR enabled.
bool CapturaTesoreria::ejecutarGrabacion(ReciboCaptura& r,
                                         const std::function<void(data::Transaction&)>& trabajo,
                                         common::GrabadoConToken& hecho) {
  // The step being run is noted in contexto_, so a database failure below is told under it. The
  // callback holds `this`, so `r` must not be used after the form is gone.
  r.paso = [this](const char* paso) { contexto_ = paso; };
  // Only a Yes to the repeated number goes round again, so `trabajo` may run more than once and
  // must be able to start over from `r`.
  for (;;) {
    try {
      // `hecho` is filled only for a new voucher; a change leaves it as the caller passed it.
      if (cambio_)
        data::runUnitOfWork(conexion_, trabajo);
      else
        hecho = common::grabarConToken(conexion_, intento_, trabajo);
      return true;
    } catch (const NumeroExistente& e) {
      // By the time the user is asked, the exception has already left the unit of work, so the
      // answer is not awaited inside it.
      if (msgBox("El Tipo y Número de comprobante ya existe en el año de proceso con fecha " +
                     e.fecha + ". Desea Continuar ? ",
                 "Teskal - Valida Comprobante", mb::kQuestion | mb::kYesNo) == mb::kYes) {
        r.numeroRepetido = true;
        continue;
      }
      button("CMD-SALVAR").setEnabled(true);
    } catch (const common::ComprobanteRechazado& e) {
      // Refused before anything stays written: the user corrects and saves again.
      msgBox(e.what(), kTituloComprobante, mb::kCritical);
      button("CMD-SALVAR").setEnabled(true);
    } catch (const data::DbError& e) {
      // intento_ is left untouched, so the next try goes out under the same token.
      reportarFalla(contexto_.c_str(), e);
    }
    return false;
  }
}

bool CapturaTesoreria::terminarGrabacion(const common::ComprobanteGrabado& g,
                                         const std::string& tipo, bool avisar,
                                         const char* preguntaImprimir) {
  if (avisar)
    msgBox(common::mensajeQuedoGuardado(tipo, g.numero), kTituloComprobante, mb::kInformation);
  // Cleared only after a stored save: with the old token the next new voucher would be taken for
  // this one and not posted.
  intento_ = {};
  // The number may have been given during the save, so the box takes it from the result.
  text("TxtNum").setText(g.numero);
  return msgBox(preguntaImprimir, "Teskal - Impresión de Documentos", mb::kQuestion | mb::kYesNo) ==
         mb::kYes;
}

}  // namespace teskal::treasury
