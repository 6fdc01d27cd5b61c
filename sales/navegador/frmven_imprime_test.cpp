// Printing from the browser against stand-ins of the print class and of the
// report program, which write down how they were called: a copy of each
// class, the QR image of an electronic invoice, the annex of an invoice, and
// the failures that start no report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "platform/os/paths.h"
#include "platform/records/fields.h"
#include "sales/documento/ventas_test_fixture.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;
using records::Digits;
using records::Text;

// What the print class stand-in was asked, one line per call.
std::vector<std::string> gLlamadas;
fs::path gCarpeta;

class ImpresoraPrueba : public objects::Object {
 public:
  ImpresoraPrueba() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      return escribir("IMPVENFAC " + a[2].get<Text<5>>().str() + "|", a, 3);
    });
    method("IMPVENCOT", 8, [](const objects::Args& a) { return escribir("IMPVENCOT ", a, 2); });
  }

 private:
  // The arguments from the type on: type, number, date, logo, id, file.
  static long long escribir(std::string llamada, const objects::Args& a, std::size_t tipo) {
    a[0].get<Text<200>>();
    a[1].get<Digits<9>>();
    // The copy hands the logo's path.
    a[tipo + 3].get<Text<512>>();
    llamada += a[tipo].get<Text<5>>().str() + "|" + a[tipo + 1].get<Text<18>>().str() + "|" +
               a[tipo + 2].get<Digits<8>>().str() + "|" + a[tipo + 4].get<Digits<11>>().str();
    gLlamadas.push_back(llamada);
    const fs::path archivo = gCarpeta / ("copia" + std::to_string(gLlamadas.size()) + ".KWD");
    std::ofstream(archivo) << "TEMPLATE=REPORTES\\COMFAC.KWX\n";
    a[tipo + 5].get<Text<256>>() = archivo.string();
    return 0;
  }
};

class ImprimeTest : public testing::VentasTest {
 protected:
  void SetUp() override {
    VentasTest::SetUp();
    gLlamadas.clear();
    gCarpeta = folder();
    // The report program: writes its arguments down, one per line.
    programa_ = folder() / "kwx";
    std::ofstream(programa_)
        << "#!/bin/sh\n"
           "out=\"$(dirname \"$0\")/llamada.txt\"\n"
           "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
           "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa_.c_str(), 0700);
    ::teskal::testing::programaReportes(programa_.c_str());
    // Report data file names hold 72 characters: a short temp root.
    perfil_ = fs::path("/tmp") / ("tkv" + std::to_string(getpid()));
    fs::remove_all(perfil_);
    setenv("TESKAL_TEMP_ROOT", perfil_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();

    doc(10, "FV", "100", dia(5));
    doc(11, "RM", "5", dia(2), "Factura");
    doc(13, "FV", "101", dia(6));
    doc(14, "CT", "7", dia(6));
    root().execute("UPDATE movinv_cab_" + y() +
                   " SET cab_leg_tip = 'RM', cab_leg_num = '5' WHERE cab_id = 10");
    root().execute("INSERT INTO movinv_det_" + y() +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg) VALUES "
                   "(111, 11, 'A1', 1, 10, 10), (112, 11, 'B2', 1, 4, 4)");
    root().execute(
        "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, "
        "leg_det_id, leg_cantidad) VALUES (1, ?, 10, ?, 11, 111, 10), "
        "(1, ?, 10, ?, 11, 112, 4)",
        {anio_, anio_, anio_, anio_});
    root().execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, fe_qr, "
        "img_nom) VALUES (1, ?, 10, 'fv0100.xml', 'imagen-qr', 'FV100.png')",
        {anio_});
    // The list reaches the electronic row through the invoice's sales lines.
    root().execute("INSERT INTO movinv_ven_" + y() +
                   " (cab_id, ven_total, ven_desc_val) VALUES (10, 100, 0)");
    usuario(uniqueId("jefe"), "A");
    objects::registerClass<ImpresoraPrueba>("PRINTKIT.CLSIMPDOC");
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    fs::remove_all(perfil_);
    VentasTest::TearDown();
  }

  // The report program's arguments, once it wrote them.
  std::string llamadaReportes() {
    const fs::path p = folder() / "llamada.txt";
    const std::string llamada = teskal::testing::esperarArchivo(p);
    fs::remove(p);
    return llamada;
  }
  bool reportesSinIniciar() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return !fs::exists(folder() / "llamada.txt") && !fs::exists(folder() / "llamada.txt.tmp");
  }
  static std::vector<std::string> lineas(const std::string& ruta) {
    std::vector<std::string> r;
    std::ifstream in(ruta);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();  // lines end CR LF
      r.push_back(l);
    }
    return r;
  }

  fs::path programa_;
  fs::path perfil_;
};

TEST_F(ImprimeTest, ACopyIsWrittenByTheClassMethodAndShownWithoutWaiting) {
  auto f = abrir();
  listar(*f, "AMCBFAC", mes_, 1, true);
  struct Caso {
    const char* clase;
    long long doc;
    std::string llamada;
    bool qr;
  };
  const Caso casos[] = {
      // The picker's date of the listing (the 1st), not the document's.
      {"AMCBFAC", 10,
       "IMPVENFAC RM   |FV   |" + std::string(15, ' ') + "100|" + y() +
           fecha(anio_, mes_, 5).substr(5, 2) + "01|00000000010",
       true},
      {"AMCBFAC", 13,
       "IMPVENFAC      |FV   |" + std::string(15, ' ') + "101|" + y() +
           fecha(anio_, mes_, 6).substr(5, 2) + "01|00000000013",
       false},
      {"AMCBCOT", 14,
       "IMPVENCOT CT   |" + std::string(17, ' ') + "7|" + y() + fecha(anio_, mes_, 6).substr(5, 2) +
           "01|00000000014",
       false},
  };
  const fs::path qr = os::sharedTempFolder("teskalqr") / "FV100.png";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.llamada);
    fs::remove(qr);
    listar(*f, c.clase, mes_, 1, true);
    seleccionar(*f, c.doc);
    hl::click(*f, "CMD-IMPRIMIR");
    ASSERT_FALSE(gLlamadas.empty());
    EXPECT_EQ(gLlamadas.back(), c.llamada);
    EXPECT_EQ(llamadaReportes(),
              "[" + (folder() / ("copia" + std::to_string(gLlamadas.size()) + ".KWD")).string() +
                  "]\n[/ORX:1000,1000,14000,10000]\n");
    // The electronic invoice's QR image first, where the print reads it.
    EXPECT_EQ(fs::exists(qr), c.qr);
    if (c.qr) {
      EXPECT_EQ(lineas(qr.string()), std::vector<std::string>{"imagen-qr"});
    }
  }
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// A delivery note's copy is the quotation method's for every company, the
// travel agency's too.
TEST_F(ImprimeTest, ADeliveryNotePrintsThroughTheQuotationMethodForEveryCompany) {
  const std::string cola =
      "RM   |" + std::string(17, ' ') + "5|" + y() + fecha(anio_, mes_, 2).substr(5, 2) + "01|";
  const struct {
    const char* tipoEmpresa;
    std::string llamada;
  } casos[] = {
      {"General", "IMPVENCOT " + cola + "00000000011"},
      {"zaraveva", "IMPVENCOT " + cola + "00000000011"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipoEmpresa);
    linkageEmpresa().tipo = c.tipoEmpresa;
    auto f = abrir();
    listar(*f, "AMCBREM", mes_, 1, true);
    seleccionar(*f, 11);
    hl::click(*f, "CMD-IMPRIMIR");
    ASSERT_FALSE(gLlamadas.empty()) << (h.messages.empty() ? "" : h.messages.front().text);
    EXPECT_EQ(gLlamadas.back(), c.llamada);
    llamadaReportes();
    f->close();
  }
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

TEST_F(ImprimeTest, WithoutASelectionIdZeroIsAskedAndAFailingPrintClassIsTold) {
  auto f = abrir();
  listar(*f, "AMCBFAC", mes_, 1, true);
  // The listing leaves the last document current, but none chosen yet: the
  // copy checks nothing and asks the print class for id 0.
  ASSERT_GT(f->grid("tabven").rows(), 1);
  EXPECT_EQ(f->grid("tabven").row(), f->grid("tabven").rows() - 1);
  hl::click(*f, "CMD-IMPRIMIR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_EQ(gLlamadas.size(), 1u);
  EXPECT_EQ(gLlamadas[0].substr(gLlamadas[0].size() - 11), "00000000000");
  llamadaReportes();

  // A print class without the sales methods: said, and the browser goes on.
  objects::registerClass("PRINTKIT.CLSIMPDOC",
                         [] { return std::unique_ptr<objects::Object>(new objects::Object); });
  auto g = abrir();
  listar(*g, "AMCBFAC", mes_, 1, true);
  seleccionar(*g, 13);
  hl::click(*g, "CMD-IMPRIMIR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método IMPVENFAC", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(reportesSinIniciar());
  EXPECT_TRUE(g->isOpen());
  listar(*g, "AMCBREM", mes_, 1, true);
  EXPECT_GT(fila(*g, 11), 0);

  // No print class at all: the same report, in the product's words.
  teskal::testing::quitarClaseImpresion();
  auto k = abrir();
  listar(*k, "AMCBFAC", mes_, 1, true);
  seleccionar(*k, 13);
  hl::click(*k, "CMD-IMPRIMIR");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text,
            "Se generó error en el Método IMPVENFAC           -  Error Id. "
            "No está instalado el componente de impresión de documentos");
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(reportesSinIniciar());
}

// The copy starts the report program on whatever path the method gave, a
// blank one or one that is no file too; a program that does not start is told
// by the data-access convention.
TEST_F(ImprimeTest, TheReportStartsOnTheMethodsPathAndAFailedStartIsTold) {
  struct SinArchivo : objects::Object {
    SinArchivo() {
      method("IMPVENFAC", 9, [](const objects::Args& a) {
        a[8].get<Text<256>>() = gCarpeta.empty() ? std::string() : (gCarpeta / "nada.KWD").string();
        return 0LL;
      });
    }
  };
  objects::registerClass<SinArchivo>("PRINTKIT.CLSIMPDOC");
  auto f = abrir();
  listar(*f, "AMCBFAC", mes_, 1, true);
  seleccionar(*f, 13);
  const fs::path carpeta = gCarpeta;
  for (const bool blanca : {false, true}) {
    SCOPED_TRACE(blanca);
    gCarpeta = blanca ? fs::path() : carpeta;
    hl::click(*f, "CMD-IMPRIMIR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(llamadaReportes(),
              (blanca ? std::string() : "[" + (carpeta / "nada.KWD").string() + "]\n") +
                  "[/ORX:1000,1000,14000,10000]\n");
  }
  // A path of more than 250 characters is told cut at 250.
  gCarpeta = carpeta / std::string(256 - carpeta.string().size() - 10, 'x');
  const std::string largo = (gCarpeta / "nada.KWD").string();
  ASSERT_EQ(largo.size(), 256u);
  hl::click(*f, "CMD-IMPRIMIR");
  EXPECT_EQ(llamadaReportes(), "[" + largo.substr(0, 250) + "]\n[/ORX:1000,1000,14000,10000]\n");
  gCarpeta = carpeta;
  ::teskal::testing::programaReportes((carpeta / "no-hay-kwx").c_str());
  hl::click(*f, "CMD-IMPRIMIR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método IMPVENFAC           -  Error Id. "
                               "No se pudo iniciar el programa de reportes",
                               0),
      0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
}

TEST_F(ImprimeTest, TheAnnexWritesTheProceduresLinesAndOnlyThenStartsTheReport) {
  auto f = abrir();
  listar(*f, "AMCBFAC", mes_, 1, true);
  // No row clicked yet: the annex is the current row's, the last document
  // listed, an invoice that legalised nothing.
  ASSERT_EQ(f->grid("tabven").value(f->grid("tabven").row(), 10).toInt64(), 13);
  h.popupChoices.push_back("mnuAnexo");
  hl::mouseUp(*f, "tabven", mouse::kRight);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(reportesSinIniciar());
  seleccionar(*f, 10);
  h.popupChoices.push_back("mnuAnexo");
  hl::mouseUp(*f, "tabven", mouse::kRight);
  const std::string llamada = llamadaReportes();
  ASSERT_EQ(llamada.substr(0, 1), "[") << llamada;
  const std::string ruta = llamada.substr(1, llamada.size() - 3);
  EXPECT_EQ(fs::path(ruta).parent_path(), os::sharedTempFolder("teskalkwx"));
  const std::string f5 = fecha(anio_, mes_, 5);
  auto ancho = [](std::string s) {
    s.resize(700, ' ');
    return s;
  };
  const std::string barras = f5.substr(0, 4) + "/" + f5.substr(5, 2) + "/";
  EXPECT_EQ(lineas(ruta),
            (std::vector<std::string>{
                ancho("TEMPLATE=REPORTES\\VENANEXOFAC.KWX"),
                ancho("|ANEXOFAC|FV|100|" + barras + "05|800100200|Distribuidora del Valle|"),
                ancho("|DETALLE|RM|5|" + barras + "02|A1|10.0000|"),
                ancho("|DETALLE|RM|5|" + barras + "02|B2|4.0000|")}));
  EXPECT_TRUE(h.messages.empty());

  // An invoice that legalised nothing has no annex: no file, no report.
  const auto antes = std::distance(fs::directory_iterator(os::sharedTempFolder("teskalkwx")),
                                   fs::directory_iterator());
  seleccionar(*f, 13);
  h.popupChoices.push_back("mnuAnexo");
  hl::mouseUp(*f, "tabven", mouse::kRight);
  EXPECT_TRUE(reportesSinIniciar());
  EXPECT_EQ(std::distance(fs::directory_iterator(os::sharedTempFolder("teskalkwx")),
                          fs::directory_iterator()),
            antes);
  // Each use takes a name all the same, so the next annex's is two on.
  seleccionar(*f, 10);
  h.popupChoices.push_back("mnuAnexo");
  hl::mouseUp(*f, "tabven", mouse::kRight);
  const std::string otra = llamadaReportes();
  ASSERT_EQ(otra.substr(0, 1), "[") << otra;
  const auto contador = [](const std::string& r) {
    return std::stol(fs::path(r).stem().string().substr(1));
  };
  EXPECT_EQ(contador(otra.substr(1, otra.size() - 3)), contador(ruta) + 2);
  // A table missing under the procedure ends it without a word.
  root().execute("RENAME TABLE movinv_leg TO movinv_leg_fuera");
  h.popupChoices.push_back("mnuAnexo");
  hl::mouseUp(*f, "tabven", mouse::kRight);
  root().execute("RENAME TABLE movinv_leg_fuera TO movinv_leg");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(reportesSinIniciar());
  // A server warning whose code is 1 is told like any failure, and no
  // report follows.
  root().execute(
      "CREATE OR REPLACE FUNCTION teskalfnomter(p_nit BIGINT UNSIGNED) RETURNS VARCHAR(100) "
      "READS SQL DATA SQL SECURITY INVOKER BEGIN SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, "
      "MESSAGE_TEXT = 'aviso'; RETURN NULL; END");
  seleccionar(*f, 10);
  h.popupChoices.push_back("mnuAnexo");
  hl::mouseUp(*f, "tabven", mouse::kRight);
  root().execute(
      "CREATE OR REPLACE FUNCTION teskalfnomter(p_nit BIGINT UNSIGNED) RETURNS VARCHAR(100) "
      "READS SQL DATA SQL SECURITY INVOKER RETURN (SELECT TER_NOMBRE FROM mae_terceros WHERE "
      "TER_NIT = p_nit LIMIT 1)");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método OpenRS", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(reportesSinIniciar());
  h.messages.clear();
  // Offered only with the invoices listed.
  listar(*f, "AMCBREM", mes_, 1, true);
  const auto popups = h.popups.size();
  hl::mouseUp(*f, "tabven", mouse::kRight);
  EXPECT_EQ(h.popups.size(), popups);
}

}  // namespace
}  // namespace teskal::sales
