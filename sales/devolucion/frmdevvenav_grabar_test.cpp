// The travel agency's note saved from an ordinary user's session, driven
// through the form: credit and debit notes of a ticket invoice of last year
// and of an invoice of this year with serial and lot lines, withholdings and
// a conditional discount; the stored rows with their principal and ticket
// stock, the signs, the counters, the voucher's sides and detail rows; every
// refusal and failure leaving nothing; the save token; the electronic note
// signed and packed by the signer and nothing more, then printed as a note.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/object.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "sales/devolucion/devolucion_prueba.h"
#include "sales/devolucion/frmdevvenav.h"
#include "sales/documento/fe_prueba.h"
#include "tests/support/filas_documento.h"
#include "tests/support/logo_impresion.h"
#include "tests/support/report_program_test.h"

namespace teskal::sales {
namespace {

namespace hl = forms::headless;

// Records each run as "program|arg1|...|argN" and whether it got the
// password in its environment; "Firmar" marks the record signed and leaves
// its ZIP in FALSO_XML when FALSO_XML is set (the form marks the ZIP it
// finds), and first sleeps FALSO_TARDE seconds when set. Each run ends by
// writing a line to FALSO_LOG.fin.
// clang-format off
constexpr const char* kFirmaFalsa = R"SH(#!/bin/sh
{ printf '%s|' "$(basename "$0")"; for a in "$@"; do printf '%s|' "$a"; done; [ -n "$TESKAL_DB_PASSWORD" ] && printf 'clave'; echo; } >> "$FALSO_LOG"
[ -n "$FALSO_TARDE" ] && sleep "$FALSO_TARDE"
dir=${1#jdbc:mysql://}; hp=${dir%%/*}; base=${dir#*/}
sql() { MYSQL_PWD="$TESKAL_DB_PASSWORD" mariadb -h "${hp%%:*}" -P "${hp##*:}" -u "$2" "$base" -e "$1"; }
if [ "$6" = Firmar ] && [ -n "$FALSO_XML" ]; then
  n=$(sql "SELECT fe_xml_nom FROM movinv_cab_fe WHERE id = $5" "$2" | tail -1)
  mkdir -p "$FALSO_XML" && : > "$FALSO_XML/${n%.xml}.zip"
  sql "CALL sp_fe_estado($5, 'firmado', '', NULL, NULL)" "$2"
fi
echo fin >> "$FALSO_LOG.fin"
exit 0
)SH";
// clang-format on

class FrmDevVenAvGrabarTest : public testing::FrmDevVenAvTest {
 protected:
  void SetUp() override {
    FrmDevVenAvTest::SetUp();
    for (const char* t : {"movinv_imp_2031", "movctb_doc_2031", "movctb_bco_2031", "movinv_cab_fe",
                          "movctb_bloqueo", "tmp_cabeza"})
      root().execute(std::string("DELETE FROM ") + t);
    // The travel note's VAT rows take the returns account alone.
    root().execute("UPDATE mae_iva SET puc_dev = '240805' WHERE cod = '05'");
    // The accounts the notes post to; the receivable keeps control documents
    // (so does the discount), the cash account is a bank's, the income
    // withholding keeps its base.
    for (const char* c : {"417505", "143505", "613505", "240805", "240810", "135595", "236575"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma) VALUES (1, "
          "2031, RPAD(?, 20, '0'), ?, '11220000000000000000', 'aux')",
          {c, c});
    root().execute(
        "UPDATE mae_puc SET puc_doc = 1 WHERE puc_cod LIKE '130505%' OR puc_cod LIKE "
        "'530535%'");
    root().execute("UPDATE mae_puc SET puc_bp = 1 WHERE puc_cod LIKE '135515%'");
    root().execute("UPDATE mae_puc SET puc_tipo_banco = 1 WHERE puc_cod LIKE '110505%'");
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 40, com_fe_envio = 7 WHERE com_cod = 'NC'");
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 1, com_fe_envio = 3 WHERE com_cod = 'ND'");
    // The travel invoice's conditioned discount, a line of negative value,
    // as the travel note reads it.
    linea(fac_, "DC", 1, -1500, 0, "", 0);

    // Every note is issued electronically: the invoice corrected is
    // electronic (the authority holds its CUFE), the signer signs and packs
    // it, and the CUDE, the XML and the signer are stand-ins. The sales right
    // the form is reached with signs at save.
    grant(linkageUsuario().usuario.trimmed(), "op", "51", "");
    root().execute("DELETE FROM fe_config");
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail) "
        "VALUES (1, 60000, 20000, 20000)");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cude(e INT, a INT, id INT, p VARCHAR(512)) SELECT "
        "CONCAT('cude-', id) AS cude, CONCAT('NumFac: ', id) AS codqr");
    for (const char* clase : {"nc", "nd"})
      root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_fe_genxml") + clase +
                     "(a INT, id INT, p VARCHAR(512)) UPDATE movinv_cab_fe SET fe_xml = "
                     "'<CreditNote/>', fe_xml_ok = 1 WHERE cab_ano = a AND cab_id = id");
    testing::nitFeDePrueba();
    testing::programasFeFalsos(folder(), kFirmaFalsa);
    ::setenv("FALSO_XML", os::sharedTempFolder("teskalxml").c_str(), 1);
  }
  void TearDown() override {
    for (const char* v : {"FALSO_LOG", "FALSO_VALIDO", "FALSO_XML", "FALSO_TARDE"}) ::unsetenv(v);
    restoreRoutines({"sp_fe_cude", "sp_fe_genxmlnc", "sp_fe_genxmlnd"});
    testing::FrmDevVenAvTest::TearDown();
  }

  // Every invoice a note corrects is electronic: the authority holds its
  // CUFE.
  void facturasElectronicas() {
    for (int ano : {2030, 2031})
      root().execute(
          "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe) SELECT 1, ?, c.cab_id, "
          "CONCAT('cufe-', c.cab_id) FROM " +
              data::yearTable("movinv_cab_", ano) +
              " c WHERE c.cab_tip NOT IN ('NC', 'ND') AND NOT EXISTS (SELECT 1 FROM "
              "movinv_cab_fe e WHERE e.cab_ano = ? AND e.cab_id = c.cab_id)",
          {ano, ano});
  }

  // The travel note captured up to its account: the quantities returned by
  // product (and lot or serial), reason 1.
  std::shared_ptr<FRMDEVVENAV> capturar(
      const char* tipo, const std::string& factura,
      const std::vector<std::tuple<std::string, std::string, std::string>>& devueltas,
      const char* numero = "", const char* cuenta = "Clientes", bool motivo = true) {
    facturasElectronicas();
    auto f = hastaFactura<FRMDEVVENAV>(tipo, 800100200, factura);
    if (*numero) hl::type(*f, "TxtNum", numero);
    hl::type(*f, "TxtConcepto", "Cambio de itinerario");
    for (const auto& [cod, extra, cantidad] : devueltas)
      hl::editCell(*f, "TABMOV", fila(*f, cod, extra), 6, cantidad);
    if (motivo) elegir(*f, "CboMotivo", "1");
    if (*cuenta) elegir(*f, "CboPuc", cuenta);
    return f;
  }
  std::string valor(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    const auto f = filas(sql, v);
    return f.empty() ? "<ninguno>" : f[0];
  }
  // What a refused save must leave as it was.
  std::string huella() {
    return valor(
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movinv_cab_2031), (SELECT COUNT(*) FROM "
        "movinv_det_2031), (SELECT COUNT(*) FROM movinv_ven_2031), (SELECT COUNT(*) FROM "
        "movinv_imp_2031), (SELECT COUNT(*) FROM movinv_ser_2031), (SELECT COUNT(*) FROM "
        "movinv_lot_2031), (SELECT COUNT(*) FROM movctb_cab_2031), (SELECT COUNT(*) FROM "
        "movctb_det_2031), (SELECT COUNT(*) FROM movctb_doc_2031), (SELECT COUNT(*) FROM "
        "movinv_rel_facturas), (SELECT COUNT(*) FROM movinv_cab_fe), (SELECT COUNT(*) FROM "
        "tmp_cabeza), (SELECT GROUP_CONCAT(com_prox, '/', com_fe_envio ORDER BY com_cod) FROM "
        "mae_comprobantes), (SELECT SUM(det_cant_dev) FROM movinv_det_2030))");
  }
  long long nota() {
    return std::stoll(valor(
        "SELECT IFNULL(MAX(cab_id), 0) FROM movinv_cab_2031 WHERE cab_tip IN ('NC', 'ND') AND "
        "cab_num NOT IN ('1', '2', '3', '4', '30')"));
  }
  // The note's voucher as "cuenta tipo débito crédito" in its order.
  std::vector<std::string> asiento(long long cab) {
    return filas(
        "SELECT CONCAT_WS(' ', d.lmov_cta, d.lmov_tiplin, d.lmov_debito, "
        "d.lmov_credito) FROM movctb_det_2031 d JOIN movctb_cab_2031 c ON c.id = d.mov_id WHERE "
        "c.mov_origen = 'dvc' AND c.mov_origen_id = ? ORDER BY d.lmov_orden, d.lmov_id",
        {cab});
  }
  // Debits less credits, and what every line shares: its concept, third
  // party, branch and the header's concept and third party.
  std::string cuadre(long long cab) {
    return valor(
        "SELECT CONCAT_WS('|', SUM(d.lmov_debito) - SUM(d.lmov_credito), COUNT(DISTINCT "
        "CONCAT(d.lmov_concepto, '/', d.lmov_ter, '/', d.lmov_suc)), MIN(d.lmov_concepto), "
        "MIN(d.lmov_ter), MIN(c.mov_concepto), MIN(c.mov_ter_id)) FROM movctb_det_2031 d JOIN "
        "movctb_cab_2031 c ON c.id = d.mov_id WHERE c.mov_origen = 'dvc' AND c.mov_origen_id = ?",
        {cab});
  }

  teskal::testing::ImpresionesDePrueba impresiones_;
};

// The notes and what each stores: the header, the lines with their signs and
// principal (the invoice line's ticket stock left out, at the table's
// defaults), lots and serials, the counters, the registry,
// what the invoice's units keep as returned; the voucher balanced, on the
// sides of the note's kind, with its control document, base and bank rows.
TEST_F(FrmDevVenAvGrabarTest, TheNotesAreStoredWithTheirTravelColumnsAndVoucher) {
  const struct {
    const char* nombre;
    const char* tipo;
    const char* numero;  // typed
    std::string factura;
    std::vector<std::tuple<std::string, std::string, std::string>> devueltas;
    const char* cuenta;
    std::string cabecera;             // cab_tip|cab_num|cab_ctrl_doc|cab_ctrl_num|cab_odc_fec
    std::string contadores;           // com_prox/com_fe_envio of NC and ND after it
    std::vector<std::string> lineas;  // det_cod cantidad total ven_total mandante stock
    std::vector<std::string> lotes, series;
    std::vector<std::string> asiento;
    std::vector<std::string> detalle;  // control document, base and bank rows
    std::string devuelto;              // what the invoice's units keep as returned
  } casos[] = {
      // A debit note counts nothing as returned: the credit note after it
      // still finds the whole invoice.
      {"débito de número tecleado",
       "ND",
       "D-7",
       "120",
       {{"TS", "", "1"}},
       "Caja",
       "ND|D-7|FV|120|2030/11/20",
       "40/7,1/3",
       {"TS -1.0000 0.00 120000.00 860007336 0   "},
       {},
       {},
       {"110505 CXC 134748.00 0.00", "417505 ST 0.00 120000.00", "240810 IV 0.00 22800.00",
        "135515 RF 3000.00 0.00", "135595 RR 480.00 0.00", "135517 RV 3420.00 0.00",
        "135518 RC 1152.00 0.00"},
       {"bas 120000.00 2.500", "bco ND D-7 Ferretería del Valle"},
       "TK 0.0000|TS 0.0000"},
      {"crédito de tiquetes del año anterior numerado por su tipo",
       "NC",
       "",
       "120",
       {{"TK", "BOG-MIA", "1"}, {"TS", "", "1"}},
       "Clientes",
       "NC|40|FV|120|2030/11/20",
       "41/8,1/3",
       {"TK 1.0000 0.00 850000.00 0 0   ", "TS 1.0000 0.00 120000.00 860007336 0   "},
       {"BOG-MIA 2030-12-24 2030-12-24 1.0000"},
       {},
       {"130505 CXC 0.00 1089213.00", "417505 ST 970000.00 0.00", "240810 IV 184300.00 0.00",
        "135515 RF 0.00 24250.00", "135595 RR 0.00 3880.00", "135517 RV 0.00 27645.00",
        "135518 RC 0.00 9312.00"},
       {"doc FV 120", "bas 970000.00 2.500"},
       "TK 1.0000|TS 1.0000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar(c.tipo, c.factura, c.devueltas, c.numero, c.cuenta);
    const std::string total = f->text("TxtTOTAL").value().toString(2);
    mensajes();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(), "");
    EXPECT_FALSE(f->isOpen());
    const long long cab = nota();
    ASSERT_GT(cab, 0);
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_ctrl_doc, cab_ctrl_num, "
                    "DATE_FORMAT(cab_odc_fec, '%Y/%m/%d')) FROM movinv_cab_2031 WHERE cab_id = ?",
                    {cab}),
              c.cabecera);
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_odc = ?, cab_nit, crea_usuario = ?, "
                    "LENGTH(cab_hor), cab_comenta) FROM movinv_cab_2031 WHERE cab_id = ?",
                    {tiquetes_, usuario_, cab}),
              "1|800100200|1|8|Cambio de itinerario");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(com_prox, '/', com_fe_envio ORDER BY com_cod) FROM "
                    "mae_comprobantes WHERE com_cod IN ('NC', 'ND')"),
              c.contadores);
    EXPECT_EQ(filas("SELECT CONCAT_WS(' ', d.det_cod, d.det_cantidad, d.det_total, v.ven_total, "
                    "d.det_mandante, d.det_stock_id, d.det_stock_iata, d.det_stock_serie, "
                    "d.det_stock_num) FROM movinv_det_2031 d JOIN movinv_ven_2031 v ON v.det_id "
                    "= d.det_id WHERE d.cab_id = ? ORDER BY d.det_id",
                    {cab}),
              c.lineas);
    EXPECT_EQ(filas("SELECT CONCAT_WS(' ', lot_lote, lot_fecprod, lot_fecven, lot_cantidad) FROM "
                    "movinv_lot_2031 WHERE cab_id = ?",
                    {cab}),
              c.lotes);
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', tfac, nfac) FROM movinv_rel_facturas WHERE cab_id = ? "
                    "ORDER BY id",
                    {cab}),
              (std::vector<std::string>{
                  std::string(c.tipo) + "|" + c.cabecera.substr(3, c.cabecera.find('|', 3) - 3),
                  "FV|120"}));
    const auto lineas = asiento(cab);
    EXPECT_EQ(lineas, c.asiento);
    ASSERT_FALSE(lineas.empty());
    EXPECT_NE(lineas.front().find(total), std::string::npos) << total;
    EXPECT_EQ(cuadre(cab), "0.00|1|Cambio de itinerario|800100200|Cambio de itinerario|800100200");
    std::vector<std::string> detalle;
    for (const auto& d :
         filas("SELECT CONCAT_WS(' ', 'doc', o.ldoc_tipdoc, o.ldoc_num) FROM movctb_doc_2031 o "
               "JOIN movctb_cab_2031 c ON c.id = o.mov_id WHERE c.mov_origen_id = ? AND "
               "c.mov_origen = 'dvc' UNION ALL SELECT CONCAT_WS(' ', 'bas', b.lbas_base, "
               "b.lbas_por) FROM movctb_bas_2031 b JOIN movctb_cab_2031 c ON c.id = b.mov_id WHERE "
               "c.mov_origen_id = ? AND c.mov_origen = 'dvc' UNION ALL SELECT CONCAT_WS(' ', "
               "'bco', k.lbco_tipo, k.lbco_num, k.lbco_beneficiario) FROM movctb_bco_2031 k JOIN "
               "movctb_cab_2031 c ON c.id = k.mov_id WHERE c.mov_origen_id = ? AND c.mov_origen "
               "= 'dvc'",
               {cab, cab, cab}))
      detalle.push_back(d);
    EXPECT_EQ(detalle, c.detalle);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(det_cod, ' ', det_cant_dev ORDER BY det_id SEPARATOR "
                    "'|') FROM movinv_det_2030 WHERE cab_id = ?",
                    {tiquetes_}),
              c.devuelto);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza"), "0");
    EXPECT_FALSE(impresiones_.llamada().empty());
    std::filesystem::remove(impresiones_.carpeta() / "llamada");
  }
}

// A travel note without invoice names, as its control document, what its
// header keeps: no type and "SINFAC".
TEST_F(FrmDevVenAvGrabarTest, ANoteWithoutInvoiceNamesSinfacAsTheDocument) {
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "SINFAC");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  hl::clickCell(*f, "TABMOV", 1, 1);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 1, "TS"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 8, "800"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
  hl::type(*f, "TxtConcepto", "Sin factura");
  elegir(*f, "CboMotivo", "1");
  elegir(*f, "CboPuc", "Clientes");
  mensajes();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  const long long cab = nota();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_ctrl_doc, cab_ctrl_num) FROM movinv_cab_2031 WHERE "
                  "cab_id = ?",
                  {cab}),
            "|SINFAC");
  const auto documentos = filas(
      "SELECT CONCAT_WS('|', d.lmov_tiplin, o.ldoc_tipdoc, o.ldoc_num) FROM movctb_cab_2031 c "
      "JOIN movctb_doc_2031 o ON o.mov_id = c.id JOIN movctb_det_2031 d ON d.lmov_id = o.lmov_id "
      "WHERE c.mov_origen = 'dvc' AND c.mov_origen_id = ? ORDER BY d.lmov_id",
      {cab});
  ASSERT_FALSE(documentos.empty());
  for (const auto& d : documentos) EXPECT_EQ(d.substr(d.find('|')), "||SINFAC") << d;
}

// An invoice whose number is blank: the note's control number is its own.
TEST_F(FrmDevVenAvGrabarTest, AnInvoiceWithoutNumberIsControlledByTheNotesOwn) {
  const long long sinNumero = cab("FV", "", "2031-03-04", 800100200);
  linea(sinNumero, "P1", 2, 20000, 12000, "19", 19);
  auto f = capturar("NC", std::string(18, ' ') + " FV", {{"P1", "", "1"}});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_ctrl_doc, cab_ctrl_num = cab_num, cab_num <> '') "
                  "FROM movinv_cab_2031 WHERE cab_id = ?",
                  {nota()}),
            "FV|1|1");
  // The voucher's control documents name it as the header does.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', o.ldoc_tipdoc, o.ldoc_num = n.cab_num) FROM "
                  "movctb_doc_2031 o JOIN movctb_cab_2031 c ON c.id = o.mov_id JOIN "
                  "movinv_cab_2031 n ON n.cab_id = c.mov_origen_id WHERE c.mov_origen = 'dvc' "
                  "AND c.mov_origen_id = ?",
                  {nota()}),
            std::vector<std::string>{"FV|1"});
}

// A counter at 0 gives the note a blank number and leaves the counter at 1;
// sending counter moves as always.
TEST_F(FrmDevVenAvGrabarTest, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'NC'");
  auto f = capturar("NC", "A-1", {{"P1", "", "1"}});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  EXPECT_EQ(valor("SELECT CONCAT('[', cab_tip, '|', cab_num, ']') FROM movinv_cab_2031 WHERE "
                  "cab_id = ?",
                  {nota()}),
            "[NC|]");
  EXPECT_EQ(valor("SELECT CONCAT(com_prox, '/', com_fe_envio) FROM mae_comprobantes WHERE "
                  "com_cod = 'NC'"),
            "1/8");
}

// A typed number is stored as typed, its leading blanks kept: only its
// first 18 characters count; one left blank is stored blank. Neither moves
// the type's counters.
TEST_F(FrmDevVenAvGrabarTest, ATypedNumberIsStoredAsTyped) {
  const struct {
    const char* tecleado;
    const char* guardado;
  } casos[] = {{"  D-9 123456789012345", "[  D-9 123456789012]"}, {"", "[]"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    auto f = capturar("ND", "A-1", {{"P1", "", "1"}}, c.tecleado, "Caja");
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(mensajes(), "");
    EXPECT_EQ(
        valor("SELECT CONCAT('[', cab_num, ']') FROM movinv_cab_2031 WHERE cab_id = ?", {nota()}),
        c.guardado);
    EXPECT_EQ(valor("SELECT CONCAT(com_prox, '/', com_fe_envio) FROM mae_comprobantes WHERE "
                    "com_cod = 'ND'"),
              "1/3");
  }
}

// The conditional discount is reversed on the credit side of a debit note
// as of a credit note.
TEST_F(FrmDevVenAvGrabarTest, ADebitNoteReversesTheDiscountOnTheCreditSideToo) {
  auto f = capturar("ND", "A-1", {{"P1", "", "2"}}, "D-8", "Caja");
  const Decimal descuento = f->text("TXTTOTDESC1").value();
  ASSERT_FALSE(descuento.isZero());
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  const auto lineas = asiento(nota());
  ASSERT_FALSE(lineas.empty());
  EXPECT_EQ(lineas.back().rfind("530535", 0), 0u) << lineas.back();
  EXPECT_NE(lineas.back().find(" DSC 0.00 " + descuento.truncate(2).toString(2)), std::string::npos)
      << lineas.back();
}

// This year's invoice: a drill by its serial, a tin of a lot and hammers
// returned, the invoice's conditional discount reversed on its account with
// the note's control document, the withholdings on their base.
TEST_F(FrmDevVenAvGrabarTest, AnInvoiceWithSerialsLotsAndDiscount) {
  auto f = capturar("NC", "A-1", {{"P1", "", "2"}, {"PS", "S-2", "1"}, {"PL", "L1", "1"}});
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "1500.00");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  const long long cab = nota();
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', d.det_cod, d.det_cantidad, s.ser_serie, l.lot_lote, "
                  "l.lot_cantidad) FROM movinv_det_2031 d LEFT JOIN movinv_ser_2031 s ON s.det_id "
                  "= d.det_id LEFT JOIN movinv_lot_2031 l ON l.det_id = d.det_id WHERE d.cab_id = "
                  "? ORDER BY d.det_id",
                  {cab}),
            (std::vector<std::string>{"P1 2.0000", "PS 1.0000 S-2", "PL 1.0000 L1 1.0000"}));
  const auto lineas = asiento(cab);
  ASSERT_FALSE(lineas.empty());
  EXPECT_EQ(lineas.back().rfind("530535", 0), 0u) << lineas.back();
  EXPECT_NE(lineas.back().find(" DSC 0.00 1500.00"), std::string::npos) << lineas.back();
  EXPECT_EQ(valor("SELECT d.lmov_concepto FROM movctb_det_2031 d JOIN movctb_cab_2031 c ON c.id = "
                  "d.mov_id WHERE c.mov_origen_id = ? AND c.mov_origen = 'dvc' AND d.lmov_tiplin "
                  "= 'DSC'",
                  {cab}),
            "REVERSA DESCUENTO CONDICIONADO NO IVA");
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito) - SUM(d.lmov_credito) FROM movctb_det_2031 d JOIN "
                  "movctb_cab_2031 c ON c.id = d.mov_id WHERE c.mov_origen_id = ? AND "
                  "c.mov_origen = 'dvc'",
                  {cab}),
            "0.00");
  // The reversal carries the order of the line written before it.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(d.lmov_orden ORDER BY d.lmov_id) FROM movctb_det_2031 d "
                  "JOIN movctb_cab_2031 c ON c.id = d.mov_id WHERE c.mov_origen_id = ? AND "
                  "c.mov_origen = 'dvc'",
                  {cab}),
            [&] {
              std::string o;
              for (std::size_t i = 1; i < lineas.size(); ++i) o += std::to_string(i) + ",";
              return o + std::to_string(lineas.size() - 1);
            }());
  // The receivable and the discount keep the corrected invoice; the
  // discount gets no base row.
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', d.lmov_tiplin, o.ldoc_tipdoc, o.ldoc_num, "
                  "o.ldoc_fecemi) FROM movctb_doc_2031 o JOIN movctb_det_2031 d ON d.lmov_id = "
                  "o.lmov_id JOIN movctb_cab_2031 c ON c.id = o.mov_id WHERE c.mov_origen_id = ? "
                  "AND c.mov_origen = 'dvc' ORDER BY d.lmov_orden, d.lmov_id",
                  {cab}),
            (std::vector<std::string>{"CXC FV A-1 2031-03-15", "DSC FV A-1 2031-03-15"}));
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(d.lmov_tiplin) FROM movctb_bas_2031 b JOIN movctb_det_2031 "
                  "d ON d.lmov_id = b.lmov_id JOIN movctb_cab_2031 c ON c.id = b.mov_id WHERE "
                  "c.mov_origen_id = ? AND c.mov_origen = 'dvc'",
                  {cab}),
            "RF");

  // Voided and deleted as the sales desk does: nothing of it left in any
  // table of the schema, the invoice's units as before the note.
  const auto hecho =
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = 2031,
                                                     .id = static_cast<std::uint32_t>(cab),
                                                     .clase = "DFC",
                                                     .tipo = "NC",
                                                     .numero = "40",
                                                     .usuario = "ana"});
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(hecho.comprobantes, "Anulado");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2031, cab), std::vector<std::string>{});
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(det_cod, ' ', det_cant_dev ORDER BY det_id) FROM "
                  "movinv_det_2031 WHERE cab_id = ?",
                  {fac_}),
            "P1 5.0000,PS 1.0000,PL 1.0000,PX 0.0000,DC 0.0000");
}

// The whole invoice returned (reason 2): every unit still to return, what
// the earlier notes returned left out; the invoice's own withholding,
// stock and cost rows reversed, the voucher balanced. The invoice's discount
// row the return copies is a kind the posting table does not know: written
// at zero, the conditional discount reversed once by its own line.
TEST_F(FrmDevVenAvGrabarTest, AFullReturnTakesBackWhatIsLeft) {
  // Every line posts to a sales-return account (a row without one is refused).
  root().execute("UPDATE mae_prod_fam SET puc_vdev = '417505' WHERE cod = 'F2'");
  // The discount account as the invoice's voucher posted it (six digits).
  root().execute(
      "UPDATE mae_puc SET puc_desc = '11220000000000000000' WHERE puc_cod LIKE '530535%'");
  facturasElectronicas();
  auto f = hastaFactura<FRMDEVVENAV>("NC", 800100200, "A-1");
  hl::type(*f, "TxtConcepto", "Viaje cancelado");
  elegir(*f, "CboMotivo", "2");
  elegir(*f, "CboPuc", "Clientes");
  mensajes();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  const long long cab = nota();
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', d.det_cod, SUM(d.det_cantidad)) FROM movinv_det_2031 d "
                  "WHERE d.cab_id = ? GROUP BY d.det_cod ORDER BY MIN(d.det_id)",
                  {cab}),
            (std::vector<std::string>{"P1 5.0000", "PS 1.0000", "PL 5.0000", "PX 1.0000"}));
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', SUM(d.lmov_debito) - SUM(d.lmov_credito), SUM(d.lmov_tiplin "
            "LIKE 'DS%'), SUM(d.lmov_tiplin = 'CXC')) FROM movctb_det_2031 d JOIN "
            "movctb_cab_2031 c ON c.id = d.mov_id WHERE c.mov_origen_id = ? AND "
            "c.mov_origen = 'dvc'",
            {cab}),
      "0.00|2|1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(det_cod, ' ', det_cant_dev - ABS(det_cantidad) ORDER BY "
                  "det_id) FROM movinv_det_2031 WHERE cab_id = ?",
                  {fac_}),
            "P1 0.0000,PS 0.0000,PL 0.0000,PX 0.0000,DC -1.0000");
}

// A line typed on the note (Insert, its code, value and quantity) is stored
// with its product's name as its comment and concept; the invoice's line
// beside it, whose grid row has no name, with none.
TEST_F(FrmDevVenAvGrabarTest, ATypedLineKeepsItsProductsName) {
  auto f = capturar("NC", "120", {{"TK", "BOG-MIA", "1"}});
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kInsert);
  const int r = f->grid("TABMOV").rows() - 1;
  hl::clickCell(*f, "TABMOV", r, 1);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "TS"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", r, 8, "100"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", r, 6, "1"));
  mensajes();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, d.det_comenta, v.ven_concepto) FROM "
                  "movinv_det_2031 d JOIN movinv_ven_2031 v ON v.det_id = d.det_id WHERE "
                  "d.cab_id = ? ORDER BY d.det_id",
                  {nota()}),
            (std::vector<std::string>{"TK||", "TS|Tasa aeroportuaria|Tasa aeroportuaria"}));
}

// A refused account, a locked month, a vanished type, a typed number the
// type used, a failure after the lines: the message, nothing of the note, the
// counters and the invoice's units as they were, and the form open with its
// capture, its save button off and its progress text shown.
TEST_F(FrmDevVenAvGrabarTest, RefusalsAndFailuresLeaveNothing) {
  const struct {
    const char* nombre;
    const char* tipo;
    const char* numero;
    const char* preparar;
    const char* mensaje;
  } casos[] = {
      {"cuenta rechazada", "NC", "", "DELETE FROM mae_puc WHERE puc_cod LIKE '417505%'",
       "Cuenta 417505: ** No Existe la Cuenta **"},
      {"mes bloqueado", "NC", "",
       "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2031, 1)",
       "PERIODO BLOQUEADO. "},
      {"tipo desaparecido", "NC", "", "DELETE FROM mae_comprobantes WHERE com_cod = 'NC'",
       "Debe seleccionar un Comprobante de la lista"},
      {"número usado", "ND", "D-1",
       "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'ND', 'D-1', "
       "'2031-03-01')",
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2031/03/01"},
      {"falla tras las líneas", "NC", "",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movctb_cab_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'asiento imposible'",
       "asiento imposible"},
      // A row's failure is named by the last column it sets, the sales row's
      // by its update.
      {"falla de una línea", "NC", "",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movinv_det_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'linea imposible'",
       "Se generó error en el Método modif_usuario       -  Error Id. linea imposible"},
      {"falla de una venta", "NC", "",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movinv_ven_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'venta imposible'",
       "Se generó error en el Método Update-ALMACENAR-DET-  Error Id. venta imposible"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar(c.tipo, "120", {{"TK", "BOG-MIA", "1"}}, c.numero);
    mensajes();
    root().execute(c.preparar);
    const std::string antes = huella();
    hl::click(*f, "CMD-SALVAR");
    const std::string m = mensajes();
    EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
    EXPECT_EQ(huella(), antes);
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
    EXPECT_TRUE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(f->label("lblEstadoProc").caption(), "Actualizando Tablas Ventas");
    EXPECT_EQ(f->grid("TABMOV").value(fila(*f, "TK", "BOG-MIA"), 6).toString(3), "1.000");
    f->close();
    root().execute("DROP TRIGGER IF EXISTS falla_asiento");
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("DELETE FROM movinv_cab_2031 WHERE cab_num = 'D-1'");
    root().execute(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
        "com_fac_tiponot, com_controla, com_prox, com_fe_envio) VALUES (1, 'NC', 'Nota crédito', "
        "0, 1, 'C', 1, 40, 7)");
    root().execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma) "
        "VALUES (1, 2031, RPAD('417505', 20, '0'), 'Devoluciones', '11220000000000000000', "
        "'aux')");
  }
}

// The checks in their order, each with its control, nothing written.
TEST_F(FrmDevVenAvGrabarTest, MissingDataStopsTheSaveAtItsControl) {
  facturasElectronicas();
  const std::string antes = huella();
  const struct {
    const char* nombre;
    bool motivo;
    const char* cuenta;  // the account chosen, none when blank
    bool ceros;          // the invoice's line typed back to 0
    const char* foco;
  } casos[] = {
      {"motivo", false, "Clientes", false, "CboMotivo"},
      {"cantidades en cero", true, "Clientes", true, "TABMOV"},
      {"cuenta", true, "", false, "CboPuc"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar("NC", "120", {{"TK", "BOG-MIA", "1"}}, "", c.cuenta, c.motivo);
    mensajes();
    if (c.ceros) {
      EXPECT_TRUE(hl::editCell(*f, "TABMOV", fila(*f, "TK", "BOG-MIA"), 6, "0"));
    }
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(), "[Faltan datos para completar el proceso]");
    ASSERT_NE(f->focused(), nullptr);
    EXPECT_EQ(f->focused()->name(), c.foco);
    EXPECT_TRUE(f->control("CMD-SALVAR").enabled());
    EXPECT_EQ(huella(), antes);
    f->close();
  }
}

// After a first note the ticket invoice offers only what it left; a second
// try of a capture already stored (its commit's answer lost) finds it by its
// token and stores nothing more.
TEST_F(FrmDevVenAvGrabarTest, ASecondNoteIsLimitedAndARetryNeverDoubles) {
  auto f = capturar("NC", "120", {{"TK", "BOG-MIA", "1"}});
  f->tokenGrabacion() = "token-de-la-captura";
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  EXPECT_TRUE(f->tokenGrabacion().empty());
  auto g = hastaFactura<FRMDEVVENAV>("NC", 800100200, "120");
  EXPECT_EQ(columnas(*g, 1, {1}), "TS");
  EXPECT_EQ(g->grid("TABMOV").rows(), 2);

  const std::string antes = huella();
  auto r = capturar("NC", "120", {{"TS", "", "1"}});
  r->tokenGrabacion() = "token-de-la-captura";
  hl::click(*r, "CMD-SALVAR");
  EXPECT_EQ(mensajes(),
            "[Se perdió la conexión al confirmar la grabación, pero quedó guardado: "
            "NC 40.]");
  EXPECT_FALSE(r->isOpen());
  EXPECT_EQ(huella(), antes);
}

// Every note, of a type with or without a technical key: the record in the
// save's transaction with the note's CUDE, its XML by the credit note's
// routine, then the signer alone.
class FrmDevVenAvGrabarFeTest : public FrmDevVenAvGrabarTest {
 protected:
  std::size_t lineas(const char* archivo) const {
    std::ifstream in(folder() / archivo);
    std::size_t n = 0;
    for (std::string l; std::getline(in, l);) ++n;
    return n;
  }
  // The runs of the one signing a save starts, once it has ended (up to
  // 30 s): the save does not wait for the signer when no wait is set.
  std::vector<std::vector<std::string>> corridas() const {
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((lineas("corridas.log") < 1 || lineas("corridas.log.fin") < lineas("corridas.log")) &&
           std::chrono::steady_clock::now() < hasta)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(folder() / "corridas.log");
    std::vector<std::vector<std::string>> c;
    for (std::string l; std::getline(in, l);) {
      std::vector<std::string> partes;
      std::stringstream s(l);
      for (std::string p; std::getline(s, p, '|');) partes.push_back(p);
      c.push_back(partes);
    }
    return c;
  }
};

// Signing that leaves the ZIP, none, a signer still at work: only
// XSIGNER "Firmar" runs (no sending), on the user's own account with the
// password in its environment and the print data file as its argument; a
// signed note is printed, the others are left to the desk unprinted.
// A failure of the electronic steps is named by the last thing they read:
// a code routine that answers no row by the signing wait, the only waiting
// value read (without a waiting setting by the step's own), the record's
// write by the QR column. Nothing of the note stays, the form is open.
TEST_F(FrmDevVenAvGrabarFeTest, TheElectronicStepsFailuresAreNamedByWhatTheyReadLast) {
  const std::string sinFilas =
      "CREATE OR REPLACE PROCEDURE sp_fe_cude(e INT, a INT, id INT, p VARCHAR(512)) SELECT 'x' "
      "AS cude, 'y' AS codqr FROM DUAL WHERE 1 = 0";
  const struct {
    const char* nombre;
    std::vector<std::string> preparar;
    const char* metodo;
  } casos[] = {
      {"código sin filas", {sinFilas}, "fe_espera_firma"},
      {"registro rechazado",
       {"CREATE TRIGGER falla_registro BEFORE INSERT ON movinv_cab_fe FOR EACH ROW SIGNAL "
        "SQLSTATE '45000' SET MESSAGE_TEXT = 'registro imposible'"},
       "codqr"},
      {"sin espera configurada",
       {sinFilas, "DELETE FROM fe_config WHERE empresa = 1"},
       "OBTENER TIEMPOS FE"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar("NC", "A-1", {{"P1", "", "1"}});
    mensajes();
    for (const std::string& sql : c.preparar) root().execute(sql);
    const std::string antes = huella();
    hl::click(*f, "CMD-SALVAR");
    root().execute("DROP TRIGGER IF EXISTS falla_registro");
    restoreRoutines({"sp_fe_cude"});
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cude(e INT, a INT, id INT, p VARCHAR(512)) SELECT "
        "CONCAT('cude-', id) AS cude, CONCAT('NumFac: ', id) AS codqr");
    const std::string m = mensajes();
    EXPECT_NE(m.find(std::string("Método ") + c.metodo + " "), std::string::npos) << m;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(huella(), antes);
    f->close();
  }
}

// An electronic note of an invoice the authority never received could never
// be sent: refused before it takes a number, nothing written, the form open.
TEST_F(FrmDevVenAvGrabarFeTest, ANoteOfAnInvoiceWithoutElectronicDocumentIsRefused) {
  auto f = capturar("NC", "A-1", {{"P1", "", "1"}});
  root().execute("DELETE FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?", {fac_});
  mensajes();
  const std::string antes = huella();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_NE(mensajes().find("La nota crédito no tiene la factura electrónica que afecta"),
            std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(huella(), antes);
}

TEST_F(FrmDevVenAvGrabarFeTest, TheNoteIsOnlySignedAndPacked) {
  // The signer is started through the form's control and not waited for:
  // only the ZIP tells, looked for fe_espera_firma times with no pause. A
  // signer still at work after the checks is a missing ZIP, and a count of
  // zero looks for none.
  // The note's type has no technical key: every note is issued all the same.
  EXPECT_EQ(valor("SELECT TRIM(com_fe_cltec) FROM mae_comprobantes WHERE com_cod = 'NC'"), "");
  const std::string sinZip = "No se encontró el archivo ZIP para envío a la DIAN. Error No. ";
  const std::string fin = "Procese manualmente en módulo Facturación Electrónica";
  const struct {
    const char* nombre;
    bool zip;
    const char* tarde;
    long long espera;      // fe_espera_firma
    std::string mensaje;   // blank: none
    const char* registro;  // fe_xml_ok, fe_zip_ok
    bool impresa;
  } casos[] = {
      {"firmada", true, "", 50000000, "", "1|1", true},
      {"sin zip", false, "", 60000, sinZip + "000000002" + fin, "1|0", false},
      {"firmador en curso", true, "2", 60000, sinZip + "000000002" + fin, "1|0", false},
      {"sin espera", true, "", 0, sinZip + "000000000" + fin, "1|0", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::filesystem::remove(folder() / "corridas.log");
    std::filesystem::remove(folder() / "corridas.log.fin");
    std::filesystem::remove_all(impresiones_.carpeta() / "llamada");
    if (c.zip)
      ::setenv("FALSO_XML", os::sharedTempFolder("teskalxml").c_str(), 1);
    else
      ::unsetenv("FALSO_XML");
    if (*c.tarde)
      ::setenv("FALSO_TARDE", c.tarde, 1);
    else
      ::unsetenv("FALSO_TARDE");
    auto f = capturar("NC", "A-1", {{"P1", "", "1"}});
    mensajes();
    root().execute("UPDATE fe_config SET fe_espera_firma = ?", {c.espera});
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(), c.mensaje.empty() ? "" : "[" + c.mensaje + "]");
    EXPECT_FALSE(f->isOpen());
    const long long cab = nota();
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_xml_ok, fe_zip_ok) FROM movinv_cab_fe WHERE cab_ano "
                    "= 2031 AND cab_id = ?",
                    {cab}),
              c.registro);
    const auto r = corridas();
    ASSERT_EQ(r.size(), 1u);
    ASSERT_GE(r[0].size(), 8u);
    EXPECT_EQ(r[0][0] + " " + r[0][6], "XSIGNER Firmar");
    EXPECT_EQ(r[0][2], linkageUsuario().usuario.trimmed());
    EXPECT_EQ(r[0][3], "");
    EXPECT_NE(r[0][7].find(".KWD"), std::string::npos) << r[0][7];
    EXPECT_EQ(r[0].back(), "clave");
    if (c.impresa)
      EXPECT_FALSE(impresiones_.llamada().empty());
    else
      EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
  }
}

// The real thing: the database's CUDE and credit note XML of a travel note
// of this year's invoice, accepted by the authority with its CUFE, signed by
// XSIGNER with a certificate of the test authority: the signature verifies,
// the XML names the invoice, and nothing is sent from the form.
class FrmDevVenAvGrabarRealTest : public FrmDevVenAvGrabarTest {
 protected:
  void SetUp() override {
    FrmDevVenAvGrabarTest::SetUp();
    // The real routines, signer and records, not the stand-ins.
    for (const char* v : {"FALSO_LOG", "FALSO_XML"}) ::unsetenv(v);
    restoreRoutines({"sp_fe_cude", "sp_fe_genxmlnc", "sp_fe_genxmlnd"});
    root().execute("DELETE FROM movinv_cab_fe");
    autoridad_ =
        testing::feRealDePrueba(root(), folder(), 2031, fac_, "SETPA-1", cufeFactura_, 800100200);
    ASSERT_FALSE(autoridad_.empty());
    // The save does not wait for the signer: its ZIP is looked for, with no
    // pause, as many times as signing takes.
    root().execute("UPDATE fe_config SET fe_espera_firma = 50000000");
    grant(linkageUsuario().usuario.trimmed(), "op", "51", "");
  }
  void TearDown() override {
    testing::olvidarFeRealDePrueba(root());
    FrmDevVenAvGrabarTest::TearDown();
  }
  std::string registroNota(const char* columnas) {
    return valor(std::string("SELECT CONCAT_WS('|', ") + columnas +
                     ") FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?",
                 {nota()});
  }

  const std::string cufeFactura_ = std::string(48, 'b') + std::string(48, '2');
  std::filesystem::path autoridad_;
};

TEST_F(FrmDevVenAvGrabarRealTest, TheSignedNoteVerifiesAndIsLeftForSending) {
  auto f = capturar("NC", "A-1", {{"P1", "", "1"}, {"PL", "L2", "1"}});
  mensajes();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(registroNota("fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, LENGTH(fe_cufe)"),
            "1|1|1|0|96");
  EXPECT_EQ(registroNota("ExtractValue(fe_xml_firmado, '/*/cbc:UUID') = fe_cufe, "
                         "ExtractValue(fe_xml_firmado, "
                         "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:UUID')"),
            "1|" + cufeFactura_);
  EXPECT_EQ(registroNota("IFNULL(fe_dian_resp_envio, '') = ''"), "1");
  const std::filesystem::path firmado = folder() / "nota-viajes-firmada.xml";
  std::ofstream(firmado, std::ios::binary) << registroNota("fe_xml_firmado");
  const auto r =
      os::runProcess("/usr/bin/xmlsec1",
                     {"--verify", "--trusted-pem", autoridad_.string(), "--id-attr:Id",
                      "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                      "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", firmado.string()},
                     std::chrono::seconds(120));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(impresiones_.llamada().empty());
}

// The print class as a stand-in: each IMPVENFAC writes a data file of its
// own and is written down by the logo it was handed.
struct ImpresionNotaViajes : objects::Object {
  static inline std::vector<std::string> logos;
  static inline std::filesystem::path carpeta;
  ImpresionNotaViajes() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      logos.push_back(teskal::testing::logoRecibido(a[6]));
      const auto archivo = carpeta / ("nota" + std::to_string(logos.size()) + ".KWD");
      std::ofstream(archivo) << "TEMPLATE=REPORTES\\COMDEV.KWX\n";
      a[8].get<records::Text<256>>() = archivo.string();
      return 0LL;
    });
  }
};

// A suite of its own: the print class is a stand-in in its process.
class FrmDevVenAvImpresionTest : public FrmDevVenAvGrabarFeTest {};

// The signer gets the data file of a first IMPVENFAC; the print of a signed
// note asks for its data file again and starts the report program on that
// one; a note left unsigned is asked for once. Each call hands the whole
// logo record.
TEST_F(FrmDevVenAvImpresionTest, ThePrintOfASignedNoteWritesItsDataFileAgain) {
  objects::registerClass<ImpresionNotaViajes>("PRINTKIT.CLSIMPDOC");
  ImpresionNotaViajes::carpeta = folder();
  const struct {
    const char* nombre;
    bool zip;
    std::vector<std::string> logos;
  } casos[] = {{"firmada", true, {"registro", "registro"}}, {"sin zip", false, {"registro"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ImpresionNotaViajes::logos.clear();
    std::filesystem::remove(folder() / "corridas.log");
    std::filesystem::remove(folder() / "corridas.log.fin");
    std::filesystem::remove_all(impresiones_.carpeta() / "llamada");
    if (c.zip)
      ::setenv("FALSO_XML", os::sharedTempFolder("teskalxml").c_str(), 1);
    else
      ::unsetenv("FALSO_XML");
    auto f = capturar("NC", "A-1", {{"P1", "", "1"}});
    mensajes();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(ImpresionNotaViajes::logos, c.logos);
    const auto r = corridas();
    ASSERT_EQ(r.size(), 1u);
    ASSERT_GE(r[0].size(), 8u);
    EXPECT_EQ(r[0][7], (folder() / "nota1.KWD").string());
    if (c.zip)
      EXPECT_EQ(impresiones_.argumentos().front(), (folder() / "nota2.KWD").string());
    else
      EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
  }
}

}  // namespace
}  // namespace teskal::sales
