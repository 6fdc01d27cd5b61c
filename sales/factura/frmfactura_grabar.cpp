// ACTUALIZAR-TABLAS, the invoice save, in three phases: the checks, which
// write nothing; the invoice written in one transaction; then, once it is
// committed, the electronic document, the printout and the closing.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/token_grabacion.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/open_form.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/fixed_text.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/frmfactura.h"
#include "sales/factura/frmfacturaav_grabar.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCaptura = "Teskal - Captura Facturas de Venta";
constexpr const char* kTituloValida = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kFaltanDatos = "Faltan datos para completar la grabación";
constexpr const char* kTituloPagos = "TeskalERP - Valida formas de pago";
constexpr const char* kTituloCupo = "TeskalERP - Valida Cupo de crédito";

using common::recortar;

using common::enBlanco;

std::string relleno(std::string t, std::size_t n) {
  if (t.size() < n) t.append(n - t.size(), ' ');
  return t;
}

// The financing terms as the header keeps them: the flag, the down payment,
// the instalments, the base date, the yearly rate, the instalment and the
// interest (amounts in whole pesos), 58 characters.
std::string textoFinanciacion(const DATOS_FINANCIADO_T& d) {
  const auto entero = [](std::uint64_t centavos) {
    return static_cast<unsigned long long>(centavos / 100);
  };
  char t[80];
  std::snprintf(t, sizeof t, "1%12llu%4llu%08llu%4llu.%04llu%12llu%12llu",
                entero(d.inicial.value()), static_cast<unsigned long long>(d.cuotas.value()),
                static_cast<unsigned long long>(d.fecha.value()),
                static_cast<unsigned long long>(d.tasa.value() / 10000 % 10000),
                static_cast<unsigned long long>(d.tasa.value() % 10000), entero(d.cuota.value()),
                entero(d.interes.value()));
  return t;
}

// A sale takes goods out and charges the customer for them. A line of a
// negative quantity (goods coming back) would store its goods coming into
// stock at no cost and a payment row the voucher posts with the other sign,
// and sign an electronic invoice the books contradict; a discount above its
// line's value posts a sale above what the lines hold. Why the invoice
// cannot be saved so, naming the line by its row; "" when it can. The grid
// holds each line's figures as its work row does.
std::string lineaNegativa(const Grid& tabmov) {
  for (int r = 1; r < tabmov.rows(); ++r) {
    const std::string linea =
        "la línea " + std::to_string(r) + " (" + recortar(tabmov.textMatrix(r, 1)) + ")";
    if (tabmov.value(r, 5).isNegative())
      return "La cantidad de " + linea +
             " es negativa: la factura no recibe devoluciones. Corrija la cantidad o registre "
             "la devolución con una nota crédito";
    if (tabmov.value(r, 12) < tabmov.value(r, 14))
      return "El descuento de " + linea + " es mayor que su valor. Corrija el descuento";
  }
  return {};
}

}  // namespace

// The failure message of the save: fixed positions, the step in progress and
// what the database said, in its 256 characters.
std::string FRMFACTURA::mensajeFallaGrabacion(const std::string& contexto,
                                              const std::string& descripcion) {
  std::string campo = data::fitText(descripcion, 256);
  campo.erase(campo.find_last_not_of(' ') + 1);
  return "Se generó error en el Método " + relleno(contexto.substr(0, 20), 20) + "-  Error Id. " +
         campo;
}

std::string FRMFACTURA::mensajeFallaGrabacion(const std::string& contexto, const data::DbError& e,
                                              bool registro) {
  if (!e.isClientKind()) return mensajeFallaGrabacion(contexto, descripcionFalla(e));
  if (registro) return common::errorMessageWithRecord(contexto, e);
  std::string texto = "Se generó error en el Método " + relleno(contexto.substr(0, 20), 20) +
                      "-  Error No. " + e.kind();
  // What the save found out about a lost commit follows it, so that nobody
  // saves again what was stored, nor takes for stored what was not; any
  // other failure of this kind is told by its kind alone.
  const std::string& d = e.description();
  if (d == common::kPerdidaNoGrabado || d == common::kPerdidaSinSaber) texto += " " + d;
  return texto;
}

std::string FRMFACTURA::descripcionFalla(const data::DbError& e) {
  const auto* rehusado = dynamic_cast<const data::RefusedValue*>(&e);
  if (!rehusado) return e.description();
  // The concept box fills the work header's concept and the invoice's.
  for (const char* columna : {"tmp_conc", "cab_comenta"})
    if (rehusado->column() == columna) return rehusado->text("Concepto");
  return e.description();
}

void FRMFACTURA::progreso(const char* texto) {
  label("lblEstadoProc").setCaption(texto);
  label("lblEstadoProc").setVisible(true);
  st.progreso.emplace_back(texto);
}

void FRMFACTURA::ACTUALIZAR_TABLAS() {
  st.progreso.clear();
  progreso("Validando datos completos");
  grabar::Factura fac;
  fac.pasos = grabar::kPasosLineasFactura;
  // The header takes the counter as it stands, 0 included.
  fac.cero = common::CeroDelContador::cero;
  // A refused check, or a refusal of the document as a whole, hides the
  // progress label; a failure message leaves it with the step under way.
  if (!LEER_TMP_CABEZA(fac) || !VALIDAR_DATOS_COMPLETOS(fac) || !validarGrabacion(fac)) return;
  button("CMD-SALVAR").setEnabled(false);
  grabar::FacturaGrabada hecha;
  try {
    hecha = escribirConToken(fac);
  } catch (const common::ComprobanteRechazado& e) {
    // The button stays disabled: a new try is the menu's.
    msgBox(mensajeFallaGrabacion(st.metodo, e.what()), common::kTituloBaseDatos, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    msgBox(mensajeFallaGrabacion(st.metodo, e), common::kTituloBaseDatos, mb::kCritical);
    return;
  }
  trasGrabar(fac, hecha);
}

grabar::FacturaGrabada FRMFACTURA::escribirConToken(grabar::Factura& fac) {
  fac.electronica = {st.electronica, fe::numeroNit(linkageOtrosEmpresa().nit.trimmed())};
  if (st.token.empty()) st.token = common::nuevoTokenGrabacion();
  fac.token = st.token;
  progreso("Guardando encabezado factura");
  return grabar::escribirFactura(conexion_, fac, st.metodo,
                                 [this](const char* texto) { progreso(texto); });
}

// The save stored: the capture's token, what the invoice took over and its
// patient are done with (a later invoice of the session must not take them
// again); a save found by its token is told; then the invoice's electronic
// document and print, unless an earlier try stored it.
void FRMFACTURA::trasGrabar(const grabar::Factura& fac, const grabar::FacturaGrabada& hecha) {
  st.token.clear();
  lkLegaliza().clear();
  lkLegalizaGrurem().clear();
  lkQuorvantis().clear();
  if (hecha.antes || hecha.trasPerdida)
    msgBox(common::mensajeQuedoGuardado(fac.tipo, hecha.numero), kTituloCaptura, mb::kInformation);
  // Stored by an earlier try whose end nobody saw: its electronic document
  // is the electronic-invoicing desk's, its print the browser's.
  if (hecha.antes) {
    label("lblEstadoProc").setVisible(false);
    close();
    return;
  }
  if (hecha.config) {
    st.calculaCambio = hecha.config->calculaCambio;
    st.usaKwx = hecha.config->usaKwx;
    st.anchoKwx = hecha.config->anchoKwx;
  }
  st.grabada.cabId = hecha.cabId;
  st.grabada.numero = hecha.numero;
  st.grabada.movId = hecha.movId;
  st.grabada.fecha = fac.fecha;
  st.grabada.tipo = fac.tipo;
  st.grabada.nit = fac.nit;
  st.fe = hecha.fe;
  DESPUES_DE_GRABAR();
}

// LEER-TMP-CABEZA: the capture's header row with its voucher type's settings.
bool FRMFACTURA::LEER_TMP_CABEZA(grabar::Factura& fac) {
  st.metodo = "LEER-TMP-CABEZA";
  fac.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  fac.tmpId = tmpId();
  fac.usuario = linkageUsuario().usuario.trimmed();
  try {
    data::Recordset rs(conexion_,
                       "SELECT t.tmp_comp, t.tmp_numero, DATE_FORMAT(t.tmp_fecha, '%Y%m%d') AS f, "
                       "t.tmp_nit, t.tmp_conc, t.tmp_suc, t.tmp_cen, t.tmp_proy, t.tmp_zon, "
                       "t.tmp_ven, c.com_controla "
                       "FROM tmp_cabeza t JOIN mae_comprobantes c ON c.empresa = "
                       "t.tmp_empresa AND c.com_cod = t.tmp_comp WHERE t.tmp_id = ?",
                       {fac.tmpId});
    // No work header (nothing captured yet, or removed meanwhile), or one of
    // a type the company lacks: there is no current row to read.
    if (rs.eof())
      throw data::DbError::client(3021, "No hay registro actual en la cabecera de la captura");
    fac.tipo = recortar(rs["tmp_comp"].str());
    // The number is the 18 characters the number box's check keeps; the
    // travel invoice's work header holds the whole box.
    fac.numero = common::sinBlancosFinales(common::primeros(rs["tmp_numero"].str(), 18));
    fac.fecha = rs["f"].isNull() ? 0 : static_cast<int>(rs["f"].int64());
    fac.nit = static_cast<std::uint64_t>(rs["tmp_nit"].int64());
    fac.concepto = rs["tmp_conc"].str();
    fac.suc = rs["tmp_suc"].str();
    fac.cen = rs["tmp_cen"].str();
    fac.proy = rs["tmp_proy"].str();
    fac.zon = rs["tmp_zon"].str();
    fac.vendedor = static_cast<std::uint64_t>(rs["tmp_ven"].int64());
    fac.numerar = !rs["com_controla"].isNull() && rs["com_controla"].int64() == 1;
    // The type's print settings are read by its numbering step alone; a
    // type numbered by hand goes with the last save's.
    fac.usaKwx = st.usaKwx;
    fac.anchoKwx = st.anchoKwx;
  } catch (const data::DbError& e) {
    if (viajes() && sinTablasDelAno(e)) {
      button("CMD-SALVAR").setEnabled(false);
      return false;
    }
    msgBox(mensajeFallaGrabacion(st.metodo, e, viajes()), common::kTituloBaseDatos, mb::kCritical);
    return false;
  }
  return true;
}

// VALIDAR-DATOS-COMPLETOS: the header from the boxes, the lines, the payments
// and the customer's credit.
bool FRMFACTURA::VALIDAR_DATOS_COMPLETOS(grabar::Factura& fac) {
  const auto rehusar = [this](const std::string& texto, const std::string& titulo,
                              const char* foco) {
    msgBox(texto, titulo, mb::kCritical);
    get<Control>(foco).setFocus();
    label("lblEstadoProc").setVisible(false);
    return false;
  };
  fac.fecha = grabar::fechaDeLaForma(*this);
  grabar::cabeceraDeLaForma(*this, fac);
  // The type is the work header's: blank until a line is stored.
  if (enBlanco(fac.tipo)) return rehusar(kFaltanDatos, kTituloValida, "CboCom");
  if (fac.nit == 0) return rehusar(kFaltanDatos, kTituloValida, "TxtIDCliente");
  if (text("txtSuc").enabled() && enBlanco(fac.suc))
    return rehusar(kFaltanDatos, kTituloValida, "txtSuc");
  if (text("txtVen").enabled() && fac.vendedor == 0)
    return rehusar(kFaltanDatos, kTituloValida, "txtVen");
  if (text("TxtProy").enabled() && recortar(fac.proy) == "0")
    return rehusar(kFaltanDatos, kTituloValida, "TxtProy");
  auto& sucCli = combo("CboSucCli");
  if (sucCli.listCount() > 0) {
    const std::string entrada = sucCli.text();
    fac.nitSuc = sucursalDelCliente(entrada);
    if (enBlanco(entrada)) {
      msgBox(kFaltanDatos, kTituloValida, mb::kCritical);
      sucCli.setFocus();
    }
  }
  if (grid("TABMOV").rows() <= 1) return rehusar(kFaltanDatos, kTituloValida, "TxtCod");
  // Before the payments and the credit are looked at. The travel invoice
  // sells its discount products at negative values.
  if (!viajes())
    if (const std::string no = lineaNegativa(grid("TABMOV")); !no.empty())
      return rehusar(no, kTituloValida, "TABMOV");
  const Decimal aPagar =
      text("TxtTOTAL").value().truncate(2) + text("TxtValint").value().truncate(2);
  if (aPagar != text("TxtTOTALREC").value().truncate(2))
    return rehusar("El valor a pagar debe ser igual al valor recibido", kTituloValida, "VSFPago");

  const auto& pago = grid("VSFPago");
  if (const std::string mensaje = grabar::revisarFilasPago(pago); !mensaje.empty())
    return rehusar(mensaje, kTituloPagos, "VSFPago");
  Decimal credito;
  for (int r = 1; r < pago.rows(); ++r)
    if (recortar(pago.textMatrix(r, 0).substr(0, 10)) == "Crédito")
      credito += pago.value(r, 3).truncate(2);

  // The advance rows on one document together take no more than its balance.
  std::map<std::string, std::pair<Decimal, Decimal>> anticipos;  // balance, taken
  for (int r = 1; r < pago.rows(); ++r) {
    const std::string entrada = pago.textMatrix(r, 2);
    const std::string saldo = recortar(common::posiciones(entrada, 26, 13));
    if (recortar(pago.textMatrix(r, 0).substr(0, 10)) != "Anticipo" || saldo.empty()) continue;
    auto& [tope, tomado] = anticipos[common::posiciones(entrada, 1, 25)];
    tope = Decimal::parse(saldo.substr(std::min(saldo.find_first_not_of(' '), saldo.size())))
               .value_or(Decimal());
    tomado += pago.value(r, 3).truncate(2);
  }
  for (const auto& [documento, cifras] : anticipos)
    if (cifras.second > cifras.first)
      return rehusar("El valor del anticipo no puede ser mayor al saldo en el mismo",
                     "TeskalERP - Valida forma de Pago", "VSFPago");

  if (st.cupo) {
    const Decimal disponible(text("LblCupoDisp").value().toInt64());
    std::string aviso;
    if (disponible - credito < Decimal(0))
      aviso = "Cliente sin Cupo de crédito disponible para esta compra";
    else if (st.vencidas > Decimal(0))
      aviso = "Cliente con Cupo pero facturas vencidas pendientes de pago";
    if (!aviso.empty()) {
      msgBox(aviso, kTituloCupo, mb::kCritical);
      grid("VSFPago").setFocus();
      label("lblEstadoProc").setVisible(false);
      datosAutorizaAdmin().respuesta = "N";
      common::callForm(*this, "FrmAutoriza");
      if (!(datosAutorizaAdmin().respuesta == "S")) return false;
    }
  }
  return true;
}

// The rest of the document, the number and the voucher, all checked before
// anything is written.
bool FRMFACTURA::validarGrabacion(grabar::Factura& fac) {
  const auto rehusar = [this](const std::string& texto, const char* foco) {
    msgBox(texto, kTituloCaptura, mb::kCritical);
    if (foco) get<Control>(foco).setFocus();
    // Hidden as at a refused check; the travel invoice keeps its label then.
    if (!viajes()) label("lblEstadoProc").setVisible(false);
    return false;
  };
  st.metodo = "VALIDAR-GRABACION";
  try {
    // The number is the work header's, as the box's leave stored it; a
    // year without its tables the save itself refuses.
    if (!fac.numerar)
      if (const std::string no = grabar::revisarNumero(conexion_, fac, fac.numero); !no.empty()) {
        // The travel save passes a year without its tables over, as its
        // report does the write's missing table.
        if (viajes() && no == kAnoSinTablas) {
          button("CMD-SALVAR").setEnabled(false);
          return false;
        }
        return rehusar(no, "TxtNum");
      }
    leerDocumento(fac);
    fac.sinDecimales = viajes() && st.redondeo == 1;
    // The travel invoice posts the accounting preview its lines keep.
    const auto contexto = [this](const char* paso) { st.metodo = paso; };
    fac.asiento = viajes()
                      ? grabar::asientoFacturaViajes(
                            conexion_, fac, grabar::filasPrevias(grid("VsFlexContab")), contexto)
                      : grabar::asientoFactura(conexion_, fac, contexto);
  } catch (const common::ComprobanteRechazado& e) {
    return rehusar(e.what(), nullptr);
  } catch (const data::DbError& e) {
    if (viajes() && sinTablasDelAno(e)) {
      button("CMD-SALVAR").setEnabled(false);
      return false;
    }
    msgBox(mensajeFallaGrabacion(st.metodo, e, viajes()), common::kTituloBaseDatos, mb::kCritical);
    return false;
  }
  return true;
}

// The header fields of the boxes, the payment rows, the delivery data and
// the lines as the capture holds them.
void FRMFACTURA::leerDocumento(grabar::Factura& fac) {
  fac.odc = text("txtOdc").text();
  const auto& odc = datePicker("dtpOdcFec");
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%04d/%02d/%02d", odc.year(), odc.month(), odc.day());
  fac.odcFec = fecha;
  fac.legTip = recortar(lkLegaliza().datos.sub(9, 5));
  fac.legNum = recortar(lkLegaliza().datos.sub(14, 18));
  fac.elaboro = common::primeros(text("TxtElaboro").text(), 20);
  fac.reviso = common::primeros(text("TxtReviso").text(), 20);
  fac.aprobo = common::primeros(text("TxtAprobo").text(), 20);
  fac.banco = recortar(combo("CboBco").text());
  fac.condicionado = text("TXTTOTDESC1").value().abs().truncate(2);
  fac.cuentaDescuento = recortar(text("TxtCtaDesc").text().substr(0, 20));
  fac.interes = text("TxtValint").value().abs().truncate(2);
  fac.cuentaInteres = recortar(text("TxtCtaInt").text().substr(0, 20));
  fac.nombreCliente = label("LblNomProvee").caption();
  fac.agente = static_cast<int>(text("TxtAgRet").value().abs().toInt64() % 10);
  fac.sinTope = static_cast<int>(st.cliente.TER_RF_NOTOPE.value());
  fac.ica = static_cast<int>(st.cliente.TER_RESPONSABLE_ICA.value());
  fac.financiado = datosFinanciado().financiado.value() == 1;
  fac.formaPago = fac.financiado ? textoFinanciacion(datosFinanciado()) : std::string();

  const auto& pago = grid("VSFPago");
  st.efectivo = Decimal();
  for (int r = 1; r < pago.rows(); ++r) {
    grabar::Pago p;
    p.forma = recortar(pago.textMatrix(r, 0).substr(0, 10));
    if (p.forma.empty()) continue;
    p.cuenta = cuentaDePago(pago.textMatrix(r, 1));
    // The travel invoice stores and posts each payment without its sign.
    p.valor = pago.value(r, 3).truncate(2);
    if (viajes()) p.valor = p.valor.abs();
    if (p.forma == "Contado") {
      const std::string tipo = pago.textMatrix(r, 2);
      // "(01) " and the name in its 15 characters, counted as characters:
      // the name may have accents. The name and the row's text are stored
      // as they stand.
      p.tipo = common::posiciones(tipo, 6, 15);
      p.fpago = std::atoi(common::posiciones(tipo, 2, 2).c_str());
      p.descr = pago.textMatrix(r, 4);
      p.vence = fac.fecha;
      if (recortar(p.tipo) == "Efectivo") st.efectivo += p.valor;
    } else if (p.forma == "Crédito") {
      p.dias = static_cast<int>(pago.value(r, 2).abs().toInt64() % 10000);
      const long long dada = pago.value(r, 4).abs().toInt64();
      // The payment row keeps the due date of its days from the document's
      // date, whatever CALCVEN gives and unsaid if it fails; the receivable,
      // the one the row shows. The grid is left as it is.
      p.venceFila = static_cast<int>(vencimientoDesde(fac.fecha, p.dias, false));
      p.vence = dada >= 19000101 ? static_cast<int>(dada) : p.venceFila;
      if (p.vence == 0) p.vence = fac.fecha;
      if (p.venceFila == 0) p.venceFila = fac.fecha;
    } else {
      // The advance's document, its balance, and where it was posted.
      // By characters: a document number may hold an accented letter.
      const std::string anticipo = pago.textMatrix(r, 2);
      p.antTipo = recortar(common::posiciones(anticipo, 1, 5));
      p.antNumero = recortar(common::posiciones(anticipo, 6, 20));
      p.antSuc = recortar(common::posiciones(anticipo, 39, 5));
      p.antCen = recortar(common::posiciones(anticipo, 44, 5));
      p.antProy = recortar(common::posiciones(anticipo, 49, 5));
      // Its due date is the row's date, as for a credit row.
      const long long dada = pago.value(r, 4).abs().toInt64();
      p.vence = dada >= 19000101 ? static_cast<int>(dada) : fac.fecha;
    }
    fac.pagos.push_back(std::move(p));
  }

  leerLegalizacion(fac);
  fac.paciente = grabar::pacienteCapturado();

  const auto& e = lkEntregarA();
  if (!e.empresa.isBlank() || !e.contacto.isBlank() || !e.direccion.isBlank() ||
      !e.telefono.isBlank() || !e.ciudad.isBlank())
    // Each field goes in as the record holds it, at its full width; where
    // they are shown or printed they are read without their padding.
    fac.entrega.campos = {
        e.empresa.str(), e.contacto.str(), e.direccion.str(),   e.telefono.str(),  e.ciudad.str(),
        e.fecha.str(),   e.hora.str(),     e.comentarios.str(), e.conductor.str(), e.placa.str()};

  // Each line stores the cost it was captured at: the stock's average its
  // warehouse check read, or the cost typed or brought by its source.
  fac.lineas = grabar::lineasDeCaptura(conexion_, fac.empresa, fac.tmpId, st.metodo, false);
  for (grabar::Linea& l : fac.lineas) l.mon = st.moneda;
  if (fac.lineas.empty())
    throw common::ComprobanteRechazado("Faltan datos para completar la grabación");
  const bool zelquor = linkageEmpresa().tipo.str() == records::Text<20>("zelquor").str();
  if (viajes()) {
    grabar::leerLineasViajes(conexion_, fac.tmpId, fac.lineas);
    for (grabar::Linea& l : fac.lineas) l.baseimp = grabar::baseViajes(l);
    grabar::reglasLineasViajes(conexion_, fac.empresa, zelquor, fac.lineas);
  } else {
    grabar::conceptosDeLineas(zelquor, fac.lineas);
  }
}

// What the invoice takes over from prior documents: a group of delivery
// notes by its two conditions, else the lines of the work file.
void FRMFACTURA::leerLegalizacion(grabar::Factura& fac) {
  const auto& grupo = lkLegalizaGrurem().datos;
  const auto ids = grabar::idsDeCondicion(grupo.sub(48, 18192));
  const auto anterior = grabar::idsDeCondicion(grupo.sub(18240, 18192));
  const auto lineas = grabar::lineasDeCondicion(grupo.sub(48, 18192));
  const auto lineasAnterior = grabar::lineasDeCondicion(grupo.sub(18240, 18192));
  if (!ids || !anterior || !lineas || !lineasAnterior)
    throw common::ComprobanteRechazado("La selección de documentos a legalizar no es válida");
  fac.legaliza.grupo = *ids;
  fac.legaliza.grupoAnterior = *anterior;
  fac.legaliza.lineasGrupo = *lineas;
  fac.legaliza.lineasGrupoAnterior = *lineasAnterior;
  if (!fac.legaliza.grupo.empty() || !fac.legaliza.grupoAnterior.empty()) {
    // The group's lines the dialog handed over are marked: an invoice short
    // of one would mark as invoiced what it does not bill.
    if (st.grupoIncompleto)
      throw common::ComprobanteRechazado(
          "La factura no lleva todas las líneas del grupo de remisiones. Ciérrela sin grabar y "
          "cargue el grupo de nuevo");
    return;
  }
  // A line loaded from a delivery note and changed to another product or
  // warehouse no longer bills the goods the note took out: it leaves the note
  // open and moves its own stock, as a typed line does.
  for (const int a : {fac.fecha / 10000 - 1, fac.fecha / 10000}) {
    if (!common::hayTablas(conexion_, a, {"movinv_cab_", "movinv_det_"})) continue;
    conexion_.execute("UPDATE tmp_detalle_inv t JOIN " + data::yearTable("movinv_det_", a) +
                          " d ON d.det_id = t.tmp_leg_det_id AND d.cab_id = t.tmp_leg_cab_id "
                          "JOIN " +
                          data::yearTable("movinv_cab_", a) +
                          " c ON c.cab_id = d.cab_id JOIN mae_comprobantes m ON m.empresa = "
                          "c.empresa AND m.com_cod = c.cab_tip AND m.com_rem = 1 SET "
                          "t.tmp_leg_ano = 0, t.tmp_leg_cab_id = 0, t.tmp_leg_det_id = 0, "
                          "t.tmp_leg_lot_id = 0 WHERE t.tmp_id = ? AND t.tmp_leg_ano = ? AND "
                          "c.empresa = ? AND (t.tmp_cod <> d.det_cod OR t.tmp_bod <> d.det_bod)",
                      {fac.tmpId, a, fac.empresa});
  }
  // Loaded lines carry their source; a removed one is gone with its row, a
  // changed one carries its new quantity.
  data::Recordset rs(conexion_,
                     "SELECT tmp_leg_ano, tmp_leg_cab_id, tmp_leg_det_id, tmp_leg_lot_id, "
                     "SUM(tmp_cantidad) AS c FROM tmp_detalle_inv WHERE tmp_id = ? AND "
                     "tmp_leg_det_id <> 0 GROUP BY tmp_leg_ano, tmp_leg_cab_id, tmp_leg_det_id, "
                     "tmp_leg_lot_id ORDER BY tmp_leg_ano, tmp_leg_cab_id, tmp_leg_det_id, "
                     "tmp_leg_lot_id",
                     {fac.tmpId});
  for (; !rs.eof(); rs.moveNext())
    fac.legaliza.fuentes.push_back({static_cast<int>(rs["tmp_leg_ano"].int64()),
                                    static_cast<std::uint32_t>(rs["tmp_leg_cab_id"].int64()),
                                    static_cast<std::uint32_t>(rs["tmp_leg_det_id"].int64()),
                                    rs["c"].decimal(),
                                    static_cast<std::uint32_t>(rs["tmp_leg_lot_id"].int64())});
}

// The print data file of the stored invoice, found by its id; the number
// passed is the number box's, which the save leaves as it was (the travel
// invoice's, the number the save took). Its path, blank with `falla` saying
// why when it could not be written.
std::string FRMFACTURA::escribirImpresion(std::string& falla) {
  return grabar::archivoImpresionFactura(
      "ven", st.grabada.tipo, viajes() ? st.grabada.numero : text("TxtNum").text(),
      st.grabada.fecha, st.grabada.cabId, common::Logo::Ruta, falla);
}

// After the commit: the electronic document, the print data file, the
// report program and the closing. A failure here leaves the invoice stored
// and says what is pending.
void FRMFACTURA::DESPUES_DE_GRABAR() {
  if (st.electronica && !PREPARAR_DOCUMENTO_ELECTRONICO()) return;

  progreso("Generando kwx factura");
  std::string falla;
  std::string archivo = escribirImpresion(falla);
  if (!falla.empty()) {
    // A print that failed is told with the save's failure message, under
    // the step the save was in, as the print sets none. The invoice ends
    // there: nothing is handed on or printed, and the form closes, its
    // capture being stored already, so the invoice is not saved twice. The
    // travel invoice goes on with the path blank: its electronic steps and
    // the report program run all the same.
    msgBox(mensajeFallaGrabacion(st.metodo, falla), common::kTituloBaseDatos, mb::kCritical);
    if (!viajes()) {
      label("lblEstadoProc").setVisible(false);
      close();
      return;
    }
  }
  if (st.electronica && !ENTREGAR_DOCUMENTO_ELECTRONICO(archivo)) return;
  progreso("Imprimiendo factura");
  // "KWX.exe ", the path (the invoice's up to its 250th character) and the
  // window switch, through the form's control; a blank path starts the
  // program on no file. The save neither waits for it nor learns whether it
  // started.
  common::iniciarProgramaReportes(archivo,
                                  {.cmdde = &get<DataExchange>("CmDDE1"),
                                   .largoRuta = viajes() ? std::size_t{0} : std::size_t{250},
                                   .orux = common::kOrux});
  FINALIZAR_GRABACION();
}

void FRMFACTURA::FINALIZAR_GRABACION() {
  label("lblEstadoProc").setVisible(false);
  // The travel invoice closes without the change calculator.
  if (!viajes() && st.calculaCambio && st.efectivo > Decimal(0)) {
    common::detail::setImplied(lkEfectivo().valor, st.efectivo, 2);
    common::callForm(*this, "FRMCAMBIO");
  }
  close();
}

}  // namespace teskal::sales
