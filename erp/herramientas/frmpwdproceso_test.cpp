/*
 * Drives the password form without a screen and reads the shared lkClave() record afterwards. The
 * record outlives the form, so each case clears it first; otherwise a value from an earlier one
 * could pass for a result. The form is opened directly and also called by name.
 */
#include "erp/herramientas/frmpwdproceso.h"

#include <gtest/gtest.h>

#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "platform/forms/headless/headless.h"

using namespace teskal;
using forms::headless::closeBox;
using forms::headless::keyUp;
using forms::headless::type;

namespace {

TEST(ProcessPasswordTest, TheEndKeyHandsTheTextBack) {
  forms::headless::Headless h;
  struct Case {
    std::string typed, expected;
  } cases[] = {
      {"Ombrevia", "Ombrevia"},
      {"", ""},
      {"12345678901234567890más", "12345678901234567890"},
  };
  for (const auto& c : cases) {
    lkClave().clear();
    auto f = h.open<FRMPWDPROCESO>();
    EXPECT_EQ(f->focused(), &f->control("TxtClave"));
    type(*f, "TxtClave", c.typed);
    keyUp(*f, forms::vk::kEnd);
    EXPECT_FALSE(f->isOpen());
    // The expected text goes through the same 20-character field, so blanks and cutting match: 20
    // digits followed by "más" keep only the digits.
    EXPECT_EQ(lkClave().str(), records::Text<20>(c.expected).str());
  }
}

TEST(ProcessPasswordTest, OtherKeysAndTheCloseBoxLeaveTheRecord) {
  forms::headless::Headless h;
  lkClave().clear();
  auto f = h.open<FRMPWDPROCESO>();
  type(*f, "TxtClave", "secreta");
  for (int key : {forms::vk::kReturn, forms::vk::kHome, int{'A'}, forms::vk::kEscape}) {
    keyUp(*f, key);
    EXPECT_TRUE(f->isOpen()) << key;
  }
  closeBox(*f);
  // Still the 20 blanks left by clear(), although "secreta" was typed.
  EXPECT_EQ(lkClave().str(), std::string(20, ' '));
  EXPECT_TRUE(h.messages.empty());
}

TEST(ProcessPasswordTest, CalledByNameFromTheProgramsForms) {
  forms::headless::Headless h;
  erp::registerErpForms();
  lkClave().clear();
  // Set before the call because the script does the typing while the called form is open.
  h.script("FRMPWDPROCESO", [](forms::Form& f) {
    type(f, "TxtClave", "clave");
    keyUp(f, forms::vk::kEnd);
  });
  auto r = h.call("FRMPWDPROCESO", erp::kLibrary);
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(lkClave().clave.trimmed(), "clave");
}

}  // namespace
