// MNUCTB: the options of the menu bar and the toolbar shaped by the user's
// rights, asked option by option of the permission class.
#include <iterator>
#include <string>

#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/db_error.h"
#include "platform/objects/object.h"

using namespace teskal;

namespace {

// The options asked, in this order: the menu item a refusal disables and the
// toolbar buttons it makes inert.
struct Fila {
  const char* codigo;
  const char* menu;  // null: none
  std::initializer_list<const char*> botones;
};
const Fila kFilas[] = {
    {"1", "MNU-MAESTRO", {"CMD-MAESTROS"}},
    {"2", "MNU-MOVCTB", {"CMD-MOVCTB"}},
    {"3", "MNU-MOVTES", {"CMD-MOVTES"}},
    {"4", "MNU-MOVINV", {"CMD-MOVINV"}},
    {"5", "MNU-MOVFAC", {"CMD-MOVFAC", "CMD-FACELEC"}},
    {"6", "Mnu-Produccion", {"CMD-PRODUCCION"}},
    {"7", nullptr, {"CMD-NOMINA"}},
    {"8", nullptr, {"CMD-CREDITO"}},
    {"9", nullptr, {"CMD-PRESUP"}},
    {"A", nullptr, {}},  // disables CMD-PROPHOR instead
    {"C", "MnuConsulta", {}},
    {"C1", "MnuConsCtb", {"CMD-CONSCTB"}},
    {"E", nullptr, {"CMD-EDS"}},
    {"C3", "MnuConsInv", {"CMD-CONSINV"}},
    {"C5", "MnuVerLog", {}},
    {"R", "MNU-REPORTES", {"CMD-REPORTES"}},
    {"S", nullptr, {"CMD-TALLER"}},
    {"Y", "MNU-HERRA", {}},
    {"Y1", "MNU-CALC", {}},
    {"Y2", "MnuCorrige", {}},
    {"Y3", "MnuImporta", {}},
};

// Kept from ordinary users whatever their rights.
constexpr const char* kOcultos[] = {"MnuCopMae", "MnuBorraTmp", "MnuBorraCos", "MnuSepCons",
                                    "MnuVerLog"};

std::string imagenDe(const MNUCTB::Modulo& m, bool permitido) {
  std::string file = m.picture;
  if (!permitido) file.insert(file.rfind('.'), "_gris");
  return common::picture(file);
}

const MNUCTB::Modulo& modulo(std::string_view boton) {
  for (const auto& m : MNUCTB::modulos())
    if (boton == m.boton) return m;
  throw std::logic_error("MNUCTB: no hay botón " + std::string(boton));
}

}  // namespace

bool MNUCTB::APLICAR_PERMISOS() {
  for (const Modulo& m : modulos()) opciones_[m.boton] = 'S';
  permisos_.clear();
  // Only an ordinary user is asked; every other kind keeps every option.
  if (linkageUsuario().tipo != "U") {
    for (const Fila& f : kFilas) permisos_[f.codigo] = true;
    return true;
  }
  auto aplicar = [this](const Fila& f, bool si) {
    permisos_[f.codigo] = si;
    if (si) return permitirBotones(f.botones);
    // The option flags, then the row's menu item, then the buttons' pictures.
    for (const char* b : f.botones) opciones_[b] = 'N';
    if (f.menu) menu(f.menu).setEnabled(false);
    negarBotones(f.botones);
    if (std::string_view(f.codigo) == "A") pictureButton("CMD-PROPHOR").setEnabled(false);
  };
  // Where the start ends inside the step, what was not answered is refused,
  // so a menu left open grants nothing unasked.
  auto rechazarDesde = [&](std::size_t i) {
    for (; i < std::size(kFilas); ++i) aplicar(kFilas[i], false);
    for (const char* item : kOcultos) menu(item).setVisible(false);
  };
  for (std::size_t i = 0; i < std::size(kFilas); ++i) {
    bool si = false;  // a question passed over counts as refused
    try {
      si = preguntar(kFilas[i].codigo);
    } catch (const data::DbError& e) {
      if (!fallaInicio(e)) {
        rechazarDesde(i);
        return false;
      }
    } catch (...) {
      rechazarDesde(i);
      throw;
    }
    aplicar(kFilas[i], si);
  }
  for (const char* item : kOcultos) menu(item).setVisible(false);
  return true;
}

// One question on a new permission object. A class that cannot be made or
// a call that fails is the session start's failure (it closes the menu).
bool MNUCTB::preguntar(std::string_view codigo) {
  records::Text<3> tipo("op");
  records::Text<2> opcion(codigo);
  records::Text<1> calificador;
  auto permiso = objects::create("GRANTKIT.CLSPERMISO");
  if (!permiso) throw objects::ObjectError(objects::lastObjectError());
  const long long respuesta =
      permiso->invoke("SIPERMISO", {conexionAdo().texto, linkageEmpresa().codigo,
                                    linkageUsuario().usuario, tipo, opcion, calificador});
  return respuesta >= 1 && respuesta <= 9;
}

// The picture settings 0x1C and 0x15 a button gets before its 0x14, which
// tells allowed from refused.
constexpr const char* kAjustesFijos = "2|3|";

void MNUCTB::negarBotones(std::initializer_list<const char*> botones) {
  for (const char* b : botones) {
    const Modulo& m = modulo(b);
    animatedButton(b).setAnimation(imagenDe(m, false), 3, m.frameMs);
    ajustes_[b] = std::string(kAjustesFijos) + "0,0";
  }
}

void MNUCTB::permitirBotones(std::initializer_list<const char*> botones) {
  for (const char* b : botones) {
    const Modulo& m = modulo(b);
    animatedButton(b).setAnimation(imagenDe(m, true), 3, m.frameMs);
    ajustes_[b] = std::string(kAjustesFijos) + "2,1";
  }
}
