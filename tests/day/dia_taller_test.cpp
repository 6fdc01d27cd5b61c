// A work order of the demo company's workshop, driven through the forms
// headless: the administrator opens the workshop from the main menu, then
// "Ingreso", receives a demo motorcycle with two photos and a remark on its
// mirrors and prints the entry voucher. SQL only reads the results.
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaTallerTest : public DiaTest {
 protected:
  // A box typed in and left, as the user does.
  static void digitar(Form& f, const char* caja, const std::string& texto) {
    hl::focus(f, caja);
    hl::type(f, caja, texto);
    hl::focus(f, "TXT-QUIEN");
  }
};

TEST_F(DiaTallerTest, AMotorcycleReceivedWithPhotosAndItsEntryVoucher) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string numero =
      valor("SELECT con_entrada FROM taller_consecutivos WHERE empresa = 1 AND con_id = 1");

  hl::click(*menu, "CMD-TALLER");
  auto taller = abierto("MNUTALLER");
  ASSERT_TRUE(taller) << mensajes();
  hl::click(*taller, "BTN-ENT");
  auto f = abierto("FRMMOV");
  ASSERT_TRUE(f && f->isOpen()) << mensajes();
  digitar(*f, "TXT-NITCLI", "901245873");
  digitar(*f, "TXT-NITING", "52413987");
  digitar(*f, "TXT-PLACAID", "KLM46E");
  EXPECT_EQ(f->text("TXT-GRUPO").text(), "MOTOCICLETAS DE REPARTO") << mensajes();
  elegir(*f, "CBO-DESTINO", "MANTENIMIENTO PREVENTIVO");
  hl::type(*f, "TXT-MOTIVO", "Revisión de los 5.000 km");
  hl::type(*f, "TXT-KM", "5012");
  ASSERT_TRUE(hl::editCell(*f, "TABEPAR", 1, 3, "Sin novedad"));
  h.files = {"/srv/teskal/fotos/reparto/KLM46E-frente.jpg",
             "/srv/teskal/fotos/reparto/KLM46E-lado.jpg"};
  hl::dblClick(*f, "Img1");
  hl::dblClick(*f, "Img2");
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  EXPECT_EQ(mensajes(), "[Se ha Generado la Orden de Taller No. " +
                            std::string(14 - numero.size(), '0') + numero +
                            ". Desea Imprimirla ?] ");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', m.mov_estado, e.eq_placa, m.mov_foto1, m.mov_foto2, "
                  "l.lmov_tipomov, l.lmov_km, p.lepar_com) FROM taller_movimiento m JOIN "
                  "taller_equipos e ON e.empresa = m.empresa AND e.eq_id = m.mov_placa JOIN "
                  "taller_lmovimiento l ON l.empresa = m.empresa AND l.mov_id = m.mov_id JOIN "
                  "taller_lestpar p ON p.empresa = m.empresa AND p.mov_id = m.mov_id "
                  "WHERE m.empresa = 1 AND m.mov_id = ?",
                  {std::stoll(numero)}),
            "Activo|KLM46E|/srv/teskal/fotos/reparto/KLM46E-frente.jpg|"
            "/srv/teskal/fotos/reparto/KLM46E-lado.jpg|E|5012|Sin novedad");
  EXPECT_EQ(valor("SELECT con_entrada FROM taller_consecutivos WHERE empresa = 1 AND con_id = 1"),
            std::to_string(std::stoll(numero) + 1));
  // The voucher's data file, for the report program.
  std::vector<std::string> lineas;
  const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
  for (const auto& e : fs::directory_iterator(carpeta)) {
    if (e.path().extension() != ".KWD") continue;
    std::ifstream in(e.path());
    std::string l;
    std::getline(in, l);
    if (l.rfind("TEMPLATE=REPORTES\\ENTRADATALLER.KWX", 0) != 0) continue;
    for (lineas.push_back(l); std::getline(in, l);) lineas.push_back(l);
  }
  ASSERT_GE(lineas.size(), 4u);
  EXPECT_EQ(lineas[2].substr(0, 24), "|lineadat|" + std::string(14 - numero.size(), ' ') + numero);
  EXPECT_NE(lineas[2].find("KLM46E"), std::string::npos);
}

}  // namespace
}  // namespace teskal::dia
