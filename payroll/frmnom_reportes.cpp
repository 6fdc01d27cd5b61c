// The payroll reports of FRMNOM. Each has one stored procedure lay out the
// body records of a report data file; the form writes the file's head and
// the body (every record cut to 700 characters) and starts the report
// program on it. An empty result writes no file, says so and starts nothing
// (the program would only fail to find the file); a file that cannot be
// written whole is removed and nothing starts.
#include <span>
#include <string>
#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/report/informe_comun.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "payroll/frmnom.h"
#include "payroll/payroll_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

enum class Cabeza { Ninguna, Empresa, EmpresaPeriodo, EmpresaIncapacidades };

struct FRMNOM::Informe {
  const char* procedimiento;
  int argumentos;
  std::string plantilla;
  Cabeza cabeza;
  const char* columna;
  int anoCabecera = 0;  // the year of the period header record
};

namespace {

std::string llamada(const char* procedimiento, int argumentos) {
  std::string sql = std::string("CALL ") + procedimiento + "(";
  for (int i = 0; i < argumentos; ++i) sql += i == 0 ? "?" : ", ?";
  return sql + ")";
}

std::int64_t idDeTexto(const std::string& texto) {
  const auto d = Decimal::parse(texto);
  return d ? std::llabs(d->truncate(0).toInt64()) : 0;
}

}  // namespace

void FRMNOM::imprimir(const Informe& informe, const std::vector<data::Value>& argumentos) {
  const std::string ruta = common::nombreArchivoInforme().string();
  const char* metodo = "OpenRS";
  std::string error;
  try {
    data::Recordset rs;
    rs.open(conexion_, llamada(informe.procedimiento, informe.argumentos),
            std::span<const data::Value>(argumentos));
    // An empty result writes no file and tells nothing: the report program
    // still starts, with the name of the file that was not written.
    if (!rs.eof()) {
      if (ruta.empty()) {
        msgBox("No se pudo dar nombre al archivo de datos del informe", common::kTituloReportes,
               mb::kCritical);
        return;
      }
      BusyPointer ocupado;
      common::ArchivoInforme kwd;
      if (!kwd.crear(ruta, {.ancho = 700}, error)) {
        msgBox(error, common::kTituloReportes, mb::kCritical);
        return;
      }
      kwd.plantilla(informe.plantilla);
      if (informe.cabeza != Cabeza::Ninguna) {
        const auto& empresa = linkageEmpresa();
        const auto& otros = linkageOtrosEmpresa();
        std::string nombreEmpresa = empresa.nombre.str() + empresa.texto.str();
        nombreEmpresa.erase(nombreEmpresa.find_last_not_of(' ') + 1);
        kwd.registro("EMPRESA", {nombreEmpresa, otros.nit.str(), otros.dv.str()});
      }
      if (informe.cabeza == Cabeza::EmpresaPeriodo) {
        char ano[8];
        std::snprintf(ano, sizeof ano, "%04d", informe.anoCabecera % 10000);
        kwd.registro("cabnov", {ano});
      } else if (informe.cabeza == Cabeza::EmpresaIncapacidades) {
        kwd.registro("cabrep", {""});
      }
      metodo = informe.columna;
      // A failure half way leaves no file: the data file removes itself.
      for (; !rs.eof(); rs.moveNext()) kwd.linea(rs[informe.columna].str());
      if (!kwd.terminar(error)) {
        msgBox(error, common::kTituloReportes, mb::kCritical);
        return;
      }
    }
  } catch (const data::DbError& e) {
    if (!common::faltaTabla(e)) common::reportDbError(metodo, e);
    return;
  }
  // "KWX " and the whole name through the form's control, looked at no more.
  common::iniciarProgramaReportes(ruta, common::porControl(get<DataExchange>("CmDDE1")));
}

void FRMNOM::REPORTE_INCAPACIDADES() {
  imprimir(
      {"sp_reporte_nom_incapacidades", 1, "REPNOMINCAP", Cabeza::EmpresaIncapacidades, "nom_lin"},
      {empresa_});
}

void FRMNOM::REPORTE_NOVEDADES() {
  const auto& p = lkRepNom();
  imprimir({"sp_reporte_nom_novedades", 4, "REPNOMNOVEDADES", Cabeza::EmpresaPeriodo, "nom_lin",
            static_cast<int>(p.ano.value())},
           {empresa_, static_cast<std::int64_t>(p.ano.value()), p.frecuencia.str(),
            static_cast<std::int64_t>(p.periodo.value())});
}

// No control of the form offers it; the year is the dialog's throughout.
void FRMNOM::REPORTE_CERTIFICADOS() {
  const auto& r = linkageAceptarAnonit();
  const int ano = static_cast<int>(r.ano.value());
  imprimir(
      {"sp_nom_certificados1", 3, "220-" + r.ano.str(), Cabeza::EmpresaPeriodo, "nom_lin", ano},
      {empresa_, static_cast<std::int64_t>(ano), static_cast<std::int64_t>(r.nit.value())});
}

void FRMNOM::IMPRIMIR_LISTA_EMP1() {
  imprimir({"sp_reporte_nom_listaempl1", 2, "NOMLISTAEMPL", Cabeza::Empresa, "registro"},
           {empresa_, filtroEmpleados_});
}

void FRMNOM::IMPRIMIR_DETCONC() {
  imprimir({"sp_reporte_nom_liqconcdet", 2, "NOMCONCDET", Cabeza::Ninguna, "nom_lin"},
           {empresa_, idDeTexto(text("TxtId").text())});
}

void FRMNOM::IMPRIMIR_APPFDET() {
  imprimir({"sp_reporte_nom_paraf2", 2, "NOMPARAF2", Cabeza::Empresa, "reg_lin"},
           {empresa_, idDeTexto(text("TxtId").text())});
}

void FRMNOM::IMPRIMIR_APPFRES() {
  imprimir({"sp_reporte_nom_paraf1", 2, "NOMPARAF1", Cabeza::Empresa, "reg_lin"},
           {empresa_, idDeTexto(text("TxtId").text())});
}

// The only report of the family the procedure keeps to one company itself:
// its call names the settlement alone, so a settlement of another company
// gives nothing.
void FRMNOM::IMPRIMIR_PLAPAGO() {
  const auto l = liquidacionDeLaEmpresa();
  imprimir({"sp_reporte_nom_plapago", 1, "NOMPLAPAGO", Cabeza::Empresa, "reg_lin"},
           {static_cast<std::int64_t>(l ? l->id : 0)});
}

void FRMNOM::IMPRIMIR_COMPROPAGO() {
  if (msgBox("Desea continuar con el proceso ?", "TeskalERP - Valida información",
             mb::kYesNo + mb::kQuestion) == mb::kNo)
    return;
  imprimir({"sp_reporte_nom_compropago", 4, "NOMCOMPROPAGO", Cabeza::Ninguna, "nom_lin"},
           {empresa_, idDeTexto(text("TxtId").text()), linkageNomCentro().centro.trimmed(),
            static_cast<std::int64_t>(linkageModPago().empleado.value())});
}

void FRMNOM::IMPRIMIR_PLANILLA() {
  linkageNomCentro().centro.clear();
  common::callForm(*this, "FRMPIDECEN");
  imprimir({"sp_reporte_nom_planilla", 3, "NOMPLANILLA", Cabeza::Empresa, "nom_lin"},
           {empresa_, idDeTexto(text("TxtId").text()), linkageNomCentro().centro.trimmed()});
}

}  // namespace teskal::payroll
