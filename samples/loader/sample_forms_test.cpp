// The sample library's forms, reached only by name and driven headless.
#include <gtest/gtest.h>

#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"

namespace teskal::samples {
namespace {

using namespace forms;

TEST(SampleForms, OpenedByNameFromItsLibrary) {
  headless::Headless h;
  // Neither name is in its registered spelling: the lookup ignores case, and the form reports its
  // library in upper case without the extension.
  auto r = h.open("frmuno", "SampleDesk.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->name(), "FRMUNO");
  EXPECT_EQ(r.form->library(), "SAMPLEDESK");
  EXPECT_TRUE(objects::isLibraryLoaded("SAMPLEDESK"));

  headless::type(*r.form, "TXT-NOMBRE", "Ana");
  headless::click(*r.form, "CMD-SALUDAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Hola, Ana");
  EXPECT_EQ(h.messages[0].title, "Teskal - Ejemplo");
  // The style that saludar passes as mb::kInformation.
  EXPECT_EQ(h.messages[0].style, 64);
}

TEST(SampleForms, CalledFormOfTheSameLibraryReturnsThroughItsRecord) {
  headless::Headless h;
  auto r = h.open("FRMUNO", "SAMPLEDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  headless::type(*r.form, "TXT-NOMBRE", "Ana");

  // The script must be in place before the click: the dialog is modal, so llamarDos waits inside
  // the click until FRMDOS closes, and the script plays the user meanwhile.
  h.script("FRMDOS", [](Form& f) {
    EXPECT_EQ(f.text("TXT-NOMBRE").text(), "Ana");
    headless::type(f, "TXT-NOMBRE", "Ana María");
    headless::click(f, "CMD-ACEPTAR");
  });
  headless::click(*r.form, "CMD-DOS");
  EXPECT_EQ(h.count("FRMDOS"), 1);
  EXPECT_TRUE(h.shown.back().modal);
  EXPECT_EQ(h.shown.back().library, "SAMPLEDESK");
  EXPECT_EQ(r.form->label("LBL-RESULTADO").caption(), "Aceptado: Ana María");
  EXPECT_EQ(r.form->text("TXT-NOMBRE").text(), "Ana María");

  // Emptied and accepted: refused with a message, the dialog stays; the
  // close box then counts as a cancel.
  h.script("FRMDOS", [](Form& f) {
    headless::type(f, "TXT-NOMBRE", "");
    headless::click(f, "CMD-ACEPTAR");
    // aceptar returned at the empty name, before it bound the record or closed the form.
    EXPECT_TRUE(f.isOpen());
  });
  headless::click(*r.form, "CMD-DOS");
  // Still a single message, since the first, accepted round raised none.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe digitar el nombre");
  // The first round left "S" in the record; llamarDos reset it to "N" before this call, and the
  // refused acceptance did not change it.
  EXPECT_EQ(r.form->label("LBL-RESULTADO").caption(), "Cancelado");
}

TEST(SampleForms, MissingFormsAndLibrariesAreFailuresNotCrashes) {
  headless::Headless h;
  struct Case {
    const char* form;
    const char* library;
    OpenResult::Status status;
  } cases[] = {
      {"FRMTRES", "SAMPLEDESK.DLL", OpenResult::Status::NoForm},
      {"FRMUNO", "NOEXISTEDESK.DLL", OpenResult::Status::NoLibrary},
      {"FRMUNO", "SAMPLEBARE.DLL", OpenResult::Status::NoLibrary},
  };
  // FRMTRES is asked of a library that loads but registers no such form. NOEXISTEDESK does not
  // exist, while SAMPLEBARE exists without the entry point; both give NoLibrary, so only the
  // message can tell them apart.
  for (const auto& c : cases) {
    auto r = h.call(c.form, c.library);
    EXPECT_EQ(r.status, c.status) << c.form << " " << c.library;
    EXPECT_FALSE(r.message.empty());
  }
}

}  // namespace
}  // namespace teskal::samples
