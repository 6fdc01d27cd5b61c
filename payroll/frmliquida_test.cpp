// The settlement run dialog: what it refuses, the period settled once, two
// sessions at one period, a failure inside the procedure leaving nothing and
// a year without its official data.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "payroll/liquidacion_fixture.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/server_clock.h"
#include "platform/data/transaction.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmLiquidaTest : public LiquidacionTest {
 protected:
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMLIQUIDA", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Frequency, period by its position in the list, year and payment date.
  void elegir(Form& f, const char* frecuencia, int periodo, const char* ano, const char* fecha) {
    hl::choose(f, "CboFrec", frecuencia);
    hl::chooseIndex(f, "CboPer", periodo);
    hl::type(f, "TxtAno", ano);
    hl::pickDate(f, "TxtFec", fecha);
  }
  std::string cabeceras() {
    return valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_ano = 2025");
  }
};

TEST_F(FrmLiquidaTest, AbreConElDiaDelServidor) {
  auto f = abrir();
  const std::tm hoy = data::horaLegalDelServidor(root());
  EXPECT_EQ(f->caption(), "Liquidación de Nómina");
  EXPECT_EQ(f->text("TxtAno").text(), std::to_string(hoy.tm_year + 1900));
  EXPECT_EQ(f->datePicker("TxtFec").month(), hoy.tm_mon + 1);
  EXPECT_EQ(f->combo("CboFrec").listCount(), 2);
  EXPECT_EQ(f->combo("CboPer").listCount(), 0);
  hl::choose(*f, "CboFrec", "Quincenal");
  EXPECT_EQ(f->combo("CboPer").listCount(), 26);
  hl::choose(*f, "CboFrec", "Mensual");
  EXPECT_EQ(f->combo("CboPer").listCount(), 14);
  EXPECT_EQ(f->combo("CboPer").listIndex(), -1);
}

TEST_F(FrmLiquidaTest, RehusaLoQueFalta) {
  auto f = abrir();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Seleccione la frecuencia de pago");
  hl::choose(*f, "CboFrec", "Mensual");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Seleccione el período a liquidar");
  for (const char* ano : {"", "20a5"}) {
    elegir(*f, "Mensual", 2, ano, "2025/03/31");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.back().text, "El año debe ser un número") << ano;
  }
  // A number is not checked: its last four digits go to the settlement, which
  // refuses a year without official data.
  for (const auto& [ano, dice] : {std::pair{"20255", "del año 255"}, {"-1899.7", "del año 1899"}}) {
    elegir(*f, "Mensual", 2, ano, "2025/03/31");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_NE(h.messages.back().text.find(std::string("No hay datos oficiales de nómina ") + dice),
              std::string::npos)
        << h.messages.back().text;
  }
  EXPECT_EQ(cabeceras(), "0");
  EXPECT_TRUE(f->isOpen());
}

TEST_F(FrmLiquidaTest, UnPeriodoSeLiquidaUnaVez) {
  auto f = abrir();
  elegir(*f, "Mensual", 2, "2025", "2025/03/31");
  h.pointers.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(h.messages.back().style, 64);
  // The run sets no pointer of its own.
  EXPECT_TRUE(h.pointers.empty()) << h.pointers.front();
  const std::string id = valor("SELECT LPAD(MAX(cab_id), 9, '0') FROM nom_liqempl_cab");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_det WHERE det_tmov = 'T' AND cab_id = " + id),
            "6");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El período YA fue liquidado: " + id);
  EXPECT_EQ(h.messages.back().style, 16);
  EXPECT_EQ(cabeceras(), "1");
  // The same number under the other frequency is another period; the
  // bonuses go to their own procedure.
  elegir(*f, "Quincenal", 5, "2025", "2025/03/31");  // "Marzo 2a Quincena" (06)
  hl::click(*f, "CMD-SALVAR");
  elegir(*f, "Mensual", 6, "2025", "2025/06/30");  // "Prima 1er Semestre"
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(cab_frecuencia, cab_periodo) ORDER BY cab_id) FROM "
                  "nom_liqempl_cab WHERE cab_ano = 2025"),
            "Mensual3,Quincenal6,Mensual31");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_det d JOIN nom_liqempl_cab c USING (cab_id) "
                  "WHERE c.cab_periodo = 31 AND d.det_conc = 40"),
            "5");
  EXPECT_TRUE(f->isOpen());
}

// Another session holds the period's lock and settles it; the dialog waits
// for it and is then told the period is settled.
TEST_F(FrmLiquidaTest, DosSesionesUnPeriodo) {
  auto f = abrir();
  elegir(*f, "Mensual", 2, "2025", "2025/03/31");
  std::atomic<bool> bloqueado = false;
  std::string error;
  std::thread otra([&] {
    try {
      data::Connection c;
      c.open(conexionAdo().texto.trimmed());
      data::Transaction tx(c);
      c.execute("INSERT INTO nom_liq_bloqueo VALUES (1, 2025, 'Mensual   ', 3)");
      bloqueado = true;
      c.execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 3, '2025/03/31')");
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      tx.commit();
    } catch (const std::exception& e) {
      error = e.what();
      bloqueado = true;
    }
  });
  while (!bloqueado) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  hl::click(*f, "CMD-SALVAR");
  otra.join();
  EXPECT_EQ(error, "");
  const std::string id = valor("SELECT LPAD(MAX(cab_id), 9, '0') FROM nom_liqempl_cab");
  EXPECT_EQ(h.messages.back().text, "El período YA fue liquidado: " + id);
  EXPECT_EQ(cabeceras(), "1");
}

// A line that fails after the header and the first employees were written:
// the whole run is rolled back, the message says why, the dialog stays.
TEST_F(FrmLiquidaTest, UnaFallaNoDejaNada) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON nom_liqempl_det FOR EACH ROW "
      "IF NEW.det_nitempl = 2005 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de "
      "prueba'; END IF");
  auto f = abrir();
  elegir(*f, "Mensual", 2, "2025", "2025/03/31");
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP TRIGGER prueba_falla");
  EXPECT_NE(h.messages.back().text.find("Falla de prueba"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(cabeceras(), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_det WHERE det_nitempl BETWEEN 2001 AND 2007"),
            "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liq_bloqueo"), "0");
  EXPECT_TRUE(f->isOpen());
  // Once mended, the same choices settle.
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
}

// On New Year's Day the year has no official data yet: its settlement and its
// bonus are refused in plain words, pointing where they are kept, and nothing
// is settled with another year's figures.
TEST_F(FrmLiquidaTest, UnAnoSinDatosOficialesSeRehusaDiciendoloClaro) {
  forms::fixToday({2027, 1, 1});
  data::fixServerDay("2027-01-01");
  struct Suelta {
    ~Suelta() {
      forms::fixToday({});
      data::fixServerDay("");
    }
  } suelta;
  auto f = abrir();
  ASSERT_EQ(f->text("TxtAno").text(), "2027");
  for (const auto& [periodo, nombre] : {std::pair{0, "Enero"}, {6, "Prima 1er Semestre"}}) {
    SCOPED_TRACE(nombre);
    hl::choose(*f, "CboFrec", "Mensual");
    hl::chooseIndex(*f, "CboPer", periodo);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "No hay datos oficiales de nómina del año 2027. Regístrelos en \"Datos Oficiales "
              "Nómina\" antes de liquidar.");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Procesos");
    EXPECT_EQ(h.messages[0].style, 16);
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_ano = 2027"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liq_bloqueo"), "0");
  EXPECT_TRUE(f->isOpen());
}

}  // namespace
}  // namespace teskal::payroll
