// The desk's two small dialogs: the customer's e-mail and the answer viewer.
#include <gtest/gtest.h>

#include <string>

#include "einvoice/einvoice_records.h"
#include "platform/forms/headless/headless.h"

namespace teskal::einvoice {
namespace {

using namespace forms;
namespace hl = forms::headless;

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
    linkageFeEmail().email = "cliente@x.co";
    auto r = h.open("FRMVEREMAIL", "EINVDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.form->text("TxtEmail").text(), "cliente@x.co");
    hl::type(*r.form, "TxtEmail", c.escrito);
    if (c.acepta)
      hl::click(*r.form, "cmd-salvar");
    else
      hl::closeBox(*r.form);
    EXPECT_FALSE(r.form->isOpen());
    EXPECT_EQ(linkageFeEmail().email.trimmed(), c.vuelve);
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST(FeDialogs, TheAnswerViewerShowsTheWholeRecord) {
  hl::Headless h;
  const std::string largo = "<r>" + std::string(8183, 'x') + "</r>";
  for (const std::string& texto : {largo, std::string()}) {
    linkageVerSoap().texto = texto;
    auto r = h.open("FRMVERSOAP", "EINVDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.form->caption(), "Respuesta XML DIAN");
    EXPECT_EQ(r.form->text("TxtSoap").text(), texto);
    r.form->close();
  }
}

}  // namespace
}  // namespace teskal::einvoice
