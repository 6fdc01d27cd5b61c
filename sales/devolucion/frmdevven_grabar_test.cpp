// The save of a sales note from an ordinary user's session, driven through
// the form: credit and debit notes with serial and lot lines, the numbering,
// the voucher's sides and detail rows, the print; every refusal and failure
// leaving nothing written and the counters as they were; a second note of
// the same invoice offered only what the first left.
#include "sales/devolucion/frmdevven_grabar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "common/fe/proceso.h"
#include "common/records/capture_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/object.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "sales/devolucion/frmdevven.h"
#include "sales/documento/fe_prueba.h"
#include "tests/support/filas_documento.h"
#include "tests/support/logo_impresion.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::sales {
namespace {

namespace hl = forms::headless;

// Records each run as "program|arg1|...|arg7"; "Firmar", when FALSO_XML is
// set, marks the record signed and packed as XSIGNER does and then, last,
// leaves its ZIP there; it first sleeps FALSO_TARDE seconds when set. Each
// run ends by writing a line to FALSO_LOG.fin.
// clang-format off
constexpr const char* kProgramaFalsoNota = R"SH(#!/bin/sh
{ printf '%s|' "$(basename "$0")"; for a in "$@"; do printf '%s|' "$a"; done; echo; } >> "$FALSO_LOG"
[ -n "$FALSO_TARDE" ] && sleep "$FALSO_TARDE"
dir=${1#jdbc:mysql://}; hp=${dir%%/*}; base=${dir#*/}
sql() { MYSQL_PWD="$TESKAL_DB_PASSWORD" mariadb -h "${hp%%:*}" -P "${hp##*:}" -u "$2" "$base" -e "$1"; }
if [ "$6" = Firmar ] && [ -n "$FALSO_XML" ]; then
  n=$(sql "SELECT fe_xml_nom FROM movinv_cab_fe WHERE id = $5" "$2" | tail -1)
  sql "CALL sp_fe_estado($5, 'firmado', '', NULL, NULL); CALL sp_fe_estado($5, 'zip', NULL, NULL, NULL)" "$2"
  mkdir -p "$FALSO_XML" && : > "$FALSO_XML/${n%.xml}.zip"
fi
echo fin >> "$FALSO_LOG.fin"
exit 0
)SH";
// clang-format on

// Checks of the ZIP, one after the other with no pause, for some seconds:
// time for the stand-in to sign and pack.
constexpr long long kChequeosZip = 50000000;

class FrmDevVenGrabarTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    tablasDelAnio(2031);
    root().execute("SET foreign_key_checks = 0");
    for (const char* t :
         {"mae_comprobantes",    "mae_productos",   "mae_prod_fam",    "mae_terceros",
          "mae_bodegas",         "mae_puc",         "mae_iva",         "mae_sucursales",
          "movinv_rel_facturas", "movctb_bloqueo",  "movinv_cab_fe",   "tmp_cabeza",
          "movinv_cab_2031",     "movinv_det_2031", "movinv_ven_2031", "movinv_imp_2031",
          "movinv_lot_2031",     "movinv_ser_2031", "movctb_cab_2031", "movctb_det_2031",
          "movctb_doc_2031",     "movctb_bas_2031", "movctb_bco_2031"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("SET foreign_key_checks = 1");
    root().execute("INSERT IGNORE INTO empresas (cod) VALUES (1)");
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
        "com_fac_tiponot, com_controla, com_prox, com_fe_envio, com_fac_liqret) VALUES "
        "(1, 'FV', 'Factura', 1, 0, '', 1, 1, 0, 1), "
        "(1, 'NC', 'Nota crédito', 0, 1, 'C', 1, 125, 7, 0), "
        "(1, 'ND', 'Nota débito', 0, 1, 'D', 0, 1, 3, 0)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdev, puc_inv, "
        "puc_cos) VALUES (1, 'F1', 'Ferretería', '413505', '417505', '143505', '613505')");
    // Every account of the voucher: the receivable asks for its control
    // document, the withholding for its base.
    struct Cuenta {
      const char* cod;
      const char* nombre;
      int doc, bp;
      const char* por;
      int cxc, desc;
    };
    for (const Cuenta& c : {Cuenta{"130505", "Clientes", 1, 0, "0", 1, 0},
                            Cuenta{"417505", "Devoluciones", 0, 0, "0", 0, 0},
                            Cuenta{"240805", "IVA generado", 0, 0, "0", 0, 0},
                            Cuenta{"240810", "IVA devoluciones", 0, 0, "0", 0, 0},
                            Cuenta{"143505", "Inventario", 0, 0, "0", 0, 0},
                            Cuenta{"613505", "Costo", 0, 0, "0", 0, 0},
                            Cuenta{"135515", "Retefuente", 0, 1, "2.5", 0, 0},
                            Cuenta{"530535", "Descuentos", 0, 0, "0", 0, 1},
                            Cuenta{"530540", "Descuentos comerciales", 0, 0, "0", 0, 0}})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_doc, "
          "puc_bp, puc_por, puc_base, puc_tipo_cxc, puc_tipo_fpago, puc_tipo_desc) VALUES (1, "
          "2031, RPAD(?, 20, '0'), ?, '11220000000000000000', 'aux', ?, ?, ?, 0, ?, ?, ?)",
          {c.cod, c.nombre, c.doc, c.bp, c.por, c.cxc, c.cxc, c.desc});
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_dev) VALUES "
        "(1, '19', 'General', 19, '240805', '240810'), (1, '05', 'Reducido', 5, '240805', '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_serie, "
        "art_lote, art_controlex) VALUES (1, 'P1', 'Martillo', 'F1', '19', 0, 0, 1), "
        "(1, 'PS', 'Taladro', 'F1', '19', 1, 0, 1), (1, 'PL', 'Pintura', 'F1', '05', 0, 1, 1)");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Principal')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'MED', 'Medellín')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_AGENTE_RETENEDOR, TER_EXENTO_IVA, "
        "TER_GRANCONTRIBUYENTE, TER_RESPONSABLE_ICA, ter_descontinuado) VALUES "
        "(800100200, 'Ferretería del Valle', 0, 0, 0, 0, 0)");

    // The invoice: ten hammers, two drills by serial, six tins in two lots.
    root().execute(
        "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_nit_suc, "
        "cab_suc, cab_cen, cab_proy, cab_zon, cab_ven, cab_estado) VALUES (1, 'FV', 'A-1', "
        "'2031-03-02', 800100200, 3, 'MED', 'C1', 'PR1', 'Z1', 79123456, 'Activo')");
    fac_ = root().lastIdentity();
    linea("P1", 10, 100000, 60000, "19", 19);
    const long long ps = linea("PS", 2, 400000, 300000, "19", 19, 1, 0);
    root().execute(
        "INSERT INTO movinv_ser_2031 (cab_id, det_id, ser_serie, ser_marca, ser_anof) VALUES "
        "(?, ?, 'S-1', 'Bosch', 2030), (?, ?, 'S-2', 'Bosch', 2031)",
        {fac_, ps, fac_, ps});
    const long long pl = linea("PL", 6, 60000, 30000, "05", 5, 0, 1);
    root().execute(
        "INSERT INTO movinv_lot_2031 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) VALUES "
        "(?, ?, 'L1', '2032-06-30', -4), (?, ?, 'L2', '2032-07-31', -2)",
        {fac_, pl, fac_, pl});
    root().execute(
        "INSERT INTO movctb_cab_2031 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (1, 'ven', ?, 'FV', 'A-1', '2031-03-02')",
        {fac_});

    usuario_ = uniqueId("dvg");
    signIn(usuario_, "U");
    grant(usuario_, "com", "", "", "NC");
    grant(usuario_, "com", "", "", "ND");
    grant(usuario_, "emp", "", "");
    grant(usuario_, "op", "55", "");
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20310315;
    linkageDefaultInv().clear();
    lkDescuentoFactura().clear();

    // Every note is issued electronically: the invoice corrected is
    // electronic (the authority holds its CUFE), the signer has time to sign
    // and pack, and the CUDE, the XML and the signer are stand-ins. The sales
    // right the form is reached with signs at save.
    grant(usuario_, "op", "51", "");
    root().execute("DELETE FROM fe_config");
    root().execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe) VALUES (1, 2031, ?, ?)",
        {fac_, std::string("cufe-factura")});
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail) "
        "VALUES (1, ?, 20000, 20000)",
        {kChequeosZip});
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cude(e INT, a INT, id INT, p VARCHAR(512)) SELECT "
        "CONCAT('cude-', id) AS cude, CONCAT('NumFac: ', id) AS codqr");
    for (const char* clase : {"nc", "nd"})
      root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_fe_genxml") + clase +
                     "(a INT, id INT, p VARCHAR(512)) UPDATE movinv_cab_fe SET fe_xml = "
                     "'<CreditNote/>', fe_xml_ok = 1 WHERE cab_ano = a AND cab_id = id");
    testing::nitFeDePrueba();
    testing::programasFeFalsos(folder(), kProgramaFalsoNota);
    ::setenv("FALSO_XML", os::sharedTempFolder("teskalxml").c_str(), 1);
  }
  void TearDown() override {
    terminados(0);
    for (const char* v : {"FALSO_LOG", "FALSO_XML", "FALSO_TARDE"}) ::unsetenv(v);
    restoreRoutines({"sp_fe_cude", "sp_fe_genxmlnc", "sp_fe_genxmlnd"});
    SessionTest::TearDown();
  }

  long long linea(const char* cod, int cant, long long venta, long long costo, const char* iva,
                  int por, int ser = 0, int lot = 0) {
    root().execute(
        "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_codiva, det_poriva, det_inv, det_ser, det_lot) VALUES (?, ?, 1, ?, ?, ?, "
        "?, ?, 1, ?, ?)",
        {fac_, cod, -cant, costo / cant, -costo, iva, por, ser, lot});
    const long long det = root().lastIdentity();
    root().execute(
        "INSERT INTO movinv_ven_2031 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
        "ven_total) VALUES (?, ?, ?, ?, ?, ?)",
        {fac_, det, cod, cant, venta / cant, venta});
    return det;
  }

  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<data::Value> v = {}) {
    std::vector<std::string> out;
    for (data::Recordset rs(root(), sql, v); !rs.eof(); rs.moveNext()) {
      std::string f;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) f += (i ? "|" : "") + rs.field(i).str();
      out.push_back(f);
    }
    return out;
  }
  std::string valor(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    const auto f = filas(sql, v);
    return f.empty() ? "<ninguno>" : f[0];
  }

  static void elegir(FRMDEVVEN& f, const char* combo, const std::string& inicio) {
    const auto& items = f.combo(combo).items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (items[i].rfind(inicio, 0) == 0) return hl::chooseIndex(f, combo, i);
    ADD_FAILURE() << combo << " has no " << inicio;
  }
  static int fila(const FRMDEVVEN& f, const std::string& cod, const std::string& extra = "") {
    const forms::Grid& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 1) == cod &&
          (extra.empty() || g.textMatrix(r, 12) == extra || g.textMatrix(r, 18) == extra))
        return r;
    ADD_FAILURE() << "no line " << cod << " " << extra;
    return 0;
  }
  // The note captured up to its account: two hammers, the drill S-2 and a
  // tin of lot L1 returned, reason 1.
  std::shared_ptr<FRMDEVVEN> capturar(const char* tipo = "NC", const char* numero = "",
                                      bool motivo = true, bool cuenta = true) {
    auto f = h.open<FRMDEVVEN>();
    elegir(*f, "CboCom", tipo);
    if (*numero) hl::type(*f, "TxtNum", numero);
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", "800100200");
    hl::focus(*f, "TxtConcepto");
    hl::type(*f, "TxtConcepto", "Devolución de mercancía");
    elegir(*f, "CboFac", "A-1");
    hl::editCell(*f, "TABMOV", fila(*f, "P1"), 6, "2");
    hl::editCell(*f, "TABMOV", fila(*f, "PS", "S-2"), 6, "1");
    hl::editCell(*f, "TABMOV", fila(*f, "PL", "L1"), 6, "1");
    if (motivo) elegir(*f, "CboMotivo", "1");
    if (cuenta) elegir(*f, "CboPuc", "Clientes");
    return f;
  }
  std::string mensajes() {
    std::string m;
    for (const auto& x : h.messages) m += "[" + x.text + "]";
    h.messages.clear();
    return m;
  }
  // What a failed save must leave as it was.
  std::string huella() {
    return valor(
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movinv_cab_2031), (SELECT COUNT(*) FROM "
        "movinv_det_2031), (SELECT COUNT(*) FROM movinv_ven_2031), (SELECT COUNT(*) FROM "
        "movinv_imp_2031), (SELECT COUNT(*) FROM movinv_ser_2031), (SELECT COUNT(*) FROM "
        "movinv_lot_2031), (SELECT COUNT(*) FROM movctb_cab_2031), (SELECT COUNT(*) FROM "
        "movctb_det_2031), (SELECT COUNT(*) FROM movctb_doc_2031), (SELECT COUNT(*) FROM "
        "tmp_cabeza), (SELECT GROUP_CONCAT(com_prox, '/', com_fe_envio ORDER BY com_cod) FROM "
        "mae_comprobantes))");
  }
  long long nota() {
    return std::stoll(
        valor("SELECT IFNULL(MAX(cab_id), 0) FROM movinv_cab_2031 WHERE cab_tip IN "
              "('NC', 'ND')"));
  }
  // The note's voucher as "cuenta tipo débito crédito" in its order.
  std::vector<std::string> asiento(long long cab) {
    return filas(
        "SELECT CONCAT_WS(' ', d.lmov_cta, d.lmov_tiplin, d.lmov_debito, d.lmov_credito) FROM "
        "movctb_det_2031 d JOIN movctb_cab_2031 c ON c.id = d.mov_id WHERE c.mov_origen = "
        "'dvc' AND c.mov_origen_id = ? ORDER BY d.lmov_orden",
        {cab});
  }

  // The invoice's voucher with a withholding and its conditional discount on
  // `cuentaDescuento`, then the whole invoice returned by a withholding
  // agent: the note's voucher lines, its total and its id.
  std::tuple<std::vector<std::string>, std::string, long long> devolucionTotal(
      const char* cuentaDescuento) {
    root().execute(
        "UPDATE mae_terceros SET TER_AGENTE_RETENEDOR = 1, TER_GRANCONTRIBUYENTE = 0, "
        "TER_RESPONSABLE_ICA = 0 WHERE TER_NIT = 800100200");
    const long long mov =
        std::stoll(valor("SELECT id FROM movctb_cab_2031 WHERE mov_origen_id = ?", {fac_}));
    struct Linea {
      const char *cta, *tip;
      int deb, cre;
    };
    for (const Linea& l : {Linea{"130505", "CXC", 644625, 0}, Linea{"135515", "RF", 11875, 0},
                           Linea{"143505", "IN", 0, 390000}, Linea{"613505", "CS", 390000, 0},
                           Linea{cuentaDescuento, "DSC", 1500, 0}})
      root().execute(
          "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_tiplin, lmov_debito, "
          "lmov_credito) VALUES (?, ?, ?, ?, ?)",
          {mov, l.cta, l.tip, l.deb, l.cre});
    root().execute(
        "INSERT INTO movctb_bas_2031 (mov_id, lmov_id, lbas_base, lbas_por) SELECT mov_id, "
        "lmov_id, 475000, 2.5 FROM movctb_det_2031 WHERE mov_id = ? AND lmov_tiplin = 'RF'",
        {mov});
    auto f = h.open<FRMDEVVEN>();
    elegir(*f, "CboCom", "NC");
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", "800100200");
    hl::focus(*f, "TxtConcepto");
    elegir(*f, "CboFac", "A-1");
    elegir(*f, "CboMotivo", "2");
    elegir(*f, "CboPuc", "Clientes");
    mensajes();
    const std::string total = f->text("TxtTOTAL").value().toString(2);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(), "");
    const long long cab = nota();
    return {asiento(cab), total, cab};
  }

  // Lines of one of the stand-in's logs.
  std::size_t lineas(const char* archivo) const {
    std::ifstream in(folder() / archivo);
    std::size_t n = 0;
    for (std::string l; std::getline(in, l);) ++n;
    return n;
  }
  // Waits (up to 30 s) until `corridas` runs have started and every run
  // started has ended: the save does not wait for the signer.
  void terminados(std::size_t corridas) const {
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((lineas("corridas.log") < corridas ||
            lineas("corridas.log.fin") < lineas("corridas.log")) &&
           std::chrono::steady_clock::now() < hasta)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Program and operation of each run, once the one run a save makes has ended.
  std::vector<std::string> corridas() const {
    terminados(1);
    return testing::corridasFe(folder());
  }

  forms::headless::Headless h;
  teskal::testing::ImpresionesDePrueba impresiones_;
  std::string usuario_;
  long long fac_ = 0;
};

// A credit note numbered by its type: the header, the lines coming back into
// stock with their sale values, taxes, serial and lot, the voucher from the
// preview on its sides, balanced, the receivable crossed with the invoice;
// no work rows left, the note printed and the form closed.
TEST_F(FrmDevVenGrabarTest, ACreditNoteIsStoredPostedAndPrinted) {
  auto f = capturar();
  const std::string motivo = valor("SELECT RTRIM(LEFT(?, 100))", {f->combo("CboMotivo").text()});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  const long long cab = nota();
  ASSERT_GT(cab, fac_);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_fec, cab_nit, cab_nit_suc, "
                  "cab_ctrl_doc, cab_ctrl_num, cab_odc, cab_odc_fec, cab_ctrl_ven, cab_suc, "
                  "cab_banco_recaudo, cab_comenta, crea_usuario = ?, LENGTH(cab_hor)) FROM "
                  "movinv_cab_2031 WHERE cab_id = ?",
                  {usuario_, cab}),
            "NC|125|2031-03-15|800100200|3|FV|A-1|" + std::to_string(fac_) +
                "|2031-03-02|2031-03-15|MED|" + motivo + "|Devolución de mercancía|1|8");
  EXPECT_EQ(valor("SELECT CONCAT(com_prox, '/', com_fe_envio) FROM mae_comprobantes WHERE "
                  "com_cod = 'NC'"),
            "126/8");
  // A type without a technical key issues its note too: the electronic
  // record with its CUDE, signed and packed.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_comprobantes WHERE com_cod = 'NC' AND "
                  "TRIM(com_fe_cltec) = ''"),
            "1");
  EXPECT_EQ(corridas(), (std::vector<std::string>{"XSIGNER Firmar"}));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_cufe, fe_zip_ok) FROM movinv_cab_fe WHERE cab_ano = "
                  "2031 AND cab_id = ?",
                  {cab}),
            "cude-" + std::to_string(cab) + "|1");
  // The header's and the lines' stamps are the save's date with no time.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', COUNT(*), SUM(TIME(crea_fecha) = '00:00:00' AND "
                  "TIME(modif_fecha) = '00:00:00')) FROM (SELECT crea_fecha, modif_fecha FROM "
                  "movinv_cab_2031 WHERE cab_id = ? UNION ALL SELECT crea_fecha, modif_fecha FROM "
                  "movinv_det_2031 WHERE cab_id = ?) s",
                  {cab, cab}),
            "4|4");
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', d.det_cod, d.det_cantidad, d.det_total, v.ven_total, "
                  "d.det_comenta) FROM movinv_det_2031 d JOIN movinv_ven_2031 v ON v.det_id = "
                  "d.det_id WHERE d.cab_id = ? ORDER BY d.det_id",
                  {cab}),
            (std::vector<std::string>{"P1 2.0000 12000.00 20000.00 PRODUCTO DEVUELTO POR CLIENTE",
                                      "PS 1.0000 150000.00 200000.00 PRODUCTO DEVUELTO POR CLIENTE",
                                      "PL 1.0000 5000.00 10000.00 PRODUCTO DEVUELTO POR CLIENTE"}));
  // Every sale row in pesos, its values in the currency equal to its own.
  EXPECT_EQ(filas("SELECT DISTINCT CONCAT_WS('|', ven_mon, ven_valuni_mon = ven_valuni, "
                  "ven_total_mon = ven_total, ven_concepto) FROM movinv_ven_2031 WHERE cab_id = ?",
                  {cab}),
            (std::vector<std::string>{"COP|1|1|PRODUCTO DEVUELTO POR CLIENTE"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', ser_serie, ser_marca, ser_anof) FROM movinv_ser_2031 "
                  "WHERE cab_id = ?",
                  {cab}),
            (std::vector<std::string>{"S-2 Bosch 2031"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', lot_lote, lot_fecprod, lot_fecven, lot_cantidad) FROM "
                  "movinv_lot_2031 WHERE cab_id = ?",
                  {cab}),
            (std::vector<std::string>{"L1 2032-06-30 2032-06-30 1.0000"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', imp_tipotot, imp_porimp, imp_baseimp, imp_valor) FROM "
                  "movinv_imp_2031 WHERE cab_id = ? ORDER BY det_id",
                  {cab}),
            (std::vector<std::string>{"IVA 19.000 20000.0000 3800.0000",
                                      "IVA 19.000 200000.0000 38000.0000",
                                      "IVA 5.000 10000.0000 500.0000"}));

  EXPECT_EQ(asiento(cab),
            (std::vector<std::string>{"130505 CXC 0.00 272300.00", "417505 ST 230000.00 0.00",
                                      "143505 IN 167000.00 0.00", "613505 CS 0.00 167000.00",
                                      "240810 IV 41800.00 0.00", "240805 IV 500.00 0.00"}));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', c.mov_tipo, c.mov_num, o.ldoc_tipdoc, o.ldoc_num) FROM "
                  "movctb_cab_2031 c JOIN movctb_doc_2031 o ON o.mov_id = c.id WHERE "
                  "c.mov_origen = 'dvc' AND c.mov_origen_id = ?",
                  {cab}),
            "NC|125|FV|A-1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza"), "0");
  EXPECT_FALSE(impresiones_.llamada().empty());

  // Voided and deleted as the sales desk does: its voucher voided with it,
  // then no row of it left in any table of the schema, the counter where the
  // save left it.
  const auto hecho =
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = 2031,
                                                     .id = static_cast<std::uint32_t>(cab),
                                                     .clase = "DFC",
                                                     .tipo = "NC",
                                                     .numero = "125",
                                                     .usuario = "ana"});
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(hecho.comprobantes, "Anulado");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2031, cab), std::vector<std::string>{});
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NC'"), "126");
}

// Two lines at 19 % and one at 5 % on one VAT returns account: what the
// form shows before the save (a VAT row per rate, the engine's VAT) is what
// the save posts, a line per row, and stores.
// A counter at 0 gives the note and its voucher a blank number and leaves
// the counter at 1.
TEST_F(FrmDevVenGrabarTest, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'NC'");
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  const long long cab = nota();
  ASSERT_GT(cab, fac_);
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM movinv_cab_2031 WHERE cab_id = ?", {cab}),
      "NC|");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_tipo, mov_num) FROM movctb_cab_2031 WHERE "
                  "mov_origen = 'dvc' AND mov_origen_id = ?",
                  {cab}),
            "NC|");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NC'"), "1");
}

TEST_F(FrmDevVenGrabarTest, TheFormShowsTheTaxesTheSaveStores) {
  root().execute("UPDATE mae_iva SET puc_dev = '240810' WHERE cod = '05'");
  auto f = capturar();
  EXPECT_EQ(mensajes(), "");
  std::vector<std::string> iva;
  const forms::Grid& v = f->grid("VsFlexContab");
  for (int r = 1; r < v.rows(); ++r)
    if (v.textMatrix(r, 1) == "IV")
      iva.push_back(v.textMatrix(r, 0) + " " + v.value(r, 2).toString(2) + " " +
                    v.value(r, 4).toString(2) + " " + v.value(r, 5).toString(2));
  EXPECT_EQ(iva, (std::vector<std::string>{"240810 220000.00 19.00 41800.00",
                                           "240810 10000.00 5.00 500.00"}));
  const std::string subtotal = f->text("TXTSUBTOT").value().toString(2);
  const std::string impuesto = f->text("TXTTOTIVA").value().toString(2);
  const std::string total = f->text("TxtTOTAL").value().toString(2);
  EXPECT_EQ(subtotal + " " + impuesto + " " + total, "230000.00 42300.00 272300.00");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  const long long cab = nota();
  ASSERT_GT(cab, fac_);
  EXPECT_EQ(asiento(cab),
            (std::vector<std::string>{"130505 CXC 0.00 " + total, "417505 ST " + subtotal + " 0.00",
                                      "143505 IN 167000.00 0.00", "613505 CS 0.00 167000.00",
                                      "240810 IV 41800.00 0.00", "240810 IV 500.00 0.00"}));
  EXPECT_EQ(valor("SELECT SUM(imp_valor) FROM movinv_imp_2031 WHERE cab_id = ? AND imp_tipotot "
                  "= 'IVA'",
                  {cab}),
            impuesto + "00");
}

// Without the print class the note stays stored and posted, the print
// tells nothing, no report program starts and the form closes. A suite of
// its own: the class stays gone in its process.
class FrmDevVenSinImpresionTest : public FrmDevVenGrabarTest {};

TEST_F(FrmDevVenSinImpresionTest, TheStoredNoteIsLeftUnprintedWithoutAWord) {
  teskal::testing::quitarClaseImpresion();
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  const long long cab = nota();
  ASSERT_GT(cab, fac_);
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM movinv_cab_2031 WHERE cab_id = ?", {cab}),
      "NC|125");
  EXPECT_EQ(asiento(cab).size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
}

// The print takes the note's type, number and id from its save, never from
// the form's boxes: the number box of a note numbered by its type stays blank.
// The print class knows the document as a note ("dvc").
// A suite of its own: the print class is a stand-in in its process.
class FrmDevVenNumeroImpresoTest : public FrmDevVenGrabarTest {};

struct ImpresionQueAnota : objects::Object {
  static inline std::string recibido;
  static inline std::string ruta = "/tmp/NOTA DE PRUEBA.KWD";
  ImpresionQueAnota() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      recibido = a[2].get<records::Text<5>>().trimmed() + " " +
                 a[3].get<records::Text<5>>().trimmed() + " " +
                 a[4].get<records::Text<18>>().trimmed() + " " +
                 std::to_string(a[7].get<records::Digits<11>>().value()) + " " +
                 teskal::testing::logoRecibido(a[6]);
      a[8].get<records::Text<256>>() = ruta;
      return 0;
    });
  }
};

TEST_F(FrmDevVenNumeroImpresoTest, ThePrintGetsTheNumberTheSaveGave) {
  objects::registerClass<ImpresionQueAnota>("PRINTKIT.CLSIMPDOC");
  auto f = capturar();
  EXPECT_TRUE(f->text("TxtNum").text().find_first_not_of(' ') == std::string::npos);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  // The whole logo record goes to the print class.
  EXPECT_EQ(ImpresionQueAnota::recibido, "dvc NC 125 " + std::to_string(nota()) + " registro");
  // The report program is started on the print's file: waited for, so it does
  // not write into this test's folder after it is gone. "KWX.exe ", the path
  // and the window switch.
  EXPECT_EQ(impresiones_.argumentos(),
            (std::vector<std::string>{"/tmp/NOTA DE PRUEBA.KWD", "/ORUX:1000,1000,14000,10000"}));
}

// A print that gives no path starts the report program all the same, with
// the window switch alone.
TEST_F(FrmDevVenNumeroImpresoTest, ABlankPathStartsTheProgramWithTheWindowSwitchAlone) {
  objects::registerClass<ImpresionQueAnota>("PRINTKIT.CLSIMPDOC");
  ImpresionQueAnota::ruta = "";
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  ImpresionQueAnota::ruta = "/tmp/NOTA DE PRUEBA.KWD";
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(impresiones_.argumentos(), (std::vector<std::string>{"/ORUX:1000,1000,14000,10000"}));
}

// A report program that does not start is told nothing: the note is stored
// and the form closes.
TEST_F(FrmDevVenNumeroImpresoTest, AReportProgramThatDoesNotStartIsToldNothing) {
  objects::registerClass<ImpresionQueAnota>("PRINTKIT.CLSIMPDOC");
  teskal::testing::EntornoTemporal sinPrograma;
  sinPrograma.poner(
      "TESKAL_PROGRAM_FILES",
      teskal::testing::carpetaDeProgramas(impresiones_.carpeta() / "no-existe").string());
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  EXPECT_GT(nota(), fac_);
}

// The whole invoice returned (reason 2) by a withholding agent: the rows the
// preview copies from the invoice's voucher (its withholding with its base,
// its conditional discount on a kind the sides table does not know) go
// against the invoice's own lines, the discount reversed once, on the account
// the invoice posted it to.
TEST_F(FrmDevVenGrabarTest, AFullReturnReversesTheInvoicesWithholdingAndDiscount) {
  const auto [lineas, total, cab] = devolucionTotal("530535");
  EXPECT_EQ(lineas,
            (std::vector<std::string>{"130505 CXC 0.00 " + total, "135515 RF 0.00 11875.00",
                                      "143505 IN 390000.00 0.00", "530535 DS 0.00 1500.00",
                                      "613505 CS 0.00 390000.00", "417505 ST 560000.00 0.00",
                                      "240810 IV 95000.00 0.00", "240805 IV 3000.00 0.00"}));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', b.lbas_base, b.lbas_por) FROM movctb_bas_2031 b JOIN "
                  "movctb_cab_2031 c ON c.id = b.mov_id WHERE c.mov_origen = 'dvc' AND "
                  "c.mov_origen_id = ?",
                  {cab}),
            "475000.00|2.500");
}

// The invoice's discount posted to another account than the company's
// discount account (the first of its kind, cut to its level): reversed there,
// and not a second time on the discount account.
TEST_F(FrmDevVenGrabarTest, AFullReturnReversesTheDiscountOnceWhereTheInvoicePostedIt) {
  const auto [lineas, total, cab] = devolucionTotal("530540");
  EXPECT_EQ(lineas,
            (std::vector<std::string>{"130505 CXC 0.00 " + total, "135515 RF 0.00 11875.00",
                                      "143505 IN 390000.00 0.00", "530540 DS 0.00 1500.00",
                                      "613505 CS 0.00 390000.00", "417505 ST 560000.00 0.00",
                                      "240810 IV 95000.00 0.00", "240805 IV 3000.00 0.00"}));
}

// A part of an invoice returned with its conditional discount: every line of
// the voucher carries the note's concept, the discount's reversal its own.
TEST_F(FrmDevVenGrabarTest, TheVoucherLinesCarryTheNotesConcept) {
  const long long mov =
      std::stoll(valor("SELECT id FROM movctb_cab_2031 WHERE mov_origen_id = ?", {fac_}));
  root().execute(
      "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito) "
      "VALUES (?, '530535', 'DSC', 1500, 0)",
      {mov});
  auto f = capturar();
  ASSERT_EQ(f->text("TXTTOTDESC1").value().toString(2), "1500.00");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  const long long cab = nota();
  const auto lineas = filas(
      "SELECT CONCAT_WS(' ', d.lmov_tiplin, d.lmov_concepto) FROM movctb_det_2031 d JOIN "
      "movctb_cab_2031 c ON c.id = d.mov_id WHERE c.mov_origen = 'dvc' AND "
      "c.mov_origen_id = ? ORDER BY d.lmov_orden, d.lmov_id",
      {cab});
  ASSERT_FALSE(lineas.empty());
  int reversas = 0;
  for (const std::string& l : lineas) {
    SCOPED_TRACE(l);
    if (l.rfind("DSC ", 0) == 0) {
      ++reversas;
      EXPECT_EQ(l, "DSC REVERSA DESCUENTO CONDICIONADO NO IVA");
    } else {
      EXPECT_EQ(l.substr(l.find(' ') + 1), "Devolución de mercancía");
    }
  }
  EXPECT_EQ(reversas, 1);
  // The lines in their order, 1 to N; the reversal repeats the order of the
  // line before it.
  const auto ordenes = filas(
      "SELECT d.lmov_orden FROM movctb_det_2031 d JOIN movctb_cab_2031 c ON c.id = d.mov_id "
      "WHERE c.mov_origen = 'dvc' AND c.mov_origen_id = ? ORDER BY d.lmov_id",
      {cab});
  ASSERT_EQ(ordenes.size(), lineas.size());
  std::vector<std::string> esperadas;
  for (std::size_t i = 1; i < ordenes.size(); ++i) esperadas.push_back(std::to_string(i));
  esperadas.push_back(esperadas.back());
  EXPECT_EQ(ordenes, esperadas);
}

// A withholding base keeps its percentage as a non-negative amount in
// cents: the self-withholding's 0.414 is stored as 0.41.
TEST_F(FrmDevVenGrabarTest, AWithholdingBaseKeepsItsRateInCents) {
  root().execute("UPDATE empresas SET autoret = 1 WHERE cod = 1");
  root().execute("DELETE FROM mae_autoret_especial WHERE empresa = 1");
  root().execute(
      "INSERT INTO mae_autoret_especial (empresa, are_por, are_puc_anticipo, are_puc_autoret) "
      "VALUES (1, 0.414, '135595', '236575')");
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_doc, "
      "puc_bp, puc_por, puc_base, puc_tipo_cxc, puc_tipo_fpago, puc_tipo_desc) VALUES (1, 2031, "
      "RPAD('135595', 20, '0'), 'Autorretención', '11220000000000000000', 'aux', 0, 1, 0, 0, 0, "
      "0, 0)");
  root().execute("UPDATE mae_terceros SET TER_AGENTE_RETENEDOR = 1 WHERE TER_NIT = 800100200");
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  const std::string m = mensajes();
  root().execute("UPDATE empresas SET autoret = 0 WHERE cod = 1");
  root().execute("DELETE FROM mae_autoret_especial WHERE empresa = 1");
  EXPECT_EQ(m, "");
  EXPECT_EQ(valor("SELECT b.lbas_por FROM movctb_bas_2031 b JOIN movctb_det_2031 d ON d.lmov_id "
                  "= b.lmov_id JOIN movctb_cab_2031 c ON c.id = b.mov_id WHERE c.mov_origen = "
                  "'dvc' AND c.mov_origen_id = ? AND d.lmov_tiplin = 'RR'",
                  {nota()}),
            "0.410");
}

// An exempt customer's note shows no VAT, and stores and posts none: its
// taxes, its voucher and its total agree with what the form showed.
// The signatures keep their first 20 characters: a name with accents loses
// no letter to them and none is cut in two.
TEST_F(FrmDevVenGrabarTest, TypedSignaturesWithAccentsAreStoredByCharacters) {
  auto f = capturar();
  for (const auto& [caja, nombre] : {std::pair{"TxtElaboro", "María José Peña Núñez"},
                                     {"TxtReviso", "Luis Ángel Peñaranda Ruiz"},
                                     {"TxtAprobo", "Aprobó Gerencia Área Ñ"}}) {
    hl::focus(*f, caja);
    hl::type(*f, caja, nombre);
  }
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_elaboro, cab_reviso, cab_aprobo) FROM "
                  "movinv_cab_2031 WHERE cab_id = ?",
                  {nota()}),
            "María José Peña Núñe|Luis Ángel Peñaranda|Aprobó Gerencia Área");
}

TEST_F(FrmDevVenGrabarTest, AnExemptCustomersNoteStoresTheVatItShows) {
  root().execute("UPDATE mae_terceros SET TER_EXENTO_IVA = 1 WHERE TER_NIT = 800100200");
  auto f = capturar();
  EXPECT_EQ(f->text("TXTTOTIVA").value().toString(2), "0.00");
  const std::string total = f->text("TxtTOTAL").value().toString(2);
  EXPECT_EQ(total, f->text("TXTSUBTOT").value().toString(2));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  const long long cab = nota();
  ASSERT_GT(cab, fac_);
  EXPECT_EQ(valor("SELECT IFNULL(SUM(imp_valor), 0) FROM movinv_imp_2031 WHERE cab_id = ? AND "
                  "imp_tipotot = 'IVA'",
                  {cab}),
            "0.0000");
  EXPECT_EQ(asiento(cab),
            (std::vector<std::string>{"130505 CXC 0.00 " + total, "417505 ST " + total + " 0.00",
                                      "143505 IN 167000.00 0.00", "613505 CS 0.00 167000.00"}));
}

// A note without invoice: a product keyed on the blank line; the header
// names no invoice ("SINFAC", id 0, the note's own date) and the receivable
// line's control document is the note itself.
TEST_F(FrmDevVenGrabarTest, ANoteWithoutInvoiceNamesItselfAsTheDocument) {
  auto f = h.open<FRMDEVVEN>();
  elegir(*f, "CboCom", "NC");
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "800100200");
  hl::focus(*f, "TxtConcepto");
  elegir(*f, "CboFac", "SINFAC");
  hl::type(*f, "TxtSuc", "MED");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  hl::clickCell(*f, "TABMOV", 1, 1);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 1, "P1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 8, "800"));
  hl::editCell(*f, "TABMOV", 1, 6, "1");
  elegir(*f, "CboMotivo", "1");
  elegir(*f, "CboPuc", "Clientes");
  mensajes();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  const long long cab = nota();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_ctrl_doc, cab_ctrl_num, cab_odc, cab_odc_fec) FROM "
                  "movinv_cab_2031 WHERE cab_id = ?",
                  {cab}),
            "|SINFAC|0|2031-03-15");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', o.ldoc_tipdoc, o.ldoc_num) FROM movctb_cab_2031 c JOIN "
                  "movctb_doc_2031 o ON o.mov_id = c.id WHERE c.mov_origen = 'dvc' AND "
                  "c.mov_origen_id = ?",
                  {cab}),
            "NC|125");
  EXPECT_EQ(asiento(cab).front(), "130505 CXC 0.00 952.00");
}

// Every line whose account asks for a control document names the invoice
// the note corrects, not only the receivable: the note crosses what the
// invoice left under it in each account.
TEST_F(FrmDevVenGrabarTest, EveryControlDocumentNamesTheCorrectedInvoice) {
  root().execute("UPDATE mae_puc SET puc_doc = 1 WHERE puc_cod LIKE '417505%'");
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_tiplin, o.ldoc_tipdoc, o.ldoc_num, "
                  "o.ldoc_fecemi, o.ldoc_vence) FROM movctb_cab_2031 c JOIN movctb_det_2031 d ON "
                  "d.mov_id = c.id JOIN movctb_doc_2031 o ON o.lmov_id = d.lmov_id WHERE "
                  "c.mov_origen = 'dvc' AND c.mov_origen_id = ? ORDER BY d.lmov_orden",
                  {nota()}),
            (std::vector<std::string>{"130505|CXC|FV|A-1|2031-03-15|2031-03-15",
                                      "417505|ST|FV|A-1|2031-03-15|2031-03-15"}));
}

// A debit note with a typed number: goods going out (quantity and cost
// negative, lot quantity without sign), sale values as the grid holds them,
// the voucher on the other sides; the type's number and sending counters
// untouched (only a number of the type's moves them).
TEST_F(FrmDevVenGrabarTest, ADebitNoteTakesTheGoodsOutAndPostsTheOtherWay) {
  auto f = capturar("ND", "D-7");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  const long long cab = nota();
  EXPECT_EQ(valor("SELECT cab_num FROM movinv_cab_2031 WHERE cab_id = ?", {cab}), "D-7");
  EXPECT_EQ(valor("SELECT CONCAT(com_prox, '/', com_fe_envio) FROM mae_comprobantes WHERE "
                  "com_cod = 'ND'"),
            "1/3");
  EXPECT_EQ(
      filas("SELECT CONCAT_WS(' ', d.det_cod, d.det_cantidad, d.det_total, v.ven_total) "
            "FROM movinv_det_2031 d JOIN movinv_ven_2031 v ON v.det_id = d.det_id WHERE "
            "d.cab_id = ? ORDER BY d.det_id",
            {cab}),
      (std::vector<std::string>{"P1 -2.0000 -12000.00 20000.00", "PS -1.0000 -150000.00 200000.00",
                                "PL -1.0000 -5000.00 10000.00"}));
  EXPECT_EQ(valor("SELECT lot_cantidad FROM movinv_lot_2031 WHERE cab_id = ?", {cab}), "1.0000");
  EXPECT_EQ(asiento(cab),
            (std::vector<std::string>{"130505 CXC 272300.00 0.00", "417505 ST 0.00 230000.00",
                                      "143505 IN 0.00 167000.00", "613505 CS 167000.00 0.00",
                                      "240810 IV 0.00 41800.00", "240805 IV 0.00 500.00"}));
}

// A typed number the year already holds for the note's type in the company
// is refused and nothing is stored, the capture kept for another number; a
// new typed number, the counter's, and one only another company holds are
// stored. Each stored note is deleted again, so the invoice has its units
// for the next.
TEST_F(FrmDevVenGrabarTest, ATypedNumberTheYearHoldsIsRefused) {
  root().execute(
      "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'ND', 'D-5', "
      "'2031-03-04'), (2, 'ND', 'D-6', '2031-03-04'), (1, 'NC', '126', '2031-03-04')");
  const struct {
    const char* nombre;
    const char* tipo;
    const char* numero;
    const char* guardado;  // blank: refused
  } casos[] = {
      {"digitado nuevo", "ND", "D-7", "D-7"},
      {"digitado repetido", "ND", "D-5", ""},
      {"del contador", "NC", "", "125"},
      // A number typed earlier ran ahead of the counter.
      {"del contador, ya usado", "NC", "", ""},
      {"el mismo de otra empresa", "ND", "D-6", "D-6"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar(c.tipo, c.numero);
    const std::string antes = huella();
    hl::click(*f, "CMD-SALVAR");
    const std::string m = mensajes();
    if (*c.guardado) {
      EXPECT_EQ(m, "");
      EXPECT_FALSE(f->isOpen());
      const long long cab = nota();
      EXPECT_EQ(valor("SELECT CONCAT_WS('|', empresa, cab_tip, cab_num) FROM movinv_cab_2031 "
                      "WHERE cab_id = ?",
                      {cab}),
                std::string("1|") + c.tipo + "|" + c.guardado);
      teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                     .anio = 2031,
                                                     .id = static_cast<std::uint32_t>(cab),
                                                     .clase = "DFC",
                                                     .tipo = c.tipo,
                                                     .numero = c.guardado,
                                                     .usuario = "ana"});
    } else {
      EXPECT_EQ(m,
                "[El Tipo y Número de comprobante ya existe en el año de proceso con fecha "
                "2031/03/04]");
      EXPECT_EQ(huella(), antes);
      EXPECT_TRUE(f->isOpen());
      EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
    }
    f->close();
  }
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NC'"), "126");
}

// The capture's checks in their order, each with its control, nothing written.
TEST_F(FrmDevVenGrabarTest, MissingDataStopsTheSaveAtItsControl) {
  const std::string antes = huella();
  const struct {
    const char* nombre;
    bool motivo, cuenta;  // chosen
    bool sinCantidades;   // every line's quantity typed back to 0
    const char* foco;
  } casos[] = {
      {"motivo", false, true, false, "CboMotivo"},
      {"cantidades", true, true, true, "TABMOV"},
      {"cuenta", true, false, false, "CboPuc"},
      {"motivo antes que cuenta", false, false, false, "CboMotivo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar("NC", "", c.motivo, c.cuenta);
    if (c.sinCantidades) {
      for (int r = 1; r < f->grid("TABMOV").rows(); ++r) {
        EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 6, "0"));
      }
    }
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(), "[Faltan datos para completar el proceso]");
    ASSERT_NE(f->focused(), nullptr);
    EXPECT_EQ(f->focused()->name(), c.foco);
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->control("CMD-SALVAR").enabled());
    EXPECT_EQ(huella(), antes);
    f->close();
  }
}

// A refused account, a locked month, a vanished type and failures of the
// rows: the message, the failure named by the step or the last column its
// row sets, nothing of the note, the counters as they were, and the form
// open with its capture, its button off and its progress text shown.
TEST_F(FrmDevVenGrabarTest, RefusalsAndFailuresLeaveNothing) {
  const struct {
    const char* nombre;
    const char* preparar;
    const char* mensaje;
  } casos[] = {
      {"cuenta rechazada", "DELETE FROM mae_puc WHERE puc_cod LIKE '417505%'",
       "Cuenta 417505: ** No Existe la Cuenta **"},
      {"mes bloqueado",
       "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2031, 1)",
       "PERIODO BLOQUEADO. "},
      {"tipo desaparecido", "DELETE FROM mae_comprobantes WHERE com_cod = 'NC'",
       "Debe seleccionar un Comprobante de la lista"},
      {"falla tras las líneas",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movctb_cab_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'asiento imposible'",
       "asiento imposible"},
      {"falla de la cabeza",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movinv_cab_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'cabeza imposible'",
       "Se generó error en el Método modif_usuario       -  Error Id. cabeza imposible"},
      {"falla de una línea",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movinv_det_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'linea imposible'",
       "Se generó error en el Método modif_usuario       -  Error Id. linea imposible"},
      {"falla de una venta",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movinv_ven_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'venta imposible'",
       "Se generó error en el Método Update-ALMACENAR-DET-  Error Id. venta imposible"},
      // A fault found on this side (kind "1"): its whole error record.
      {"falla de este lado",
       "CREATE TRIGGER falla_asiento BEFORE INSERT ON movinv_det_2031 FOR EACH ROW SIGNAL "
       "SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'",
       "Se generó error en el Método modif_usuario       -  Error No. 1 \u00D0  @ 14746725yHY000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar();
    root().execute(c.preparar);
    const std::string antes = huella();
    hl::click(*f, "CMD-SALVAR");
    const std::string m = mensajes();
    EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
    EXPECT_EQ(huella(), antes);
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
    EXPECT_TRUE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(f->grid("TABMOV").value(fila(*f, "P1"), 6).toString(3), "2.000");
    f->close();
    root().execute("DROP TRIGGER IF EXISTS falla_asiento");
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
        "com_fac_tiponot, com_controla, com_prox, com_fe_envio) VALUES (1, 'NC', 'Nota crédito', "
        "0, 1, 'C', 1, 125, 7)");
    root().execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma) "
        "VALUES (1, 2031, RPAD('417505', 20, '0'), 'Devoluciones', '11220000000000000000', "
        "'aux')");
  }
}

// After a first note the invoice offers only what it left: the hammers less
// the two returned, the drill S-1, the lots less the tin of L1.
TEST_F(FrmDevVenGrabarTest, ASecondNoteIsLimitedByTheFirst) {
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(mensajes(), "");
  auto g = h.open<FRMDEVVEN>();
  elegir(*g, "CboCom", "NC");
  hl::focus(*g, "TxtIDCliente");
  hl::type(*g, "TxtIDCliente", "800100200");
  hl::focus(*g, "TxtConcepto");
  elegir(*g, "CboFac", "A-1");
  const forms::Grid& t = g->grid("TABMOV");
  std::vector<std::string> quedan;
  for (int r = 1; r < t.rows(); ++r)
    quedan.push_back(t.textMatrix(r, 1) + " " + t.textMatrix(r, 12) + t.textMatrix(r, 18) + " " +
                     t.value(r, 5).toString(3));
  EXPECT_EQ(quedan,
            (std::vector<std::string>{"P1  8.000", "PS S-1 1.000", "PL L1 3.000", "PL L2 2.000"}));
}

// What a note returned is kept on the invoice's units (line, serial, lot) in
// its save's unit of work, and given back when the browser voids or deletes
// it; a refused save leaves them as they were.
TEST_F(FrmDevVenGrabarTest, TheInvoicesUnitsKeepWhatTheNotesReturned) {
  const auto devuelto = [&] {
    std::string t;
    for (const auto& [tabla, clave] : {std::pair{"movinv_det_2031", "det_cod, ' ', det_cant_dev"},
                                       std::pair{"movinv_ser_2031", "ser_serie, ' ', ser_cant_dev"},
                                       std::pair{"movinv_lot_2031", "lot_lote, ' ', lot_cant_dev"}})
      for (const auto& f : filas(std::string("SELECT CONCAT(") + clave + ") FROM " + tabla +
                                     " WHERE cab_id = ? ORDER BY 1",
                                 {fac_}))
        t += (t.empty() ? "" : ",") + f;
    return t;
  };
  const std::string nada =
      "P1 0.0000,PL 0.0000,PS 0.0000,S-1 0.0000,S-2 0.0000,L1 0.0000,L2 0.0000";
  EXPECT_EQ(devuelto(), nada);
  {
    auto f = capturar();
    root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2031, 1)");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_NE(mensajes().find("PERIODO BLOQUEADO"), std::string::npos);
    EXPECT_EQ(devuelto(), nada);
    root().execute("DELETE FROM movctb_bloqueo");
  }
  for (const bool anular : {true, false}) {
    SCOPED_TRACE(anular ? "anulada" : "eliminada");
    auto f = capturar();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(mensajes(), "");
    EXPECT_EQ(devuelto(),
              "P1 2.0000,PL 1.0000,PS 1.0000,S-1 0.0000,S-2 1.0000,L1 1.0000,L2 0.0000");
    const long long id = nota();
    const common::DocumentoVenta doc{
        1,       2031, static_cast<std::uint32_t>(id),
        "DFC",   "NC", valor("SELECT cab_num FROM movinv_cab_2031 WHERE cab_id = ?", {id}),
        usuario_};
    data::Connection sesion(conexionAdo().texto.trimmed());
    std::string paso;
    EXPECT_TRUE(anular ? common::anularDocumento(sesion, doc, paso)
                       : common::eliminarDocumento(sesion, doc, paso));
    EXPECT_EQ(devuelto(), nada);
  }
}

// A type with a technical key issues its note as any other: the record made
// in the save's transaction with the note's CUDE and "nc" names, its XML by
// the credit note's routine, then XSIGNER "Firmar" alone: packed it is
// printed, without its ZIP the form closes unprinted. Nothing is sent from
// the form.
class FrmDevVenGrabarFeTest : public FrmDevVenGrabarTest {
 protected:
  void SetUp() override {
    FrmDevVenGrabarTest::SetUp();
    root().execute(
        "UPDATE mae_comprobantes SET com_fe_cltec = 'clave-tecnica' WHERE com_cod = 'NC'");
  }
  // A save whose routine fails as given: the message holds `esperado`, the
  // signer ran once, nothing is left pending and the note is stored.
  void fallaDePaso(const char* rutina, const char* procedimiento, const char* esperado,
                   bool abierta) {
    root().execute(procedimiento);
    auto f = capturar();
    hl::click(*f, "CMD-SALVAR");
    restoreRoutines({rutina});
    const std::string m = mensajes();
    EXPECT_NE(m.find(esperado), std::string::npos) << m;
    EXPECT_EQ(m.find("quedó pendiente"), std::string::npos) << m;
    EXPECT_EQ(corridas(), (std::vector<std::string>{"XSIGNER Firmar"}));
    EXPECT_EQ(f->isOpen(), abierta);
    if (abierta) {
      EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2031 WHERE cab_tip = 'NC'"), "1");
  }
};

// A note without invoice is issued as any other electronic note.
TEST_F(FrmDevVenGrabarFeTest, ANoteWithoutInvoiceIsIssuedToo) {
  auto f = h.open<FRMDEVVEN>();
  elegir(*f, "CboCom", "NC");
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "800100200");
  hl::focus(*f, "TxtConcepto");
  elegir(*f, "CboFac", "SINFAC");
  hl::type(*f, "TxtSuc", "MED");
  hl::clickCell(*f, "TABMOV", 1, 1);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 1, "P1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 8, "800"));
  hl::editCell(*f, "TABMOV", 1, 6, "1");
  elegir(*f, "CboMotivo", "1");
  elegir(*f, "CboPuc", "Clientes");
  mensajes();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes().find("no tiene la factura electrónica"), std::string::npos);
  EXPECT_EQ(
      valor("SELECT fe_cufe FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?", {nota()}),
      "cude-" + std::to_string(nota()));
}

// Once the signer has run, the record's QR flag is asked of sp_fe_verifica.
TEST_F(FrmDevVenGrabarFeTest, ANoteIsSignedPackedPrintedAndNotSent) {
  root().execute(
      "CREATE OR REPLACE TABLE prueba_verifica (id INT, campo VARCHAR(15), espera BIGINT)");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_verifica(i INT UNSIGNED, c VARCHAR(15), e BIGINT) SQL "
      "SECURITY DEFINER BEGIN INSERT INTO prueba_verifica VALUES (i, c, e); SELECT 1 AS "
      "wok_campo; END");
  auto f = capturar();
  const std::string envio =
      valor("SELECT com_fe_envio FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NC'");
  hl::click(*f, "CMD-SALVAR");
  restoreRoutines({"sp_fe_verifica"});
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', v.campo, v.espera) FROM prueba_verifica v JOIN "
                  "movinv_cab_fe r ON r.id = v.id WHERE r.cab_ano = 2031 AND r.cab_id = ?",
                  {nota()}),
            "fe_qr_ok|100000");
  root().execute("DROP TABLE prueba_verifica");
  EXPECT_FALSE(f->isOpen());
  const long long cab = nota();
  // Named after the type's sending counter as the save read it.
  char base[32];
  std::snprintf(base, sizeof base, "nc290012345600031%08lld", std::stoll(envio));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_cufe, fe_xml_nom, pdf_nom, fe_xml_ok, fe_zip_ok, "
                  "fe_dian_ok, IFNULL(fe_dian_resp_envio, '') = '') "
                  "FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?",
                  {cab}),
            "cude-" + std::to_string(cab) + "|" + base + ".xml|" + base + ".pdf|1|1|0|1");
  EXPECT_EQ(corridas(), (std::vector<std::string>{"XSIGNER Firmar"}));
  EXPECT_FALSE(impresiones_.llamada().empty());
}

// A note kind neither "C" nor "D" (the type changed after it was listed):
// named "nd", its XML the credit note's.
TEST_F(FrmDevVenGrabarFeTest, ANoteKindNeitherCreditNorDebitBuildsTheCreditNotesXml) {
  auto f = capturar();
  root().execute("UPDATE mae_comprobantes SET com_fac_tiponot = 'X' WHERE com_cod = 'NC'");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', LEFT(fe_xml_nom, 2), fe_xml = '<CreditNote/>') FROM "
                  "movinv_cab_fe WHERE "
                  "cab_ano = 2031 AND cab_id = ?",
                  {nota()}),
            "nd|1")
      << mensajes();
}

// Signing that leaves no ZIP: the note stays stored for the desk, the user is
// told, the form closes and nothing is sent or printed.
TEST_F(FrmDevVenGrabarFeTest, WithoutItsZipTheNoteIsLeftToTheDesk) {
  ::unsetenv("FALSO_XML");
  root().execute("UPDATE fe_config SET fe_espera_firma = 3");
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  const std::string m = mensajes();
  EXPECT_NE(m.find("No se encontró el archivo ZIP para envío a la DIAN. Error No. "),
            std::string::npos)
      << m;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(corridas(), (std::vector<std::string>{"XSIGNER Firmar"}));
  EXPECT_EQ(valor("SELECT CONCAT(fe_xml_ok, fe_zip_ok) FROM movinv_cab_fe WHERE cab_ano = 2031 "
                  "AND cab_id <> ?",
                  {fac_}),
            "10");
  EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
}

// With no wait set the signer is started, not waited for, and the missing
// ZIP is told at once with no check made.
TEST_F(FrmDevVenGrabarFeTest, WithNoWaitTheSignerIsOnlyStartedAndNoZipLookedFor) {
  ::unsetenv("FALSO_XML");
  ::setenv("FALSO_TARDE", "6", 1);
  root().execute("UPDATE fe_config SET fe_espera_firma = 0");
  auto f = capturar();
  const auto desde = std::chrono::steady_clock::now();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_LT(std::chrono::steady_clock::now() - desde, std::chrono::seconds(4))
      << "the save does not wait for the signer";
  EXPECT_NE(mensajes().find("No se encontró el archivo ZIP para envío a la DIAN. Error No. "
                            "000000000"),
            std::string::npos);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(
      valor("SELECT fe_zip_ok FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id <> ?", {fac_}),
      "0");
}

// The signer is not waited for: its ZIP is looked for fe_espera_firma times,
// one check after the other with no pause, so a signer still at work is told
// as a missing ZIP at once; it is not stopped, and leaves its ZIP afterwards
// for the desk.
TEST_F(FrmDevVenGrabarFeTest, TheZipIsLookedForTheSetNumberOfTimesWhileTheSignerWorks) {
  ::setenv("FALSO_TARDE", "6", 1);
  root().execute("UPDATE fe_config SET fe_espera_firma = 20000");
  auto f = capturar();
  const auto desde = std::chrono::steady_clock::now();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_LT(std::chrono::steady_clock::now() - desde, std::chrono::seconds(4))
      << "the save does not wait for the signer";
  const std::string m = mensajes();
  EXPECT_NE(m.find("No se encontró el archivo ZIP para envío a la DIAN. Error No. "
                   "000000002Procese manualmente en módulo Facturación Electrónica"),
            std::string::npos)
      << m;
  EXPECT_FALSE(f->isOpen());
  EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
  EXPECT_EQ(corridas(), (std::vector<std::string>{"XSIGNER Firmar"}));
  const std::string xml =
      valor("SELECT fe_xml_nom FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?", {nota()});
  EXPECT_TRUE(std::filesystem::exists(os::sharedTempFolder("teskalxml") /
                                      (xml.substr(0, xml.rfind('.')) + ".zip")))
      << xml;
}

// GENXML tells its own failure and the steps go on: the names, the signing
// and the ZIP wait, whose outcome alone ends the save.
TEST_F(FrmDevVenGrabarFeTest, GenxmlsOwnFailureLetsTheSigningGoOn) {
  fallaDePaso("sp_fe_genxmlnc",
              "CREATE OR REPLACE PROCEDURE sp_fe_genxmlnc(a INT, id INT, p VARCHAR(512)) SIGNAL "
              "SQLSTATE '45000' SET MESSAGE_TEXT = 'xml roto'",
              "Se generó error en el Método", false);
}

// A failing database step after the XML (here the QR flag's call, under the
// step in force before it) is told under its name and ends the save with the
// form open and its button off: the note is stored once.
TEST_F(FrmDevVenGrabarFeTest, AFailingStepAfterTheXmlKeepsTheFormOpen) {
  fallaDePaso("sp_fe_verifica",
              "CREATE OR REPLACE PROCEDURE sp_fe_verifica(i INT UNSIGNED, c VARCHAR(15), e "
              "BIGINT) SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'verifica rota'",
              "Método nomfe.xml", true);
}

// The call answered without the flag's column: the read is told as "wok_campo".
TEST_F(FrmDevVenGrabarFeTest, AFlagTheCallDoesNotGiveIsToldUnderItsColumn) {
  fallaDePaso("sp_fe_verifica",
              "CREATE OR REPLACE PROCEDURE sp_fe_verifica(i INT UNSIGNED, c VARCHAR(15), e "
              "BIGINT) SELECT 1 AS otra",
              "Método wok_campo", true);
}

// The electronic steps show their texts in the note's order (the record
// before its names); a CUDE the database does not give is told as the
// failing read it is, with the step in force, and leaves nothing.
TEST_F(FrmDevVenGrabarFeTest, TheNotesStepsAndItsMissingCude) {
  std::vector<std::string> pasos;
  {
    data::Transaction tx(root());
    root().execute("DELETE FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?", {fac_});
    std::string contexto;
    const fe::Registro r = fe::crearRegistro(
        root(), 1, "NC", 123, 2031, static_cast<std::uint32_t>(fac_), contexto,
        [&](const char* t) { pasos.emplace_back(t); }, fe::Documento::NotaCredito);
    EXPECT_FALSE(r.cufe.empty());
    // The record starts with its code and QR text alone: its names come
    // with the XML, its other columns as the table makes them (the names
    // blank, the texts none).
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_cufe = ?, IFNULL(img_nom, '-'), "
                    "IFNULL(pdf_nom, '-'), IFNULL(fe_xml_nom, '-'), IFNULL(fe_xml_firmado, '-'), "
                    "IFNULL(fe_dian_resp_envio, '-'), IFNULL(fe_dian_resp_consulta, '-'), "
                    "IFNULL(fe_app_response, '-'), IFNULL(fe_contenedor, '-')) FROM movinv_cab_fe "
                    "WHERE id = ?",
                    {r.cufe, r.id}),
              "1||||-|-|-|-|-");
    EXPECT_EQ(contexto, "nomfe.xml");
    tx.rollback();
  }
  EXPECT_EQ(pasos, (std::vector<std::string>{"Generando CUFE", "Creando registro inicial FE",
                                             "Creando nombre FE"}));
  // Each column of the code's answer is named just before it is read.
  for (const auto& [respuesta, metodo] : std::vector<std::pair<std::string, std::string>>{
           {"SELECT 'y' AS codqr", "cude"}, {"SELECT 'x' AS cude", "codqr"}}) {
    root().execute("CREATE OR REPLACE PROCEDURE sp_fe_cude(e INT, a INT, id INT, p VARCHAR(512)) " +
                   respuesta);
    data::Transaction tx(root());
    std::string contexto;
    EXPECT_ANY_THROW(fe::crearRegistro(root(), 1, "NC", 123, 2031, static_cast<std::uint32_t>(fac_),
                                       contexto, nullptr, fe::Documento::NotaCredito));
    EXPECT_EQ(contexto, metodo) << respuesta;
  }

  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_cude(e INT, a INT, id INT, p VARCHAR(512)) SELECT "
      "'x' AS cude, 'y' AS codqr FROM DUAL WHERE 1 = 0");
  // The call answered with no row: moving to its first row fails under the
  // name in force before it, the last waiting value read or, without a
  // waiting setting, the step's own.
  for (const char* metodo : {"fe_espera_mail", "OBTENER TIEMPOS FE"}) {
    if (std::string(metodo) == "OBTENER TIEMPOS FE")
      root().execute("DELETE FROM fe_config WHERE empresa = 1");
    h.messages.clear();
    auto f = capturar();
    hl::click(*f, "CMD-SALVAR");
    const std::string m = mensajes();
    EXPECT_NE(m.find(std::string("Método ") + metodo + " "), std::string::npos) << m;
    EXPECT_EQ(m.find("No se obtuvo"), std::string::npos) << m;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2031 WHERE cab_tip = 'NC'"), "0");
  }
}

// The real thing: the database's CUDE and credit note XML, XSIGNER signing
// with a certificate of the test authority at the save; then the note sent
// as the electronic-invoicing desk sends it, TAXWIRE judging it with the PIN
// it holds for the company's software.
class FrmDevVenGrabarRealTest : public FrmDevVenGrabarTest {
 protected:
  void SetUp() override {
    FrmDevVenGrabarTest::SetUp();
    // The database's own CUDE and XML routines, not the stand-ins.
    restoreRoutines({"sp_fe_cude", "sp_fe_genxmlnc", "sp_fe_genxmlnd"});
    autoridad_ =
        testing::feRealDePrueba(root(), folder(), 2031, fac_, "SETPA-1", cufeFactura_, 800100200);
    ASSERT_FALSE(autoridad_.empty());
    // The save does not wait for the signer: its ZIP is looked for, with no
    // pause, as many times as signing takes.
    root().execute("UPDATE fe_config SET fe_espera_firma = ?", {kChequeosZip});
    // The signer reads the certificate only for those who sign: the sales and
    // electronic invoicing right.
    grant(linkageUsuario().usuario.trimmed(), "op", "51", "");
  }
  void TearDown() override {
    testing::olvidarFeRealDePrueba(root());
    FrmDevVenGrabarTest::TearDown();
  }
  // The note's electronic record: its flags, its CUDE and the signed XML.
  std::string registroNota(const char* columnas) {
    return valor(std::string("SELECT CONCAT_WS('|', ") + columnas +
                     ") FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?",
                 {nota()});
  }
  // The saved note sent to the authority and its answer judged.
  teskal::common::fe::Evaluacion enviada() {
    const std::uint64_t id = std::stoull(
        valor("SELECT id FROM movinv_cab_fe WHERE cab_ano = 2031 AND cab_id = ?", {nota()}));
    EXPECT_EQ(teskal::common::fe::correrPaso(teskal::common::fe::Programa::Taxwire, 1, id, "valida",
                                             {}, 120000),
              teskal::common::fe::Corrida::Hecha);
    data::Connection sesion(conexionAdo().texto.trimmed());
    return teskal::common::fe::evaluar(sesion, id);
  }

  // A CUFE of the invoice, as the authority accepted it.
  const std::string cufeFactura_ = std::string(48, 'a') + std::string(48, '1');
  std::filesystem::path autoridad_;
};

// The save signs and packs the note, prints it and sends nothing; the
// authority then accepts it: its CUDE is the one it works out with the
// software's PIN, it names the invoice by its CUFE, and the signature
// verifies against the test authority.
TEST_F(FrmDevVenGrabarRealTest, ASignedNoteVerifiesAndTheAuthorityAcceptsIt) {
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(registroNota("fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, LENGTH(fe_cufe), "
                         "IFNULL(fe_dian_resp_envio, '') = ''"),
            "1|1|1|0|96|1");
  EXPECT_EQ(registroNota("ExtractValue(fe_xml_firmado, '/*/cbc:UUID') = fe_cufe, "
                         "ExtractValue(fe_xml_firmado, "
                         "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:UUID')"),
            "1|" + cufeFactura_);
  EXPECT_EQ(registroNota("ExtractValue(fe_xml_firmado, "
                         "'//cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID')"),
            "SETPA-1");
  const std::filesystem::path firmado = folder() / "nota-firmada.xml";
  std::ofstream(firmado, std::ios::binary) << registroNota("fe_xml_firmado");
  const auto r =
      os::runProcess("/usr/bin/xmlsec1",
                     {"--verify", "--trusted-pem", autoridad_.string(), "--id-attr:Id",
                      "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                      "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", firmado.string()},
                     std::chrono::seconds(120));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(impresiones_.llamada().empty());
  const teskal::common::fe::Evaluacion ev = enviada();
  ASSERT_TRUE(ev.respuesta);
  EXPECT_EQ(ev.estado, teskal::common::fe::Estado::Aceptado) << ev.respuesta->regla;
  EXPECT_EQ(ev.respuesta->codigo.substr(0, 2), "00");
}

// The settings hold a mistyped PIN: the note's CUDE is not the one the
// authority works out, and it rejects the note the save signed.
TEST_F(FrmDevVenGrabarRealTest, TheAuthorityRejectsANoteWithAWrongPin) {
  root().execute("UPDATE fe_config SET fe_sw_pin = ?", {os::sealSecret("54321")});
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  EXPECT_FALSE(f->isOpen());
  const teskal::common::fe::Evaluacion ev = enviada();
  ASSERT_TRUE(ev.respuesta);
  EXPECT_EQ(ev.estado, teskal::common::fe::Estado::Rechazado);
  EXPECT_NE(ev.respuesta->regla.find("CAD06"), std::string::npos) << ev.respuesta->regla;
  EXPECT_EQ(registroNota("fe_xml_ok, fe_firma_ok, fe_dian_ok"), "1|1|0");
}

// The invoice has its CUFE here but the authority never received it: the
// note naming it is rejected for its reference and stays unaccepted.
TEST_F(FrmDevVenGrabarRealTest, TheAuthorityRejectsANoteNamingAnInvoiceItNeverReceived) {
  root().execute(
      "UPDATE movinv_cab_fe SET fe_dian_ok = 0, fe_final = '', fe_app_response = '' WHERE "
      "cab_ano = 2031 AND cab_id = ?",
      {fac_});
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "");
  const teskal::common::fe::Evaluacion ev = enviada();
  ASSERT_TRUE(ev.respuesta);
  EXPECT_EQ(ev.estado, teskal::common::fe::Estado::Rechazado);
  EXPECT_NE(ev.respuesta->regla.find("CBG03, Rechazo: La factura referenciada SETPA-1"),
            std::string::npos)
      << ev.respuesta->regla;
  EXPECT_EQ(registroNota("fe_xml_ok, fe_firma_ok, fe_dian_ok, IFNULL(fe_final, '') = 'true', "
                         "fe_dian_resp_envio LIKE '%<b:IsValid>false</b:IsValid>%'"),
            "1|1|0|0|1");
}

}  // namespace
}  // namespace teskal::sales
