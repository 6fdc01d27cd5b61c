// ACTUALIZAR-TABLAS, the issue save, in three phases: the checks, which
// write nothing; the issue (and a transfer's counterpart) written in one
// transaction, its voucher built from the lines read there; then, once
// committed, the printout and the closing.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valpuc.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/salidas/frmsalida.h"

namespace teskal::stock {

using namespace forms;

namespace {

using common::enBlanco;
using common::primeros;
using common::recortar;

}  // namespace

bool FRMSALIDA::grabar() {
  // A day box changed since its check (a refused day, or one the save's
  // command reached before the box was left) is checked now, as leaving it
  // does, so a day never checked is not stored.
  const auto dia = [this] {
    return std::to_string(text("TXTANO").value().toInt64() * 10000 +
                          text("TXTMES").value().toInt64() * 100 +
                          text("TXTDIA").value().toInt64());
  };
  if (dia() != fecha_) validarDia();
  if (dia() != fecha_) return false;
  if (guardadoAntes()) return true;
  salida::Salida s;
  if (!LEER_TMP_CABEZA(s) || !validarDatos(s)) return false;
  // The work header keeps the desk's day 00 when its first line came before
  // the day box was checked: the issue is stored on the day checked now.
  if (s.fecha % 100 == 0) s.fecha = std::stoi(fecha_);
  // One token for every try of the capture, looked up where this try writes.
  s.token = intento_.token.empty() ? common::nuevoTokenGrabacion() : intento_.token;
  intento_ = {common::kTokenDocumento, s.empresa, s.fecha / 10000, s.token};
  intentada_ = s;
  try {
    grabada_ = salida::escribirSalida(
        conexion_, s, contexto_,
        [&](const std::vector<salida::Linea>& lineas) { return asientoSalida(s, lineas); });
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloAdicion, mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    common::reportDbError(contexto_, e);
    return false;
  }
  guardado(s);
  return true;
}

// A try of this capture whose commit's answer was lost may have stored it,
// its work rows with it: looked up before the checks, which read them.
bool FRMSALIDA::guardadoAntes() {
  if (intento_.token.empty()) return false;
  std::optional<common::GrabadoConToken> g;
  try {
    g = common::buscarToken(conexion_, intento_);
  } catch (const data::DbError& e) {
    common::reportDbError(contexto_, e);
    return false;
  }
  if (!g) return false;
  grabada_ = {};
  grabada_.cabId = g->id;
  grabada_.numero = g->numero;
  grabada_.antes = true;
  guardado(intentada_);
  return true;
}

void FRMSALIDA::guardado(const salida::Salida& s) {
  if (grabada_.antes || grabada_.trasPerdida)
    msgBox(common::mensajeQuedoGuardado(s.tipo, grabada_.numero), kTituloAdicion, mb::kInformation);
  intento_ = {};
  grabadaFecha_ = s.fecha;
  grabadaTipo_ = s.tipo;
  // The capture is gone with the save: the closing has nothing to delete.
  text("TxtTmpId").setValue(0);
  text("TxtNum").setText(grabada_.numero);
  lkEntregarA().fecha = common::textoFecha(s.fecha);
}

// LEER-TMP-CABEZA: the capture's header row with its voucher type's
// attributes; the signatures, the order and the delivery data as the form
// holds them.
bool FRMSALIDA::LEER_TMP_CABEZA(salida::Salida& s) {
  contexto_ = "LEER-TMP-CABEZA";
  cabeceraDelFormulario(*this, s);
  // Signatures, order and delivery texts go as handed: their first
  // characters with every blank, the delivery record's fields whole; so do
  // the type, the concept and the organisation codes the work row holds.
  s.odc = primeros(text("txtOdc").text(), 20);
  const auto& e = lkEntregarA();
  s.entrega = {e.empresa.str(),  e.contacto.str(), e.direccion.str(),
               e.telefono.str(), e.ciudad.str(),   e.comentarios.str()};
  try {
    // No work row (no line added yet), or its type gone: the read of the
    // first row fails and is reported.
    data::Recordset rs =
        filaDeCabecera(conexion_, s, "c.com_cod, c.com_controla, c.com_inv_automatica", true);
    s.tipo = rs["tmp_comp"].str();
    cabeceraDeLaCaptura(rs, s, true);
    s.nit = static_cast<std::uint64_t>(rs["tmp_nit"].int64());
    s.concepto = rs["tmp_conc"].str();
    // The destination kind and the posting flag are those the type had when
    // chosen: the destination box was checked, and the account offered,
    // under them.
    s.destino = tipo_.destino;
    s.contable = tipo_.contable;
    s.tipoAutomatico =
        rs["com_inv_automatica"].isNull() ? "" : recortar(rs["com_inv_automatica"].str());
  } catch (const data::DbError& err) {
    common::reportDbError(contexto_, err);
    return false;
  }
  // A transfer writes its counterpart unless the destination keeps no
  // documents of its own.
  s.contrapartida = s.destino == "Bodega" && check("chkcombod").value() == 0;
  return true;
}

// The save's checks in their order, on the capture header as stored: the
// first missing datum stops the save with the focus on its field.
bool FRMSALIDA::validarDatos(const salida::Salida& s) {
  const DatoRequerido checks[] = {
      {enBlanco(s.tipo), "CboCom"},
      {text("TxtIDProvee").visible() && s.nit == 0, "TxtIDProvee"},
      {text("txtSuc").enabled() && enBlanco(s.suc), "txtSuc"},
      {text("txtCen").enabled() && enBlanco(s.cen), "txtCen"},
      {text("TxtProy").enabled() && common::sinBlancosFinales(s.proy) == "0", "TxtProy"},
      {combo("CboPuc").visible() && recortar(combo("CboPuc").text()).empty(), "CboPuc"},
      {grid("TABMOV").rows() <= 1, "TxtCod"},
  };
  if (!datosCompletos(*this, checks, kTituloAdicion)) return false;
  // A year without its tables is the kernel's refusal, told as the header's
  // failure with nothing written.
  contexto_ = "ESCRIBIR-CABEZA";
  return true;
}

// The voucher from the lines: the chosen account debited with the cost of
// every line, then each inventory account credited with the cost of its
// lines, in the order the preview shows them; each account with the rows
// its flags ask for.
std::vector<common::LineaComprobante> FRMSALIDA::asientoSalida(
    const salida::Salida& s, const std::vector<salida::Linea>& lineas) {
  using common::ComprobanteRechazado;
  std::vector<std::string> orden;
  std::map<std::string, Decimal> sumas;
  std::map<std::string, std::string> productoDe;  // the first product of each account
  for (const salida::Linea& l : lineas) {
    const std::string cta = cuenta(l.cod);
    sumas[cta] += l.total;
    productoDe.emplace(cta, l.cod);
  }
  for (const std::string& cta : cuentasVistas_)
    if (sumas.count(cta)) orden.push_back(cta);
  for (const salida::Linea& l : lineas) {
    const std::string& cta = cuenta(l.cod);
    if (std::find(orden.begin(), orden.end(), cta) == orden.end()) orden.push_back(cta);
  }

  std::map<std::string, CUENTA_VAL_T> vistas;
  const auto atributos = [&](const std::string& cta,
                             const std::string& producto) -> const CUENTA_VAL_T& {
    if (auto it = vistas.find(cta); it != vistas.end()) return it->second;
    records::Text<1> grupo, valido("S");
    CUENTA_VAL_T r;
    common::Mensaje mensaje;
    VALPUC(records::Text<3>("MOV"), records::Text<200>(conexionAdo().texto.trimmed()),
           linkageEmpresa().codigo, records::Text<4>(std::to_string(s.fecha / 10000)),
           records::Text<20>(cta), grupo, r, valido, mensaje);
    if (cta.empty())
      throw ComprobanteRechazado("Cuenta en blanco (producto " + producto +
                                 "): " + mensaje.trimmed());
    if (!(valido == "S")) throw ComprobanteRechazado("Cuenta " + cta + ": " + mensaje.trimmed());
    return vistas.emplace(cta, r).first->second;
  };
  const std::string beneficiario = primeros(label("LblNomProvee").caption(), 100);
  const auto linea = [&](const std::string& cta, const CUENTA_VAL_T& a, const char* tipo) {
    common::LineaComprobante l;
    l.cuenta = cta;
    l.tipoLinea = tipo;
    // The number is the issue's, known once it is taken.
    if (a.puc_doc.value() != 0) l.documento = common::DocumentoControl{s.tipo, "", 0};
    return l;
  };

  const std::string textoPuc = combo("CboPuc").text();
  const std::string origen = recortar(primeros(textoPuc.substr(0, textoPuc.find('|')), 20));
  std::vector<common::LineaComprobante> asiento;
  asiento.push_back(linea(origen, atributos(origen, ""), "dt1"));
  Decimal total;
  for (const std::string& cta : orden) {
    const Decimal valor = sumas[cta].truncate(2).abs();
    if (valor.isZero()) continue;
    const CUENTA_VAL_T& a = atributos(cta, productoDe[cta]);
    common::LineaComprobante l = linea(cta, a, "ST");
    l.credito = valor;
    if (a.puc_bp.value() != 0) l.base = common::BaseRetencion{Decimal(0), Decimal(0)};
    if (a.puc_tipo_banco.value() != 0) l.banco = common::DatosBanco{s.tipo, "", 0, beneficiario};
    total += valor;
    asiento.push_back(std::move(l));
  }
  // The cost of the goods, whatever the total shown holds: a consignment
  // delivery's total carries its VAT.
  asiento.front().debito = total;
  return asiento;
}

void FRMSALIDA::IMPRIMIR_COMPROBANTE() {
  ofrecerImpresion("IMPINVOTRO", grabadaTipo_, grabada_.numero, grabadaFecha_, grabada_.cabId,
                   "La salida quedó guardada; no se pudo imprimir: ",
                   common::porControl(get<DataExchange>("CmDDE1")), impresor_.get());
}

}  // namespace teskal::stock
