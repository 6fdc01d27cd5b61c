// MNUCTB: the window dressed for the session's user and company, the toolbar
// laid out, and the layout kept when the window changes size.
#include <string>

#include "common/session/session_records.h"
#include "erp/menu/mnuctb.h"

using namespace teskal;

namespace {

// The module buttons in toolbar order, with the menu entry each one shows.
struct Lugar {
  const char* boton;
  const char* menu;  // null: none
};
// ORGANIZAR_BARRA walks this table front to back, so moving a row moves its button on screen, and
// each name must match a control of the window.
constexpr Lugar kBarra[] = {
    {"CMD-MAESTROS", "MNU-MAESTRO"},  {"CMD-MOVCTB", "MNU-MOVCTB"}, {"CMD-CONSCTB", "MnuConsCtb"},
    {"CMD-MOVTES", "MNU-MOVTES"},     {"CMD-MOVINV", "MNU-MOVINV"}, {"CMD-CONSINV", "MnuConsInv"},
    {"CMD-MOVFAC", "MNU-MOVFAC"},     {"CMD-FACELEC", nullptr},     {"CMD-NOMINA", nullptr},
    {"CMD-PRODUCCION", nullptr},      {"CMD-PRESUP", nullptr},      {"CMD-PROPHOR", nullptr},
    {"CMD-TALLER", nullptr},          {"CMD-CREDITO", nullptr},     {"CMD-EDS", nullptr},
    {"CMD-REPORTES", "MNU-REPORTES"},
};

}  // namespace

std::string MNUCTB::textoEstado() const {
  const auto& u = linkageUsuario();
  const auto& e = linkageEmpresa();
  return "  Usuario : " + u.nombre.trimmed() + " - (" + u.usuario.trimmed() + ")" +
         std::string(9, ' ') + "  Modelo : " + e.tipo.trimmed() +
         "  Formato Fecha : " + linkageFormatoFec().orden.str() +
         "  Tipo de Empresa : " + e.tipo_ctb.str() +
         "  Logotipo : " + linkageLogoEmpresa().ruta.sub(1, 300);
}

std::string MNUCTB::tituloVentana() const {
  const auto& e = linkageEmpresa();
  std::string nombre = e.sub(2, 150);
  // For a blank name the search gives npos, and npos + 1 wraps to 0, so the whole string is erased
  // and the title shows no name.
  nombre.erase(nombre.find_last_not_of(' ') + 1);
  return "TeskalERP - Sistema Administrativo y Contable " + linkageVer().version.str() +
         " - Empresa : " + nombre + " (" + e.codigo.str() + " )";
}

void MNUCTB::VESTIR_VENTANA() {
  const auto& logo = linkageLogoEmpresa();
  setBackColor(forms::fromBgr(logo.color.value()));
  auto& centro = animatedButton("AniGIF1");
  centro.setLeft(width() / 2 - 125);
  centro.setTop(height() / 2 - 125);
  label("escUser").setCaption("Usuario: " + linkageUsuario().nombre.trimmed());
  pictureBox("ImgLogo").setLeft(width() - 360);
  grid("TABNOTAS").setLeft(width() - 360);
  // Dropping to zero rows clears whatever the notes grid held before the window was dressed.
  grid("TABNOTAS").setRows(0);
  pictureBox("ImgLogo").setTop(height() - 140);
  pictureBox("ImgLogo").setPicture(logo.ruta.trimmed());
  grid("TABNOTAS").setHeight(height() - 140);
  label("escUser").setTop(height() - 50);
  statusBar("BarraEstado").setSimpleText(textoEstado());
  setCaption(tituloVentana());
}

// Places the buttons left to right by their own widths, 5 apart. The wrap test looks at where the
// next button would start, not where it would end, so a button may reach past 350. With buttons
// 100 wide the lefts run 10, 115, 220, 325; the next would be 430, so it goes to left 10, top 165.
void MNUCTB::ORGANIZAR_BARRA() {
  int left = 10;
  int top = 20;
  bool primero = true;
  for (const Lugar& l : kBarra) {
    if (!primero && left > 350) {
      top += 145;
      left = 10;
    }
    primero = false;
    forms::Control& b = control(l.boton);
    b.setLeft(left);
    b.setTop(top);
    left += b.width() + 5;
    b.setVisible(true);
    if (l.menu) menu(l.menu).setVisible(true);
  }
}

void MNUCTB::redimensionar(forms::EventArgs& e) {
  if (e.sizeKind != 1) acomodar();  // minimized: nothing moves
}

// Works from the current size alone, so repeated calls do not drift. The vertical offsets are not
// those of VESTIR_VENTANA: at height 800 the logo goes to 590 and the notes grid becomes 550 high,
// while the animation keeps its top.
void MNUCTB::acomodar() {
  animatedButton("AniGIF1").setLeft(width() / 2 - 125);
  for (const char* c : {"ImgLogo", "TABNOTAS", "LblNotas"}) control(c).setLeft(width() - 360);
  pictureBox("ImgLogo").setTop(height() - 210);
  grid("TABNOTAS").setHeight(height() - 250);
  label("escUser").setTop(height() - 50);
}
