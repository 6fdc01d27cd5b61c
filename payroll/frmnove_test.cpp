// The novelties of a period in FRMNOVE, driven headless by an ordinary user:
// opening empty and on a stored batch, the column lists, the keys, the
// store of a line with its header and its kind's rows in one unit, the
// refusals, failures leaving nothing and two users sharing a batch.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "payroll/novedades_fixture.h"
#include "platform/data/server_clock.h"
#include "platform/data/transaction.h"
#include "platform/forms/fixed_today.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr int kInsert = 45, kFin = 35, kSuprimir = 46;

class FrmNoveTest : public NovedadesTest {
 protected:
  // A new form on March 2024 and a new row of an employee, a concept, a day,
  // 1000 and no beneficiary, but for one cell typed as given; then End.
  std::shared_ptr<forms::Form> finConCelda(int columna, const std::string& texto) {
    auto f = periodoNuevo("Mensual", 3);
    tecla(*f, kInsert);
    std::string celdas[] = {"1001", "20", "2024/03/31", "1", "2024/03/31", "1000", "0"};
    celdas[columna - 1] = texto;
    escribirFila(*f, 1, celdas[0], celdas[1], celdas[2], celdas[3], celdas[4], celdas[5],
                 celdas[6]);
    h.messages.clear();
    tecla(*f, kFin);
    return f;
  }
};

TEST_F(FrmNoveTest, AbreVacioYSobreUnLoteGuardado) {
  // The year is the machine's, not the server's: a day the server's clock
  // does not show.
  forms::fixToday({2031, 6, 1});
  auto f = abrirNovedades();
  forms::fixToday({});
  EXPECT_EQ(f->caption(), "Mantenimiento de Novedades de Nómina");
  EXPECT_EQ(f->text("TxtAno").text(), "2031");
  EXPECT_EQ(f->combo("CboFrec").listCount(), 2);
  EXPECT_EQ(f->combo("CboFrec").listIndex(), -1);
  EXPECT_EQ(f->combo("CboPer").listCount(), 0);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  hl::type(*f, "TxtAno", "2024");
  hl::choose(*f, "CboFrec", "Mensual");
  EXPECT_EQ(f->combo("CboPer").listCount(), 12);
  hl::choose(*f, "CboFrec", "Quincenal");
  EXPECT_EQ(f->combo("CboPer").listCount(), 24);
  EXPECT_EQ(f->combo("CboPer").listIndex(), -1);
  // A fortnight with a batch but no lines leaves all as it was.
  hl::chooseIndex(*f, "CboPer", 8);  // "Mayo 1a Quincena" (09)
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtNovId").text(), "");
  EXPECT_TRUE(f->combo("CboPer").enabled());
  // A month with one: its line shows and the batch is fixed, rows typed
  // before kept above.
  hl::choose(*f, "CboFrec", "Mensual");
  tecla(*f, kInsert);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 1, "1002"));
  hl::chooseIndex(*f, "CboPer", 8);  // "Septiembre" (09)
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 1), "1002");
  EXPECT_EQ(f->grid("TABMOV").displayText(2, 1), "ANA PÉREZ");
  EXPECT_EQ(f->text("TxtNovId").text(), "1");
  EXPECT_TRUE(f->text("TxtAno").readOnly());
  EXPECT_FALSE(f->combo("CboFrec").enabled());
  EXPECT_FALSE(f->combo("CboPer").enabled());

  // From the payroll form's list: "E" with the key of the batch.
  for (const char* formato : {"AMD", "DMA"}) {
    SCOPED_TRACE(formato);
    linkageFormatoFec().orden = formato;
    auto e = abrirNovedades("E", "2024M09");
    EXPECT_EQ(e->combo("CboFrec").text(), "Mensual");
    EXPECT_EQ(e->combo("CboPer").position(), 9);
    const auto& g = e->grid("TABMOV");
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.displayText(1, 2), "INCAG-INCAPACIDAD GENERAL");
    EXPECT_EQ(g.textMatrix(1, 3), "2024/09/02");
    EXPECT_EQ(g.textMatrix(1, 5), "2024/09/04");
    EXPECT_EQ(g.value(1, 6), Decimal(130000));
    EXPECT_FALSE(e->combo("CboPer").enabled());
    e->close();
  }
  // A batch of neither frequency: no frequency chosen, the months listed.
  auto e = abrirNovedades("E", "2024E09");
  EXPECT_EQ(e->combo("CboFrec").listIndex(), -1);
  EXPECT_EQ(e->combo("CboPer").listCount(), 12);
  e->close();
  EXPECT_TRUE(h.messages.empty());
}

// Every employee of the company whatever its state, by name; only the
// concepts whose value is given, by kind, shown from their kind code.
TEST_F(FrmNoveTest, ListasDeLasColumnas) {
  auto f = abrirNovedades();
  using Par = std::pair<std::string, std::string>;
  EXPECT_EQ(f->grid("TABMOV").colListItems(1), (std::vector<Par>{{"1001", "ANA PÉREZ"},
                                                                 {"1002", "BETO GIL"},
                                                                 {"1003", "CARLA RÍOS"},
                                                                 {"1004", "DIANA MORA"}}));
  EXPECT_EQ(f->grid("TABMOV").colListItems(2),
            (std::vector<Par>{{"10", "DEV  -HORA EXTRA DIURNA"},
                              {"20", "DEV  -BONIFICACIÓN"},
                              {"70", "INCAG-INCAPACIDAD GENERAL"},
                              {"30", "LIC  -LICENCIA REMUNERADA"},
                              {"80", "PPVAC-VACACIONES DISFRUTADAS"},
                              {"60", "PRESN-PRÉSTAMO EMPRESA"}}));
  // The two date columns show short dates.
  for (int c : {3, 5}) EXPECT_EQ(f->grid("TABMOV").colFormat(c), "Short Date") << c;
  // The novelty's date takes only what fits "9999/99/99"; the batch id shows as a number.
  EXPECT_EQ(f->grid("TABMOV").colEditMask(3), "9999/99/99");
  EXPECT_EQ(f->grid("TABMOV").colEditMask(5), "");
  EXPECT_EQ(f->text("TxtNovId").picture(), "zzzzzzzzzz9");
  EXPECT_EQ(f->control("CfMenu1").kind(), forms::Kind::MenuBar);
  EXPECT_TRUE(f->childrenOf(&f->control("CfMenu1")).empty());
}

// Insert, End and Delete on data rows and on the title row; the first End
// makes the header, a changed line is rewritten under its id.
TEST_F(FrmNoveTest, InsertarFinYSuprimir) {
  auto f = periodoNuevo("Mensual", 2);
  auto& g = f->grid("TABMOV");
  // End and Delete on the title row (current at opening) do nothing.
  EXPECT_EQ(g.row(), 0);
  tecla(*f, kFin);
  tecla(*f, kSuprimir);
  EXPECT_EQ(g.rows(), 1);
  EXPECT_TRUE(h.messages.empty());
  // Insert on the title row adds row 1 dated the period's last day.
  tecla(*f, kInsert);
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 1);
  EXPECT_EQ(g.textMatrix(1, 3), "2024/02/29");
  EXPECT_EQ(g.textMatrix(1, 5), "2024/02/29");
  EXPECT_EQ(g.value(1, 4), Decimal(0));
  EXPECT_EQ(g.textMatrix(1, 0), "");
  // Not again while that row is not stored.
  tecla(*f, kInsert);
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(h.messages.back().text,
            "El registro actual no se ha guardado. Presione <Fin> para guardarlo.");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Información");
  EXPECT_EQ(h.messages.back().style, 16);

  // A date cell is its first 10 characters: what follows is not read.
  escribirFila(*f, 1, "1001", "20", "2024/02/29", "3", "2024/02/29 fin de mes", "150000");
  h.pointers.clear();
  tecla(*f, kFin);
  // The store sets no pointer of its own.
  EXPECT_TRUE(h.pointers.empty()) << h.pointers.front();
  const std::string lote = valor(
      "SELECT nov_id FROM nom_cab_nov WHERE empresa = 1 AND nov_ano = 2024 AND nov_frecuencia = "
      "'M' AND nov_periodo = 2");
  EXPECT_EQ(f->text("TxtNovId").text(), lote);
  const std::string id = valor("SELECT MAX(dnov_id) FROM nom_det_nov");
  EXPECT_EQ(g.textMatrix(1, 0), id);
  EXPECT_EQ(lineas("nov_periodo = 2"), "1001/20/2024-02-29/3.00/2024-02-29/150000.00/0");
  EXPECT_FALSE(f->text("TxtAno").enabled());
  EXPECT_FALSE(f->combo("CboFrec").enabled());
  EXPECT_FALSE(f->combo("CboPer").enabled());
  ASSERT_EQ(g.rows(), 3);  // End added the next row
  EXPECT_EQ(g.row(), 2);

  // A changed line: rewritten under its id; what was typed stays shown;
  // truncated decimals and no sign, as the stored fields hold them.
  escribirFila(*f, 1, "1002", "20", "2024/02/10", "2.555", "2024/02/28", "-180,000.50", "1002");
  tecla(*f, kFin);
  EXPECT_EQ(g.textMatrix(1, 0), id);
  EXPECT_EQ(g.textMatrix(1, 6), "-180,000.50");
  EXPECT_EQ(lineas("nov_periodo = 2"), "1002/20/2024-02-10/2.55/2024-02-28/180000.50/1002");
  EXPECT_EQ(g.rows(), 4);  // the stored row current: End added another
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_nov WHERE nov_id = " + lote), "1");

  // Delete asks nothing: the line goes, then the row; the header stays.
  h.messages.clear();
  hl::clickCell(*f, "TABMOV", 1, 1);
  tecla(*f, kSuprimir);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(lineas("nov_periodo = 2"), "");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_cab_nov WHERE nov_id = " + lote), "1");
  // An unstored row just goes.
  hl::clickCell(*f, "TABMOV", 1, 1);
  tecla(*f, kSuprimir);
  EXPECT_EQ(g.rows(), 2);
}

// A number wider than its field is read into it as the store reads it: the
// integer digits beyond the field lost from the high end, extra decimals cut,
// the sign dropped; the grid keeps what was typed.
TEST_F(FrmNoveTest, UnNumeroMasAnchoQueSuCampoGuardaSusUltimasCifras) {
  auto f = periodoNuevo("Mensual", 5);
  tecla(*f, kInsert);
  escribirFila(*f, 1, "1001", "20", "2024/05/31", "12345678901.259", "2024/05/31",
               "-1234567890123.999", "123456789012345");
  h.messages.clear();
  tecla(*f, kFin);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(lineas("nov_periodo = 5"),
            "1001/20/2024-05-31/2345678901.25/2024-05-31/234567890123.99/23456789012345");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 4), "12345678901.259");
  f->close();
}

// An incapacity and a vacation line with their rows; a loan instalment.
TEST_F(FrmNoveTest, IncapacidadYVacaciones) {
  auto f = periodoNuevo("Mensual", 10);
  tecla(*f, kInsert);
  // ANA earns the minimum wage: every paid day at least its thirtieth.
  escribirFila(*f, 1, "1001", "70", "2024/10/28", "10", "", "0");
  tecla(*f, kFin);
  // BETO from a Saturday: 15 working days, 4 and 11 November holidays.
  escribirFila(*f, 2, "1002", "80", "2024/10/26", "15", "", "0");
  tecla(*f, kFin);
  escribirFila(*f, 3, "1004", "60", "2024/10/31", "1", "2024/10/31", "50000");
  tecla(*f, kFin);
  ASSERT_TRUE(h.messages.empty()) << h.messages.back().text;
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', inc_tipo, inc_fecini, inc_fecfin, inc_dias, inc_valor, "
                  "inc_frecuencia) FROM nom_det_incap WHERE dnov_id = " +
                  g.textMatrix(1, 0)),
            "INCAG 2024-10-28 2024-11-06 10 433333.33 M");
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', vac_fecini, vac_fecfin, vac_dias_habiles, "
                  "vac_dias_calendario, vac_fecregreso) FROM nom_det_vac WHERE dnov_id = " +
                  g.textMatrix(2, 0)),
            "2024-10-26 2024-11-14 15 20 2024-11-15");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_incap"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_vac"), "1");
  // Stored again: the same rows rewritten, none added.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "4"));
  tecla(*f, kFin);
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', inc_fecfin, inc_dias) FROM nom_det_incap"),
            "2024-10-31 4");
  // Deleted with their line.
  hl::clickCell(*f, "TABMOV", 2, 1);
  tecla(*f, kSuprimir);
  hl::clickCell(*f, "TABMOV", 1, 1);
  tecla(*f, kSuprimir);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_incap"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_vac"), "0");
}

// Every number read from a cell is checked first: the message names the
// column and nothing is written.
TEST_F(FrmNoveTest, CeldasQueNoSonNumeros) {
  struct Caso {
    int columna;
    const char* texto;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{4, "tres", "La columna Cuotas/Dias debe tener un número"},
                        {4, "1,5", "La columna Cuotas/Dias debe tener un número"},
                        {6, "150.000,00", "La columna Valor debe tener un número"},
                        {7, "CC-1002", "La columna Nit Beneficiario debe tener un número"},
                        {1, "", "Seleccione el empleado de la novedad"},
                        {2, "", "Seleccione el concepto de la novedad"}}) {
    SCOPED_TRACE(c.texto);
    auto f = finConCelda(c.columna, c.texto);
    // The refusal, then End's next row refused: the row is not stored.
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[1].text,
              "El registro actual no se ha guardado. Presione <Fin> para guardarlo.");
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Información");
    EXPECT_EQ(f->grid("TABMOV").rows(), 2);
    EXPECT_EQ(f->text("TxtNovId").text(), "");
    EXPECT_TRUE(f->combo("CboPer").enabled());
    f->close();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_cab_nov WHERE nov_ano = 2024 AND nov_periodo = 3 AND "
                  "nov_frecuencia = 'M'"),
            "0");
}

// The dates go to the routine as typed, its first 10 characters: it takes
// what it reads as a year, a month and a day, however few their digits, and
// refuses the rest naming the column, through the report of a failed
// database operation; then nothing is stored.
TEST_F(FrmNoveTest, LasFechasLasLeeLaRutina) {
  struct Caso {
    int columna;
    const char* texto;
    const char* guardada;  // as the line keeps it, or the refusal
  };
  for (const Caso& c : {Caso{5, "2024/3/5", "2024-03-05"},
                        {5, "2024/3/15 fin", "2024-03-15"},
                        {3, "2024/03/5", "2024-03-05"},
                        {3, "2024/02/30", "Fecha Nov.: 2024/02/30 no es una fecha (AAAA/MM/DD)"},
                        {5, "mañana", "Fecha Fin: mañana no es una fecha (AAAA/MM/DD)"},
                        {5, "15/03/2024", "Fecha Fin: 15/03/2024 no es una fecha (AAAA/MM/DD)"}}) {
    SCOPED_TRACE(c.texto);
    auto f = finConCelda(c.columna, c.texto);
    const std::string id = f->grid("TABMOV").textMatrix(1, 0);
    if (std::string(c.guardada).find("no es una fecha") == std::string::npos) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      ASSERT_NE(id, "");
      EXPECT_EQ(valor("SELECT DATE_FORMAT(" +
                      std::string(c.columna == 3 ? "dnov_fecini" : "dnov_fecfin") +
                      ", '%Y-%m-%d') FROM nom_det_nov WHERE dnov_id = " + id),
                c.guardada);
      root().execute("DELETE FROM nom_det_nov WHERE dnov_id = " + id);
    } else {
      ASSERT_EQ(h.messages.size(), 2u);
      EXPECT_NE(h.messages[0].text.find(c.guardada), std::string::npos) << h.messages[0].text;
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
      EXPECT_EQ(h.messages[1].text.rfind("El registro actual no se ha guardado.", 0), 0u);
      EXPECT_EQ(id, "");
      EXPECT_EQ(f->text("TxtNovId").text(), "");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_cab_nov WHERE nov_ano = 2024 AND nov_periodo = 3 "
                      "AND nov_frecuencia = 'M'"),
                "0");
    }
    f->close();
    root().execute("DELETE FROM nom_cab_nov WHERE nov_ano = 2024 AND nov_periodo = 3");
  }
}

// The year is read as a number, unchecked: its whole part, its last four
// digits. The form checks neither it nor the frequency and period before the
// store: a batch that is none (a year that is no number, no frequency or no
// period chosen) is refused by the header's routine, through the report of a
// failed database operation, and nothing is stored.
TEST_F(FrmNoveTest, ElLoteSeLeeSinRevisarlo) {
  struct Caso {
    const char* ano;
    const char* frecuencia;
    int periodo;
    const char* mensaje;  // "" when stored
  };
  for (const Caso& c :
       {Caso{"2024.7", "Mensual", 3, ""},
        Caso{"dos mil", "Mensual", 3, "El año debe tener cuatro dígitos"},
        Caso{"2024", "", -1, "La frecuencia o el período de la novedad no es válido"},
        Caso{"2024", "Quincenal", -1, "La frecuencia o el período de la novedad no es válido"}}) {
    SCOPED_TRACE(std::string(c.ano) + " " + c.frecuencia);
    h.messages.clear();
    auto f = abrirNovedades();
    hl::type(*f, "TxtAno", c.ano);
    if (*c.frecuencia) hl::choose(*f, "CboFrec", c.frecuencia);
    if (c.periodo >= 0) hl::chooseIndex(*f, "CboPer", c.periodo);
    tecla(*f, kInsert);
    escribirFila(*f, 1, "1001", "20", "2024/04/30", "1", "2024/04/30", "1000");
    h.messages.clear();
    tecla(*f, kFin);
    if (*c.mensaje) {
      ASSERT_FALSE(h.messages.empty());
      EXPECT_NE(h.messages.front().text.find(c.mensaje), std::string::npos)
          << h.messages.front().text;
      EXPECT_EQ(h.messages.front().title, "Teskal - Valida Base de Datos");
      EXPECT_EQ(f->text("TxtNovId").text(), "");
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    }
    f->close();
  }
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(nov_ano) FROM nom_cab_nov WHERE nov_periodo = 4 AND "
                  "nov_frecuencia = 'M'"),
            "2024");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_cab_nov WHERE nov_ano NOT BETWEEN 1900 AND 2099 OR "
                  "nov_frecuencia NOT IN ('Q', 'M')"),
            "0");
}

// A failure after the header, after the line or in the kind's procedure
// rolls the whole store back: no empty batch, the row kept for a retry.
TEST_F(FrmNoveTest, UnaFallaNoDejaNada) {
  struct Caso {
    const char* nombre;
    const char* preparar;
    const char* deshacer;
    const char* concepto;
    const char* mensaje;
  };
  for (const Caso& c :
       {Caso{"tras la cabecera",
             "CREATE TRIGGER prueba_falla BEFORE INSERT ON nom_det_nov FOR EACH ROW SIGNAL "
             "SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'",
             "DROP TRIGGER prueba_falla", "70", "Falla de prueba"},
        {"tras la línea",
         "CREATE TRIGGER prueba_falla BEFORE INSERT ON nom_det_incap FOR EACH ROW SIGNAL "
         "SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'",
         "DROP TRIGGER prueba_falla", "70", "Falla de prueba"},
        {"en el procedimiento", "DELETE FROM nom_fijos_incap",
         "INSERT INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, "
         "inc_dia_hasta, inc_pct_pago) VALUES (1, 2024, 1, 'INCAG', 1, 180, 66.67)",
         "70", "Los parámetros de incapacidad INCAG de 2024 no cubren los 3 días"},
        {"vacaciones sin fecha", "SELECT 1", "SELECT 1", "80",
         "Las vacaciones necesitan su fecha de inicio (Fecha Nov.)"}}) {
    SCOPED_TRACE(c.nombre);
    auto f = periodoNuevo("Mensual", 4);
    tecla(*f, kInsert);
    escribirFila(*f, 1, "1001", c.concepto, std::string(c.concepto) == "80" ? "" : "2024/04/10",
                 "3", "", "0");
    root().execute(c.preparar);
    h.messages.clear();
    tecla(*f, kFin);
    root().execute(c.deshacer);
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_NE(h.messages[0].text.find(c.mensaje), std::string::npos) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[1].text.rfind("El registro actual no se ha guardado.", 0), 0u);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_cab_nov WHERE nov_ano = 2024 AND nov_periodo = 4 "
                    "AND nov_frecuencia = 'M'"),
              "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_incap"), "0");
    const auto& g = f->grid("TABMOV");
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), "");
    EXPECT_EQ(f->text("TxtNovId").text(), "");
    EXPECT_TRUE(f->combo("CboPer").enabled());
    // Mended, the same row stores.
    if (std::string(c.concepto) == "80") {
      ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 3, "2024/04/10"));
    }
    hl::clickCell(*f, "TABMOV", 1, 1);
    const auto antes = h.messages.size();
    tecla(*f, kFin);
    EXPECT_EQ(h.messages.size(), antes);
    EXPECT_NE(g.textMatrix(1, 0), "");
    f->close();
    root().execute("DELETE FROM nom_cab_nov WHERE nov_ano = 2024 AND nov_periodo = 4");
  }
}

// Another user's first line of the same period is being stored: the form's
// header waits on it and then shares its batch.
TEST_F(FrmNoveTest, DosUsuariosUnLote) {
  auto f = periodoNuevo("Quincenal", 7);
  tecla(*f, kInsert);
  escribirFila(*f, 1, "1001", "20", "2024/04/15", "1", "2024/04/15", "1000");
  std::atomic<bool> escrito = false;
  std::string error, suyo;
  std::thread otro([&] {
    try {
      data::Connection c;
      c.open(conexionAdo().texto.trimmed());
      data::Transaction tx(c);
      {
        data::Recordset rs(
            c,
            "CALL sp_nom_grabanovedades(1, 2024, 'Quincenal ', 7, 0, 0, 0, '', '', 0, "
            "0, 0, 0, 'C')");
        suyo = rs["Ultimo_Reg"].str();
      }
      {
        data::Recordset rs(c,
                           "CALL sp_nom_grabanovedades(1, 2024, 'Quincenal ', 7, ?, 1002, 20, "
                           "'2024/04/15', '2024/04/15', 1, 0, 2000, 0, 'D')",
                           {std::stoll(suyo)});
      }
      escrito = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      tx.commit();
    } catch (const std::exception& e) {
      error = e.what();
      escrito = true;
    }
  });
  while (!escrito) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  tecla(*f, kFin);
  otro.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(f->text("TxtNovId").text(), suyo);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_cab_nov WHERE nov_ano = 2024 AND nov_periodo = 7 AND "
                  "nov_frecuencia = 'Q'"),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_det_nov WHERE nov_id = " + suyo), "2");
}

TEST_F(FrmNoveTest, CalendarioAbreYCierraSinEscribir) {
  const auto huella = [this] {
    return valor(
        "SELECT CONCAT_WS(',', (SELECT COUNT(*) FROM aud_log), (SELECT COUNT(*) FROM "
        "nom_cab_nov), (SELECT COUNT(*) FROM nom_det_nov), (SELECT COUNT(*) FROM "
        "nom_liqempl_cab))");
  };
  const std::string antes = huella();
  auto r = h.open("FRMCALENDAR", "PAYDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->caption(), "Calendario Laboral");
  EXPECT_EQ(r.form->calendar("MV1").left(), 24);
  EXPECT_EQ(r.form->calendar("MV1").top(), 24);
  r.form->close();
  EXPECT_EQ(huella(), antes);
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::payroll
