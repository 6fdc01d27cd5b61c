// The receipt's save and the loader of a stored one. The save posts exactly
// the work rows it reads, balanced on those rows, in one transaction: the
// number from the type's locked counter, the voucher with its lines and side
// rows through the one voucher writer, the lines taken out; then the print
// question and the close, which discards the work rows. The loader turns a stored
// receipt back into work rows that keep the stored line ids, so saving it
// unchanged writes the same rows again.
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/linea_trabajo.h"
#include "common/comprobante/origenes.h"
#include "common/comprobante/rechazo_nucleo.h"
#include "common/forms/db_error_message.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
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

int fechaDeDigitos(const std::string& texto) {
  std::string digitos;
  for (const char ch : texto)
    if (ch >= '0' && ch <= '9') digitos += ch;
  return digitos.empty() || digitos.size() > 8 ? 0 : std::stoi(digitos);
}

common::ComprobanteGrabado grabarRecibo(data::Transaction& tx, const ReciboCaptura& r) {
  data::Connection& conn = tx.connection();
  common::Comprobante c;
  c.empresa = r.empresa;
  c.origen = r.origen;
  c.tipo = r.tipo;
  c.numeroRepetido = r.numeroRepetido;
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

  const auto paso = [&r](const char* nombre) {
    if (r.paso) r.paso(nombre);
  };
  paso("EXTRAER-DETALLE-TEMP");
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
    common::LineaComprobante l = common::lineaDeTrabajo(rs);
    const bool pago = sinBlancosFinales(rs["tmp_tip_reg"].str()) == "pag";
    l.id = static_cast<std::uint32_t>(rs["tmp_id_ldet"].int64());
    l.tipoLinea = pago ? "pag" : "det";
    if (sinBlancosFinales(l.sucursal).empty()) l.sucursal = r.sucursal;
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
      // A typed debit is kept negative, a stored one as it was posted.
      hayDetalle = true;
      detalle += credito.abs() - debito.abs();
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

  if (r.orden)
    for (auto& l : c.lineas) l.orden = r.orden;
  c.numero = r.numero;
  if (r.numerar && sinBlancosFinales(c.numero).empty()) {
    paso("SACAR-PROXIMO-COMPRO");
    // A counter at 0 gives a blank number: the voucher's save numbers it
    // blank and moves the counter to 1.
    c.numero = common::siguienteNumero(tx, r.empresa, r.tipo, common::CeroDelContador::enBlanco);
    c.numerar = c.numeroEnBlanco = c.numero.empty();
    if (!r.numeroRepetido && !c.numerar)
      if (const auto f = common::fechaDeNumero(conn, r.empresa, r.tipo, c.numero, r.fecha / 10000))
        throw NumeroExistente(*f);
  }
  // An advance's document is the voucher itself, and so is a document left
  // blank where the form says so (a payable's own); so is a disbursement's
  // bank document of the voucher's own type left without a number.
  for (auto& l : c.lineas) {
    if (l.documento &&
        (sinBlancosFinales(l.documento->tipo) == "ANTIC" ||
         (r.documentoEnBlancoPropio && sinBlancosFinales(l.documento->tipo).empty() &&
          sinBlancosFinales(l.documento->numero).empty()))) {
      l.documento->tipo = r.tipo;
      l.documento->numero = c.numero;
    }
    if (r.contrapartida && l.banco && sinBlancosFinales(l.banco->tipo) == r.tipo &&
        sinBlancosFinales(l.banco->numero).empty())
      l.banco->numero = c.numero;
  }
  // One writer posts the header with its lines; the step it failed at, as
  // it leaves it, tells a line's failure from the header's.
  paso("ACTUALIZAR-CABECERA-");
  try {
    return common::grabarComprobante(tx, c);
  } catch (const data::DbError&) {
    if (common::pasoDejadoPorElNucleo(conn) == "lineas") paso("ACTUALIZAR-DETALLE-C");
    throw;
  }
}

void FRMRDC::ACTUALIZAR_TABLAS() {
  auto reintentar = [this] { button("CMD-SALVAR").setEnabled(true); };
  // The end of a stored save: its number shown, the printout offered.
  const auto guardado = [this](const common::ComprobanteGrabado& g, const std::string& tipo,
                               int fecha, bool avisar) {
    if (terminarGrabacion(g, tipo, avisar, "Desea Ver/Imprimir el Comprobante ? "))
      imprimirRecibo(*this, g.id, tipo, g.numero, fecha);
    close();
  };
  // A try whose commit's answer was lost may have stored the receipt, its
  // work rows with it: looked up before the checks.
  contexto_ = "ACTUALIZAR-TABLAS";
  if (!intento_.token.empty()) {
    std::optional<common::GrabadoConToken> antes;
    try {
      antes = common::buscarToken(conexion_, intento_);
    } catch (const data::DbError& e) {
      reportarFalla("ACTUALIZAR-TABLAS", e);
      return;
    }
    if (antes)
      return guardado({.id = antes->id, .numero = antes->numero, .lineas = {}}, tipoIntento_,
                      fechaIntento_, true);
  }
  if (sinLineas()) return reintentar();
  // The difference the grids keep, before the number is asked about.
  if (!text("TxtDif").value().isZero()) {
    msgBox("La sumatoria de valores en detalle debe ser igual a los pagos recibidos",
           kTituloComprobante, mb::kCritical);
    return reintentar();
  }
  // A stored receipt finds its own number: going on rewrites it.
  // A failed look-up is told and leaves the button off, as any failure.
  if (!numeroParaGrabar()) {
    if (!numeroFallo_) reintentar();
    return;
  }
  const int fecha = fechaCaptura();
  if (fecha == 0) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    return reintentar();
  }
  fecha_ = fecha;

  ReciboCaptura r;
  leerCabecera(r, fecha);
  r.sucursal = sinBlancosFinales(text("TxtCCodSuc").text().substr(0, 5));
  r.orden = filaActual_;
  r.concepto = common::primeros(text("TxtConcepto").text(), 100);
  r.numeroRepetido = !cambio_ && numeroRepetido_;
  tokenDelIntento(r);
  if (!cambio_) {
    tipoIntento_ = r.tipo;
    fechaIntento_ = fecha;
  }
  common::ComprobanteGrabado grabado;
  common::GrabadoConToken hecho;
  if (!ejecutarGrabacion(
          r, [&](data::Transaction& tx) { grabado = grabarRecibo(tx, r); }, hecho))
    return;
  if (hecho.antes) grabado = {.id = hecho.id, .numero = hecho.numero, .lineas = {}};
  guardado(grabado, r.tipo, fecha, hecho.antes || hecho.trasPerdida);
}

void FRMRDC::cerrarGuardado(const std::string& mensaje) {
  if (!mensaje.empty()) msgBox(mensaje, kTituloComprobante, mb::kCritical);
  montando_ = false;
  close();
}

// A failure while loading is told and ends the load there: what was written
// stays, the form stays open and still loading, so its grid rows answer no
// click.
void FRMRDC::MODIFICAR_MOVIMIENTO() {
  const long long id = static_cast<long long>(linkageFrmmovtes().id.value());
  const int ano = fecha_ / 10000;
  std::vector<LineaGuardada> lineas;
  try {
    auto leidas = leerGuardado(id, ano);
    if (!leidas) return;
    lineas = std::move(*leidas);
    combo("CboCom").setEnabled(false);
    text("TxtNum").setEnabled(false);
    text("TxtNum").setReadOnly(true);
    // The day stays; the year and month boxes are left as they were (the
    // save refuses a change of year).
    text("TXTDIA").setReadOnly(true);
    text("TXTDIA").setTabStop(false);
    text("TXTDIA").setForeColor(text("TXTANO").foreColor());
    const std::string tipo = sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5));
    const long long captura = insertarCabeceraGuardada(id, ano, tipo);
    text("TxtTmpId").setText(std::to_string(captura));
    label("txtdetcab").setCaption(std::to_string(id));
    cargarLineas(captura, id, lineas);
  } catch (const std::exception& e) {
    reportarFalla(contexto_.c_str(), e);
    return;
  }
  // The bank data of the last line loaded stay the form's: lines added to
  // the voucher carry them.
  if (!lineas.empty()) {
    bancoCuenta_ = lineas.back().siBco;
    tipoBanco_ = sinBlancosFinales(lineas.back().bcoTipo);
    numeroBanco_ = sinBlancosFinales(lineas.back().bcoNum);
  }
  setFocus(&text("TxtRecDe"));
  montando_ = false;
}

std::optional<std::vector<CapturaTesoreria::LineaGuardada>> FRMRDC::leerGuardado(long long id,
                                                                                 int ano) {
  data::Recordset cab(
      conexion_,
      data::substituteYear("SELECT c.empresa, c.mov_origen, c.mov_tipo, c.mov_num, "
                           "DATE_FORMAT(c.mov_fec, '%Y%m%d') AS f, "
                           "c.mov_ter_id, t.TER_NOMBRE, c.mov_concepto, c.mov_elaboro, "
                           "c.mov_reviso, c.mov_aprobo FROM movctb_cab_YYYY c LEFT JOIN "
                           "vterceros t ON t.TER_NIT = c.mov_ter_id WHERE c.id = ?",
                           ano),
      {id});
  // No such voucher: nothing is read and the capture starts empty.
  if (cab.eof()) return std::vector<LineaGuardada>{};
  // Another company's voucher, or another module's, is not this form's to
  // change.
  if (cab["empresa"].int64() != static_cast<long long>(linkageEmpresa().codigo.value()) ||
      sinBlancosFinales(cab["mov_origen"].str()) != "rdc") {
    cerrarGuardado("No existe el recibo de caja que se va a modificar");
    return std::nullopt;
  }
  const std::string tipo = sinBlancosFinales(cab["mov_tipo"].str());
  // A type the user's list no longer offers: saved, the receipt would take
  // the list's first type instead of its own.
  if (!elegirTipoGuardado(tipo)) {
    cerrarGuardado("El tipo de comprobante " + tipo + " no está disponible para recibos de caja");
    return std::nullopt;
  }
  mostrarCabeceraGuardada(id, cab);
  text("TxtConcepto").setText(cab["mov_concepto"].str());

  auto lineas = leerLineasGuardadas(id, ano);
  for (auto& l : lineas)
    if (l.tipoLinea != "det") l.tipoLinea = "pag";
  return lineas;
}

// Each stored line as a work row of capture `captura`, stored as it is added
// (a stored line's debit and credit as posted, a payment's means in
// tmp_nit), then as its grid row: detail lines in TABMOV, payments in
// TABPAGO, each added to the totals.
void FRMRDC::cargarLineas(long long captura, long long id,
                          const std::vector<LineaGuardada>& lineas) {
  auto& tabpago = grid("TABPAGO");
  const auto& medios = combo("CboFPago");
  for (const LineaGuardada& l : lineas) {
    const bool det = l.tipoLinea == "det";
    contexto_ = "ADICIONAR-A-DETTEMPO";
    const long long idDet =
        insertarLineaGuardada(captura, id, l, l.tipoLinea, det ? l.tercero : l.formaPago, l.debito);
    const Decimal valor = l.credito > Decimal() ? l.credito : det ? -l.debito : l.debito;
    if (det) {
      filaActual_ = mostrarLineaGuardada(l, valor, idDet);
      totales(totalRecibir() + valor, totalPagado());
      continue;
    }
    anterior_ = {l.cuenta, l.sucursal, l.centro, l.proyecto, l.concepto, l.tercero, valor};
    const int r = tabpago.rows();
    tabpago.setRows(r + 1);
    tabpago.setRow(r);
    filaActual_ = r;
    tabpago.setTextMatrix(r, 0, rdc::itemCuenta(l.nombre, l.cuenta, l.descripcion));
    // The payment's own means, by its id: two means may begin alike, and a
    // payment changed would take the other one.
    for (int m = 0; m < medios.listCount(); ++m)
      if (rdc::medioDeItem(medios.list(m)) == l.formaPago)
        tabpago.setTextMatrix(r, 1, medios.list(m));
    tabpago.setTextMatrix(r, 2, rdc::montoEditado(valor, false));
    tabpago.setTextMatrix(r, 3, l.bcoNum);
    tabpago.setTextMatrix(r, 4, l.concepto);
    tabpago.setValue(r, 5, Decimal(idDet));
    tabpago.setValue(r, 6, Decimal(l.lmov));
    totales(totalRecibir(), totalPagado() + valor);
  }
}

}  // namespace teskal::treasury
