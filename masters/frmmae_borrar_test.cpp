// Deleting the selected record from the masters browser.
#include <gtest/gtest.h>

#include "masters/frmmae_fixture.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/headless/setup.h"

namespace teskal::masters::testing {
namespace {

using Filas = std::vector<std::string>;

// Rows here are grid rows: row 0 is the heading, so grid row 1 is the first entry of filas().
class FrmmaeBorrar : public FrmmaeTest {
 protected:
  // Reads the first column of the first row, so the query must yield one, as COUNT(*) does even
  // when nothing matches.
  long long cuenta(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.field(std::size_t{0}).int64();
  }
  // Deletes grid row `fila` of the category, answering the question.
  void borrar(FRMMAE& f, int fila, int respuesta = forms::mb::kYes) {
    // The click makes the row current; the delete takes its record from the grid's current row.
    hl::clickCell(f, "TAB-MAE", fila, 0);
    // Queued before the button is pressed, because the question opens and is answered inside that
    // click.
    h.answers.push_back(respuesta);
    hl::click(f, "AMCButton8");
  }
};

TEST_F(FrmmaeBorrar, EachKeyShapeDeletesItsRecordAndRow) {
  datos();
  // The doubled quote is SQL for the code AB'C, a key that would break a statement built by
  // pasting it in.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'AB''C', 'CITA')");
  auto f = abrir();

  hl::click(*f, "AMCButton17");
  // Index 0 is the blank family, which lists every product of the company; the form itself starts
  // on the first family.
  hl::chooseIndex(*f, "CBO-CAT", 0);  // P1, P2, P3, AB'C
  ASSERT_EQ(filas(*f).front(), "AB'C|CITA");
  borrar(*f, 1);
  EXPECT_EQ(h.messages.back().text, "Está seguro de Borrar el registro ?");
  EXPECT_EQ(h.messages.back().title, "Teskal - Eliminar Registro");
  // 36 is the question icon (32) plus the Yes/No buttons (4).
  EXPECT_EQ(h.messages.back().style, 36);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1"), 3);
  // Company 2 keeps its product, since the delete is limited to the form's company.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_productos WHERE empresa = 2"), 1);
  EXPECT_EQ(filas(*f).front(), "P1|ARROZ");

  hl::click(*f, "AMCButton12");  // 7, 12
  borrar(*f, 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_bodegas WHERE cod = 7"), 0);
  EXPECT_EQ(filas(*f), (Filas{"12|BODEGA DOCE"}));

  hl::click(*f, "AMCButton1");
  // The account's key loses its blanks and is filled with zeros to 20 characters: "1 1 05 05"
  // becomes 110505 and then 14 zeros.
  borrar(*f, 4);  // 1 1 05 05 of this year
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_puc WHERE puc_cod = '11050500000000000000'"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_puc WHERE empresa = 1"), 4);

  hl::click(*f, "AMCButton10");  // FV, NC, ND
  // Answering No returns before the row is even read, so all three vouchers stay.
  borrar(*f, 1, forms::mb::kNo);
  EXPECT_EQ(filas(*f).size(), 3u);
  borrar(*f, 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_comprobantes WHERE com_cod = 'FV'"), 0);
  EXPECT_EQ(filas(*f), (Filas{"NC|NOTA CREDITO", "ND|NOTA DEBITO"}));

  // Already gone: its row goes too.
  root().execute("DELETE FROM mae_comprobantes WHERE com_cod = 'NC'");
  borrar(*f, 1);
  EXPECT_EQ(filas(*f), (Filas{"ND|NOTA DEBITO"}));

  // By the Delete key and the menu, as by the button.
  hl::click(*f, "AMCButton4");  // BOG, MED
  // Clicked once for both deletes: the second relies on the grid still having a current record row
  // after the first is removed.
  hl::clickCell(*f, "TAB-MAE", 1, 0);
  hl::focus(*f, "TAB-MAE");
  h.answers.push_back(forms::mb::kYes);
  hl::keyUp(*f, forms::vk::kDelete);
  h.answers.push_back(forms::mb::kYes);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1"), 0);
  // Only the heading row is left.
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
  EXPECT_EQ(f->label("TxtRegistros").caption(), "2") << "the count stays as listed";
}

TEST_F(FrmmaeBorrar, AThirdPartyGoesWithItsLinks) {
  datos();
  auto f = abrir();
  hl::click(*f, "AMCButton3");
  hl::chooseIndex(*f, "CBO-CAT", 0);  // 123456789, 800197268, 900000001
  borrar(*f, 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 123456789"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 123456789"), 0);
  // The links of the other third parties stay.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tervinculo"), 2);
  EXPECT_EQ(filas(*f).front(), "ALMACENES SA|800197268");
}

// A third party is held by movements of any company, a product only by those of its own, and a
// database error also leaves the row in place.
TEST_F(FrmmaeBorrar, AMasterInUseOrARefusedDeleteKeepsItsRow) {
  datos();
  // The year's movement tables must exist before the inserts below.
  root().execute("CALL sp_crear_tablas_anio(?)", {anoActual()});
  root().execute(data::substituteYear(
      "INSERT INTO movinv_cab_YYYY (empresa, cab_tip, cab_fec, cab_nit) VALUES (2, 'FX', "
      "CURDATE(), 800197268)",
      anoActual()));
  // LAST_INSERT_ID() ties the line to the header just inserted, so each pair must run in this
  // order on one connection.
  root().execute(data::substituteYear(
      "INSERT INTO movinv_det_YYYY (cab_id, det_cod, det_bod) VALUES (LAST_INSERT_ID(), 'P1', 7)",
      anoActual()));
  // This header names no third party, so it holds only the product on its line.
  root().execute(data::substituteYear(
      "INSERT INTO movinv_cab_YYYY (empresa, cab_tip, cab_fec) VALUES (1, 'EA', CURDATE())",
      anoActual()));
  root().execute(data::substituteYear(
      "INSERT INTO movinv_det_YYYY (cab_id, det_cod, det_bod) VALUES (LAST_INSERT_ID(), 'P3', 12)",
      anoActual()));
  auto f = abrir();

  hl::click(*f, "AMCButton3");
  hl::chooseIndex(*f, "CBO-CAT", 0);
  borrar(*f, 2);  // 800197268, in a document of company 2
  EXPECT_EQ(h.messages.back().text,
            "El tercero no se puede borrar: tiene movimientos en alguna compañía.");
  EXPECT_EQ(h.messages.back().style, 16);
  EXPECT_EQ(filas(*f).size(), 3u);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 800197268"), 1);

  // Choosing the category selects its first family, so P2 is not in this list.
  hl::click(*f, "AMCButton17");  // ALIMENTOS: P1, P3 (P3 moved by company 1)
  borrar(*f, 2);
  EXPECT_EQ(h.messages.back().text,
            "El registro no se puede borrar: tiene movimientos en la compañía.");
  EXPECT_EQ(filas(*f).size(), 2u);
  borrar(*f, 1);  // P1 moved by company 2 only
  EXPECT_EQ(filas(*f), (Filas{"P3|ACEITE"}));

  // The trigger makes the server refuse the delete, which takes the form through its DbError path.
  root().execute(
      "CREATE TRIGGER tr_zona_fija BEFORE DELETE ON mae_zonas FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zona protegida'");
  hl::click(*f, "AMCButton13");
  borrar(*f, 1);
  root().execute("DROP TRIGGER tr_zona_fija");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  // Only the start is compared; rfind from position 0 answers 0 when the text begins with it.
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método Borra Registro", 0), 0u)
      << h.messages.back().text;
  EXPECT_EQ(filas(*f), (Filas{"NTE|NORTE"}));
}

TEST_F(FrmmaeBorrar, ACategoryWithoutADeleteAsksNothing) {
  linkageEmpresa().tipo = "Lumbrasca";
  auto f = abrir();
  hl::click(*f, "AMCButton20");
  hl::setup::rows(f->grid("TAB-MAE"), 2);  // a row, as its list will give
  hl::clickCell(*f, "TAB-MAE", 1, 0);
  // No answer is queued, because the handler returns before its question when the category has no
  // delete.
  hl::click(*f, "AMCButton8");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 2);
}

}  // namespace
}  // namespace teskal::masters::testing
