// The disbursement's save and the loader of a stored one. The save posts the
// work rows with the bank line in one transaction through grabarRecibo, and a
// new voucher's cheque moves the account's next cheque; the loader turns a
// stored voucher back into work rows that keep the stored line ids, its bank
// line kept aside in txtdetcab.
#include <vector>

#include "common/comprobante_contable.h"
#include "common/db_error_message.h"
#include "common/imprimir_documento.h"
#include "common/origenes.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "common/token_grabacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "treasury/frmcde.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/grabar_recibo.h"
#include "treasury/textos_impresion.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr const char* kTituloEgreso = "Teskal - Valida Comprobante";

}  // namespace

void avanzarCheque(data::Transaction& tx, std::uint32_t empresa, int ano, const std::string& cuenta,
                   long long cheque) {
  if (cheque <= 0) return;
  data::Connection& conn = tx.connection();
  data::Recordset rs(conn,
                     "SELECT puc_proxcheque FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
                     "puc_cod = RPAD(?, 20, '0') FOR UPDATE",
                     {static_cast<long long>(empresa), static_cast<long long>(ano), cuenta});
  if (rs.eof()) return;
  conn.execute(
      "UPDATE mae_puc SET puc_proxcheque = GREATEST(IFNULL(puc_proxcheque, 0), ?) WHERE "
      "empresa = ? AND puc_ano = ? AND puc_cod = RPAD(?, 20, '0')",
      {cheque + 1, static_cast<long long>(empresa), static_cast<long long>(ano), cuenta});
}

void FRMCDE::ACTUALIZAR_TABLAS() {
  auto reintentar = [this] { button("CMD-SALVAR").setEnabled(true); };
  if (edicion_ != 0) {
    msgBox("Termine la modificación del registro abierto antes de actualizar las tablas",
           kTituloEgreso, mb::kCritical);
    return reintentar();
  }
  if (grid("TABMOV").rows() - 1 <= 0) {
    msgBox("La grilla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return reintentar();
  }
  const std::string banco = rdc::cuentaDeItem(combo("CboBanco").text());
  if (combo("CboBanco").listIndex() < 0 || banco.empty()) {
    msgBox("Debe seleccionar la cuenta de banco o caja del pago", kTituloEgreso, mb::kCritical);
    return reintentar();
  }
  const int fecha = fechaCaptura();
  if (fecha == 0) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    return reintentar();
  }
  if (!cambio_ && !VALIDA_EXISTE_NUMERO()) return reintentar();
  fecha_ = fecha;

  ReciboCaptura r;
  r.origen = common::origen::kEgresos;
  r.tmpId = temporal();
  r.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  r.usuario = linkageUsuario().usuario.trimmed();
  r.tipo = sinBlancosFinales(combo("CboCom").text().substr(0, 5));
  r.numero = sinBlancosFinales(text("TxtNum").text().substr(0, 18));
  r.numerar = !cambio_ && check("ChkNumAuto").value() == 1;
  r.fecha = fecha;
  r.id = cambio_ ? static_cast<std::uint32_t>(movId_) : 0;
  r.fechaOriginal = movFecha_;
  r.pagador = static_cast<std::uint64_t>(text("TxtRecDe").value().abs().truncate(0).toInt64() %
                                         100000000000000LL);
  r.concepto = common::primeros(text("Txtpaguesea").text(), 100);
  r.elaboro = common::primeros(text("TxtElaboro").text(), 20);
  r.reviso = common::primeros(text("TxtReviso").text(), 20);
  r.aprobo = common::primeros(text("TxtAprobo").text(), 20);
  const long long cheque = text("TxtChq").value().abs().truncate(0).toInt64();
  common::LineaComprobante k;
  k.id =
      static_cast<std::uint32_t>(std::stoll("0" + sinBlancosFinales(label("txtdetcab").caption())));
  k.tipoLinea = "pag";
  k.cuenta = banco;
  k.tercero = r.pagador;
  k.concepto = r.concepto;
  k.banco =
      common::DatosBanco{r.tipo, std::to_string(cheque), fechaDeTexto(text("txtFecChq").text()),
                         common::primeros(text("Txtpaguesea").text(), 100)};
  r.contrapartida = k;
  const auto& borrar = list("LstBorrar");
  for (int i = 0; i < borrar.listCount(); ++i)
    if (const long long id = std::stoll("0" + sinBlancosFinales(borrar.list(i))); id != 0)
      r.quitadas.push_back(static_cast<std::uint32_t>(id));

  // A new voucher carries its capture's token, the same for every try: a
  // retry after a save whose answer was lost finds it instead of posting it
  // (and its cheque) twice.
  if (!cambio_) {
    if (intento_.token.empty() || intento_.ano != fecha / 10000)
      intento_ = {common::kTokenComprobante, r.empresa, fecha / 10000,
                  intento_.token.empty() ? common::nuevoTokenGrabacion() : intento_.token};
    r.token = intento_.token;
  }
  common::ComprobanteGrabado grabado;
  common::GrabadoConToken hecho;
  const auto trabajo = [&](data::Transaction& tx) {
    grabado = grabarRecibo(tx, r);
    if (!cambio_) avanzarCheque(tx, r.empresa, fecha / 10000, banco, cheque);
  };
  try {
    if (cambio_)
      data::runUnitOfWork(conexion_, trabajo);
    else
      hecho = common::grabarConToken(conexion_, intento_, trabajo);
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloEgreso, mb::kCritical);
    return reintentar();
  } catch (const data::DbError& e) {
    reportarFalla("ACTUALIZAR-TABLAS", e);
    return reintentar();
  }
  if (hecho.antes) grabado = {.id = hecho.id, .numero = hecho.numero, .lineas = {}};
  if (hecho.antes || hecho.trasPerdida)
    msgBox(common::mensajeQuedoGuardado(r.tipo, grabado.numero), kTituloEgreso, mb::kInformation);
  intento_ = {};
  text("TxtTmpId").setText("0");
  text("TxtNum").setText(grabado.numero);
  if (msgBox("Desea Ver/Imprimir el Comprobante ? ", "Teskal - Impresión de Documentos",
             mb::kQuestion | mb::kYesNo) == mb::kYes)
    common::imprimirComprobante("IMPMOVCDE", linkageEmpresa().codigo.value(), r.tipo,
                                grabado.numero, static_cast<unsigned long long>(fecha),
                                static_cast<unsigned long long>(grabado.id), kTextosImpresion);
  close();
}

// A stored disbursement as work rows; its bank line fills the header's bank
// fields. A voucher that cannot be shown as it was saved closes the form.
void FRMCDE::MODIFICAR_MOVIMIENTO() {
  const long long id = static_cast<long long>(linkageFrmmovtes().id.value());
  const int ano = fecha_ / 10000;
  const long long empresa = linkageEmpresa().codigo.value();
  auto cerrarCon = [this](const std::string& mensaje) {
    if (!mensaje.empty()) msgBox(mensaje, kTituloEgreso, mb::kCritical);
    montando_ = false;
    eliminarTemporal(*this, conexion_, temporal());
    close();
  };
  try {
    data::Recordset cab(
        conexion_,
        data::substituteYear("SELECT c.mov_tipo, c.mov_num, DATE_FORMAT(c.mov_fec, '%Y%m%d') AS f, "
                             "c.mov_ter_id, t.TER_NOMBRE, c.mov_concepto, c.mov_elaboro, "
                             "c.mov_reviso, c.mov_aprobo FROM movctb_cab_YYYY c LEFT JOIN "
                             "vterceros t ON t.TER_NIT = c.mov_ter_id WHERE c.id = ? AND "
                             "c.empresa = ? AND c.mov_origen = 'cde'",
                             ano),
        {id, empresa});
    if (cab.eof()) return cerrarCon("No existe el comprobante de egreso que se va a modificar");
    const std::string tipo = sinBlancosFinales(cab["mov_tipo"].str());
    auto& com = combo("CboCom");
    com.setListIndex(-1);
    for (int i = 0; i < com.listCount(); ++i)
      if (sinBlancosFinales(com.list(i).substr(0, 5)) == tipo) com.setListIndex(i);
    if (com.listIndex() < 0)
      return cerrarCon("El tipo de comprobante " + tipo + " no está disponible para egresos");
    cambio_ = true;
    movId_ = id;
    movFecha_ = static_cast<int>(cab["f"].int64());
    fecha_ = movFecha_;
    text("TxtNum").setText(sinBlancosFinales(cab["mov_num"].str()));
    text("TXTANO").setText(std::to_string(fecha_ / 10000));
    text("TXTMES").setText(std::to_string(fecha_ / 100 % 100));
    text("TXTDIA").setText(std::to_string(fecha_ % 100));
    for (const char* c : {"TXTANO", "TXTMES", "TXTDIA"}) text(c).setEnabled(false);
    text("TxtRecDe").setValue(Decimal(cab["mov_ter_id"].int64() % 100000000000000LL));
    label("LblNomRecDe").setCaption(cab["TER_NOMBRE"].isNull() ? "" : cab["TER_NOMBRE"].str());
    text("Txtpaguesea").setText(cab["mov_concepto"].str());
    text("TxtElaboro").setText(cab["mov_elaboro"].str());
    text("TxtReviso").setText(cab["mov_reviso"].str());
    text("TxtAprobo").setText(cab["mov_aprobo"].str());

    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT d.lmov_id, d.lmov_tiplin, d.lmov_cta, p.puc_ter, d.lmov_ter, d.lmov_suc, "
            "d.lmov_cen, d.lmov_proy, d.lmov_concepto, d.lmov_debito, d.lmov_credito, "
            "o.ldoc_tipdoc, o.ldoc_num, DATE_FORMAT(o.ldoc_vence, '%Y/%m/%d') AS ldoc_vence, "
            "b.lbas_base, b.lbas_por, k.lbco_tipo, k.lbco_num, "
            "DATE_FORMAT(k.lbco_fec, '%Y/%m/%d') AS lbco_fec FROM movctb_det_YYYY d "
            "LEFT JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
            "LEFT JOIN movctb_bas_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id "
            "LEFT JOIN movctb_bco_YYYY k ON k.mov_id = d.mov_id AND k.lmov_id = d.lmov_id "
            "LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? AND "
            "p.puc_cod = RPAD(d.lmov_cta, 20, '0') WHERE d.mov_id = ? "
            "ORDER BY d.lmov_orden, d.lmov_id",
            ano),
        {empresa, static_cast<long long>(ano), id});
    bool conBanco = false;
    auto& g = grid("TABMOV");
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute(
          "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_mov_id, "
          "tmp_mov_ano, tmp_comp, tmp_numero, tmp_fecha) VALUES (?, 'cde', ?, ?, ?, ?, ?, ?)",
          {empresa, linkageUsuario().usuario.trimmed(), id, static_cast<long long>(ano), tipo,
           sinBlancosFinales(text("TxtNum").text()), rdc::fechaTexto(fecha_)});
      text("TxtTmpId").setText(std::to_string(conexion_.lastIdentity()));
      for (; !rs.eof(); rs.moveNext()) {
        const long long lmov = rs["lmov_id"].int64();
        const std::string cuenta = sinBlancosFinales(rs["lmov_cta"].str());
        if (sinBlancosFinales(rs["lmov_tiplin"].str()) == "pag") {
          conBanco = true;
          label("txtdetcab").setCaption(std::to_string(lmov));
          auto& bancos = combo("CboBanco");
          bancos.setListIndex(-1);
          for (int i = 0; i < bancos.listCount(); ++i)
            if (rdc::cuentaDeItem(bancos.list(i)) == cuenta) bancos.setListIndex(i);
          if (!rs["lbco_num"].isNull())
            text("TxtChq").setValue(
                Decimal(std::stoll("0" + sinBlancosFinales(rs["lbco_num"].str()))));
          if (!rs["lbco_fec"].isNull()) text("txtFecChq").setText(rs["lbco_fec"].str());
          continue;
        }
        const Decimal debito = rs["lmov_debito"].decimal();
        const Decimal credito = rs["lmov_credito"].decimal();
        const int siDoc = rs["ldoc_tipdoc"].isNull() ? 0 : 1;
        const int siBas = rs["lbas_base"].isNull() ? 0 : 1;
        const int siBco = rs["lbco_tipo"].isNull() ? 0 : 1;
        const std::string docTipo = siDoc ? rs["ldoc_tipdoc"].str() : "";
        const std::string docNum = siDoc ? rs["ldoc_num"].str() : "";
        const Decimal base = siBas ? rs["lbas_base"].decimal() : Decimal();
        const Decimal por = siBas ? rs["lbas_por"].decimal() : Decimal();
        conexion_.execute(
            "INSERT INTO tmp_detalle (tmp_id, tmp_id_lcab, tmp_id_ldet, tmp_tip_reg, tmp_cta, "
            "tmp_nit, tmp_suc, tmp_cen, tmp_proy, tmp_comenta, tmp_debito, tmp_credito, "
            "tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num, tmp_doc_fec, tmp_si_lbas, tmp_bas_base, "
            "tmp_bas_por, tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
            "VALUES (?, ?, ?, 'det', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''), ?, ?, ?, ?, "
            "?, ?, NULLIF(?, ''))",
            {temporal(),
             id,
             lmov,
             cuenta,
             rs["lmov_ter"].int64(),
             rs["lmov_suc"].str(),
             rs["lmov_cen"].str(),
             rs["lmov_proy"].str(),
             rs["lmov_concepto"].str(),
             debito,
             credito,
             siDoc,
             docTipo,
             docNum,
             siDoc && !rs["ldoc_vence"].isNull() ? rs["ldoc_vence"].str() : std::string(),
             siBas,
             base,
             por,
             siBco,
             siBco ? rs["lbco_tipo"].str() : std::string(),
             siBco ? rs["lbco_num"].str() : std::string(),
             siBco && !rs["lbco_fec"].isNull() ? rs["lbco_fec"].str() : std::string()});
        const long long idDet = static_cast<long long>(conexion_.lastIdentity());
        const int r = g.rows();
        g.setRows(r + 1);
        const bool conTer = !rs["puc_ter"].isNull() && rs["puc_ter"].int64() != 0;
        LineaPanel p;
        p.cuenta = cuenta;
        p.tercero = rs["lmov_ter"].int64();
        p.sucursal = rs["lmov_suc"].str();
        p.centro = rs["lmov_cen"].str();
        p.proyecto = rs["lmov_proy"].str();
        p.concepto = rs["lmov_concepto"].str();
        p.tipoDoc = docTipo;
        p.numDoc = docNum;
        p.valor = debito - credito;
        p.base = base;
        p.porcentaje = por;
        p.siDoc = siDoc;
        p.siBas = siBas;
        mostrarEnGrid(r, p, conTer, siBco);
        g.setValue(r, 11, Decimal(idDet));
        g.setValue(r, 15, Decimal(lmov));
        fila_ = r;
      }
    });
    if (!conBanco) return cerrarCon("El comprobante de egreso no tiene línea de pago");
    if (combo("CboBanco").listIndex() < 0)
      return cerrarCon("La cuenta de pago del comprobante no está disponible");
  } catch (const std::exception& e) {
    reportarFalla("MODIFICAR-MOVIMIENTO", e);
    return cerrarCon({});
  }
  combo("CboCom").setEnabled(false);
  text("TxtNum").setEnabled(false);
  montando_ = false;
  causacion();
}

}  // namespace teskal::treasury
