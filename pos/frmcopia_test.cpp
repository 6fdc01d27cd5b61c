/*
 * Tests the copy dialog by itself and then the printing of tickets and copies from the sale
 * screen. The dialog tests seed the LK-COPIA record, drive the form without a display and look at
 * what was written back. The print tests replace three outside pieces: the print class, the
 * printer and the report program, each leaving a trace that can be compared. Tickets are expected
 * at the printer hook and copies at the report program, so a test can tell which way a document
 * went.
 */
#include "pos/frmcopia.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/pos_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/report_viewer.h"
#include "platform/objects/object.h"
#include "platform/os/paths.h"
#include "pos/mnupos.h"
#include "pos/pos_test_support.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"

using namespace teskal;
using forms::headless::keyUp;
using forms::headless::type;
using pos::FRMCOPIA;
using pos::MNUPOS;

namespace {

// One call to IMPVENPOS, with the values in their fixed-width form: type FP is kept as "FP   ".
struct Pedido {
  std::string tipo, numero, fecha;
};

// The print class as the screen sees it: writes down each call and answers
// a data file of its own, blank, or a failure.
struct Impresion {
  // The members are static because the objects are made through the class registry, so a test
  // holds no pointer to them. They outlive each test, and SetUp must set them again.
  static inline std::vector<Pedido> pedidos;
  static inline std::filesystem::path archivo;  // empty: a blank path
  static inline std::string falla;              // not empty: the method fails
  static inline int objetos = 0;                // print objects made
};

class ImpresionDePrueba : public objects::Object {
 public:
  // The method takes six arguments: 2, 3 and 4 are the type, number and date asked for, and 5 is
  // the caller's field, which receives the file's path.
  ImpresionDePrueba() {
    ++Impresion::objetos;
    method("IMPVENPOS", 6, [](const objects::Args& a) -> long long {
      // Recorded before the failure is thrown, so a failed call is still counted.
      Impresion::pedidos.push_back({a[2].get<records::Text<5>>().str(),
                                    a[3].get<records::Text<18>>().str(),
                                    a[4].get<records::Digits<8>>().str()});
      if (!Impresion::falla.empty()) throw objects::ObjectError(Impresion::falla);
      a[5].get<records::Text<256>>() = Impresion::archivo.string();
      return 0;
    });
  }
};

// The copy dialog alone, on a record as the copy command fills it.
class CopyDialogTest : public ::testing::Test {
 protected:
  // Each call starts from a cleared record with the same seed. The number "viejo" is a marker: if
  // it is still there afterwards, the dialog did not write the record.
  std::shared_ptr<FRMCOPIA> abrir(int permiso) {
    lkCopia().clear();
    lkCopia().tipo = "FP";
    lkCopia().numero = "viejo";
    lkCopia().anio = 2024;
    lkCopia().permiso_tipo = permiso;
    auto f = std::make_shared<FRMCOPIA>();
    h.show(f);
    return f;
  }
  forms::headless::Headless h;
};

TEST_F(CopyDialogTest, OpensOnTheRecordsTypeAndYear) {
  auto f = abrir(1);
  EXPECT_EQ(f->scrollBar("scAno").value(), 2024);
  EXPECT_EQ(f->text("TxtAno").text(), "2024");
  // The two letters come back padded to the five characters of the field.
  EXPECT_EQ(f->text("TxtTipo").text(), "FP   ");
  EXPECT_TRUE(f->text("TxtTipo").enabled());
  // Empty although the seed holds "viejo": the old number is not proposed.
  EXPECT_EQ(f->text("TxtNumero").text(), "");
  EXPECT_TRUE(f->text("TxtNumero").hasFocus());
  // Moving the bar fires its Change event, which rewrites the year box.
  forms::headless::scroll(*f, "scAno", 2022);
  EXPECT_EQ(f->text("TxtAno").text(), "2022");

  // Without the type permission the proposed type stays.
  auto g = abrir(0);
  EXPECT_FALSE(g->text("TxtTipo").enabled());
  // The headless typing refuses a disabled box, as a user could not type there either.
  EXPECT_THROW(type(*g, "TxtTipo", "FV"), std::logic_error);
  type(*g, "TxtNumero", "1001");
  keyUp(*g, forms::vk::kEnd);
  EXPECT_FALSE(g->isOpen());
  // The type was read back from the disabled box, so accepting keeps the seeded one.
  EXPECT_EQ(lkCopia().tipo.str(), "FP   ");
}

TEST_F(CopyDialogTest, TheRecordIsWrittenOnlyWhenEveryCheckPasses) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    const char* numero;
    const char* anio;
    const char* mensaje;  // null: accepted
    const char* numeroGuardado;
    int anioGuardado;
  };
  // The 21-digit number keeps its first 18 digits. Year 12024 becomes 2024, which is also the
  // seeded year, so in that case it is the stored number 7 that proves the write. Refused cases
  // expect the seed: "viejo" and 2024.
  const Caso casos[] = {
      {"all given", "FV", "1001", "2023", nullptr, "1001", 2023},
      {"a number cut to 18", "FV", "123456789012345678999", "2023", nullptr, "123456789012345678",
       2023},
      {"the last four digits of the year", "FV", "7", "12024", nullptr, "7", 2024},
      {"year zero", "FV", "1001", "0", "Debe seleccionar el año de la factura", "viejo", 2024},
      {"blank type", "  ", "1001", "2023", "Debe dar un tipo de factura", "viejo", 2024},
      {"blank number", "FV", "   ", "2023", "Debe dar un número de factura", "viejo", 2024},
      {"all three: the last message", "", "", "0", "Debe dar un número de factura", "viejo", 2024},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new form and a new seed for each case, so that an accepted one cannot hide a later
    // refusal.
    auto f = abrir(1);
    h.messages.clear();
    type(*f, "TxtTipo", c.tipo);
    type(*f, "TxtAno", c.anio);
    type(*f, "TxtNumero", c.numero);
    // Another key is released first, with the boxes already filled, to show that valid data alone
    // does not close the dialog.
    keyUp(*f, forms::vk::kF2);
    EXPECT_TRUE(f->isOpen()) << "only End accepts";
    keyUp(*f, forms::vk::kEnd);
    EXPECT_EQ(lkCopia().numero.trimmed(), c.numeroGuardado);
    EXPECT_EQ(lkCopia().anio.value(), static_cast<unsigned>(c.anioGuardado));
    if (c.mensaje) {
      EXPECT_TRUE(f->isOpen());
      // Exactly one message, even when all three values are missing.
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, "TeskalPOS - Valida datos");
      // 16 is the value of the critical style that the dialog passes to msgBox.
      EXPECT_EQ(h.messages[0].style, 16);
      EXPECT_EQ(lkCopia().tipo.str(), "FP   ");
    } else {
      EXPECT_FALSE(f->isOpen());
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(lkCopia().tipo.trimmed(), c.tipo);
    }
  }
}

// A stand-in report program that writes down every argument it was given.
std::filesystem::path programaQueAnota(const std::filesystem::path& dir) {
  const auto programa = dir / "kwx";
  // Each argument goes on its own line in brackets, so blanks or a split path would show. The list
  // is written to a .tmp file and renamed at the end; a reader waiting for kwx.llamada therefore
  // sees it only when complete. Both files lie beside the script, because their names are built
  // from $0.
  std::ofstream(programa) << "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$0.tmp\"; done\n"
                             "mv \"$0.tmp\" \"$0.llamada\"\n";
  ::chmod(programa.c_str(), 0700);
  return programa;
}

// The sale screen's ticket and copies, on a started register.
class PrintTest : public pos::testing::PosTest {
 protected:
  // The replacements must be in place before the sale screen is shown, since its start-up already
  // makes the print object. The counter is set to zero before that, so the one object counted
  // later is the start-up's own.
  void SetUp() override {
    PosTest::SetUp();
    objects::registerClass<ImpresionDePrueba>("PRINTKIT.CLSIMPDOC");
    Impresion::pedidos.clear();
    Impresion::falla.clear();
    Impresion::objetos = 0;
    Impresion::archivo = folder() / "tiquete.KWD";
    std::ofstream(Impresion::archivo) << "|TIQUETE|\n";
    entorno_.poner(
        "TESKAL_PROGRAM_FILES",
        ::teskal::testing::carpetaDeProgramas(programaQueAnota(folder()).string()).string());
    // Answers success without printing and keeps the request for the test to examine.
    forms::setReportPrinter([this](const forms::ReportPrintRequest& r, std::string&) {
      impresos_.push_back(r);
      return true;
    });
    escribir(registro());
    cajero(uniqueId("ana"), "A");
    // The opening cash dialog gets an empty script, so it enters no amount.
    h.script("FRMBASEDIA", [](forms::Form&) {});
    f_ = std::make_shared<MNUPOS>();
    h.show(f_);
    ASSERT_TRUE(f_->isOpen());
    // Drops whatever the start-up said; the tests count only their own messages.
    h.messages.clear();
  }
  // The printer hook captures the fixture, so it is removed before the fixture goes. The window
  // may be null if SetUp stopped early, and it is closed before the base class takes down what it
  // runs on.
  void TearDown() override {
    forms::setReportPrinter({});
    if (f_) f_->close();
    PosTest::TearDown();
  }
  // Only prepares the answer: the script runs when the dialog opens, so this must be called before
  // the click. The values are captured by copy because the call has returned by then. The type is
  // not typed, which leaves the one the screen proposes.
  void pedir(std::optional<std::string> numero, const std::string& anio) {
    h.script("FRMCOPIA", [numero, anio](forms::Form& f) {
      if (!numero) return;  // closed with the window button
      type(f, "TxtAno", anio);
      type(f, "TxtNumero", *numero);
      keyUp(f, forms::vk::kEnd);
    });
  }
  // The report program runs as a process of its own, so its trace has to be waited for.
  std::string llamada() { return teskal::testing::esperarArchivo(folder() / "kwx.llamada"); }

  std::shared_ptr<MNUPOS> f_;
  std::vector<forms::ReportPrintRequest> impresos_;
  teskal::testing::EntornoTemporal entorno_;
};

TEST_F(PrintTest, TheTicketOfTheLastSaleIsPrintedOnTheScreensControl) {
  // The start-up made the print object; every ticket uses that one.
  EXPECT_EQ(Impresion::objetos, 1);
  f_->ultimaVenta() = "4471";
  f_->IMPRIMIR_COMPROBANTE();
  ASSERT_EQ(Impresion::pedidos.size(), 1u);
  EXPECT_EQ(Impresion::pedidos[0].tipo, "FP   ");
  // Built through the same 18-character field, so the expected text has the same padding as the
  // recorded one.
  EXPECT_EQ(Impresion::pedidos[0].numero, records::Text<18>("4471").str());
  EXPECT_EQ(Impresion::pedidos[0].fecha, f_->fechaTrabajo().str());
  const auto& kwx = f_->get<forms::ReportViewer>("Kwx1");
  EXPECT_EQ(kwx.text().size(), 8192u);
  ASSERT_EQ(impresos_.size(), 1u);
  EXPECT_EQ(impresos_[0].dataFile, Impresion::archivo.string());
  EXPECT_FALSE(impresos_[0].askPrinter);
  EXPECT_EQ(impresos_[0].copies, 1);
  EXPECT_TRUE(h.messages.empty());
  // A second ticket adds a request but no print object.
  f_->IMPRIMIR_COMPROBANTE();
  EXPECT_EQ(Impresion::pedidos.size(), 2u);
  EXPECT_EQ(Impresion::objetos, 1);
}

// A register without a printer: the ticket goes to its PDF, where the main
// program's PDFs go, and the cashier is told where; a printer that prints
// leaves no PDF and says nothing.
TEST_F(PrintTest, WithoutAPrinterTheTicketIsSavedAsAPdfAndTheCashierToldWhere) {
  // The name joins the type and number of the sale: FP and 4471 give TIQUETEFP4471.pdf.
  const auto pdf = os::sharedTempFolder("teskalpdf") / "TIQUETEFP4471.pdf";
  std::error_code ec;
  // A file left by an earlier run would make the test pass without a new one. The error code keeps
  // a missing file from throwing.
  std::filesystem::remove(pdf, ec);
  // Plays a register without a printer: it writes the PDF at the path offered in the request and
  // still reports success. The file is the only sign by which the screen can know what to tell the
  // cashier.
  forms::setReportPrinter([](const forms::ReportPrintRequest& r, std::string&) {
    std::ofstream(r.pdfWithoutPrinter) << "%PDF-1.4\n";
    return true;
  });
  f_->ultimaVenta() = "4471";
  f_->IMPRIMIR_COMPROBANTE();
  EXPECT_TRUE(std::filesystem::is_regular_file(pdf));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "No hay una impresora instalada: el tiquete de la venta FP 4471 se guardó en PDF en " +
                pdf.string());
  EXPECT_EQ(h.messages[0].title, "TeskalPOS - Tiquete de venta");

  // This one succeeds without writing the file, as a real printer would. The PDF of the first half
  // is still on disk at this point, so its absence afterwards shows that the screen removed it.
  forms::setReportPrinter([this](const forms::ReportPrintRequest& r, std::string&) {
    impresos_.push_back(r);
    return true;
  });
  h.messages.clear();
  f_->IMPRIMIR_COMPROBANTE();
  ASSERT_EQ(impresos_.size(), 1u);
  EXPECT_EQ(impresos_[0].pdfWithoutPrinter, pdf.string());
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "the earlier PDF goes before the print";
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(PrintTest, ACopyOpensTheReportProgramOnTheFileThePrintClassWrote) {
  const auto hoy = f_->fechaTrabajo().value();
  // The working date is a number in year, month, day order: 20240315 divided by 10000 gives 2024,
  // and the text from position 4 on is "0315".
  const unsigned anio = static_cast<unsigned>(hoy / 10000);
  const std::string mesDia = f_->fechaTrabajo().str().substr(4);
  struct Caso {
    const char* nombre;
    unsigned anioPedido;
    unsigned anioBuscado;
  };
  // With that date, asking for 2022 must look up 20220315, and asking for 2031 must look up
  // 20240315.
  const Caso casos[] = {
      {"an earlier year keeps the working month and day", anio - 2, anio - 2},
      {"a later year is the working one", anio + 7, anio},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Impresion::pedidos.clear();
    // Otherwise the wait in llamada would end at once on the previous case's file.
    std::filesystem::remove(folder() / "kwx.llamada");
    pedir("1001", std::to_string(c.anioPedido));
    // The focus is put on the button first, so the check after the copy can show that it was not
    // moved.
    forms::headless::focus(*f_, "CMD-COPIA");
    forms::headless::click(*f_, "CMD-COPIA");
    ASSERT_EQ(Impresion::pedidos.size(), 1u);
    EXPECT_EQ(Impresion::pedidos[0].tipo, "FP   ");
    EXPECT_EQ(Impresion::pedidos[0].numero, records::Text<18>("1001").str());
    EXPECT_EQ(Impresion::pedidos[0].fecha, std::to_string(c.anioBuscado) + mesDia);
    // One bracketed line means the program received a single argument, the path the print class
    // returned.
    EXPECT_EQ(llamada(), "[" + Impresion::archivo.string() + "]\n");
    EXPECT_TRUE(h.messages.empty());
    // The copy gives the focus back to no box: it stays on the button.
    EXPECT_TRUE(f_->control("CMD-COPIA").hasFocus());
    EXPECT_FALSE(f_->text("TxtProducto").hasFocus());
  }
  EXPECT_EQ(h.form("FRMCOPIA")->text("TxtTipo").text(), "FP   ") << "the register's type";

  // Closed without accepting, or after a refused accept: nothing is printed.
  Impresion::pedidos.clear();
  // No number given stands for closing the window, so the record keeps no invoice to print.
  pedir(std::nullopt, "");
  forms::headless::click(*f_, "CMD-COPIA");
  // Here End is pressed on an empty number: the dialog refuses, and the script ends without a
  // valid answer.
  h.script("FRMCOPIA", [](forms::Form& f) {
    type(f, "TxtNumero", "");
    keyUp(f, forms::vk::kEnd);
  });
  forms::headless::click(*f_, "CMD-COPIA");
  EXPECT_TRUE(Impresion::pedidos.empty());
  EXPECT_TRUE(impresos_.empty());
  // Two clicks but one message: closing the window is silent, and only the refusal speaks.
  EXPECT_EQ(h.messages.size(), 1u) << "only the dialog's check";
}

// Crosses two causes, an error thrown by the method and an empty path returned by it, with both
// routes, ticket and copy. All four must give the same form of message and print nothing.
TEST_F(PrintTest, PrintFailuresAreReportedAndNothingIsPrinted) {
  struct Caso {
    const char* nombre;
    std::string falla;
    bool sinArchivo;
    const char* causa;
  };
  const Caso casos[] = {
      {"the method fails", "Comprobante no encontrado", false, "Comprobante no encontrado"},
      {"a blank path", "", true, "No se generó el archivo de datos del comprobante"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Impresion::falla = c.falla;
    // With no failure text set, the method succeeds and returns an empty path, which the screen
    // must treat as an error too.
    if (c.sinArchivo) Impresion::archivo.clear();
    for (bool copia : {false, true}) {
      h.messages.clear();
      if (copia) {
        pedir("1001", "2020");
        forms::headless::click(*f_, "CMD-COPIA");
      } else {
        f_->ultimaVenta() = "4471";
        f_->IMPRIMIR_COMPROBANTE();
      }
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(
          h.messages[0].text,
          std::string("Se generó error en el Método IMPVENPOS           -  Error Id. ") + c.causa);
      EXPECT_EQ(h.messages[0].style, 16);
    }
  }
  EXPECT_TRUE(impresos_.empty());
  // No trace file: the report program was not started for any of the failed copies.
  EXPECT_FALSE(std::filesystem::exists(folder() / "kwx.llamada"));

  // A printer that fails is told by the screen's control.
  Impresion::falla.clear();
  // The blank-path case emptied this, so it is set again for the ticket to get as far as the
  // printer.
  Impresion::archivo = folder() / "tiquete.KWD";
  // A false result with a text: the text must reach the cashier unchanged, without the method's
  // prefix.
  forms::setReportPrinter([](const forms::ReportPrintRequest&, std::string& error) {
    error = "La impresora no responde.";
    return false;
  });
  h.messages.clear();
  f_->IMPRIMIR_COMPROBANTE();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "La impresora no responde.");

  // The copy does not look at the start: a report program that cannot start
  // (none in the program files folder) tells nothing.
  entorno_.poner("TESKAL_PROGRAM_FILES",
                 ::teskal::testing::carpetaDeProgramas(folder() / "no-existe" / "kwx").string());
  h.messages.clear();
  pedir("1001", "2020");
  forms::headless::click(*f_, "CMD-COPIA");
  // The streamed text is evaluated only if the expectation fails, so the first message is not read
  // from an empty list.
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

}  // namespace
