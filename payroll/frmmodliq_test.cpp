// The payslip editor: what it shows, the lines it adds, changes and deletes
// with the total line recomputed from the grids in the same unit, a posted
// settlement edited as any other.
#include <gtest/gtest.h>

#include <string>

#include "payroll/pagos_nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/barra_menu.h"
#include "tests/support/routines.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr int kModInsert = 45, kModFin = 35, kModSuprimir = 46;

class FrmModLiqTest : public PagosNominaTest {
 protected:
  std::shared_ptr<Form> abrir(int cab, long long nit) {
    linkageModPago().liquidacion = cab;
    linkageModPago().empleado = nit;
    auto r = h.open("FRMMODLIQ", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  void tecla(Form& f, const char* rejilla, int fila, int codigo) {
    hl::clickCell(f, rejilla, fila, 1);
    hl::focus(f, rejilla);
    hl::keyUp(f, codigo);
  }
};

TEST_F(FrmModLiqTest, MuestraDevengadosDeduccionesYTotales) {
  auto f = abrir(101, 1001);
  EXPECT_EQ(f->caption(), "Modifica Comprobante de Pago Nómina");
  const auto& dev = f->grid("TABMOV");
  const auto& ded = f->grid("TABMOV1");
  ASSERT_EQ(dev.rows(), 3);  // the title row and two earnings; the total line is apart
  ASSERT_EQ(ded.rows(), 3);
  EXPECT_EQ(dev.textMatrix(0, 7), "Varlor Total");
  EXPECT_EQ(dev.displayText(1, 1), "DEV-SUELDO BÁSICO");
  EXPECT_EQ(ded.displayText(2, 1), "DED-APORTE PENSIÓN EMPLEADO");
  EXPECT_EQ(dev.value(2, 7), Decimal(162000));
  EXPECT_EQ(f->text("Txtemplnom").text(), "ANA PÉREZ");
  EXPECT_EQ(f->text("TxtCabId").text(), "101");
  EXPECT_EQ(f->text("Txttotid").text(),
            valor("SELECT det_id FROM nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = 1001 "
                  "AND det_tmov = 'T'"));
  EXPECT_EQ(f->text("TxtTotal").text(), "$1,358,000");
  EXPECT_EQ(f->text("TxtTotDev").text(), "$1,462,000");
  EXPECT_EQ(f->text("TxtTotDed").text(), "$104,000");
  // Only concepts of the grid's nature are offered, never the incapacities.
  root().execute("UPDATE nom_mae_conc SET nconc_tnom = 'INCAG' WHERE nconc_cod = 70");
  f = abrir(101, 1001);
  EXPECT_EQ(f->grid("TABMOV1").displayText(1, 1), "DED-APORTE SALUD EMPLEADO");
  EXPECT_EQ(f->grid("TABMOV").colComboList(1).find("INCAG"), std::string::npos);
  EXPECT_EQ(f->grid("TABMOV").colComboList(1).find("APORTE"), std::string::npos);
  // "&Salir" stands in "&Archivo" on the form's menu bar, and closes the form.
  EXPECT_EQ(teskal::testing::barraDelMenu(f->menu("MNU-SALIR")), "CfMenu1");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
}

// Each End or Delete writes the line and the net of the grids' whole parts
// in one unit; the grids keep what was typed.
TEST_F(FrmModLiqTest, AgregaCambiaYBorraLineasConElTotal) {
  auto f = abrir(101, 1001);
  const auto& dev = f->grid("TABMOV");
  const auto& ded = f->grid("TABMOV1");
  // The title row: nothing.
  tecla(*f, "TABMOV", 0, kModFin);
  tecla(*f, "TABMOV", 0, kModSuprimir);
  EXPECT_EQ(nomina(101, 1001), "S:1:1300000 S:2:162000 R:50:52000 R:51:52000 T:99:1358000");
  // A change, stored with no pointer of End's own.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 7, "1400000"));
  h.pointers.clear();
  tecla(*f, "TABMOV", 1, kModFin);
  EXPECT_TRUE(h.pointers.empty()) << h.pointers.front();
  EXPECT_EQ(nomina(101, 1001), "S:1:1400000 S:2:162000 R:50:52000 R:51:52000 T:99:1458000");
  EXPECT_EQ(f->text("TxtTotal").text(), "$1,458,000");
  EXPECT_EQ(f->text("TxtTotDev").text(), "$1,562,000");
  // A new deduction with a beneficiary, then changed under its id.
  tecla(*f, "TABMOV1", 1, kModInsert);
  ASSERT_EQ(ded.rows(), 4);
  EXPECT_EQ(ded.textMatrix(3, 0), "0");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 3, 1, "50"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 3, 2, "2024/03/01"));
  // The quantity keeps two decimals, the unit value and the total three; a
  // further decimal is cut.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 3, 5, "2.345"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 3, 6, "10.1239"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 3, 7, "10000.5599"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 3, 8, "800100"));
  tecla(*f, "TABMOV1", 3, kModFin);
  EXPECT_EQ(nomina(101, 1001),
            "S:1:1400000 S:2:162000 R:50:52000 R:51:52000 T:99:1448000 R:50:10001");
  EXPECT_EQ(f->text("TxtTotDed").text(), "$114,000");
  EXPECT_EQ(f->text("TxtTotal").text(), "$1,448,000");
  // The grid shows what was typed, not what was stored.
  EXPECT_EQ(ded.value(3, 7), Decimal::fromString("10000.5599"));
  EXPECT_EQ(valor("SELECT CONCAT(det_can, ' ', det_valun, ' ', det_valtot, ' ', det_nitbenef, ' ', "
                  "det_fecini, ' ', det_suc) FROM nom_liqempl_det WHERE cab_id = 101 AND "
                  "det_conc = 50 ORDER BY det_id DESC LIMIT 1"),
            "2.34 10.123 10000.559 800100 2024-03-01 BOG");
  EXPECT_EQ(valor("SELECT det_valtot FROM nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = "
                  "1001 AND det_tmov = 'T'"),
            "1448000.000");
  ASSERT_EQ(ded.rows(), 4);
  const std::string nuevo = ded.textMatrix(3, 0);
  EXPECT_NE(nuevo, "0");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 3, 7, "20000"));
  tecla(*f, "TABMOV1", 3, kModFin);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = 1001"),
            "6");
  EXPECT_EQ(nomina(101, 1001),
            "S:1:1400000 S:2:162000 R:50:52000 R:51:52000 T:99:1438000 R:50:20000");
  EXPECT_EQ(f->text("TxtTotDed").text(), "$124,000");
  // Deleted: the total line follows; the boxes keep their figures until the
  // next End.
  tecla(*f, "TABMOV1", 3, kModSuprimir);
  EXPECT_EQ(nomina(101, 1001), "S:1:1400000 S:2:162000 R:50:52000 R:51:52000 T:99:1458000");
  EXPECT_EQ(ded.rows(), 3);
  EXPECT_EQ(f->text("TxtTotDev").text(), "$1,562,000");
  EXPECT_EQ(f->text("TxtTotDed").text(), "$124,000");
  EXPECT_EQ(f->text("TxtTotal").text(), "$1,438,000");
  tecla(*f, "TABMOV1", 1, kModFin);
  EXPECT_EQ(f->text("TxtTotDed").text(), "$104,000");
  EXPECT_EQ(f->text("TxtTotal").text(), "$1,458,000");
  // A row never stored just goes.
  tecla(*f, "TABMOV", 1, kModInsert);
  tecla(*f, "TABMOV", 3, kModSuprimir);
  EXPECT_EQ(dev.rows(), 3);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
}

// The totals are the grids' cells, each line's whole part: a row typed and
// not stored counts and stays in its grid when another row is stored.
TEST_F(FrmModLiqTest, LosTotalesSonLasCeldasEnPesosEnteros) {
  auto f = abrir(101, 1001);
  const auto& dev = f->grid("TABMOV");
  tecla(*f, "TABMOV", 1, kModInsert);
  ASSERT_EQ(dev.rows(), 4);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 1, "2"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 7, "0.75"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 7, "200000.5"));  // typed, not stored
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 7, "1000000.999"));
  tecla(*f, "TABMOV", 1, kModFin);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(dev.rows(), 4);
  EXPECT_EQ(dev.textMatrix(3, 0), "0");
  EXPECT_EQ(f->text("TxtTotDev").text(), "$1,200,000");
  EXPECT_EQ(f->text("TxtTotDed").text(), "$104,000");
  EXPECT_EQ(f->text("TxtTotal").text(), "$1,096,000");
  EXPECT_EQ(nomina(101, 1001), "S:1:1000001 S:2:162000 R:50:52000 R:51:52000 T:99:1096000");
}

// A line of hours split by its clock time keeps its surcharges while its
// amounts change, and loses them with another concept: the electronic
// payroll then reports it by its new concept.
TEST_F(FrmModLiqTest, OtroConceptoQuitaLosRecargosDeLaLinea) {
  root().execute(
      "UPDATE nom_liqempl_det SET det_recargo = 'RECARGO-NOCTURNO', det_pctrec = 35 WHERE "
      "cab_id = 101 AND det_nitempl = 1001 AND det_conc = 2");
  const auto recargo = [&] {
    return valor(
        "SELECT CONCAT(det_conc, ' ', det_recargo, ' ', IFNULL(det_pctrec, '-')) FROM "
        "nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = 1001 AND det_tmov = 'S' ORDER BY "
        "det_id DESC LIMIT 1");
  };
  auto f = abrir(101, 1001);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 7, "170000"));
  tecla(*f, "TABMOV", 2, kModFin);
  EXPECT_EQ(recargo(), "2 RECARGO-NOCTURNO 35.00");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 1, "1"));
  tecla(*f, "TABMOV", 2, kModFin);
  EXPECT_EQ(recargo(), "1  -");
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
}

// A date cell is its first 10 characters: what follows them is not read.
TEST_F(FrmModLiqTest, LaFechaEsSusDiezPrimerosCaracteres) {
  auto f = abrir(101, 1001);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 2, "2024/03/02 desde hoy"));
  tecla(*f, "TABMOV", 1, kModFin);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(valor("SELECT DATE_FORMAT(det_fecini, '%Y/%m/%d') FROM nom_liqempl_det WHERE cab_id "
                  "= 101 AND det_nitempl = 1001 AND det_tmov = 'S' AND det_conc = 1"),
            "2024/03/02");
}

TEST_F(FrmModLiqTest, CeldaNoNumericaNoEscribeNada) {
  const std::string antes = nomina(101, 1001);
  struct Caso {
    int col;
    const char* texto;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{7, "mil", "La columna Varlor Total debe tener un número"},
                        Caso{4, "15x", "La columna Cuotas/Días debe tener un número"},
                        Caso{2, "31/31/2024", nullptr},  // no date: the database refuses it
                        Caso{1, "", "Seleccione el concepto de la línea"}}) {
    auto f = abrir(101, 1001);
    int fila = 1;
    if (c.col == 1) {  // no concept chosen: the row Insert adds
      tecla(*f, "TABMOV", 1, kModInsert);
      fila = f->grid("TABMOV").rows() - 1;
    } else {
      ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, c.col, c.texto)) << c.texto;
    }
    tecla(*f, "TABMOV", fila, kModFin);
    ASSERT_FALSE(h.messages.empty()) << c.texto;
    if (c.mensaje)
      EXPECT_EQ(h.messages.back().text, c.mensaje);
    else
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(nomina(101, 1001), antes) << c.texto;
  }
  // A date the column reads, dashes and all, is stored as typed.
  auto f = abrir(101, 1001);
  h.messages.clear();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 2, "2024-01-05"));
  tecla(*f, "TABMOV", 1, kModFin);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(valor("SELECT det_fecini FROM nom_liqempl_det WHERE det_id = " +
                  f->grid("TABMOV").textMatrix(1, 0)),
            "2024-01-05");
}

// The line and the total line go together: a failure writing the total
// leaves both as they were.
TEST_F(FrmModLiqTest, FalloEnElTotalDejaAmbasLineas) {
  root().execute(
      "CREATE TRIGGER prueba_falla_total BEFORE UPDATE ON nom_liqempl_det FOR EACH ROW "
      "BEGIN IF NEW.det_tmov = 'T' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; "
      "END IF; END");
  auto f = abrir(101, 1001);
  const std::string antes = nomina(101, 1001);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 7, "999"));
  tecla(*f, "TABMOV", 1, kModFin);
  root().execute("DROP TRIGGER prueba_falla_total");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("falla"), std::string::npos) << h.messages.back().text;
  EXPECT_EQ(nomina(101, 1001), antes);
}

// A payslip that cannot be read is told and leaves the totals' boxes blank.
TEST_F(FrmModLiqTest, UnComprobanteQueNoSeLeeNoMuestraTotales) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_nom_modliq"}); }
  } restaurar{root()};
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_nom_modliq(IN p_empresa INT UNSIGNED, IN p_empleado BIGINT "
      "UNSIGNED, IN p_tipo VARCHAR(3), IN p_cab BIGINT UNSIGNED) SQL SECURITY INVOKER BEGIN "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END");
  auto f = abrir(101, 1001);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("falla"), std::string::npos) << h.messages[0].text;
  for (const char* caja : {"TxtTotDev", "TxtTotDed", "TxtTotal"})
    EXPECT_EQ(f->text(caja).text(), "") << caja;
}

// A change of days rescales the salary in the grid; End in the days box
// stores the total line's days.
TEST_F(FrmModLiqTest, DiasRecalculanSueldoYGuardanElTotal) {
  root().execute("UPDATE nom_mae_conc SET nconc_tnom = 'SUELD' WHERE nconc_cod = 1");
  auto f = abrir(101, 1001);
  auto& dev = f->grid("TABMOV");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "15"));
  EXPECT_EQ(dev.value(1, 7), Decimal(650000));
  EXPECT_EQ(f->text("TxtTotalDias").text(), "15");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 4, "15"));  // transport aid of kind DEV: kept
  EXPECT_EQ(dev.value(2, 7), Decimal(162000));
  EXPECT_EQ(nomina(101, 1001), "S:1:1300000 S:2:162000 R:50:52000 R:51:52000 T:99:1358000");
  hl::type(*f, "TxtTotalDias", "15");
  hl::keyUp(*f, kModFin);
  EXPECT_EQ(valor("SELECT det_dias FROM nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = "
                  "1001 AND det_tmov = 'T'"),
            "15");
  // Only the days are stored: the grids keep what was typed and not stored,
  // and a longer number keeps its last four digits, without sign.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 7, "999"));
  hl::type(*f, "TxtTotalDias", "-123456");
  hl::keyUp(*f, kModFin);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(dev.value(1, 7), Decimal(999));
  EXPECT_EQ(valor("SELECT det_dias FROM nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = "
                  "1001 AND det_tmov = 'T'"),
            "3456");
  // The box checks nothing: a text that is no number stores 0 days.
  for (const char* texto : {"quince", ""}) {
    SCOPED_TRACE(texto);
    hl::type(*f, "TxtTotalDias", "15");
    hl::keyUp(*f, kModFin);
    hl::type(*f, "TxtTotalDias", texto);
    hl::keyUp(*f, kModFin);
    EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
    EXPECT_EQ(valor("SELECT det_dias FROM nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = "
                    "1001 AND det_tmov = 'T'"),
              "0");
  }
}

// "Empleado" shows the employee's last 14 digits, as its field holds them.
TEST_F(FrmModLiqTest, ElEmpleadoMuestraSusCatorceUltimasCifras) {
  root().execute(
      "UPDATE nom_liqempl_det SET det_nitempl = 987654321012345678 WHERE cab_id = 101 AND "
      "det_nitempl = 1001");
  auto f = abrir(101, 987654321012345678LL);
  EXPECT_EQ(f->text("Txtemplid").text(), "54321012345678");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
}

// The days before and after the edit are fields of four digits without sign:
// a longer number keeps its last four, so 10030 stored rescales as 30 would.
TEST_F(FrmModLiqTest, LosDiasDelRecalculoGuardanSusCuatroUltimasCifras) {
  root().execute("UPDATE nom_mae_conc SET nconc_tnom = 'SUELD' WHERE nconc_cod = 1");
  struct Caso {
    int guardados;
    const char* tecleados;
    Decimal total;
  } casos[] = {
      {30, "15", Decimal(650000)},     {10030, "15", Decimal(650000)},
      {30, "10015", Decimal(650000)},  {30, "-45", Decimal(1950000)},
      {20000, "15", Decimal(1300000)},  // nothing before the edit: no rescaling
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.guardados) + " / " + c.tecleados);
    root().execute(
        "UPDATE nom_liqempl_det SET det_dias = ? WHERE cab_id = 101 AND "
        "det_nitempl = 1001 AND det_conc = 1",
        {c.guardados});
    auto f = abrir(101, 1001);
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, c.tecleados));
    EXPECT_EQ(f->grid("TABMOV").value(1, 7), c.total);
  }
}

// End reads each number into a field of fixed width: a longer one keeps its
// last digits (the grid still shows what was typed).
TEST_F(FrmModLiqTest, UnNumeroMasAnchoQueSuCampoGuardaSusUltimasCifras) {
  auto f = abrir(101, 1001);
  const auto& ded = f->grid("TABMOV1");
  tecla(*f, "TABMOV1", 1, kModInsert);
  const int r = ded.rows() - 1;
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", r, 1, "50"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", r, 4, "12345"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", r, 7, "123456789012345.5"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", r, 8, "123456789012345"));
  tecla(*f, "TABMOV1", r, kModFin);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(valor("SELECT CONCAT(det_dias, ' ', det_valtot, ' ', det_nitbenef) FROM "
                  "nom_liqempl_det WHERE det_id = " +
                  ded.textMatrix(r, 0)),
            "2345 23456789012345.500 23456789012345");
  EXPECT_EQ(ded.textMatrix(r, 4), "12345");
  // The sums read the same digits: earnings 1,462,000 less 104,000 and the new line.
  EXPECT_EQ(f->text("TxtTotDed").text(), "$23,456,789,116,345");
  EXPECT_EQ(f->text("TxtTotal").text(), "$23,456,787,654,345");
}

// A new line takes the basic pay of the last row the display read: the last
// deduction's when there are deductions, else the last earnings row's.
TEST_F(FrmModLiqTest, UnaLineaNuevaTomaElBasicoDeLaUltimaFilaLeida) {
  root().execute(
      "UPDATE nom_liqempl_det SET det_basico = IF(det_tmov = 'R', 777000, 555000) WHERE "
      "cab_id = 101 AND det_nitempl = 1001");
  for (const bool conDeducciones : {true, false}) {
    SCOPED_TRACE(conDeducciones);
    if (!conDeducciones)
      root().execute(
          "DELETE FROM nom_liqempl_det WHERE cab_id = 101 AND det_nitempl = 1001 AND "
          "det_basico = 777000");  // the deductions and the line the first case added
    auto f = abrir(101, 1001);
    tecla(*f, "TABMOV", 1, kModInsert);
    const int r = f->grid("TABMOV").rows() - 1;
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "2"));
    tecla(*f, "TABMOV", r, kModFin);
    EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
    EXPECT_EQ(valor("SELECT det_basico FROM nom_liqempl_det WHERE det_id = " +
                    f->grid("TABMOV").textMatrix(r, 0)),
              conDeducciones ? "777000.00" : "555000.00");
  }
}

// A settlement another user deleted while the payslip was open: End on a
// new line writes nothing and says so, and the row keeps its 0, not the id
// of the connection's earlier insert; End on a stored line says so too.
TEST_F(FrmModLiqTest, UnaLineaSinLiquidacionNoSeEscribe) {
  auto f = abrir(101, 1001);
  const auto& dev = f->grid("TABMOV");
  tecla(*f, "TABMOV", 1, kModInsert);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 1, "2"));
  tecla(*f, "TABMOV", 3, kModFin);
  ASSERT_TRUE(h.messages.empty()) << h.messages.back().text;
  ASSERT_NE(dev.textMatrix(3, 0), "0");
  for (const char* tabla :
       {"nom_liqempl_det", "nom_liqempl_detaj", "nom_liqempl_appf", "nom_liqempl_cab"})
    root().execute(std::string("DELETE FROM ") + tabla + " WHERE cab_id = 101");
  tecla(*f, "TABMOV", 1, kModInsert);
  ASSERT_EQ(dev.rows(), 5);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 4, 1, "2"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 4, 7, "5000"));
  tecla(*f, "TABMOV", 4, kModFin);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find(
                "El comprobante de pago ya no existe: otro usuario borró la liquidación"),
            std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(dev.textMatrix(4, 0), "0");
  // The line stored before, changed again: no row is there to rewrite.
  h.messages.clear();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 7, "7000"));
  tecla(*f, "TABMOV", 3, kModFin);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages[0].text.find("La línea del comprobante ya no existe: otro usuario la borró"),
            std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_det WHERE cab_id = 101"), "0");
}

// A settlement whose voucher stands is edited as any other.
TEST_F(FrmModLiqTest, LiquidacionContabilizadaTambienSeModifica) {
  auto f = abrir(102, 1003);
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 7, "1100000"));
  tecla(*f, "TABMOV", 1, kModFin);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(nomina(102, 1003), "S:1:1100000 R:50:40000 T:99:1060000");
}

}  // namespace
}  // namespace teskal::payroll
