#include "platform/forms/registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace teskal::forms {
namespace {

// The tag tells which factory built the form, since the form name is the same for all of them.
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
  // Both registrations share the form name and differ only in library, so a lookup that ignored
  // the library would return the wrong tag.
  ScopedForm erp("", "FRMPWD", [] { return std::make_unique<Named>("programa"); });
  ScopedForm pos("POSDESK.DLL", "frmpwd", [] { return std::make_unique<Named>("pos"); });

  auto own = std::make_shared<Opener>();
  h.show(own);
  auto r = own->open("frmPwd");
  ASSERT_TRUE(r) << r.message;
  // The cast holds because both factories registered under this form name build a Named.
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

  // The list of every form names each, under its library.
  const auto all = registeredForms();
  for (const auto& key : {std::pair<std::string, std::string>{"", "FRMPWD"}, {"POSDESK", "FRMPWD"}})
    EXPECT_NE(std::find(all.begin(), all.end(), key), all.end()) << key.first;
}

TEST(Registry, MissingLibrariesAreLoadedOnceAskedAndFailuresComeBack) {
  headless::Headless h;
  std::vector<std::string> asked;
  // The lambda holds `asked` by reference, so it must be uninstalled before the test returns; the
  // loader it replaces is kept for that.
  LibraryLoader installed = setLibraryLoader([&](const std::string& lib) {
    asked.push_back(lib);
    if (lib != "STOCKDESK") return false;
    // Registering from inside the loader is what makes the load count: createForm() looks for the
    // library again once the loader returns.
    registerForm(lib, "FRMINV", [] { return std::make_unique<Form>("FRMINV"); });
    return true;
  });
  auto own = std::make_shared<Opener>();
  h.show(own);

  auto r = own->open("FRMINV", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  // By now STOCKDESK has a form, so this other spelling must be served without a second request to
  // the loader.
  EXPECT_TRUE(own->open("frminv", "stockdesk.dll"));
  EXPECT_EQ(asked, std::vector<std::string>{"STOCKDESK"}) << "loaded once";

  r = own->call("FRMVEN", "SALESDESK.DLL");
  EXPECT_EQ(r.status, OpenResult::Status::NoLibrary);
  EXPECT_EQ(r.message, "No se encontró la librería SALESDESK para abrir el formulario FRMVEN");

  // The library is known through FRMINV, so the missing form is reported as NoForm and not as
  // NoLibrary.
  r = own->call("FRMNADA", "STOCKDESK.DLL");
  EXPECT_EQ(r.status, OpenResult::Status::NoForm);
  EXPECT_EQ(r.message, "No existe el formulario FRMNADA en la librería STOCKDESK");

  setLibraryLoader({});
  // FRMINV was the library's only form, so removing it makes STOCKDESK unknown again and the next
  // open() needs a loader.
  unregisterForm("STOCKDESK", "FRMINV");
  EXPECT_EQ(own->open("FRMINV", "STOCKDESK").status, OpenResult::Status::NoLibrary)
      << "no loader: a library with no forms is missing";
  setLibraryLoader(std::move(installed));
}

// Every spelling of a library finds the forms it registered under another,
// and the loader is asked for the name it loads by.
TEST(Registry, OneLibraryWhateverItsSpelling) {
  headless::Headless h;
  std::vector<std::string> asked;
  // Refuses every library, so a spelling that fails to match a registered one both fails and
  // leaves its name in `asked`.
  LibraryLoader installed = setLibraryLoader([&](const std::string& lib) {
    asked.push_back(lib);
    return false;
  });
  ScopedForm sales("SalesDesk.DLL", "FRMVEN", [] { return std::make_unique<Form>("FRMVEN"); });
  ScopedForm dotted("A.B.DLL", "FRMUNO", [] { return std::make_unique<Form>("FRMUNO"); });
  struct Case {
    const char* library;
    const char* form;
    const char* found;  // the form's library; nullptr: missing library
  } cases[] = {
      {"salesdesk.dll", "frmven", "SALESDESK"},
      {"SALESDESK", "FRMVEN", "SALESDESK"},
      {"SalesDesk.DLL", "FRMVEN", "SALESDESK"},
      {"libSALESDESK.so", "FRMVEN", "SALESDESK"},
      {"C:\\Teskal\\salesdesk.DLL ", "FRMVEN", "SALESDESK"},
      {"a.b.dll", "FRMUNO", "A.B"},
      {"A.B", "FRMUNO", "A.B"},
      {"A.DLL", "FRMUNO", nullptr},  // another library: asked of the loader
  };
  for (const auto& c : cases) {
    Created made = createForm(c.library, c.form);
    if (c.found) {
      ASSERT_TRUE(made.form) << c.library << ": " << made.error;
      EXPECT_EQ(made.form->library(), c.found) << c.library;
      EXPECT_TRUE(isRegistered(c.library, c.form)) << c.library;
    } else {
      EXPECT_TRUE(made.missingLibrary) << c.library;
    }
  }
  // Only "A.DLL" reached the loader, under its normalised name: "A" is not taken for "A.B", and
  // the other spellings matched without loading.
  EXPECT_EQ(asked, std::vector<std::string>{"A"});

  // A name that is no library's never falls back on the program's own forms.
  ScopedForm own("", "FRMVEN", [] { return std::make_unique<Form>("FRMVEN"); });
  Created bad = createForm("SALES DESK.DLL", "FRMVEN");
  EXPECT_FALSE(bad.form);
  EXPECT_TRUE(bad.missingLibrary);
  EXPECT_EQ(bad.error, "El nombre de librería \"SALES DESK.DLL\" no es válido");
  EXPECT_FALSE(isRegistered("SALES DESK.DLL", "FRMVEN"));
  EXPECT_THROW(registerForm("../x.dll/..", "FRMX", [] { return std::make_unique<Form>("FRMX"); }),
               std::invalid_argument);
  EXPECT_TRUE(createForm("  ", "FRMVEN").form) << "blank: the program's own";
  setLibraryLoader(std::move(installed));
}

TEST(Registry, ScopedFormRestoresWhatWasThere) {
  registerForm("X", "FRMA", [] { return std::make_unique<Named>("real"); });
  {
    // Spelled differently from the registration above, so it replaces that entry only if both
    // reduce to the same key.
    ScopedForm stand("x.dll", "frma", [] { return std::make_unique<Named>("stand-in"); });
    EXPECT_EQ(static_cast<Named&>(*createForm("X", "FRMA").form).tag, "stand-in");
  }
  EXPECT_EQ(static_cast<Named&>(*createForm("X", "FRMA").form).tag, "real");
  // The first registration belongs to no scope, so it would stay for later tests if not removed
  // here.
  unregisterForm("X", "FRMA");
  EXPECT_FALSE(isRegistered("X", "FRMA"));
}

}  // namespace
}  // namespace teskal::forms
