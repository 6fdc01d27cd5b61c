// FRMNOM's electronic payroll: the XML of a settlement or of a month's
// document for all its employees, and one employee's adjustment. The
// database builds them (sp_fe_genxmlnom, sp_fe_genxmlnomaj through the
// electronic documents' pipeline, common/fe/proceso.h: one transaction
// committed only when the procedure ran, then every employee's record checked
// for its XML); the form chooses
// the document, the employee and the kind, and says when the build failed.
#include <string>

#include "common/fe/proceso.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "payroll/frmnom.h"
#include "payroll/payroll_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kValidaProcesoFe = "TeskalERP - Valida Proceso";
constexpr const char* kValidaBaseFe = "Teskal - Valida Base de Datos";

}  // namespace

// The XML step: the label shows while it runs and while a failure is told.
// The builder's own failure is the common report of a failed database step;
// a build that ran but left a record without its XML is told too, never
// taken for done. A build that ran says nothing: the caller reads its list
// again either way, and the list shows what was built.
void FRMNOM::generarXmlNomina(const Liquidacion& l, char clase, std::uint64_t empleado) {
  auto& estado = label("lblestadoproc");
  estado.setVisible(true);
  estado.setCaption("Generando documento XML");
  std::string falla;
  {
    BusyPointer ocupado;
    try {
      falla = common::fe::generarXml(conexion_, empresa_, clase, l.ano, l.id, empleado, 0);
    } catch (const data::DbError& e) {
      falla = data::errorMessage("GENXML", e);
    }
  }
  if (!falla.empty()) {
    const bool informe = falla.starts_with("Se generó error en el Método");
    msgBox(informe ? falla
                   : std::string(clase == 'J' ? "No se generó la nómina electrónica de ajuste:\n"
                                              : "No se generó la nómina electrónica:\n") +
                         falla,
           kValidaBaseFe, mb::kCritical);
  }
  estado.setVisible(false);
}

// From the list of settlements: a settlement's XML is built once, judged by
// the electronic mark of the row last clicked.
void FRMNOM::mnuGenElecLiq() {
  const auto l = liquidacionElegida();
  if (!l) return;
  if (electronicaSel_ == 1) {
    msgBox("Nómina Electrónica YA ha sido generada", kValidaProcesoFe, mb::kInformation);
    return;
  }
  lkEmpl().nit = 0;
  generarXmlNomina(*l, 'N', 0);
  MOSTRAR_LIQUIDACIONES();
}

// From the list of month documents: built again after the question, asked
// by the electronic mark of the row last clicked; the database refuses while
// any of its documents is accepted by the authority.
void FRMNOM::mnuGenElecFe() {
  const auto l = liquidacionElegida();
  if (!l) return;
  if (electronicaSel_ == 1 &&
      msgBox("Nómina Electrónica YA ha sido generada, Desea repetir el proceso ?", kValidaProcesoFe,
             mb::kYesNo + mb::kQuestion) != mb::kYes)
    return;
  lkEmpl().nit = 0;
  generarXmlNomina(*l, 'N', 0);
  MOSTRAR_LIQUIDACIONES_FE();
}

// One employee's adjustment (a replacement: the authority's deletion note is
// not offered). The builder copies the employee's present lines into the
// adjustment copy itself, in the same transaction. The lists stay as they
// are. The row last clicked says whether its electronic payroll exists.
void FRMNOM::mnufeaj() {
  const auto l = liquidacionElegida();
  if (!l) return;
  if (electronicaSel_ != 1) {
    msgBox("Nómina Electrónica NO ha sido generada", kValidaProcesoFe, mb::kInformation);
    return;
  }
  lkEmpl().nit = 0;
  if (!common::callForm(*this, "FRMSELEMPL")) return;
  const std::uint64_t empleado = lkEmpl().nit.value();
  if (empleado == 0) return;
  generarXmlNomina(*l, 'J', empleado);
}

}  // namespace teskal::payroll
