// A month's electronic payroll on the demo company, as a person does it: the
// administrator opens "Administración de Nómina", consolidates February in
// the month dialog ("Nómina Electrónica", Nuevo), generates its XML, sends
// it from "Facturación Electrónica" (signed and accepted by the stand-ins as
// built), then adjusts one employee's document and sends the adjustment.
// SQL only reads the results.
#include <cstdio>

#include "common/text/list_items.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

class DiaNominaElectronicaTest : public DiaTest {
 protected:
  // The desk's row of an electronic record (column 15 holds its id).
  static int filaDelRegistro(const Form& f, const std::string& id) {
    const Grid& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 15) == id) return i;
    return -1;
  }
  // The payroll list of the desk over the settlement's year, the record sent.
  void enviar(Form& menu, const std::string& id, const std::string& ano) {
    h.messages.clear();
    hl::click(menu, "CMD-FACELEC");
    auto fe = abierto("FRMFE");
    ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
    elegir(*fe, "cboCom", "NM");
    for (const auto& [caja, fecha] :
         {std::pair{"TxtDesde", ano + "0101"}, {"TxtHasta", ano + "1231"}}) {
      hl::focus(*fe, caja);
      hl::type(*fe, caja, fecha);
      hl::press(*fe, vk::kReturn);
    }
    const int f = filaDelRegistro(*fe, id);
    ASSERT_GT(f, 0) << mensajes();
    hl::clickCell(*fe, "TABMOV", f, 2);
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
    EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
        << mensajes();
    EXPECT_EQ(valor("SELECT CONCAT(fe_xml_ok, fe_firma_ok, fe_dian_ok) FROM movinv_cab_fe WHERE "
                    "id = ?",
                    {id}),
              "111");
    fe->close();
  }
};

TEST_F(DiaNominaElectronicaTest, AMonthConsolidatedGeneratedSentAndAdjusted) {
  // Every payroll record of the demo says its kind, the older month's too.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_fe WHERE fe_origen = 'nom' AND fe_nom_tipo NOT "
                  "IN ('102', '103')"),
            "0");
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-NOMINA");
  auto nom = abierto("FRMNOM");
  ASSERT_TRUE(nom) << mensajes();
  const std::string ano =
      valor("SELECT MAX(cab_ano) FROM nom_liqempl_cab WHERE cab_frecuencia = 'Quincenal'");
  hl::click(*nom, "AMCNOMFE");
  h.script("FRMSELFE", [&](Form& f) {
    hl::chooseIndex(f, "CboPer", 2);  // Febrero
    hl::type(f, "TxtAno", ano);
    hl::click(f, "CMD-SALVAR");
    f.close();
  });
  hl::click(*nom, "CMD-NUEVO");
  EXPECT_EQ(mensajes(), "[El proceso se ha ejecutado con éxito] ");
  const std::string doc = valor(
      "SELECT cab_id FROM nom_liqempl_cab WHERE cab_frecuencia = 'Electronica' AND cab_periodo = 2 "
      "AND cab_ano = ?",
      {ano});
  ASSERT_FALSE(doc.empty());

  // Its XML, one document per employee of February's fortnight.
  hl::click(*nom, "AMCNOMFE");
  const Grid& g = nom->grid("TABMOV");
  int fila = -1;
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 0) == doc) fila = r;
  ASSERT_GT(fila, 0);
  hl::clickCell(*nom, "TABMOV", fila, 1);
  h.messages.clear();
  const std::string vales =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NM'");
  h.popupChoices = {"PopupImpLiqFe.mnuGenElec"};
  hl::mouseUp(*nom, "TABMOV", mouse::kRight);
  EXPECT_EQ(mensajes(), "");
  const std::string empleados =
      valor("SELECT COUNT(DISTINCT det_nitempl) FROM nom_liqempl_det WHERE cab_id = ?", {doc});
  EXPECT_EQ(
      valor("SELECT COUNT(*) FROM movinv_cab_fe WHERE fe_origen = 'nom' AND cab_id = ?", {doc}),
      empleados);
  // Numbered on their own from the range's start, the demo holding no
  // payroll document yet (docs/first_day.md): the payroll's voucher counter
  // stays where it was.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(fe_num ORDER BY CAST(fe_num AS UNSIGNED)) FROM "
                  "movinv_cab_fe WHERE fe_origen = 'nom' AND cab_id = ?",
                  {doc}),
            "1,2");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NM'"),
            vales);
  const std::string nit =
      valor("SELECT MIN(det_nitempl) FROM nom_liqempl_det WHERE cab_id = ?", {doc});
  const std::string original =
      valor("SELECT id FROM movinv_cab_fe WHERE cab_id = ? AND fe_nit = ? AND fe_nom_tipo = '102'",
            {doc, nit});
  ASSERT_FALSE(original.empty());
  ASSERT_NO_FATAL_FAILURE(enviar(*menu, original, ano));

  // One employee's adjustment, chosen in the employee dialog, then sent.
  hl::clickCell(*nom, "TABMOV", fila, 1);
  h.messages.clear();
  h.script("FRMSELEMPL", [&](Form& d) {
    const std::string nombre =
        valor("SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = ?", {nit});
    // The entry: the name in 1-100, the id in 18 digits at 200.
    char id[24];
    std::snprintf(id, sizeof id, "%018lld", static_cast<long long>(std::stoll(nit)));
    hl::choose(d, "CboEmpl", common::Item<512>().poner(1, 100, nombre).poner(200, 18, id).texto());
    d.close();
  });
  h.popupChoices = {"mnufeaj"};
  hl::mouseUp(*nom, "TABMOV1", mouse::kRight);
  EXPECT_EQ(mensajes(), "");
  const std::string ajuste =
      valor("SELECT id FROM movinv_cab_fe WHERE cab_id = ? AND fe_nit = ? AND fe_nom_tipo = '103'",
            {doc, nit});
  ASSERT_FALSE(ajuste.empty());
  ASSERT_NO_FATAL_FAILURE(enviar(*menu, ajuste, ano));
  EXPECT_NE(valor("SELECT fe_xml FROM movinv_cab_fe WHERE id = ?", {ajuste})
                .find("CUNEPred=\"" +
                      valor("SELECT fe_cufe FROM movinv_cab_fe WHERE id = ?", {original})),
            std::string::npos);
  nom->close();
  menu->close();
}

// The demo day's month as a person does it: a loan instalment and a bonus
// for one employee in the month's novelties, the month settled, its
// provisions and the settlement posted (their accounts in the year's chart),
// then the month's electronic payroll consolidated (the demo holds none of
// it), generated and the employee's document sent.
TEST_F(DiaNominaElectronicaTest, TheCurrentMonthWithALoanSettledPostedAndSent) {
  const std::string ano = anio();
  const std::string fin = ano + "/06/30";
  const std::string maria = "52413987";
  EXPECT_EQ(valor("SELECT nconc_nom FROM nom_mae_conc WHERE empresa = 1 AND nconc_cod = 60"),
            "PRÉSTAMO A EMPLEADOS");
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-NOMINA");
  auto nom = abierto("FRMNOM");
  ASSERT_TRUE(nom) << mensajes();

  hl::click(*nom, "AMCNOVEDAD");
  h.script("FRMNOVE", [&](Form& f) {
    hl::choose(f, "CboFrec", "Mensual");
    hl::chooseIndex(f, "CboPer", 5);
    EXPECT_EQ(f.combo("CboPer").text().substr(0, 5), "Junio");
    for (const auto& [concepto, valor] : {std::pair{"60", "200000"}, {"20", "150000"}}) {
      hl::focus(f, "TABMOV");
      hl::keyUp(f, 45);  // Insert
      const int fila = f.grid("TABMOV").rows() - 1;
      const std::string celdas[] = {maria, concepto, fin, "1", fin, valor, "0"};
      for (int c = 0; c < 7; ++c)
        EXPECT_TRUE(hl::editCell(f, "TABMOV", fila, c + 1, celdas[c])) << c + 1;
      hl::keyUp(f, 35);  // End: stored
    }
    f.close();
  });
  hl::click(*nom, "CMD-NUEVO");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_nov d JOIN nom_cab_nov c ON c.nov_id = d.nov_id "
                  "WHERE c.nov_ano = ? AND c.nov_frecuencia = 'M' AND c.nov_periodo = 6",
                  {ano}),
            "2")
      << mensajes();

  hl::click(*nom, "AMCLIQNOM");
  h.script("FRMLIQUIDA", [&](Form& f) {
    hl::choose(f, "CboFrec", "Mensual");
    hl::chooseIndex(f, "CboPer", 5);
    EXPECT_EQ(f.combo("CboPer").text().substr(0, 5), "Junio");
    hl::type(f, "TxtAno", ano);
    hl::pickDate(f, "TxtFec", fin);
    hl::click(f, "CMD-SALVAR");
    f.close();
  });
  h.messages.clear();
  hl::click(*nom, "CMD-NUEVO");
  EXPECT_EQ(mensajes(), "[El proceso se ha ejecutado con éxito] ");
  const std::string junio = valor(
      "SELECT cab_id FROM nom_liqempl_cab WHERE cab_frecuencia = 'Mensual' AND cab_periodo = 6 "
      "AND cab_ano = ?",
      {ano});
  ASSERT_FALSE(junio.empty());
  const Grid& g = nom->grid("TABMOV");
  int fila = -1;
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 3) == "Junio") fila = r;
  ASSERT_GT(fila, 0);
  hl::clickCell(*nom, "TABMOV", fila, 1);
  const auto elegir = [&](const char* item) {
    h.popupChoices = {item};
    hl::mouseUp(*nom, "TABMOV", mouse::kRight);
  };
  h.messages.clear();
  elegir("MnuCtbPAP");
  elegir("MnuCtbNom");
  EXPECT_EQ(mensajes(),
            "[El proceso se ha ejecutado con éxito] [El proceso se ha ejecutado con éxito] ");
  // The loan and the bonus posted to their accounts, the voucher balanced.
  const std::string cuentas =
      "SELECT GROUP_CONCAT(CONCAT(LEFT(d.lmov_cta, 6), '=', "
      "d.lmov_debito + d.lmov_credito) ORDER BY d.lmov_cta) FROM movctb_det_" +
      ano + " d JOIN movctb_cab_" + ano +
      " c ON c.id = d.mov_id WHERE c.mov_origen = 'nomin' AND c.mov_origen_id = ? AND "
      "LEFT(d.lmov_cta, 6) IN ('136525', '510548')";
  EXPECT_EQ(valor(cuentas, {junio}), "136525=200000.00,510548=150000.00");
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito) - SUM(d.lmov_credito) FROM movctb_det_" + ano +
                      " d JOIN movctb_cab_" + ano +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'nomin' AND c.mov_origen_id = ?",
                  {junio}),
            "0.00");

  // June's electronic payroll, generated and María's document sent.
  hl::click(*nom, "AMCNOMFE");
  h.script("FRMSELFE", [&](Form& f) {
    hl::chooseIndex(f, "CboPer", 6);
    EXPECT_EQ(f.combo("CboPer").text().substr(0, 5), "Junio");
    hl::type(f, "TxtAno", ano);
    hl::click(f, "CMD-SALVAR");
    f.close();
  });
  h.messages.clear();
  hl::click(*nom, "CMD-NUEVO");
  EXPECT_EQ(mensajes(), "[El proceso se ha ejecutado con éxito] ");
  const std::string doc = valor(
      "SELECT cab_id FROM nom_liqempl_cab WHERE cab_frecuencia = 'Electronica' AND cab_periodo = 6 "
      "AND cab_ano = ?",
      {ano});
  ASSERT_FALSE(doc.empty());
  hl::click(*nom, "AMCNOMFE");
  fila = -1;
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 0) == doc) fila = r;
  ASSERT_GT(fila, 0);
  hl::clickCell(*nom, "TABMOV", fila, 1);
  h.messages.clear();
  h.popupChoices = {"PopupImpLiqFe.mnuGenElec"};
  hl::mouseUp(*nom, "TABMOV", mouse::kRight);
  EXPECT_EQ(mensajes(), "");
  const std::string suyo =
      valor("SELECT id FROM movinv_cab_fe WHERE cab_id = ? AND fe_nit = ? AND fe_nom_tipo = '102'",
            {doc, maria});
  ASSERT_FALSE(suyo.empty());
  ASSERT_NO_FATAL_FAILURE(enviar(*menu, suyo, ano));
  nom->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
