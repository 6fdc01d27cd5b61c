// The production information dialog of an order line on an ordinary user's
// session: the family's questions with the line's earlier answers, the
// checks before saving, the line's rows replaced by kind, a failure that
// keeps the dialog open, and the reference photographs of the image bank.
#include "sales/pedido/frmpedidop1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/forms/image_bank.h"
#include "common/records/document_records.h"
#include "common/records/production_records.h"
#include "platform/os/paths.h"
#include "sales/documento/ventas_test_fixture.h"
#include "sales/pedido/pedido_records.h"
#include "tests/support/barra_menu.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

class PedidoP1Test : public testing::VentasTest {
 protected:
  void SetUp() override {
    VentasTest::SetUp();
    for (const char* t : {"tmp_detalle_lot", "tmp_detalle_inv", "tmp_cabeza", "mae_prod_famp1"})
      root().execute(std::string("DELETE FROM ") + t);
    for (const char* t : {"bco_rel_catimg", "bco_cat"})
      bank().execute(std::string("DELETE FROM ") + t);
    root().execute("INSERT INTO tmp_cabeza (tmp_id, tmp_empresa) VALUES (70, 1)");
    root().execute(
        "INSERT INTO tmp_detalle_inv (tmp_id_det, tmp_id, tmp_cod) VALUES (701, 70, 'TOR-01'), "
        "(702, 70, 'TOR-01')");
    root().execute(
        "INSERT INTO mae_prod_famp1 (id, empresa, fam, tipo, titulo, lineas, obligar, opciones, "
        "habilita) VALUES "
        "(1, 1, 'TOR', 'T', 'Mensaje', 3, 1, '', 1), (2, 1, 'TOR', 'T', 'Dedicatoria', 1, 0, '', "
        "1), "
        "(3, 1, 'TOR', 'K', 'Con velas', 1, 0, '', 1), (4, 1, 'TOR', 'K', 'Empacar', 0, 0, '', 1), "
        "(5, 1, 'TOR', 'C', 'Sabor', 1, 1, 'Chocolate,Vainilla', 1), "
        "(6, 1, 'TOR', 'T', 'Retirado', 1, 1, '', 0), (7, 1, 'PAN', 'T', 'Otra familia', 1, 1, '', "
        "1), "
        "(8, 1, 'TOR', '1', 'Tortas', 1, 0, '', 1), (9, 1, 'TOR', '2', 'Decoración', 1, 0, '', 1)");
    bank().execute("INSERT INTO bco_cat (cat_nom) VALUES ('Tortas'), ('Decoración')");
    const fs::path f1 = folder() / "torta1.jpg", f2 = folder() / "flores.jpg";
    for (const auto& f : {f1, f2}) std::ofstream(f) << "imagen " << f.filename().string();
    data::Connection banco(imageBankText());
    img1_ = common::storeImage(banco, "torta1.jpg", f1);
    img2_ = common::storeImage(banco, "flores.jpg", f2);
    bank().execute(
        "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT ?, id FROM bco_cat WHERE cat_nom = "
        "'Tortas' UNION ALL SELECT ?, id FROM bco_cat WHERE cat_nom = 'Decoración'",
        {img1_, img2_});
    usuario(uniqueId("pedido"), "U");
    grant(uniqueId("pedido"), "emp", "", "");
    lkOtrosPed().familia = "TOR";
    lkLote().tmpId = 70;
    lkLote().idDet = 701;
  }

  std::shared_ptr<Form> abrirDialogo() {
    auto r = h.open("FRMPEDIDOP1", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::string filas(long long det = 701) {
    data::Recordset rs(root(),
                       "SELECT GROUP_CONCAT(CONCAT_WS('|', tmp_famp1_id, tmp_famp1_tip, "
                       "tmp_famp1_texto, tmp_famp1_check, tmp_famp1_combo, tmp_famp1_idimg, "
                       "tmp_fecprod) ORDER BY tmp_reg SEPARATOR ';') FROM tmp_detalle_lot "
                       "WHERE tmp_id = 70 AND tmp_id_det = ?",
                       {det});
    return rs[0].str();
  }
  // Answers every mandatory question and chooses the second photograph.
  void completar(Form& f) {
    hl::editCell(f, "TABTEXT", 0, 3, "Feliz día");
    hl::editCell(f, "TABCBOX", 0, 3, "Vainilla");
    hl::choose(f, "CboCat2", "Decoración");
    hl::chooseIndex(f, "LstFot2", 0);
  }

  std::uint32_t img1_ = 0, img2_ = 0;
};

TEST_F(PedidoP1Test, TheFamilysQuestionsShowTheLinesEarlierAnswers) {
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_id, tmp_famp1_tip, "
      "tmp_famp1_texto, tmp_famp1_check, tmp_famp1_combo) VALUES (70, 701, 2, 'T', 'Para Ana', 0, "
      "''), (70, 701, 3, 'K', '', 0, ''), (70, 701, 5, 'C', '', 0, 'Chocolate'), "
      "(70, 702, 1, 'T', 'Otra línea', 0, '')");
  auto f = abrirDialogo();
  // The empty menu bar, and the hidden control that moves the photographs.
  EXPECT_EQ(f->control("CfMenu1").kind(), forms::Kind::MenuBar);
  EXPECT_EQ(f->control("Img2Sql21").kind(), forms::Kind::ImageTransfer);
  EXPECT_FALSE(f->control("Img2Sql21").visible());
  const auto& t = f->grid("TABTEXT");
  ASSERT_EQ(t.rows(), 2);
  EXPECT_EQ(t.textMatrix(0, 1) + t.textMatrix(0, 2) + "|" + t.textMatrix(0, 3), "*Mensaje|");
  EXPECT_EQ(t.textMatrix(1, 1) + t.textMatrix(1, 2) + "|" + t.textMatrix(1, 3),
            "Dedicatoria|Para Ana");
  EXPECT_EQ(t.rowHeight(0), 750);
  // An option answered before keeps its answer; the other its initial state.
  const auto& k = f->grid("TABCHECK");
  ASSERT_EQ(k.rows(), 2);
  EXPECT_EQ(k.value(0, 1).toInt64(), 0);
  EXPECT_EQ(k.value(1, 1).toInt64(), 0);
  const auto& c = f->grid("TABCBOX");
  ASSERT_EQ(c.rows(), 1);
  EXPECT_EQ(c.textMatrix(0, 1) + c.textMatrix(0, 3), "*Chocolate");
  // A choice's mark and title are bold; each grid shows its parameter ids.
  EXPECT_TRUE(c.cellBold(0, 1));
  EXPECT_TRUE(c.cellBold(0, 2));
  for (const auto* g : {&t, &k, &c}) EXPECT_FALSE(g->colHidden(0));
  EXPECT_NE(c.textMatrix(0, 0), "");
  EXPECT_EQ(f->combo("CboCat1").items(), (std::vector<std::string>{"Tortas"}));
  EXPECT_EQ(f->combo("CboCat2").items(), (std::vector<std::string>{"Decoración"}));
  EXPECT_EQ(f->list("LstFot1").listCount(), 0);
}

TEST_F(PedidoP1Test, MissingAnswersAreToldAndNothingIsWritten) {
  struct Caso {
    bool texto, eleccion, foto;
    const char* mensaje;
  } casos[] = {
      {false, false, false, "Debe adjuntar al menos una imagen de referencia"},
      {false, true, true, "Debe ingresar información en los campos obligatorios"},
      {true, false, true, "Debe seleccionar un calor de la lista"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensaje);
    h.messages.clear();
    auto f = abrirDialogo();
    if (c.texto) hl::editCell(*f, "TABTEXT", 0, 3, "Feliz día");
    if (c.eleccion) hl::editCell(*f, "TABCBOX", 0, 3, "Vainilla");
    if (c.foto) {
      hl::choose(*f, "CboCat1", "Tortas");
      hl::chooseIndex(*f, "LstFot1", 0);
    }
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida campos completos");
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(filas(), "");
    f->close();
  }
}

TEST_F(PedidoP1Test, SavingReplacesTheLinesRowsByKind) {
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_id, tmp_famp1_tip, "
      "tmp_famp1_check) VALUES (70, 701, 4, 'K', 1), (70, 702, 4, 'K', 1)");
  auto f = abrirDialogo();
  completar(*f);
  const std::string largo = "O'Brien \\ " + std::string(600, 'x');
  hl::editCell(*f, "TABTEXT", 1, 3, largo);
  hl::toggleCell(*f, "TABCHECK", 1, 1);  // "Empacar" stored ticked before: now unticked
  ASSERT_EQ(f->grid("TABCHECK").value(1, 1).toInt64(), 0);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_FALSE(f->isOpen());
  const std::string dia = y() + "-03-18";
  EXPECT_EQ(filas(), "1|T|Feliz día|0||0|" + dia + ";2|T|" + largo.substr(0, 500) + "|0||0|" + dia +
                         ";3|K||1||0|" + dia + ";5|C||0|Vainilla|0|" + dia + ";0|2||0||" +
                         std::to_string(img2_) + "|" + dia);
  EXPECT_EQ(filas(702), "4|K||1||0");  // another line's rows stay
}

TEST_F(PedidoP1Test, AFailedSaveKeepsTheDialogAndTheRowsAsTheyWere) {
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_id, tmp_famp1_tip, "
      "tmp_famp1_texto) VALUES (70, 701, 1, 'T', 'Antes')");
  auto f = abrirDialogo();
  completar(*f);
  // The answers can no longer be stored: the work table refuses them.
  root().execute(
      "CREATE TRIGGER tr_falla_p1 BEFORE INSERT ON tmp_detalle_lot FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  struct Quitar {
    data::Connection& c;
    ~Quitar() { c.execute("DROP TRIGGER IF EXISTS tr_falla_p1"); }
  } quitar{root()};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABTEXT").textMatrix(0, 3), "Feliz día");
  EXPECT_EQ(filas(), "1|T|Antes|0||0");
}

TEST_F(PedidoP1Test, PhotographsComeFromTheImageBankAndNewOnesAreFiledUnderTheCategory) {
  h.standIn("SALESDESK", "FRMFOTO");  // the sales library's own viewer
  auto f = abrirDialogo();
  hl::choose(*f, "CboCat1", "Tortas");
  ASSERT_EQ(f->list("LstFot1").listCount(), 1);
  const std::string item = f->list("LstFot1").list(0);
  EXPECT_EQ(item.substr(0, 10), "torta1.jpg");
  EXPECT_EQ(FRMPEDIDOP1::idDeItem(item), img1_);
  hl::chooseIndex(*f, "LstFot1", 0);
  const std::string foto = f->image("ImgFot1").picture();
  EXPECT_EQ(fs::path(foto).filename(), "torta1.jpg");
  EXPECT_EQ(fs::path(foto).parent_path(), os::sharedTempFolder());
  EXPECT_TRUE(fs::exists(foto));
  hl::dblClick(*f, "ImgFot1");
  EXPECT_EQ(h.count("FRMFOTO"), 1);
  EXPECT_EQ(linkageFoto().ruta.trimmed(), foto);

  // A new picture: stored and filed under the first photograph's category.
  const fs::path nueva = folder() / "torta con velas.jpg";
  std::ofstream(nueva) << "nueva";
  h.files.push_back(nueva.string());
  teskal::testing::elegirDelMenuEmergente(h, *f, "LstFot1", "MnuAdd");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_EQ(f->list("LstFot1").listCount(), 2);
  EXPECT_EQ(f->list("LstFot1").list(1).substr(0, 19), "torta con velas.jpg");
  // A file that cannot be read stores nothing; its dialog started on the file
  // the import before took, as does the next one on this one.
  h.files.push_back((folder() / "no-existe.jpg").string());
  teskal::testing::elegirDelMenuEmergente(h, *f, "LstFot1", "MnuAdd");
  ASSERT_EQ(h.messages.size(), 1u);
  ASSERT_EQ(h.dialogs.size(), 2u);
  EXPECT_EQ(h.dialogs[0].fileName, "");
  EXPECT_EQ(h.dialogs[1].fileName, nueva.string());
  h.files.push_back("");  // cancelled: the name stays
  teskal::testing::elegirDelMenuEmergente(h, *f, "LstFot1", "MnuAdd");
  ASSERT_EQ(h.dialogs.size(), 3u);
  EXPECT_EQ(h.dialogs[2].fileName, (folder() / "no-existe.jpg").string());
  EXPECT_EQ(h.messages[0].text, "No se puede leer el archivo de imagen");
  data::Recordset rs(bank(), "SELECT COUNT(*) FROM bco_img");
  EXPECT_EQ(rs[0].int64(), 3);
}

// A text question of no lines gets a row of no height.
TEST_F(PedidoP1Test, ATextQuestionOfNoLinesHasARowOfNoHeight) {
  root().execute("UPDATE mae_prod_famp1 SET lineas = 0 WHERE id = 2");
  auto f = abrirDialogo();
  const auto& t = f->grid("TABTEXT");
  ASSERT_EQ(t.rows(), 2);
  EXPECT_EQ(t.rowHeight(0), 750);
  EXPECT_EQ(t.rowHeight(1), 0);
}

// The first photograph list names its category by its first 20 characters,
// the second by 50: a longer name lists nothing in the first.
TEST_F(PedidoP1Test, TheFirstListComparesTwentyCharactersOfTheCategory) {
  const std::string largo = "Tortas para matrimonio civil";
  root().execute(
      "INSERT INTO mae_prod_famp1 (id, empresa, fam, tipo, titulo, lineas, obligar, opciones, "
      "habilita) VALUES (10, 1, 'TOR', '1', ?, 1, 0, '', 1), (11, 1, 'TOR', '2', ?, 1, 0, '', 1)",
      {largo, largo});
  bank().execute("INSERT INTO bco_cat (cat_nom) VALUES (?)", {largo});
  bank().execute(
      "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT ?, id FROM bco_cat WHERE cat_nom = ?",
      {img1_, largo});
  auto f = abrirDialogo();
  hl::choose(*f, "CboCat1", largo);
  EXPECT_EQ(f->list("LstFot1").listCount(), 0);
  hl::choose(*f, "CboCat2", largo);
  ASSERT_EQ(f->list("LstFot2").listCount(), 1);
  EXPECT_EQ(FRMPEDIDOP1::idDeItem(f->list("LstFot2").list(0)), img1_);
}

// A picture the bank fails to give is told with the database-error message,
// and a failure of the server closes the dialog.
// An extract whose failure is passed over (the bank's picture table gone)
// still shows the file of the item's name in the folder: the one an earlier
// choice extracted.
TEST_F(PedidoP1Test, APassedOverFailureShowsTheFileOfThatNameInTheFolder) {
  auto f = abrirDialogo();
  hl::choose(*f, "CboCat1", "Tortas");
  ASSERT_EQ(f->list("LstFot1").listCount(), 1);
  bank().execute("RENAME TABLE bco_img TO bco_img_x");
  h.messages.clear();
  try {
    hl::chooseIndex(*f, "LstFot1", 0);
  } catch (...) {
    bank().execute("RENAME TABLE bco_img_x TO bco_img");
    throw;
  }
  bank().execute("RENAME TABLE bco_img_x TO bco_img");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->image("ImgFot1").picture(), (os::sharedTempFolder() / "torta1.jpg").string());
}

TEST_F(PedidoP1Test, APictureTheBankFailsToGiveIsToldAndClosesTheDialog) {
  auto f = abrirDialogo();
  hl::choose(*f, "CboCat1", "Tortas");
  ASSERT_EQ(f->list("LstFot1").listCount(), 1);
  bank().execute("ALTER TABLE bco_img RENAME COLUMN img_datos TO img_datos_x");
  h.messages.clear();
  try {
    hl::chooseIndex(*f, "LstFot1", 0);
  } catch (...) {
    bank().execute("ALTER TABLE bco_img RENAME COLUMN img_datos_x TO img_datos");
    throw;
  }
  bank().execute("ALTER TABLE bco_img RENAME COLUMN img_datos_x TO img_datos");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Extraer Imagen", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("-  Error Id. "), std::string::npos);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

// An import with no category chosen runs the link with no category id: it
// fails, the database-error message tells it, and the picture stays in the
// bank filed under no category.
TEST_F(PedidoP1Test, AnImportWithNoCategoryChosenFailsAtTheLinkAndKeepsThePicture) {
  auto f = abrirDialogo();
  const fs::path nueva = folder() / "sin categoria.jpg";
  std::ofstream(nueva) << "nueva";
  h.files.push_back(nueva.string());
  teskal::testing::elegirDelMenuEmergente(h, *f, "LstFot1", "MnuAdd");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Adicionar Imagen"), std::string::npos) << h.messages[0].text;
  data::Recordset rs(bank(),
                     "SELECT COUNT(*) FROM bco_img i WHERE i.img_nom = 'sin categoria.jpg' AND "
                     "NOT EXISTS (SELECT 1 FROM bco_rel_catimg r WHERE r.rel_img = i.id)");
  EXPECT_EQ(rs[0].int64(), 1);
}

TEST_F(PedidoP1Test, WithoutTheImageBankThePhotographsStayEmpty) {
  conexionImg().texto = "Server=127.0.0.1;Port=1;Database=ninguna;Uid=nadie;Pwd=x;";
  auto f = abrirDialogo();
  EXPECT_EQ(f->label("LblFot1").caption(), "No se pudo conectar al banco de imágenes");
  hl::choose(*f, "CboCat1", "Tortas");
  EXPECT_EQ(f->list("LstFot1").listCount(), 0);
  EXPECT_EQ(f->grid("TABTEXT").rows(), 2);  // the questions are asked all the same
}

}  // namespace
}  // namespace teskal::sales
