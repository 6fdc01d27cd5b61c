// The quotation's save from the form: its checks, the unit of work with the
// header, terms, lines and patient as the form holds them, then the print
// and the closing.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "sales/cotizacion/frmcotiza.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kNoExiste = "No Existe registro Cab para actualizar";

using common::cortar;
using common::enBlanco;

}  // namespace

bool FRMCOTIZA::VALIDA_GRABACION() {
  const char* foco = nullptr;
  if (tipo_.codigo.empty())
    foco = "CboCom";
  else if (text("TxtIDProvee").value().abs().truncate(0).isZero())
    foco = "TxtIDProvee";
  else if (text("txtSuc").enabled() && enBlanco(cortar(text("txtSuc").text(), 5)))
    foco = "txtSuc";
  else if (text("txtProy").enabled() && enBlanco(cortar(text("txtProy").text(), 5)))
    foco = "txtProy";
  else if (text("txtVen").enabled() && text("txtVen").value().abs().truncate(0).isZero())
    foco = "txtVen";
  else if (grid("TABMOV").rows() <= 1)
    foco = "TxtCod";
  if (!foco) return true;
  msgBox("Faltan datos para completar la grabación", kTituloCaptura, mb::kCritical);
  control(foco).setFocus();
  return false;
}

void FRMCOTIZA::ACTUALIZAR_TABLAS() {
  if (!VALIDA_GRABACION()) return;
  cotizacion::Cotizacion c;
  c.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  c.tmpId = tmpId();
  c.cabId =
      linkageFrmmovven().modo.str() == "N"
          ? 0u
          : static_cast<std::uint32_t>(std::strtoul(label("LblId").caption().c_str(), nullptr, 10));
  c.tipo = tipo_.codigo;
  c.numero = cortar(text("TxtNum").text(), 18);
  c.fecha = fecha_;
  c.nit = static_cast<std::uint64_t>(text("TxtIDProvee").value().abs().truncate(0).toInt64());
  c.concepto = text("TxtConcepto").text();
  c.suc = cortar(text("txtSuc").text(), 5);
  c.cen = centro_;
  c.proy = cortar(text("txtProy").text(), 5);
  c.zon = zona_;
  c.vendedor = static_cast<std::uint64_t>(text("txtVen").value().abs().truncate(0).toInt64());
  c.elaboro = cortar(text("TxtElaboro").text(), 20);
  c.reviso = cortar(text("TxtReviso").text(), 20);
  c.aprobo = cortar(text("TxtAprobo").text(), 20);
  c.usuario = linkageUsuario().usuario.trimmed();
  for (int i = 0; i < cotizacion::kCondiciones; ++i)
    c.condiciones[i] = grid("VSFlexCcm").textMatrix(i + 1, 1);
  const ListBox& borrar = list("LstBorrar");
  for (int i = 0; i < borrar.listCount(); ++i)
    c.borrados.push_back(
        static_cast<std::uint32_t>(std::strtoul(borrar.list(i).c_str(), nullptr, 10)));
  c.paciente = grabar::pacienteCapturado();
  if (linkageFrmmovven().modo.str() != "N" && c.cabId == 0) {
    msgBox(kNoExiste, "Valida Actualización de Comprobante", mb::kCritical);
    return;
  }

  if (token_.empty()) token_ = common::nuevoTokenGrabacion();
  c.token = token_;
  std::string contexto;
  cotizacion::Grabada g;
  try {
    g = cotizacion::grabar(conexion_, c, contexto);
  } catch (const common::ComprobanteRechazado& e) {
    const std::string mensaje = e.what();
    msgBox(mensaje, mensaje == kNoExiste ? "Valida Actualización de Comprobante" : kTituloCaptura,
           mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(contexto, e);
    return;
  }
  token_.clear();
  if (g.porToken)
    msgBox(common::mensajeQuedoGuardado(c.tipo, g.numero), kTituloCaptura, mb::kInformation);
  // Its work rows went with the save.
  text("TxtTmpId").setText("00000000000000");
  IMPRIMIR_COMPROBANTE(g);
  close();
}

// The print data file by the print class, then the report program, not
// waited for. A failure is told; the quotation stays stored.
void FRMCOTIZA::IMPRIMIR_COMPROBANTE(const cotizacion::Grabada& g) {
  std::string falla;
  const std::string ruta =
      grabar::archivoImpresionCotizacion(tipo_.codigo, g.numero, fecha_, g.cabId, falla);
  std::error_code ec;
  if (falla.empty() && (ruta.empty() || !std::filesystem::is_regular_file(ruta, ec)))
    falla = "No se generó el archivo de datos del comprobante";
  if (!falla.empty()) {
    msgBox("La cotización " + tipo_.codigo + " " + common::recortar(g.numero) +
               " quedó guardada; no se generó su impresión\n" + falla,
           "Teskal - Impresión de Comprobantes", mb::kExclamation);
    return;
  }
  common::iniciarProgramaReportes(ruta, "/ORUX:1000,1000,14000,10000");
}

}  // namespace teskal::sales
