// The settlement's and its provisions' vouchers, and the computation of the
// provisions and contributions from the rates in force on its date.
#include <gtest/gtest.h>

#include <string>

#include "payroll/nomina_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kExito = "El proceso se ha ejecutado con éxito";

class ContabilidadTest : public NominaTest {
 protected:
  // FRMNOM on the settlement list with the settlement's row clicked.
  std::shared_ptr<Form> conLiquidacion(const std::string& id) {
    auto r = h.open("FRMNOM", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    hl::click(*r.form, "AMCLIQNOM");
    const auto& g = r.form->grid("TABMOV");
    for (int f = 1; f < g.rows(); ++f)
      if (g.textMatrix(f, 0) == id) hl::clickCell(*r.form, "TABMOV", f, 1);
    EXPECT_EQ(r.form->text("TxtId").text(), id);
    return r.form;
  }
  void elegir(Form& f, const char* item) {
    h.popupChoices.push_back(item);
    hl::mouseUp(f, "TABMOV", mouse::kRight);
  }
  // account:debit:credit per line of the settlement's voucher of that origin.
  std::string asiento(const char* origen, int cab) {
    return valor(std::string("SELECT GROUP_CONCAT(CONCAT(d.lmov_cta, ':', d.lmov_ter, ':', "
                             "ROUND(d.lmov_debito), ':', ROUND(d.lmov_credito)) ORDER BY "
                             "d.lmov_orden SEPARATOR ' ') FROM movctb_cab_2024 c JOIN "
                             "movctb_det_2024 d ON d.mov_id = c.id WHERE c.mov_origen = '") +
                 origen + "' AND c.mov_origen_id = " + std::to_string(cab));
  }
  std::string provisiones(int cab, long long nit) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(appf_codigo, '=', ROUND(appf_valor)) ORDER BY appf_id "
        "SEPARATOR ' ') FROM nom_liqempl_appf WHERE cab_id = " +
        std::to_string(cab) + " AND appf_nitempl = " + std::to_string(nit));
  }
};

TEST_F(ContabilidadTest, ContabilizarNominaDaUnComprobanteCuadrado) {
  auto f = conLiquidacion("101");
  elegir(*f, "MnuCtbNom");
  EXPECT_EQ(h.messages.back().text, kExito);
  // Centre 10 posts its earnings and net pay to its own accounts; centre 20
  // to the concepts' accounts.
  EXPECT_EQ(asiento("nomin", 101),
            "520506:1001:1300000:0 520506:1001:162000:0 237005:1001:0:52000 "
            "238030:1001:0:52000 250510:1001:0:1358000 510506:1002:13000000:0 "
            "237005:1002:0:520000 238030:1002:0:520000 250505:1002:0:11960000");
  EXPECT_EQ(valor("SELECT CONCAT(mov_tipo, ' ', mov_num, ' ', mov_fec) FROM movctb_cab_2024"),
            "NM 1 2024-03-31");
  // Again: the voucher is replaced, not added.
  elegir(*f, "MnuCtbNom");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_origen = 'nomin'"), "1");
}

// October, November and March posted (NM 1 to 3), then November posted
// again after its payslip changed: its voucher is rewritten in place with its
// id and number, the others stay as they were and the counter does not move.
TEST_F(ContabilidadTest, ContabilizarOtraVezCambiaSoloElComprobanteDelMes) {
  root().execute(
      "INSERT INTO nom_liqempl_cab (cab_id, empresa, cab_ano, cab_frecuencia, cab_periodo, "
      "cab_fecha, cab_electronica) VALUES (110, 1, 2024, 'Mensual', 10, '2024-10-31', 0), "
      "(111, 1, 2024, 'Mensual', 11, '2024-11-30', 0)");
  for (int cab : {110, 111})
    lineas(cab, 1001, "10",
           {{1, "S", 1300000}, {50, "R", 52000}, {51, "R", 52000}, {99, "T", 1196000}});
  for (const char* id : {"110", "111", "101"}) {
    auto f = conLiquidacion(id);
    elegir(*f, "MnuCtbNom");
    EXPECT_EQ(h.messages.back().text, kExito);
    f->close();
  }
  const auto libro = [&] {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(id, ' ', mov_origen_id, ' ', mov_tipo, ' ', mov_num) ORDER BY "
        "id SEPARATOR ', ') FROM movctb_cab_2024");
  };
  const std::string antes = libro();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(mov_num ORDER BY mov_origen_id) FROM movctb_cab_2024"),
            "3,1,2");
  const std::string otros = asiento("nomin", 110) + asiento("nomin", 101);
  root().execute(
      "UPDATE nom_liqempl_det SET det_valtot = det_valtot + 100000 WHERE cab_id = 111 AND "
      "det_conc IN (1, 99)");
  auto f = conLiquidacion("111");
  elegir(*f, "MnuCtbNom");
  EXPECT_EQ(h.messages.back().text, kExito);
  EXPECT_EQ(libro(), antes);
  EXPECT_EQ(asiento("nomin", 110) + asiento("nomin", 101), otros);
  EXPECT_EQ(asiento("nomin", 111),
            "520506:1001:1400000:0 237005:1001:0:52000 238030:1001:0:52000 250510:1001:0:1296000");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NM'"), "4");
}

TEST_F(ContabilidadTest, ContabilizarRechazaSinCambiarNada) {
  struct Caso {
    const char* nombre;
    const char* preparar;
    const char* mensaje;
  };
  for (const Caso& c : {
           Caso{"sin cuenta", "UPDATE nom_mae_conc SET nconc_cta = '' WHERE nconc_cod = 51",
                "No hay cuenta contable para el concepto 51 APORTE PENSIÓN EMPLEADO del empleado "
                "1001 ANA PÉREZ"},
           Caso{"mes bloqueado",
                "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)",
                "El período 2024/03 está bloqueado"},
           Caso{"sin tipo", "UPDATE mae_comprobantes SET com_nom_liq = 0",
                "No hay un tipo de comprobante marcado para liquidación de nómina"},
           Caso{"descuadrada",
                "UPDATE nom_liqempl_det SET det_valtot = 1 WHERE cab_id = 101 AND det_tmov = 'T' "
                "AND det_nitempl = 1001",
                "El comprobante debe tener sumas iguales en Débitos y Créditos"},
       }) {
    SCOPED_TRACE(c.nombre);
    sembrar();
    root().execute(c.preparar);
    auto f = conLiquidacion("101");
    elegir(*f, "MnuCtbNom");
    EXPECT_NE(h.messages.back().text.find(c.mensaje), std::string::npos) << h.messages.back().text;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024"), "0");
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NM'"), "1");
    f->close();
  }
}

TEST_F(ContabilidadTest, ProvisionesYAportesPorEmpleado) {
  auto f = conLiquidacion("101");
  elegir(*f, "MnuCtbPAP");
  EXPECT_EQ(h.messages.back().text, kExito);
  // ANA earns under ten minimum wages at an exonerated company: no health,
  // ICBF or SENA; risk class I. Her base leaves out the transport aid, her
  // benefits but holidays include it.
  EXPECT_EQ(provisiones(101, 1001),
            "SALUD-EMPLEADOR-EXONERADO=0 PENSION-EMPLEADOR=156000 ARL-I=6786 CCF-EMPLEADOR=52000 "
            "ICBF-EMPLEADOR-EXONERADO=0 SENA-EMPLEADOR-EXONERADO=0 CESANTIAS=121785 "
            "INTERESES-CESANTIAS=14614 PRIMA-SERVICIOS=121785 VACACIONES=54210");
  // BETO earns ten exactly: not exonerated; class III.
  EXPECT_EQ(provisiones(101, 1002),
            "SALUD-EMPLEADOR=1105000 PENSION-EMPLEADOR=1560000 ARL-III=316680 "
            "CCF-EMPLEADOR=520000 ICBF-EMPLEADOR=390000 SENA-EMPLEADOR=260000 "
            "CESANTIAS=1082900 INTERESES-CESANTIAS=129948 PRIMA-SERVICIOS=1082900 "
            "VACACIONES=542100");
  // Computed again: the rows replaced, not added.
  elegir(*f, "MnuCtbPAP");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_appf WHERE cab_id = 101"), "20");

  // Not exonerated: health, ICBF and SENA for ANA too.
  root().execute("UPDATE nom_fijos SET exonerado = 0");
  elegir(*f, "MnuCtbPAP");
  EXPECT_EQ(provisiones(101, 1001).substr(0, 20), "SALUD-EMPLEADOR=1105");

  // The list of provisions, and their voucher.
  hl::click(*f, "AMCLIQAPOR");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 0), "101");
  EXPECT_EQ(f->text("TxtId").text(), "101");  // the selection survives the tab change
  elegir(*f, "PopupImpappf.MnuCtbNom");
  EXPECT_EQ(h.messages.back().text, kExito);
  EXPECT_EQ(valor("SELECT SUM(lmov_debito) = SUM(lmov_credito) AND SUM(lmov_debito) = (SELECT "
                  "SUM(appf_valor) FROM nom_liqempl_appf WHERE cab_id = 101) FROM "
                  "movctb_det_2024 d JOIN movctb_cab_2024 c ON c.id = d.mov_id WHERE "
                  "c.mov_origen = 'nomap'"),
            "1");
}

TEST_F(ContabilidadTest, LasTarifasSonLasVigentesEnLaFecha) {
  // A small earning takes the minimum base of the minimum wage of the date's
  // year in the company's official data (prefilled from the rows in force).
  root().execute("UPDATE nom_liqempl_cab SET cab_fecha = '2025-03-31' WHERE cab_id = 102");
  root().execute(
      "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans) VALUES (1, 2025, 1423500, "
      "200000)");
  auto f = conLiquidacion("102");
  elegir(*f, "MnuCtbPAP");
  EXPECT_EQ(valor("SELECT ROUND(appf_base) FROM nom_liqempl_appf WHERE cab_id = 102 AND "
                  "appf_codigo = 'PENSION-EMPLEADOR'"),
            "1423500");
  EXPECT_EQ(valor("SELECT appf_codigo FROM nom_liqempl_appf WHERE cab_id = 102 AND "
                  "appf_codigo LIKE 'ARL%'"),
            "ARL-V");
  // A year without official data, or a date without a rate, refuses, naming
  // it, and keeps the earlier rows.
  root().execute("UPDATE nom_liqempl_cab SET cab_fecha = '2018-06-30' WHERE cab_id = 102");
  elegir(*f, "MnuCtbPAP");
  EXPECT_EQ(h.messages.back().text, "No hay datos oficiales de nómina del año 2018");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_appf WHERE cab_id = 102"), "10");
  root().execute("UPDATE nom_liqempl_cab SET cab_fecha = '2024-02-15' WHERE cab_id = 102");
  root().execute("UPDATE ref_nom_aportes SET vigencia_hasta = '2023-12-31' WHERE codigo = 'ARL-V'");
  elegir(*f, "MnuCtbPAP");
  EXPECT_EQ(h.messages.back().text, "No hay tarifa vigente de ARL-V el 2024/02/15");
  root().execute("UPDATE ref_nom_aportes SET vigencia_hasta = NULL WHERE codigo = 'ARL-V'");
}

}  // namespace
}  // namespace teskal::payroll
