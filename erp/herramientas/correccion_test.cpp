// The voucher correction tools on the real database, from an ordinary user's
// session: each change applied with its rows counted and its audit row, the
// refusals, a voucher gone before the accept, a locked month, and a failure
// after the first statement leaving nothing.
#include <gtest/gtest.h>

#include <functional>

#include "common/session/session_records.h"
#include "erp/herramientas/correccion_fixture.h"
#include "erp/herramientas/frmcamcta.h"
#include "erp/herramientas/frmcamest.h"
#include "erp/herramientas/frmcamfec.h"
#include "erp/herramientas/frmcamsuc.h"
#include "erp/herramientas/frmcamvend.h"
#include "erp/herramientas/frmhabrem.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/totales_dia.h"

using namespace teskal;
using namespace teskal::erp;
namespace hl = teskal::forms::headless;

namespace teskal::erp::testing {
namespace {

TEST_F(CorreccionTest, FrameListsTheMembersTypesAndKeepsTheVouchersOnAnotherYear) {
  auto f = h.open<FRMCAMSUC>();
  EXPECT_EQ(f->caption(), "Cambio Sucursal en Comprobante");
  EXPECT_EQ(f->combo("CboTDoc").items(), (std::vector<std::string>{"FV", "NC", "RM"}));
  // The first year is that of the date box, the server's day.
  const std::string hoy = f->text("txtfecha").text();
  ASSERT_EQ(hoy.size(), 10u);
  EXPECT_EQ(f->text("TXTANO").text(), hoy.substr(0, 4));
  hl::type(*f, "TXTANO", "2024");
  hl::choose(*f, "CboTDoc", "FV");
  ASSERT_EQ(f->combo("CboNDoc").listCount(), 2);
  hl::chooseIndex(*f, "CboNDoc", 0);
  EXPECT_EQ(f->text("TXT-SUC1").text(), "01");
  // Another year refills the types, nothing chosen, and keeps the vouchers
  // of the year before with the one chosen; they are those of the new year
  // once a type is chosen.
  const auto de2024 = f->combo("CboNDoc").items();
  hl::type(*f, "TXTANO", "2023");
  EXPECT_EQ(f->combo("CboTDoc").listIndex(), -1);
  EXPECT_EQ(f->combo("CboTDoc").items(), (std::vector<std::string>{"FV", "NC", "RM"}));
  EXPECT_EQ(f->combo("CboNDoc").items(), de2024);
  EXPECT_EQ(f->combo("CboNDoc").listIndex(), 0);
  hl::choose(*f, "CboTDoc", "FV");
  EXPECT_EQ(f->combo("CboNDoc").listCount(), 1);
  // The delivery note's items carry their id in its year: its list goes.
  auto n = abrir<FRMHABREM>("2024", "RM");
  ASSERT_GT(n->combo("CboNDoc").listCount(), 0);
  hl::type(*n, "TXTANO", "2023");
  EXPECT_EQ(n->combo("CboNDoc").listCount(), 0);
  n->close();
  // A year of 0 is refused when a type is chosen; one without tables is
  // told by the database message.
  hl::type(*f, "TXTANO", "0");
  hl::choose(*f, "CboTDoc", "RM");
  EXPECT_EQ(h.messages.back().text, "El año de los movimientos debe ser diferente de 0");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida datos");
  hl::type(*f, "TXTANO", "24");
  hl::choose(*f, "CboTDoc", "RM");
  EXPECT_NE(h.messages.back().text.find("Año Sin Tablas de Movimiento"), std::string::npos)
      << h.messages.back().text;
  // The question comes first: No checks and changes nothing.
  h.messages.clear();
  h.answers.push_back(forms::mb::kNo);
  hl::click(*f, "CMD-ACEPTAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().text, kConfirmaCambio);

  auto v = h.open<FRMCAMVEND>();
  EXPECT_EQ(v->combo("CboTDoc").items(), (std::vector<std::string>{"FV", "RM"}));
  auto c = h.open<FRMCAMCTA>();
  EXPECT_EQ(c->combo("CboTDoc").items(), (std::vector<std::string>{"CG", "FV", "NC"}));
  auto e = h.open<FRMCAMEST>();
  EXPECT_EQ(e->combo("CboTDoc").items(), (std::vector<std::string>{"CG", "FV", "NC", "RM"}));
  auto r = h.open<FRMHABREM>();
  EXPECT_EQ(r->combo("CboTDoc").items(), (std::vector<std::string>{"RM"}));
}

TEST_F(CorreccionTest, BranchChangeWritesHeaderRegistryAndLinesTogether) {
  auto f = abrir<FRMCAMSUC>("2024", "FV");
  hl::type(*f, "TXT-SUC2", "02");
  h.answers.push_back(forms::mb::kNo);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(valor("SELECT cab_suc FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}), "01");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT cab_suc FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}), "02");
  EXPECT_EQ(valor("SELECT fac_suc FROM movinv_rel_facturas"), "02");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_suc) FROM movctb_det_2024 WHERE mov_id = ?", {fv1_}),
            "02,02");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2023 WHERE lmov_suc = '01'"), "1");
  EXPECT_EQ(f->combo("CboNDoc").listIndex(), -1);
  EXPECT_EQ(f->text("TXT-SUC2").text(), "");

  // A branch typed longer than five characters is cut to its first five.
  hl::chooseIndex(*f, "CboNDoc", 0);
  hl::type(*f, "TXT-SUC2", "03XYZ9");
  EXPECT_EQ(f->text("TXT-SUC2").text(), "03XYZ9");  // the box takes what is typed
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT cab_suc FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}), "03XYZ");
}

// Each member changes the document through the kernel's operation, which
// checks the session's own user: without the tools' right in the company it
// is refused with its reason and nothing changes, the audit row neither.
TEST_F(CorreccionTest, WithoutTheToolsRightNoMemberChangesAnything) {
  const struct {
    const char* form;
    std::function<std::shared_ptr<forms::Form>()> abrirlo;
    std::string intacto;  // what the change would have written
  } casos[] = {
      {"FRMCAMSUC", [this] { return abrir<FRMCAMSUC>("2024", "FV"); },
       "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(cab_suc) FROM movinv_cab_2024), (SELECT "
       "GROUP_CONCAT(fac_suc) FROM movinv_rel_facturas), (SELECT GROUP_CONCAT(lmov_suc) FROM "
       "movctb_det_2024))"},
      {"FRMCAMVEND", [this] { return abrir<FRMCAMVEND>("2024", "FV"); },
       "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(cab_ven) FROM movinv_cab_2024), (SELECT "
       "GROUP_CONCAT(fac_vendedor) FROM movinv_rel_facturas))"},
      {"FRMCAMEST", [this] { return abrir<FRMCAMEST>("2024", "FV"); },
       "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(mov_estado) FROM movctb_cab_2024), (SELECT "
       "GROUP_CONCAT(cab_estado) FROM movinv_cab_2024))"},
      {"FRMHABREM", [this] { return abrir<FRMHABREM>("2024", "RM"); },
       "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(cab_estado, cab_num_fac) FROM "
       "movinv_cab_2024), (SELECT GROUP_CONCAT(det_cantidad_leg) FROM movinv_det_2024))"},
      {"FRMCAMCTA", [this] { return abrir<FRMCAMCTA>("2024", "FV"); },
       "SELECT GROUP_CONCAT(lmov_cta ORDER BY lmov_id) FROM movctb_det_2024"},
      {"FRMCAMFEC", [this] { return abrir<FRMCAMFEC>("2024", "FV"); },
       "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(mov_fec) FROM movctb_cab_2024), (SELECT "
       "GROUP_CONCAT(cab_fec) FROM movinv_cab_2024))"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.form);
    // The reactivation and the note's re-enabling need the invoice annulled.
    const std::string estado =
        c.form == std::string("FRMCAMEST") || c.form == std::string("FRMHABREM") ? "Anulado"
                                                                                 : "Activo";
    root().execute("UPDATE movinv_cab_2024 SET cab_estado = ? WHERE cab_id = ?",
                   {estado, factura_});
    root().execute("UPDATE movctb_cab_2024 SET mov_estado = ? WHERE id = ?", {estado, fv1_});
    auto f = c.abrirlo();
    root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
    if (c.form == std::string("FRMCAMSUC")) hl::type(*f, "TXT-SUC2", "02");
    if (c.form == std::string("FRMCAMVEND")) hl::type(*f, "TXT-NIT2", "222");
    if (c.form == std::string("FRMCAMCTA")) {
      hl::type(*f, "TXT-CTA1", "130505");
      hl::type(*f, "TXT-CTA2", "110510");
    }
    if (c.form == std::string("FRMCAMFEC")) hl::pickDate(*f, "DTfec", "2024/04/15");
    const std::string antes = valor(c.intacto);
    const std::string texto = aceptar(*f);
    EXPECT_NE(texto.find("Su usuario no tiene permiso para corregir comprobantes en la empresa"),
              std::string::npos)
        << texto;
    EXPECT_EQ(valor(c.intacto), antes);
    f->close();
    for (const char* op : {"Y", "Y2"}) grant(usuario_, "op", op, "");
  }
  EXPECT_TRUE(auditoria().empty());
}

// A voucher removed meanwhile, or none chosen, matches no row: nothing
// changes, and the change ends as any other, with the success and the boxes
// blank.
// Each statement runs whatever it finds: a header gone meanwhile leaves the
// registry and the accounting lines to the change; with no voucher chosen
// nothing matches, and both end as any change.
TEST_F(CorreccionTest, AHeaderGoneMeanwhileLeavesTheOtherRowsToTheChangeAndNoneChosenNothing) {
  auto f = abrir<FRMCAMSUC>("2024", "FV");
  hl::type(*f, "TXT-SUC2", "02");
  auto s = abrir<FRMCAMVEND>("2024", "FV");
  hl::type(*s, "TXT-NIT2", "333");
  root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id = ?", {factura_});
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT fac_suc FROM movinv_rel_facturas"), "02");
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(DISTINCT lmov_suc) FROM movctb_det_2024 WHERE mov_id = ?", {fv1_}),
      "02");
  EXPECT_EQ(f->combo("CboNDoc").listIndex(), -1);
  EXPECT_EQ(f->text("TXT-SUC1").text(), "");
  EXPECT_EQ(f->text("TXT-SUC2").text(), "");
  EXPECT_EQ(aceptar(*s), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT fac_vendedor FROM movinv_rel_facturas"), "333");
  const std::string vendedores = valor("SELECT GROUP_CONCAT(cab_ven) FROM movinv_cab_2024");
  auto v = abrir<FRMCAMVEND>("2024", "FV", -1);
  hl::type(*v, "TXT-NIT2", "222");
  EXPECT_EQ(aceptar(*v), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_ven) FROM movinv_cab_2024"), vendedores);
  EXPECT_EQ(valor("SELECT fac_vendedor FROM movinv_rel_facturas"), "333");
  EXPECT_EQ(v->text("TXT-NIT2").text(), "");
}

// A statement that fails after the first leaves the first undone too.
TEST_F(CorreccionTest, AFailureAfterTheFirstStatementLeavesNothing) {
  root().execute(
      "CREATE TRIGGER tr_prueba_falla BEFORE UPDATE ON movinv_rel_facturas FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  auto f = abrir<FRMCAMVEND>("2024", "FV");
  hl::type(*f, "TXT-NIT2", "222");
  aceptar(*f);
  root().execute("DROP TRIGGER tr_prueba_falla");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT cab_ven FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}), "111");
  EXPECT_EQ(f->text("TXT-NIT2").text(), "222");
  EXPECT_TRUE(auditoria().empty());
}

// Every member with a voucher: its header gone meanwhile, the success is
// told (what its other statements still find changes); a failure of the
// last statement leaves the first undone.
TEST_F(CorreccionTest, EachMemberPassesOverAVoucherGoneAndUndoesAFailure) {
  const struct {
    const char* form;
    const char* tipo;
    std::function<std::shared_ptr<forms::Form>()> abrirlo;
    std::string quitar;   // the voucher's header removed by another session
    std::string falla;    // the table of the statement made to fail
    std::string intacto;  // what the first statement would have changed
    std::string otras;    // with the header gone: what the other statements write
    std::string despues;  // its value then
  } casos[] = {
      {"FRMCAMSUC", "FV", [this] { return abrir<FRMCAMSUC>("2024", "FV"); },
       "movinv_cab_2024 SET cab_tip = 'ZZ' WHERE cab_tip = 'FV'", "movctb_det_2024",
       "SELECT GROUP_CONCAT(cab_suc) FROM movinv_cab_2024 WHERE cab_tip = 'FV'",
       "SELECT CONCAT(fac_suc, '|', (SELECT GROUP_CONCAT(DISTINCT lmov_suc) FROM "
       "movctb_det_2024 WHERE mov_id = " +
           std::to_string(fv1_) + ")) FROM movinv_rel_facturas",
       "02|02"},
      {"FRMCAMVEND", "FV", [this] { return abrir<FRMCAMVEND>("2024", "FV"); },
       "movinv_cab_2024 SET cab_tip = 'ZZ' WHERE cab_tip = 'FV'", "movinv_rel_facturas",
       "SELECT GROUP_CONCAT(cab_ven) FROM movinv_cab_2024 WHERE cab_tip = 'FV'",
       "SELECT fac_vendedor FROM movinv_rel_facturas", "222"},
      {"FRMCAMEST", "FV", [this] { return abrir<FRMCAMEST>("2024", "FV"); },
       "movctb_cab_2024 SET mov_tipo = 'ZZ' WHERE mov_tipo = 'FV'", "movinv_cab_2024",
       "SELECT GROUP_CONCAT(mov_estado) FROM movctb_cab_2024 WHERE mov_tipo = 'FV'",
       "SELECT cab_estado FROM movinv_cab_2024 WHERE cab_id = " + std::to_string(factura_),
       "Activo"},
      {"FRMCAMFEC", "FV", [this] { return abrir<FRMCAMFEC>("2024", "FV"); },
       "movctb_cab_2024 SET mov_tipo = 'ZZ' WHERE mov_tipo = 'FV'", "movinv_cab_2024",
       "SELECT GROUP_CONCAT(mov_fec) FROM movctb_cab_2024 WHERE mov_tipo = 'FV'",
       "SELECT cab_fec FROM movinv_cab_2024 WHERE cab_id = " + std::to_string(factura_),
       "2024-04-15"},
      {"FRMHABREM", "RM", [this] { return abrir<FRMHABREM>("2024", "RM"); },
       "movinv_cab_2024 SET cab_tip = 'ZZ' WHERE cab_tip = 'RM'", "movinv_det_2024",
       "SELECT GROUP_CONCAT(cab_estado) FROM movinv_cab_2024 WHERE cab_tip = 'RM'", "", ""},
  };
  for (const auto& c : casos) {
    // The reactivation needs the invoice annulled; the others refuse an
    // annulled one.
    const std::string estado = c.form == std::string("FRMCAMEST") ? "Anulado" : "Activo";
    root().execute("UPDATE movinv_cab_2024 SET cab_estado = ? WHERE cab_id = ?",
                   {estado, factura_});
    root().execute("UPDATE movctb_cab_2024 SET mov_estado = ? WHERE id = ?", {estado, fv1_});
    auto preparar = [&](forms::Form& f) {
      if (c.form == std::string("FRMCAMSUC")) hl::type(f, "TXT-SUC2", "02");
      if (c.form == std::string("FRMCAMVEND")) hl::type(f, "TXT-NIT2", "222");
      if (c.form == std::string("FRMCAMFEC")) hl::pickDate(f, "DTfec", "2024/04/15");
    };
    const std::string antes = valor(c.intacto);
    root().execute("CREATE TRIGGER tr_prueba_falla BEFORE UPDATE ON " + c.falla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    auto f = c.abrirlo();
    preparar(*f);
    aceptar(*f);
    root().execute("DROP TRIGGER tr_prueba_falla");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos") << c.form;
    EXPECT_EQ(valor(c.intacto), antes) << c.form;
    f->close();

    auto g = c.abrirlo();
    preparar(*g);
    root().execute("UPDATE " + c.quitar);
    EXPECT_EQ(aceptar(*g), "El proceso se ha ejecutado con éxito") << c.form;
    if (!c.otras.empty()) {
      EXPECT_EQ(valor(c.otras), c.despues) << c.form;
    }
    // Put back for the next member: the type taken away is the first word.
    const std::string tabla = c.quitar.substr(0, c.quitar.find(' '));
    const std::string columna = tabla.rfind("movinv", 0) == 0 ? "cab_tip" : "mov_tipo";
    root().execute("UPDATE " + tabla + " SET " + columna + " = ? WHERE " + columna + " = 'ZZ'",
                   {std::string(c.tipo)});
    g->close();
  }
}

// The new id is the box read as a number: its whole part without sign, the
// last 14 digits; only an empty id is refused. The current seller's box
// takes no part.
TEST_F(CorreccionTest, SellerChangeReadsTheIdAsANumber) {
  auto f = abrir<FRMCAMVEND>("2024", "FV");
  EXPECT_EQ(f->text("TXT-NIT1").text(), "111");
  hl::type(*f, "TXT-NIT1", "999");  // an ordinary box
  for (const char* vacio : {"", "0"}) {
    hl::type(*f, "TXT-NIT2", vacio);
    EXPECT_EQ(aceptar(*f), "Debe digitar el ID del vendedor a colocar") << vacio;
  }
  const struct {
    const char* tecleado;
    const char* guardado;
  } casos[] = {
      {"222,333", "222333"},
      {"-444555.9", "444555"},
      {"123456789012345", "23456789012345"},
  };
  for (const auto& c : casos) {
    if (f->combo("CboNDoc").listIndex() < 0) hl::chooseIndex(*f, "CboNDoc", 0);
    hl::type(*f, "TXT-NIT2", c.tecleado);
    EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito") << c.tecleado;
    EXPECT_EQ(valor("SELECT cab_ven FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}),
              c.guardado);
    EXPECT_EQ(valor("SELECT fac_vendedor FROM movinv_rel_facturas"), c.guardado);
  }
  EXPECT_EQ(valor("SELECT cab_ven FROM movinv_cab_2023"), "111");
}

TEST_F(CorreccionTest, ALockedMonthRefusesEveryMember) {
  bloquearMes("blq_mar");
  auto s = abrir<FRMCAMSUC>("2024", "FV");
  hl::type(*s, "TXT-SUC2", "02");
  const std::string mensaje = aceptar(*s);
  EXPECT_NE(mensaje.find("2024"), std::string::npos) << mensaje;
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida datos");
  EXPECT_EQ(valor("SELECT cab_suc FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}), "01");
  auto c = abrir<FRMCAMCTA>("2024", "FV", -1);
  hl::type(*c, "TXT-CTA1", "130505");
  hl::type(*c, "TXT-CTA2", "110510");
  EXPECT_EQ(aceptar(*c), mensaje);
  auto r = abrir<FRMHABREM>("2024", "RM");
  EXPECT_EQ(aceptar(*r), mensaje);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE lmov_cta = '110510'"), "0");
  EXPECT_TRUE(auditoria().empty());
}

// The note becomes invoiceable again whatever its state and whatever its
// invoice: the invoice and its own state are not looked at nor written.
TEST_F(CorreccionTest, DeliveryNoteReenabledWhateverItsStateAndItsInvoice) {
  const struct {
    const char* caso;
    const char* nota;     // the note's state before
    const char* factura;  // the invoice's state, kept
  } casos[] = {
      {"invoiced by a standing invoice", "Factura", "Activo"},
      {"invoiced, its invoice annulled", "Factura", "Anulado"},
      {"annulled", "Anulado", "Anulado"},
  };
  for (const auto& c : casos) {
    root().execute(
        "UPDATE movinv_cab_2024 SET cab_estado = ?, cab_num_fac = 'FV 1' "
        "WHERE cab_id = ?",
        {std::string(c.nota), remision_});
    root().execute(
        "UPDATE movinv_det_2024 SET det_cantidad_leg = 2, det_com_leg = 'FV', "
        "det_num_leg = '1' WHERE cab_id = ?",
        {remision_});
    root().execute("UPDATE movinv_cab_2024 SET cab_estado = ? WHERE cab_id = ?",
                   {std::string(c.factura), factura_});
    auto f = abrir<FRMHABREM>("2024", "RM");
    ASSERT_EQ(f->combo("CboNDoc").listCount(), 1) << c.caso;  // listed whatever its state
    const std::string item = f->combo("CboNDoc").list(0);
    EXPECT_EQ(item.substr(99, 10), "2024-03-05");
    EXPECT_EQ(std::stoull(item.substr(119, 11)), remision_);
    EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito") << c.caso;
    EXPECT_EQ(valor("SELECT CONCAT(cab_estado, '|', cab_num_fac) FROM movinv_cab_2024 WHERE "
                    "cab_id = ?",
                    {remision_}),
              "Activo|")
        << c.caso;
    EXPECT_EQ(valor("SELECT CONCAT(det_cantidad_leg + 0, '|', det_com_leg, '|', det_num_leg) "
                    "FROM movinv_det_2024 WHERE cab_id = ?",
                    {remision_}),
              "0.0000||")
        << c.caso;
    EXPECT_EQ(valor("SELECT cab_estado FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}),
              c.factura)
        << c.caso;
    f->close();
  }
}

TEST_F(CorreccionTest, AccountChangeRefusals) {
  auto f = abrir<FRMCAMCTA>("2024", "FV");
  const struct {
    const char* actual;
    const char* nueva;
    std::string mensaje;
  } casos[] = {
      {"", "110510", kSinCuentas},
      {"130505", "", kSinCuentas},
      {"130505", "999999", "La cuenta 999999 no existe o no es auxiliar en el año"},
      {"130505", "1105", "La cuenta 1105 no existe o no es auxiliar en el año"},
      {"777", "110510", "La cuenta 777 no existe o no es auxiliar en el año"},
      // Only trailing blanks are dropped: a leading one matches no code.
      {" 130505", "110510", "La cuenta  130505 no existe o no es auxiliar en el año"},
      {"130505", "1105 10", "La cuenta 1105 10 no existe o no es auxiliar en el año"},
  };
  for (const auto& c : casos) {
    hl::type(*f, "TXT-CTA1", c.actual);
    hl::type(*f, "TXT-CTA2", c.nueva);
    EXPECT_EQ(aceptar(*f), c.mensaje) << c.actual << " " << c.nueva;
  }
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_cta ORDER BY lmov_id) FROM movctb_det_2024 WHERE "
                  "mov_id = ?",
                  {fv1_}),
            "130505,413505");
  // An account that no line of the voucher holds touches nothing, and ends
  // as any change: the success, the boxes blank.
  hl::type(*f, "TXT-CTA1", "110505");
  hl::type(*f, "TXT-CTA2", "110510");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(f->text("TXT-CTA1").text(), "");
  EXPECT_EQ(f->text("TXT-CTA2").text(), "");
  EXPECT_TRUE(auditoria().empty());
  // The same account twice, with trailing blanks, is no refusal: the lines
  // keep it.
  hl::chooseIndex(*f, "CboNDoc", 0);
  hl::type(*f, "TXT-CTA1", "130505");
  hl::type(*f, "TXT-CTA2", "130505   ");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_cta ORDER BY lmov_id) FROM movctb_det_2024 WHERE "
                  "mov_id = ?",
                  {fv1_}),
            "130505,413505");
}

TEST_F(CorreccionTest, AccountChangeReachesAVoucherATypeOrTheYearAndMovesTheTotals) {
  auto f = abrir<FRMCAMCTA>("2024", "FV");  // FV 1 only
  hl::type(*f, "TXT-CTA1", "130505");
  hl::type(*f, "TXT-CTA2", "110510");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_cta ORDER BY lmov_id) FROM movctb_det_2024 WHERE "
                  "mov_id = ?",
                  {fv1_}),
            "110510,413505");
  EXPECT_EQ(valor("SELECT CONCAT(debito + 0, '|', lineas) FROM movctb_totmes_2024 WHERE "
                  "cuenta = '110510' AND mes = 3 AND mov_tipo = 'FV'"),
            "100.00|1");
  EXPECT_EQ(valor("SELECT CONCAT(debito + 0, '|', lineas) FROM movctb_totmes_2024 WHERE "
                  "cuenta = '130505' AND mes = 3 AND mov_tipo = 'FV'"),
            "70.00|1");
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0");
  // The selection is gone after a change: the type's every voucher (CG 3 and
  // CG 5), then the whole year.
  hl::choose(*f, "CboTDoc", "CG");
  hl::type(*f, "TXT-CTA1", "130505");
  hl::type(*f, "TXT-CTA2", "110510");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE lmov_cta = '130505'"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2023 WHERE lmov_cta = '130505'"), "1");
  auto todo = h.open<FRMCAMCTA>();
  hl::type(*todo, "TXTANO", "2024");
  hl::type(*todo, "TXT-CTA1", "110510");
  hl::type(*todo, "TXT-CTA2", "130505");
  EXPECT_EQ(aceptar(*todo), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE lmov_cta = '110510'"), "0");
}

// With a voucher chosen and the type list refilled by the year, the number
// alone is the reach: that number's lines in every type; lines that carry a
// summary account of the chart are moved off it.
TEST_F(CorreccionTest, AccountChangeByNumberAloneAndOffASummaryAccount) {
  root().execute(
      "UPDATE movctb_cab_2024 SET mov_num = '1' WHERE mov_tipo = 'CG' AND "
      "mov_num = '3'");
  auto f = abrir<FRMCAMCTA>("2024", "FV");  // FV 1
  hl::type(*f, "TXTANO", "2023");
  hl::type(*f, "TXTANO", "2024");
  ASSERT_EQ(f->combo("CboTDoc").text(), "");
  ASSERT_EQ(f->combo("CboNDoc").listIndex(), 0);
  hl::type(*f, "TXT-CTA1", "130505");
  hl::type(*f, "TXT-CTA2", "110510");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(c.mov_tipo, c.mov_num, ':', d.lmov_cta) ORDER BY "
                  "d.lmov_id) FROM movctb_det_2024 d JOIN movctb_cab_2024 c ON d.mov_id = c.id "
                  "WHERE d.lmov_cta IN ('130505', '110510')"),
            "FV1:110510,CG5:130505,CG1:110510,FV2:130505");
  root().execute(
      "UPDATE movctb_det_2024 d JOIN movctb_cab_2024 c ON d.mov_id = c.id SET "
      "d.lmov_cta = '1105' WHERE c.mov_tipo = 'FV' AND c.mov_num = '2'");
  hl::choose(*f, "CboTDoc", "FV");
  hl::chooseIndex(*f, "CboNDoc", 1);  // FV 2
  hl::type(*f, "TXT-CTA1", "1105");
  hl::type(*f, "TXT-CTA2", "110505");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT d.lmov_cta FROM movctb_det_2024 d JOIN movctb_cab_2024 c ON d.mov_id "
                  "= c.id WHERE c.mov_tipo = 'FV' AND c.mov_num = '2'"),
            "110505");
}

// The listed dates are the server's in the installation's order: year first
// after FORMAFEC with "DMA", as read (year-month-day) with any other.
TEST_F(CorreccionTest, ListedDatesFollowTheInstallationsDateOrder) {
  const struct {
    const char* orden;
    const char* fecha;
  } casos[] = {{"DMA", "2024/03/10"}, {"AMD", "2024-03-10"}};
  for (const auto& c : casos) {
    linkageFormatoFec().orden = c.orden;
    auto e = abrir<FRMCAMEST>("2024", "FV");
    EXPECT_EQ(e->combo("CboNDoc").list(0).substr(99, 10), c.fecha) << c.orden;
    auto f = abrir<FRMCAMFEC>("2024", "FV");
    EXPECT_EQ(f->text("TXT-FECMOV").text(), c.fecha) << c.orden;
    auto r = abrir<FRMHABREM>("2024", "RM");
    EXPECT_EQ(r->combo("CboNDoc").list(0).substr(99, 10), std::string(c.fecha).replace(8, 2, "05"))
        << c.orden;
  }
  linkageFormatoFec().orden = "";
}

// Delivery notes come in the numeric order of their numbers; numbers of one
// value (a text reads 0) in the order of the table's key.
TEST_F(CorreccionTest, DeliveryNotesAreListedByTheirNumbersValue) {
  for (const char* n : {"100", "10", "B", "A"}) documento(2024, "RM", n, "2024-03-06", "Factura");
  auto f = abrir<FRMHABREM>("2024", "RM", -1);
  std::vector<std::string> numeros;
  for (const auto& item : f->combo("CboNDoc").items())
    numeros.push_back(recortado(item.substr(0, 20)));
  EXPECT_EQ(numeros, (std::vector<std::string>{"B", "A", "7", "10", "100"}));
}

TEST_F(CorreccionTest, ReactivationBringsTheTotalsBack) {
  auto f = abrir<FRMCAMEST>("2024", "CG");
  ASSERT_EQ(f->combo("CboNDoc").listCount(), 2);
  EXPECT_EQ(f->combo("CboNDoc").list(1).substr(99, 10), "2024-05-20");
  EXPECT_EQ(valor("SELECT IFNULL(SUM(lineas), 0) FROM movctb_totmes_2024 WHERE mes = 5"), "0");
  hl::chooseIndex(*f, "CboNDoc", 1);  // CG 5, annulled
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT mov_estado FROM movctb_cab_2024 WHERE mov_tipo = 'CG' AND mov_num = "
                  "'5'"),
            "Activo");
  EXPECT_EQ(valor("SELECT CONCAT(debito + 0, '|', lineas) FROM movctb_totmes_2024 WHERE "
                  "cuenta = '110505' AND mes = 5 AND mov_tipo = 'CG'"),
            "50.00|1");
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0");
  // The sales document of the same type and number too; a locked month not.
  root().execute("UPDATE movctb_cab_2024 SET mov_estado = 'Anulado'");
  root().execute("UPDATE movinv_cab_2024 SET cab_estado = 'Anulado' WHERE cab_id = ?", {factura_});
  hl::choose(*f, "CboTDoc", "FV");
  hl::chooseIndex(*f, "CboNDoc", 0);
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT cab_estado FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}), "Activo");
  hl::choose(*f, "CboTDoc", "CG");
  hl::chooseIndex(*f, "CboNDoc", 0);  // CG 3, February
  bloquearMes("blq_feb");
  aceptar(*f);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida datos");
  EXPECT_EQ(valor("SELECT mov_estado FROM movctb_cab_2024 WHERE mov_num = '3'"), "Anulado");
}

// An annulled invoice takes a branch, a seller and a date as an active one
// and stays annulled; its lines stay out of the month's figures.
TEST_F(CorreccionTest, AnAnnulledVoucherIsChangedAsAnyOther) {
  root().execute("UPDATE movinv_cab_2024 SET cab_estado = 'Anulado' WHERE cab_id = ?", {factura_});
  root().execute("UPDATE movctb_cab_2024 SET mov_estado = 'Anulado' WHERE id = ?", {fv1_});
  auto s = abrir<FRMCAMSUC>("2024", "FV");
  hl::type(*s, "TXT-SUC2", "02");
  EXPECT_EQ(aceptar(*s), "El proceso se ha ejecutado con éxito");
  auto v = abrir<FRMCAMVEND>("2024", "FV");
  hl::type(*v, "TXT-NIT2", "222");
  EXPECT_EQ(aceptar(*v), "El proceso se ha ejecutado con éxito");
  auto f = abrir<FRMCAMFEC>("2024", "FV");
  hl::pickDate(*f, "DTfec", "2024/04/15");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT(cab_suc, '|', cab_ven, '|', cab_fec, '|', cab_estado) FROM "
                  "movinv_cab_2024 WHERE cab_id = ?",
                  {factura_}),
            "02|222|2024-04-15|Anulado");
  EXPECT_EQ(
      valor("SELECT CONCAT(mov_fec, '|', mov_estado) FROM movctb_cab_2024 WHERE id = ?", {fv1_}),
      "2024-04-15|Anulado");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_totmes_2024 WHERE mes = 4 AND mov_tipo = 'FV' "
                  "AND lineas <> 0"),
            "0");
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0");
}

TEST_F(CorreccionTest, DateChangeAcrossMonthsAndItsRefusals) {
  auto f = abrir<FRMCAMFEC>("2024", "FV");
  EXPECT_EQ(f->text("TXT-FECMOV").text(), "2024-03-10");
  EXPECT_EQ(f->datePicker("DTfec").value(), "2017/09/20");
  // The picker yields 1601/01/01 to 9999/12/31.
  hl::pickDate(*f, "DTfec", "1601/01/01");
  EXPECT_EQ(f->datePicker("DTfec").value(), "1601/01/01");
  hl::pickDate(*f, "DTfec", "1600/06/30");
  EXPECT_EQ(f->datePicker("DTfec").value(), "1601/01/01");
  // A date of another year is written as picked; the rows stay in the
  // year's tables.
  hl::pickDate(*f, "DTfec", "2025/01/20");
  hl::type(*f, "TXT-FECMOV", "2030/01/01");  // an ordinary box: it plays no part
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT(c.mov_fec, '|', i.cab_fec) FROM movctb_cab_2024 c, "
                  "movinv_cab_2024 i WHERE c.id = ? AND i.cab_id = ?",
                  {fv1_, factura_}),
            "2025-01-20|2025-01-20");
  hl::chooseIndex(*f, "CboNDoc", 0);
  hl::pickDate(*f, "DTfec", "2024/04/15");
  EXPECT_EQ(aceptar(*f), "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT mov_fec FROM movctb_cab_2024 WHERE id = ?", {fv1_}), "2024-04-15");
  EXPECT_EQ(valor("SELECT cab_fec FROM movinv_cab_2024 WHERE cab_id = ?", {factura_}),
            "2024-04-15");
  EXPECT_EQ(f->text("TXT-FECMOV").text(), "");
  EXPECT_EQ(valor("SELECT CONCAT(debito + 0, '|', lineas) FROM movctb_totmes_2024 WHERE "
                  "cuenta = '130505' AND mes = 4 AND mov_tipo = 'FV'"),
            "100.00|1");
  EXPECT_EQ(valor("SELECT CONCAT(debito + 0, '|', lineas) FROM movctb_totmes_2024 WHERE "
                  "cuenta = '130505' AND mes = 3 AND mov_tipo = 'FV'"),
            "70.00|1");
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0");
  // The electronic invoice; a locked target month.
  hl::choose(*f, "CboTDoc", "FV");
  hl::chooseIndex(*f, "CboNDoc", 1);
  EXPECT_EQ(aceptar(*f), kDocumentoEnviado);
  hl::choose(*f, "CboTDoc", "CG");
  hl::chooseIndex(*f, "CboNDoc", 0);
  bloquearMes("blq_abr");
  aceptar(*f);
  EXPECT_EQ(valor("SELECT mov_fec FROM movctb_cab_2024 WHERE mov_num = '3'"), "2024-02-14");
}

}  // namespace
}  // namespace teskal::erp::testing
