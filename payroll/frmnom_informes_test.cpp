// The payroll reports: each procedure's data file (head, body, the 700-
// character cut), the payslips of one, all or a centre's employees, and the
// payslips by mail through stand-ins of KWX2PDF and MAILRELAY that write down
// their arguments and environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "payroll/nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/registry.h"
#include "platform/records/cp1252.h"
#include "platform/records/utf8.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

std::vector<std::string> registrosDe(const fs::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  std::vector<std::string> r;
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::string t = records::decode1252(l);
    EXPECT_EQ(records::decodeUtf8(t).size(), 700u) << t;
    t.erase(t.find_last_not_of(' ') + 1);
    r.push_back(t);
  }
  return r;
}

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class InformesTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    impresiones_.emplace();
  }
  std::shared_ptr<Form> conLiquidacion(const char* boton, const std::string& id) {
    auto r = h.open("FRMNOM", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    hl::click(*r.form, boton);
    const auto& g = r.form->grid("TABMOV");
    for (int f = 1; f < g.rows(); ++f)
      if (g.textMatrix(f, 0) == id) hl::clickCell(*r.form, "TABMOV", f, 1);
    return r.form;
  }
  void elegir(Form& f, const char* item, const char* grid = "TABMOV") {
    h.popupChoices = {item};
    hl::mouseUp(f, grid, mouse::kRight);
  }
  // The data file the report program was last started on, and its lines.
  std::vector<std::string> informe() {
    const fs::path archivo = impresiones_->llamada();
    fs::remove(impresiones_->carpeta() / "llamada");
    return registrosDe(archivo);
  }
  std::optional<teskal::testing::ImpresionesDePrueba> impresiones_;
};

constexpr const char* kEmpresa = "|EMPRESA|CONFECCIONES ANDINAS S.A.S.|900,765,432         |1|";

TEST_F(InformesTest, CadaInformeEscribeSuCabezaYSuCuerpo) {
  root().execute(
      "INSERT INTO nom_liqempl_appf (cab_id, appf_nitempl, appf_cenc, appf_codigo, appf_tnom, "
      "appf_base, appf_tarifa, appf_valor) VALUES (101, 1001, '10', 'CESANTIAS', 'CES', "
      "1462000, 8.33, 121785)");
  struct Caso {
    const char* boton;
    const char* item;
    std::vector<std::string> esperado;
  };
  const std::vector<Caso> casos = {
      {"AMCLIQNOM",
       "MnuDetNom",
       {"TEMPLATE=REPORTES\\NOMCONCDET.KWX", "|CONCEPTO|1|SUELDO BÁSICO|S|14.300.000|",
        "|DETALLE|1001|ANA PÉREZ|1.300.000|", "|DETALLE|1002|BETO GIL|13.000.000|"}},
      {"AMCLIQNOM",
       "MnuImpPag",
       {"TEMPLATE=REPORTES\\NOMPLAPAGO.KWX", kEmpresa, "|PAGO|1001|ANA PÉREZ||1.358.000|",
        "|PAGO|1002|BETO GIL||11.960.000|"}},
      {"AMCLIQAPOR",
       "lImpRes",
       {"TEMPLATE=REPORTES\\NOMPARAF1.KWX", kEmpresa, "|RESUMEN|CESANTIAS|CES|1.462.000|121.785|"}},
      {"AMCLIQAPOR",
       "ImpDet",
       {"TEMPLATE=REPORTES\\NOMPARAF2.KWX", kEmpresa,
        "|DETALLE|1001|ANA PÉREZ|CESANTIAS|1.462.000|8,330|121.785|"}},
      {"AMCNOMEMP",
       "lImpListaEmp2",
       {"TEMPLATE=REPORTES\\NOMLISTAEMPL.KWX", kEmpresa, "|EMPLEADO|1001|ANA PÉREZ|A|10|1.300.000|",
        "|EMPLEADO|1002|BETO GIL|A|20|13.000.000|"}},
      {"AMCNOMEMP",
       "lImpListaEmp1",
       {"TEMPLATE=REPORTES\\NOMLISTAEMPL.KWX", kEmpresa, "|EMPLEADO|1001|ANA PÉREZ|A|10|1.300.000|",
        "|EMPLEADO|1002|BETO GIL|A|20|13.000.000|", "|EMPLEADO|1003|CARLA RÍOS|R|10|2.000.000|"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    auto f = conLiquidacion(c.boton, "101");
    elegir(*f, c.item);
    const auto l = informe();
    ASSERT_GE(l.size(), c.esperado.size());
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + c.esperado.size()), c.esperado);
    f->close();
  }
}

// The payment sheet prints the company's settlement whose id TxtId holds,
// whichever list left it there (here a concept's code).
TEST_F(InformesTest, ElResumenDePagosTomaElIdQueDejoOtraLista) {
  root().execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom) VALUES (1, 101, "
      "'PRUEBA', 'DEV')");
  auto f = conLiquidacion("AMCNOMCONC", "101");
  root().execute("DELETE FROM nom_mae_conc WHERE empresa = 1 AND nconc_cod = 101");
  ASSERT_EQ(f->text("TxtId").text(), "101");
  hl::click(*f, "AMCLIQNOM");
  elegir(*f, "MnuImpPag");
  const auto l = informe();
  ASSERT_GE(l.size(), 1u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\NOMPLAPAGO.KWX");
}

// The detail by concept runs for whatever id TxtId holds: one no settlement
// has gives no rows, so no file is written and the program still starts on
// its name; a blank box runs nothing.
TEST_F(InformesTest, ElDetalleDeConceptosCorrePorElIdQueTengaTxtId) {
  struct Caso {
    const char* id;
    bool iniciado;
    std::vector<std::string> esperado;  // its first lines; empty: no file written
  };
  const std::vector<Caso> casos = {
      {"999", true, {}},
      {"0", true, {}},
      {"-101",
       true,
       {"TEMPLATE=REPORTES\\NOMCONCDET.KWX", "|CONCEPTO|1|SUELDO BÁSICO|S|14.300.000|",
        "|DETALLE|1001|ANA PÉREZ|1.300.000|", "|DETALLE|1002|BETO GIL|13.000.000|"}},
      {"   ", false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    auto f = conLiquidacion("AMCLIQNOM", "101");
    hl::type(*f, "TxtId", c.id);
    h.messages.clear();
    elegir(*f, "MnuDetNom");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    ASSERT_EQ(impresiones_->iniciado(), c.iniciado);
    if (!c.iniciado) {
      f->close();
      continue;
    }
    if (c.esperado.empty()) {
      const fs::path vacio = impresiones_->llamada();
      fs::remove(impresiones_->carpeta() / "llamada");
      EXPECT_FALSE(fs::exists(vacio)) << vacio;
    } else {
      const auto l = informe();
      ASSERT_GE(l.size(), c.esperado.size());
      EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + c.esperado.size()), c.esperado);
    }
    f->close();
  }
}

TEST_F(InformesTest, NovedadesEIncapacidadesDelMenuReportes) {
  auto f = conLiquidacion("AMCNOMLEG", "");
  // The period dialog confirmed: its year, frequency and period.
  h.script("FRMSELPER", [](Form& d) {
    hl::type(d, "TxtAno", "2024");
    hl::choose(d, "CboFrec", "Quincenal");
    std::string quincena = "Febrero 1a Quincena";
    quincena.resize(99, ' ');
    hl::choose(d, "CboPer", quincena + "03");
    hl::click(d, "CMD-SALVAR");
  });
  hl::menu(*f, "mnuRepNov");
  EXPECT_EQ(informe(), (std::vector<std::string>{
                           "TEMPLATE=REPORTES\\REPNOMNOVEDADES.KWX", kEmpresa, "|cabnov|2024|",
                           "|NOVEDAD|3|1003|CARLA RÍOS|2|AUXILIO DE TRANSPORTE|||1.00|81.000|"}));
  // Closed without a choice: year 0000, no rows. Nothing is told and no
  // file is written; the report program still starts, on the name of the
  // file that was not written.
  h.messages.clear();
  hl::menu(*f, "mnuRepNov");
  EXPECT_TRUE(h.messages.empty());
  const fs::path vacio = impresiones_->llamada();
  fs::remove(impresiones_->carpeta() / "llamada");
  EXPECT_FALSE(vacio.empty());
  EXPECT_FALSE(fs::exists(vacio));
  hl::menu(*f, "mnuRepInca");
  EXPECT_EQ(informe(), (std::vector<std::string>{
                           "TEMPLATE=REPORTES\\REPNOMINCAP.KWX", kEmpresa, "|cabrep||",
                           "|INCAPACIDAD|1001|ANA PÉREZ|2024|M|9|INCAPACIDAD GENERAL|2024/09/02|"
                           "2024/09/04|130.000|"}));
}

// No control offers the certificate; its procedure, from the session.
TEST_F(InformesTest, ElCertificadoDeIngresosDelAno) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  data::Recordset rs(sesion, "CALL sp_nom_certificados1(1, 2024, 1001)");
  std::vector<std::string> l;
  for (; !rs.eof(); rs.moveNext()) l.push_back(rs["nom_lin"].str());
  EXPECT_EQ(l, (std::vector<std::string>{"|CERTIFICADO|2024|1001|ANA PÉREZ|",
                                         "|INGRESOS|2.662.100|104.000|2.558.100|"}));
}

// From the menu: the year-and-id dialog accepted, the certificate of its answer.
TEST_F(InformesTest, ElCertificadoDesdeElMenuReportes) {
  h.standIn("PAYDESK.DLL", "FRMACEPTARANONIT");
  h.script("FRMACEPTARANONIT", [](Form&) {
    linkageAceptarAnonit().ano = 2024;
    linkageAceptarAnonit().nit = 1001;
  });
  auto f = conLiquidacion("AMCNOMLEG", "");
  hl::menu(*f, "mnuRepCert");
  const auto l = informe();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\220-2024.KWX");
  EXPECT_EQ(std::vector<std::string>(l.end() - 2, l.end()),
            (std::vector<std::string>{"|CERTIFICADO|2024|1001|ANA PÉREZ|",
                                      "|INGRESOS|2.662.100|104.000|2.558.100|"}));
}

// A dialog that cannot be called is told by the call, and the item goes on
// with its report: the payslips ask their question, the novelties start the
// report program.
TEST_F(InformesTest, UnDialogoQueNoSePuedeLlamarTerminaElManejador) {
  const struct {
    const char *boton, *item, *dialogo;
    bool menu;  // an item of the menu bar, not of the list's pop-up menu
  } casos[] = {
      {"AMCLIQNOM", "lImpComp", "FRMPIDECEN", false},
      {"AMCLIQNOM", "mnuPdf", "FRMPIDECEN", false},
      {"AMCNOMLEG", "mnuRepNov", "FRMSELPER", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.item);
    forms::ScopedForm roto("PAYDESK", c.dialogo, [] { return std::unique_ptr<Form>(); });
    auto f = conLiquidacion(c.boton, "101");
    h.messages.clear();
    h.answers = {mb::kOk};  // the failure told; no report's question follows
    if (c.menu)
      hl::menu(*f, c.item);
    else
      elegir(*f, c.item);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages.front().title, "TeskalERP - Abrir Módulo");
    EXPECT_FALSE(impresiones_->iniciado());
    f->close();
  }
}

TEST_F(InformesTest, UnRegistroLargoSeCortaEn700) {
  root().execute("UPDATE mae_terceros SET TER_NOMBRE = REPEAT('N', 100) WHERE TER_NIT = 1001");
  root().execute("UPDATE nom_mae_conc SET nconc_nom = REPEAT('C', 100) WHERE nconc_cod = 1");
  auto f = conLiquidacion("AMCLIQNOM", "101");
  h.answers.push_back(mb::kYes);
  elegir(*f, "lImpComp");  // the cost-centre dialog closed without a choice
  const auto l = informe();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\NOMCOMPROPAGO.KWX");  // no company record
  EXPECT_EQ(l[1].rfind("|EMPLEADO|1001|NNNN", 0), 0u);
}

TEST_F(InformesTest, ComprobantesDeUnoDeTodosYDeUnCentro) {
  auto f = conLiquidacion("AMCLIQNOM", "101");
  const auto empleados = [](const std::vector<std::string>& l) {
    std::vector<std::string> r;
    for (const auto& x : l)
      if (x.rfind("|EMPLEADO|", 0) == 0) r.push_back(x.substr(10, 4));
    return r;
  };
  // All, after the cost-centre dialog and the question.
  h.answers.push_back(mb::kYes);
  elegir(*f, "lImpComp");
  EXPECT_EQ(h.messages.back().text, "Desea continuar con el proceso ?");
  EXPECT_EQ(empleados(informe()), (std::vector<std::string>{"1001", "1002"}));
  // Those of centre 20.
  h.script("FRMPIDECEN", [](Form& d) { hl::choose(d, "CboCen", entradaNomina("PLANTA", "20")); });
  h.answers.push_back(mb::kYes);
  elegir(*f, "lImpComp");
  EXPECT_EQ(empleados(informe()), (std::vector<std::string>{"1002"}));
  EXPECT_EQ(linkageNomCentro().centro.trimmed(), "20");
  // One, from the employees' grid; the answer No prints nothing.
  hl::clickCell(*f, "TABMOV1", 1, 1);
  h.answers.push_back(mb::kNo);
  elegir(*f, "mnuimpcp", "TABMOV1");
  EXPECT_FALSE(fs::exists(impresiones_->carpeta() / "llamada"));
  h.answers.push_back(mb::kYes);
  elegir(*f, "mnuimpcp", "TABMOV1");
  const auto l = informe();
  EXPECT_EQ(empleados(l), (std::vector<std::string>{"1001"}));
  EXPECT_EQ(l.back(), "|TOTAL|1.462.000|104.000|1.358.000|");
  // The sheet asks the centre itself.
  elegir(*f, "lImpPlanilla");
  EXPECT_EQ(informe(), (std::vector<std::string>{
                           "TEMPLATE=REPORTES\\NOMPLANILLA.KWX", kEmpresa,
                           "|LIQUIDACION|101|Mensual|3|2024|2024/03/31|",
                           "|DETALLE|1001|ANA PÉREZ|10|30|1.462.000|104.000|1.358.000|",
                           "|DETALLE|1002|BETO GIL|20|30|13.000.000|1.040.000|11.960.000|"}));
}

// The settlement's reports ask only for an id in TxtId, typed or left by a
// row of whichever list; a blank one prints nothing.
TEST_F(InformesTest, LosInformesDeLaLiquidacionSoloPidenElId) {
  const struct {
    const char *boton, *item, *id;
    bool arranca;
  } casos[] = {
      // Blank first: nothing started before them.
      {"AMCLIQAPOR", "ImpDet", "", false},        {"AMCLIQNOM", "lImpComp", "  ", false},
      {"AMCLIQAPOR", "ImpDet", "101", true},      {"AMCLIQAPOR", "lImpRes", "101", true},
      {"AMCLIQNOM", "lImpPlanilla", "101", true}, {"AMCLIQNOM", "lImpComp", "101", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.item) + " [" + c.id + "]");
    auto f = conLiquidacion(c.boton, "");
    hl::type(*f, "TxtId", c.id);
    h.answers = {mb::kYes};  // the payslips' question
    elegir(*f, c.item);
    EXPECT_EQ(impresiones_->iniciado(), c.arranca);
    if (c.arranca) fs::remove(impresiones_->llamada());
    f->close();
  }
}

class CorreoTest : public InformesTest {
 protected:
  void SetUp() override {
    InformesTest::SetUp();
    const fs::path dir = impresiones_->carpeta();
    const std::string log = "\"" + dir.string() + "/";
    // KWX2PDF, beside the report program: a PDF of the data file's text,
    // except for CARLA's payslip.
    fs::create_directories(dir / "KWX");
    std::ofstream(dir / "KWX" / "KWX2PDF") << "#!/bin/sh\n"
                                              "case \"$1\" in *1003.KWD) exit 3;; esac\n"
                                              "echo \"$@\" >> "
                                           << log
                                           << "conversiones\"\n"
                                              "cp \"$1\" \"$2\"\n";
    // MAILRELAY, beside the program: its arguments one a line, then the
    // password it was given.
    std::ofstream(folder() / "MAILRELAY") << "#!/bin/sh\n"
                                             "m=$(for a in \"$@\"; do echo \"[$a]\"; done; "
                                             "echo \"clave=$TESKAL_MAIL_PASSWORD\")\n"
                                             "printf '%s\\n' \"$m\" >> "
                                          << log << "correos\"\n";
    for (const fs::path& p : {dir / "KWX" / "KWX2PDF", folder() / "MAILRELAY"})
      ::chmod(p.c_str(), 0700);
    entorno_.poner("TESKAL_PROGRAM_FILES", dir.string());
    entorno_.poner("TESKAL_NOMINA_BUZON_SOPORTE", "soporte@teskal.co");
    // Three employees: ANA with mail, BETO without, CARLA whose PDF fails.
    lineas(101, 1003, "10", {{1, "S", 1000}, {99, "T", 1000}});
  }
  std::string registro(const char* nombre) { return leer(impresiones_->carpeta() / nombre); }
  // The mail log: each program's run returns when it has ended, so the run
  // has left every mail written.
  std::string correos() { return registro("correos"); }
  teskal::testing::EntornoTemporal entorno_;
};

TEST_F(CorreoTest, EnviaLosComprobantesSinMirarLoQueRespondenLosProgramas) {
  auto f = conLiquidacion("AMCLIQNOM", "101");
  h.answers.push_back(mb::kYes);
  elegir(*f, "mnuPdf");
  const std::string pdf =
      (impresiones_->carpeta() / "temp" / "teskalpdf" / "NOM00000000101000000000000001001.PDF")
          .string();
  // BETO, without an address, is mailed to an empty one, as the mailer is
  // given it.
  const std::string correos = this->correos();
  EXPECT_EQ(correos.substr(0, correos.find("[mailnom]", 1)),
            "[mailnom]\n[smtp.andinas.co]\n[587]\n[nomina@andinas.co]\n[]\n[ana@correo.co]\n"
            "[soporte@teskal.co]\n[NOM00000000101000000000000001001.PDF]\n[" +
                pdf + "]\nclave=Secreto.2024\n");
  EXPECT_NE(correos.find("[nomina@andinas.co]\n[]\n[]\n[soporte@teskal.co]\n"
                         "[NOM00000000101000000000000001002.PDF]"),
            std::string::npos)
      << correos;
  EXPECT_EQ(registro("conversiones").find("Secreto"), std::string::npos);
  const auto kwd = registrosDe(impresiones_->carpeta() / "temp" / "teskalkwx" /
                               "NOM00000000101000000000000001001.KWD");
  ASSERT_GE(kwd.size(), 2u);
  EXPECT_EQ(kwd[0], "TEMPLATE=" + (fs::path(folder()) / "REPORTES" / "NOMCOMPROPAGO.KWX").string());
  // CARLA's conversion failed: her mailer is started all the same, and the
  // run ends without a message.
  EXPECT_NE(correos.find("[NOM00000000101000000000000001003.PDF]"), std::string::npos) << correos;
  EXPECT_EQ(h.messages.back().text, "Desea continuar con el proceso ?");
  EXPECT_FALSE(f->label("lblestadoproc").visible());
  // The hourglass came with the first payslip row, and went.
  ASSERT_FALSE(h.pointers.empty());
  EXPECT_EQ(h.pointers.back(), 0);
}

// A failure while the payslips' rows are read stops the run there: the
// payslips handed over before it stay sent.
TEST_F(CorreoTest, UnaFallaAlLeerDejaEnviadosLosAnteriores) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_reporte_nom_compropago"}); }
  } restaurar{root()};
  auto f = conLiquidacion("AMCLIQNOM", "101");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_nom_compropago(IN a INT UNSIGNED, IN b BIGINT, "
      "IN c VARCHAR(5), IN d BIGINT) SQL SECURITY INVOKER "
      "SELECT '1001' AS det_nitempl, 'ANA PÉREZ' AS det_nomempl, 'ana@correo.co' AS TER_EMAIL, "
      "'|DETALLE|1|' AS nom_lin UNION ALL SELECT '1002', 'BETO GIL', 'beto@correo.co', "
      "'|DETALLE|2|' UNION ALL SELECT 'x', 'OTRO', 'otro@correo.co', '|DETALLE|3|'");
  h.answers.push_back(mb::kYes);
  elegir(*f, "mnuPdf");
  EXPECT_NE(correos().find("[ana@correo.co]"), std::string::npos) << h.messages.back().text;
  EXPECT_EQ(registro("correos").find("beto@correo.co"), std::string::npos);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->label("lblestadoproc").visible());
}

// Without the year's mail settings the run goes on with them blank; with no
// payslip row the pointer is not changed.
TEST_F(CorreoTest, SinDatosDeCorreoSeEnviaConLosDatosEnBlanco) {
  root().execute("DELETE FROM nom_fijos");
  auto f = conLiquidacion("AMCLIQNOM", "101");
  hl::clickCell(*f, "TABMOV1", 1, 1);
  h.answers.push_back(mb::kYes);
  elegir(*f, "PopupTab2.mnuPdf", "TABMOV1");
  EXPECT_EQ(correos().rfind("[mailnom]\n[]\n[]\n[]\n[]\n[ana@correo.co]\n", 0), 0u)
      << registro("correos");
  EXPECT_FALSE(f->label("lblestadoproc").visible()) << "the banner goes with the run";
  fs::remove(impresiones_->carpeta() / "conversiones");
  root().execute("DELETE FROM nom_liqempl_det WHERE cab_id = 101");
  h.pointers.clear();
  h.answers.push_back(mb::kYes);
  elegir(*f, "PopupTab2.mnuPdf", "TABMOV1");
  EXPECT_TRUE(h.pointers.empty());
  EXPECT_FALSE(fs::exists(impresiones_->carpeta() / "conversiones"));
  // The answer No starts nothing either.
  h.answers.push_back(mb::kNo);
  elegir(*f, "PopupTab2.mnuPdf", "TABMOV1");
  EXPECT_FALSE(fs::exists(impresiones_->carpeta() / "conversiones"));
}

// Each mail setting is kept in its field's width and goes up to its last
// non-blank, and so does the employee's address, in its 100 characters.
TEST_F(CorreoTest, LosDatosDeCorreoVanEnSuAnchoSinBlancosAlFinal) {
  root().execute(
      "UPDATE nom_fijos SET mail_host = 'smtp.andinas.co   ', mail_port = '587 ', "
      "mail_usr = 'nomina@andinas.co  ' WHERE empresa = 1");
  root().execute(
      "UPDATE mae_terceros SET TER_EMAIL = CONCAT(REPEAT('a', 100), 'ZZ') "
      "WHERE TER_EMAIL = 'ana@correo.co'");
  auto f = conLiquidacion("AMCLIQNOM", "101");
  hl::clickCell(*f, "TABMOV1", 1, 1);
  h.answers.push_back(mb::kYes);
  elegir(*f, "PopupTab2.mnuPdf", "TABMOV1");
  EXPECT_EQ(correos().rfind("[mailnom]\n[smtp.andinas.co]\n[587]\n[nomina@andinas.co]\n[]\n[" +
                                std::string(100, 'a') + "]\n",
                            0),
            0u)
      << registro("correos");
}

// A stored password this installation cannot open goes as an empty one, and
// the run tells nothing; a command line past its 8192 characters is cut
// there: the part it ends in cut, those after it left out.
TEST_F(CorreoTest, UnaClaveIlegibleVaVaciaYLaLineaSeCortaEn8192) {
  root().execute("UPDATE nom_fijos SET mail_pwd = 'sb1:no-es-una-caja' WHERE empresa = 1");
  entorno_.poner("TESKAL_NOMINA_BUZON_SOPORTE", std::string(9000, 's'));
  auto f = conLiquidacion("AMCLIQNOM", "101");
  hl::clickCell(*f, "TABMOV1", 1, 1);
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  elegir(*f, "PopupTab2.mnuPdf", "TABMOV1");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  // "java -jar MAILRELAY.jar" and the quoted parts before the mailbox take
  // 98 characters: 8094 of the mailbox fit, without its closing quote.
  EXPECT_EQ(correos(),
            "[mailnom]\n[smtp.andinas.co]\n[587]\n[nomina@andinas.co]\n[]\n"
            "[ana@correo.co]\n[" +
                std::string(8094, 's') + "]\nclave=\n");
}

// The settlement list's item asks only for an id in TxtId, and the detail's
// only for a row: the run starts on TxtId's number, stored or not (a number
// with no payslips mails nothing).
TEST_F(CorreoTest, LosMenusSoloPidenElIdOLaFila) {
  struct Caso {
    const char* item;
    const char* grid;
    const char* id;
  };
  for (const Caso& c : {Caso{"mnuPdf", "TABMOV", "999"}, Caso{"PopupTab2.mnuPdf", "TABMOV1", ""}}) {
    SCOPED_TRACE(c.item);
    auto f = conLiquidacion("AMCLIQNOM", "101");
    if (std::string(c.grid) == "TABMOV1") hl::clickCell(*f, "TABMOV1", 1, 1);
    hl::type(*f, "TxtId", c.id);
    ASSERT_EQ(f->text("TxtId").text(), c.id);
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    elegir(*f, c.item, c.grid);
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.front().text, "Desea continuar con el proceso ?");
    EXPECT_FALSE(fs::exists(impresiones_->carpeta() / "conversiones"));
    hl::closeBox(*f);
  }
}

}  // namespace
}  // namespace teskal::payroll
