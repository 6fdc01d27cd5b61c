// The lot and serial row edits of the stock card: creating a row for a line
// without one, changing and deleting a row, the refusals of bad dates,
// quantities and years, and what is stored as typed.
#include "stockview/frmmodlot.h"

#include <gtest/gtest.h>

#include "stockview/frmmodser.h"
#include "stockview/stockview_fixture.h"

namespace teskal::stockview {
namespace {

TEST(Tecleados, DatesQuantitiesAndYears) {
  EXPECT_EQ(fechaTecleada("20240229").value_or("-"), "2024-02-29");
  EXPECT_EQ(fechaTecleada("2024/03/31").value_or("-"), "2024-03-31");
  for (const char* mala : {"20230229", "2024-13-01", "", "2024010", "20240101x", "abcd/ef/gh"})
    EXPECT_FALSE(fechaTecleada(mala)) << mala;
  EXPECT_EQ(cantidadTecleada("-1,234.56789")->toString(), "1234.5678");
  for (const char* mala : {"", "1.2.3", "doce", "1,5e2"})
    EXPECT_FALSE(cantidadTecleada(mala)) << mala;
  for (auto [texto, ano] : {std::pair{"  ", 0},
                            {"2021", 2021},
                            {"20201", 201},
                            {"-2020", 2020},
                            {"202", 202},
                            {"2021.7", 2021}})
    EXPECT_EQ(anoTecleado(texto).value_or(-1), ano) << texto;
  for (const char* malo : {"20a1", "doce"}) EXPECT_FALSE(anoTecleado(malo)) << malo;
}

class EdicionTest : public StockViewTest {
 protected:
  void SetUp() override {
    StockViewTest::SetUp();
    det_ = std::stoll(
        valor("SELECT d.det_id FROM movinv_det_2024 d JOIN movinv_cab_2024 c USING (cab_id) "
              "WHERE c.cab_num = '13'"));
    cab_ = std::stoll(
        valor("SELECT cab_id FROM movinv_det_2024 WHERE det_id = " + std::to_string(det_)));
  }
  std::shared_ptr<Form> lote(long long id, long long det = 0) {
    auto& k = lkConsultaLote();
    k.ano = 2024;
    k.id = id;
    k.cab = det ? cab_ : 0;
    k.det = det;
    auto r = h.open("FrmModLot", "STOCKVIEW.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::shared_ptr<Form> serie(long long id, long long det = 0) {
    auto& k = lkConsultaSerie();
    k.ano = 2024;
    k.id = id;
    k.cab = det ? cab_ : 0;
    k.det = det;
    auto r = h.open("FrmModSer", "STOCKVIEW.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  long long det_ = 0;
  long long cab_ = 0;
};

// A line without lots gets one; it is changed (trailing blanks dropped, a
// quotation mark kept, the sign dropped), then deleted; the line itself
// never changes.
TEST_F(EdicionTest, LotCreatedChangedAndDeleted) {
  auto f = lote(0, det_);
  EXPECT_EQ(f->caption(), "Modifica Datos Lote de Producto");
  EXPECT_EQ(f->text("TXTCANTIDAD").text(), "0.0000");
  EXPECT_EQ(f->text("TXTLOTE").text(), "");
  hl::type(*f, "TXTLOTE", "NUEVO");
  hl::type(*f, "TXTFFAB", "20240201");
  hl::type(*f, "TXTFVEN", "2025/02/28");
  hl::type(*f, "TXTCANTIDAD", "2");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.at(0).text, "Está seguro de realizar los cambios ?");
  EXPECT_EQ(h.messages.at(0).title, "Teskal - Valida proceso");
  EXPECT_FALSE(f->isOpen());
  const std::string id =
      valor("SELECT lot_id FROM movinv_lot_2024 WHERE det_id = " + std::to_string(det_));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_id, lot_lote, lot_fecprod, lot_fecven, "
                  "lot_cantidad) FROM movinv_lot_2024 WHERE lot_id = " +
                  id),
            std::to_string(cab_) + "|NUEVO|2024-02-01|2025-02-28|2.0000");

  f = lote(std::stoll(id));
  EXPECT_EQ(f->text("TXTLOTE").text(), "NUEVO");
  EXPECT_EQ(f->text("TXTFFAB").text(), "20240201");
  EXPECT_EQ(f->text("TXTCANTIDAD").text(), "2.0000");
  hl::type(*f, "TXTLOTE", " L'7   ");
  hl::type(*f, "TXTCANTIDAD", "-1,500.25");
  h.answers.push_back(mb::kNo);  // nothing written
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(f->isOpen());
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(valor("SELECT CONCAT('[', lot_lote, ']', lot_cantidad) FROM movinv_lot_2024 WHERE "
                  "lot_id = " +
                  id),
            "[ L'7]1500.2500");

  f = lote(std::stoll(id));
  h.answers.push_back(mb::kYes);
  hl::click(*f, "AMCButton8");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_lot_2024 WHERE lot_id = " + id), "0");
  EXPECT_EQ(
      valor("SELECT det_cantidad FROM movinv_det_2024 WHERE det_id = " + std::to_string(det_)),
      "2.0000");
  // Deleting on a row without a lot deletes nothing and closes.
  const std::string lotes = valor("SELECT COUNT(*) FROM movinv_lot_2024");
  f = lote(0, det_);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "AMCButton8");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_lot_2024"), lotes);
}

TEST_F(EdicionTest, BadLotValuesAreRefusedAndTheFormStays) {
  struct {
    const char *caja, *texto, *mensaje;
  } casos[] = {
      {"TXTFFAB", "20240231", "Dato inválido: Fecha Fabricado"},
      {"TXTFVEN", "mañana", "Dato inválido: Fecha Vencimiento"},
      {"TXTCANTIDAD", "dos", "Dato inválido: Cantidad"},
      {"TXTCANTIDAD", "", "Dato inválido: Cantidad"},
  };
  const std::string antes = valor("SELECT COUNT(*) FROM movinv_lot_2024");
  for (const auto& k : casos) {
    auto f = lote(0, det_);
    hl::type(*f, k.caja, k.texto);
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 2u) << k.texto;
    EXPECT_EQ(h.messages[1].text, k.mensaje);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text(k.caja).text(), k.texto);
    hl::closeBox(*f);
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_lot_2024"), antes);
}

// A serial for a line without one, changed (texts trimmed, years as four
// digits of their number or blank), a year that is no number refused, then
// deleted alone.
TEST_F(EdicionTest, SerialCreatedChangedRefusedAndDeleted) {
  auto f = serie(0, det_);
  EXPECT_EQ(f->caption(), "Modifica Datos Serie de Producto");
  hl::type(*f, "TXTSERIE", "VIN'9  ");
  hl::type(*f, "TXTMOTOR", "MOT-1 ");
  hl::type(*f, "TXTANOF", "2023");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  const std::string id =
      valor("SELECT ser_id FROM movinv_ser_2024 WHERE det_id = " + std::to_string(det_));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_id, ser_serie, ser_marca, ser_motor, ser_anof, "
                  "ser_anom) FROM movinv_ser_2024 WHERE ser_id = " +
                  id),
            std::to_string(cab_) + "|VIN'9||MOT-1|2023|0");

  // A year is its number's whole part without sign in four digits; a text
  // that is no number is refused.
  for (auto [tecleado, guardado] : {std::pair{"-202", "202"}, {"20201", "201"}}) {
    f = serie(std::stoll(id));
    EXPECT_EQ(f->text("TXTSERIE").text(), "VIN'9");
    hl::type(*f, "TXTANOM", tecleado);
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << tecleado;
    EXPECT_EQ(valor("SELECT ser_anom FROM movinv_ser_2024 WHERE ser_id = " + id), guardado);
  }
  f = serie(std::stoll(id));
  hl::type(*f, "TXTANOM", "dos");
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "Dato inválido: Año Modelo");
  EXPECT_TRUE(f->isOpen());
  hl::closeBox(*f);
  f = serie(std::stoll(id));
  hl::type(*f, "TXTMARCA", "AKT");
  hl::type(*f, "TXTANOM", "2024");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ser_marca, ser_anom) FROM movinv_ser_2024 WHERE ser_id "
                  "= " +
                  id),
            "AKT|2024");

  // Deleting one of S-001's three entry serials leaves the other two.
  const std::string s2 =
      valor("SELECT ser_id FROM movinv_ser_2024 WHERE ser_serie = 'S2' ORDER BY ser_id LIMIT 1");
  const std::string deLinea =
      "SELECT COUNT(*) FROM movinv_ser_2024 WHERE det_id = (SELECT det_id FROM movinv_ser_2024 "
      "WHERE ser_id = " +
      s2 + ")";
  const std::string resto = valor(deLinea);
  f = serie(std::stoll(s2));
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "AMCButton8");
  EXPECT_EQ(h.messages.at(0).text, "Está seguro de eliminar la serie ?");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_ser_2024 WHERE ser_id = " + s2), "0");
  EXPECT_EQ(resto, "3");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_ser_2024 WHERE ser_serie IN ('S1', 'S3') AND "
                  "det_id = (SELECT MIN(det_id) FROM movinv_det_2024 WHERE det_cod = 'S-001')"),
            "2");
}

// A year without tables: the standard message, the form stays open as typed.
// The rows are written by the kernel's operations, which check the
// session's own user: without the stock card's option in the company a lot
// or a serial is refused with its reason, the form stays and nothing is
// written; a line of another company takes no row either.
TEST_F(EdicionTest, WithoutTheStockCardsRightNoLotOrSerialIsWritten) {
  const std::string antes = valor(
      "SELECT CONCAT((SELECT COUNT(*) FROM movinv_lot_2024), '|', (SELECT COUNT(*) FROM "
      "movinv_ser_2024))");
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  auto f = lote(0, det_);
  hl::type(*f, "TXTLOTE", "NUEVO");
  hl::type(*f, "TXTFFAB", "20240201");
  hl::type(*f, "TXTFVEN", "20250228");
  hl::type(*f, "TXTCANTIDAD", "2");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_NE(h.messages.back().text.find("Su usuario no tiene permiso para corregir lotes en la "
                                        "empresa"),
            std::string::npos)
      << h.messages.back().text;
  auto g = serie(0, det_);
  hl::type(*g, "TXTSERIE", "S-1");
  h.answers.push_back(mb::kYes);
  hl::click(*g, "CMD-SALVAR");
  EXPECT_TRUE(g->isOpen());
  EXPECT_NE(h.messages.back().text.find("Su usuario no tiene permiso para corregir series en la "
                                        "empresa"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(valor("SELECT CONCAT((SELECT COUNT(*) FROM movinv_lot_2024), '|', (SELECT COUNT(*) "
                  "FROM movinv_ser_2024))"),
            antes);

  // With the right, a line of another company takes no row.
  grant(usuario_, "op", "C3", "");
  root().execute("UPDATE movinv_cab_2024 SET empresa = 2 WHERE cab_id = ?", {cab_});
  auto k = lote(0, det_);
  hl::type(*k, "TXTLOTE", "AJENO");
  hl::type(*k, "TXTFFAB", "20240201");
  hl::type(*k, "TXTFVEN", "20250228");
  hl::type(*k, "TXTCANTIDAD", "2");
  h.answers.push_back(mb::kYes);
  hl::click(*k, "CMD-SALVAR");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_lot_2024 WHERE lot_lote = 'AJENO'"), "0");
  root().execute("UPDATE movinv_cab_2024 SET empresa = 1 WHERE cab_id = ?", {cab_});
}

TEST_F(EdicionTest, AFailedStatementKeepsTheForm) {
  lkConsultaLote().ano = 2019;
  lkConsultaLote().id = 0;
  auto r = h.open("FrmModLot", "STOCKVIEW.DLL");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  hl::type(*r.form, "TXTLOTE", "Z");
  h.answers.push_back(mb::kYes);
  hl::click(*r.form, "CMD-SALVAR");
  EXPECT_EQ(h.messages.size(), 3u);
  EXPECT_TRUE(r.form->isOpen());
  EXPECT_EQ(r.form->text("TXTLOTE").text(), "Z");
}

}  // namespace
}  // namespace teskal::stockview
