// The stock card on the fixture's stock: each kind of product with cancelled
// and "Retorno" documents, the running balance against the quantities, the
// counterpart texts, a year without tables, and F3 with the refill.
#include "stockview/frmkardex.h"

#include <gtest/gtest.h>

#include "stockview/stockview_fixture.h"

namespace teskal::stockview {
namespace {

class KardexTest : public StockViewTest {
 protected:
  std::shared_ptr<Form> tarjeta(const char* producto, int bodega = 1, int ano = 2024) {
    lkKardex().bodega = bodega;
    lkKardex().producto = producto;
    lkKardex().nombre = std::string("Nombre de ") + producto;
    lkKardex().ano = ano;
    auto r = h.open("FrmKardex", "STOCKVIEW.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Type, date, quantity, unit cost, total, balance, lot, expiry.
  static std::string movimiento(const Grid& g, int r) {
    return fila(g, r, 0, 0) + "|" + fila(g, r, 2, 2) + "|" + fila(g, r, 4, 9);
  }
};

TEST_F(KardexTest, EveryKindOfProductCountsEachLineOnce) {
  struct {
    const char* producto;
    std::vector<const char*> filas;
    const char* totales;  // quantity, cost, average
    const char* cabecera;
  } casos[] = {
      {"P-001",
       {"EA|2024/01/10|10.000|100.00|1,000.00|10.000||", "SA|2024/02/01|0.000|0.00|0.00|10.000||",
        "FV|2024/02/01|-3.000|100.00|-300.00|7.000||", "FV|2024/03/01|1.000|100.00|100.00|8.000||",
        "EA|2024/07/01|4.000|100.00|400.00|12.000||"},
       "12.000|1,200.000|100.000",
       "Lote|Vence"},
      {"L-001",
       {"EA|2024/01/05|4.000|100.00|400.00|4.000|A|20250131",
        "EA|2024/01/05|6.000|100.00|600.00|10.000|B|20250331",
        "SA|2024/02/05|-3.000|100.00|-300.00|7.000|A|20250131",
        "SA|2024/02/06|-1.000|100.00|-100.00|6.000|B|20250331",
        "EA|2024/02/07|2.000|100.00|200.00|8.000||20240207",
        "EA|2024/08/01|5.000|100.00|500.00|13.000|C|20250630"},
       "13.000|1,300.000|100.000",
       "Lote|Vence"},
      {"S-001",
       {"EA|2024/01/02|1.000|3,000.00|3,000.00|1.000|S1|M1",
        "EA|2024/01/02|1.000|3,000.00|3,000.00|2.000|S2|M2",
        "EA|2024/01/02|1.000|3,000.00|3,000.00|3.000|S3|M3",
        "SA|2024/02/02|-1.000|3,000.00|-3,000.00|2.000|S1|M1",
        "EA|2024/03/02|1.000|3,000.00|3,000.00|3.000|S1|M1b",
        "EA|2024/04/02|2.000|3,000.00|6,000.00|5.000||",
        "SA|2024/07/02|-1.000|3,000.00|-3,000.00|4.000|S2|M2"},
       "4.000|12,000.000|3,000.000",
       "Serie|Motor"},
      {"LS-001",
       {"EA|2024/01/03|1.000|10.00|10.00|1.000|X|20250531",
        "EA|2024/01/03|1.000|10.00|10.00|2.000|X|20250531",
        "EA|2024/01/04|1.000|10.00|10.00|3.000|Y|20250531",
        "EA|2024/01/04|1.000|10.00|10.00|4.000|Z|20250630",
        "EA|2024/01/04|0.000|10.00|0.00|4.000|B3|E3", "EA|2024/01/04|0.000|10.00|0.00|4.000|B4|E4"},
       "4.000|40.000|10.000",
       "Lote|Vence"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.producto);
    auto f = tarjeta(k.producto);
    EXPECT_EQ(f->caption(), "Tarjeta Kárdex del Producto");
    EXPECT_EQ(f->label("TxtCodProd").caption(), records::Text<20>(k.producto).str());
    const auto& g = f->grid("VSFlexkd");
    EXPECT_EQ(g.selectionMode(), forms::Grid::SelectionMode::Free);
    ASSERT_EQ(g.rows(), static_cast<int>(k.filas.size()) + 1);
    EXPECT_EQ(fila(g, 0, 8, 9), k.cabecera);
    Decimal suma;
    for (int r = 1; r < g.rows(); ++r) {
      EXPECT_EQ(movimiento(g, r), k.filas[r - 1]) << r;
      suma += g.value(r, 4);
      EXPECT_EQ(g.value(r, 7), suma) << r;
    }
    // The card's balance is what the year's lines in force hold.
    EXPECT_EQ(suma.toString(),
              valor(std::string("SELECT TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM "
                                "SUM(d.det_cantidad))) FROM movinv_det_2024 d JOIN "
                                "movinv_cab_2024 c USING (cab_id) JOIN mae_comprobantes t ON "
                                "t.com_cod = c.cab_tip AND t.com_inv + t.com_fac > 0 WHERE "
                                "c.cab_estado <> 'Anulado' AND d.det_bod = 1 AND d.det_cod = '") +
                    k.producto + "'"));
    EXPECT_EQ(f->label("TxtCanti").caption() + "|" + f->label("TxtCostoT").caption() + "|" +
                  f->label("TxtCostoP").caption(),
              k.totales);
    hl::closeBox(*f);
  }
  EXPECT_TRUE(h.messages.empty());
}

// The cancelled issue keeps its row with the comment as the user sees it;
// invoices name the third party, transfers the generating warehouse.
TEST_F(KardexTest, CancelledDocumentsAndCounterparts) {
  auto f = tarjeta("P-001");
  const auto& g = f->grid("VSFlexkd");
  EXPECT_EQ(g.textMatrix(2, 13), "*** anulado ***");
  EXPECT_EQ(g.textMatrix(1, 13), "Doc EA1");
  EXPECT_EQ(g.textMatrix(1, 3), "");
  EXPECT_EQ(g.textMatrix(3, 3),
            std::string("Distribuidora del Norte") + std::string(57, ' ') + "(      800100200)");
  EXPECT_EQ(g.textMatrix(2, 3), std::string(80, ' ') + "(              0)");
  hl::closeBox(*f);
  f = tarjeta("P-001", 7);
  EXPECT_EQ(f->grid("VSFlexkd").textMatrix(1, 3), "BODEGA NORTE" + std::string(38, ' ') + "(0002)");
}

// No movement gives an empty card silently; a year without its tables is a
// failure of the fill, reported with the database-error message.
TEST_F(KardexTest, NoMovementsOrNoTablesGiveAnEmptyCard) {
  for (const auto& [producto, ano] : {std::pair{"P-002", 2024}, {"P-001", 2019}}) {
    SCOPED_TRACE(ano);
    h.messages.clear();
    auto f = tarjeta(producto, 1, ano);
    EXPECT_EQ(f->grid("VSFlexkd").rows(), 1);
    // A failed fill leaves the totals unwritten.
    const std::string cero = ano == 2024 ? "0.000" : "";
    EXPECT_EQ(f->label("TxtCanti").caption(), cero);
    EXPECT_EQ(f->label("TxtCostoP").caption(), cero);
    // Neither flag is known: F3 opens nothing.
    hl::press(*f, vk::kF3);
    EXPECT_EQ(h.count("FrmModLot") + h.count("FrmModSer"), 0);
    if (ano == 2024) {
      EXPECT_TRUE(h.messages.empty());
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
      EXPECT_NE(h.messages[0].text.find("Se generó error en el Método"), std::string::npos);
    }
  }
}

// A connection that does not open is reported and leaves the card open and
// empty, still loading: selecting a row keeps nothing.
TEST_F(KardexTest, AConnectionThatDoesNotOpenLeavesTheCardOpenAndEmpty) {
  conexionAdo().texto = "Server=127.0.0.1;Port=1;Database=nada;Uid=nadie;Pwd=x;";
  h.messages.clear();
  auto f = tarjeta("P-001");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("VSFlexkd").rows(), 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
}

// The card from the query form, for the selected warehouse and the cut-off
// year; F3 passes the selected row's ids to the edit form of the product and
// the card is filled again after it closes, whatever happened there.
TEST_F(KardexTest, FromTheQueryAndF3WithRefill) {
  grant(usuario_, "op", "C", "5");
  auto q = abrir();
  entrar(*q, "TxtId", "7700003");
  hl::clickCell(*q, "VsfSaldo", 1, 1);
  long long lotB =
      std::stoll(valor("SELECT lot_id FROM movinv_lot_2024 WHERE lot_lote = 'B' "
                       "AND lot_cantidad = 6"));
  h.script("FrmKardex", [&](Form& f) {
    EXPECT_EQ(lkKardex().bodega.str(), "0001");
    EXPECT_EQ(lkKardex().producto.trimmed(), "L-001");
    EXPECT_EQ(lkKardex().nombre.trimmed(), "PINTURA");
    EXPECT_EQ(lkKardex().ano.str(), "2024");
    const auto& g = f.grid("VSFlexkd");
    ASSERT_EQ(g.rows(), 7);
    h.standIn("", "FrmModSer");
    h.script("FrmModLot", [&](Form&) {
      EXPECT_EQ(lkConsultaLote().ano.str(), "2024");
      EXPECT_EQ(lkConsultaLote().id.value(), static_cast<unsigned long long>(lotB));
      EXPECT_EQ(lkConsultaLote().det.value(), g.value(2, 10).toInt64());
      EXPECT_EQ(lkConsultaLote().cab.value(), g.value(2, 14).toInt64());
      // Changed behind the card: the refill shows it.
      root().execute("UPDATE movinv_lot_2024 SET lot_cantidad = 5 WHERE lot_id = ?", {lotB});
    });
    hl::clickCell(f, "VSFlexkd", 2, 0);
    hl::press(f, vk::kF3);
    EXPECT_EQ(h.count("FrmModSer"), 0);
    EXPECT_EQ(f.grid("VSFlexkd").displayText(2, 4), "5.000");
    EXPECT_EQ(f.label("TxtCanti").caption(), "12.000");
  });
  hl::press(*q, vk::kF5);
  EXPECT_EQ(h.count("FrmKardex"), 1);
  EXPECT_EQ(h.count("FrmModLot"), 1);
  EXPECT_TRUE(h.messages.empty());
}

// A serial-controlled line without serial rows: F3 opens the serial edit
// empty for that line, and the serial saved there shows on the refilled
// card, the line now counted by its one serial row.
TEST_F(KardexTest, F3AddsASerialToALineWithoutOne) {
  auto f = tarjeta("S-001");
  const auto& g = f->grid("VSFlexkd");
  ASSERT_EQ(g.displayText(6, 4), "2.000");
  const long long det = g.value(6, 10).toInt64();
  h.script("FrmModSer", [&](Form& m) {
    EXPECT_EQ(lkConsultaSerie().id.value(), 0u);
    EXPECT_EQ(lkConsultaSerie().det.value(), static_cast<unsigned long long>(det));
    EXPECT_EQ(m.text("TXTSERIE").text(), "");
    hl::type(m, "TXTSERIE", "S9");
    hl::type(m, "TXTMOTOR", "M9");
    h.answers.push_back(mb::kYes);
    hl::click(m, "CMD-SALVAR");
  });
  hl::clickCell(*f, "VSFlexkd", 6, 0);
  hl::press(*f, vk::kF3);
  EXPECT_EQ(h.count("FrmModSer"), 1);
  EXPECT_EQ(movimiento(g, 6), "EA|2024/04/02|1.000|3,000.00|3,000.00|4.000|S9|M9");
  EXPECT_EQ(f->label("TxtCanti").caption(), "3.000");
  EXPECT_EQ(h.messages.size(), 1u);
}

}  // namespace
}  // namespace teskal::stockview
