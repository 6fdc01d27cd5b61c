// The desk's small dialogs: the customer's e-mail, the answer viewer, the
// received document's CUFE, the date for the marked documents and the list of
// a spreadsheet load's results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "einvoice/einvoice_records.h"
#include "einvoice/frmcapcufe.h"
#include "einvoice/frmpidefecha.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"

namespace teskal::einvoice {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Closing the box must leave the record alone, while accepting writes even an empty text. The 210
// letters come back as 200, the width of the record.
TEST(FeDialogs, TheMailComesBackOnlyThroughActualizarCutAt200) {
  hl::Headless h;
  const struct {
    const char* caso;
    std::string escrito;
    bool acepta;
    std::string vuelve;
  } casos[] = {{"cerrado", "otro@x.co", false, "cliente@x.co"},
               {"vacío", "", true, ""},
               {"largo", std::string(210, 'a'), true, std::string(200, 'a')},
               {"blancos", "  b@x.co", true, "  b@x.co"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The record is shared and outlives the form, so each case sets it anew; otherwise it would
    // start from the address the case before left.
    linkageFeEmail().email = "cliente@x.co";
    auto r = h.open("FRMVEREMAIL", "EINVDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    // Shown as the record holds it, its 200 characters blanks included.
    EXPECT_EQ(r.form->text("TxtEmail").text(), "cliente@x.co" + std::string(188, ' '));
    hl::type(*r.form, "TxtEmail", c.escrito);
    // The two ways out of the dialog: the button accepts, the window's close box abandons.
    if (c.acepta)
      hl::click(*r.form, "cmd-salvar");
    else
      hl::closeBox(*r.form);
    EXPECT_FALSE(r.form->isOpen());
    // trimmed() takes off the trailing blanks that fill the record, while the two leading blanks
    // of the last case stay.
    EXPECT_EQ(linkageFeEmail().email.trimmed(), c.vuelve);
  }
  EXPECT_TRUE(h.messages.empty());
}

// Tries a text that fills the record (3 + 8185 + 4 = 8192 characters), an empty one and one with
// leading blanks.
TEST(FeDialogs, TheAnswerViewerShowsTheWholeRecord) {
  hl::Headless h;
  // The whole 8192 characters, the blanks after a short answer included.
  const std::string largo = "<r>" + std::string(8185, 'x') + "</r>";
  for (const std::string& texto : {largo, std::string(), std::string("  <r/>")}) {
    linkageVerSoap().texto = texto;
    auto r = h.open("FRMVERSOAP", "EINVDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.form->caption(), "Respuesta XML DIAN");
    // The text box gets the record at full width: the six characters of "  <r/>" are followed by
    // 8186 blanks.
    EXPECT_EQ(r.form->text("TxtSoap").text(), texto + std::string(8192 - texto.size(), ' '));
    r.form->close();
  }
}

// Each prompt writes its record only when accepted, and says so; closed, the
// record keeps what it held and the caller does nothing.
TEST(FeDialogs, TheCufeAndDatePromptsWriteTheirRecordOnlyWhenAccepted) {
  hl::Headless h;
  // Pins the current day, as the case without a date expects today's; the empty date near the end
  // of the test lifts it again.
  forms::fixToday({2030, 5, 20});
  const struct {
    const char* caso;
    std::string antes, escrito;
    bool acepta;
    std::string vuelve;
  } cufes[] = {{"aceptado", "abc", "def ", true, "def "},
               {"cerrado", "abc", "def", false, "abc"},
               {"vaciado", "abc", "", true, ""}};
  for (const auto& c : cufes) {
    SCOPED_TRACE(c.caso);
    linkageFeCufe().cufe = c.antes;
    auto r = h.open("FRMCAPCUFE", "EINVDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    // aceptado() belongs to the dialog's own class, so the generic form is cast; a form of another
    // class would throw here.
    auto& d = dynamic_cast<FRMCAPCUFE&>(*r.form);
    EXPECT_EQ(d.text("TxtCufe").text(), c.antes);
    EXPECT_FALSE(d.button("btncolor").visible());
    hl::type(d, "TxtCufe", c.escrito);
    if (c.acepta)
      hl::click(d, "cmd-salvar");
    else
      hl::closeBox(d);
    EXPECT_EQ(d.aceptado(), c.acepta);
    // str() gives all 200 characters, so "def " is compared as itself plus 196 blanks.
    EXPECT_EQ(linkageFeCufe().cufe.str(), c.vuelve + std::string(200 - c.vuelve.size(), ' '));
  }
  // "antes" is the record before opening, "muestra" what the picker must show, "elegido" the day
  // picked (empty for none) and "vuelve" the record afterwards. With a blank record the picker
  // offers today, and accepting writes it.
  const struct {
    const char* caso;
    std::string antes, muestra, elegido;
    bool acepta;
    std::string vuelve;
  } fechas[] = {{"sin cambio", "2024/02/17", "2024/02/17", "", true, "2024/02/17"},
                {"otro día", "2024/02/17", "2024/02/17", "2024/03/05", true, "2024/03/05"},
                {"sin fecha: hoy", "", "2030/05/20", "", true, "2030/05/20"},
                {"cerrado", "2024/02/17", "2024/02/17", "2024/03/05", false, "2024/02/17"}};
  for (const auto& c : fechas) {
    SCOPED_TRACE(c.caso);
    linkageFeFecha().fecha = c.antes;
    auto r = h.open("FRMPIDEFECHA", "EINVDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    auto& d = dynamic_cast<FRMPIDEFECHA&>(*r.form);
    EXPECT_EQ(d.caption(), "Captura Fecha Comprobante");
    EXPECT_EQ(d.datePicker("TxtFecha").value(), c.muestra);
    if (!c.elegido.empty()) hl::pickDate(d, "TxtFecha", c.elegido);
    if (c.acepta)
      hl::click(d, "cmd-salvar");
    else
      hl::closeBox(d);
    EXPECT_EQ(d.aceptado(), c.acepta);
    // The date record is ten characters wide, the length of yyyy/mm/dd.
    EXPECT_EQ(linkageFeFecha().fecha.str(), c.vuelve + std::string(10 - c.vuelve.size(), ' '));
  }
  forms::fixToday({});
  EXPECT_TRUE(h.messages.empty());
}

// Opens the list twice on the same path, first with the file there and then with it removed.
TEST(FeDialogs, TheLoadResultListShowsItsFileOrSaysItCannotOpenIt) {
  hl::Headless h;
  // The process id in the name keeps test runs going on at the same time from sharing the file.
  const auto ruta =
      std::filesystem::temp_directory_path() / ("lista_" + std::to_string(::getpid()) + ".txt");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the form reads it.
  std::ofstream(ruta) << "2           Comprobante importado con éxito\n"
                         "3           Ya existe el comprobante\n";
  linkageListaArchivo().ruta = ruta.string();
  auto r = h.open("FRMLISPROCESO", "EINVDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  const auto& l = r.form->list("txtlista");
  ASSERT_EQ(l.listCount(), 2);
  // The list counts from zero, so index 1 is the second line, its inner blanks kept.
  EXPECT_EQ(l.list(1), "3           Ya existe el comprobante");
  EXPECT_TRUE(h.messages.empty());
  r.form->close();
  std::filesystem::remove(ruta);
  // The form must still open without its file: an empty list and one message naming the path.
  r = h.open("FRMLISPROCESO", "EINVDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->list("txtlista").listCount(), 0);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No se pudo abrir la lista de resultados " + ruta.string() + ".");
}

}  // namespace
}  // namespace teskal::einvoice
