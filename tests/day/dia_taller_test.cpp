// A work order of the demo company's workshop, driven through the forms
// headless: the administrator opens the workshop from the main menu, then
// "Ingreso", receives a demo motorcycle with two photos and a remark on its
// mirrors and prints the entry voucher; and, from "Com / Salida", comments on
// a demo order with an installed part, delivers it and prints its exit
// voucher, then finds it in "Consulta" and reprints its entry. SQL only
// reads the results.
#include <algorithm>
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// Each test works the forms through the harness `h`, then checks the tables by SQL and the voucher
// data files under the profile's temp folder. A question box takes its answer from what was queued
// beforehand, so the answer is pushed before the click that saves. The first test creates an order
// and follows its number from the counter into the message, the rows and the voucher. The second
// carries one existing order through comment, delivery and query, so each of its steps needs the
// state left by the one before.
class DiaTallerTest : public DiaTest {
 protected:
  // A box typed in and left, as the user does.
  static void digitar(Form& f, const char* caja, const std::string& texto) {
    hl::focus(f, caja);
    hl::type(f, caja, texto);
    // Moving the focus away is what leaves the box; the group expected after the plate is typed
    // appears only once that has happened.
    hl::focus(f, "TXT-QUIEN");
  }
};

TEST_F(DiaTallerTest, AMotorcycleReceivedWithPhotosAndItsEntryVoucher) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  // Read before the form opens, because saving moves the counter: the new order takes this number
  // and the counter ends one higher.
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
  // Each double click on an image takes the next path, so the order here decides which photo lands
  // in mov_foto1 and which in mov_foto2.
  h.files = {"/srv/teskal/fotos/reparto/KLM46E-frente.jpg",
             "/srv/teskal/fotos/reparto/KLM46E-lado.jpg"};
  hl::dblClick(*f, "Img1");
  hl::dblClick(*f, "Img2");
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "cmd-salvar");
  // The message pads the number with zeros to 14 digits: a counter at 7 gives 13 zeros and the 7.
  // The subtraction needs a number of at most 14 digits.
  EXPECT_EQ(mensajes(), "[Se ha Generado la Orden de Taller No. " +
                            std::string(14 - numero.size(), '0') + numero +
                            ". Desea Imprimirla ?] ");
  // The inner joins give a row only if the movement, its equipment, its line and its state check
  // were all written. CONCAT_WS skips nulls, so a missing value shortens the text and fails the
  // comparison.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', m.mov_estado, e.eq_placa, m.mov_foto1, m.mov_foto2, "
                  "l.lmov_tipomov, l.lmov_km, p.lepar_com) FROM taller_movimiento m JOIN "
                  "taller_equipos e ON e.empresa = m.empresa AND e.eq_id = m.mov_placa JOIN "
                  "taller_lmovimiento l ON l.empresa = m.empresa AND l.lmov_id = m.mov_id JOIN "
                  "taller_lestpar p ON p.empresa = m.empresa AND p.lepar_id = m.mov_id "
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
    // Only the start of the line is compared, so whatever follows the template's name does not
    // matter.
    if (l.rfind("TEMPLATE=REPORTES\\ENTRADATALLER.KWX", 0) != 0) continue;
    for (lineas.push_back(l); std::getline(in, l);) lineas.push_back(l);
  }
  // Stops the test before lineas[2] is read. Index 0 is the TEMPLATE line, so index 2 is the
  // file's third line.
  ASSERT_GE(lineas.size(), 4u);
  // The mark takes 10 characters and the number 14, hence 24; here it is padded with spaces, not
  // with zeros as in the message.
  EXPECT_EQ(lineas[2].substr(0, 24), "|lineadat|" + std::string(14 - numero.size(), ' ') + numero);
  EXPECT_NE(lineas[2].find("KLM46E"), std::string::npos);
}

// The first line of each voucher data file of that template, newest last.
std::vector<std::vector<std::string>> comprobantesTaller(const fs::path& carpeta,
                                                         const char* plantilla) {
  std::vector<fs::path> archivos;
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().extension() == ".KWD") archivos.push_back(e.path());
  // A directory is listed in no set order; sorting the paths makes the result follow the file
  // names.
  std::sort(archivos.begin(), archivos.end());
  std::vector<std::vector<std::string>> r;
  for (const fs::path& a : archivos) {
    std::ifstream in(a);
    std::vector<std::string> lineas;
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    const std::string primera = std::string("TEMPLATE=REPORTES\\") + plantilla + ".KWX";
    // Keeps every line of a matching file, not just the first; an empty file is passed over before
    // lineas[0] is touched.
    if (!lineas.empty() && lineas[0].rfind(primera, 0) == 0) r.push_back(lineas);
  }
  return r;
}

TEST_F(DiaTallerTest, ADemoOrderCommentedWithAPartDeliveredAndFoundInTheQuery) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-TALLER");
  auto taller = abierto("MNUTALLER");
  ASSERT_TRUE(taller) << mensajes();
  hl::click(*taller, "BTN-COM");
  auto c = abierto("FRMCOMEN");
  ASSERT_TRUE(c && c->isOpen()) << mensajes();
  // Demo order 2, received yesterday: a comment with the part installed.
  hl::focus(*c, "TXT-ORDEN");
  hl::type(*c, "TXT-ORDEN", "2");
  hl::press(*c, forms::vk::kReturn);
  EXPECT_EQ(c->text("TXT-PLACA").text(), "XYZ12F") << mensajes();
  EXPECT_EQ(c->text("TXT-MOTIVO").text(), "Ruido en la caja de cambios");
  hl::focus(*c, "TXT-NITING");
  hl::type(*c, "TXT-NITING", "52413987");
  hl::focus(*c, "TXT-COM");
  hl::type(*c, "TXT-COM", "Repuesto de la garantía instalado");
  // Columns 1 and 2 come back from taller_lpartes as the part's code and quantity, AS-002:1.00.
  ASSERT_TRUE(hl::editCell(*c, "TAB-PARTE", 1, 1, "AS-002"));
  ASSERT_TRUE(hl::editCell(*c, "TAB-PARTE", 1, 2, "1"));
  ASSERT_TRUE(hl::editCell(*c, "TAB-PARTE", 1, 3, "7900"));
  h.messages.clear();
  hl::click(*c, "cmd-salvar");
  // A comment saved without delivery asks nothing, which is why no answer was queued for it.
  EXPECT_TRUE(h.messages.empty()) << mensajes();
  // Not delivered yet: the planned delivery stands for the real one.
  EXPECT_EQ(valor("SELECT mov_fecrealentrega = TIMESTAMP(mov_fecentrega, mov_horentrega) FROM "
                  "taller_movimiento WHERE empresa = 1 AND mov_id = 2"),
            "1");
  // Then its delivery, with the exit voucher.
  hl::press(*c, forms::vk::kReturn);
  hl::focus(*c, "TXT-COM");
  hl::type(*c, "TXT-COM", "Entregada al cliente");
  // Must come before the save: it makes the same cmd-salvar deliver the order and offer the
  // voucher.
  hl::click(*c, "cmd-salida");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*c, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u) << mensajes();
  EXPECT_NE(h.messages[0].text.find("para la Orden de Taller No. 00000000000002"),
            std::string::npos);
  // The 1 means the real delivery no longer equals the planned one, as it did after the comment.
  // The line types are joined in lmov_reg order, so the exit, S, comes last. The part appears
  // once: the second save did not repeat it.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', m.mov_estado, "
                  "m.mov_fecrealentrega <> TIMESTAMP(m.mov_fecentrega, m.mov_horentrega), "
                  "(SELECT GROUP_CONCAT(l.lmov_tipomov ORDER BY l.lmov_reg SEPARATOR '') FROM "
                  "taller_lmovimiento l WHERE l.empresa = 1 AND l.lmov_id = 2), (SELECT "
                  "GROUP_CONCAT(CONCAT(p.lpar_cod, ':', p.lpar_can)) FROM taller_lpartes p "
                  "WHERE p.empresa = 1 AND p.lpar_mov_id = 2)) FROM taller_movimiento m "
                  "WHERE m.empresa = 1 AND m.mov_id = 2"),
            "Entregado|1|ECCS|AS-002:1.00");
  const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
  auto salidas = comprobantesTaller(carpeta, "SALIDATALLER");
  ASSERT_EQ(salidas.size(), 1u);
  EXPECT_EQ(salidas[0][2].substr(0, 24), "|lineadat|             2");
  // The closing mark on the last line shows the voucher was written to its end.
  EXPECT_EQ(salidas[0].back().substr(0, 8), "|fincom|");

  // In "Consulta" from the order's day, and its entry reprinted.
  hl::click(*taller, "BTN-CON");
  auto q = abierto("FRMCONSMOV");
  ASSERT_TRUE(q && q->isOpen()) << mensajes();
  hl::focus(*q, "TXT-FECINI");
  hl::type(*q, "TXT-FECINI",
           valor("SELECT DATE_FORMAT(mov_fecha, '%Y/%m/%d') FROM taller_movimiento WHERE "
                 "empresa = 1 AND mov_id = 2"));
  hl::press(*q, forms::vk::kReturn);
  const auto& items = q->list("LST-PLACAS").items();
  // The order's number starts at position 47 of the item. The length is tested first, since stoll
  // throws on an empty text; it also skips leading spaces, so a padded 2 still matches.
  const auto it = std::find_if(items.begin(), items.end(), [](const std::string& l) {
    return l.size() > 47 && std::stoll(l.substr(47)) == 2;
  });
  ASSERT_NE(it, items.end()) << ::testing::PrintToString(items);
  hl::chooseIndex(*q, "LST-PLACAS", static_cast<int>(it - items.begin()));
  EXPECT_EQ(q->label("LBL-ESTADO").caption(), "ENTREGADO");
  // The order's first movement is its entry, so printing from it gives the entry voucher and not
  // the exit one.
  hl::chooseIndex(*q, "LST-DETALLE", 0);
  hl::click(*q, "CMD-IMPRIME");
  auto entradas = comprobantesTaller(carpeta, "ENTRADATALLER");
  ASSERT_EQ(entradas.size(), 1u) << mensajes();
  EXPECT_EQ(entradas[0][2].substr(0, 24), "|lineadat|             2");
}

}  // namespace
}  // namespace teskal::dia
