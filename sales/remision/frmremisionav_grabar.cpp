// ACTUALIZAR-TABLAS of the travel delivery note: the checks, which write
// nothing; the note written in one unit of work on the inventory kernel, the
// capture's save token settling a lost commit answer; then, once committed,
// the printout and the closing. A refused write leaves the save button off
// and its step's text shown: the menu item saves again.
#include <string>

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/fixed_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremisionav.h"
#include "sales/remision/remision_guardar.h"

namespace teskal::sales {

using namespace forms;
using common::enBlanco;
using common::recortar;

namespace {

constexpr const char* kFaltanAv = "Faltan datos para completar la grabación";
constexpr const char* kTituloCapturaAv = "Teskal - Valida Captura de Registros en Inventario";

// A 14-digit id of a numeric box, its whole part.
std::uint64_t identificacion(const TextBox& t) {
  return static_cast<std::uint64_t>(t.value().abs().truncate(0).toInt64() % 100'000'000'000'000LL);
}

// ven_concepto: a blank comment is "_"; only a "zelquor" company keeps more
// than its first 500 characters.
std::string conceptoVenta(const std::string& comenta) {
  if (enBlanco(comenta)) return "_";
  if (linkageEmpresa().tipo.str() == records::Text<20>("zelquor").str()) return comenta;
  return common::primeros(comenta, 500);
}

}  // namespace

void FRMREMISIONAV::ACTUALIZAR_TABLAS() {
  Label& estado = label("lblEstadoProc");
  estado.setCaption("Validando datos completos");
  estado.setVisible(true);
  grabar::Remision rem;
  if (!LEER_TMP_CABEZA(rem) || !VALIDA_CAPTURA(rem)) return;
  estado.setCaption("Almacenando comprobante");
  std::string contexto;
  // A year without its movement tables is the database's missing table,
  // which the save's report passes over: nothing is stored or told, and the
  // form stays open on the capture.
  const auto hecha = guardarRemision(
      conexion_, rem, token_, kTituloCapturaAv,
      [this](grabar::Remision& r, std::string&) { leerDocumento(r); }, &contexto, true);
  if (!contexto.empty()) metodoError_ = contexto;
  if (!hecha) return;
  const std::string archivo = archivoImpresion(rem, *hecha, contexto);
  estado.setCaption("Imprimiendo remisión");
  IMPRIMIR_COMPROBANTE(archivo);
  estado.setVisible(false);
  close();
}

// LEER-TMP-CABEZA: the capture's header row with its voucher type's
// numbering; the three signatures. The print settings of the lines come
// with the numbering: a type whose number is typed stores its comments
// without print lines.
bool FRMREMISIONAV::LEER_TMP_CABEZA(grabar::Remision& r) {
  if (!leerCapturaRemision(*this, conexion_, r)) return false;
  if (!r.numerar) return true;
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_use_kwx, com_kwx_ancho FROM mae_comprobantes WHERE empresa = ? "
                       "AND com_cod = ?",
                       {r.empresa, r.tipo});
    if (!rs.eof()) {
      r.usaKwx = rs["com_use_kwx"].int64() == 1;
      r.anchoKwx = rs["com_kwx_ancho"].decimal();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("LEER-TMP-CABEZA", e);
    return false;
  }
  return true;
}

// VALIDA-CAPTURA: the header as the form shows it, each missing field
// refused in turn with the focus on it; a customer branch left unchosen is
// told the same way, and the note is stored without it.
bool FRMREMISIONAV::VALIDA_CAPTURA(grabar::Remision& r) {
  const auto rehusar = [this](const char* foco) {
    msgBox(kFaltanAv, kTituloCapturaAv, mb::kCritical);
    control(foco).setFocus();
    return false;
  };
  r.nit = identificacion(text("TxtIDCliente"));
  r.concepto = text("TxtConcepto").text();
  r.suc = text("txtSuc").text().substr(0, 5);
  r.vendedor = identificacion(text("txtVen"));
  r.proy = text("TxtProy").text().substr(0, 5);
  if (enBlanco(r.tipo)) return rehusar("CboCom");
  if (r.nit == 0) return rehusar("TxtIDCliente");
  if (enBlanco(r.suc) && text("txtSuc").enabled()) return rehusar("txtSuc");
  if (r.vendedor == 0 && text("txtVen").enabled()) return rehusar("txtVen");
  if (recortar(r.proy) == "0" && text("TxtProy").enabled()) return rehusar("TxtProy");
  const ComboBox& sucursales = combo("CboSucCli");
  r.nitSuc = 0;
  if (sucursales.listCount() > 0) {
    const std::string elegida = sucursales.text();
    if (enBlanco(elegida)) {
      msgBox(kFaltanAv, kTituloCapturaAv, mb::kCritical);
      combo("CboSucCli").setFocus();
    }
    // The code is characters 101-111 of the entry: a name with accents takes
    // more bytes than characters.
    for (char c : common::posiciones(elegida, 101, 11))
      r.nitSuc = r.nitSuc * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  if (grid("TABMOV").rows() <= 1) return rehusar("TxtCod");
  // The branch and project as their boxes hold them, leading blanks kept.
  r.suc = common::sinBlancosFinales(r.suc);
  r.proy = common::sinBlancosFinales(r.proy);
  pictureButton("CMD-SALVAR").setEnabled(false);
  return true;
}

// The purchase order, the work order, the delivery data and the lines as
// the capture holds them.
void FRMREMISIONAV::leerDocumento(grabar::Remision& r) {
  r.odc = text("txtOdc").text();
  r.odcFec = datePicker("dtpOdcFec").date().text();
  r.legTip = recortar(lkLegaliza().datos.sub(9, 5));
  r.legNum = recortar(lkLegaliza().datos.sub(14, 18));
  r.avanzaEnvio = true;
  r.viajes = true;
  // Written on every save, each field whole as the record holds it: with the
  // dialog never opened, what the opening prepared.
  const auto& e = lkEntregarA();
  r.entrega.campos = {e.empresa.str(),   e.contacto.str(), e.direccion.str(), e.telefono.str(),
                      e.ciudad.str(),    e.fecha.str(),    e.hora.str(),      e.comentarios.str(),
                      e.conductor.str(), e.placa.str()};
  // The lines at the cost they were captured with.
  grabar::leerLineas(conexion_, r, false);
  if (r.lineas.empty()) throw common::ComprobanteRechazado(kFaltanAv);
  for (grabar::Linea& l : r.lineas) l.concepto = conceptoVenta(l.comenta);
}

// IMPVENFAC writes the stored note's data file, given the number only when
// the type numbered the note (blank for a typed one); a print object that cannot
// be made or fails is told as a database failure under the step the save
// named last, and the note goes on to its preview. The note is stored
// whatever happens here.
std::string FRMREMISIONAV::archivoImpresion(const grabar::Remision& r,
                                            const grabar::RemisionGrabada& g,
                                            const std::string& contexto) {
  std::string falla;
  const std::string ruta =
      grabar::archivoImpresionFactura("ven", r.tipo, r.numerar ? g.numero : std::string(), r.fecha,
                                      g.cabId, common::Logo::Registro, falla);
  if (!falla.empty())
    msgBox("Se generó error en el Método " + data::fitText(contexto, 20) + "-  Error Id. " + falla,
           common::kTituloBaseDatos, mb::kCritical);
  return ruta;
}

}  // namespace teskal::sales
