// The browser's printing: a copy of the selected document through the print
// class, and the annex of an invoice from sp_reporte_venanexo. The report
// program starts only on a complete, closed data file.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/image_bank.h"
#include "common/report/imprimir_documento.h"
#include "common/report/informe_comun.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "sales/navegador/frmven.h"

namespace teskal::sales {

using namespace forms;

namespace {

// Where the report program is placed for a printed copy (left, top, width,
// height, twips), in the reprint's own switch.
constexpr const char* kLugarCopia = "/ORX:1000,1000,14000,10000";

// The print class's failure, in the words of a failed database step.
void reportarImpresion(const std::string& metodo, const std::string& causa) {
  std::string paso = metodo;
  paso.resize(20, ' ');
  msgBox("Se generó error en el Método " + paso + "-  Error Id. " + causa, common::kTituloBaseDatos,
         mb::kCritical);
}

// yyyymmdd of a date as the list shows it: year first ("2026/03/05") or, in
// the day-month-year order, last ("05/03/2026").
long long fechaOcho(const std::string& fecha) {
  std::string digitos;
  for (char c : fecha)
    if (c >= '0' && c <= '9') digitos += c;
  if (digitos.size() != 8) return 0;
  const bool anioPrimero = fecha.size() > 4 && (fecha[4] < '0' || fecha[4] > '9');
  if (!anioPrimero) digitos = digitos.substr(4) + digitos.substr(2, 2) + digitos.substr(0, 2);
  return std::stoll(digitos);
}

}  // namespace

void FRMVEN::IMPRIMIR_COMPROBANTE() {
  // Nothing is checked here: without a document chosen the print class is
  // asked for id 0 and tells what it finds.
  const bool factura = documentClass_ == "FAC" || documentClass_ == "DFC";
  if (!factura && documentClass_ != "COT" && documentClass_ != "PED" && documentClass_ != "REM")
    return;
  const char* metodo = factura ? "IMPVENFAC" : "IMPVENCOT";
  if (factura && selectedFeId > 0) {
    try {
      std::error_code ec;
      os::makeSharedTempFolders(ec);
      common::exportQrImage(conexion_, os::sharedTempFolder("teskalqr"),
                            static_cast<std::uint32_t>(selectedFeId % 1000000000));
    } catch (const data::DbError& e) {
      common::reportDbError("Imagen QR", e);
      return;
    }
  }
  if (!impresora_) impresora_ = objects::create("PRINTKIT.CLSIMPDOC");
  if (!impresora_) {
    reportarImpresion(metodo, std::string(common::kSinComponenteImpresion));
    return;
  }
  records::Text<5> modulo(selectedLegTip);
  records::Text<5> tipo(selectedType);
  records::Text<18> numero(selectedNumber);
  records::Digits<8> fecha;
  // The year of that date is the year whose tables the class reads.
  fecha = variante_.copiaConFechaDelFiltro ? fechaFiltro_ : fechaOcho(selectedDate);
  records::Digits<11> id;
  id = selectedId;
  records::Text<256> archivo;
  // The copy hands the logo's path, not its record.
  auto& logo = linkageLogoEmpresa().ruta;
  try {
    if (factura)
      impresora_->invoke(metodo, {conexionAdo().texto, linkageEmpresa().codigo, modulo, tipo,
                                  numero, fecha, logo, id, archivo});
    else
      impresora_->invoke(metodo, {conexionAdo().texto, linkageEmpresa().codigo, tipo, numero, fecha,
                                  logo, id, archivo});
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
    return;
  } catch (const std::exception& e) {
    reportarImpresion(metodo, e.what());
    return;
  }
  // Whatever path the method gave, as the report program is told it: its
  // first 250 characters, through the browser's control.
  common::iniciarProgramaReportes(
      get<DataExchange>("CmDDE1"), common::primeros(archivo.trimmed(), 250), kLugarCopia,
      [&](const std::string& causa) { reportarImpresion(metodo, causa); });
}

// The annex of the invoice in the current row: each row of the procedure is
// a line of the data file. An invoice without annex rows prints nothing. With
// the title row current the titles go as the values and the call fails.
void FRMVEN::imprimirAnexo() {
  const auto& tabven = grid("tabven");
  const int fila = tabven.row();
  selectedType = tabven.textMatrix(fila, 1).substr(0, 5);
  selectedNumber = tabven.textMatrix(fila, 2).substr(0, 18);
  selectedId = text("TxtId").value().toInt64();
  // The list shows the date year first.
  const std::string anio = tabven.textMatrix(fila, 4).substr(0, 4);
  // Every use takes its own name, rows or not.
  const std::string ruta = common::nombreArchivoInforme().string();
  common::ArchivoInforme kwd;
  std::string error;
  const char* paso = "OpenRS";
  try {
    data::Recordset rs(conexion_, "CALL sp_reporte_venanexo(?, ?, ?, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()), anio,
                        records::Text<5>(selectedType).str(), selectedNumber});
    if (rs.eof()) return;
    if (!kwd.crear(ruta, {.ancho = 700}, error)) {
      msgBox(error, common::kTituloReportes, mb::kCritical);
      return;
    }
    setMousePointer(11);
    kwd.plantilla("VENANEXOFAC");
    paso = "linea_imp";
    for (; !rs.eof(); rs.moveNext()) kwd.linea(rs["linea_imp"].str());
  } catch (const data::DbError& e) {
    // A file begun stays, closed, as far as it was written.
    kwd.terminar(error);
    setMousePointer(0);
    // A missing table, the year's or another, ends it without a message;
    // any other failure, a server warning included, is told and ends it.
    common::reportDbError(common::DbErrorReport{.silentMissingTable = true}, paso, e);
    return;
  }
  const bool cerrado = kwd.terminar(error);
  setMousePointer(0);
  if (!cerrado) {
    msgBox(error, common::kTituloReportes, mb::kCritical);
    return;
  }
  // "KWX " and the file's whole name through the browser's control; nothing
  // is read back.
  common::iniciarProgramaReportes(ruta, common::porControl(get<DataExchange>("CmDDE1")));
}

}  // namespace teskal::sales
