// ACTUALIZAR-TABLAS of the travel agency's invoice: its own checks, then the
// invoice's save (frmfactura_grabar.cpp) with the travel variant: the lines'
// principals and tickets, the voucher posted from the accounting preview,
// the send counter moved only by the type's numbering and the capture's save
// token, so a lost commit answer never stores it twice.
#include "sales/factura/frmfacturaav_grabar.h"

#include <cstdlib>
#include <map>
#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

namespace grabar {

void conceptosDeLineas(bool conceptoEntero, std::vector<Linea>& lineas) {
  for (Linea& l : lineas)
    l.concepto = common::enBlanco(l.comenta) ? std::string(1, '_')
                 : conceptoEntero            ? l.comenta
                                             : common::primeros(l.comenta, 500);
}

void reglasLineasViajes(data::Connection& conn, std::uint32_t empresa, bool conceptoEntero,
                        std::vector<Linea>& lineas) {
  conceptosDeLineas(conceptoEntero, lineas);
  for (Linea& l : lineas) {
    // A discount product subtracts from the document: its sale values are
    // stored with their sign turned, the unit value held without one.
    data::Recordset rs(conn,
                       "SELECT art_tipoprod FROM mae_productos WHERE empresa = ? AND "
                       "art_codigo = ?",
                       {empresa, l.cod});
    if (!rs.eof() && common::recortar(rs["art_tipoprod"].str()) == "DS") {
      l.valoru = -l.valoru.abs();
      l.valort = -l.valort;
    }
  }
}

std::vector<FilaPrevia> filasPrevias(const forms::Grid& contab) {
  std::vector<FilaPrevia> filas;
  for (int r = 1; r < contab.rows(); ++r)
    filas.push_back({contab.textMatrix(r, 0), contab.textMatrix(r, 1), contab.value(r, 2),
                     contab.value(r, 4), contab.value(r, 5)});
  return filas;
}

std::string revisarFilasPago(const forms::Grid& pago) {
  std::string mensaje;
  for (int r = 1; r < pago.rows(); ++r) {
    const std::string forma = common::recortar(pago.textMatrix(r, 0).substr(0, 10));
    const auto falta = [&](int col) { return common::enBlanco(pago.textMatrix(r, col)); };
    if (forma == "Contado") {
      if (falta(1))
        mensaje = "Debe seleccionar una cuenta para pago de contado";
      else if (falta(2))
        mensaje = "Debe seleccionar un tipo de pago en pago de contado";
    } else if (forma == "Crédito") {
      if (falta(1))
        mensaje = "Debe seleccionar una cuenta para pago a crédito";
      else if (falta(2))
        mensaje = "Debe dar dias de vencimiento en pago a crédito o cero para no dias";
      else if (falta(4))
        mensaje = "Debe dar fecha de vencimiento en pago a crédito o dar días para el cálculo";
    } else if (forma == "Anticipo") {
      if (falta(1))
        mensaje = "Debe seleccionar una cuenta para cruce con anticipo";
      else if (falta(2))
        mensaje = "Debe seleccionar un anticipo válido para cruzar forma de pago";
    }
  }
  return mensaje;
}

int fechaDeLaForma(const forms::Form& f) {
  return static_cast<int>(f.text("TXTANO").value().abs().toInt64() % 10000 * 10000 +
                          f.text("TXTMES").value().abs().toInt64() % 100 * 100 +
                          f.text("TXTDIA").value().abs().toInt64() % 100);
}

void cabeceraDeLaForma(const forms::Form& f, Factura& fac) {
  fac.nit = static_cast<std::uint64_t>(f.text("TxtIDCliente").value().abs().toInt64());
  fac.concepto = f.text("TxtConcepto").text();
  fac.suc = f.text("txtSuc").text().substr(0, 5);
  fac.vendedor = static_cast<std::uint64_t>(f.text("txtVen").value().abs().toInt64());
  fac.proy = f.text("TxtProy").text().substr(0, 5);
}

}  // namespace grabar

using namespace forms;

namespace {

constexpr const char* kTituloChequeo = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kTituloPagos = "TeskalERP - Valida formas de pago";
constexpr const char* kTituloCaptura = "Teskal - Captura Facturas de Venta";
constexpr const char* kFaltan = "Faltan datos para completar la grabación";

}  // namespace

bool FRMFACTURA::sinTablasDelAno(const data::DbError& e) {
  return e.description() == kAnoSinTablas || (!e.isClientKind() && common::faltaTabla(e));
}

// VALIDAR-DATOS-COMPLETOS of the travel form: the header, the customer's
// branch, the lines, the amount received and the payment rows, in that
// order; the first that fails is told with its box in focus.
bool FRMFACTURA::validarDatosViajes(grabar::Factura& fac) {
  const auto rehusar = [this](const std::string& texto, const char* titulo, const char* foco) {
    msgBox(texto, titulo, mb::kCritical);
    get<Control>(foco).setFocus();
    return false;
  };
  grabar::cabeceraDeLaForma(*this, fac);
  if (common::enBlanco(fac.tipo)) return rehusar(kFaltan, kTituloChequeo, "CboCom");
  if (fac.nit == 0) return rehusar(kFaltan, kTituloChequeo, "TxtIDCliente");
  if (text("txtSuc").enabled() && common::enBlanco(fac.suc))
    return rehusar(kFaltan, kTituloChequeo, "txtSuc");
  // Only the project "0" itself, a blank or sign before it being another code.
  if (text("TxtProy").enabled() && common::sinBlancosFinales(fac.proy) == "0")
    return rehusar(kFaltan, kTituloChequeo, "TxtProy");
  if (const auto& sucCli = combo("CboSucCli"); sucCli.listCount() > 0) {
    const std::string entrada = sucCli.text();
    if (common::enBlanco(entrada)) return rehusar(kFaltan, kTituloChequeo, "CboSucCli");
    fac.nitSuc = sucursalDelCliente(entrada);
  }
  if (grid("TABMOV").rows() <= 1) return rehusar(kFaltan, kTituloChequeo, "TxtCod");
  const Decimal aPagar =
      text("TxtTOTAL").value().abs().truncate(2) + text("TxtValint").value().abs().truncate(2);
  if (aPagar != text("TxtTOTALREC").value().abs().truncate(2))
    return rehusar("El valor a pagar debe ser igual al valor recibido", kTituloChequeo, "VSFPago");
  if (const std::string m = grabar::revisarFilasPago(grid("VSFPago")); !m.empty())
    return rehusar(m, kTituloPagos, "VSFPago");
  return true;
}

// A refused check leaves "Validando datos completos" shown and the button
// available; past the checks the button is off, a refused write leaving the
// step's text, and the menu item tries again.
void FRMFACTURA::actualizarTablasViajes() {
  st.progreso.clear();
  progreso("Validando datos completos");
  grabar::Factura fac;
  fac.pasos = grabar::kPasosLineasViajes;
  fac.cero = common::CeroDelContador::enBlanco;
  fac.viajes = true;
  if (!LEER_TMP_CABEZA(fac) || !validarDatosViajes(fac)) return;
  // Once the checks pass the button stays off; what the save refuses from
  // here on is tried again from the menu item.
  button("CMD-SALVAR").setEnabled(false);
  if (!validarGrabacion(fac)) return;
  // A year without its movement tables is the database's missing table,
  // which the save's report passes over: nothing is stored or told, and the
  // form stays open with the button off.
  grabar::FacturaGrabada hecha;
  try {
    hecha = escribirConToken(fac);
  } catch (const common::ComprobanteRechazado& e) {
    if (e.what() != std::string_view(kAnoSinTablas))
      msgBox(e.what(), common::kTituloBaseDatos, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    if (sinTablasDelAno(e)) return;
    // A failure before the server answered names the whole error record.
    common::reportDbErrorWithRecord({}, st.metodo, e);
    return;
  }
  trasGrabar(fac, hecha);
}

}  // namespace teskal::sales
