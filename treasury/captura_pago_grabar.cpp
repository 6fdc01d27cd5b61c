// The save of a disbursement or a payable and the loader of a stored one.
// The save posts the work rows with the form's counterpart line in one
// transaction through grabarRecibo; the loader turns a stored voucher back
// into work rows that keep the stored line ids, its counterpart line kept
// aside in txtdetcab. Both refuse before they write.
#include <vector>

#include "common/comprobante_contable.h"
#include "common/imprimir_documento.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "common/token_grabacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "treasury/captura_pago.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/grabar_recibo.h"
#include "treasury/textos_impresion.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr const char* kTituloComprobante = "Teskal - Valida Comprobante";

}  // namespace

void CapturaPago::ACTUALIZAR_TABLAS() {
  auto reintentar = [this] { button("CMD-SALVAR").setEnabled(true); };
  if (edicion_ != 0) {
    msgBox("Termine la modificación del registro abierto antes de actualizar las tablas",
           kTituloComprobante, mb::kCritical);
    return reintentar();
  }
  if (grid("TABMOV").rows() - 1 <= 0) {
    msgBox("La grilla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return reintentar();
  }
  const int fecha = fechaCaptura();

  ReciboCaptura r;
  r.origen = modulo_;
  r.tmpId = temporal();
  r.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  r.usuario = linkageUsuario().usuario.trimmed();
  r.tipo = sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5));
  r.numero = sinBlancosFinales(text("TxtNum").text().substr(0, 18));
  r.numerar = !cambio_ && check("ChkNumAuto").value() == 1;
  r.fecha = fecha;
  r.id = cambio_ ? static_cast<std::uint32_t>(movId_) : 0;
  r.fechaOriginal = movFecha_;
  r.pagador = static_cast<std::uint64_t>(text("TxtRecDe").value().abs().truncate(0).toInt64() %
                                         100000000000000LL);
  r.elaboro = common::primeros(text("TxtElaboro").text(), 20);
  r.reviso = common::primeros(text("TxtReviso").text(), 20);
  r.aprobo = common::primeros(text("TxtAprobo").text(), 20);
  if (!contrapartida(r)) return reintentar();
  r.contrapartida->id =
      static_cast<std::uint32_t>(std::stoll("0" + sinBlancosFinales(label("txtdetcab").caption())));
  r.contrapartida->tipoLinea = "pag";
  if (fecha == 0) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    return reintentar();
  }
  if (!cambio_ && !VALIDA_EXISTE_NUMERO()) return reintentar();
  fecha_ = fecha;
  const auto& borrar = list("LstBorrar");
  for (int i = 0; i < borrar.listCount(); ++i)
    if (const long long id = std::stoll("0" + sinBlancosFinales(borrar.list(i))); id != 0)
      r.quitadas.push_back(static_cast<std::uint32_t>(id));

  // A new voucher carries its capture's token, the same for every try: a
  // retry after a save whose answer was lost finds it instead of posting it
  // (and a cheque) twice.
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
    trasGrabar(tx, r);
  };
  try {
    if (cambio_)
      data::runUnitOfWork(conexion_, trabajo);
    else
      hecho = common::grabarConToken(conexion_, intento_, trabajo);
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloComprobante, mb::kCritical);
    return reintentar();
  } catch (const data::DbError& e) {
    reportarFalla("ACTUALIZAR-TABLAS", e);
    return reintentar();
  }
  if (hecho.antes) grabado = {.id = hecho.id, .numero = hecho.numero, .lineas = {}};
  if (hecho.antes || hecho.trasPerdida)
    msgBox(common::mensajeQuedoGuardado(r.tipo, grabado.numero), kTituloComprobante,
           mb::kInformation);
  intento_ = {};
  text("TxtTmpId").setText("0");
  text("TxtNum").setText(grabado.numero);
  if (msgBox(textos_.preguntaImprimir, "Teskal - Impresión de Documentos",
             mb::kQuestion | mb::kYesNo) == mb::kYes)
    common::imprimirComprobante(textos_.impresion, linkageEmpresa().codigo.value(), r.tipo,
                                grabado.numero, static_cast<unsigned long long>(fecha),
                                static_cast<unsigned long long>(grabado.id), kTextosImpresion);
  close();
}

// A stored voucher of this form's module as work rows; its counterpart line
// fills the general box. A voucher that cannot be shown as it was saved is
// told and closes the form before anything is written.
void CapturaPago::MODIFICAR_MOVIMIENTO() {
  const long long id = static_cast<long long>(linkageFrmmovtes().id.value());
  const int ano = fecha_ / 10000;
  const long long empresa = linkageEmpresa().codigo.value();
  auto cerrarCon = [this](const std::string& mensaje) {
    if (!mensaje.empty()) msgBox(mensaje, kTituloComprobante, mb::kCritical);
    montando_ = false;
    eliminarTemporal(*this, conexion_, temporal());
    close();
  };
  try {
    data::Recordset cab(
        conexion_,
        data::substituteYear("SELECT c.mov_origen, c.mov_tipo, c.mov_num, "
                             "DATE_FORMAT(c.mov_fec, '%Y%m%d') AS f, c.mov_ter_id, t.TER_NOMBRE, "
                             "c.mov_concepto, c.mov_elaboro, c.mov_reviso, c.mov_aprobo FROM "
                             "movctb_cab_YYYY c LEFT JOIN vterceros t ON t.TER_NIT = c.mov_ter_id "
                             "WHERE c.id = ? AND c.empresa = ?",
                             ano),
        {id, empresa});
    if (cab.eof()) return cerrarCon(textos_.noExiste);
    if (sinBlancosFinales(cab["mov_origen"].str()) != modulo_) return cerrarCon(textos_.otroOrigen);
    const std::string tipo = sinBlancosFinales(cab["mov_tipo"].str());
    auto& com = combo("CboCom");
    com.setListIndex(-1);
    for (int i = 0; i < com.listCount(); ++i)
      if (sinBlancosFinales(com.code(i).substr(0, 5)) == tipo) com.setListIndex(i);
    if (com.listIndex() < 0)
      return cerrarCon("El tipo de comprobante " + tipo + textos_.tipoNoOfrecido);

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
    std::vector<LineaGuardada> lineas;
    const LineaGuardada* k = nullptr;
    for (; !rs.eof(); rs.moveNext()) {
      LineaGuardada l;
      l.lmov = rs["lmov_id"].int64();
      l.tipoLinea = sinBlancosFinales(rs["lmov_tiplin"].str());
      l.cuenta = sinBlancosFinales(rs["lmov_cta"].str());
      l.tercero = rs["lmov_ter"].int64();
      l.sucursal = rs["lmov_suc"].str();
      l.centro = rs["lmov_cen"].str();
      l.proyecto = rs["lmov_proy"].str();
      l.concepto = rs["lmov_concepto"].str();
      l.debito = rs["lmov_debito"].decimal();
      l.credito = rs["lmov_credito"].decimal();
      l.siDoc = rs["ldoc_tipdoc"].isNull() ? 0 : 1;
      l.siBas = rs["lbas_base"].isNull() ? 0 : 1;
      l.siBco = rs["lbco_tipo"].isNull() ? 0 : 1;
      if (l.siDoc) {
        l.docTipo = rs["ldoc_tipdoc"].str();
        l.docNum = rs["ldoc_num"].str();
        if (!rs["ldoc_vence"].isNull()) l.docVence = rs["ldoc_vence"].str();
      }
      if (l.siBas) {
        l.base = rs["lbas_base"].decimal();
        l.porcentaje = rs["lbas_por"].decimal();
      }
      if (l.siBco) {
        l.bcoTipo = rs["lbco_tipo"].str();
        l.bcoNum = rs["lbco_num"].str();
        if (!rs["lbco_fec"].isNull()) l.bcoFec = rs["lbco_fec"].str();
      }
      l.conTercero = !rs["puc_ter"].isNull() && rs["puc_ter"].int64() != 0;
      lineas.push_back(std::move(l));
    }
    for (const auto& l : lineas)
      if (l.tipoLinea == "pag") {
        k = &l;
        break;
      }
    if (!k) return cerrarCon(textos_.sinContrapartida);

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
    text("TxtElaboro").setText(cab["mov_elaboro"].str());
    text("TxtReviso").setText(cab["mov_reviso"].str());
    text("TxtAprobo").setText(cab["mov_aprobo"].str());
    if (!mostrarContrapartida(*k, cab["mov_concepto"].str()))
      return cerrarCon(textos_.cuentaNoOfrecida);
    label("txtdetcab").setCaption(std::to_string(k->lmov));

    auto& g = grid("TABMOV");
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute(
          "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_mov_id, "
          "tmp_mov_ano, tmp_comp, tmp_numero, tmp_fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {empresa, std::string(modulo_), linkageUsuario().usuario.trimmed(), id,
           static_cast<long long>(ano), tipo, sinBlancosFinales(text("TxtNum").text()),
           rdc::fechaTexto(fecha_)});
      text("TxtTmpId").setText(std::to_string(conexion_.lastIdentity()));
      for (const auto& l : lineas) {
        if (l.tipoLinea == "pag") continue;
        conexion_.execute(
            "INSERT INTO tmp_detalle (tmp_id, tmp_id_lcab, tmp_id_ldet, tmp_tip_reg, tmp_cta, "
            "tmp_nit, tmp_suc, tmp_cen, tmp_proy, tmp_comenta, tmp_debito, tmp_credito, "
            "tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num, tmp_doc_fec, tmp_si_lbas, tmp_bas_base, "
            "tmp_bas_por, tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
            "VALUES (?, ?, ?, 'det', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''), ?, ?, ?, ?, "
            "?, ?, NULLIF(?, ''))",
            {temporal(), id,         l.lmov,     l.cuenta, l.tercero, l.sucursal,
             l.centro,   l.proyecto, l.concepto, l.debito, l.credito, l.siDoc,
             l.docTipo,  l.docNum,   l.docVence, l.siBas,  l.base,    l.porcentaje,
             l.siBco,    l.bcoTipo,  l.bcoNum,   l.bcoFec});
        const long long idDet = static_cast<long long>(conexion_.lastIdentity());
        const int r = g.rows();
        g.setRows(r + 1);
        LineaPanel p;
        p.cuenta = l.cuenta;
        p.tercero = l.tercero;
        p.sucursal = l.sucursal;
        p.centro = l.centro;
        p.proyecto = l.proyecto;
        p.concepto = l.concepto;
        p.tipoDoc = l.docTipo;
        p.numDoc = l.docNum;
        p.valor = l.debito - l.credito;
        p.base = l.base;
        p.porcentaje = l.porcentaje;
        p.siDoc = l.siDoc;
        p.siBas = l.siBas;
        mostrarEnGrid(r, p, l.conTercero, l.siBco);
        g.setValue(r, 11, Decimal(idDet));
        g.setValue(r, 15, Decimal(l.lmov));
        anterior_ = {p.cuenta, p.sucursal, p.centro, p.proyecto, p.concepto, p.tercero, p.valor};
        fila_ = r;
      }
    });
  } catch (const std::exception& e) {
    reportarFalla("MODIFICAR-MOVIMIENTO", e);
    return cerrarCon({});
  }
  combo("CboCom").setEnabled(false);
  text("TxtNum").setEnabled(false);
  montando_ = false;
  causacion();
  setFocus(&text("TxtRecDe"));
}

}  // namespace teskal::treasury
