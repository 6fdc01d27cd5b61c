// The code replacement tools over two years of tables, from an ordinary
// user's session.
#include <gtest/gtest.h>

#include <memory>

#include "erp/erp_forms.h"
#include "erp/herramientas/correccion_fixture.h"
#include "erp/herramientas/frmcamprod.h"
#include "erp/herramientas/frmcamter.h"
#include "platform/data/fixed_text.h"
#include "platform/forms/headless/headless.h"

using namespace teskal;
using namespace teskal::erp;
namespace hl = teskal::forms::headless;

namespace teskal::erp::testing {
namespace {

template <class F>
void digitar(F& f, const char* uno, const char* dos, const std::string& a, const std::string& b,
             const std::string& ano) {
  hl::type(f, uno, a);
  hl::type(f, dos, b);
  hl::type(f, "TXT-ANO", ano);
}

TEST_F(CorreccionTest, ThirdPartyReplacedYearByYear) {
  // Another company's voucher in the same table keeps the id.
  contable(2024, "FV", "9", "2024-03-10", "Activo", {{"130505", "1", "0"}}, 2);
  root().execute("UPDATE movinv_cab_2024 SET cab_ven = 800 WHERE cab_id = ?", {factura_});
  auto f = h.open<FRMCAMTER>();
  EXPECT_EQ(f->caption(), "Cambio Terceros en Movimientos");
  const struct {
    const char* a;
    const char* b;
    std::string mensaje;
  } rechazos[] = {{"", "900", kSinTerceros},
                  {"801", "900", "El tercero 801 no existe"},
                  // Read as a number: sign and decimals dropped, the last 14 digits.
                  {"100000000000801", "900", "El tercero 801 no existe"},
                  // No limit of its own on the box: 21 digits typed.
                  {"100000000000000000801", "900", "El tercero 801 no existe"},
                  {"800", "-901.5", "El tercero 901 no existe"}};
  for (const auto& c : rechazos) {
    digitar(*f, "TXT-nit1", "TXT-NIT2", c.a, c.b, "2024");
    h.messages.clear();
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "CMD-ACEPTAR");  // refused after the question
    ASSERT_EQ(h.messages.size(), 2u) << c.a << " " << c.b;
    EXPECT_EQ(h.messages[0].text, kConfirmaCambio);
    EXPECT_EQ(h.messages.back().text, c.mensaje) << c.a << " " << c.b;
  }
  // The id boxes take numbers only: one that is not keeps the focus.
  hl::type(*f, "TXT-nit1", "8x");
  EXPECT_ANY_THROW(hl::type(*f, "TXT-NIT2", "900"));
  digitar(*f, "TXT-nit1", "TXT-NIT2", "800", "900", "2024");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(f->text("TXT-nit1").text(), "");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_ter_id = 800"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE lmov_ter = 800"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_nit = 800 OR cab_ven = 800"),
            "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2023 WHERE mov_ter_id = 800"), "1");
  // The tables' own audit rows tell the change under the session's account;
  // the tool writes no row of its own.
  for (const char* tabla : {"movctb_cab_2024", "movctb_det_2024", "movinv_cab_2024"})
    EXPECT_NE(
        valor("SELECT COUNT(*) FROM aud_log WHERE tabla = ? AND usuario = ?", {tabla, usuario_}),
        "0")
        << tabla;
  EXPECT_TRUE(auditoria().empty());
  digitar(*f, "TXT-nit1", "TXT-NIT2", "800", "900", "2023");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2023 WHERE lmov_ter = 900"), "1");
  // Nothing left to replace: the success all the same, the boxes blank.
  digitar(*f, "TXT-nit1", "TXT-NIT2", "800", "900", "2023");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(f->text("TXT-ANO").text(), "");
  // A year without tables, an empty box (the year 0000) among them: nothing
  // to replace, no failure told.
  for (const char* ano : {"2019", "", "24"}) {
    digitar(*f, "TXT-nit1", "TXT-NIT2", "800", "900", ano);
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "CMD-ACEPTAR");
    EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito") << ano;
    EXPECT_EQ(f->text("TXT-nit1").text(), "") << ano;
  }
  for (const char* tecleado : {"20x4", "20245"})
    EXPECT_ANY_THROW(hl::type(*f, "TXT-ANO", tecleado)) << tecleado;
  EXPECT_EQ(f->text("TXT-nit1").picture(), "ZZ,ZZZ,ZZZ,ZZZ,ZZ9");
  EXPECT_EQ(f->text("TXT-NIT2").picture(), "zz,zzz,zzz,zzz,zz9");
}

// A year whose tables are only partly there: each statement runs on what
// the year has, a missing table is passed over, and what the others changed
// stays.
TEST_F(CorreccionTest, AYearWithoutItsStockTablesStillReplacesInTheAccounting) {
  for (const char* t : {"movctb_cab_", "movctb_det_"})
    root().execute(std::string("CREATE TABLE ") + t + "2088 LIKE " + t + "2024");
  contable(2088, "CG", "1", "2088-05-02", "Activo", {{"130505", "1", "0"}});
  auto f = h.open<FRMCAMTER>();
  digitar(*f, "TXT-nit1", "TXT-NIT2", "800", "900", "2088");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  const std::string cambiado = valor(
      "SELECT CONCAT((SELECT mov_ter_id FROM movctb_cab_2088), '|', "
      "(SELECT lmov_ter FROM movctb_det_2088))");
  for (const char* t : {"movctb_det_", "movctb_cab_"})
    root().execute(std::string("DROP TABLE ") + t + "2088");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(cambiado, "900|900");
  EXPECT_EQ(f->text("TXT-nit1").text(), "");
}

TEST_F(CorreccionTest, ProductRenamedWithItsLinesNeverMerged) {
  auto f = h.open<FRMCAMPROD>();
  const struct {
    const char* a;
    const char* b;
    std::string mensaje;
  } rechazos[] = {{"P1", "", kSinProductos},
                  {"P1", "P1", kProductoDestinoExiste},  // the same code twice: in use
                  {"P9", "P3", "El producto P9 no existe"},
                  // Only trailing blanks are dropped: a leading one is kept.
                  {" P1", "P3", "El producto  P1 no existe"},
                  {"P1", "P2", kProductoDestinoExiste}};
  for (const auto& c : rechazos) {
    digitar(*f, "TXT-cod1", "TXT-COD2", c.a, c.b, "2024");
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "CMD-ACEPTAR");
    EXPECT_EQ(h.messages.back().text, c.mensaje) << c.a << " " << c.b;
  }
  root().execute("INSERT INTO mae_productos (empresa, art_codigo) VALUES (1, 'P4')");
  h.answers.push_back(forms::mb::kYes);
  // A code past 20 characters is typed whole and taken by its first 20.
  digitar(*f, "TXT-cod1", "TXT-COD2", "P1                  X", "P3  ", "2024");
  EXPECT_EQ(f->text("TXT-cod1").text().size(), 21u);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(art_codigo ORDER BY art_codigo) FROM mae_productos"),
            "P2,P3,P4");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT det_cod) FROM movinv_det_2024"), "P3");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT det_cod) FROM movinv_det_2023"), "P1");
  EXPECT_TRUE(auditoria().empty());
  // Onto a code in use, in any year.
  digitar(*f, "TXT-cod1", "TXT-COD2", "P3", "P2", "2023");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, kProductoDestinoExiste);
}

// A statement the server refuses is told under the step the change had
// reached, and nothing of the change stays.
TEST_F(CorreccionTest, AReplacementRefusedNamesTheStepItReached) {
  const struct {
    bool tercero;
    const char* tabla;
    const char* paso;
  } casos[] = {{true, "movctb_cab_2024", "CAMBIAR CAB CONTABIL"},
               {true, "movctb_det_2024", "CAMBIAR DET CONTABIL"},
               {true, "movinv_cab_2024", "CAMBIAR CAB INVENTAR"},
               {false, "mae_productos", "Cambio en Maestro"},
               {false, "movinv_det_2024", "Cambio en Detalle"}};
  for (const auto& c : casos) {
    root().execute(std::string("CREATE TRIGGER t_rehusa BEFORE UPDATE ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rehusado'");
    std::shared_ptr<forms::Form> f;
    if (c.tercero) {
      f = h.open<FRMCAMTER>();
      digitar(*f, "TXT-nit1", "TXT-NIT2", "800", "900", "2024");
    } else {
      f = h.open<FRMCAMPROD>();
      digitar(*f, "TXT-cod1", "TXT-COD2", "P1", "P3", "2024");
    }
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "CMD-ACEPTAR");
    root().execute("DROP TRIGGER t_rehusa");
    EXPECT_EQ(h.messages.back().text.rfind(
                  "Se generó error en el Método " + data::fitText(c.paso, 20) + "-  Error", 0),
              0u)
        << c.tabla << ": " << h.messages.back().text;
  }
  // A failure of kind "1" names the whole error record: kind, code and
  // status as their bytes, the status in nine digits signed on the last,
  // status text and description.
  root().execute(
      "CREATE TRIGGER t_rehusa BEFORE UPDATE ON movctb_cab_2024 FOR EACH ROW SIGNAL SQLSTATE "
      "'HY000' SET MYSQL_ERRNO = 2000");
  auto f = h.open<FRMCAMTER>();
  digitar(*f, "TXT-nit1", "TXT-NIT2", "800", "900", "2024");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  root().execute("DROP TRIGGER t_rehusa");
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método CAMBIAR CAB CONTABIL-  Error No. 1 \u00D0  @ "
            "14746725yHY000" +
                std::string(251, ' ') + "Falló la comunicación con el servidor de base de datos" +
                std::string(202, ' '));
  EXPECT_EQ(f->text("TXT-nit1").text(), "800") << "the boxes keep what was typed";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_ter_id = 900"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_productos WHERE art_codigo = 'P3'"), "0");
  EXPECT_TRUE(auditoria().empty());
}

// A document the authority accepted keeps its party: the party's replacement
// is refused with the kernel's reason, the typed boxes stay and nothing
// changes. A product's rename reaches its lines too: the product is the same.
TEST_F(CorreccionTest, AnAcceptedInvoiceKeepsItsPartyAndFollowsItsProductsRename) {
  root().execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_dian_ok, fe_final) "
      "SELECT c.empresa, 2024, c.cab_id, 'inv', 1, 'true' FROM movinv_cab_2024 c WHERE "
      "c.empresa = 1 AND c.cab_nit = 800 AND EXISTS (SELECT 1 FROM movinv_det_2024 d WHERE "
      "d.cab_id = c.cab_id AND d.det_cod = 'P1') ORDER BY c.cab_id LIMIT 1");
  const std::string partes =
      "SELECT CONCAT((SELECT GROUP_CONCAT(cab_nit ORDER BY cab_id) FROM movinv_cab_2024), '|', "
      "(SELECT GROUP_CONCAT(mov_ter_id ORDER BY id) FROM movctb_cab_2024))";
  const std::string antes = valor(partes);
  auto t = h.open<FRMCAMTER>();
  digitar(*t, "TXT-nit1", "TXT-NIT2", "800", "900", "2024");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*t, "CMD-ACEPTAR");
  EXPECT_NE(h.messages.back().text.find("fue aceptado por la DIAN: no se puede cambiar"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_FALSE(t->text("TXT-nit1").text().empty());
  EXPECT_EQ(t->text("TXT-ANO").text(), "2024");
  EXPECT_EQ(valor(partes), antes);
  auto p = h.open<FRMCAMPROD>();
  digitar(*p, "TXT-cod1", "TXT-COD2", "P1", "P3", "2024");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*p, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT((SELECT COUNT(*) FROM mae_productos WHERE art_codigo = 'P1'), "
                  "'|', (SELECT COUNT(*) FROM movinv_det_2024 WHERE det_cod = 'P1'), '|', "
                  "(SELECT COUNT(*) > 0 FROM movinv_det_2024 d JOIN movinv_cab_fe f ON f.cab_id = "
                  "d.cab_id AND f.cab_ano = 2024 WHERE d.det_cod = 'P3'))"),
            "0|0|1");
  EXPECT_EQ(valor(partes), antes);
}

// Both replace the codes through the kernel's operations, which check the
// session's own user: without the tools' right in the company the change is
// refused with its reason and nothing changes, the product's own row neither.
TEST_F(CorreccionTest, WithoutTheToolsRightNoCodeIsReplaced) {
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  const std::string antes = valor(
      "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(mov_ter_id) FROM movctb_cab_2024), (SELECT "
      "GROUP_CONCAT(lmov_ter) FROM movctb_det_2024), (SELECT GROUP_CONCAT(cab_nit, cab_ven) FROM "
      "movinv_cab_2024), (SELECT GROUP_CONCAT(det_cod) FROM movinv_det_2024), (SELECT "
      "GROUP_CONCAT(art_codigo ORDER BY art_codigo) FROM mae_productos))");
  const auto rehusado = [this] {
    return h.messages.back().text.find(
               "Su usuario no tiene permiso para corregir comprobantes en la empresa") !=
           std::string::npos;
  };
  auto t = h.open<FRMCAMTER>();
  digitar(*t, "TXT-nit1", "TXT-NIT2", "800", "900", "2024");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*t, "CMD-ACEPTAR");
  EXPECT_TRUE(rehusado()) << h.messages.back().text;
  auto p = h.open<FRMCAMPROD>();
  digitar(*p, "TXT-cod1", "TXT-COD2", "P1", "P3", "2024");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*p, "CMD-ACEPTAR");
  EXPECT_TRUE(rehusado()) << h.messages.back().text;
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(mov_ter_id) FROM movctb_cab_2024), "
                  "(SELECT GROUP_CONCAT(lmov_ter) FROM movctb_det_2024), (SELECT "
                  "GROUP_CONCAT(cab_nit, cab_ven) FROM movinv_cab_2024), (SELECT "
                  "GROUP_CONCAT(det_cod) FROM movinv_det_2024), (SELECT GROUP_CONCAT(art_codigo "
                  "ORDER BY art_codigo) FROM mae_productos))"),
            antes);
  EXPECT_TRUE(auditoria().empty());
}

// The tools' accept buttons show their picture alone: no caption. Those of
// the closings, the corrections, the replacements and the copy are no
// default button (Enter does not press them); the replacements' is a command
// button.
TEST_F(CorreccionTest, TheToolsAcceptButtonsCarryNoCaption) {
  teskal::erp::registerErpForms();
  for (const char* nombre :
       {"FRMCIERRECTB", "FRMCIERREINV", "FRMRENUMCTB", "FRMBLOQUEAPER", "FRMSQL", "FRMCAMTER",
        "FRMCAMPROD", "FRMCAMCTA", "FRMCAMVEND", "FRMCOPMAE"}) {
    auto r = h.open(nombre, teskal::erp::kLibrary);
    ASSERT_TRUE(r.form) << nombre;
    EXPECT_EQ(r.form->button("CMD-ACEPTAR").caption(), "") << nombre;
  }
  const struct {
    const char* nombre;
    forms::Kind clase;
  } botones[] = {
      {"FRMCIERRECTB", forms::Kind::PictureButton}, {"FRMCIERREINV", forms::Kind::PictureButton},
      {"FRMCAMSUC", forms::Kind::PictureButton},    {"FRMCAMCTA", forms::Kind::PictureButton},
      {"FRMCAMTER", forms::Kind::CommandButton},    {"FRMCAMPROD", forms::Kind::CommandButton},
      {"FRMCOPMAE", forms::Kind::PictureButton},
  };
  for (const auto& b : botones) {
    auto r = h.open(b.nombre, teskal::erp::kLibrary);
    ASSERT_TRUE(r.form) << b.nombre;
    const auto& boton = r.form->button("CMD-ACEPTAR");
    EXPECT_FALSE(boton.isDefault()) << b.nombre;
    EXPECT_EQ(boton.kind(), b.clase) << b.nombre;
  }
}

}  // namespace
}  // namespace teskal::erp::testing
