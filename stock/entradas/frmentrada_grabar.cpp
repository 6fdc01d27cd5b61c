// ACTUALIZAR-TABLAS, the receipt save, in three phases: the checks, which
// write nothing; the receipt (and its counterpart) written in one unit of
// work, the voucher built from the preview there; then, once committed, the
// printout of the receipt and the closing.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/origenes.h"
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
#include "stock/entradas/frmentrada.h"

namespace teskal::stock {

using namespace forms;

namespace {

using common::primeros;
using common::recortar;

// The side of each kind of preview row; any other kind takes neither.
enum class Lado { Ninguno, Debito, Credito };
Lado lado(const std::string& tipo) {
  if (tipo == "ST" || tipo == "IV") return Lado::Debito;
  if (tipo == "RF" || tipo == "RV" || tipo == "RC") return Lado::Credito;
  return Lado::Ninguno;
}

}  // namespace

bool FRMENTRADA::grabar() {
  if (guardadoAntes()) return true;
  movimiento::Documento d;
  if (!LEER_TMP_CABEZA(d) || !validarDatos(d)) return false;
  // The work header keeps the desk's day 00 when its first line came before
  // the day box was checked: the receipt takes the day the box holds, checked
  // now as leaving the box checks it, so no day the month lacks is stored.
  if (d.fecha % 100 == 0) {
    if (!fechaDigitada(*this, fecha_)) return false;
    d.fecha = std::stoi(fecha_);
  }
  movimiento::Asiento construir;
  if (tipo_.contable) construir = [&](const std::vector<movimiento::Linea>&) { return asiento(d); };
  // One token for every try of the capture, looked up where this try writes.
  const std::string token = intento_.token.empty() ? common::nuevoTokenGrabacion() : intento_.token;
  intento_ = {common::kTokenDocumento, d.empresa, d.fecha / 10000, token};
  intentado_ = d;
  d.token = intento_.token;
  if (!escribirDocumento(contexto_, kTituloAdicion, [&] {
        grabado_ = movimiento::escribir(conexion_, d, contexto_, construir);
      }))
    return false;
  documento_ = d;
  guardado();
  return true;
}

// A try of this capture whose commit's answer was lost may have stored it,
// its work rows with it: looked up before the checks, which read them.
bool FRMENTRADA::guardadoAntes() {
  if (intento_.token.empty()) return false;
  std::optional<common::GrabadoConToken> g;
  if (!escribirDocumento(contexto_, kTituloAdicion,
                         [&] { g = common::buscarToken(conexion_, intento_); }) ||
      !g)
    return false;
  grabado_ = {.documento = {g->id, intentado_.tipo, g->numero, 0},
              .contraparte = {},
              .trasPerdida = false,
              .antes = true};
  documento_ = intentado_;
  guardado();
  return true;
}

void FRMENTRADA::guardado() {
  if (grabado_.antes || grabado_.trasPerdida)
    msgBox(common::mensajeQuedoGuardado(grabado_.documento.tipo, grabado_.documento.numero),
           kTituloAdicion, mb::kInformation);
  intento_ = {};
  text("TxtNum").setText(grabado_.documento.numero);
}

// LEER-TMP-CABEZA: the capture's header row with its voucher type's
// numbering flag and kind, and the signatures as the form shows them.
bool FRMENTRADA::LEER_TMP_CABEZA(movimiento::Documento& d) {
  contexto_ = "LEER-TMP-CABEZA";
  cabeceraDelFormulario(*this, d);
  d.origen = common::origen::kEntradas;
  try {
    // No work row (no line added yet), or its type gone: the read of the
    // first row fails and is reported.
    data::Recordset rs = filaDeCabecera(conexion_, d, "c.com_controla, c.com_inv_tip_inf", true);
    cabeceraDeLaCaptura(rs, d, true);
    d.tipo = recortar(rs["tmp_comp"].str());
    const auto id = static_cast<std::uint64_t>(rs["tmp_nit"].int64());
    d.concepto = rs["tmp_conc"].str();
    const std::string clase = recortar(rs["com_inv_tip_inf"].str());
    // The counterpart id is a third party, or the origin warehouse in its
    // last four digits.
    d.nit = clase == "Nit" ? id : 0;
    d.bodega1 = clase == "Bodega" ? static_cast<int>(id % 10000) : 0;
    // Whether a counterpart follows is the kind the type had when chosen.
    d.contraparte = tipo_.destino == "Bodega" && check("ChkComBod").value() == 0;
    idCabecera_ = id;
  } catch (const data::DbError& e) {
    avisarFallaGrabacion(contexto_, e);
    return false;
  }
  return true;
}

// The completeness check: the first missing datum stops the save with the
// focus on its box.
bool FRMENTRADA::validarDatos(const movimiento::Documento& d) {
  const DatoRequerido checks[] = {
      {d.tipo.empty(), "CboCom"},
      {idCabecera_ == 0 && text("TxtIDProvee").visible(), "TxtIDProvee"},
      {text("txtSuc").enabled() && d.suc.empty(), "txtSuc"},
      {text("txtCen").enabled() && d.cen.empty(), "txtCen"},
      {text("TxtProy").enabled() && d.proy == "0", "TxtProy"},
      {combo("CboPuc").visible() && recortar(combo("CboPuc").text()).empty(), "CboPuc"},
      {grid("TABMOV").rows() <= 1, "TxtCod"},
  };
  if (!datosCompletos(*this, checks, kTituloAdicion)) return false;
  // A year without its tables is the kernel's refusal, told as the header's
  // failure with nothing written.
  contexto_ = "ESCRIBIR-CABEZA";
  return true;
}

// The voucher from the preview: the chosen account credited with the sum of
// the rows that hold a value, each such row on its kind's side, with the
// detail rows its account asks for. Every account must take movements.
std::vector<common::LineaComprobante> FRMENTRADA::asiento(const movimiento::Documento& d) {
  using common::ComprobanteRechazado;
  CuentasDelAsiento atributos(d.fecha / 10000);
  const auto linea = [&](const std::string& cuenta, const std::string& tipo) {
    common::LineaComprobante l = lineaDelDocumento(d, cuenta, tipo, primeros(d.concepto, 100));
    // The control document is the receipt: its number once it is taken.
    if (atributos(cuenta).puc_doc.value() != 0)
      l.documento = common::DocumentoControl{d.tipo, "", 0};
    return l;
  };
  const Grid& v = grid("VsFlexContab");
  std::vector<common::LineaComprobante> filas;
  Decimal total;
  for (int r = 1; r < v.rows(); ++r) {
    const Decimal valor = v.value(r, 5).abs().truncate(2);
    const std::string tipo = recortar(v.textMatrix(r, 1));
    const Lado ld = lado(tipo);
    if (valor.isZero()) continue;
    const std::string cta = recortar(v.textMatrix(r, 0));
    common::LineaComprobante l = linea(cta, tipo);
    const CUENTA_VAL_T& a = atributos(cta);
    if (a.puc_bp.value() != 0)
      l.base =
          common::BaseRetencion{v.value(r, 2).abs().truncate(2), v.value(r, 4).abs().truncate(2)};
    if (a.puc_tipo_banco.value() != 0)
      l.banco = common::DatosBanco{d.tipo, "", 0, primeros(label("LblNomProvee").caption(), 100)};
    // A row of another kind is a line of no amount.
    if (ld == Lado::Debito) {
      l.debito = valor;
      total += valor;
    } else if (ld == Lado::Credito) {
      l.credito = valor;
      total -= valor;
    }
    filas.push_back(std::move(l));
  }
  const std::string textoPuc = combo("CboPuc").text();
  common::LineaComprobante contra = linea(recortar(textoPuc.substr(0, textoPuc.find('|'))), "CXP");
  if (total.isNegative())
    contra.debito = total.abs();
  else
    contra.credito = total;
  std::vector<common::LineaComprobante> asiento{std::move(contra)};
  for (auto& l : filas) asiento.push_back(std::move(l));
  return asiento;
}

// The receipt itself, not its counterpart.
void FRMENTRADA::IMPRIMIR_COMPROBANTE() {
  ofrecerImpresion("IMPINVOTRO", grabado_.documento.tipo, grabado_.documento.numero,
                   documento_.fecha, grabado_.documento.cabId,
                   "La entrada quedó guardada; no se pudo imprimir: ",
                   common::porControl(get<forms::DataExchange>("CmDDE1")));
}

}  // namespace teskal::stock
