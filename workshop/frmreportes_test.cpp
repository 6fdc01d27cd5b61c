// The workshop's reports on the small workshop: the tree and its parameter
// groups, and the data files of the listings and of the orders' events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/records/cp1252.h"
#include "tests/support/report_program_test.h"
#include "workshop/taller_fixture.h"

namespace teskal::workshop::testing {
namespace {

class FrmReportesTest : public TallerTest {
 protected:
  std::shared_ptr<forms::Form> reportes() {
    auto r = h.open("FrmReportes", "REPAIRDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The lines of the data file the report program was started on (trailing
  // blanks dropped), or none when it was not started.
  std::vector<std::string> imprimir(forms::Form& f) {
    std::filesystem::remove(impresiones_.carpeta() / "llamada");
    hl::click(f, "CMD-IMPRIME");
    if (!h.messages.empty()) return {};
    std::ifstream in(impresiones_.llamada());
    std::vector<std::string> lineas;
    for (std::string l; std::getline(in, l);) {
      l.erase(l.find_last_not_of(" \r") + 1);
      lineas.push_back(records::decode1252(l));
    }
    return lineas;
  }
  teskal::testing::ImpresionesDePrueba impresiones_;
};

TEST_F(FrmReportesTest, ATitleEnablesOnlyItsParameters) {
  auto f = reportes();
  EXPECT_EQ(f->tree("TvReportes").nodeCount(), 7);
  // Opening keeps the design's dates and leaves the tree folded.
  for (const char* d : {"TxtFecIni", "TxtFecFin"}) {
    EXPECT_EQ(f->datePicker(d).value(), "2024/02/15") << d;
    EXPECT_EQ(f->datePicker(d).format(), "yyyyMMdd") << d;
  }
  EXPECT_FALSE(f->tree("TvReportes").node("MAE")->expanded);
  EXPECT_FALSE(f->tree("TvReportes").node("MOV")->expanded);
  for (const char* g : {"GrpOrden", "GrpFechas", "GrpCliente", "GrpPlaca"})
    EXPECT_FALSE(f->frame(g).enabled()) << g;
  hl::click(*f, "CMD-IMPRIME");  // no title yet: nothing
  EXPECT_TRUE(h.messages.empty());
  hl::clickNode(*f, "TvReportes", "TER");
  EXPECT_TRUE(f->frame("GrpOrden").enabled());
  EXPECT_TRUE(f->option("OptNombre").enabled());
  hl::clickNode(*f, "TvReportes", "CLI");
  EXPECT_FALSE(f->frame("GrpOrden").enabled());
  EXPECT_TRUE(f->frame("GrpFechas").enabled());
  EXPECT_TRUE(f->text("TxtNit").enabled());
  EXPECT_FALSE(f->text("TxtPlaca").enabled());
  // The plate box has no length of its own.
  hl::clickNode(*f, "TvReportes", "PLA");
  const std::string placa(30, 'P');
  hl::type(*f, "TxtPlaca", placa);
  EXPECT_EQ(f->text("TxtPlaca").text(), placa);
  hl::clickNode(*f, "TvReportes", "MOV");
  for (const char* g : {"GrpOrden", "GrpFechas", "GrpCliente", "GrpPlaca"})
    EXPECT_FALSE(f->frame(g).enabled()) << g;
}

// One report run: the title, its parameters and the lines it writes.
struct Caso {
  const char* nombre;
  const char* nodo;
  const char* desde;
  const char* hasta;
  const char* nit;
  const char* placa;
  std::vector<std::string> lineas;  // empty: no information, nothing started
};

std::string encabezado7() {
  return "|encabezado|           7|000901245873|" +
         records::Text<50>("LOGÍSTICA ANDES TRANSPORTES S.A.S.").str() + "|" +
         records::Text<20>("KLM45E").str() + "|" + records::Text<25>("REPARTO").str() + "|" +
         "0000000021|";
}
std::string detalle(const char* fecha, const char* hora, const char* clase,
                    const std::string& comenta) {
  return std::string("|detalle|") + fecha + "|" + hora + "|" + records::Text<10>(clase).str() +
         "|" + records::Text<30>("GÓMEZ RESTREPO MARÍA FERNANDA").str() + "|" +
         records::Text<200>(comenta).str() + "|";
}

TEST_F(FrmReportesTest, TheOrdersEventsByCustomerPlateAndDay) {
  const std::vector<std::string> eventos = {
      encabezado7(), detalle("2024/03/04", "09:05", "Entra", "Ruido en el motor"),
      detalle("2024/03/04", "14:30", "Comenta", "Primera línea/ segunda"),
      detalle("2024/03/06", "08:00", "Comenta", "Listo")};
  const auto con = [&](std::vector<std::string> cabeza) {
    cabeza.insert(cabeza.end(), eventos.begin(), eventos.end());
    return cabeza;
  };
  const Caso casos[] = {
      {"one order, its entry and two comments: three lines", "CLI", "2024/03/01", "2024/03/31",
       "901245873", "",
       con({"TEMPLATE=REPORTES\\TALHCLIENTE.KWX",
            "|fechas|2024/03/01|2024/03/31|000901245873|" +
                records::Text<50>("LOGÍSTICA ANDES TRANSPORTES S.A.S.").str() + "|"})},
      {"the plate as the node leaves it, \"Placa\": nothing",
       "PLA",
       "2024/03/01",
       "2024/03/31",
       "",
       nullptr,
       {}},
      {"a blank plate: nothing", "PLA", "2024/03/01", "2024/03/31", "", "", {}},
      {"a plate", "PLA", "2024/03/01", "2024/03/31", "", "KLM45E",
       con({"TEMPLATE=REPORTES\\TALHPLACA.KWX",
            "|fechas|2024/03/01|2024/03/31|" + records::Text<20>("KLM45E").str() + "|"})},
      {"the day range: the other company's order is not listed",
       "DIA",
       "2024/03/04",
       "2024/03/04",
       "",
       "",
       {"TEMPLATE=REPORTES\\TALDIARIO.KWX", "|fechas|2024/03/04|2024/03/04|", encabezado7(),
        eventos[1], eventos[2]}},
      {"another customer: nothing", "CLI", "2024/03/01", "2024/03/31", "52413987", "", {}},
      {"a plate without orders: nothing", "PLA", "2024/03/01", "2024/03/31", "", "XYZ12F", {}},
      {"a range without events: nothing", "DIA", "2024/04/01", "2024/04/30", "", "", {}},
  };
  auto f = reportes();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    hl::clickNode(*f, "TvReportes", c.nodo);
    hl::pickDate(*f, "TxtFecIni", c.desde);
    hl::pickDate(*f, "TxtFecFin", c.hasta);
    if (f->text("TxtNit").enabled()) hl::type(*f, "TxtNit", c.nit);
    if (f->text("TxtPlaca").enabled()) {
      EXPECT_EQ(f->text("TxtPlaca").text(), "Placa");
      if (c.placa) hl::type(*f, "TxtPlaca", c.placa);
    }
    const std::vector<std::string> lineas = imprimir(*f);
    EXPECT_EQ(lineas, c.lineas);
    // An empty run ends silently: no message, no report program.
    if (c.lineas.empty()) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
    }
    h.messages.clear();
  }
}

TEST_F(FrmReportesTest, TheGroupsAndThirdPartiesListingsByCodeOrName) {
  auto f = reportes();
  hl::clickNode(*f, "TvReportes", "GRU");
  hl::click(*f, "OptCodigo");
  EXPECT_EQ(imprimir(*f),
            (std::vector<std::string>{
                "TEMPLATE=REPORTES\\TALMAEGRURS.KWX",
                "|detalle|        11|" + records::Text<100>("REPARTO").str() + "|",
                "|detalle|        12|" + records::Text<100>("PARTICULARES").str() + "|"}));
  hl::click(*f, "OptNombre");
  EXPECT_EQ(imprimir(*f)[1].substr(0, 20), "|detalle|        12|");

  hl::clickNode(*f, "TvReportes", "TER");
  hl::click(*f, "OptCodigo");
  const std::vector<std::string> terceros = imprimir(*f);
  ASSERT_GE(terceros.size(), 3u);
  EXPECT_EQ(terceros[0], "TEMPLATE=REPORTES\\MAETERDT.KWX");
  bool visto = false;
  for (const std::string& l : terceros)
    if (l.find("LOGÍSTICA ANDES") != std::string::npos) {
      visto = true;
      EXPECT_EQ(l.substr(0, 31), "|detalle|        901,245,873|3|");
    }
  EXPECT_TRUE(visto);

  // A company without groups: nothing written, nothing started, nothing said.
  root().execute("DELETE FROM taller_equipos WHERE empresa = 1");
  root().execute("DELETE FROM taller_grupos WHERE empresa = 1");
  hl::clickNode(*f, "TvReportes", "GRU");
  std::filesystem::remove(impresiones_.carpeta() / "llamada");
  hl::click(*f, "CMD-IMPRIME");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
}

// A comment's line breaks become a slash and a blank only within its 200
// characters: a carriage return at the 200th stays, its line feed cut off.
TEST_F(FrmReportesTest, TheCommentsLineBreaksWithinItsWidth) {
  root().execute(
      "UPDATE taller_lmovimiento SET lmov_comenta = CONCAT('a', CHAR(13), CHAR(10), "
      "REPEAT('b', 196), CHAR(13), CHAR(10), 'c') WHERE lmov_hora = '14:30:00'");
  auto f = reportes();
  hl::clickNode(*f, "TvReportes", "DIA");
  hl::pickDate(*f, "TxtFecIni", "2024/03/04");
  hl::pickDate(*f, "TxtFecFin", "2024/03/04");
  const std::vector<std::string> lineas = imprimir(*f);
  ASSERT_EQ(lineas.size(), 5u);
  EXPECT_EQ(lineas[4],
            detalle("2024/03/04", "14:30", "Comenta", "a/ " + std::string(196, 'b') + "\r"));
}

// Every line of a workshop report's data file, the template's too, is 900
// characters: the record and blanks after it.
TEST_F(FrmReportesTest, EveryLineOfTheDataFileIsNineHundredCharacters) {
  auto f = reportes();
  for (const char* nodo : {"GRU", "DIA"}) {
    SCOPED_TRACE(nodo);
    hl::clickNode(*f, "TvReportes", nodo);
    if (f->datePicker("TxtFecIni").enabled()) {
      hl::pickDate(*f, "TxtFecIni", "2024/03/04");
      hl::pickDate(*f, "TxtFecFin", "2024/03/04");
    }
    ASSERT_GE(imprimir(*f).size(), 3u);
    std::ifstream in(impresiones_.llamada(), std::ios::binary);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      EXPECT_EQ(l.size(), 900u) << l.substr(0, 40);
    }
  }
}

// The form's hidden control starts the report program: "KWX " and the data
// file's whole name for a history, its first 252 characters for a listing;
// a program that does not start tells nothing.
TEST_F(FrmReportesTest, TheReportProgramStartsThroughTheHiddenControlAndIsNotLookedAt) {
  auto f = reportes();
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // A temp folder deep enough that a data file's name takes the whole
  // 256-character field.
  teskal::testing::EntornoTemporal entorno;
  const std::string carpeta = impresiones_.carpeta().string() + "/";
  const std::string raiz = carpeta + std::string(256 - 28 - carpeta.size(), 'r');
  entorno.poner("TESKAL_TEMP_ROOT", raiz);
  teskal::testing::carpetasCompartidas();
  const struct {
    const char* caso;
    const char* nodo;
    bool entero;
  } casos[] = {{"a listing: its first 252", "GRU", false},
               {"a history: the whole name", "DIA", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    hl::clickNode(*f, "TvReportes", c.nodo);
    if (c.entero) {
      hl::pickDate(*f, "TxtFecIni", "2024/03/04");
      hl::pickDate(*f, "TxtFecFin", "2024/03/04");
    }
    std::filesystem::remove(impresiones_.carpeta() / "llamada");
    hl::click(*f, "CMD-IMPRIME");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    const std::string llamada = impresiones_.llamada().string();
    if (c.entero) {
      EXPECT_EQ(llamada.size(), 256u);
      EXPECT_TRUE(std::filesystem::is_regular_file(llamada)) << llamada;
    } else {
      EXPECT_EQ(llamada.size(), 252u);
      EXPECT_TRUE(std::filesystem::is_regular_file(llamada + ".KWD")) << llamada;
    }
  }

  entorno.poner("TESKAL_PROGRAM_FILES",
                teskal::testing::carpetaDeProgramas(impresiones_.carpeta() / "no-existe").string());
  hl::clickNode(*f, "TvReportes", "GRU");
  hl::click(*f, "CMD-IMPRIME");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

}  // namespace
}  // namespace teskal::workshop::testing
