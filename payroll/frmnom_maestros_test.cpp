// FRMNOM's master lists (official data, concepts, accounts by cost centre,
// employees) and what each tab, button, menu and pop-up item calls, with the
// records it fills and whether the list comes back; the rights' migration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "payroll/nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/barra_menu.h"
#include "tests/support/routines.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;
using Filas = std::vector<std::vector<std::string>>;

class FrmNomMaestrosTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    // A second year; an account of a centre with no row of its own and of a
    // kind without a name; the employees' towns; a third party linked as an
    // employee without an employee row; one of company 2.
    root().execute(
        "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans, sal_minimo_int, "
        "sal_minimo_int_fp, val_uvt) VALUES (1, 2023, 1160000, 140606, 10, 30, 42412), "
        "(2, 2022, 1000000, 117172, 10, 30, 38004)");
    root().execute("UPDATE nom_fijos SET val_uvt = 47065 WHERE empresa = 1 AND ano = 2024");
    root().execute(
        "INSERT INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre) VALUES "
        "(1, '99', 'XYZ', '510506', '250505'), (2, '10', 'DEV', '9', '9')");
    root().execute(
        "UPDATE mae_terceros SET TER_DEPTO = '17', TER_MUNI = '001' WHERE TER_NIT = 1001");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (1004, 1020304050)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES "
        "(1004, 0, '13', 'DANIEL SUÁREZ'), (1020304050, 0, '13', 'ZOILA OTRA')");
    root().execute(
        "INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (1004, 2), "
        "(1020304050, 2)");
    root().execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado) VALUES (2, 1020304050, 'A')");
  }
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMNOM", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static Filas filas(const Form& f, bool titulos = false) {
    Filas r;
    const auto& g = f.grid("TABMOV");
    for (int i = titulos ? 0 : 1; i < g.rows(); ++i) {
      std::vector<std::string> celdas;
      for (int c = 0; c < g.cols(); ++c)
        celdas.push_back(i == 0 ? g.textMatrix(i, c) : g.displayText(i, c));
      r.push_back(celdas);
    }
    return r;
  }
};

TEST_F(FrmNomMaestrosTest, CadaListaMaestraConSusFilasYColumnas) {
  auto f = abrir();
  struct Caso {
    const char* boton;
    const char* titulo;
    Filas esperado;  // the title row first
  };
  const std::vector<Caso> casos = {
      {"AMCNOMLEG",
       "DATOS OFICIALES NOMINA",
       {{"Año", "Salario Mínimo", "Sub. de Transporte", "Mínimo Integral", "Vr. UVT"},
        {"2023", "1,160,000.00", "140,606.00", "15,080,000.00", "42,412.00"},
        {"2024", "1,300,000.00", "162,000.00", "16,900,000.00", "47,065.00"}}},
      {"AMCNOMCONC",
       "CONCEPTOS DE PAGOS Y DESCUENTOS",
       {{"Cod", "Descripción del Concepto", "Tipo"},
        {"51", "APORTE PENSIÓN EMPLEADO", "DED"},
        {"50", "APORTE SALUD EMPLEADO", "DED"},
        {"2", "AUXILIO DE TRANSPORTE", "DEV"},
        {"70", "INCAPACIDAD GENERAL", "INCAG"},
        {"99", "NETO A PAGAR", "NETO"},
        {"1", "SUELDO BÁSICO", "DEV"}}},
      {"AMCNOMEMP",
       "MAESTRO DE EMPLEADOS",
       {{"ID", "Nombre", "Municipio", "Estado"},
        {"1,001", "ANA PÉREZ", "MANIZALES", "A"},
        {"1,002", "BETO GIL", "", "A"},
        {"1,003", "CARLA RÍOS", "", "R"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    hl::click(*f, c.boton);
    EXPECT_EQ(f->label("LBL-MAE").caption(), c.titulo);
    EXPECT_EQ(filas(*f, true), c.esperado);
    const auto& g = f->grid("TABMOV");
    for (int col = 0; col < g.cols(); ++col) {
      EXPECT_FALSE(g.colHidden(col)) << col;
      EXPECT_EQ(g.cellAlignment(0, col), Align::Center) << col;
    }
    EXPECT_EQ(g.fixedCols(), 0);
  }
  // The accounts: by centre name (a centre without a row first, its name
  // empty), then debit account; a kind without a name shows empty.
  hl::click(*f, "AMCNOMCEN");
  const Filas cen = filas(*f, true);
  ASSERT_EQ(cen.size(), 24u);
  EXPECT_EQ(cen[0], (std::vector<std::string>{"CC", "Nombre Centro de Costos", "Tip",
                                              "Nombre Tipos de Concepto", "Cuenta Contable"}));
  EXPECT_EQ(cen[1], (std::vector<std::string>{"99", "", "XYZ", "", "510506"}));
  EXPECT_EQ(cen[2], (std::vector<std::string>{"10", "ADMINISTRACIÓN", "NETO", "Neto a pagar", ""}));
  EXPECT_EQ(cen[3][4], "510530");
  EXPECT_EQ(cen.back()[1], "PLANTA");
  // The selection of a row: the centre and the kind, five characters each.
  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_EQ(f->text("TxtId").text(), "10   NETO ");
  // The concepts' code without leading zeros; the key stays when the
  // employees' list comes, and goes with the official data's.
  hl::click(*f, "AMCNOMCONC");
  EXPECT_EQ(f->text("TxtId").text(), "");
  hl::clickCell(*f, "TABMOV", 3, 1);
  EXPECT_EQ(f->text("TxtId").text(), "2");
  hl::click(*f, "AMCNOMEMP");
  EXPECT_EQ(f->text("TxtId").text(), "2");
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->text("TxtId").text(), "1001");
  hl::click(*f, "AMCNOMLEG");
  EXPECT_EQ(f->text("TxtId").text(), "");
  // The title row chooses nothing.
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::clickCell(*f, "TABMOV", 0, 0);
  EXPECT_EQ(f->text("TxtId").text(), "2023");
  // After the novelties, whose list hides two columns, all five show.
  hl::click(*f, "AMCNOVEDAD");
  hl::click(*f, "AMCNOMLEG");
  EXPECT_EQ(filas(*f, true)[0].size(), 5u);
  for (int col = 0; col < 5; ++col) EXPECT_FALSE(f->grid("TABMOV").colHidden(col));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmNomMaestrosTest, UnaFallaDeLaListaSeNombraPorSuPaso) {
  struct Caso {
    const char* boton;
    const char* danar;    // the damage, as the installation could do it
    const char* reparar;  // undone after
    const char* paso;     // the step named; nullptr: nothing shown
    int filas;            // the rows left, the title's included
  };
  const std::vector<Caso> casos = {
      {"AMCNOMCONC", "ALTER TABLE nom_mae_conc RENAME COLUMN nconc_tnom TO nconc_tnom2",
       "ALTER TABLE nom_mae_conc RENAME COLUMN nconc_tnom2 TO nconc_tnom", "Abre RS", 1},
      {"AMCNOMLEG", "ALTER TABLE nom_fijos MODIFY val_uvt VARCHAR(20) NOT NULL DEFAULT ''",
       "ALTER TABLE nom_fijos MODIFY val_uvt DECIMAL(16,2) NOT NULL DEFAULT 0", "Lectura Campos",
       2},
      {"AMCNOMCEN", "RENAME TABLE nom_mae_ctbcen TO nom_mae_ctbcen_x",
       "RENAME TABLE nom_mae_ctbcen_x TO nom_mae_ctbcen", nullptr, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.paso ? c.paso : "sin tabla");
    auto f = abrir();
    hl::click(*f, "AMCLIQNOM");
    root().execute(c.danar);
    if (std::string(c.boton) == "AMCNOMLEG")
      root().execute("UPDATE nom_fijos SET val_uvt = 'x' WHERE empresa = 1 AND ano = 2024");
    h.messages.clear();
    hl::click(*f, c.boton);
    if (std::string(c.boton) == "AMCNOMLEG")
      root().execute("DELETE FROM nom_fijos WHERE ano = 2024");
    root().execute(c.reparar);
    if (c.paso) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(std::string("Se generó error en el Método ") + c.paso, 0),
                0u)
          << h.messages[0].text;
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    } else {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
    }
    EXPECT_EQ(f->grid("TABMOV").rows(), c.filas);
    // Not left loading: a row click still selects.
    f->close();
  }
  // A company without official data: the title row alone, nothing said.
  root().execute("DELETE FROM nom_fijos WHERE empresa = 1");
  auto f = abrir();
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(h.messages.empty());
}

// Every control of the form, as a row: what it calls, what it leaves in the
// records, and whether the list is read again when the called form closes.
TEST_F(FrmNomMaestrosTest, CadaControlLlamaSuFormularioConSusRegistros) {
  for (const char* forma :
       {"FRMOFI", "FRMCEN", "FRMCONC", "FRMEMPL", "FRMLIQUIDA", "FRMNOVE", "FRMSELFE", "FRMMODLIQ",
        "FRMPAGONOM", "FRMCALENDAR", "FRMLIQCTO", "FRMPIDECEN"})
    h.standIn("PAYDESK.DLL", forma);
  auto f = abrir();
  struct Caso {
    const char* tab;       // the tab button first clicked
    int fila;              // the row of TABMOV then clicked (0: none)
    int filaDetalle;       // the row of TABMOV1 made current (0: none)
    const char* control;   // a button, a menu item or a pop-up item
    const char* forma;     // the form called; nullptr: none
    const char* registro;  // what the record the call reads holds after it
  };
  const auto nuevo = [] {
    return variablesAEnviar().modo.str() + "|" + variablesAEnviar().codigo.str() + "|" +
           variablesAEnviar().ano.str();
  };
  const std::string kNuevo = "N|" + std::string(20, ' ') + "|0000";
  const std::vector<Caso> casos = {
      {"AMCNOMLEG", 0, 0, "CMD-NUEVO", "FRMOFI", "N"},
      {"AMCNOMCEN", 0, 0, "CMD-NUEVO", "FRMCEN", "N"},
      {"AMCNOMCONC", 0, 0, "CMD-NUEVO", "FRMCONC", "N"},
      {"AMCNOMEMP", 0, 0, "CMD-NUEVO", "FRMEMPL", "N"},
      {"AMCLIQNOM", 0, 0, "CMD-NUEVO", "FRMLIQUIDA", "N"},
      {"AMCNOVEDAD", 0, 0, "CMD-NUEVO", "FRMNOVE", "N"},
      {"AMCNOMFE", 0, 0, "CMD-NUEVO", "FRMSELFE", "N"},
      {"AMCLIQAPOR", 0, 0, "CMD-NUEVO", nullptr, ""},
      {"AMCNOMLEG", 1, 0, "MNU-NUEVO", "FRMOFI", "N"},
      {"AMCNOMCEN", 0, 0, "MNU-NUEVO", nullptr, ""},
      {"AMCLIQNOM", 0, 0, "mnuLiquidar", "FRMLIQUIDA", "N"},
      {"AMCLIQNOM", 1, 0, "mnucontabcomp", "FRMPAGONOM", ""},
      {"AMCLIQNOM", 0, 0, "mnucontabcomp", nullptr, ""},
      {"AMCLIQNOM", 1, 1, "modComp", "FRMMODLIQ", ""},
      {"AMCLIQNOM", 1, 0, "modComp", nullptr, ""},
      {"AMCNOMFE", 0, 0, "mnuconsol", "FRMSELFE", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.control + " " + std::to_string(c.fila));
    hl::click(*f, c.tab);
    hl::setup::text(f->text("TxtId"), "");  // as a list change leaves it
    if (c.fila > 0) hl::clickCell(*f, "TABMOV", c.fila, 1);
    if (c.filaDetalle > 0) hl::clickCell(*f, "TABMOV1", c.filaDetalle, 1);
    variablesAEnviar().modo = "E";
    variablesAEnviar().codigo = "X";
    linkageLiquidacion().clear();
    linkageModPago().clear();
    const auto vistas = h.shown.size();
    const std::string control = c.control;
    if (control == "CMD-NUEVO")
      hl::click(*f, c.control);
    else if (control == "modComp")
      (h.popupChoices.push_back(c.control), hl::mouseUp(*f, "TABMOV1", mouse::kRight));
    else if (control.starts_with("mnu"))
      (h.popupChoices.push_back(c.control), hl::mouseUp(*f, "TABMOV", mouse::kRight));
    else
      hl::menu(*f, c.control);
    if (!c.forma) {
      EXPECT_EQ(h.shown.size(), vistas);
      continue;
    }
    ASSERT_EQ(h.shown.size(), vistas + 1);
    EXPECT_EQ(h.shown.back().name, c.forma);
    EXPECT_TRUE(h.shown.back().modal);
    if (std::string(c.registro) == "N") {
      EXPECT_EQ(nuevo(), kNuevo);
    }
    // 107 and 108 share the first row, under the id the server picks: the
    // record carries that one, and its payslip's employee.
    const std::string id = f->grid("TABMOV").textMatrix(1, 0);
    const std::string empleado = id == "107" ? "1001" : "1003";
    if (control == "mnucontabcomp") {
      EXPECT_EQ(linkageLiquidacion().str(), "00000000" + id + "2024");
    }
    if (control == "modComp") {
      EXPECT_EQ(linkageModPago().str(), "00000000" + id + "00000000000000" + empleado);
    }
  }
  EXPECT_TRUE(h.messages.empty());
}

// Back from a called form the masters and the settlements are read again;
// the novelty batches, the provisions and the month documents stay as shown.
TEST_F(FrmNomMaestrosTest, LaListaSeLeeDeNuevoAlVolverDeUnFormulario) {
  h.standIn("PAYDESK.DLL", "FRMACEPTARANONIT");
  struct Caso {
    const char* tab;
    bool recarga;
  };
  for (const Caso& c : {Caso{"AMCNOMLEG", true},
                        {"AMCNOMCEN", true},
                        {"AMCNOMCONC", true},
                        {"AMCNOMEMP", true},
                        {"AMCLIQNOM", true},
                        {"AMCNOVEDAD", false},
                        {"AMCLIQAPOR", false},
                        {"AMCNOMFE", false}}) {
    SCOPED_TRACE(c.tab);
    auto f = abrir();
    hl::click(*f, c.tab);
    // A row the called form would add shows (or not) when it closes.
    hl::setup::rows(f->grid("TABMOV"), f->grid("TABMOV").rows() + 1);
    const int filas = f->grid("TABMOV").rows();
    hl::menu(*f, "mnuRepCert");
    ASSERT_EQ(h.shown.back().name, "FRMACEPTARANONIT");
    EXPECT_EQ(f->grid("TABMOV").rows(), c.recarga ? filas - 1 : filas);
    f->close();
  }
}

TEST_F(FrmNomMaestrosTest, ElCertificadoNoCorreSiElDialogoNoSeAcepta) {
  h.standIn("PAYDESK.DLL", "FRMACEPTARANONIT");
  auto f = abrir();
  linkageAceptarAnonit().ano = 2023;
  hl::menu(*f, "mnuRepCert");
  EXPECT_EQ(h.shown.back().name, "FRMACEPTARANONIT");
  EXPECT_EQ(linkageAceptarAnonit().str(), std::string(22, '0'));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmNomMaestrosTest, ConsolidarAbreElMesDeNominaElectronica) {
  auto f = abrir();
  // The electronic payroll month is installed now, as every form the
  // payroll's menus call.
  h.script("FRMSELFE", [](Form& d) { d.close(); });
  hl::click(*f, "AMCNOMFE");
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuconsol");
  EXPECT_EQ(h.shown.back().name, "FRMSELFE");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// The rights' migration run again over grants of the old codes: the
// settlements' right gains its creation, the others stay; the user
// administration lists the seven under the payroll.
TEST_F(FrmNomMaestrosTest, LaMigracionDeDerechos) {
  root().execute("DELETE FROM usu_permisos WHERE id = ?", {usuario_});
  for (const char* op : {"71", "72", "73", "74", "75", "76"}) grant(usuario_, "op", op, "");
  teskal::testing::runMigration(root(), "payroll/0004_derechos_nomina.sql");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(op_id_1, '/', op_id_2) ORDER BY op_id_1, op_id_2) "
                  "FROM usu_permisos WHERE op_tipo = 'op' AND id = '" +
                  usuario_ + "'"),
            "71/,72/,73/,74/,75/,76/,76/1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(op_nombre ORDER BY op_id_1, op_id_2 SEPARATOR '|') FROM "
                  "ref_opciones WHERE op_id_1 LIKE '7_'"),
            "Nómina - Datos Oficiales|Nómina - Centros de Costo y Cuentas|Nómina - Conceptos|"
            "Nómina - Empleados|Nómina - Novedades|Nómina - Liquidaciones|"
            "Nómina - Liquidaciones: crear");
  // The user still reaches the payroll's tables from its own session.
  data::Connection sesion(conexionAdo().texto.trimmed());
  EXPECT_NO_THROW(data::Recordset(sesion, "SELECT COUNT(*) FROM nom_mae_empleados"));
}

}  // namespace
}  // namespace teskal::payroll
