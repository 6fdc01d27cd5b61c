// The save of the capture (one unit of work, grabar_odp.h), then its print
// through the print class and the report program, then the form closes.
#include <string>
#include <string_view>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "plant/frmodp.h"
#include "plant/grabar_odp.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"

namespace teskal::plant {

using namespace forms;

namespace {
constexpr const char* kTituloGrabar = "Teskal - Valida Captura de Registros en Inventario";
// The document kernel's refusal of a year whose tables it does not find.
constexpr std::string_view kSinTablas = "Año Sin Tablas de Movimiento";
}  // namespace

void FRMODP::ACTUALIZAR_TABLAS() {
  // What the header shows now is what is stored, or nothing. The save then
  // reads the work header (before the first line there is none, and its
  // read fails with the database-error box) and checks what it read.
  if (!reescribirCabeza()) return;
  std::string paso;
  OdpGrabada g;
  try {
    g = grabarOdp(conexion_, static_cast<std::uint32_t>(linkageEmpresa().codigo.value()), tmpId_,
                  grid("TABMOV").rows(), linkageUsuario().usuario.trimmed(), paso);
  } catch (const FaltanDatos& e) {
    msgBox(e.what(), kTituloGrabar, mb::kCritical);
    control(e.control()).setFocus();
    return;
  } catch (const common::ComprobanteRechazado& e) {
    // A year without its movement tables stops the save without a word.
    if (std::string_view(e.what()) != kSinTablas) msgBox(e.what(), kTituloGrabar, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    // So does any table missing; the form stays open with the capture.
    if (!common::faltaTabla(e)) common::reportDbError(paso, e);
    return;
  }
  tipo_ = g.tipo;
  numero_ = g.numero;
  fecha_ = g.fecha;
  IMPRIMIR_COMPROBANTE();
  close();
}

void FRMODP::IMPRIMIR_COMPROBANTE() {
  records::Text<5> tipo(tipo_);
  records::Text<18> numero(numero_);
  records::Digits<8> fecha;
  fecha = static_cast<unsigned long long>(fecha_);
  records::Digits<11> id;
  records::Text<256> kwd;
  auto objeto = objects::create("PRINTKIT.CLSIMPDOC");
  const char* falla = "El comprobante quedó grabado, pero no se pudo imprimir: ";
  if (!objeto || !objeto->hasMethod("IMPPRODODP")) {
    msgBox(std::string(falla) + "no existe IMPPRODODP en PRINTKIT.CLSIMPDOC", kTituloGrabar,
           mb::kCritical);
    return;
  }
  try {
    objeto->invoke("IMPPRODODP", {conexionAdo().texto, linkageEmpresa().codigo, tipo, numero, fecha,
                                  linkageLogoEmpresa(), id, kwd});
  } catch (const objects::ObjectError& e) {
    msgBox(falla + std::string(e.what()), kTituloGrabar, mb::kCritical);
    return;
  }
  // "KWX " and the path through the form's control, looked at no more: a
  // blank path starts the program with no file.
  common::iniciarProgramaReportes(kwd.str(), common::porControl(get<DataExchange>("CmDDE1")));
}

}  // namespace teskal::plant
