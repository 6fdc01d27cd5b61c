// Serial and lot lines of the purchase capture with their dialogs, and the
// spreadsheet import, on the real tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "stock/compras/frmcompra_lineas_fixture.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

using CompraSeriesLotesTest = CompraLineasTest;

void series(Form& f, std::initializer_list<const char*> lista) {
  int r = 1;
  for (const char* s : lista) ASSERT_TRUE(hl::editCell(f, "TabSeries", r++, 1, s));
}

TEST_F(CompraSeriesLotesTest, ASerialLineKeepsOneSerialPerUnitOrIsNotAdded) {
  auto f = abrir();
  // Given none, the line is not added.
  h.script("FRMSERIES", [](Form& d) { hl::click(d, "CmdCancelar"); });
  linea(*f, "PS", "2", "100");
  EXPECT_EQ(h.messages.back().text, "No se ingresaron Series. Repita el proceso.");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);

  std::vector<std::string> avisos;
  h.script("FRMSERIES", [this, &avisos](Form& d) {
    EXPECT_EQ(d.grid("TabSeries").rows(), 3);
    struct Caso {
      const char *uno, *dos, *anio, *mensaje;
    } casos[] = {
        {"A-1", "", "", "Falta la serie de la fila 2"},
        {"A-1", "A-1", "", "La serie A-1 está repetida"},
        {"A-1", "A-2", "19", "Año Fab. de la fila 1 no es un año válido"},
    };
    for (const Caso& c : casos) {
      hl::editCell(d, "TabSeries", 1, 1, c.uno);
      hl::editCell(d, "TabSeries", 2, 1, c.dos);
      hl::editCell(d, "TabSeries", 1, 6, c.anio);
      hl::click(d, "CmdAceptar");
      avisos.push_back(h.messages.back().text);
      EXPECT_TRUE(d.isOpen());
    }
    hl::editCell(d, "TabSeries", 1, 6, "2024");
    hl::editCell(d, "TabSeries", 1, 2, "Bosch");
    hl::click(d, "CmdAceptar");
  });
  linea(*f, "PS", "2", "100");
  EXPECT_EQ(avisos,
            (std::vector<std::string>{"Falta la serie de la fila 2", "La serie A-1 está repetida",
                                      "Año Fab. de la fila 1 no es un año válido"}));
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(tmp_serie, '/', tmp_marca, '/', tmp_anof) "
                  "ORDER BY tmp_serie) FROM tmp_detalle_ser"),
            "A-1/Bosch/2024,A-2//0");

  // The same serial on another line of the capture is refused.
  h.script("FRMSERIES", [](Form& d) {
    series(d, {"A-2"});
    hl::click(d, "CmdAceptar");
    EXPECT_TRUE(d.isOpen());
    series(d, {"A-3"});
    hl::click(d, "CmdAceptar");
  });
  linea(*f, "PS", "1", "100");
  EXPECT_EQ(h.messages.back().text, "La serie A-2 ya está en otra línea de este comprobante");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 3);

  // A fractional quantity cannot carry serials.
  linea(*f, "PS", "1.5", "100");
  EXPECT_EQ(h.messages.back().text, "No se ingresaron Series. Repita el proceso.");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);

  // A line changed to one unit asks again, its rows showing; removing the
  // line takes its serials with it.
  h.script("FRMSERIES", [](Form& d) {
    EXPECT_EQ(d.grid("TabSeries").textMatrix(1, 1), "A-1");
    hl::click(d, "CmdAceptar");
  });
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  hl::type(*f, "TxtCantidad", "1");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser WHERE tmp_serie LIKE 'A-%'"), 2);
  EXPECT_EQ(f->grid("TABMOV").value(1, 5), Decimal(1));
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(tmp_serie) FROM tmp_detalle_ser"), "A-3");
}

TEST_F(CompraSeriesLotesTest, ALotLineNeedsLotsThatAddUpToItsQuantity) {
  auto f = abrir();
  std::vector<std::string> avisos;
  h.script("FRMLOTES", [this, &avisos](Form& d) {
    struct Caso {
      const char *lote, *prod, *vence, *cantidad, *mensaje;
    } casos[] = {
        {"", "", "", "5", "Falta el lote de la fila 1"},
        {"L1", "2025/02/30", "", "5",
         "La fecha de producción de la fila 1 no es válida (aaaa/mm/dd)"},
        {"L1", "2025/03/01", "20250201", "5", "El lote de la fila 1 vence antes de su producción"},
        {"L1", "", "", "-1", "La cantidad de la fila 1 debe ser un número mayor que cero"},
        {"L1", "", "", "5",
         "La suma de las cantidades de los lotes (7.5) debe ser igual a la cantidad del "
         "producto (10)"},
    };
    hl::editCell(d, "TabLotes", 2, 0, "L2");
    hl::editCell(d, "TabLotes", 2, 3, "2.5");
    for (const Caso& c : casos) {
      hl::editCell(d, "TabLotes", 1, 0, c.lote);
      hl::editCell(d, "TabLotes", 1, 1, c.prod);
      hl::editCell(d, "TabLotes", 1, 2, c.vence);
      hl::editCell(d, "TabLotes", 1, 3, c.cantidad);
      hl::click(d, "CmdAceptar");
      avisos.push_back(h.messages.back().text);
      if (avisos.back() != c.mensaje) ADD_FAILURE() << c.mensaje;
    }
    hl::editCell(d, "TabLotes", 1, 3, "7.5");
    hl::editCell(d, "TabLotes", 1, 2, "2027-01-31");
    hl::click(d, "CmdAceptar");
  });
  linea(*f, "PL", "10", "80");
  EXPECT_EQ(avisos.size(), 5u);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(tmp_lote, '/', IFNULL(tmp_fecven, '-'), '/', "
                  "tmp_cantidad) ORDER BY tmp_lote) FROM tmp_detalle_lot"),
            "L1/2027-01-31/7.5000,L2/-/2.5000");
  // The 5% line has its own VAT row.
  EXPECT_EQ(f->liquidacion().iva, Decimal(40));
}

TEST_F(CompraSeriesLotesTest, ImportEntersTheGoodRowsAndNamesTheBadOnes) {
  auto f = abrir();
  linea(*f, "P1", "1", "100");
  root().execute("INSERT INTO tmpinvimport (usuario, empresa, tmp_cod) VALUES ('otro', 1, 'P1')");
  h.script("FRMIMPOR", [this](Form&) {
    root().execute(
        "INSERT INTO tmpinvimport (usuario, empresa, tmp_cod, tmp_silot, tmp_siser, tmp_codiva, "
        "tmp_can, tmp_bod, tmp_lote, tmp_vence, tmp_vru, tmp_vrt) VALUES "
        "('ana', 1, 'P1', 0, 0, '', 3, 3, '', '', 200, 600), "
        "('ana', 1, 'NOEXISTE', 0, 0, '', 1, 3, '', '', 10, 10), "
        "('ana', 1, 'PL', 1, 0, '05', 4, 3, 'LT-9', '2027/05/31', 50, 200), "
        "('ana', 1, 'PL', 1, 0, '05', 4, 3, 'LT-8', '31/05/2027', 50, 200), "
        "('ana', 1, 'PL', 1, 0, '05', 4, 3, '', '', 50, 200), "
        "('ana', 1, 'P1', 0, 0, '', 0, 3, '', '', 10, 0), "
        "('ana', 1, 'P1', 0, 0, '', 2, 77, '', '', 10, 20), "
        "('ana', 1, 'P1', 0, 0, '09', 2, 3, '', '', 10, 20), "
        "('ana', 1, 'PL', 1, 0, '', 1, 3, 'LT-7', '', 50, 50), "
        "('ana', 1, 'P1', 0, 0, '', -2, 3, '', '', 10, 20), "
        "('ana', 1, 'PL', 1, 0, '05', 4, 3, 'LT-6', '2027.06.30', 50, 200), "
        "('ana', 1, 'P1', 0, 0, '', 1, 3, '', '2024/02/30', 10, 10), "
        "('ana', 1, 'PL', 1, 0, '05', 1, 3, 'LT-5', '2024/13/01', 50, 50)");
  });
  h.standIn("", "FRMIMPOR");
  hl::click(*f, "CMD-IMPORTA");

  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 9);
  EXPECT_EQ(g.textMatrix(2, 1), "P1");
  EXPECT_EQ(g.value(2, 9), Decimal(600));
  // A row without a VAT code goes in without one, whatever the product's.
  EXPECT_EQ(g.textMatrix(2, 7), "");
  EXPECT_EQ(g.value(2, 8), Decimal(0));
  EXPECT_EQ(g.textMatrix(3, 1), "PL");
  EXPECT_EQ(g.textMatrix(3, 7), "05");
  EXPECT_EQ(g.value(3, 8), Decimal(5));
  // A VAT code the company's table lacks goes in as read, at no rate.
  EXPECT_EQ(g.textMatrix(4, 1), "P1");
  EXPECT_EQ(g.textMatrix(4, 7), "09");
  EXPECT_EQ(g.value(4, 8), Decimal(0));
  EXPECT_EQ(g.value(5, 9), Decimal(50));
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(tmp_lote, '/', IFNULL(tmp_fecven, '-'), '/', "
                  "tmp_cantidad) ORDER BY tmp_lote) FROM tmp_detalle_lot"),
            "LT-6/2027-06-30/4.0000,LT-7/-/1.0000,LT-9/2027-05-31/4.0000");
  // A negative quantity is the line-adding procedure's: it takes the
  // quantity without its sign.
  EXPECT_EQ(g.textMatrix(6, 1), "P1");
  EXPECT_EQ(g.value(6, 5), Decimal(2));
  EXPECT_EQ(f->liquidacion().subtotal, Decimal(100 + 600 + 200 + 20 + 50 + 20 + 200 + 10));
  // An expiry in the ten-character layout is its eight digits as read: a
  // line without lots goes in whatever they say, a lot whose day no
  // calendar has is refused by the line's own lot step, in its words.
  EXPECT_EQ(g.textMatrix(8, 1), "P1");
  EXPECT_NE(
      std::find_if(h.messages.begin(), h.messages.end(),
                   [](const auto& m) { return m.text.find("Adiciona Lote") != std::string::npos; }),
      h.messages.end());
  const std::string& aviso = h.messages.back().text;
  EXPECT_EQ(h.messages.back().title, "Teskal - Importar Registros");
  EXPECT_EQ(aviso.substr(0, aviso.find('\n')), "Revise estas filas:");
  for (const char* parte :
       {"Fila 2: NOEXISTE", "Fila 4: la fecha de vencimiento \"31/05/2027\" no es válida",
        "Fila 5: el producto PL controla lotes y no trae lote",
        "Fila 7: la bodega 77 no existe o no está autorizado a su uso"})
    EXPECT_NE(aviso.find(parte), std::string::npos) << parte;
  for (const char* fila : {"Fila 8", "Fila 10", "Fila 12", "Fila 13"})
    EXPECT_EQ(aviso.find(fila), std::string::npos) << fila;
  // The row of no quantity is the line-adding procedure's to refuse, in its
  // own words; the closing message does not name it again.
  EXPECT_EQ(aviso.find("Fila 6"), std::string::npos);
  EXPECT_NE(std::find_if(
                h.messages.begin(), h.messages.end(),
                [](const auto& m) { return m.text == "Faltan datos para completar la operación"; }),
            h.messages.end());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmpinvimport WHERE usuario = 'ana'"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmpinvimport WHERE usuario = 'otro'"), 1);

  // An import that leaves no rows adds nothing and says nothing.
  const auto avisos = h.messages.size();
  hl::click(*f, "CMD-IMPORTA");
  EXPECT_EQ(g.rows(), 9);
  EXPECT_EQ(h.messages.size(), avisos);
}

}  // namespace
}  // namespace teskal::stock
