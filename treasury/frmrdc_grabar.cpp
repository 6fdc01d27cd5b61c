// The receipt's save and the loader of a stored one. The save posts exactly
// the work rows it reads, balanced on those rows, in one transaction: the
// number from the type's locked counter, the voucher with its lines and side
// rows through the one voucher writer, the lines taken out, the work rows
// gone; then the print question and the close. The loader turns a stored
// receipt back into work rows that keep the stored line ids, so saving it
// unchanged writes the same rows again.
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/db_error_message.h"
#include "common/origenes.h"
#include "common/report_launcher.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/grabar_recibo.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr const char* kTituloComprobante = "Teskal - Valida Comprobante";

}  // namespace

int fechaDeTexto(const std::string& texto) {
  if (texto.size() < 10) return 0;
  try {
    const int f = std::stoi(texto.substr(0, 4)) * 10000 + std::stoi(texto.substr(5, 2)) * 100 +
                  std::stoi(texto.substr(8, 2));
    return f < 19000101 ? 0 : f;
  } catch (const std::exception&) {
    return 0;
  }
}

common::ComprobanteGrabado grabarRecibo(data::Transaction& tx, const ReciboCaptura& r) {
  data::Connection& conn = tx.connection();
  common::Comprobante c;
  c.empresa = r.empresa;
  c.origen = r.origen;
  c.tipo = r.tipo;
  c.fecha = r.fecha;
  c.id = r.id;
  c.fechaOriginal = r.fechaOriginal;
  c.usuario = r.usuario;
  c.tercero = r.pagador;
  c.concepto = r.concepto;
  c.elaboro = r.elaboro;
  c.reviso = r.reviso;
  c.aprobo = r.aprobo;
  c.quitadas = r.quitadas;
  c.token = r.token;

  data::Recordset rs(conn,
                     "SELECT tmp_id_ldet, tmp_tip_reg, tmp_cta, tmp_nit, tmp_suc, tmp_cen, "
                     "tmp_proy, tmp_comenta, tmp_debito, tmp_credito, tmp_doc_tipdoc, "
                     "tmp_doc_num, DATE_FORMAT(tmp_doc_fec, '%Y/%m/%d') AS doc_fec, "
                     "tmp_bas_base, tmp_bas_por, tmp_bco_tipo, tmp_bco_num, "
                     "DATE_FORMAT(tmp_bco_fec, '%Y/%m/%d') AS bco_fec, tmp_bco_beneficiario, "
                     "tmp_si_ldoc, tmp_si_lbas, tmp_si_lbco FROM vctb_tmpmov "
                     "WHERE tmp_id = ? ORDER BY tmp_id_det FOR UPDATE",
                     {r.tmpId});
  Decimal detalle, pagos;
  bool hayDetalle = false;
  for (; !rs.eof(); rs.moveNext()) {
    common::LineaComprobante l;
    const bool pago = sinBlancosFinales(rs["tmp_tip_reg"].str()) == "pag";
    l.id = static_cast<std::uint32_t>(rs["tmp_id_ldet"].int64());
    l.tipoLinea = pago ? "pag" : "det";
    l.cuenta = rs["tmp_cta"].str();
    l.tercero = static_cast<std::uint64_t>(rs["tmp_nit"].int64());
    l.sucursal = sinBlancosFinales(rs["tmp_suc"].str()).empty() ? r.sucursal : rs["tmp_suc"].str();
    l.centro = rs["tmp_cen"].str();
    l.proyecto = rs["tmp_proy"].str();
    l.concepto = rs["tmp_comenta"].str();
    const Decimal debito = rs["tmp_debito"].decimal();
    const Decimal credito = rs["tmp_credito"].decimal();
    l.debito = debito.abs();
    l.credito = credito.abs();
    if (pago) {
      // The payment's means rides in tmp_nit; its third party is the payer.
      l.formaPago = static_cast<int>(l.tercero);
      l.tercero = r.pagador;
      pagos += debito + credito;
    } else {
      hayDetalle = true;
      detalle += debito + credito;
    }
    if (rs["tmp_si_ldoc"].int64() != 0)
      l.documento = common::DocumentoControl{rs["tmp_doc_tipdoc"].str(), rs["tmp_doc_num"].str(),
                                             fechaDeTexto(rs["doc_fec"].str())};
    if (rs["tmp_si_lbas"].int64() != 0)
      l.base =
          common::BaseRetencion{rs["tmp_bas_base"].decimal().abs(), rs["tmp_bas_por"].decimal()};
    if (pago || rs["tmp_si_lbco"].int64() != 0)
      l.banco =
          common::DatosBanco{rs["tmp_bco_tipo"].str(), rs["tmp_bco_num"].str(),
                             fechaDeTexto(rs["bco_fec"].str()), rs["tmp_bco_beneficiario"].str()};
    c.lineas.push_back(std::move(l));
  }
  if (!hayDetalle)
    throw common::ComprobanteRechazado("La grilla debe contener al menos un registro");
  if (r.contrapartida) {
    // The counterpart carries what the rows posted leave open, on the other
    // side; its branch, centre and project are the last line's.
    common::LineaComprobante k = *r.contrapartida;
    Decimal debitos, creditos;
    for (const auto& l : c.lineas) {
      debitos += l.debito;
      creditos += l.credito;
    }
    const Decimal diferencia = debitos - creditos;
    k.debito = diferencia.isNegative() ? diferencia.abs() : Decimal();
    k.credito = diferencia.isNegative() ? Decimal() : diferencia;
    k.sucursal = c.lineas.back().sucursal;
    k.centro = c.lineas.back().centro;
    k.proyecto = c.lineas.back().proyecto;
    c.lineas.push_back(std::move(k));
  } else if (detalle != pagos) {
    throw common::ComprobanteRechazado(
        "La sumatoria de valores en detalle debe ser igual a los pagos recibidos");
  }

  c.numero = r.numero;
  if (r.numerar && sinBlancosFinales(c.numero).empty())
    c.numero = common::numerarComprobante(tx, r.empresa, r.tipo, r.fecha / 10000);
  // An advance's document is the voucher itself, and so is a document left
  // blank on a voucher with a counterpart (a payable's own); so is a
  // disbursement's bank document of the voucher's own type left without a
  // number.
  for (auto& l : c.lineas) {
    if (l.documento && (sinBlancosFinales(l.documento->tipo) == "ANTIC" ||
                        (r.contrapartida && sinBlancosFinales(l.documento->tipo).empty() &&
                         sinBlancosFinales(l.documento->numero).empty()))) {
      l.documento->tipo = r.tipo;
      l.documento->numero = c.numero;
    }
    if (r.contrapartida && l.banco && sinBlancosFinales(l.banco->tipo) == r.tipo &&
        sinBlancosFinales(l.banco->numero).empty())
      l.banco->numero = c.numero;
  }
  common::ComprobanteGrabado g = common::grabarComprobante(tx, c);
  conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {r.tmpId});
  return g;
}

void FRMRDC::ACTUALIZAR_TABLAS() {
  auto reintentar = [this] { button("CMD-SALVAR").setEnabled(true); };
  if (edicionMov_ != 0 || edicionPago_ != 0) {
    msgBox("Termine la modificación del registro abierto antes de actualizar las tablas",
           kTituloComprobante, mb::kCritical);
    return reintentar();
  }
  // The end of a stored save: its number shown, the printout offered.
  const auto guardado = [this](const common::ComprobanteGrabado& g, const std::string& tipo,
                               int fecha, bool avisar) {
    if (avisar)
      msgBox(common::mensajeQuedoGuardado(tipo, g.numero), kTituloComprobante, mb::kInformation);
    intento_ = {};
    text("TxtTmpId").setText("0");
    text("TxtNum").setText(g.numero);
    if (msgBox("Desea Ver/Imprimir el Comprobante ?", "Teskal - Impresión de Documentos",
               mb::kQuestion | mb::kYesNo) == mb::kYes)
      imprimirRecibo(g.id, tipo, g.numero, fecha);
    close();
  };
  // A try whose commit's answer was lost may have stored the receipt, its
  // work rows with it: looked up before the checks.
  if (!intento_.token.empty()) {
    std::optional<common::GrabadoConToken> antes;
    try {
      antes = common::buscarToken(conexion_, intento_);
    } catch (const data::DbError& e) {
      reportarFalla("ACTUALIZAR-TABLAS", e);
      return reintentar();
    }
    if (antes)
      return guardado({.id = antes->id, .numero = antes->numero, .lineas = {}}, tipoIntento_,
                      fechaIntento_, true);
  }
  if (grid("TABMOV").rows() - 1 <= 0) {
    msgBox("La grilla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return reintentar();
  }
  // A stored receipt keeps its own number: only a typed new one is asked about.
  if (!cambio_ && !VALIDA_EXISTE_NUMERO()) return reintentar();
  const int fecha = fechaCaptura();
  if (fecha == 0) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    return reintentar();
  }
  fecha_ = fecha;

  ReciboCaptura r;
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
  r.sucursal = sinBlancosFinales(text("TxtCCodSuc").text().substr(0, 5));
  r.concepto = common::primeros(text("TxtConcepto").text(), 100);
  r.elaboro = common::primeros(text("TxtElaboro").text(), 20);
  r.reviso = common::primeros(text("TxtReviso").text(), 20);
  r.aprobo = common::primeros(text("TxtAprobo").text(), 20);
  const auto& borrar = list("LstBorrar");
  for (int i = 0; i < borrar.listCount(); ++i) {
    std::string marca("0");  // a blank entry reads as 0
    marca += sinBlancosFinales(borrar.list(i));
    if (const long long id = std::stoll(marca); id != 0)
      r.quitadas.push_back(static_cast<std::uint32_t>(id));
  }
  // A new receipt carries its capture's token: a retry after a save whose
  // answer was lost finds it instead of posting it twice.
  if (!cambio_) {
    if (intento_.token.empty())
      intento_ = {common::kTokenComprobante, r.empresa, fecha / 10000,
                  common::nuevoTokenGrabacion()};
    intento_.ano = fecha / 10000;
    r.token = intento_.token;
    tipoIntento_ = r.tipo;
    fechaIntento_ = fecha;
  }
  common::ComprobanteGrabado grabado;
  common::GrabadoConToken hecho;
  const auto trabajo = [&](data::Transaction& tx) { grabado = grabarRecibo(tx, r); };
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
  guardado(grabado, r.tipo, fecha, hecho.antes || hecho.trasPerdida);
}

void FRMRDC::MODIFICAR_MOVIMIENTO() {
  const long long id = static_cast<long long>(linkageFrmmovtes().id.value());
  const int ano = fecha_ / 10000;
  const long long empresa = linkageEmpresa().codigo.value();
  struct Fila {
    std::string tiplin, cuenta, nombre, desc, suc, cen, proy, concepto, docTipo, docNum, docFec,
        bcoTipo, bcoNum, bcoFec;
    long long ter = 0, fpago = 0, lmovId = 0, idDet = 0;
    int conTer = 0, siDoc = 0, siBas = 0, siBco = 0;
    Decimal debito, credito, base, por;
  };
  std::vector<Fila> filas;
  long long captura = 0;
  try {
    data::Recordset cab(
        conexion_,
        data::substituteYear("SELECT c.mov_tipo, c.mov_num, DATE_FORMAT(c.mov_fec, '%Y%m%d') AS f, "
                             "c.mov_ter_id, t.TER_NOMBRE, c.mov_concepto, c.mov_elaboro, "
                             "c.mov_reviso, c.mov_aprobo FROM movctb_cab_YYYY c LEFT JOIN "
                             "vterceros t ON t.TER_NIT = c.mov_ter_id WHERE c.id = ? AND "
                             "c.empresa = ? AND c.mov_origen = 'rdc'",
                             ano),
        {id, empresa});
    if (cab.eof()) {
      msgBox("No existe el recibo de caja que se va a modificar", kTituloComprobante,
             mb::kCritical);
      montando_ = false;
      close();
      return;
    }
    const std::string tipo = sinBlancosFinales(cab["mov_tipo"].str());
    auto& com = combo("CboCom");
    int elegido = -1;
    for (int i = 0; i < com.listCount() && elegido < 0; ++i)
      if (sinBlancosFinales(com.code(i).substr(0, 5)) == tipo) elegido = i;
    // A type the user's list no longer offers: saved, the receipt would take
    // the list's first type instead of its own.
    if (elegido < 0) {
      msgBox("El tipo de comprobante " + tipo + " no está disponible para recibos de caja",
             kTituloComprobante, mb::kCritical);
      montando_ = false;
      close();
      return;
    }
    com.setListIndex(elegido);
    cambio_ = true;
    movId_ = id;
    movFecha_ = static_cast<int>(cab["f"].int64());
    fecha_ = movFecha_;
    text("TxtNum").setText(sinBlancosFinales(cab["mov_num"].str()));
    text("TXTANO").setText(std::to_string(fecha_ / 10000));
    text("TXTMES").setText(std::to_string(fecha_ / 100 % 100));
    text("TXTDIA").setText(std::to_string(fecha_ % 100));
    text("TxtRecDe").setValue(Decimal(cab["mov_ter_id"].int64() % 100000000000000LL));
    label("LblNomRecDe").setCaption(cab["TER_NOMBRE"].isNull() ? "" : cab["TER_NOMBRE"].str());
    text("TxtConcepto").setText(cab["mov_concepto"].str());
    text("TxtElaboro").setText(cab["mov_elaboro"].str());
    text("TxtReviso").setText(cab["mov_reviso"].str());
    text("TxtAprobo").setText(cab["mov_aprobo"].str());

    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT d.lmov_id, d.lmov_tiplin, d.lmov_cta, p.puc_nom, p.puc_desc, p.puc_ter, "
            "d.lmov_ter, d.lmov_fpago, d.lmov_suc, d.lmov_cen, d.lmov_proy, d.lmov_concepto, "
            "d.lmov_debito, d.lmov_credito, o.ldoc_tipdoc, o.ldoc_num, "
            "DATE_FORMAT(o.ldoc_vence, '%Y/%m/%d') AS ldoc_vence, b.lbas_base, b.lbas_por, "
            "k.lbco_tipo, k.lbco_num, DATE_FORMAT(k.lbco_fec, '%Y/%m/%d') AS lbco_fec "
            "FROM movctb_det_YYYY d "
            "LEFT JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
            "LEFT JOIN movctb_bas_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id "
            "LEFT JOIN movctb_bco_YYYY k ON k.mov_id = d.mov_id AND k.lmov_id = d.lmov_id "
            "LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? AND "
            "p.puc_cod = RPAD(d.lmov_cta, 20, '0') WHERE d.mov_id = ? ORDER BY d.lmov_id",
            ano),
        {empresa, static_cast<long long>(ano), id});
    for (; !rs.eof(); rs.moveNext()) {
      Fila f;
      f.lmovId = rs["lmov_id"].int64();
      f.tiplin = sinBlancosFinales(rs["lmov_tiplin"].str()) == "det" ? "det" : "pag";
      f.cuenta = sinBlancosFinales(rs["lmov_cta"].str());
      f.nombre = rs["puc_nom"].isNull() ? "" : rs["puc_nom"].str();
      f.desc = rs["puc_desc"].isNull() ? "" : rs["puc_desc"].str();
      f.conTer = !rs["puc_ter"].isNull() && rs["puc_ter"].int64() != 0;
      f.ter = rs["lmov_ter"].int64();
      f.fpago = rs["lmov_fpago"].int64();
      f.suc = rs["lmov_suc"].str();
      f.cen = rs["lmov_cen"].str();
      f.proy = rs["lmov_proy"].str();
      f.concepto = rs["lmov_concepto"].str();
      f.debito = rs["lmov_debito"].decimal();
      f.credito = rs["lmov_credito"].decimal();
      f.siDoc = rs["ldoc_tipdoc"].isNull() ? 0 : 1;
      f.docTipo = f.siDoc ? rs["ldoc_tipdoc"].str() : "";
      f.docNum = f.siDoc ? rs["ldoc_num"].str() : "";
      f.docFec = f.siDoc && !rs["ldoc_vence"].isNull() ? rs["ldoc_vence"].str() : "";
      f.siBas = rs["lbas_base"].isNull() ? 0 : 1;
      f.base = f.siBas ? rs["lbas_base"].decimal() : Decimal();
      f.por = f.siBas ? rs["lbas_por"].decimal() : Decimal();
      f.siBco = rs["lbco_tipo"].isNull() ? 0 : 1;
      f.bcoTipo = f.siBco ? rs["lbco_tipo"].str() : "";
      f.bcoNum = f.siBco ? rs["lbco_num"].str() : "";
      f.bcoFec = f.siBco && !rs["lbco_fec"].isNull() ? rs["lbco_fec"].str() : "";
      filas.push_back(std::move(f));
    }

    // The work rows in one go: a stored line's debit is kept as the capture
    // keeps a typed one (negative on a detail line), its payment means in
    // tmp_nit of a payment.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute(
          "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_mov_id, "
          "tmp_mov_ano, tmp_comp, tmp_numero, tmp_fecha) VALUES (?, 'rdc', ?, ?, ?, ?, ?, ?)",
          {empresa, linkageUsuario().usuario.trimmed(), id, static_cast<long long>(ano), tipo,
           sinBlancosFinales(text("TxtNum").text()), rdc::fechaTexto(fecha_)});
      captura = static_cast<long long>(conexion_.lastIdentity());
      for (Fila& f : filas) {
        const bool det = f.tiplin == "det";
        conexion_.execute(
            "INSERT INTO tmp_detalle (tmp_id, tmp_id_lcab, tmp_id_ldet, tmp_tip_reg, tmp_cta, "
            "tmp_nit, tmp_suc, tmp_cen, tmp_proy, tmp_comenta, tmp_debito, tmp_credito, "
            "tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num, tmp_doc_fec, tmp_si_lbas, tmp_bas_base, "
            "tmp_bas_por, tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''), ?, ?, ?, ?, ?, ?, "
            "NULLIF(?, ''))",
            {captura,
             id,
             f.lmovId,
             f.tiplin,
             f.cuenta,
             det ? f.ter : f.fpago,
             f.suc,
             f.cen,
             f.proy,
             f.concepto,
             det ? -f.debito : f.debito,
             f.credito,
             f.siDoc,
             f.docTipo,
             f.docNum,
             f.docFec,
             f.siBas,
             f.base,
             f.por,
             f.siBco,
             f.bcoTipo,
             f.bcoNum,
             f.bcoFec});
        f.idDet = static_cast<long long>(conexion_.lastIdentity());
      }
    });
  } catch (const std::exception& e) {
    // The work rows went back with their transaction: nothing half loaded
    // is left to be saved.
    reportarFalla("ADICIONAR-A-DETTEMPO", e);
    montando_ = false;
    close();
    return;
  }
  text("TxtTmpId").setText(std::to_string(captura));
  label("txtdetcab").setCaption(std::to_string(id));
  combo("CboCom").setEnabled(false);
  text("TxtNum").setEnabled(false);
  text("TxtNum").setReadOnly(true);
  // The receipt stays in its own year's tables: its date moves within the month only.
  for (const char* c : {"TXTANO", "TXTMES", "TXTDIA"}) {
    text(c).setReadOnly(true);
    text(c).setTabStop(false);
  }

  Decimal recibir, pagado;
  auto& tabmov = grid("TABMOV");
  auto& tabpago = grid("TABPAGO");
  const auto& medios = combo("CboFPago");
  for (const Fila& f : filas) {
    const Decimal valor = f.credito > Decimal() ? f.credito
                          : f.tiplin == "det"   ? -f.debito
                                                : f.debito;
    anterior_ = {f.cuenta, f.suc, f.cen, f.proy, f.concepto, f.ter, valor};
    if (f.tiplin == "det") {
      const int r = tabmov.rows();
      tabmov.setRows(r + 1);
      LineaPanel p;
      p.cuenta = f.cuenta;
      p.tercero = f.ter;
      p.sucursal = f.suc;
      p.centro = f.cen;
      p.proyecto = f.proy;
      p.concepto = f.concepto;
      p.tipoDoc = f.docTipo;
      p.numDoc = f.docNum;
      p.valor = valor;
      p.base = f.base;
      p.porcentaje = f.por;
      p.siDoc = f.siDoc;
      p.siBas = f.siBas;
      mostrarEnGrid(r, p, f.conTer, f.siBco);
      tabmov.setValue(r, 11, Decimal(f.idDet));
      tabmov.setValue(r, 15, Decimal(f.lmovId));
      recibir += valor;
      continue;
    }
    const int r = tabpago.rows();
    tabpago.setRows(r + 1);
    tabpago.setTextMatrix(r, 0, rdc::itemCuenta(f.nombre, f.cuenta, f.desc));
    for (int i = 0; i < medios.listCount(); ++i)
      if (rdc::medioDeItem(medios.list(i)) == f.fpago) tabpago.setTextMatrix(r, 1, medios.list(i));
    tabpago.setTextMatrix(r, 2, rdc::montoEditado(valor, false));
    tabpago.setTextMatrix(r, 3, f.bcoNum);
    tabpago.setTextMatrix(r, 4, f.concepto);
    tabpago.setValue(r, 5, Decimal(f.idDet));
    tabpago.setValue(r, 6, Decimal(f.lmovId));
    pagado += valor;
  }
  totales(recibir, pagado);
  montando_ = false;
  setFocus(&text("TxtRecDe"));
}

}  // namespace teskal::treasury
