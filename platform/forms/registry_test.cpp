#include "platform/forms/registry.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace teskal::forms {
namespace {

TEST(Registry, LibraryNamesAsTheFormsWriteThem) {
  struct Case {
    const char* written;
    const char* normalised;
  } cases[] = {{"SALESDESK.DLL", "SALESDESK"}, {"SEEKFORM.dll", "SEEKFORM"},
               {"userdesk.Dll", "USERDESK"},   {"libPARTYFORM.so", "PARTYFORM"},
               {" LEDGERDESK ", "LEDGERDESK"}, {"", ""}};
  for (auto& c : cases) EXPECT_EQ(normalizeLibrary(c.written), c.normalised) << c.written;
}

class Named : public Form {
 public:
  explicit Named(std::string tag) : Form("FRMPWD"), tag(std::move(tag)) {}
  std::string tag;
};

class Opener : public Form {
 public:
  Opener() : Form("FRMOPENER") {}
};

TEST(Registry, FormsResolveByCaseInsensitiveNameWithinTheirLibrary) {
  headless::Headless h;
  ScopedForm erp("", "FRMPWD", [] { return std::make_unique<Named>("programa"); });
  ScopedForm pos("POSDESK.DLL", "frmpwd", [] { return std::make_unique<Named>("pos"); });

  auto own = std::make_shared<Opener>();
  h.show(own);
  auto r = own->open("frmPwd");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(static_cast<Named&>(*r.form).tag, "programa");
  EXPECT_EQ(r.form->library(), "");

  r = own->open("FRMPWD", "posdesk.dll");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(static_cast<Named&>(*r.form).tag, "pos");
  EXPECT_EQ(r.form->library(), "POSDESK");

  // A form of POSDESK naming no library finds its own library's forms.
  auto second = r.form->open("FRMPWD");
  ASSERT_TRUE(second);
  EXPECT_EQ(static_cast<Named&>(*second.form).tag, "pos");
}

TEST(Registry, MissingLibrariesAreLoadedOnceAskedAndFailuresComeBack) {
  headless::Headless h;
  std::vector<std::string> asked;
  LibraryLoader installed = setLibraryLoader([&](const std::string& lib) {
    asked.push_back(lib);
    if (lib != "STOCKDESK") return false;
    registerForm(lib, "FRMINV", [] { return std::make_unique<Form>("FRMINV"); });
    return true;
  });
  auto own = std::make_shared<Opener>();
  h.show(own);

  auto r = own->open("FRMINV", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_TRUE(own->open("frminv", "stockdesk.dll"));
  EXPECT_EQ(asked, std::vector<std::string>{"STOCKDESK"}) << "loaded once";

  r = own->call("FRMVEN", "SALESDESK.DLL");
  EXPECT_EQ(r.status, OpenResult::Status::NoLibrary);
  EXPECT_EQ(r.message, "No se encontró la librería SALESDESK para abrir el formulario FRMVEN");

  r = own->call("FRMNADA", "STOCKDESK.DLL");
  EXPECT_EQ(r.status, OpenResult::Status::NoForm);
  EXPECT_EQ(r.message, "No existe el formulario FRMNADA en la librería STOCKDESK");

  setLibraryLoader({});
  unregisterForm("STOCKDESK", "FRMINV");
  EXPECT_EQ(own->open("FRMINV", "STOCKDESK").status, OpenResult::Status::NoLibrary)
      << "no loader: a library with no forms is missing";
  setLibraryLoader(std::move(installed));
}

TEST(Registry, ScopedFormRestoresWhatWasThere) {
  registerForm("X", "FRMA", [] { return std::make_unique<Named>("real"); });
  {
    ScopedForm stand("x.dll", "frma", [] { return std::make_unique<Named>("stand-in"); });
    EXPECT_EQ(static_cast<Named&>(*createForm("X", "FRMA").form).tag, "stand-in");
  }
  EXPECT_EQ(static_cast<Named&>(*createForm("X", "FRMA").form).tag, "real");
  unregisterForm("X", "FRMA");
  EXPECT_FALSE(isRegistered("X", "FRMA"));
}

}  // namespace
}  // namespace teskal::forms
