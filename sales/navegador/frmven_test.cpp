// The sales browser on a fresh database, opened by name as the main menu
// opens it and driven headless: listings by class, day and month, filters,
// the commands by rights and month lock, and the forms it calls by name.
#include "sales/navegador/frmven.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

const char* const kMeses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                              "jul", "ago", "sep", "oct", "nov", "dic"};

class FrmVenTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form starts on the server's today: a day the test fixes, with a
    // month before it in the same year's tables, whatever the machine's date.
    fixToday({2025, 3, 18});
    data::fixServerDay("2025-03-18");
    const Date hoy = Date::today();
    anio_ = hoy.year;
    mes_ = hoy.month;
    const std::string y = std::to_string(anio_);
    tablasDelAnio(anio_);
    for (const std::string& t : std::vector<std::string>{
             "mae_comprobantes", "mae_terceros", "mae_terceros_suc", "movinv_cab_" + y,
             "movinv_ven_" + y, "movinv_cab_fe", "movctb_bloqueo"})
      root().execute("DELETE FROM " + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageVer().version = "TeskalERP 2026.1";

    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem, com_cot) "
        "VALUES (1, 'FV', 'Factura de venta', 1, 0, 0), (1, 'FE', 'Factura electrónica', 1, 0, 0),"
        " (1, 'RM', 'Remisión', 0, 1, 0), (1, 'CT', 'Cotización', 0, 0, 1),"
        " (2, 'FV', 'Factura otra empresa', 1, 0, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES "
        "(800100200, 'Distribuidora del Valle'), (900300400, 'Ferretería Central')");
    root().execute(
        "INSERT INTO mae_terceros_suc (tsuc_cod, ter_nit, tsuc_nom, tsuc_siif) VALUES "
        "(7, 800100200, 'Sede Norte', 'N1'), (8, 800100200, 'Bodega Sur', 'S1')");
    // id 1: two sale lines and two electronic rows; 2: voided; 3: no lines,
    // another day; 4: last month; 5: a delivery note; 6: another company.
    doc(1, 1, "FV", "1", dia(5), 800100200, "Activo", "ana", 7);
    doc(2, 1, "FV", "2", dia(5), 900300400, "Anulado", "otro", 0);
    doc(3, 1, "FE", "10", dia(6), 900300400, "Activo", "otro", 0);
    doc(4, 1, "FV", "3", fecha(mes_ - 1, 28), 800100200, "Activo", "ana", 0);
    doc(5, 1, "RM", "1", dia(5), 800100200, "Activo", "ana", 0);
    doc(6, 2, "FV", "1", dia(5), 800100200, "Activo", "ana", 0);
    root().execute("INSERT INTO movinv_ven_" + y +
                   " (cab_id, ven_total, ven_desc_val) VALUES (1, 100, 10), (1, 50.5, 0), "
                   "(2, 70, 0)");
    root().execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom) VALUES "
        "(1, ?, 1, 'fv0001.xml'), (1, ?, 1, 'fv0001b.xml'), (1, ?, 1, 'nc0001.xml')",
        {static_cast<long long>(anio_), static_cast<long long>(anio_),
         static_cast<long long>(anio_)});
  }

  void TearDown() override {
    data::fixServerDay("");
    SessionTest::TearDown();
  }

  std::string fecha(int mes, int d) const {
    char t[40];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio_, mes, d);
    return t;
  }
  std::string dia(int d) const { return fecha(mes_, d); }

  void doc(long long id, long long empresa, const char* tip, const char* num,
           const std::string& fec, long long nit, const char* estado, const char* usuario,
           long long suc) {
    root().execute("INSERT INTO movinv_cab_" + std::to_string(anio_) +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
                       "cab_estado, crea_usuario, cab_nit_suc) VALUES (?, ?, ?, ?, ?, '15:30:00', "
                       "?, ?, ?, ?)",
                   {id, empresa, tip, num, fec, nit, estado, usuario, suc});
  }

  void bloquear(int mes) {
    root().execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                       kMeses[mes - 1] + ") VALUES (1, ?, 1) ON DUPLICATE KEY UPDATE blq_" +
                       kMeses[mes - 1] + " = 1",
                   {static_cast<long long>(anio_)});
  }

  // A user of that kind on the user's own database account.
  void usuario(const std::string& id, const char* tipo, const char* suc = "") {
    signIn(id, tipo, suc);
    linkageDefaultInv().sucursal = suc;
  }

  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMVEN", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static FRMVEN& ven(const std::shared_ptr<Form>& f) { return static_cast<FRMVEN&>(*f); }

  // Lists the class for the whole month shown, or for one day.
  void listar(Form& f, const char* boton, const std::string& yyyyMMdd, bool mes) {
    hl::click(f, boton);
    if ((f.check("ChkMes").value() == 1) != mes) hl::click(f, "ChkMes");
    hl::pickDate(f, "Calendario", yyyyMMdd);
  }
  std::string hoyTexto(int mes, int d) const {
    char t[40];
    std::snprintf(t, sizeof t, "%04d/%02d/%02d", anio_, mes, d);
    return t;
  }
  static std::vector<std::string> ids(const Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("tabven");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, 10));
    return r;
  }

  int anio_ = 0;
  int mes_ = 0;
};

TEST_F(FrmVenTest, OpensOnTheFirstClassWithItsTitleAndKeepAlive) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(ven(f).documentClass(), "COT");
  EXPECT_EQ(f->caption(), "TeskalERP 2 - Comprobantes de Ventas - Comercial Andina");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "COTIZACIONES A CLIENTES");
  EXPECT_EQ(f->text("TXTKEEP").text(), "50");
  EXPECT_EQ(f->timer("KeepAlive").interval(), 50000);
  EXPECT_EQ(f->combo("CBO-COMP").text(), "Todos");
  EXPECT_EQ(f->combo("CBO-COMP").listCount(), 2);  // CT and "Todos"
  // The voucher list, the count and the filters are read by their captions.
  for (const auto& [nombre, titulo] : {std::pair{"LBL-CAT", "Comprobante"},
                                       {"LblRegistros", "Registros en la Lista"},
                                       {"LBL-CAT1", "Filtros"}}) {
    ASSERT_NE(f->find(nombre), nullptr) << nombre;
    EXPECT_EQ(f->label(nombre).caption(), titulo);
    EXPECT_TRUE(f->label(nombre).effectivelyVisible()) << nombre;
  }
  EXPECT_EQ(lkPermisoPrecios().precio5.trimmed() + lkPermisoPrecios().precio6.trimmed(), "SS");
}

// The keep-alive passes short code 1 and a missing table over; any other
// failure the server reports is told and closes the browser.
// Short code 1 and a missing table are passed over, the server's unspecified
// failure, a lost connection among them, opens the connection anew silently;
// any other is told and closes the browser.
TEST_F(FrmVenTest, AKeepAliveFailureTheServerReportsClosesTheBrowser) {
  usuario(uniqueId("jefe"), "A");
  const auto conexiones = teskal::testing::conexionesAbiertas(root());
  auto f = abrir();
  ASSERT_TRUE(f);
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  const auto falla = [&](const std::string& cuerpo) {
    keepAlive.fallar(cuerpo);
    hl::tick(*f, "KeepAlive");
  };
  const auto antes = h.messages.size();
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla sin nombre'");
  EXPECT_EQ(h.messages.size(), antes);
  ASSERT_TRUE(f->isOpen());
  // The server drops the connection: the component's unspecified failure,
  // and the browser opens a new one without a word.
  teskal::testing::terminarConexionesNuevas(root(), conexiones);
  hl::tick(*f, "KeepAlive");
  EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
  ASSERT_TRUE(f->isOpen());
  falla(
      "SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'Servidor en "
      "mantenimiento'");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
            "mantenimiento");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

// Today is the server's day in legal time, as the saves stamp it, not the
// machine's: the box and the calendar start on it.
TEST_F(FrmVenTest, TodayIsTheServersDayNotTheMachines) {
  usuario(uniqueId("jefe"), "A");
  fixToday({2019, 1, 1});
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->text("TxtHoy").text(), "18/03/2025");
  EXPECT_EQ(f->calendar("Calendario").date().text(), "2025/03/18");
}

TEST_F(FrmVenTest, ListsTheMonthOnceEachWithItsValueAndBranches) {
  usuario(uniqueId("jefe"), "A");
  // An electronic row of a document without sales lines is not reached.
  root().execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom) VALUES (1, ?, 3, "
      "'fv0003.xml')",
      {static_cast<long long>(anio_)});
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "FACTURAS DE VENTA");
  const auto& g = f->grid("tabven");
  // Ordered by type, then number as a number; another month and company left out.
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"3", "1", "2"}));
  // The count is a label in the form "ZZZ,ZZZ,ZZZ,ZZ9".
  EXPECT_EQ(f->label("TxtRegistros").caption(), std::string(14, ' ') + "3");
  // Two lines summed once although two electronic rows hang from it.
  EXPECT_EQ(g.value(2, 9), Decimal::fromString("140.5"));
  EXPECT_EQ(g.textMatrix(2, 7), "Distribuidora del Valle");
  EXPECT_EQ(g.textMatrix(2, 2), std::string(17, ' ') + "1");
  EXPECT_EQ(g.textMatrix(2, 5), "03:30:00 PM");
  EXPECT_EQ(g.textMatrix(2, 17), "Sede Norte (N1)");
  EXPECT_EQ(g.textMatrix(2, 18), "#8;Bodega Sur (S1)|#7;Sede Norte (N1)");
  data::Recordset fe(root(),
                     "SELECT MAX(id) AS id FROM movinv_cab_fe WHERE cab_id = 1 AND fe_xml_nom "
                     "LIKE 'fv%'");
  EXPECT_EQ(g.value(2, 11).toInt64(), fe["id"].int64());
  // Voided: no customer, no value; no lines: value 0 and no electronic row.
  EXPECT_EQ(g.textMatrix(3, 7), "*** ANULADO ***");
  EXPECT_EQ(g.value(3, 9), Decimal());
  EXPECT_EQ(g.value(1, 9), Decimal());
  EXPECT_EQ(g.value(1, 11), Decimal());
  EXPECT_TRUE(g.colHidden(17));
  EXPECT_EQ(linkageFrmmovven().fecha.value() % 100, 0);
  EXPECT_EQ(linkageFrmmovven().fecha.value() / 100, anio_ * 100LL + mes_);

  // One day; then the delivery notes show the invoice column.
  listar(*f, "AMCBFAC", hoyTexto(mes_, 6), false);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"3"}));
  EXPECT_EQ(linkageFrmmovven().fecha.value() % 100, 6);
  listar(*f, "AMCBREM", hoyTexto(mes_, 5), false);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"5"}));
  EXPECT_FALSE(g.colHidden(17));
  EXPECT_EQ(g.textMatrix(0, 17), "En Factura...");
  EXPECT_TRUE(f->button("CMD-LEGREM").visible());
  listar(*f, "AMCBDEV", hoyTexto(mes_, 5), false);
  EXPECT_EQ(g.textMatrix(0, 17), "Sucursal Cliente");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "NOTAS ELECTRÓNICAS");
}

TEST_F(FrmVenTest, FiltersByVoucherTypeCustomerAndNumber) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
  hl::choose(*f, "CBO-COMP", "FE   -Factura electrónica");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"3"}));
  hl::choose(*f, "CBO-COMP", "Todos");
  hl::type(*f, "TXTNIT", "900300400");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"3", "2"}));
  hl::type(*f, "TXTNIT", "");
  // A number is a value, never statement text.
  hl::type(*f, "TXTABRENUM", "1' OR '1'='1");
  hl::press(*f, vk::kReturn);
  EXPECT_TRUE(ids(*f).empty());
  hl::type(*f, "TXTABRENUM", "10");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"3"}));
}

TEST_F(FrmVenTest, SelectingARowTakesItsDocument) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
  hl::clickCell(*f, "tabven", 2, 1);
  EXPECT_EQ(ven(f).selectedId, 1);
  EXPECT_EQ(ven(f).selectedType, "FV");
  EXPECT_EQ(f->text("TxtOrigen").text(), "Distribuidora del Valle");
  // A plain box: what the user types there changes nothing selected.
  hl::type(*f, "TxtOrigen", "otro");
  EXPECT_EQ(ven(f).selectedId, 1);
  EXPECT_EQ(f->label("LblNumLeg").caption(), "Comprobante Legaliza");
  EXPECT_TRUE(f->label("LblNumLeg").visible());
  // The id is shown in its own box.
  EXPECT_TRUE(f->text("TxtId").visible());
  EXPECT_GT(f->text("TxtId").width(), 0);
  EXPECT_EQ(f->text("TxtId").value().toInt64(), 1);
  // A filter's click clears the box alone: the document recorded stays.
  for (const char* filtro : {"TXTNIT", "TXTABRENUM"}) {
    SCOPED_TRACE(filtro);
    hl::clickCell(*f, "tabven", 2, 1);
    hl::click(*f, filtro);
    EXPECT_EQ(f->text("TxtId").text(), "0");
    EXPECT_EQ(ven(f).selectedId, 1);
    EXPECT_EQ(ven(f).selectedType, "FV");
  }
}

// The controls are stored, and so reached with the tab key, in the form's
// order; the first browser's customer filter comes last.
TEST_F(FrmVenTest, StoresItsControlsInTheFormsOrder) {
  usuario(uniqueId("jefe"), "A");
  const std::vector<std::string> orden = {
      "LBL-MAE",          "LBL-CAT",     "CBO-COMP",     "LblRegistros", "TxtRegistros",
      "ChkMes",           "Calendario",  "txtMensaje",   "TxtHoy",       "TxtId",
      "TxtOrigen",        "CMD-NUEVO",   "CMD-IMPRIMIR", "AMCBCOT",      "AMCBPED",
      "AMCBREM",          "AMCBFAC",     "CMD-ANULAR",   "AMCBDEV",      "CMD-LUMBCONTADOR",
      "CMD-LUMBFACTURAR", "LBL-ABRENUM", "TXTABRENUM",   "CMD-LEGREM",   "LblBloqueado",
      "CMD-INSTRUMENTAL", "LblNumLeg",   "TxtLegNum",    "LBLVERSION",   "CMD-MONITOR",
      "LblNumLeg1",       "TXTKEEP",     "CmShape2",     "CmShape3",     "CmShape4",
      "LBL-CAT1",         "tabven",      "TxtLegTip",    "LBL-ABRENUM1", "TXTNIT"};
  auto f = abrir();
  ASSERT_TRUE(f);
  std::vector<std::string> nombres;
  for (const auto& c : f->controls())
    if (std::find(orden.begin(), orden.end(), c->name()) != orden.end())
      nombres.push_back(c->name());
  EXPECT_EQ(nombres, orden);
}

// Only a click on the calendar lists: a day reached with the keyboard waits
// until it is clicked, the same day clicked again lists again.
TEST_F(FrmVenTest, OnlyAClickOnTheCalendarLists) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), false);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"1", "2"}));
  hl::selectDate(*f, "Calendario", hoyTexto(mes_, 6));
  EXPECT_EQ(linkageFrmmovven().fecha.value() % 100, 5);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"1", "2"}));
  hl::pickDate(*f, "Calendario", hoyTexto(mes_, 6));
  EXPECT_EQ(linkageFrmmovven().fecha.value() % 100, 6);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"3"}));
}

TEST_F(FrmVenTest, TheBranchColumnSavesTheCustomersBranchPicked) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBREM", hoyTexto(mes_, 5), true);
  auto& g = f->grid("tabven");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_FALSE(hl::openCell(*f, "tabven", 1, 7)) << "only the branch column edits";
  EXPECT_FALSE(hl::editCell(*f, "tabven", 1, 17, "99")) << "not a branch of the customer";
  EXPECT_TRUE(hl::editCell(*f, "tabven", 1, 17, "8"));
  EXPECT_EQ(g.textMatrix(1, 17), "Bodega Sur (S1)");
  const std::string tabla = "movinv_cab_" + std::to_string(anio_);
  data::Recordset rs(root(), "SELECT cab_nit_suc FROM " + tabla + " WHERE cab_id = 5");
  EXPECT_EQ(rs["cab_nit_suc"].int64(), 8);
  // The document gone meanwhile: nothing said, the cell shows the pick.
  root().execute("DELETE FROM " + tabla + " WHERE cab_id = 5");
  const auto antes = h.messages.size();
  EXPECT_TRUE(hl::editCell(*f, "tabven", 1, 17, "7"));
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_EQ(g.textMatrix(1, 17), "Sede Norte (N1)");
}

// The branch is saved by the kernel's operation, which checks the session's
// own user: one whose sales options were taken away meanwhile is refused
// with its reason, the document keeps its branch and the cell its text.
TEST_F(FrmVenTest, TheBranchPickedNeedsTheSalesModuleInTheCompany) {
  const std::string id = uniqueId("ana");
  usuario(id, "U", "00001");
  for (const char* op : {"53", "54"}) grant(id, "op", op, "");
  grant(id, "com", "", "", "RM");
  root().execute("UPDATE movinv_cab_" + std::to_string(anio_) + " SET crea_usuario = ?", {id});
  auto f = abrir();
  listar(*f, "AMCBREM", hoyTexto(mes_, 5), true);
  auto& g = f->grid("tabven");
  ASSERT_EQ(g.rows(), 2);
  const std::string antes = g.textMatrix(1, 17);
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  EXPECT_FALSE(hl::editCell(*f, "tabven", 1, 17, "8"));
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find(
                "Su usuario no tiene permiso para cambiar documentos de venta en la empresa"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(g.textMatrix(1, 17), antes);
  data::Recordset rs(
      root(), "SELECT cab_nit_suc FROM movinv_cab_" + std::to_string(anio_) + " WHERE cab_id = 5");
  EXPECT_NE(rs["cab_nit_suc"].int64(), 8);
}

// The invoices' item "7" asked at opening and again when the invoices are
// listed: a grant enables the invoice check, a refusal leaves it as it was,
// and leaving the invoices changes nothing.
TEST_F(FrmVenTest, TheInvoicesItemSevenOnlyEverEnablesTheInvoiceCheck) {
  struct Caso {
    const char* base;
    bool alAbrir;   // item "7" granted when the browser opens
    bool alListar;  // and when the invoices are listed
    bool activo;
  };
  const Caso casos[] = {{"luego", false, true, true},
                        {"retirado", true, false, true},
                        {"nunca", false, false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.base);
    const std::string id = uniqueId(c.base);
    usuario(id, "U", "00001");
    for (const char* op : {"53", "54"}) grant(id, "op", op, "");
    grant(id, "com", "", "", "FV");
    if (c.alAbrir) grant(id, "op", "54", "7");
    auto f = abrir();
    EXPECT_EQ(f->menu("MnuChkFac").enabled(), c.alAbrir);
    if (c.alListar && !c.alAbrir) grant(id, "op", "54", "7");
    if (!c.alListar && c.alAbrir) {
      root().execute("DELETE FROM usu_permisos WHERE id = ? AND op_id_1 = '54' AND op_id_2 = '7'",
                     {id});
      root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
    }
    listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
    EXPECT_EQ(f->menu("MnuChkFac").enabled(), c.activo);
    listar(*f, "AMCBREM", hoyTexto(mes_, 5), true);
    EXPECT_EQ(f->menu("MnuChkFac").enabled(), c.activo);
    f->close();
  }
}

TEST_F(FrmVenTest, OrdinaryUserSeesGrantedTypesAndOwnDocuments) {
  const std::string id = uniqueId("ana");
  usuario(id, "U", "00001");
  for (const char* op : {"53", "54"}) grant(id, "op", op, "");
  grant(id, "com", "", "", "FV");
  grant(id, "com", "", "", "RM");
  root().execute("UPDATE movinv_cab_" + std::to_string(anio_) + " SET crea_usuario = ?", {id});
  root().execute("UPDATE movinv_cab_" + std::to_string(anio_) +
                 " SET crea_usuario = 'otro' WHERE cab_id = 2");
  auto f = abrir();
  // Quotations and orders refused: opens on delivery notes.
  EXPECT_FALSE(f->button("AMCBCOT").enabled());
  EXPECT_FALSE(f->button("AMCBPED").enabled());
  EXPECT_EQ(ven(f).documentClass(), "REM");
  EXPECT_FALSE(f->menu("MnuChkFac").enabled());
  EXPECT_EQ(lkPermisoPrecios().precio5.trimmed() + lkPermisoPrecios().precio6.trimmed(), "NN");
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
  EXPECT_EQ(f->combo("CBO-COMP").listCount(), 2);  // FV and "Todos"
  // FE not granted, 2 made by another user (with a default branch).
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"1"}));
  // No item granted: new, void, delete, print refused in this class.
  EXPECT_FALSE(f->button("CMD-NUEVO").enabled());
  EXPECT_FALSE(f->button("CMD-ANULAR").enabled());
  EXPECT_FALSE(f->menu("MNU-BORRAR").enabled());
  EXPECT_FALSE(f->button("CMD-IMPRIMIR").enabled());
}

// Refused every class, a user is given no document and no command, whatever
// voucher types and items he holds: no class chosen grants nothing.
TEST_F(FrmVenTest, AUserRefusedEveryClassListsNothingAndCommandsNothing) {
  const std::string id = uniqueId("ana");
  usuario(id, "U");
  for (const char* item : {"1", "3", "4", "5", "6"}) grant(id, "op", "54", item);
  grant(id, "com", "", "", "FV");
  auto f = abrir();
  for (const char* b : {"AMCBCOT", "AMCBPED", "AMCBREM", "AMCBFAC", "AMCBDEV"})
    EXPECT_FALSE(f->button(b).enabled()) << b;
  EXPECT_EQ(ven(f).documentClass(), "");
  hl::click(*f, "ChkMes");
  hl::pickDate(*f, "Calendario", hoyTexto(mes_, 5));
  EXPECT_TRUE(ids(*f).empty());
  EXPECT_EQ(f->combo("CBO-COMP").items(), (std::vector<std::string>{"Todos"}));
  EXPECT_FALSE(f->button("CMD-NUEVO").enabled());
  EXPECT_FALSE(f->menu("MNU-NUEVO").enabled());
  EXPECT_FALSE(f->button("CMD-ANULAR").enabled());
  EXPECT_FALSE(f->menu("MNU-BORRAR").enabled());
  EXPECT_FALSE(f->button("CMD-IMPRIMIR").enabled());
}

// Rights × lock: a governed command is on just when the class's rights grant
// it and, for those the lock governs, no locked month was listed yet.
TEST_F(FrmVenTest, CommandsFollowRightsAndTheMonthLockAtEveryListing) {
  const std::string id = uniqueId("ana");
  usuario(id, "U");
  for (const char* op : {"53", "54"}) grant(id, "op", op, "");
  for (const char* item : {"1", "3", "4", "5", "6", "7"}) grant(id, "op", "54", item);
  grant(id, "op", "53", "5");
  grant(id, "com", "", "", "FV");
  grant(id, "com", "", "", "RM");
  bloquear(mes_ - 1);
  auto f = abrir();
  struct Caso {
    const char* boton;
    int mes;
    bool fechaSistema;
    bool nuevo, anular, imprimir, bloqueado;
  };
  const Caso casos[] = {
      {"AMCBFAC", mes_, true, true, true, true, false},
      {"AMCBFAC", mes_, false, true, true, true, false},
      {"AMCBREM", mes_, false, false, false, true, false},  // not carried over
      {"AMCBFAC", mes_ - 1, false, false, false, true, true},
      {"AMCBFAC", mes_ - 1, true, false, false, true, true},
      // Once a locked month was listed, an open one leaves the lock on until
      // the browser closes.
      {"AMCBFAC", mes_, false, false, false, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.boton) + " " + std::to_string(c.mes) +
                 (c.fechaSistema ? " fecha del sistema" : ""));
    if (f->menu("MnuFecSys").checked() != c.fechaSistema) hl::menu(*f, "MnuFecSys");
    listar(*f, c.boton, hoyTexto(c.mes, 1), true);
    EXPECT_EQ(f->button("CMD-NUEVO").enabled(), c.nuevo);
    EXPECT_EQ(f->menu("MNU-NUEVO").enabled(), c.nuevo);
    EXPECT_EQ(f->button("CMD-ANULAR").enabled(), c.anular);
    EXPECT_EQ(f->menu("MNU-BORRAR").enabled(), c.anular);
    EXPECT_EQ(f->button("CMD-IMPRIMIR").enabled(), c.imprimir);
    EXPECT_EQ(f->label("LblBloqueado").visible(), c.bloqueado);
    EXPECT_EQ(f->button("CMD-LEGREM").enabled(), !c.bloqueado);
  }
}

// A class is chosen with its own rights even when its list then stops short:
// the commands the previous class granted are not left on.
TEST_F(FrmVenTest, AClassWhoseListStopsShortStillTakesItsOwnRights) {
  const std::string id = uniqueId("ana");
  usuario(id, "U");
  for (const char* op : {"53", "54"}) grant(id, "op", op, "");
  for (const char* item : {"1", "3", "4"}) grant(id, "op", "54", item);
  grant(id, "com", "", "", "FV");
  grant(id, "com", "", "", "RM");
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 1), true);
  ASSERT_TRUE(f->button("CMD-NUEVO").enabled());
  const std::string cab = "movinv_cab_" + std::to_string(anio_);
  root().execute("RENAME TABLE " + cab + " TO " + cab + "_fuera");
  hl::click(*f, "AMCBREM");
  root().execute("RENAME TABLE " + cab + "_fuera TO " + cab);
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  for (const char* m : {"MNU-NUEVO", "MNU-BORRAR", "MnuAnular"})
    EXPECT_FALSE(f->menu(m).enabled()) << m;
  for (const char* b : {"CMD-NUEVO", "CMD-ANULAR"}) EXPECT_FALSE(f->button(b).enabled()) << b;
}

// The month's question failed: told under its step, and the lock as it was;
// a warning (code 1) is passed over, and no row keeps the verdict too.
TEST_F(FrmVenTest, AFailedLockQuestionIsToldAndChangesNothing) {
  usuario(uniqueId("jefe"), "A");
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"teskalfbloqueo"}); }
  } restaurar{root()};
  auto f = abrir();
  const struct {
    const char* cuerpo;
    const char* mensaje;  // null: none
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", nullptr},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin bloqueos'",
       "Se generó error en el Método Abre RS"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuerpo);
    h.messages.clear();
    root().execute(
        "CREATE OR REPLACE FUNCTION teskalfbloqueo(p_empresa INT, p_ano INT, p_mes INT) RETURNS "
        "TINYINT READS SQL DATA SQL SECURITY INVOKER BEGIN " +
        std::string(c.cuerpo) + "; RETURN 1; END");
    listar(*f, "AMCBFAC", hoyTexto(mes_, 1), true);
    if (c.mensaje) {
      ASSERT_FALSE(h.messages.empty());  // once for each listing the choice and the date made
      for (const auto& m : h.messages) EXPECT_EQ(m.text.rfind(c.mensaje, 0), 0u) << m.text;
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_FALSE(f->label("LblBloqueado").visible());
    EXPECT_TRUE(f->button("CMD-NUEVO").enabled());
    EXPECT_TRUE(f->button("CMD-ANULAR").enabled());
  }
}

TEST_F(FrmVenTest, CallsCaptureAndToolFormsByName) {
  usuario(uniqueId("jefe"), "A");
  h.standIn("SALESDESK", "FRMVEN", [] { return std::make_unique<FRMVEN>(); });
  h.standIn("SALESDESK", "FRMFACTURA");
  h.standIn("SALESDESK", "FrmChekFactura");
  h.standIn("SALESDESK", "FrmLiberaFac");
  // The order as the capture form finds it (back here the list rewrites the date).
  std::string orden;
  const auto tomarOrden = [&orden](Form&) { orden = linkageFrmmovven().str(); };
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_ - 1, 1), true);
  hl::menu(*f, "MnuFecSys");  // off: the new document starts on the list date
  h.script("FRMFACTURA", tomarOrden);
  hl::click(*f, "CMD-NUEVO");
  EXPECT_EQ(h.count("FRMFACTURA"), 1);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(orden, "N00000000000" + std::to_string(anio_ * 10000LL + (mes_ - 1) * 100));
  hl::menu(*f, "MnuFecSys");
  h.script("FRMFACTURA", tomarOrden);
  hl::click(*f, "CMD-NUEVO");
  // The box shows the day as day/month/year; the order carries it as yyyymmdd.
  const std::string hoy = f->text("TxtHoy").text();
  ASSERT_EQ(hoy.size(), 10u);
  EXPECT_EQ(orden.substr(12), hoy.substr(6, 4) + hoy.substr(3, 2) + hoy.substr(0, 2));
  // The returns class opens nothing from the menu.
  listar(*f, "AMCBDEV", hoyTexto(mes_ - 1, 1), true);
  const auto antes = h.messages.size();
  hl::menu(*f, "MNU-NUEVO");
  EXPECT_EQ(h.messages.size(), antes);
  // The tools are forms of this library, opened by name.
  const std::pair<const char*, const char*> herramientas[] = {{"MnuChkFac", "FrmChekFactura"},
                                                              {"MnuLibFac", "FrmLiberaFac"}};
  for (const auto& [menu, forma] : herramientas) {
    hl::menu(*f, menu);
    EXPECT_EQ(h.count(forma), 1) << forma;
  }
  EXPECT_TRUE(f->isOpen());
}

TEST_F(FrmVenTest, BackFromACalledFormTheListIsAllTypesAgain) {
  usuario(uniqueId("jefe"), "A");
  // The library's forms stand in when one of its forms does.
  h.standIn("SALESDESK", "FRMVEN", [] { return std::make_unique<FRMVEN>(); });
  h.standIn("SALESDESK", "FrmChekFactura");
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
  hl::choose(*f, "CBO-COMP", "FE   -Factura electrónica");
  ASSERT_EQ(ids(*f), (std::vector<std::string>{"3"}));
  hl::menu(*f, "MnuChkFac");
  EXPECT_EQ(h.count("FrmChekFactura"), 1);
  EXPECT_EQ(f->combo("CBO-COMP").text(), "Todos");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"3", "1", "2"}));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmVenTest, AYearWithoutTablesSaysSo) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
  hl::pickDate(*f, "Calendario", "1990/03/01");
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_EQ(f->grid("tabven").rows(), 1);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

TEST_F(FrmVenTest, AFailedListingIsReportedUnderItsStep) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBFAC", hoyTexto(mes_, 5), true);
  root().execute("RENAME TABLE mae_terceros_suc TO mae_terceros_suc_fuera");
  hl::click(*f, "ChkMes");
  root().execute("RENAME TABLE mae_terceros_suc_fuera TO mae_terceros_suc");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre RS", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->label("txtMensaje").caption(), "");
  EXPECT_EQ(f->label("TxtRegistros").caption(), std::string(14, ' ') + "3")
      << "keeps the previous count";
}

}  // namespace
}  // namespace teskal::sales
