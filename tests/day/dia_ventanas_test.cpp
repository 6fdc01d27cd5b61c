// No window traps the person using it: every form every library lists,
// opened from the main menu's session as the menus open them, closes from
// the keyboard (Escape) and leaves nothing open behind it; the few whose
// events give Escape no course stay on it and close from their close box.
#include "platform/forms/registry.h"
#include "platform/objects/library.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: it starts from a demo database of its own.
class DiaVentanasTest : public DiaTest {};

// The libraries beside the program, each loaded as the menus load them.
std::vector<std::string> librerias() {
  std::vector<std::string> r;
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  for (const auto& e : fs::directory_iterator(bin)) {
    const std::string n = e.path().filename().string();
    // The loader's own samples are no part of the program.
    if (n.rfind("lib", 0) != 0 || e.path().extension() != ".so" || n.rfind("libSAMPLE", 0) == 0)
      continue;
    r.push_back(n.substr(3, n.size() - 6));
  }
  return r;
}

// Windows whose events give Escape no course: the key leaves them open.
bool sinEscape(const std::string& nombre) {
  for (const char* n : {"FRMMOVCAP", "FRMVEN", "FRMVENAV", "FrmLiberaFac"})
    if (nombre == n) return true;
  return false;
}

TEST_F(DiaVentanasTest, EveryRegisteredWindowClosesWithEscape) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  int modulos = 0;
  for (const std::string& lib : librerias()) modulos += objects::loadLibrary(lib);
  EXPECT_GE(modulos, 20);
  int probadas = 0;
  for (const auto& [lib, nombre] : forms::registeredForms()) {
    // The program's first window ends the program with its own command.
    if (lib.empty() && nombre == "MNUCTB") continue;
    const std::string cual = (lib.empty() ? "" : lib + ".") + nombre;
    h.messages.clear();
    try {
      auto r = menu->open(nombre, lib);
      ASSERT_TRUE(r) << cual << ": " << r.message;
      // What it opened too, the last first, each with Escape.
      // A window whose Escape has no course stays, and is left as through
      // its close box.
      for (int vuelta = 0; vuelta < 8 && forms::openForms().size() > 1; ++vuelta) {
        auto abiertas = forms::openForms();
        if (abiertas.back().get() == r.form.get()) ++probadas;
        Form& ultima = *abiertas.back();
        hl::press(ultima, vk::kEscape);
        if (sinEscape(ultima.name())) {
          EXPECT_TRUE(ultima.isOpen()) << ultima.name() << " stays on Escape";
          if (ultima.isOpen()) hl::closeBox(ultima);
        }
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << cual << ": " << e.what();
    }
    std::string quedan;
    for (const auto& f : forms::openForms())
      if (f != menu) quedan += " " + f->name();
    EXPECT_EQ(quedan, "") << cual << " deja abiertas:" << quedan << " " << mensajes();
    for (const auto& f : forms::openForms())
      if (f != menu) f->requestClose(CloseReason::Program);
    ASSERT_TRUE(menu->isOpen()) << cual;
  }
  EXPECT_GE(probadas, 140);
}

}  // namespace
}  // namespace teskal::dia
