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
#include "platform/data/recordset.h"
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

// The header is the capture's work row, with its voucher type: what the
// header held when the first line was added, or as a stored quotation's load
// wrote it. No row is a failure of its first read. Each column is named while
// it is read, so a failure is told under it.
FRMCOTIZA::CabezaTrabajo FRMCOTIZA::LEER_TMP_CABEZA(std::string& paso) {
  CabezaTrabajo t;
  data::Recordset rs(conexion_,
                     "SELECT t.tmp_comp, t.tmp_numero, t.tmp_fecha, t.tmp_nit, t.tmp_conc, "
                     "t.tmp_suc, t.tmp_cen, t.tmp_proy, t.tmp_zon, t.tmp_ven, m.com_controla FROM "
                     "tmp_cabeza t JOIN mae_comprobantes m ON m.empresa = t.tmp_empresa AND "
                     "m.com_cod = t.tmp_comp WHERE t.tmp_id = ? AND t.tmp_empresa = ?",
                     {tmpId(), linkageEmpresa().codigo.value()});
  auto campo = [&](const char* nombre) {
    paso = nombre;
    return rs[nombre];
  };
  t.tipo = records::Text<5>(campo("tmp_comp").str()).trimmed();
  t.numero = cortar(campo("tmp_numero").str(), 18);
  const std::string f = campo("tmp_fecha").str();
  if (f.size() >= 10) t.fecha = std::stoi(f.substr(0, 4) + f.substr(5, 2) + f.substr(8, 2));
  t.nit = static_cast<std::uint64_t>(campo("tmp_nit").int64());
  t.concepto = campo("tmp_conc").str();
  t.suc = cortar(campo("tmp_suc").str(), 5);
  t.cen = cortar(campo("tmp_cen").str(), 5);
  t.proy = cortar(campo("tmp_proy").str(), 5);
  t.zon = cortar(campo("tmp_zon").str(), 5);
  t.vendedor = static_cast<std::uint64_t>(campo("tmp_ven").int64());
  return t;
}

bool FRMCOTIZA::VALIDA_GRABACION(const CabezaTrabajo& t) {
  const char* foco = nullptr;
  if (t.tipo.empty())
    foco = "CboCom";
  else if (t.nit == 0)
    foco = "TxtIDProvee";
  else if (text("txtSuc").enabled() && enBlanco(t.suc))
    foco = "txtSuc";
  else if (text("txtProy").enabled() && enBlanco(t.proy))
    foco = "txtProy";
  else if (text("txtVen").enabled() && t.vendedor == 0)
    foco = "txtVen";
  else if (grid("TABMOV").rows() <= 1)
    foco = "TxtCod";
  if (!foco) return true;
  msgBox("Faltan datos para completar la grabación", kTituloCaptura, mb::kCritical);
  control(foco).setFocus();
  return false;
}

void FRMCOTIZA::ACTUALIZAR_TABLAS() {
  CabezaTrabajo t;
  std::string paso = "LEER-TMP-CABEZA";
  try {
    t = LEER_TMP_CABEZA(paso);
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  if (!VALIDA_GRABACION(t)) return;
  cotizacion::Cotizacion c;
  c.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  c.tmpId = tmpId();
  c.cabId =
      linkageFrmmovven().modo.str() == "N"
          ? 0u
          : static_cast<std::uint32_t>(std::strtoul(label("LblId").caption().c_str(), nullptr, 10));
  c.tipo = t.tipo;
  c.numero = t.numero;
  c.fecha = t.fecha;
  c.nit = t.nit;
  c.concepto = t.concepto;
  c.suc = t.suc;
  c.cen = t.cen;
  c.proy = t.proy;
  c.zon = t.zon;
  c.vendedor = t.vendedor;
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
  fecha_ = t.fecha;
  // Its work rows went with the save.
  text("TxtTmpId").setText("00000000000000");
  IMPRIMIR_COMPROBANTE(g);
  close();
}

// The print data file by the print class, then the report program, not
// waited for: "KWX.exe ", the path's first 250 characters and the window
// switch through the form's control, a blank path too. The print looks at
// nothing and tells nothing; the quotation stays stored.
void FRMCOTIZA::IMPRIMIR_COMPROBANTE(const cotizacion::Grabada& g) {
  std::string falla;
  const std::string ruta =
      grabar::archivoImpresionCotizacion(tipo_.codigo, g.numero, fecha_, g.cabId, falla);
  if (!falla.empty()) return;
  common::iniciarProgramaReportes(
      ruta, {.cmdde = &get<DataExchange>("CmDDE1"), .largoRuta = 250, .orux = common::kOrux});
}

}  // namespace teskal::sales
