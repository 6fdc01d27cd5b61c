/*
 * Registers one form and one class through the same template and finds each by the route its base
 * type selects: the form through the forms registry, the class through create.
 */
#include "platform/objects/registrar.h"

#include <gtest/gtest.h>

#include "platform/forms/headless/headless.h"

namespace teskal::objects {
namespace {

class FRMREGISTRO : public forms::Form {
 public:
  FRMREGISTRO() : Form("FRMREGISTRO") {}
};

class CLSREGISTRO : public Object {
 public:
  CLSREGISTRO() {
    method("UNO", 0, [](const Args&) { return 1LL; });
  }
};

TEST(Registrar, FormsUnderTheLibraryAndClassesUnderLibraryDotClass) {
  registrar<FRMREGISTRO>("registrokit.dll", "FrmRegistro");
  // The class id is joined as plain text, so the library is given without its ending;
  // "registrokit.dll" here would register "REGISTROKIT.DLL.CLSREGISTRO".
  registrar<CLSREGISTRO>("REGISTROKIT", "ClsRegistro");

  EXPECT_TRUE(forms::isRegistered("REGISTROKIT", "FRMREGISTRO"));
  forms::headless::Headless h;
  auto self = std::make_shared<forms::Form>("FRMLLAMA");
  forms::show(self, nullptr, false);
  forms::OpenResult r = self->open("frmregistro", "RegistroKit.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_NE(dynamic_cast<FRMREGISTRO*>(r.form.get()), nullptr);

  auto obj = create("registrokit.clsregistro");
  ASSERT_TRUE(obj) << lastObjectError();
  EXPECT_EQ(obj->progId(), "REGISTROKIT.CLSREGISTRO");
  EXPECT_EQ(obj->invoke("UNO"), 1);
}

}  // namespace
}  // namespace teskal::objects
