// The panel rows of the treasury titles: the controls each enables (what its
// report reads, the rest disabled), the dates it presets, the link kinds'
// list laid out name then id with its blank entry chosen, the cash-receipt
// types only, and the dispatch of each title to its procedure.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/headless/setup.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/tesoreria/tesoreria_fixture.h"
#include "reporting/entradas_lista.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace hl = forms::headless;

// Drives the real panel through one form that stays open for the whole test, so each click starts
// from the state the previous row left.
class PanelTesoreriaPosTest : public TesoreriaPosTest {
 protected:
  void clic(const std::string& titulo) {
    if (!form_) abrir();
    // The day must be set before the node is chosen, because the dates expected below are worked
    // out from it: 17 March itself, or 1 March as the start of its month.
    hl::setup::text(form_->text("TxtHoy"), "2024/03/17");  // the day, no box of its own
    elegirNodo(titulo);
  }
  std::vector<std::string> habilitados() {
    std::vector<std::string> r;
    // Only the direct children of these five groups are looked at; a control placed elsewhere
    // would not be noticed.
    for (const char* g : {"GrpOrden", "GrpTipTer", "GrpFechas", "GrpNivel", "GrpDatos"})
      for (forms::Control* c : form_->childrenOf(&form_->control(g)))
        if (c->enabled()) r.push_back(c->name());
    return r;
  }
};

TEST_F(PanelTesoreriaPosTest, EachTreasuryRowEnablesWhatItsReportReads) {
  const std::vector<std::string> periodo = {"LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"};
  const std::vector<std::string> edades = {
      "OptCodigo", "OptNombre", "ChkExporta", "ChkDetallado", "CboTipTer", "LblFecini", "DTPicker1",
      "LblTer",    "TxtTer",    "LblCtaIni",  "TxtCtaIni",    "LblCtaFin", "TxtCtaFin"};
  // The same controls as the ageing reports, less the two check boxes for export and detail.
  const std::vector<std::string> saldoCxp = {"OptCodigo", "OptNombre", "CboTipTer", "LblFecini",
                                             "DTPicker1", "LblTer",    "TxtTer",    "LblCtaIni",
                                             "TxtCtaIni", "LblCtaFin", "TxtCtaFin"};
  struct Caso {
    const char* titulo;
    std::vector<std::string> controles;
    forms::Date desde;
  };
  // The two cash reports cover a period and start on the first of the month; the portfolio reports
  // take a single cut-off, preset to the day.
  const Caso casos[] = {
      {"Cierre de Caja", periodo, {2024, 3, 1}},
      {"Recibos de Caja",
       {"LblFecini", "LblFecFin", "DTPicker1", "DTPicker2", "LblTipoCom", "CboTipoCom", "LblTer",
        "TxtTer"},
       {2024, 3, 1}},
      {"Cuentas por Cobrar - Edades", edades, {2024, 3, 17}},
      {"Cuentas por Pagar - Edades", edades, {2024, 3, 17}},
      {"Saldo de Cuentas por Cobrar",
       {"OptCodigo", "OptNombre", "CboTipTer", "LblFecini", "DTPicker1", "LblTer",    "TxtTer",
        "LblSuc",    "CboSuc",    "LblCen",    "CboCen",    "LblProy",   "CboProy",   "LblVen",
        "CboVen",    "LblZon",    "CboZon",    "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"},
       {2024, 3, 17}},
      {"Saldo de Cuentas por Pagar", saldoCxp, {2024, 3, 17}},
      // The group nodes run nothing.
      {"Control de Efectivos", {}, {}},
  };
  // The group node comes last on purpose of the check: it must disable what the rows before it
  // enabled.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    clic(c.titulo);
    auto esperado = c.controles, obtenido = habilitados();
    // Both lists are sorted, so the order of the controls on the form does not matter, but a
    // missing or an extra one fails.
    std::sort(esperado.begin(), esperado.end());
    std::sort(obtenido.begin(), obtenido.end());
    EXPECT_EQ(obtenido, esperado);
    if (!c.controles.empty()) {
      EXPECT_EQ(form_->datePicker("DTPicker1").date(), c.desde);
    }
  }
  clic("Cierre de Caja");
  EXPECT_EQ(form_->datePicker("DTPicker2").date(), (forms::Date{2024, 3, 17}));
  clic("Saldo de Cuentas por Pagar");
  EXPECT_EQ(form_->label("LblFecini").caption(), "Corte");
}

TEST_F(PanelTesoreriaPosTest, TheListsOfTheTreasuryRows) {
  clic("Cuentas por Cobrar - Edades");
  const forms::ComboBox& tipos = form_->combo("CboTipTer");
  // More than two entries means the blank one and at least two link kinds; the fixture provides
  // 901 and 902.
  ASSERT_GT(tipos.listCount(), 2);
  EXPECT_EQ(tipos.item(0), "");
  EXPECT_EQ(tipos.listIndex(), -1);  // no item chosen
  EXPECT_NE(tipos.find(reporting::entrada::nombreCodigo("Cliente Mayorista", "901")), -1);
  EXPECT_EQ(form_->check("ChkDetallado").caption(), "Reporte Detallado");
  // leerCarteraTes takes exactly this pair of texts to mean no account range. A preset changed
  // here alone would turn the default into a filter.
  EXPECT_EQ(form_->text("TxtCtaIni").text(), "1");
  EXPECT_EQ(form_->text("TxtCtaFin").text(), "99999999999999999999");
  // Only the cash-receipt types.
  clic("Recibos de Caja");
  // The fixture flags RC with com_rdc 1 and its other voucher types, such as RX, with 0, so RC is
  // the only one listed after the blank.
  EXPECT_EQ(
      form_->combo("CboTipoCom").items(),
      (std::vector<std::string>{"", reporting::entrada::codigoNombre("RC", "Recibo de caja")}));
  clic("Saldo de Cuentas por Cobrar");
  // Projects are laid out code first, unlike the link kinds above, where the name leads.
  EXPECT_EQ(form_->combo("CboProy").items(),
            (std::vector<std::string>{"", reporting::entrada::codigoNombre("P1", "Expansión")}));
  EXPECT_EQ(form_->label("LblSuc").caption(), "Sucursal");
}

TEST_F(PanelTesoreriaPosTest, EachTreasuryTitleRunsItsProcedure) {
  const std::pair<const char*, const char*> filas[] = {
      {"Cierre de Caja", "REPORTE-TES-CIERRE"},
      {"Recibos de Caja", "REPORTE-TES-RDC"},
      {"Cuentas por Cobrar - Edades", "REPORTE-TES-EDADESCXC"},
      {"Saldo de Cuentas por Cobrar", "REPORTE-TES-SALDOCXC"},
      {"Cuentas por Pagar - Edades", "REPORTE-TES-EDADESCXP"},
      {"Saldo de Cuentas por Pagar", "REPORTE-TES-SALDOCXP"}};
  for (auto [titulo, procedimiento] : filas) {
    SCOPED_TRACE(titulo);
    const FilaDespacho* f = filaDeDespacho(records::Text<100>(titulo));
    // The assertion stops the test before a null row is dereferenced, so the titles after a
    // missing one are not checked in that run.
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->procedimiento, procedimiento);
    // A dispatch row alone is not enough: the procedure it names must also be found in the report
    // registry.
    EXPECT_NE(reporting::reporteRegistrado(procedimiento), nullptr);
  }
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
