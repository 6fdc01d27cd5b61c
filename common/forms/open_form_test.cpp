#include "common/forms/open_form.h"

#include <gtest/gtest.h>

#include "platform/forms/headless/headless.h"

namespace teskal::common {
namespace {

namespace hl = forms::headless;

TEST(OpenForm, AMissingLibraryOrFormIsToldAndAShownFormIsNot) {
  hl::Headless h;
  // Registers one library holding one form. The calls below spell both names in other cases and
  // with the extension, and must still find it.
  h.standIn("OPENFORMDESK", "FRMUNO");
  auto caller = h.open<forms::Form>("FRMLLAMA");

  EXPECT_TRUE(callForm(*caller, "FRMUNO", "OpenFormDesk.dll"));
  EXPECT_TRUE(openForm(*caller, "frmuno", "OPENFORMDESK.DLL"));
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.count("FRMUNO"), 2);

  EXPECT_FALSE(callForm(*caller, "FRMNADA", "NOINSTALADA.DLL"));
  // The library is known but holds no FRMDOS, which leads to the second message rather than the
  // first.
  EXPECT_FALSE(openForm(*caller, "FRMDOS", "OPENFORMDESK.DLL"));
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text.rfind("Este módulo no está instalado en este equipo.\n", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[1].text.rfind("Esta opción aún no está disponible en esta versión.\n", 0),
            0u)
      << h.messages[1].text;
  for (const auto& m : h.messages) {
    EXPECT_EQ(m.title, "TeskalERP - Abrir Módulo");
    EXPECT_EQ(m.style, forms::mb::kExclamation);
  }
  // A failed open must leave the caller's form open.
  EXPECT_TRUE(caller->isOpen());
}

}  // namespace
}  // namespace teskal::common
