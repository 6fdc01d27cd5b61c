// FRMNOM opened by name as the main menu opens it, driven headless by an
// ordinary user on the small payroll company: rights, the lists, the
// selection and the settlement's employees, and delete.
#include "payroll/frmnom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "payroll/nomina_fixture.h"
#include "payroll/periodos.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/grants/clspermiso.h"
#include "platform/objects/object.h"
#include "tests/support/routines.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmNomTest : public NominaTest {
 protected:
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMNOM", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static std::vector<std::string> fila(const Form& f, const char* g, int r) {
    std::vector<std::string> celdas;
    const auto& grid = f.grid(g);
    for (int c = 0; c < grid.cols(); ++c) celdas.push_back(grid.textMatrix(r, c));
    return celdas;
  }
  static std::vector<std::string> columna(const Form& f, const char* g, int c) {
    std::vector<std::string> celdas;
    const auto& grid = f.grid(g);
    for (int r = 1; r < grid.rows(); ++r) celdas.push_back(grid.textMatrix(r, c));
    return celdas;
  }
  // The row of the settlement with that id in TABMOV.
  static int filaDe(const Form& f, const std::string& id) {
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 0) == id) return r;
    return -1;
  }
};

// A rights class that cannot be asked: every answer is "no".
class PermisoRoto : public objects::Object {
 public:
  PermisoRoto() {
    method("SIPERMISO", 6,
           [](const objects::Args&) -> long long { throw objects::ObjectError("sin conexión"); });
  }
};

TEST_F(FrmNomTest, LosDerechosDelUsuarioHabilitanCadaLista) {
  const std::vector<std::pair<const char*, const char*>> todos = {
      {"71", ""}, {"72", ""}, {"73", ""}, {"74", ""}, {"75", ""}, {"76", ""}, {"76", "1"}};
  struct Caso {
    const char* nombre;
    const char* tipo;
    std::pair<const char*, const char*> sin;  // the right not granted; {} all granted
    const char* boton;                        // the button it guards
    bool roto = false;                        // the rights class fails when asked
  };
  for (const Caso& c : {
           Caso{"", "U", {}, nullptr},
           Caso{"", "U", {"71", ""}, "AMCNOMLEG"},
           Caso{"", "U", {"72", ""}, "AMCNOMCEN"},
           Caso{"", "U", {"73", ""}, "AMCNOMCONC"},
           Caso{"", "U", {"74", ""}, "AMCNOMEMP"},
           Caso{"", "U", {"75", ""}, "AMCNOVEDAD"},
           Caso{"", "U", {"76", ""}, "AMCLIQNOM"},
           Caso{"", "U", {"76", "1"}, ""},  // only the new-record controls
           Caso{"", "A", {"71", ""}, nullptr},
           // No administrator by name: "zulpe" of kind "U" goes through the rights.
           Caso{"zulpe", "U", {"71", ""}, "AMCNOMLEG"},
           Caso{"", "U", {}, "*", true},
       }) {
    SCOPED_TRACE(std::string(c.nombre) + c.tipo + (c.sin.first ? c.sin.first : "") +
                 (c.sin.second ? c.sin.second : "") + (c.roto ? " roto" : ""));
    // The rights are asked by the user's id of the session's record.
    const std::string u = *c.nombre ? std::string(c.nombre) : usuario_;
    linkageUsuario().usuario = u;
    root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
    root().execute("UPDATE usuarios SET tipo = ? WHERE id = ?", {c.tipo, u});
    linkageUsuario().tipo = c.tipo;
    for (const auto& [op, item] : todos)
      if (!c.sin.first || std::string(op) != c.sin.first || std::string(item) != c.sin.second)
        grant(u, "op", op, item);
    if (c.roto) objects::registerClass<PermisoRoto>(grants::kProgId);
    auto f = abrir();
    objects::registerClass<grants::CLSPERMISO>(grants::kProgId);
    const bool restringido = c.boton != nullptr;
    for (const char* b :
         {"AMCNOMLEG", "AMCNOMCEN", "AMCNOMCONC", "AMCNOMEMP", "AMCNOVEDAD", "AMCLIQNOM"})
      EXPECT_EQ(f->pictureButton(b).enabled(),
                !restringido || (std::string(b) != c.boton && std::string(c.boton) != "*"))
          << b;
    for (const char* libre : {"AMCLIQAPOR", "AMCNOMFE"})
      EXPECT_TRUE(f->pictureButton(libre).enabled()) << libre;
    EXPECT_EQ(f->pictureButton("CMD-NUEVO").enabled(), !restringido);
    EXPECT_EQ(f->menu("MNU-NUEVO").enabled(), !restringido);
    EXPECT_EQ(f->menu("MNU-BORRAR").enabled(), !restringido);
    // The official data are shown whatever the rights.
    EXPECT_EQ(f->label("LBL-MAE").caption(), "DATOS OFICIALES NOMINA");
    EXPECT_EQ(f->grid("TABMOV").rows(), 2);
    EXPECT_TRUE(h.messages.empty());
    f->close();
    linkageUsuario().usuario = usuario_;
  }
  // A rights class that cannot be made refuses every right it was asked,
  // with no word; the form stays open on the official data.
  objects::registerClass(grants::kProgId, []() -> std::unique_ptr<objects::Object> {
    throw std::runtime_error("no instalada");
  });
  auto r = h.open("FRMNOM", "PAYDESK.DLL");
  objects::registerClass<grants::CLSPERMISO>(grants::kProgId);
  EXPECT_TRUE(h.messages.empty());
  ASSERT_TRUE(r.form && r.form->isOpen());
  for (const char* b : {"AMCNOMLEG", "AMCNOMCEN", "AMCNOMCONC", "AMCNOMEMP", "AMCNOVEDAD",
                        "AMCLIQNOM", "CMD-NUEVO"})
    EXPECT_FALSE(r.form->pictureButton(b).enabled()) << b;
  EXPECT_FALSE(r.form->menu("MNU-NUEVO").enabled());
  EXPECT_EQ(r.form->grid("TABMOV").rows(), 2);
  r.form->close();
  // A connection that cannot be opened: the database's message, and it closes.
  h.messages.clear();
  const std::string conexion = conexionAdo().texto.trimmed();
  conexionAdo().texto = userConnectionText(usuario_, "Otra.2024");
  r = h.open("FRMNOM", "PAYDESK.DLL");
  conexionAdo().texto = conexion;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(r.form && r.form->isOpen());
}

TEST_F(FrmNomTest, AbreConLosDatosOficialesYLosControlesOcultos) {
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Nómina");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "DATOS OFICIALES NOMINA");
  for (const char* oculto : {"CMD-IMPRIMIR", "AMCLIQCTO"})
    EXPECT_FALSE(f->pictureButton(oculto).visible()) << oculto;
  EXPECT_FALSE(f->grid("TABMOV1").visible());
  EXPECT_FALSE(f->label("lblestadoproc").visible());
  // The report program starts through the hidden data-exchange control.
  EXPECT_EQ(f->get<forms::DataExchange>("CmDDE1").format(), "CF_UNICODETEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  for (const char* oculto : {"mnuRepPres", "mnuRepAho", "IImpHojaVida", "mnuGenElec"})
    EXPECT_FALSE(f->menu(oculto).visible()) << oculto;
  EXPECT_TRUE(f->menu("PopupImpLiqFe.mnuGenElec").visible());
  // The focus order, hidden controls included, ends TABMOV, AMCLIQCTO, TABMOV1.
  std::vector<std::string> orden;
  for (const auto& c : f->controls())
    if (c->focusable()) orden.push_back(c->name());
  const std::vector<std::string> esperado{"TxtHoy",       "TxtId",      "TxtOrigen", "CMD-NUEVO",
                                          "CMD-IMPRIMIR", "AMCNOMLEG",  "AMCNOMCEN", "AMCNOMCONC",
                                          "AMCNOMEMP",    "AMCNOVEDAD", "AMCLIQNOM", "AMCLIQAPOR",
                                          "AMCNOMFE",     "TABMOV",     "AMCLIQCTO", "TABMOV1"};
  EXPECT_EQ(orden, esperado);
  EXPECT_EQ(f->text("TxtHoy").dateValueFormat(), "yyyyMMdd");
  EXPECT_EQ(f->text("TxtHoy").dateDisplayFormat(), "dd/MM/yyyy");
  EXPECT_EQ(f->label("TxtRegistros").picture(), "ZZZ,ZZZ,ZZZ,ZZ9");
  // Every control is enabled at the start: TxtId takes what is typed.
  hl::type(*f, "TxtId", "101");
  EXPECT_EQ(f->text("TxtId").text(), "101");
  hl::click(*f, "AMCNOMEMP");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "MAESTRO DE EMPLEADOS");
  // Ctrl+O is "&Nuevo": the official data of a new year.
  hl::click(*f, "AMCNOMLEG");
  hl::press(*f, 'O', shift::kCtrl);
  ASSERT_FALSE(h.shown.empty());
  EXPECT_EQ(h.shown.back().name, "FRMOFI");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmNomTest, ListaUnaFilaPorLiquidacionDeLaEmpresa) {
  auto f = abrir();
  hl::click(*f, "AMCLIQNOM");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "LIQUIDACIONES DE NÓMINA");
  EXPECT_TRUE(f->grid("TABMOV1").visible());
  EXPECT_EQ(f->grid("TABMOV1").rows(), 1);
  // Newest first; no electronic document (104), none all of whose lines are
  // earnings (105), none of company 2 (201); 107 and 108 share a period and
  // a date and show as one row with both totals and the id of either.
  const auto ids = columna(*f, "TABMOV", 0);
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_TRUE(ids[0] == "107" || ids[0] == "108") << ids[0];
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 1, ids.end()),
            (std::vector<std::string>{"106", "103", "102", "101"}));
  EXPECT_EQ(fila(*f, "TABMOV", 1)[5], "300");
  EXPECT_EQ(fila(*f, "TABMOV", filaDe(*f, "101")),
            (std::vector<std::string>{"101", "2024", "M", "Marzo", "2024-03-31", "13318000", "0"}));
  EXPECT_EQ(fila(*f, "TABMOV", filaDe(*f, "102"))[3], "1a Febrero");
  EXPECT_EQ(
      fila(*f, "TABMOV", filaDe(*f, "103")),
      (std::vector<std::string>{"103", "2024", "M", "Prima 1er Semestre", "2024-06-30", "0", "0"}));
  EXPECT_EQ(fila(*f, "TABMOV", filaDe(*f, "106"))[6], "1");  // any mark but 0 ticks
  EXPECT_EQ(f->grid("TABMOV").colType(6), Grid::ColType::CheckBox);
  EXPECT_EQ(f->grid("TABMOV").displayText(filaDe(*f, "101"), 5), "$13,318,000");
  // Every list centres its titles.
  for (const char* boton : {"AMCLIQNOM", "AMCNOMFE", "AMCLIQAPOR", "AMCNOVEDAD", "AMCNOMEMP"}) {
    hl::click(*f, boton);
    const auto& g = f->grid("TABMOV");
    for (int c = 0; c < g.cols(); ++c)
      EXPECT_EQ(g.cellAlignment(0, c), Align::Center) << boton << " " << c;
  }
}

TEST_F(FrmNomTest, ProvisionesUnaFilaPorPeriodoYFecha) {
  // 107 and 108 share their period and date: one row with both totals; 101
  // has no provisions and is not listed.
  root().execute(
      "INSERT INTO nom_liqempl_appf (cab_id, appf_nitempl, appf_codigo, appf_valor) VALUES "
      "(107, 1001, 'CESANTIAS', 10), (107, 1001, 'PRIMA-SERVICIOS', 5), "
      "(108, 1003, 'CESANTIAS', 20), (106, 1001, 'CESANTIAS', 7)");
  auto f = abrir();
  hl::click(*f, "AMCLIQAPOR");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  const auto primera = fila(*f, "TABMOV", 1);
  EXPECT_TRUE(primera[0] == "107" || primera[0] == "108") << primera[0];
  EXPECT_EQ(primera[5], "35");
  EXPECT_EQ(fila(*f, "TABMOV", 2)[0], "106");
  EXPECT_EQ(fila(*f, "TABMOV", 2)[5], "7");
}

TEST_F(FrmNomTest, LaFechaSigueElOrdenDeLaSesion) {
  for (const auto& [orden, fecha] : {std::pair{"AMD", "2024-03-31"}, {"DMA", "2024/03/31"}}) {
    SCOPED_TRACE(orden);
    linkageFormatoFec().orden = orden;
    auto f = abrir();
    hl::click(*f, "AMCLIQNOM");
    EXPECT_EQ(fila(*f, "TABMOV", filaDe(*f, "101"))[4], fecha);
    f->close();
  }
}

TEST_F(FrmNomTest, NombresDePeriodoDeLasLiquidaciones) {
  struct Caso {
    const char* frecuencia;
    int periodo;
    const char* nombre;
  };
  for (const Caso& c : {Caso{"Q", 3, "1a Febrero"},
                        {"Q", 24, "2a Diciembre"},
                        {"M", 3, "Marzo"},
                        {"M", 12, "Diciembre"},
                        {"Q", 31, "Prima 1er Semestre"},
                        {"M", 32, "Prima 2o Semestre"},
                        {"M", 40, ""},
                        {"M", 13, ""},
                        {"Q", 25, ""},
                        {"M", 0, ""}})
    EXPECT_EQ(nombrePeriodoLiquidacion(c.frecuencia, c.periodo), c.nombre)
        << c.frecuencia << c.periodo;
}

TEST_F(FrmNomTest, UnClicMuestraLosEmpleadosDeLaLiquidacion) {
  auto f = abrir();
  hl::click(*f, "AMCLIQNOM");
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  EXPECT_EQ(f->text("TxtId").text(), "101");
  const auto& g = f->grid("TABMOV1");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(0, 0), "Id Empleado");
  for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.cellAlignment(0, c), Align::Center) << c;
  EXPECT_EQ(fila(*f, "TABMOV1", 1),
            (std::vector<std::string>{"1001", "ANA PÉREZ", "BOG", "10", "30", "1462000", "104000",
                                      "1358000", "1"}));
  EXPECT_EQ(fila(*f, "TABMOV1", 2)[0], "1002");
  EXPECT_EQ(g.displayText(2, 7), "11,960,000");
  // Another row replaces the lines; a settlement without lines shows none.
  hl::clickCell(*f, "TABMOV", filaDe(*f, "102"), 1);
  EXPECT_EQ(columna(*f, "TABMOV1", 0), (std::vector<std::string>{"1003"}));
  hl::clickCell(*f, "TABMOV", filaDe(*f, "103"), 1);
  EXPECT_EQ(g.rows(), 1);
  // Lines that do not add up are shown unticked.
  root().execute("UPDATE nom_liqempl_det SET det_valtot = 1 WHERE cab_id = 102 AND det_tmov = 'T'");
  hl::clickCell(*f, "TABMOV", filaDe(*f, "102"), 1);
  EXPECT_EQ(fila(*f, "TABMOV1", 1)[8], "0");
}

// A net with cents: the settlements' list drops the cents of its total, the
// employees' detail draws the net through its mask, half a peso and more up.
TEST_F(FrmNomTest, LaListaDejaLosCentavosDelTotalYElDetalleRedondeaElNeto) {
  struct Caso {
    const char* basico;
    const char* neto;
    const char* lista;
    const char* detalle;
  };
  for (const Caso& c : {Caso{"974452.50", "934452.50", "$934,452", "934,453"},
                        Caso{"974452.49", "934452.49", "$934,452", "934,452"},
                        Caso{"974452.99", "934452.99", "$934,452", "934,453"}}) {
    SCOPED_TRACE(c.neto);
    root().execute(
        "UPDATE nom_liqempl_det SET det_valtot = ? WHERE cab_id = 102 AND det_tmov = 'S'",
        {std::string(c.basico)});
    root().execute(
        "UPDATE nom_liqempl_det SET det_valtot = ? WHERE cab_id = 102 AND det_tmov = 'T'",
        {std::string(c.neto)});
    auto f = abrir();
    hl::click(*f, "AMCLIQNOM");
    const int r = filaDe(*f, "102");
    ASSERT_GT(r, 0);
    EXPECT_EQ(f->grid("TABMOV").displayText(r, 5), c.lista);
    hl::clickCell(*f, "TABMOV", r, 1);
    ASSERT_EQ(f->grid("TABMOV1").rows(), 2);
    EXPECT_EQ(f->grid("TABMOV1").displayText(1, 7), c.detalle);
    EXPECT_EQ(f->grid("TABMOV1").textMatrix(1, 8), "1");
    f->close();
  }
}

// A server warning (code word 1) while the payslips are read shows nothing;
// any other failure is told under its step.
TEST_F(FrmNomTest, UnAvisoDelServidorAlLeerLosEmpleadosNoSeMuestra) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_nom_lista_liq"}); }
  } restaurar{root()};
  auto f = abrir();
  hl::click(*f, "AMCLIQNOM");
  const auto falla = [&](const std::string& senal) {
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_nom_lista_liq(IN p_cab BIGINT UNSIGNED) SQL SECURITY "
        "INVOKER BEGIN SIGNAL SQLSTATE '45000' SET " +
        senal + "; END");
    hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  };
  const auto antes = h.messages.size();
  falla("MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'");
  EXPECT_EQ(h.messages.size(), antes);
  falla("MYSQL_ERRNO = 1644, MESSAGE_TEXT = 'falla'");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_NE(h.messages.back().text.find("Se generó error en el Método OpenRS"), std::string::npos)
      << h.messages.back().text;
}

// A server warning (code word 1) while a list is read is passed over at any
// step: no message, the list goes on with its next step (here the end).
TEST_F(FrmNomTest, UnAvisoDelServidorAlAbrirUnaListaNoSeMuestra) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() {
      c.execute("DROP VIEW IF EXISTS nom_mae_conc");
      c.execute("RENAME TABLE nom_mae_conc_prueba TO nom_mae_conc");
      c.execute("DROP FUNCTION IF EXISTS prueba_aviso");
    }
  } restaurar{root()};
  auto f = abrir();
  root().execute(
      "CREATE FUNCTION prueba_aviso(n INT) RETURNS INT DETERMINISTIC BEGIN "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; RETURN n; END");
  root().execute("RENAME TABLE nom_mae_conc TO nom_mae_conc_prueba");
  root().execute(
      "CREATE VIEW nom_mae_conc AS SELECT empresa, nconc_cod, nconc_nom, nconc_tnom FROM "
      "nom_mae_conc_prueba WHERE prueba_aviso(nconc_cod) = nconc_cod");
  const auto antes = h.messages.size();
  hl::click(*f, "AMCNOMCONC");
  EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

// A payslip changed in its editor: the payslips grid keeps the sums it
// showed until the settlement is clicked again, which shows them with their
// cents; the editor's net is whole pesos, so the payslip no longer adds up
// to the cent.
TEST_F(FrmNomTest, LaListaDeEmpleadosSeLeeOtraVezAlElegirLaLiquidacion) {
  auto f = abrir();
  hl::click(*f, "AMCLIQNOM");
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  hl::clickCell(*f, "TABMOV1", 1, 1);
  const auto antes = fila(*f, "TABMOV1", 1);
  std::string neto;
  h.script("FRMMODLIQ", [&](Form& d) {
    ASSERT_TRUE(hl::editCell(d, "TABMOV", 1, 7, "1400000.25"));
    hl::clickCell(d, "TABMOV", 1, 1);
    hl::focus(d, "TABMOV");
    hl::keyUp(d, 35);  // End stores the line
    neto = d.text("TxtTotal").text();
  });
  h.popupChoices.push_back("modComp");
  hl::mouseUp(*f, "TABMOV1", mouse::kRight);
  EXPECT_EQ(neto, "$1,458,000");
  EXPECT_EQ(fila(*f, "TABMOV1", 1), antes);
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  EXPECT_EQ(fila(*f, "TABMOV1", 1),
            (std::vector<std::string>{"1001", "ANA PÉREZ", "BOG", "10", "30", "1562000.25",
                                      "104000", "1458000", "0"}));
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
}

TEST_F(FrmNomTest, ListaDeNominaElectronica) {
  auto f = abrir();
  hl::click(*f, "AMCNOMFE");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "NÓMINA ELECTRÓNICA");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(fila(*f, "TABMOV", 1),
            (std::vector<std::string>{"104", "2024", "Marzo", "2024-03-31", "1300000", "1"}));
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(columna(*f, "TABMOV1", 0), (std::vector<std::string>{"1001"}));
  // Generated before: asked, and No changes nothing.
  h.answers.push_back(mb::kNo);
  h.popupChoices.push_back("PopupImpLiqFe.mnuGenElec");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.messages.back().text,
            "Nómina Electrónica YA ha sido generada, Desea repetir el proceso ?");

  // A second document of that period and date shares its row: both totals,
  // the id of either.
  root().execute(
      "INSERT INTO nom_liqempl_cab (cab_id, empresa, cab_ano, cab_frecuencia, cab_periodo, "
      "cab_fecha, cab_electronica) VALUES (109, 1, 2024, 'Electronica', 3, '2024-03-31', 0)");
  lineas(109, 1002, "20", {{99, "T", 700000}});
  hl::click(*f, "AMCNOMFE");
  const std::vector<std::string> juntos =
      f->grid("TABMOV").rows() == 2 ? fila(*f, "TABMOV", 1) : std::vector<std::string>{};
  root().execute("DELETE FROM nom_liqempl_det WHERE cab_id = 109");
  root().execute("DELETE FROM nom_liqempl_cab WHERE cab_id = 109");
  ASSERT_EQ(juntos.size(), 6u);
  EXPECT_TRUE(juntos[0] == "104" || juntos[0] == "109") << juntos[0];
  EXPECT_EQ(juntos[4], "2000000");
}

TEST_F(FrmNomTest, ListaDeNovedadesConSusNombres) {
  auto f = abrir();
  hl::click(*f, "AMCLIQNOM");
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  hl::click(*f, "AMCNOVEDAD");
  EXPECT_EQ(f->text("TxtId").text(), "");  // the list clears the selection
  EXPECT_FALSE(f->grid("TABMOV1").visible());
  const auto& g = f->grid("TABMOV");
  EXPECT_TRUE(g.colHidden(3));
  EXPECT_TRUE(g.colHidden(4));
  std::vector<std::vector<std::string>> filas;
  for (int r = 1; r < g.rows(); ++r) filas.push_back(fila(*f, "TABMOV", r));
  // By period descending; the monthly and the fortnightly 9 in either order.
  ASSERT_EQ(filas.size(), 4u);
  EXPECT_EQ(filas[0],
            (std::vector<std::string>{"2024", "Quincenal", "Septiembre 1a Quincena", "Q", "17"}));
  EXPECT_EQ(filas[3],
            (std::vector<std::string>{"2024", "Quincenal", "Febrero 1a Quincena", "Q", "3"}));
  std::vector<std::string> nueves{filas[1][2], filas[2][2]};
  std::sort(nueves.begin(), nueves.end());
  EXPECT_EQ(nueves, (std::vector<std::string>{"Mayo 1a Quincena", "Septiembre"}));
  hl::clickCell(*f, "TABMOV", 4, 1);
  EXPECT_EQ(f->text("TxtId").text(), "2024Q03");
  // A novelty key is no settlement: the list offers no settlement menu, by
  // its print button or by a right click.
  EXPECT_THROW(hl::click(*f, "CMD-IMPRIMIR"), std::logic_error);
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_TRUE(h.popups.empty());
}

TEST_F(FrmNomTest, BorrarLiquidacion) {
  auto f = abrir();
  hl::click(*f, "AMCLIQNOM");
  root().execute(
      "INSERT INTO nom_liqempl_appf (cab_id, appf_nitempl, appf_codigo, appf_valor) VALUES "
      "(101, 1001, 'CESANTIAS', 10)");
  root().execute(
      "INSERT INTO nom_liqempl_detaj (cab_id, det_nitempl, det_conc, det_valtot) VALUES "
      "(101, 1001, 1, 10)");
  const auto cuenta = [&](const char* tabla) {
    return valor(std::string("SELECT COUNT(*) FROM ") + tabla + " WHERE cab_id = 101");
  };
  // The answer No keeps it.
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  h.answers.push_back(mb::kNo);
  hl::keyUp(*f, 46);
  EXPECT_EQ(h.messages.back().text, "Está seguro de borrar la liquidación de nómina seleccionada?");
  EXPECT_EQ(cuenta("nom_liqempl_cab"), "1");
  // Yes: header, lines, adjustments and provisions.
  h.answers.push_back(mb::kYes);
  h.popupChoices.push_back("MnuBorLiq");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.messages.back().text,
            "Se ha eliminado la nómina seleccionada. Si es necesario, debe eliminarla del módulo "
            "contable");
  for (const char* t :
       {"nom_liqempl_cab", "nom_liqempl_det", "nom_liqempl_detaj", "nom_liqempl_appf"})
    EXPECT_EQ(cuenta(t), "0") << t;
  EXPECT_EQ(filaDe(*f, "101"), -1);
  // The key deletes only a row chosen in the LIQ list since it was last
  // filled: not after the reload, nor with the key of a row of another list
  // (a concept's code, an electronic document of that id).
  const auto mensajes = h.messages.size();
  const std::string liquidaciones = valor("SELECT COUNT(*) FROM nom_liqempl_cab");
  hl::keyUp(*f, 46);
  for (const char* lista : {"AMCNOMCONC", "AMCNOMFE"}) {
    SCOPED_TRACE(lista);
    hl::click(*f, lista);
    ASSERT_GT(f->grid("TABMOV").rows(), 1);
    hl::clickCell(*f, "TABMOV", 1, 0);
    hl::click(*f, "AMCLIQNOM");
    ASSERT_NE(f->text("TxtId").text(), "");
    hl::keyUp(*f, 46);
  }
  EXPECT_EQ(h.messages.size(), mensajes);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab"), liquidaciones);
  // One whose electronic document was made is refused before the question.
  hl::clickCell(*f, "TABMOV", filaDe(*f, "106"), 1);
  hl::keyUp(*f, 46);
  EXPECT_EQ(h.messages.back().text, "Comprobante con Nómina Electrónica, NO se puede eliminar");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_id = 106"), "1");
  // Marked in the database after the list was read: refused inside the delete.
  hl::clickCell(*f, "TABMOV", filaDe(*f, "102"), 1);
  root().execute("UPDATE nom_liqempl_cab SET cab_electronica = 1 WHERE cab_id = 102");
  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, 46);
  EXPECT_EQ(h.messages.back().text, "Comprobante con Nómina Electrónica, NO se puede eliminar");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_det WHERE cab_id = 102"), "3");
  // Another company's settlement is never touched.
  hl::setup::text(f->text("TxtId"), "201");  // as a row of that settlement would set it
  h.answers.push_back(mb::kYes);
  h.popupChoices.push_back("MnuBorLiq");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_det WHERE cab_id = 201"), "2");
  // An id of blanks: nothing at all, the list not even read again.
  hl::type(*f, "TxtId", "   ");
  root().execute("DELETE FROM nom_liqempl_cab WHERE cab_id = 106");
  const auto antes = h.messages.size();
  for (const bool tecla : {true, false}) {
    if (tecla) {
      hl::keyUp(*f, 46);
    } else {
      h.popupChoices.push_back("MnuBorLiq");
      hl::mouseUp(*f, "TABMOV", mouse::kRight);
    }
  }
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_GT(filaDe(*f, "106"), 0);
}

// A key left in TxtId by another list is no settlement's, even when one has
// that number: the settlement list's pop-up items act only on a row of it.
TEST_F(FrmNomTest, LaClaveDeOtraListaNoEsUnaLiquidacion) {
  root().execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
      "nconc_cta, nconc_valbase) VALUES (1, 101, 'BONO ESPECIAL', 'DEV', '+', '510506', 0)");
  auto f = abrir();
  struct Caso {
    const char* boton;  // the list the key is taken from
    const char* clave;
  };
  for (const Caso& c : {Caso{"AMCNOMCONC", "101"}, Caso{"AMCNOMEMP", "1001"}}) {
    SCOPED_TRACE(c.boton);
    hl::click(*f, c.boton);
    const auto& g = f->grid("TABMOV");
    int r = 1;
    while (r < g.rows() && g.textMatrix(r, 0) != c.clave) ++r;
    ASSERT_LT(r, g.rows());
    hl::clickCell(*f, "TABMOV", r, 1);
    ASSERT_EQ(f->text("TxtId").text(), c.clave);
    hl::click(*f, "AMCLIQNOM");
    EXPECT_EQ(f->text("TxtId").text(), c.clave);  // kept, as the list leaves it
    const auto mensajes = h.messages.size();
    h.answers.push_back(mb::kYes);
    h.popupChoices.push_back("MnuBorLiq");
    hl::mouseUp(*f, "TABMOV", mouse::kRight);
    EXPECT_EQ(h.messages.size(), mensajes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_id = 101"), "1");
    h.answers.clear();
  }
  // A row of the list chosen: its settlement is the one deleted.
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  h.answers.push_back(mb::kYes);
  h.popupChoices.push_back("MnuBorLiq");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_id = 101"), "0");
}

TEST_F(FrmNomTest, LosEventosSinProcedimientoNoHacenNada) {
  auto f = abrir();
  hl::click(*f, "AMCNOVEDAD");
  // No pop-up menu on the novelty list, nor for the left button anywhere.
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  hl::click(*f, "AMCLIQNOM");
  hl::mouseUp(*f, "TABMOV", mouse::kLeft);
  EXPECT_TRUE(h.popups.empty());
  // The Delete key acts on the settlement list only; "&Borrar Registro"
  // does nothing.
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  hl::click(*f, "AMCLIQAPOR");
  hl::keyUp(*f, 46);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_TRUE(h.messages.empty());
  // "Herramientas" holds one item, which opens nothing: the working calendar
  // and the concept editor are reached by their form names only.
  const auto& herramientas = f->menu("mnuHerra").children();
  ASSERT_EQ(herramientas.size(), 1u);
  const auto vistas = h.shown.size();
  hl::menu(*f, herramientas.front()->name());
  EXPECT_EQ(h.shown.size(), vistas);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_id = 101"), "1");
}

TEST_F(FrmNomTest, UnEventoQueLlegaMientrasOtroProcedimientoEsperaNoHaceNada) {
  auto f = abrir();
  hl::click(*f, "AMCLIQNOM");
  hl::clickCell(*f, "TABMOV", filaDe(*f, "101"), 1);
  // While the payslips wait for the cost-centre dialog no click reaches the
  // form; a side button's event that still arrives (raised as a queued one
  // would be) does nothing.
  h.script("FRMPIDECEN", [&](Form&) {
    EXPECT_ANY_THROW(hl::click(*f, "AMCNOMEMP"));
    f->raise(&f->control("AMCNOMEMP"), Event::Click);
  });
  h.answers.push_back(mb::kNo);
  h.popupChoices.push_back("lImpComp");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "LIQUIDACIONES DE NÓMINA");
  EXPECT_EQ(h.messages.back().text, "Desea continuar con el proceso ?");
  hl::click(*f, "AMCNOMEMP");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "MAESTRO DE EMPLEADOS");
}

TEST_F(FrmNomTest, DobleClicAbreLaFilaEnSuFormulario) {
  auto f = abrir();
  struct Caso {
    const char* boton;
    const char* id;
    const char* forma;
    std::string codigo;
    int ano;
  };
  const std::vector<Caso> casos = {
      {"AMCNOMEMP", "123456", "FRMEMPL", std::string(14, ' ') + "123456", 0},
      {"AMCNOMEMP", "", "FRMEMPL", std::string(20, ' '), 0},
      {"AMCNOMCEN", "01   2    ", "FRMCEN", "01   2" + std::string(14, ' '), 0},
      {"AMCNOMCONC", "7", "FRMCONC", "7" + std::string(19, ' '), 0},
      {"AMCNOMLEG", "2024", "FRMOFI", std::string(20, ' '), 2024},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + " " + c.id);
    h.standIn("PAYDESK.DLL", c.forma);
    hl::click(*f, c.boton);
    variablesAEnviar().clear();
    hl::setup::text(f->text("TxtId"), c.id);  // the id the form takes from the selected row
    hl::dblClick(*f, "TABMOV");
    ASSERT_EQ(h.shown.back().name, c.forma);
    EXPECT_EQ(variablesAEnviar().modo.str(), "E");
    EXPECT_EQ(variablesAEnviar().codigo.str(), c.codigo);
    EXPECT_EQ(static_cast<int>(variablesAEnviar().ano.value()), c.ano);
  }
  // A novelty batch by its year, frequency and period; the settlement lists open nothing.
  h.standIn("PAYDESK.DLL", "FRMNOVE");
  hl::click(*f, "AMCNOVEDAD");
  hl::clickCell(*f, "TABMOV", 4, 1);
  hl::dblClick(*f, "TABMOV");
  EXPECT_EQ(variablesAEnviar().codigo.str(), "2024Q03" + std::string(13, ' '));
  // The list filled again keeps the batch last chosen, not the last one
  // listed (the batch of period 3).
  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::dblClick(*f, "TABMOV");
  const std::string elegido = variablesAEnviar().codigo.str();
  ASSERT_NE(elegido, "2024Q03" + std::string(13, ' '));
  hl::click(*f, "AMCNOVEDAD");
  variablesAEnviar().clear();
  hl::dblClick(*f, "TABMOV");
  EXPECT_EQ(variablesAEnviar().codigo.str(), elegido);
  const auto vistas = h.shown.size();
  hl::click(*f, "AMCLIQNOM");
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(h.shown.size(), vistas);
}

TEST_F(FrmNomTest, LasTablasDeTarifasSoloSeLeenDesdeLaSesion) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  // Every row of the reference files, with its validity and verification state.
  data::Recordset rs(sesion,
                     "SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM ref_nom_aportes), (SELECT "
                     "COUNT(*) FROM ref_nom_prestaciones), (SELECT COUNT(*) FROM "
                     "ref_nom_parametros), (SELECT COUNT(*) FROM ref_nom_salario_minimo), (SELECT "
                     "COUNT(*) FROM ref_nom_jornada), (SELECT COUNT(*) FROM ref_nom_aportes WHERE "
                     "vigencia_desde IS NULL OR estado_verificacion = '')) AS n");
  EXPECT_EQ(rs["n"].str(), "21 5 6 8 15 0");
  for (const char* t : {"ref_nom_aportes", "ref_nom_salario_minimo", "ref_nom_parametros"})
    EXPECT_THROW(sesion.execute(std::string("DELETE FROM ") + t), data::DbError) << t;
  // The settlement tables and routines are the session's (its company's rows).
  EXPECT_NO_THROW(
      sesion.execute("UPDATE nom_liqempl_cab SET cab_fecha = cab_fecha WHERE empresa = 1"));
  EXPECT_NO_THROW(data::Recordset(sesion, "CALL sp_nom_lista_liq(101)"));
}

}  // namespace
}  // namespace teskal::payroll
