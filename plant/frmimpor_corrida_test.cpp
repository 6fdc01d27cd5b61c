// The import run with a stand-in for the documents of a row: the
// warehouses and voucher types it asks for first, each coded row in a unit
// of its own, a refused or failed row rolled back and listed while the
// others commit, and the closing list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plant/frmimpor.h"
#include "plant/frmimpor_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;
using Textos = std::vector<std::string>;

class ImportacionPlantaCorridaTest : public testing::ImportacionTest {
 protected:
  // The stand-in: checks the product as the documents will and marks the
  // remission imported, as the documents of the row end.
  void comoDocumentos() {
    FRMIMPOR::documentosDePrueba([this](FRMIMPOR& f, int fila) {
      llamadas_.push_back(fila);
      const auto& m = f.columnas();
      const auto a = f.VALIDA_ARTICULO(f.celda(fila, m.codigo));
      EXPECT_EQ(f.filaActual(), fila);
      EXPECT_EQ(f.bodegaTerminado(), 10);
      EXPECT_EQ(f.bodegaMaterias(), 7);
      EXPECT_EQ(a.cuentas.puc_inv.trimmed(), "14300501");
      f.conexion().execute("INSERT INTO movinv_fab_importa (empresa, num) VALUES (1, LEFT(?, 20))",
                           {f.celda(fila, m.remision)});
    });
  }

  // Made here rather than by the library, so that it runs the stand-in.
  std::shared_ptr<Form> abrir() {
    auto f = h.open<FRMIMPOR>();
    f->setLibrary("PLANTDESK");
    return f;
  }
  std::shared_ptr<Form> leido() {
    auto f = abrir();
    leer(*f, escribir(libro()));
    EXPECT_TRUE(h.messages.empty());
    return f;
  }
  static void bodegas(Form& f) {
    hl::choose(f, "cbobode", "0010 | CONCRETOS DESPACHADOS");
    hl::choose(f, "cbobods", "0007 | PLANTA NORTE");
  }
  Textos marcadas() {
    Textos r;
    for (data::Recordset rs(root(),
                            "SELECT num FROM movinv_fab_importa WHERE empresa = 1 AND num NOT IN "
                            "('R-0002', LEFT(?, 20)) ORDER BY num",
                            {std::string(kMarcada)});
         !rs.eof(); rs.moveNext())
      r.push_back(rs["num"].str());
    return r;
  }

  std::vector<int> llamadas_;
};

TEST_F(ImportacionPlantaCorridaTest, AnEmptyGridStartsNothing) {
  comoDocumentos();
  auto f = abrir();
  // Before any reading the grid holds its header alone: a click does
  // nothing and leaves the button as it was.
  ASSERT_TRUE(f->button("CMD-SALVAR").enabled());
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  hl::click(*f, "CMD-EXCEL");  // cancelled: nothing changes
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  auto solo = encabezado();
  leer(*f, escribir(solo));
  ASSERT_TRUE(f->button("CMD-SALVAR").enabled());
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
}

// A refused run leaves the button disabled: the workbook is read again. The
// hourglass stands while a missing warehouse is told and is back after.
TEST_F(ImportacionPlantaCorridaTest, TheWarehousesAreAskedForAndARefusalWaitsForANewReading) {
  comoDocumentos();
  auto f = leido();
  std::vector<int> punteros;
  h.onMessage = [&](const auto&) { punteros.push_back(forms::mousePointer()); };
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(punteros, std::vector<int>{forms::pointer::kHourglass});
  EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Debe seleccionar una Bodega para dar ingreso a los productos fabricados");
  EXPECT_EQ(h.messages[0].title, "Teskal - Importación de información");
  EXPECT_EQ(f->focused(), &f->control("cbobode"));
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
  leer(*f, escribir(libro()));
  hl::choose(*f, "cbobode", "0010 | CONCRETOS DESPACHADOS");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Debe seleccionar una Bodega para dar salida a las materias primas necesarias");
  EXPECT_EQ(punteros, std::vector<int>(2, forms::pointer::kHourglass));
  EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
  EXPECT_EQ(f->focused(), &f->control("cbobods"));
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
  EXPECT_TRUE(llamadas_.empty());
  EXPECT_TRUE(marcadas().empty());
}

// A kind the company has no voucher type of leaves its type blank and its
// numbering off, without a word: the run goes on to the rows.
TEST_F(ImportacionPlantaCorridaTest, AMissingVoucherKindLeavesItsTypeBlankAndTheRunGoesOn) {
  comoDocumentos();
  using Tipo = FRMIMPOR::TipoComprobante FRMIMPOR::Tipos::*;
  struct Caso {
    const char* tipos;
    Tipo tipo;
  };
  const Caso casos[] = {{"'OP', 'OM'", &FRMIMPOR::Tipos::orden},
                        {"'EP'", &FRMIMPOR::Tipos::entrada},
                        {"'SP'", &FRMIMPOR::Tipos::salida},
                        {"'RM'", &FRMIMPOR::Tipos::remision}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipos);
    root().execute(
        "DELETE FROM movinv_fab_importa WHERE empresa = 1 AND num NOT IN ('R-0002', "
        "LEFT(?, 20))",
        {std::string(kMarcada)});
    h.messages.clear();
    auto f = leido();
    bodegas(*f);
    root().execute(std::string("UPDATE mae_comprobantes SET empresa = 9 WHERE empresa = 1 AND "
                               "com_cod IN (") +
                   c.tipos + ")");
    h.messages.clear();
    llamadas_.clear();
    hl::click(*f, "CMD-SALVAR");
    root().execute("UPDATE mae_comprobantes SET empresa = 1 WHERE empresa = 9");
    for (const auto& m : h.messages)
      EXPECT_EQ(m.text.find("No existe el tipo de comprobante"), std::string::npos) << m.text;
    EXPECT_FALSE(llamadas_.empty());
    const auto& t = importa(*f).tipos().*c.tipo;
    EXPECT_EQ(t.codigo, "");
    EXPECT_EQ(t.controla, 0);
    EXPECT_EQ(importa(*f).tipos().entrada.codigo.empty(), c.tipo == &FRMIMPOR::Tipos::entrada);
  }
}

// Each kind takes the first of its types by code, whatever the type's
// direction: an "Entrada" type flagged for the issue comes before SP, and one
// type flagged for both the entry and the issue serves both.
TEST_F(ImportacionPlantaCorridaTest, EachKindTakesItsFirstTypeByCode) {
  comoDocumentos();
  const struct {
    const char* sql;
    const char* salida;
    const char* entrada;
  } casos[] = {
      {"INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_sdp, "
       "com_inv_tip_doc, com_controla) VALUES (1, 'AE', 'ENTRADA DE MATERIAS', 1, 1, 'Entrada', 2)",
       "AE", "EP"},
      {"UPDATE mae_comprobantes SET com_inv_sdp = 1 WHERE empresa = 1 AND com_cod = 'EP'", "EP",
       "EP"},
      {"INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_sdp, "
       "com_inv_tip_doc) VALUES (1, 'ZS', 'SALIDA DE MATERIAS', 1, 1, 'Salida')",
       "SP", "EP"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod IN ('AE', 'ZS')");
    root().execute(
        "UPDATE mae_comprobantes SET com_inv_sdp = 0 WHERE empresa = 1 AND com_cod = 'EP'");
    root().execute(
        "DELETE FROM movinv_fab_importa WHERE empresa = 1 AND num NOT IN ('R-0002', "
        "LEFT(?, 20))",
        {std::string(kMarcada)});
    root().execute(c.sql);
    h.messages.clear();
    auto f = leido();
    bodegas(*f);
    hl::click(*f, "CMD-SALVAR");
    const auto& t = importa(*f).tipos();
    EXPECT_EQ(t.salida.codigo, c.salida);
    EXPECT_EQ(t.entrada.codigo, c.entrada);
    EXPECT_EQ(t.salida.controla, std::string(c.salida) == "AE" ? 2 : 1);
  }
}

TEST_F(ImportacionPlantaCorridaTest, ARefusedRowIsListedWhileTheOthersCommit) {
  comoDocumentos();
  auto f = leido();
  bodegas(*f);
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON movinv_fab_importa FOR EACH ROW IF NEW.num = "
      "'R-0003' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; END IF");
  hl::click(*f, "CMD-SALVAR");
  sinFallas();
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(llamadas_,
            (std::vector<int>{filaDe(*f, "R-0001"), filaDe(*f, "R-0003"), filaDe(*f, kLarga),
                              filaDe(*f, "R-0008"), filaDe(*f, "R-0010")}));
  // The long remission marked by its first 20 characters, as the run marks it.
  EXPECT_EQ(marcadas(), (Textos{"R-0001", "R-0008", std::string(kLarga).substr(0, 20)}));
  // The server's failure is told when it happens, in the standard box.
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("-  Error Id. Falla de prueba"), std::string::npos)
      << h.messages[0].text;
  const std::string& t = h.messages[1].text;
  EXPECT_EQ(t.rfind("Revise estas filas:\nR-0003: ", 0), 0u) << t;
  EXPECT_NE(t.find("Falla de prueba"), std::string::npos) << t;
  EXPECT_NE(t.find("\nR-0010: ** Producto sin parámetros contables **"), std::string::npos) << t;
  EXPECT_EQ(t.find("con éxito"), std::string::npos);
  EXPECT_EQ(h.messages[1].title, "Teskal - Importación de información");
  EXPECT_EQ(h.messages[1].style, mb::kExclamation);
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
  EXPECT_EQ(g.row(), filaDe(*f, "R-0010"));
  EXPECT_EQ(importa(*f).tipos().remision.codigo, "RM");
  EXPECT_EQ(importa(*f).tipos().transporte, "TRA-MIX");
  EXPECT_EQ(mousePointer(), 0);

  // A new reading leaves out what was imported; the rest run again.
  llamadas_.clear();
  root().execute("UPDATE mae_productos SET art_fam = 'CON' WHERE art_codigo = 'CON-5000'");
  leer(*f, escribir(libro()));
  EXPECT_EQ(remisiones(*f), (Textos{"R-0003", "R-0009", "R-0010"}));
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El proceso de importación se ha realizado con éxito");
  EXPECT_EQ(h.messages[0].style, mb::kInformation);
}

// With its own documents the run marks only the remissions it imported:
// the concrete without a formula, whose issue is its header alone and whose
// voucher holds its line of no value; the rows it refused stay unmarked.
TEST_F(ImportacionPlantaCorridaTest, OnlyTheImportedRemissionsAreMarked) {
  auto f = leido();
  bodegas(*f);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string& t = h.messages[0].text;
  EXPECT_EQ(t.rfind("Revise estas filas:\n", 0), 0u) << t;
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 4) << t;  // one line per refused row
  EXPECT_EQ(marcadas(), (Textos{"R-0008"}));
}

}  // namespace
}  // namespace teskal::plant
