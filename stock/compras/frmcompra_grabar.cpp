// ACTUALIZAR-TABLAS, the purchase save, in three phases: the checks, which
// write nothing; the purchase written in one transaction, its voucher built
// from the lines read there; then, once committed, the printout and the
// closing.
#include <errmsg.h>

#include <map>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valpuc.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";

using common::recortar;

using common::primeros;

// The side of each kind of accounting row; any other kind takes neither.
enum class Lado { Ninguno, Debito, Credito };
Lado lado(const std::string& tipo) {
  if (tipo == "ST" || tipo == "IV") return Lado::Debito;
  if (tipo == "DS" || tipo == "RF" || tipo == "RR" || tipo == "RV" || tipo == "RC")
    return Lado::Credito;
  return Lado::Ninguno;
}

}  // namespace

void FRMCOMPRA::ACTUALIZAR_TABLAS() {
  actualizarTablas(
      *this, [this] { return grabar(); }, [this] { IMPRIMIR_COMPROBANTE(); });
}

bool FRMCOMPRA::grabar() {
  if (guardadoAntes()) return true;
  grabar::Compra c;
  if (!LEER_TMP_CABEZA(c) || !validarDatos(c)) return false;
  // One token for every try of the capture, looked up where this try writes.
  c.token = intento_.token.empty() ? common::nuevoTokenGrabacion() : intento_.token;
  intento_ = {common::kTokenDocumento, c.empresa, c.fecha / 10000, c.token};
  intentada_ = c;
  if (!escribirDocumento(contexto_, kTituloCaptura, [&] {
        grabada_ = grabar::escribirCompra(
            conexion_, c, contexto_,
            [&](const std::vector<grabar::Linea>& lineas) { return asientoCompra(c, lineas); });
      }))
    return false;
  guardado(c);
  return true;
}

// A try of this capture whose commit's answer was lost may have stored it,
// its work rows with it: looked up before the checks, which read them.
bool FRMCOMPRA::guardadoAntes() {
  if (intento_.token.empty()) return false;
  std::optional<common::GrabadoConToken> g;
  if (!escribirDocumento(contexto_, kTituloCaptura,
                         [&] { g = common::buscarToken(conexion_, intento_); }) ||
      !g)
    return false;
  grabada_ = {.cabId = g->id, .numero = g->numero, .antes = true};
  guardado(intentada_);
  return true;
}

void FRMCOMPRA::guardado(const grabar::Compra& c) {
  if (grabada_.antes || grabada_.trasPerdida)
    msgBox(common::mensajeQuedoGuardado(c.tipo, grabada_.numero), kTituloCaptura, mb::kInformation);
  intento_ = {};
  grabadaFecha_ = c.fecha;
  grabadaTipo_ = c.tipo;
  text("TxtNum").setText(grabada_.numero);
}

// LEER-TMP-CABEZA: the capture's header row with its voucher type's
// numbering flag; the signatures, the control document and the freight box
// as the form shows them. No header, or one whose voucher type is gone, is a
// failure of this step.
bool FRMCOMPRA::LEER_TMP_CABEZA(grabar::Compra& c) {
  contexto_ = "LEER-TMP-CABEZA";
  cabeceraDelFormulario(*this, c);
  try {
    data::Recordset rs = filaDeCabecera(conexion_, c, "t.tmp_tasa, c.com_controla");
    if (!rs.eof() && rs["com_controla"].isNull())
      throw data::DbError::client(CR_NO_DATA,
                                  "No hay registro actual: fin del conjunto de registros");
    cabeceraDeLaCaptura(rs, c);
    c.tipo = recortar(rs["tmp_comp"].str());
    c.nit = static_cast<std::uint64_t>(rs["tmp_nit"].int64());
    c.concepto = rs["tmp_conc"].str();
    c.tasa = rs["tmp_tasa"].decimal().abs().truncate(2);
  } catch (const data::DbError& e) {
    avisarFallaGrabacion(contexto_, e);
    return false;
  }
  // A freight purchase is what the box says, whether the type ticked it or
  // the user did.
  c.flete = check("ChkFlete").value() != 0;
  c.ctrlTipo = recortar(common::primeros(text("TXTFACPR").text(), 5));
  c.ctrlNum = recortar(common::primeros(text("TXTNUMFACPR").text(), 18));
  const forms::Date& vence = datePicker("TXTVENFACPR").date();
  c.ctrlVence = vence.year * 10000 + vence.month * 100 + vence.day;
  return true;
}

// The data check: the first missing datum stops the save with the focus on
// its field; then the year's tables.
bool FRMCOMPRA::validarDatos(const grabar::Compra& c) {
  const DatoRequerido checks[] = {
      {c.tipo.empty(), "CboCom"},
      {c.nit == 0 || c.nit != nitValidado_, "TxtIDProvee"},
      {text("txtSuc").enabled() && c.suc.empty(), "txtSuc"},
      {text("txtCen").enabled() && c.cen.empty(), "txtCen"},
      {text("TxtProy").enabled() && c.proy == "0", "TxtProy"},
      {recortar(combo("CboPuc").text()).empty(), "CboPuc"},
      {grid("TABMOV").rows() <= 1, "TxtCod"},
  };
  if (!datosCompletos(*this, checks, kTituloCaptura)) return false;
  // A year without its tables ends the save with nothing written and nothing
  // said, as a missing table does.
  return tablasDelAnoEnGrabacion(conexion_, contexto_, c.fecha, nullptr);
}

// The voucher from the capture's accounting table as the form shows it when
// the user saves: the payable shown in TxtTOTAL on the chosen account, then
// each row that holds an amount, on its kind's side, with the side rows its
// account asks for. Nothing is settled again here; an account the chart
// does not have refuses the save, and the voucher's balance is the kernel's
// check.
std::vector<common::LineaComprobante> FRMCOMPRA::asientoCompra(
    const grabar::Compra& c, const std::vector<grabar::Linea>& lineas) {
  // A line whose entries a failed read kept out of the table would be
  // stored without its purchase value.
  for (const grabar::Linea& l : lineas)
    if (!aportes_.contains(l.idTmp))
      throw common::ComprobanteRechazado(
          "La línea del producto " + l.cod +
          " no está en la liquidación contable: retírela y adiciónela de nuevo");
  const Decimal pagar = text("TxtTOTAL").value().abs().truncate(2);
  CuentasDelAsiento atributos(c.fecha / 10000);
  const common::DocumentoControl documento{c.ctrlTipo.empty() ? c.tipo : c.ctrlTipo, c.ctrlNum,
                                           c.ctrlVence};
  const auto linea = [&](const std::string& cuenta, const std::string& tipo) {
    common::LineaComprobante l = lineaDelDocumento(c, cuenta, tipo, c.concepto);
    if (atributos(cuenta).puc_doc.value() != 0) l.documento = documento;
    return l;
  };

  std::vector<common::LineaComprobante> asiento;
  const std::string textoPuc = combo("CboPuc").text();
  common::LineaComprobante cxp = linea(recortar(textoPuc.substr(0, textoPuc.find('|'))), "CXP");
  cxp.credito = pagar;
  asiento.push_back(std::move(cxp));
  for (const FilaContable& f : liquidacion_.filas) {
    const Decimal valor = f.valor.truncate(2).abs();
    if (valor.isZero()) continue;
    common::LineaComprobante l = linea(f.cuenta, f.tipo);
    const CUENTA_VAL_T& a = atributos(f.cuenta);
    if (a.puc_bp.value() != 0)
      l.base = common::BaseRetencion{f.base.abs().truncate(2), f.porc.abs().truncate(3)};
    if (a.puc_tipo_banco.value() != 0)
      l.banco = common::DatosBanco{c.tipo, "", 0, primeros(label("LblNomProvee").caption(), 100)};
    switch (lado(f.tipo)) {
      case Lado::Debito:
        l.debito = valor;
        break;
      case Lado::Credito:
        l.credito = valor;
        break;
      case Lado::Ninguno:
        break;
    }
    asiento.push_back(std::move(l));
  }
  return asiento;
}

}  // namespace teskal::stock
