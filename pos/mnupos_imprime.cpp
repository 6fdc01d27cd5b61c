// MNUPOS: the ticket of the sale just recorded, printed by the screen's report
// control, and the copy of an earlier invoice, opened in the report program.
// Both print only a data file the print class wrote and gave back.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/forms/db_error_message.h"
#include "common/records/pos_records.h"
#include "common/report/imprimir_documento.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/report_viewer.h"
#include "platform/objects/object.h"
#include "platform/os/paths.h"
#include "pos/mnupos.h"

namespace teskal::pos {

namespace {

constexpr const char* kMetodo = "IMPVENPOS";
constexpr const char* kTituloTiquete = "TeskalPOS - Tiquete de venta";

// The print class's failure, in the words of a failed database step.
void reportarImpresion(const std::string& causa) {
  std::string paso = kMetodo;
  paso.resize(20, ' ');
  forms::msgBox("Se generó error en el Método " + paso + "-  Error Id. " + causa,
                common::kTituloBaseDatos, forms::mb::kCritical);
}

}  // namespace

std::string MNUPOS::archivoComprobante(const records::Text<5>& tipo,
                                       const records::Text<18>& numero,
                                       const records::Digits<8>& fecha) {
  // The start-up could not make the print object: the component is missing.
  if (!impresora_) {
    reportarImpresion(std::string(common::kSinComponenteImpresion));
    return {};
  }
  records::Text<5> t = tipo;
  records::Text<18> n = numero;
  records::Digits<8> f = fecha;
  records::Text<256> archivo;
  try {
    impresora_->invoke(kMetodo, {conexionAdo().texto, linkageEmpresa().codigo, t, n, f, archivo});
  } catch (const data::DbError& e) {
    common::reportDbError(kMetodo, e);
    return {};
  } catch (const std::exception& e) {
    reportarImpresion(e.what());
    return {};
  }
  const std::string ruta = archivo.trimmed();
  std::error_code ec;
  if (ruta.empty() || !std::filesystem::is_regular_file(ruta, ec)) {
    reportarImpresion("No se generó el archivo de datos del comprobante");
    return {};
  }
  return ruta;
}

void MNUPOS::IMPRIMIR_COMPROBANTE() {
  const std::string ruta = archivoComprobante(tipoFactura_, ultimaVenta_, fechaTrabajo_);
  if (ruta.empty()) return;
  auto& kwx = get<forms::ReportViewer>("Kwx1");
  std::string texto = ruta;
  texto.resize(8192, ' ');
  kwx.setText(texto);
  // A register without a printer still gives the customer the ticket: its
  // PDF, where the main program's PDFs go, named by the sale.
  std::error_code ec;
  os::makeSharedTempFolders(ec);
  const std::string venta = tipoFactura_.trimmed() + ultimaVenta_.trimmed();
  const std::filesystem::path pdf =
      os::sharedTempFolder("teskalpdf") / ("TIQUETE" + venta + ".pdf");
  std::filesystem::remove(pdf, ec);
  kwx.setPdfWithoutPrinter(pdf.string());
  // No printer dialog, one copy; the control tells a failure itself.
  if (!kwx.print(0, 1, 0) || !std::filesystem::is_regular_file(pdf, ec)) return;
  forms::msgBox("No hay una impresora instalada: el tiquete de la venta " + tipoFactura_.trimmed() +
                    " " + ultimaVenta_.trimmed() + " se guardó en PDF en " + pdf.string(),
                kTituloTiquete, forms::mb::kInformation);
}

void MNUPOS::COPIA_FACTURA() {
  auto& copia = lkCopia();
  const long long anioTrabajo = static_cast<long long>(fechaTrabajo_.value() / 10000);
  copia.tipo = tipoFactura_;
  copia.numero = "";
  copia.anio = anioTrabajo;
  call("FRMCOPIA");
  if (copia.numero.trimmed().empty()) return;
  // A year after the working one is the working one; month and day are the working date's.
  const long long anio = std::min(static_cast<long long>(copia.anio.value()), anioTrabajo);
  records::Digits<8> fecha;
  fecha = anio * 10000 + static_cast<long long>(fechaTrabajo_.value() % 10000);
  const std::string ruta = archivoComprobante(copia.tipo, copia.numero, fecha);
  if (ruta.empty()) return;
  // "KWX " and the path, started by the screen itself; the start is not
  // looked at.
  common::iniciarProgramaReportes(ruta, common::ArranqueReportes{});
}

}  // namespace teskal::pos
