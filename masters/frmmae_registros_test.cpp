// The masters browser opening record forms: what it sends in VARIABLES-A-ENVIAR,
// and the rows it adds or rewrites from their answer.
#include <gtest/gtest.h>

#include "masters/frmmae_fixture.h"

namespace teskal::masters::testing {
namespace {

using Filas = std::vector<std::string>;

// The record sent is 25 characters: the mode in one, the code padded with blanks to 20, and the
// row in four digits. With "E", "12345" and "2345" it is E, 12345, 15 blanks, 2345.
std::string enviado(const char* modo, const std::string& codigo, const char* fila) {
  return std::string(modo) + records::Text<20>(codigo).str() + fila;
}

TEST_F(FrmmaeTest, AThirdPartyIsEditedAndAddedByItsEditedNumber) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton3");
  hl::chooseIndex(*f, "CBO-CAT", 0);  // Todos: 123456789, 800197268, 900000001
  // The code comes back with its commas and leading blanks. aplicarResultado keeps only its
  // digits, 123456789, which match column 1 of row 1, and rewrites the name in column 0.
  ficha("PARTYFORM", "LUIS ZAPATA", "         123,456,789", "E");
  hl::clickCell(*f, "TAB-MAE", 1, 0);
  hl::click(*f, "AMCButton7");
  ASSERT_EQ(enviados.size(), 1u);
  EXPECT_EQ(enviados[0], "E         123,456,7890001");
  EXPECT_EQ(h.shown.back().library, "PARTYFORM");
  EXPECT_EQ(filas(*f)[0], "LUIS ZAPATA|123456789");
  EXPECT_EQ(variablesExternas().resultado, "") << "applied once";

  ficha("PARTYFORM", "NUEVO TERCERO SAS", "          90,123,456", "S");
  hl::click(*f, "AMCButton6");
  // adicionar blanks the code and zeroes the row, so nothing of the third party just edited
  // travels with the new record.
  EXPECT_EQ(enviados[1], enviado("N", "", "0000"));
  EXPECT_EQ(filas(*f).back(), "NUEVO TERCERO SAS|90123456");
  EXPECT_EQ(f->label("TxtRegistros").caption(), "3") << "the count stays as listed";

  // Another called form closing (nothing saved there) adds nothing again.
  hl::click(*f, "AMCButton6");
  // Three rows listed and one added make 4. This second Add has no ficha queued and records
  // nothing in enviados, so the typed number below is at index 2.
  EXPECT_EQ(filas(*f).size(), 4u);
  EXPECT_EQ(f->label("TxtRegistros").caption(), "3");

  // The typed number: blanks dropped, right-aligned.
  ficha("PARTYFORM");
  hl::type(*f, "TXT-CODAB", "  12 34");
  hl::click(*f, "CMD-CODAB");
  EXPECT_EQ(enviados[2], enviado("E", std::string(16, ' ') + "1234", "0000"));
  EXPECT_EQ(f->text("TXT-CODAB").text(), "");
  ficha("PARTYFORM");
  // A code that fills all 20 characters has no blanks to drop and is sent as typed, letters
  // included.
  hl::type(*f, "TXT-CODAB", "ABCDEFGHIJKLMNOPQRST");
  hl::click(*f, "CMD-CODAB");
  EXPECT_EQ(enviados[3], enviado("E", "ABCDEFGHIJKLMNOPQRST", "0000"));
}

TEST_F(FrmmaeTest, AWarehouseIsSentAsNineDigitsByEveryRoad) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton12");  // 7, 12
  // One ficha for each opening below: the button, the menu, the double click and the typed code.
  for (int i = 0; i < 4; ++i) ficha("FRMMAEBOD");
  hl::clickCell(*f, "TAB-MAE", 1, 1);
  hl::click(*f, "AMCButton7");
  hl::menu(*f, "MNU-ABRIR");
  hl::dblClickCell(*f, "TAB-MAE", 1, 0);
  // Right-aligned in 20 characters, the 7 is last. abrirCodigo takes the nine characters from
  // position 12 and turns their blanks into zeros, giving 000000007. No grid row was chosen, so
  // the row field is 0000.
  hl::type(*f, "TXT-CODAB", " 7");
  hl::click(*f, "CMD-CODAB");
  const Filas esperados{enviado("E", "000000007", "0001"), enviado("E", "000000007", "0001"),
                        enviado("E", "000000007", "0001"), enviado("E", "000000007", "0000")};
  EXPECT_EQ(enviados, esperados);
}

TEST_F(FrmmaeTest, TheRowFieldCarriesTheLastFourDigitsOfTheRow) {
  // The recursion below runs to 12345, so the session's limit has to be above that for every zone
  // to be inserted.
  root().execute("SET SESSION max_recursive_iterations = 20000");
  // LPAD gives codes of equal width, 00001 to 12345, whose text order is their number order. Row n
  // of the grid is therefore zone n, which the checks on rows 2345 and 12345 rely on.
  root().execute(
      "INSERT INTO mae_zonas (empresa, cod, nombre) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
      "SELECT i + 1 FROM n WHERE i < 12345) SELECT 1, LPAD(i, 5, '0'), CONCAT('ZONA ', i) FROM n");
  auto f = abrir();
  hl::click(*f, "AMCButton13");
  ASSERT_EQ(f->grid("TAB-MAE").rows(), 12346);
  ficha("FRMMAEZON", "ZONA CAMBIADA", "12345", "E");
  ficha("FRMMAEZON");
  hl::clickCell(*f, "TAB-MAE", 12345, 0);
  hl::click(*f, "AMCButton7");
  EXPECT_EQ(enviados[0], enviado("E", "12345", "2345"));
  // The answer names row 2345, which shows another code: the row is found by
  // the code returned, and row 2345 keeps its name.
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(12345, 1), "ZONA CAMBIADA");
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(2345, 1), "ZONA 2345");
  // Add after an Edit sends a new record's row, "0000".
  hl::click(*f, "AMCButton6");
  EXPECT_EQ(enviados[1], enviado("N", "", "0000"));
}

TEST_F(FrmmaeTest, TheMastersFormsAnswerWithTheirCodeOnePositionLater) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton4");  // BOG, MED
  ficha("FRMMAESUC", "CALI", "CAL", "S");
  hl::menu(*f, "MNU-NUEVO");
  EXPECT_EQ(filas(*f), (Filas{"BOG|BOGOTA", "MED|MEDELLIN", "CAL|CALI"}));
  // A typed code answers row "0000": the grid is not changed.
  ficha("FRMMAESUC", "MEDELLIN CENTRO", "MED", "E");
  // Kept before the call because applying an edit to a row also selects that row. With row 0
  // aplicarResultado returns before it looks for the code, so MED keeps its name although it is
  // listed.
  const int actual = f->grid("TAB-MAE").row();
  hl::type(*f, "TXT-CODAB", "MED");
  hl::click(*f, "CMD-CODAB");
  EXPECT_EQ(enviados[1], enviado("E", "MED", "0000"));
  EXPECT_EQ(filas(*f), (Filas{"BOG|BOGOTA", "MED|MEDELLIN", "CAL|CALI"}));
  EXPECT_EQ(f->grid("TAB-MAE").row(), actual);
  // An account code goes as shown, blanks included.
  hl::click(*f, "AMCButton1");
  ficha("FRMMAEPUC");
  hl::clickCell(*f, "TAB-MAE", 4, 0);
  hl::click(*f, "AMCButton7");
  EXPECT_EQ(enviados[2], enviado("E", "1 1 05 05", "0004"));
}

TEST_F(FrmmaeTest, NothingOpensWithoutARowACodeOrATypedCategory) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton4");
  // With no row selected editar returns before it fills DATOS-ENVIO.
  hl::click(*f, "AMCButton7");  // no row chosen
  EXPECT_EQ(h.count("FRMMAESUC"), 0);
  // A blank typed code is told, a warehouse's too: it is not zero-filled into
  // warehouse 0.
  struct Caso {
    const char* boton;
    const char* formulario;
  };
  // The two categories take different paths in abrirCodigo: a branch's code is tested as typed, a
  // warehouse's is right-aligned first and zero-filled only when it is not blank.
  for (const Caso& c : {Caso{"AMCButton4", "FRMMAESUC"}, Caso{"AMCButton12", "FRMMAEBOD"}}) {
    SCOPED_TRACE(c.formulario);
    h.messages.clear();
    hl::click(*f, c.boton);
    hl::type(*f, "TXT-CODAB", "   ");
    hl::click(*f, "CMD-CODAB");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "El valor a buscar debe ser diferente de 0 y diferente de espacios");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida código a buscar");
    EXPECT_EQ(h.messages[0].style, 16);
    // The box is emptied before the blank test, so a refused code does not stay in it.
    EXPECT_EQ(f->text("TXT-CODAB").text(), "");
    EXPECT_EQ(h.count(c.formulario), 0);
  }
  // EA is not blank, so it passes abrirCodigo's test, but llamarRegistro returns in silence for a
  // category that opens nothing by typed code. The one message counted below is still the
  // warehouse's from the loop.
  hl::click(*f, "AMCButton9");
  hl::type(*f, "TXT-CODAB", "EA");
  hl::click(*f, "CMD-CODAB");
  EXPECT_EQ(f->text("TXT-CODAB").text(), "");
  EXPECT_EQ(h.count("FRMMAECOMI"), 0);
  EXPECT_EQ(h.messages.size(), 1u);
}

TEST_F(FrmmaeTest, AFormNotBuiltYetIsToldAndChangesNothing) {
  datos();
  forms::unregisterForm("MASTERDESK", "FRMMAESUC");
  auto f = abrir();
  hl::click(*f, "AMCButton4");
  // A recognisable answer with a pending "S". llamarRegistro blanks the flag before the call and
  // must put the whole area back when the form does not open, and that old "S" must not add a row
  // either.
  variablesExternas().assign(std::string(82, 'x') + "S0000");
  hl::click(*f, "AMCButton6");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Esta opción aún no está disponible en esta versión.\n", 0),
            0u);
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Abrir Módulo");
  EXPECT_EQ(variablesExternas().str(), std::string(82, 'x') + "S0000");
  EXPECT_EQ(filas(*f).size(), 2u);
}

TEST_F(FrmmaeTest, TheStandardChartListsTheAccountsAgainOnReturn) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton1");  // the chart's button brings the standard chart's
  h.script("FRMPUCLEG", [&](forms::Form&) {
    // The category is "L " only while the standard chart is open. pucEstandar itself restores "P "
    // just when the opening fails; after a good one the return to the browser does it.
    EXPECT_EQ(f->categoriaActual(), "L ");
    EXPECT_EQ(linkagePucAno().ano.str(), std::to_string(anoActual()));
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom) VALUES (1, ?, "
        "'12000000000000000000', '11000000000000000000', 'INVERSIONES')",
        {anoActual()});
    // An "S" answer is left behind on purpose. The 5 rows expected below are the 4 accounts and
    // the one just inserted, so this answer must not add a row of its own.
    ResultadoRegistro(variablesExternas(), ResultadoRegistro::Forma::Maestro)
        .escribir("NADA", "X", "S", "0000");
  });
  hl::click(*f, "CMD-PUCLEG");
  EXPECT_EQ(f->categoriaActual(), "P ");
  EXPECT_EQ(filas(*f).size(), 5u);
  EXPECT_EQ(filas(*f).back(), "1 2| INVERSIONES");
}

TEST_F(FrmmaeTest, SpecialCategoriesKeepTheHeaderRowAndOpenTheirForms) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton18");
  EXPECT_EQ(f->categoriaActual(), "V ");
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
  ficha("FRMMAEIVA");
  ficha("FRMMAEIVA");
  ficha("FRMMAEIVA");
  hl::click(*f, "AMCButton6");
  hl::menu(*f, "MNU-NUEVO");
  hl::type(*f, "TXT-CODAB", "19");
  hl::click(*f, "CMD-CODAB");
  EXPECT_EQ(enviados, (Filas{enviado("N", "", "0000"), enviado("N", "", "0000"),
                             enviado("E", "19", "0000")}));
  ficha("FRMMAETRIBUTO");
  hl::click(*f, "AMCButton30");
  hl::menu(*f, "MNU-NUEVO");
  EXPECT_EQ(h.count("FRMMAETRIBUTO"), 1);
  // Tools entries whose forms come later say so.
  hl::click(*f, "AMCButton17");
  hl::menu(*f, "MnuMargen");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Abrir Módulo");
}

TEST_F(FrmmaeTest, TheChartCopyEntriesSayWhatToCopyFromTheYearShown) {
  datos();
  h.standIn("MASTERDESK", "FRMCOPPUC");
  auto f = abrir();
  hl::click(*f, "AMCButton1");  // the chart's button brings its Tools entries
  // No Enter follows, so the chart is not listed again: the copy entries have to take 2023 from
  // the box itself.
  hl::type(*f, "TXT-ANO", "2023");
  std::vector<std::string> pedidos;
  for (int i = 0; i < 2; ++i)
    h.script("FRMCOPPUC", [&](forms::Form&) {
      pedidos.push_back(linkageCopiaPuc().modo.str() + linkageAnoPuc().ano.str());
    });
  hl::menu(*f, "mnuCopPuc");
  hl::menu(*f, "MnuCopParam");
  EXPECT_EQ(pedidos, (std::vector<std::string>{"cpc2023", "cpp2023"}));
}

}  // namespace
}  // namespace teskal::masters::testing
