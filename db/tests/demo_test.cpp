// The demo company and the main menu's alerts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/tests/sql.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/schema.h"
#include "tests/support/demo_day.h"

namespace {

using teskal::dbtest::Sql;

class Demo : public teskal::testing::DatabaseTest {
 protected:
  void migrateWithDemo() {
    teskal::schema::Target t{
        teskal::testing::TestDatabase::socket(), "", teskal::testing::TestDatabase::port(),
        teskal::testing::TestDatabase::user(),   "", db().name()};
    teskal::schema::Options demo{true, 0};
    demo.day = teskal::testing::kDemoDay;
    teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), demo);
  }
};

// The demo is read on the day it was built on, whatever the machine's date.
class SqlDelDia : public Sql {
 public:
  explicit SqlDelDia(const std::string& base) : Sql(base) {
    rows(teskal::data::serverClockAt(teskal::testing::kDemoDay));
  }
};

// The DIAN modulus-11 check digit of a NIT.
int checkDigit(unsigned long long nit) {
  static const int weights[] = {3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
  int sum = 0;
  for (int i = 0; nit > 0; ++i, nit /= 10) sum += static_cast<int>(nit % 10) * weights[i];
  int r = sum % 11;
  return r < 2 ? r : 11 - r;
}

TEST_F(Demo, LoadsTheCompanyWithItsNiifBooksAndCanRunAgain) {
  migrateWithDemo();
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM empresas"), "6");
  // The NIIF books of the demo company: linked to it, with its chart and
  // ledger types, one account of its own that a PCGA account is carried to.
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', tipo_ctb, emp_pcga) FROM empresas WHERE cod = 2"),
            "NIIF|1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_puc n WHERE n.empresa = 2 AND n.puc_ano = "
                      "YEAR(CURDATE()) AND NOT EXISTS (SELECT 1 FROM mae_puc p WHERE p.empresa = "
                      "1 AND p.puc_ano = n.puc_ano AND p.puc_cod = n.puc_cod)"),
            "1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_puc p WHERE p.empresa = 1 AND p.puc_ctbnalniif <> "
                      "'' AND NOT EXISTS (SELECT 1 FROM mae_puc n WHERE n.empresa = 2 AND "
                      "n.puc_ano = p.puc_ano AND n.puc_cod = RPAD(p.puc_ctbnalniif, 20, '0'))"),
            "0");
  // Its books of the year: the demo company's vouchers, synchronised once.
  const std::string cab = "movctb_cab_" + sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(sql.value("SELECT COUNT(*) > 0 AND COUNT(*) = SUM(mov_sync = 1) FROM " + cab +
                      " WHERE empresa = 2"),
            "1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM " + cab +
                      " c JOIN mae_comprobantes t ON t.empresa = 1 AND t.com_cod = c.mov_tipo AND "
                      "t.com_sync_niif = 1 WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND "
                      "NOT EXISTS (SELECT 1 FROM " +
                      cab + " n WHERE n.empresa = 2 AND n.mov_sync_id = c.id)"),
            "0");
  EXPECT_EQ(sql.value("SELECT SUM(fis_valor) FROM movctb_cab_fiscal WHERE empresa = 1"),
            "-125000.00");
  // The main branch and Medellín, where the receivables reports have documents.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1"), "2");
  // The principal, the south one, the inventory reports' provisional one and
  // the plant's raw-material, finished-goods and work-in-process ones.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_bodegas WHERE empresa = 1 AND consigna = 0"), "6");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_alertas"), "1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM usuarios"), "0");
  // The company's logo and the two employees' photographs, in the image
  // bank's own database.
  Sql banco(db().imageBank());
  EXPECT_EQ(banco.value("SELECT COUNT(*) FROM bco_img"), "3");
  EXPECT_EQ(banco.value("SELECT COUNT(*) FROM bco_rel_catimg"), "3");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                      "DATABASE() AND table_name LIKE 'bco\\_%'"),
            "0");

  const auto& r = sql.rows(
      "SELECT cod, nombre, nit, dv, tipo, tipo_ctb, dep_nombre, mun_nombre, "
      "tipoconex FROM vempresas WHERE cod = 1");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0], "1");
  EXPECT_FALSE(r[0][1].empty());
  EXPECT_EQ(std::stoi(r[0][3]), checkDigit(std::stoull(r[0][2])));
  EXPECT_EQ(r[0][6], "BOGOTÁ, D.C.");
  EXPECT_EQ(r[0][7], "BOGOTÁ, D.C.");
  EXPECT_EQ(r[0][8], "Local");
  EXPECT_EQ(sql.value("SELECT nombre FROM mae_sucursales s JOIN empresas e ON e.cod = s.empresa "
                      "AND e.suc = s.cod"),
            "PRINCIPAL BOGOTÁ");

  // The logo is the image bank's picture, whole.
  const auto& logo = sql.rows(
      "SELECT e.logotipo, LENGTH(i.img_datos) FROM vempresas e "
      "JOIN `" +
      db().imageBank() + "`.bco_img i ON i.id = e.emp_logoid");
  ASSERT_EQ(logo.size(), 1u);
  EXPECT_EQ(logo[0][0], "logo_andina.jpg");
  const auto file =
      std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "demo" / "logo_andina.jpg";
  EXPECT_EQ(logo[0][1], std::to_string(std::filesystem::file_size(file)));
}

TEST_F(Demo, HasMastersForEveryListOfTheMastersBrowser) {
  migrateWithDemo();
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(
      sql.value("SELECT COUNT(*) FROM mae_puc WHERE empresa = 1 AND puc_ano = YEAR(CURDATE())"),
      // The trading company's 67, the 43 its payroll posts to (the loan
      // instalments' two and the bonus' among them), the 2 of ICA withheld,
      // the loans' advances account, the plant's 6 of raw materials, work in
      // process and finished goods, the year's profit and loss accounts with
      // their three parents.
      "124");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_productos p JOIN mae_prod_fam f ON f.empresa = "
                      "p.empresa AND f.cod = p.art_fam WHERE p.empresa = 1 AND p.art_codigo NOT "
                      "LIKE 'LS-%' AND p.art_codigo NOT LIKE 'IR-%'"),
            // With the register's two lot products of the inventory reports,
            // the batch plant's concretes, materials and mixer time, the
            // transformation's two bulk raw materials, the monitor's glass
            // cleaner and the service station's fuels and lubricant.
            "32");
  // Employees, sellers, engineers, the travel agency's principals and the
  // employees' health, pension and severance funds; the workshop's receiver
  // linked as the company's engineer; the credit policies' shareholders.
  EXPECT_EQ(sql.value("SELECT COUNT(DISTINCT tvinc_vincid) FROM vtercerosvinc"), "10");
  for (const auto& t : sql.rows("SELECT TER_NIT, TER_DV FROM mae_terceros"))
    EXPECT_EQ(std::stoi(t[1]), checkDigit(std::stoull(t[0]))) << t[0];
}

// The master listings' price ranges: three products, eight ranges, once.
TEST_F(Demo, HasPriceRangesForTheMasterListings) {
  migrateWithDemo();
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT CONCAT(COUNT(DISTINCT rp_codigo), '/', COUNT(*)) FROM "
                      "mae_productos_rp WHERE empresa = 1"),
            "3/8");
}

// The budget of the year: every line an account of the year's chart, every
// major the sum of the posting accounts under it.
TEST_F(Demo, HasABudgetOfTheYearWhoseMajorsAddUp) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM presup_cab WHERE empresa = 1 AND presup_ano = "
                      "YEAR(CURDATE())"),
            "1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM presup_det d JOIN mae_puc p ON p.empresa = 1 AND "
                      "p.puc_ano = YEAR(CURDATE()) AND p.puc_cod = d.lpresup_cta"),
            "7");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM presup_det m WHERE m.lpresup_ma = 'May' AND "
                      "m.lpresup_00 <> (SELECT SUM(a.lpresup_00) FROM presup_det a WHERE "
                      "a.cab_id = m.cab_id AND a.lpresup_ma = 'Aux' AND a.lpresup_cta LIKE "
                      "CONCAT(TRIM(TRAILING '0' FROM m.lpresup_cta), '%'))"),
            "0");
}

// The workshop: its masters, and two orders whose events name them all, the
// equipment of its serial product.
TEST_F(Demo, HasAWorkshopWithItsMastersAndTwoOrders) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM taller_grupos), (SELECT "
                      "COUNT(*) FROM taller_motivos), (SELECT COUNT(*) FROM "
                      "taller_partes_estado), (SELECT COUNT(*) FROM taller_equipos e JOIN "
                      "mae_productos p ON p.empresa = e.empresa AND p.art_codigo = e.eq_ref AND "
                      "p.art_serie = 1), (SELECT COUNT(*) FROM taller_movimiento))"),
            "2/3/5/3/2");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM vtaller_mov WHERE empresa = 1 AND gru_nombre <> '' "
                      "AND ter_nombre <> '' AND mot_motivo <> '' AND ing_nombre <> ''"),
            "5");
  EXPECT_EQ(sql.value("SELECT con_entrada FROM taller_consecutivos WHERE empresa = 1 AND "
                      "con_id = 1"),
            "3");
}

// The workshop's installed parts: the delivered order's comment records one,
// and the other order is still active for its delivery.
TEST_F(Demo, HasAWorkshopPartInstalledOnTheDeliveredOrder) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(
      sql.value("SELECT CONCAT_WS('|', p.lpar_mov_id, l.lmov_tipomov, p.lpar_cod, p.lpar_can, "
                "(SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = "
                "2)) FROM taller_lpartes p JOIN taller_lmovimiento l ON l.lmov_reg = "
                "p.lpar_lmov_id WHERE p.empresa = 1"),
      "1|C|AS-002|1.00|Activo");
}

// A company of each trade whose masters the browser shows by company kind,
// with its NIT's check digit and a few rows of its trade.
TEST_F(Demo, HasACompanyOfEachTradeWithItsMasters) {
  migrateWithDemo();
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const auto& r = sql.rows("SELECT cod, tipo, nit, dv FROM vempresas WHERE cod > 10 ORDER BY cod");
  ASSERT_EQ(r.size(), 4u);
  const char* tipos[] = {"zaraveva", "Lumbrasca", "Quorvantis", "PropiedadH"};
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i][0], std::to_string(11 + i));
    EXPECT_EQ(r[i][1], tipos[i]);
    EXPECT_EQ(std::stoi(r[i][3]), checkDigit(std::stoull(r[i][2]))) << r[i][2];
  }
  // The agency's GDS: three lettered codes and the two numbered ones the ticket dialog lists.
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mae_gds WHERE empresa = 11), "
                      "(SELECT COUNT(*) FROM mae_tipoviaje WHERE empresa = 11), (SELECT COUNT(*) "
                      "FROM mae_destino WHERE empresa = 11))"),
            "5|3|4");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(c.cto_num, ':', (SELECT COUNT(*) FROM "
                      "mae_lumb_contratos_lineas l WHERE l.empresa = c.empresa AND l.cto_num = "
                      "c.cto_num)) ORDER BY c.cto_num) FROM mae_lumb_contratos c WHERE c.empresa "
                      "= 12"),
            "1001:2,1002:0");
  // The rental bills its contracts: this month's readings, a product and a type;
  // its chart is company 1's, with the two receivables of credits.
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mae_lumb_contratos_novedades "
                      "WHERE empresa = 12 AND nov_estado = 0 AND nov_ano = YEAR(CURDATE()) AND "
                      "nov_mes = MONTH(CURDATE())), (SELECT COUNT(*) FROM mae_comprobantes WHERE "
                      "empresa = 12 AND com_fac = 1), (SELECT COUNT(*) FROM mae_puc WHERE empresa "
                      "= 12 AND puc_tipo_cxc = 1))"),
            "2|1|2");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_instrumental WHERE empresa = 13"), "3");
  // The centre fills kits from its lots: the demo's lot and kit products, its
  // entry and kit K-001.
  EXPECT_EQ(
      sql.value(
          "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mae_productos WHERE empresa = "
          "13 AND art_codigo LIKE 'LS-%'), (SELECT COUNT(*) FROM movinv_kit WHERE "
          "empresa = 13), (SELECT COUNT(*) FROM mae_bodegas WHERE empresa = 13 AND cod = 1))"),
      "4|2|1");
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mae_zonas WHERE empresa = 14), "
                      "(SELECT COUNT(*) FROM proph_mae_coef WHERE empresa = 14), (SELECT COUNT(*) "
                      "FROM proph_mae_inm i JOIN proph_mae_coef m ON m.empresa = i.empresa AND "
                      "m.cod = i.modelo JOIN mae_zonas z ON z.empresa = i.empresa AND z.cod = "
                      "i.zona WHERE i.empresa = 14))"),
            "2|2|4");
}

TEST_F(Demo, HasSalesOfThisMonthForEveryClassOfTheSalesBrowser) {
  migrateWithDemo();
  migrateWithDemo();
  SqlDelDia sql(db().name());
  for (const char* bandera : {"com_cot", "com_pedc", "com_rem", "com_fac", "com_not"})
    EXPECT_NE(
        sql.value(std::string("SELECT COUNT(*) FROM mae_comprobantes WHERE empresa = 1 AND ") +
                  bandera + " = 1"),
        "0")
        << bandera;
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(com_cod, com_fac_tiponot) ORDER BY com_cod) "
                      "FROM mae_comprobantes WHERE empresa = 1 AND com_not = 1"),
            "NCC,NDD");
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(
      sql.value("SELECT GROUP_CONCAT(CONCAT(cab_tip, cab_num, ':', cab_estado) ORDER BY "
                "cab_id) FROM movinv_cab_" +
                anio +
                " WHERE empresa = 1 AND cab_tip NOT IN ('EA', 'OP', 'EP', 'CM', 'SV', 'SP') AND "
                "cab_fec >= "
                "DATE_FORMAT(CURDATE(), '%Y-%m-01')"),
      "FP1:Activo,FP2:Activo,FP3:Activo,FV990000000:Activo,FV990000001:Anulado,RM1:Activo,"
      "NC2:Activo,PD1:Activo,PD2:Activo,PD3:Activo,PD9:Activo,"
      // the invoicing reports' invoices, credit note and voided invoice
      "FV990000002:Activo,FV990000003:Activo,NC3:Activo,FV990000004:Anulado,"
      // the production monitor's orders, the raw materials by lot and the
      // soaps in process it takes by lot
      "PD20:Activo,PD21:Activo,PD22:Activo,TM1:Activo,TM2:Activo,"
      // the bulk raw materials the transformation takes by lot
      "TM3:Activo");
  EXPECT_EQ(sql.value("SELECT SUM(ven_total - ven_desc_val) FROM movinv_ven_" + anio +
                      " WHERE cab_id = 9001"),
            "60700.00");
  // The invoice's voucher, found by its origin, agrees with its lines with VAT;
  // the voided invoice's is voided; the invoice's number is registered.
  EXPECT_EQ(sql.value("SELECT CONCAT(c.mov_estado, ':', SUM(d.lmov_debito), ':', "
                      "SUM(d.lmov_credito)) FROM movctb_cab_" +
                      anio + " c JOIN movctb_det_" + anio +
                      " d ON d.mov_id = c.id WHERE c.empresa = 1 AND c.mov_origen = 'ven' AND "
                      "c.mov_origen_id = 9001 AND d.lmov_tiplin = 'CxC' GROUP BY c.id"),
            "Activo:72233.00:0.00");
  // Every line of the sales' vouchers is of a kind the sale save writes: the
  // invoice's print reads its totals by them.
  EXPECT_EQ(sql.value("SELECT IFNULL(GROUP_CONCAT(DISTINCT d.lmov_tiplin), '') FROM movctb_cab_" +
                      anio + " c JOIN movctb_det_" + anio +
                      " d ON d.mov_id = c.id WHERE c.mov_origen = 'ven' AND BINARY d.lmov_tiplin "
                      "NOT IN ('CXC', 'ST', 'DS', 'DC', 'INT', 'IV', 'IC', 'II', 'RF', 'RA', "
                      "'RR', 'RV', 'RC', 'IN', 'CS')"),
            "");
  EXPECT_EQ(sql.value("SELECT ROUND(SUM((v.ven_total - v.ven_desc_val) * (1 + d.det_poriva / "
                      "100))) FROM movinv_ven_" +
                      anio + " v JOIN movinv_det_" + anio +
                      " d ON d.det_id = v.det_id WHERE v.cab_id = 9001"),
            "72233");
  EXPECT_EQ(sql.value("SELECT mov_estado FROM movctb_cab_" + anio + " WHERE mov_origen_id = 9002"),
            "Anulado");
  // The invoice's number is registered; the credit note on it names it.
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(cab_id ORDER BY id) FROM movinv_rel_facturas WHERE "
                      "empresa = 1 AND tfac = 'FV' AND nfac = '990000000'"),
            "9001,9301");
}

// The electronic-documents desk lists records of every kind and state: the
// payroll's come from the month the user settles and sends.
TEST_F(Demo, HasElectronicDocumentsOfEveryKindForTheDesk) {
  migrateWithDemo();
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(fe_origen, ':', fe_dian_ok, fe_mail_ok) ORDER BY "
                      "id) FROM movinv_cab_fe WHERE empresa = 1"),
            "inv:11,inv:00,inv:00,inv:11,inv:11");
  // No support document is written by hand: each is built from a payable.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movinv_cab_fe WHERE empresa = 1 AND "
                      "fe_xml_nom LIKE 'ds%'"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movinv_cab_fe_prv WHERE empresa = 1"), "2");
  // The invoices' files are named from the company's NIT, as a saved invoice's
  // are: "fv", the NIT in ten digits, "000", the year and the id in hexadecimal.
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(f.fe_xml_nom = CONCAT('fv', LPAD(e.nit, 10, '0'), "
                      "'000', RIGHT(f.cab_ano, 2), LPAD(HEX(f.cab_id), 8, '0'), '.xml') ORDER BY "
                      "f.cab_id) FROM movinv_cab_fe f JOIN empresas e ON e.cod = f.empresa "
                      "WHERE f.empresa = 1 AND f.fe_xml_nom LIKE 'fv%'"),
            "1,1,1,1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM fe_rangos WHERE empresa = 1 AND Prefix = 'SETP'"), "2");
  // The simulated authority holds the demo's software with its settings' PIN.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM fe_autoridad_software a JOIN empresas e ON e.nit = "
                      "a.nit JOIN fe_config f ON f.empresa = e.cod AND f.fe_sw_id = a.sw_id AND "
                      "f.fe_sw_pin = a.sw_pin WHERE e.cod = 1"),
            "1");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(com_cod ORDER BY com_cod) FROM mae_comprobantes WHERE "
                      "empresa = 1 AND (com_nom_liq = 1 OR com_fe_dsop = 1)"),
            "DSP,NM");
  // The payables' support documents: DSP a payable type with its resolution,
  // and a supplier not obliged to invoice the treasury browser accepts.
  EXPECT_EQ(sql.value("SELECT CONCAT(com_cxp, com_fe_dsop, ' ', com_fac_pref, ' ', com_fac_ini, "
                      "'-', com_fac_fin) FROM mae_comprobantes WHERE empresa = 1 AND com_cod = "
                      "'DSP'"),
            "11 DSP 1-5000");
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', TER_CLASE_NIT, TER_PAIS, TER_DEPTO, TER_MUNI, TER_ZP) "
                      "FROM mae_terceros WHERE TER_NIT = 1017234567"),
            "31|169|05|001|050012");
  EXPECT_EQ(sql.value("SELECT fe_espera_firma FROM fe_config WHERE empresa = 1"), "50000000");
  // The credit and debit notes are electronic; so is the rental's contract
  // type, with its own resolution and the same settings, which the stand-in
  // holds for the rental's tax id.
  EXPECT_EQ(
      sql.value("SELECT GROUP_CONCAT(CONCAT(empresa, ':', com_cod) ORDER BY empresa, "
                "com_cod) FROM mae_comprobantes WHERE com_fe_cltec <> '' AND empresa IN (1, 12)"),
      "1:FV,1:NC,1:ND,12:FC");
  EXPECT_EQ(sql.value("SELECT CONCAT(com_fac_pref, ' ', com_fac_ini, '-', com_fac_fin) FROM "
                      "mae_comprobantes WHERE empresa = 12 AND com_cod = 'FC'"),
            "SETL 1-500000");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM fe_config c JOIN fe_config d ON d.empresa = 1 AND "
                      "d.fe_sw_pin = c.fe_sw_pin WHERE c.empresa = 12 AND c.fe_cert_ruta LIKE "
                      "'%/firma_demo_lumen.p12'"),
            "1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM fe_autoridad_rangos a JOIN empresas e ON e.nit = "
                      "a.nit JOIN fe_autoridad_software w ON w.nit = e.nit WHERE e.cod = 12 AND "
                      "a.Prefix = 'SETL'"),
            "1");
}

// The manufacturing desk's vouchers of this month: an order with its lines'
// production data, an annulled one, and an entry whose lots give labels.
TEST_F(Demo, HasProductionOrdersAndAnEntryWithLots) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(cab_tip, cab_num, ':', cab_estado) ORDER BY "
                      "cab_id) FROM movinv_cab_" +
                      anio + " WHERE empresa = 1 AND cab_tip IN ('OP', 'EP')"),
            "OP1:Activo,OP2:Anulado,EP1:Activo");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movinv_odp_" + anio + " WHERE cab_id = 9101"), "2");
  EXPECT_EQ(sql.value("SELECT SUM(lot_cantidad) FROM movinv_lot_" + anio +
                      " WHERE cab_id = 9103 AND lot_famp1_id = 0"),
            "9.0000");
  // The three of the orders' production details and the monitor's container.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_prod_famp1 WHERE empresa = 1"), "4");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_productos WHERE ingredientes <> ''"), "2");
}

// The production monitor's cleaning family: its states followed by the demo's
// users but for quality control, and order lines on their way through them.
TEST_F(Demo, HasOrderLinesInProductionForTheMonitor) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(e.estp_cod ORDER BY e.estp_cod) FROM "
                      "mae_produccion_estados e JOIN mae_produccion_estadosfam f ON f.empresa = "
                      "e.empresa AND f.estpf_cod = e.estp_cod WHERE e.empresa = 1 AND "
                      "f.estpf_fam = 'ASEO'"),
            "1,2,4,5");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(estpf_cod ORDER BY estpf_cod) FROM "
                      "mae_produccion_estadosusr WHERE estpf_usr = 'ana'"),
            "1,2,4");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(estp_id_det, ':', estp_est_act) ORDER BY "
                      "estp_id) FROM movinv_fab_estados"),
            "9501:1,9501:4,9502:1,9502:5,9503:1");
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movinv_lot_" + anio +
                      " WHERE cab_id = 9511 AND lot_lote <> ''"),
            "3");
}

// Each numbered type goes on after the demo's numbers; every demo voucher
// balances; the electronic invoice type is ready to send.
// Goods on consignment waiting to be legalised into the main warehouse.
TEST_F(Demo, HasConsignmentEntriesToLegalise) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(
      sql.value("SELECT GROUP_CONCAT(cod) FROM mae_bodegas WHERE empresa = 1 AND consigna = 1"),
      "9");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(d.det_cod ORDER BY d.det_id) FROM movinv_det_" + anio +
                      " d JOIN movinv_cab_" + anio +
                      " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND d.det_bod = 9 AND "
                      "d.det_cantidad - d.det_cantidad_leg > 0"),
            "AS-001,CF-001");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(com_cod ORDER BY com_cod) FROM mae_comprobantes WHERE "
                      "empresa = 1 AND "
                      "com_inv = 1 AND com_inv_tip_doc = 'Salida' AND com_inv_tip_inf = 'na'"),
            "AJS,LC");
}

TEST_F(Demo, CountersGoPastTheDemosNumbersAndEveryVoucherBalances) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(t.com_cod) FROM mae_comprobantes t WHERE t.empresa = 1 "
                      "AND (t.com_controla = 0 OR EXISTS (SELECT 1 FROM movctb_cab_" +
                      anio +
                      " c WHERE c.mov_tipo = t.com_cod AND CAST(c.mov_num AS UNSIGNED) >= "
                      "t.com_prox) OR EXISTS (SELECT 1 FROM movinv_cab_" +
                      anio +
                      " c WHERE c.cab_tip = t.com_cod AND CAST(c.cab_num AS UNSIGNED) >= "
                      "t.com_prox))"),
            "");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM (SELECT c.id FROM movctb_cab_" + anio +
                      " c JOIN movctb_det_" + anio +
                      " d ON d.mov_id = c.id GROUP BY c.id HAVING SUM(d.lmov_debito) <> "
                      "SUM(d.lmov_credito)) x"),
            "0");
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', com_rdc, com_controla) FROM mae_comprobantes WHERE "
                      "empresa = 1 AND com_cod = 'RC'"),
            "1|1");
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', com_fac_pref, com_fac_ini <= com_prox, com_prox <= "
                      "com_fac_fin, com_fe_cltec <> '', com_plantillaf) FROM mae_comprobantes "
                      "WHERE empresa = 1 AND com_cod = 'FV'"),
            "SETP|1|1|1|COMFAC");
  const auto certificado = std::filesystem::path(sql.value("SELECT fe_cert_ruta FROM fe_config"));
  EXPECT_TRUE(std::filesystem::is_regular_file(certificado)) << certificado;
  // Every product of the demo company is in stock in the warehouse; a kit is
  // made of its components' stock.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_productos p WHERE p.empresa = 1 AND "
                      "p.art_tipoprod <> 'KT' AND NOT EXISTS (SELECT 1 FROM movinv_det_" +
                      anio + " d WHERE d.det_cod = p.art_codigo AND d.det_cantidad > 0)"),
            "0");
}

// The travel agency's ticket invoices carry the voucher their print reads
// its totals from: the receivable is the sale plus its VAT, with the invoice
// as its document; the airport tax, the airline's, on the liability for
// third parties.
TEST_F(Demo, HasTheAgencysInvoicesPostedWithTheirReceivable) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const int anio = std::stoi(sql.value("SELECT YEAR(CURDATE())"));
  for (int y : {anio - 1, anio}) {
    const std::string a = std::to_string(y);
    const std::string n = y == anio ? "5002" : "5001";
    SCOPED_TRACE(n);
    EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT_WS('|', i.cab_num, d.lmov_tiplin, d.lmov_cta, "
                        "d.lmov_debito, d.lmov_credito, IFNULL(o.ldoc_num, '-')) ORDER BY "
                        "d.lmov_orden SEPARATOR ' ') FROM movinv_cab_" +
                        a + " i JOIN movctb_cab_" + a +
                        " c ON c.empresa = i.empresa AND c.mov_origen = 'ven' AND "
                        "c.mov_origen_id = i.cab_id JOIN movctb_det_" +
                        a + " d ON d.mov_id = c.id LEFT JOIN movctb_doc_" + a +
                        " o ON o.lmov_id = d.lmov_id WHERE i.empresa = 11 AND i.cab_tip = 'FV'"),
              n + "|CXC|130505|4643000.00|0.00|" + n + " " + n + "|ST|413595|0.00|3700000.00|- " +
                  n + "|ST|281505|0.00|240000.00|- " + n + "|IV|240805|0.00|703000.00|-");
  }
}

// Every product the agency sells has its family's income account: its own
// income on 413595, what it collects for its airlines on the liability
// 281505 (the package's fare and tax too, so the package can be invoiced).
TEST_F(Demo, TheAgencysProductsEachHaveTheirIncomeAccount) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(p.art_codigo, '|', IFNULL(f.puc_ingreso, '-'), "
                      "'|', IFNULL(f.puc_vdev, '-')) ORDER BY p.art_codigo SEPARATOR ' ') FROM "
                      "mae_productos p LEFT JOIN mae_prod_fam f ON f.empresa = p.empresa AND "
                      "f.cod = p.art_fam WHERE p.empresa = 11"),
            "FE-AGE|413595|417505 HT-CTG|413595|417505 TF-INT|281505|281505 "
            "TK-INT|413595|417505 TK-NAL|281505|281505 TK-VUE|413595|417505 "
            "TS-AER|281505|281505");
  // In every year of the agency's chart, a detail account that takes a third party.
  const std::string anos =
      sql.value("SELECT COUNT(DISTINCT puc_ano) FROM mae_puc WHERE empresa = 11");
  EXPECT_NE(anos, "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_puc WHERE empresa = 11 AND puc_cod = "
                      "RPAD('281505', 20, '0') AND puc_ma = 'Aux' AND puc_ter = 1"),
            anos);
}

// The demo is dated from the day it is made, in its year: made on the year's
// first or last day it is written whole, nothing dated after that day or in
// another year, every voucher balanced and every product in stock.
TEST(DemoDay, IsWholeOnTheYearsFirstAndLastDays) {
  for (const char* dia : {"2027-01-01", "2027-12-31"}) {
    SCOPED_TRACE(dia);
    teskal::testing::TestDatabase base(std::string("demo_dia_") + dia[6]);
    teskal::schema::Target t{
        teskal::testing::TestDatabase::socket(), "", teskal::testing::TestDatabase::port(),
        teskal::testing::TestDatabase::user(),   "", base.name()};
    teskal::schema::dropDatabase(t);
    teskal::schema::Options opciones{true, 0};
    opciones.day = dia;
    ASSERT_NO_THROW(teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), opciones));
    Sql sql(base.name());
    const std::string hoy = std::string("'") + dia + "'";
    EXPECT_NE(sql.value("SELECT COUNT(*) FROM movctb_cab_2027"), "0");
    EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movctb_cab_2027 WHERE mov_fec > " + hoy +
                        " OR YEAR(mov_fec) <> 2027"),
              "0");
    EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movinv_cab_2027 WHERE cab_fec > " + hoy +
                        " OR YEAR(cab_fec) <> 2027"),
              "0");
    EXPECT_EQ(sql.value("SELECT COUNT(*) FROM (SELECT c.id FROM movctb_cab_2027 c JOIN "
                        "movctb_det_2027 d ON d.mov_id = c.id GROUP BY c.id HAVING "
                        "SUM(d.lmov_debito) <> SUM(d.lmov_credito)) x"),
              "0");
    EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_productos p WHERE p.empresa = 1 AND "
                        "p.art_tipoprod <> 'KT' AND NOT EXISTS (SELECT 1 FROM movinv_det_2027 d "
                        "WHERE d.det_cod = p.art_codigo AND d.det_cantidad > 0)"),
              "0");
    EXPECT_NE(sql.value("SELECT COUNT(*) FROM mae_puc WHERE empresa = 1 AND puc_ano = 2027"), "0");
    // As a company's books stand at every month's end: cash and customers
    // never in credit, suppliers never in debit.
    EXPECT_EQ(sql.value("WITH RECURSIVE m AS (SELECT 1 AS mes UNION ALL SELECT mes + 1 FROM m "
                        "WHERE mes < 12) SELECT IFNULL(GROUP_CONCAT(CONCAT(x.mes, ':', x.cta, "
                        "':', x.saldo)), '') FROM (SELECT m.mes, d.lmov_cta AS cta, "
                        "SUM(d.lmov_debito - d.lmov_credito) AS saldo FROM m JOIN movctb_cab_2027 "
                        "c ON c.mov_fec < MAKEDATE(2027, 1) + INTERVAL m.mes MONTH JOIN "
                        "movctb_det_2027 d ON d.mov_id = c.id WHERE c.empresa = 1 AND "
                        "c.mov_estado <> 'Anulado' AND d.lmov_cta IN ('110505', '130505', "
                        "'220505') GROUP BY m.mes, d.lmov_cta HAVING IF(d.lmov_cta = '220505', "
                        "saldo > 0, saldo < 0)) x"),
              "");
  }
}

// The lot, serial and kit products: their stock lot by lot and serial by
// serial as the dialogs and the kit form read it, and one kit filled.
TEST_F(Demo, HasProductsByLotBySerialAndAKitWithTheirStock) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', SUM(art_lote), SUM(art_serie), SUM(art_tipoprod = "
                      "'KT')) FROM mae_productos p JOIN mae_prod_fam f ON f.empresa = p.empresa "
                      "AND f.cod = p.art_fam WHERE p.empresa = 1 AND art_codigo LIKE 'LS-%'"),
            "2|1|1");
  // Each line's lots or serials add up to it.
  EXPECT_EQ(
      sql.value("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', CAST(d.det_cantidad AS SIGNED), '=', "
                "CAST(IFNULL((SELECT SUM(l.lot_cantidad) FROM movinv_lot_" +
                anio + " l WHERE l.det_id = d.det_id), 0) + (SELECT COUNT(*) FROM movinv_ser_" +
                anio +
                " s WHERE s.det_id = d.det_id) AS SIGNED)) ORDER BY d.det_cod) FROM movinv_det_" +
                anio + " d JOIN movinv_cab_" + anio +
                " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND d.det_cod LIKE 'LS-%'"),
      "LS-001:50=50,LS-002:24=24,LS-003:2=2");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(k.prod, ':', k.cantidad - m.mp_cantidad) "
                      "ORDER BY k.prod) FROM movinv_kit k JOIN mae_productos_mp m ON "
                      "m.empresa = k.empresa AND m.mp_codigo = k.codkit AND m.mp_codigo_mp = "
                      "k.prod WHERE k.empresa = 1 AND k.numkit = 'K-001'"),
            "LS-001:0.0000,LS-002:0.0000");
}

// The demo is written once: what a user removes stays removed, and a
// database that already holds documents gets no demo at all.
// What the masters browser's special categories show of the demo company.
TEST_F(Demo, HasTheMastersOfTheSpecialCategories) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_tributos WHERE empresa = 1"), "2");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_trib_det d JOIN mae_trib_cab c "
                      "ON c.trib_id = d.trib_id WHERE c.empresa = 1 AND c.trib_formato = '350'"),
            "2");
  // Every state belongs to a family of the demo's products.
  EXPECT_EQ(sql.value("SELECT COUNT(DISTINCT f.estpf_cod) FROM mae_produccion_estadosfam f "
                      "JOIN mae_prod_fam p ON p.empresa = f.empresa AND p.cod = f.estpf_fam "
                      "WHERE f.empresa = 1 AND f.estpf_cod IN (1, 2, 3)"),
            "3");
  // The units stand in the demo's zones, on its models.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM proph_mae_inm i JOIN mae_zonas z ON z.empresa = "
                      "i.empresa AND z.cod = i.zona JOIN proph_mae_coef m ON m.empresa = "
                      "i.empresa AND m.cod = i.modelo WHERE i.empresa = 1 AND i.cod IN "
                      "('N-501', 'N-502', 'N-101', 'S-101')"),
            "4");
  // N-501 has a row in each of its six lists, its owner and tenant linked as such.
  EXPECT_EQ(sql.value("SELECT (SELECT COUNT(*) FROM proph_mae_inm i JOIN vtercerosvinc p ON "
                      "p.TER_NIT = i.propietario AND p.tvinc_vincid = 6 JOIN vtercerosvinc a ON "
                      "a.TER_NIT = i.arrendatario AND a.tvinc_vincid = 7 WHERE i.cod = 'N-501') "
                      "* 10 + (SELECT COUNT(*) FROM proph_mae_familia) + (SELECT COUNT(*) FROM "
                      "proph_mae_mascotas) + (SELECT COUNT(*) FROM proph_mae_parq) + (SELECT "
                      "COUNT(*) FROM proph_mae_vehiculos) + (SELECT COUNT(*) FROM proph_mae_dep) + "
                      "(SELECT COUNT(*) FROM proph_mae_prove)"),
            "17");
}

TEST_F(Demo, HasTheTravelListsAnInstrumentAndKindsOfTheUnitModels) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mae_gds WHERE empresa = 1), "
                      "(SELECT COUNT(*) FROM mae_tipoviaje WHERE empresa = 1), "
                      "(SELECT COUNT(*) FROM mae_destino WHERE empresa = 1), "
                      "(SELECT COUNT(*) FROM mae_instrumental WHERE empresa = 1))"),
            "2|2|3|1");
  // Every model's kind is one of the list's.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM proph_mae_coef m JOIN ref_tipoinm t ON t.cod = "
                      "m.tipo_inm WHERE m.empresa = 1 AND m.cod IN ('OF60', 'LC30')"),
            "2");
}

// The count of the main warehouse waiting for its adjustments, and the
// adjustment types the count form lists.
TEST_F(Demo, HasACountSheetAndItsAdjustmentTypes) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movinv_det_fis WHERE cab_id = 9601"), "4");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(com_cod ORDER BY com_cod) FROM mae_comprobantes WHERE "
                      "empresa = 1 AND com_inv = 1 AND com_inv_tip_inf = 'na'"),
            "AJE,AJS,EC,LC");
}

// The sales totals: the sterilisation centre's sales of two branches with
// their physicians this year and last year, and a credit note.
TEST_F(Demo, HasSalesWithPhysiciansOverTwoYearsForTheSalesTotals) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  const std::string antes = std::to_string(std::stoi(anio) - 1);
  for (const auto& [a, esperado] : {std::pair{anio, std::string("BOGOT:FV,BOGOT:NC,CHIA:FV")},
                                    std::pair{antes, std::string("BOGOT:FV,CHIA:FV")}})
    EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(c.cab_suc, ':', c.cab_tip ORDER BY c.cab_suc, "
                        "c.cab_tip) FROM movinv_cab_" +
                        a + " c JOIN movinv_quorvantis_" + a +
                        " q ON q.cab_id = c.cab_id JOIN vterceros t ON t.TER_NIT = "
                        "q.quov_doctor WHERE c.empresa = 13"),
              esperado)
        << a;
}

class Alertas : public teskal::testing::DatabaseTest {};

TEST_F(Alertas, ShowTheUsersMessagesInForce) {
  Sql sql(db().name());
  sql.rows(
      "INSERT INTO mae_alertas (empresa, usu_id, alerta_id, tipo, origen, mensaje, desde, hasta) "
      "VALUES "
      "(7, '', NULL, 'informa', 'Sistema', 'para todos', NULL, NULL), "
      "(7, 'ana', NULL, 'alerta', 'Cartera', 'para ana', CURDATE(), CURDATE()), "
      "(7, 'luis', NULL, 'alerta', 'Cartera', 'para luis', NULL, NULL), "
      "(8, '', NULL, 'informa', 'Sistema', 'otra empresa', NULL, NULL), "
      "(7, '', NULL, 'notifica', 'Sistema', 'vencida', NULL, CURDATE() - INTERVAL 1 DAY), "
      "(7, '', NULL, 'notifica', 'Sistema', 'futura', CURDATE() + INTERVAL 1 DAY, NULL), "
      "(7, '', 'AVISOS', 'notifica', 'Avisos', 'con aviso', NULL, NULL)");
  sql.rows("INSERT INTO usu_alertas (empresa, usu_id, usu_alerta) VALUES (7, 'ana', 'AVISOS')");

  const auto& ana = sql.rows("CALL sp_consulta_alertas(000000007, 'ANA   ')");
  EXPECT_EQ(sql.columns(), (std::vector<std::string>{"tmp_tipo", "tmp_origen", "tmp_mensaje"}));
  const teskal::dbtest::Rows esperado{{"informa", "Sistema", "para todos"},
                                      {"alerta", "Cartera", "para ana"},
                                      {"notifica", "Avisos", "con aviso"}};
  EXPECT_EQ(ana, esperado);

  const auto& quote = sql.rows("CALL sp_consulta_alertas(7, " + sql.quote("o'brien") + ")");
  ASSERT_EQ(quote.size(), 1u);
  EXPECT_EQ(quote[0][2], "para todos");
  EXPECT_TRUE(sql.rows("CALL sp_consulta_alertas(9, 'ana')").empty());
}

}  // namespace

// The payroll: three employees and one retired, January's monthly settlement and the first
// fortnight of February, each payslip's total its earnings less deductions,
// two novelty batches and the year's constants.
TEST_F(Demo, HasMonthlyAndFortnightlyPayrollSettlements) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(estado, ':', n ORDER BY estado) FROM (SELECT estado, "
                      "COUNT(*) AS n FROM nom_mae_empleados WHERE empresa = 1 GROUP BY estado) x"),
            "A:3,R:1");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(cab_frecuencia, cab_periodo, ':', (SELECT "
                      "COUNT(*) FROM nom_liqempl_det d WHERE d.cab_id = c.cab_id)) ORDER BY "
                      "cab_id) FROM nom_liqempl_cab c WHERE cab_frecuencia <> 'Electronica'"),
            "Mensual1:14,Quincenal3:11");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM (SELECT cab_id, det_nitempl FROM nom_liqempl_det "
                      "GROUP BY cab_id, det_nitempl HAVING SUM(IF(det_tmov = 'T', det_valtot, 0)) "
                      "<> SUM(IF(det_tmov = 'S', det_valtot, 0)) - SUM(IF(det_tmov = 'R', "
                      "det_valtot, 0))) x"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM nom_det_nov"), "2");
  // The settlements' year is one whose minimum wage is loaded, not after
  // today's, with its constants and its vouchers' tables.
  const std::string liquidaciones = " FROM nom_liqempl_cab c WHERE cab_frecuencia <> 'Electronica'";
  const std::string anio = sql.value("SELECT MIN(cab_ano)" + liquidaciones);
  EXPECT_EQ(sql.value("SELECT MAX(cab_ano)" + liquidaciones), anio);
  EXPECT_EQ(sql.value("SELECT COUNT(*)" + liquidaciones +
                      " AND (YEAR(c.cab_fecha) <> c.cab_ano OR c.cab_ano > YEAR(CURDATE()) OR "
                      "NOT EXISTS (SELECT 1 FROM "
                      "ref_nom_salario_minimo m WHERE m.vigencia_desde <= c.cab_fecha AND "
                      "(m.vigencia_hasta IS NULL OR m.vigencia_hasta >= c.cab_fecha)))"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM nom_fijos WHERE ano = " + anio), "1");
  // The year's receivers of SENA and ICBF (nomina_conceptos.sql).
  EXPECT_EQ(sql.value("SELECT CONCAT(nit_sena, ' ', nit_icbf) FROM nom_fijos WHERE empresa = 1 "
                      "AND ano = " +
                      anio),
            "899999034 899999239");
  // The official data of the year before too, each with its UVT.
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CAST(ano AS SIGNED) - " + anio +
                      " ORDER BY ano) FROM nom_fijos WHERE empresa = 1 AND val_uvt > 0"),
            "-1,0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                      "DATABASE() AND table_name = 'movctb_cab_" +
                      anio + "'"),
            "1");
}

// The electronic payroll: the payroll type numbers "NE" within a range, the
// adjustments have their type, and the payroll software the settings name is
// the one the simulated authority knows for the company.
TEST_F(Demo, HasWhatTheElectronicPayrollNeeds) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(com_cod, ':', com_fac_pref, ':', com_fac_ini, "
                      "'-', com_fac_fin) ORDER BY com_cod) FROM mae_comprobantes WHERE empresa = "
                      "1 AND (com_nom_liq = 1 OR com_nom_aj = 1)"),
            "NA:NA:1-10000,NM:NE:1-10000");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM fe_config f JOIN empresas e ON e.cod = f.empresa JOIN "
                      "fe_autoridad_software a ON a.nit = e.nit AND a.sw_id = f.fe_sw_id_nom AND "
                      "a.sw_pin = f.fe_sw_pin WHERE f.empresa = 1 AND f.fe_sw_pin <> ''"),
            "1");
}

// The payroll's novelties: concepts of each kind whose value the user gives
// (the vacations and a loan among them) and incapacity bands covering the
// payroll year's first 180 days.
TEST_F(Demo, HasWhatThePayrollNoveltiesNeed) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(nconc_tnom ORDER BY nconc_tnom) FROM nom_mae_conc WHERE "
                      "empresa = 1 AND nconc_tipo_cal = 'M'"),
            "DEV,DEV,DEV,INCAG,PPVAC,PRESN");
  EXPECT_EQ(sql.value("SELECT SUM(inc_dia_hasta - inc_dia_desde + 1) FROM nom_fijos_incap f WHERE "
                      "empresa = 1 AND inc_tipo = 'INCAG' AND ano = (SELECT MAX(cab_ano) FROM "
                      "nom_liqempl_cab)"),
            "180");
  // The salary, transport and contributions carry the kinds the payslip
  // editor recalculates, and every kind is one the concept form offers.
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(nconc_cod, nconc_tnom ORDER BY nconc_cod) FROM "
                      "nom_mae_conc WHERE empresa = 1 AND nconc_cod IN (1, 2, 50, 51)"),
            "1SUELD,2AUXTR,50PPEPS,51PPPEN");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM nom_mae_conc c WHERE NOT EXISTS (SELECT 1 FROM "
                      "ref_nom_tipos t WHERE t.tnom_tip = c.nconc_tnom)"),
            "0");
}

// The loan form opens every demo credit for change: their vehicle classes,
// brands and policies are in its lists, their parties have names, and credit
// 1 has a refinancing to show.
TEST_F(Demo, HasWhatTheLoanFormShowsOfItsCredits) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_creditos_gar g JOIN cred_creditos_cab c ON "
                      "c.id1 = g.cred_id WHERE c.empresa = 1 AND (g.gar_prod <> '' AND NOT "
                      "EXISTS (SELECT 1 FROM mae_prod_fam f WHERE f.empresa = 1 AND f.cod = "
                      "g.gar_prod) OR g.gar_marca <> '' AND NOT EXISTS (SELECT 1 FROM "
                      "mae_prod_gru m WHERE m.empresa = 1 AND m.cod = g.gar_marca))"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_creditos_cab c WHERE c.empresa = 1 AND "
                      "c.cred_accionista <> 0 AND NOT EXISTS (SELECT 1 FROM cred_pol_cab p "
                      "WHERE p.empresa = 1 AND p.pol_id = c.cred_accionista)"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_creditos_cab c JOIN mae_terceros t ON "
                      "t.TER_NIT IN (c.cred_deudor, c.cred_codeudor1, c.cred_codeudor2, "
                      "c.cred_codeudor3) WHERE c.empresa = 1 AND t.TER_1APELLIDO = ''"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_creditos_cab c WHERE c.empresa = 1 AND NOT "
                      "EXISTS (SELECT 1 FROM mae_terceros t WHERE t.TER_NIT = c.cred_deudor)"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_creditos_cabr WHERE empresa = 1 AND id_cred = 1"),
            "1");
}

// The policies form and the refinancings view: each demo policy splits 100
// per cent among third parties linked as shareholders, and credit 1's
// refinancing has its instalments.
TEST_F(Demo, HasPoliciesWithShareholdersAndARefinancingSchedule) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_pol_cab p WHERE p.empresa = 1 AND (SELECT "
                      "IFNULL(SUM(d.pol_por), 0) FROM cred_pol_det d WHERE d.pol_id = p.pol_id) "
                      "<> 100"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_pol_det d JOIN cred_pol_cab p ON p.pol_id = "
                      "d.pol_id WHERE p.empresa = 1 AND NOT EXISTS (SELECT 1 FROM vtercerosvinc v "
                      "WHERE v.TER_NIT = d.pol_nit AND v.tvinc_vincid = 1)"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_pol_cab WHERE empresa = 1"), "2");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM cred_creditos_detr d JOIN cred_creditos_cabr r ON "
                      "r.id1 = d.credr_id WHERE r.empresa = 1 AND r.id_cred = 1"),
            sql.value("SELECT credr_cuotas FROM cred_creditos_cabr WHERE empresa = 1 AND "
                      "id_cred = 1"));
}

// The tax reports' demo: a month of withholdings of each kind the demo
// keeps, forms 300 and 350 and format 1001 with their ranges.
TEST_F(Demo, HasWithholdingsAndTheTaxFormsOfTheYear) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  const auto llamada = [&](const std::string& rutina, const std::string& resto) {
    return "CALL " + rutina + "(1, '" + anio + "/01/01', '" + anio + "/12/31', " + resto + ")";
  };
  EXPECT_GE(sql.rows(llamada("sp_reporte_certificados", "'', 'renta'")).size(), 4u);
  EXPECT_EQ(sql.rows(llamada("sp_reporte_certificados", "'', 'iva'")).size(), 1u);
  EXPECT_EQ(sql.rows(llamada("sp_reporte_certificados", "'', 'ica'")).size(), 1u);
  EXPECT_EQ(sql.rows(llamada("sp_formatos_dian", "'300'")).size(), 4u);
  EXPECT_EQ(sql.rows(llamada("sp_formatos_dian", "'350'")).size(), 2u);
  EXPECT_GE(sql.rows(llamada("sp_exogenos2019", "'1001', '10'")).size(), 3u);
}

// TeskalPOS's invoicing summary: the register's three sales of the first day
// with their accounting vouchers, each with its stock out at its cost, in both
// books.
TEST_F(Demo, HasTheRegistersSalesWithTheirVouchersForThePosInvoicingReports) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(sql.value("SELECT CONCAT_WS('/', COUNT(*), SUM(d.lmov_debito), SUM(d.lmov_credito)) "
                      "FROM movctb_cab_" +
                      anio + " c JOIN movctb_det_" + anio +
                      " d ON d.mov_id = c.id JOIN movinv_cab_" + anio +
                      " v ON v.empresa = c.empresa AND v.cab_tip = c.mov_tipo AND v.cab_num = "
                      "c.mov_num AND v.cab_fec = c.mov_fec WHERE c.empresa = 1 AND "
                      "v.cab_comenta = 'CAJA01'"),
            "15/11850.00/11850.00");
  // A line whose price includes the VAT totals its base and VAT, so the
  // reports that take the VAT out of the total find the base.
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(CONCAT(c.cab_tip, c.cab_num, ':', v.ven_total, ':', "
                      "v.ven_baseimp + v.ven_iva_val, ':', ROUND(v.ven_total / (1 + d.det_poriva "
                      "/ 100), 2)) ORDER BY d.det_id) FROM movinv_ven_" +
                      anio + " v JOIN movinv_det_" + anio +
                      " d ON d.det_id = v.det_id JOIN movinv_cab_" + anio +
                      " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND c.cab_comenta = "
                      "'CAJA01' AND d.det_inciva = 1"),
            "FP1:1800.00:1800.0000:1512.61");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movctb_cab_" + anio +
                      " WHERE empresa = 2 AND mov_tipo = 'FP' AND mov_sync = 1 AND mov_fec = "
                      "DATE_FORMAT(CURDATE(), '%Y-%m-01')"),
            "3");
}

// TeskalPOS's "Información Exógena": the chart's accounts of formats 1001,
// 1007 and 1008; the sales of the year give 1007 its rows.
TEST_F(Demo, HasTheExogenousFormatsOfTheChartForThePosReport) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(puc_exoformato ORDER BY puc_exoformato) FROM mae_puc "
                      "WHERE empresa = 1 AND puc_ano = " +
                      anio + " AND puc_exoformato <> ''"),
            "1001,1001,1007,1008");
  EXPECT_NE(sql.value("SELECT COUNT(*) FROM movctb_det_" + anio + " d JOIN movctb_cab_" + anio +
                      " c ON c.id = d.mov_id JOIN mae_puc p ON p.empresa = c.empresa AND "
                      "p.puc_ano = " +
                      anio +
                      " AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') WHERE c.empresa = 1 AND "
                      "c.mov_estado = 'Activo' AND p.puc_exoformato = '1007'"),
            "0");
}

// The payroll's payment: a disbursement type, and the bank and a paying cash
// account in the payroll year's chart as the payment dialog lists them; the
// year's two service-bonus payment dates.
TEST_F(Demo, HasWhatThePayrollPaymentNeeds) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(com_cod) FROM mae_comprobantes WHERE empresa = 1 AND "
                      "com_cde = 1"),
            "CE");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(teskalmskcod2(puc_cod, puc_desc) ORDER BY puc_cod) FROM "
                      "mae_puc WHERE empresa = 1 AND puc_ano = (SELECT MAX(cab_ano) FROM "
                      "nom_liqempl_cab) AND (puc_tipo_banco = 1 OR puc_tipo_cajapag = 1) AND "
                      "puc_ma = 'Aux'"),
            "110505,111005,111010");
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(DATE_FORMAT(fecha, '%m-%d') ORDER BY fecha) FROM "
                      "nom_fijos_prima WHERE empresa = 1 AND ano = (SELECT MAX(cab_ano) FROM "
                      "nom_liqempl_cab)"),
            "06-30,12-20");
}

// Last of the suite: it empties the year's documents the cases above read.
TEST_F(Demo, IsWrittenOnceAndNeverIntoADatabaseWithDocuments) {
  migrateWithDemo();
  SqlDelDia sql(db().name());
  sql.rows("DELETE FROM mae_productos WHERE art_codigo = 'PA-003'");
  migrateWithDemo();
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1 AND art_codigo NOT "
                      "LIKE 'LS-%' AND art_codigo NOT LIKE 'IR-%'"),
            "31");

  const std::string anio = sql.value("SELECT YEAR(CURDATE())");
  for (const char* t :
       {"movctb_det_", "movctb_doc_", "movctb_cab_", "movinv_ven_", "movinv_det_", "movinv_cab_"})
    sql.rows("DELETE FROM " + std::string(t) + anio);
  for (const char* t : {"mae_productos", "mae_comprobantes", "empresas"})
    sql.rows(std::string("DELETE FROM ") + t);
  sql.rows("DELETE FROM sys_migraciones WHERE nombre = 'demo'");
  sql.rows("INSERT INTO movctb_cab_" + anio +
           " (empresa, mov_tipo, mov_num, mov_fec) VALUES (1, 'CG', '1', CURDATE())");
  migrateWithDemo();
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM empresas"), "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movctb_cab_" + anio), "1");
}
