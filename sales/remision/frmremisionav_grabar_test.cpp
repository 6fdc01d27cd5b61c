// The travel delivery note's save headless against the real database, on an
// ordinary user's session: the rows a note stores (signs, principal, taxable
// base, serials and lots, the customer's branch, the work order, both
// counters), each check, a failure that leaves nothing, a lost commit answer
// settled by the capture's token, and the printout after the commit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/object.h"
#include "sales/documento/documento_venta_linea.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremisionav.h"
#include "tests/support/filas_documento.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;
using records::Digits;
using records::Text;

// A fault found on this side (error 2000) told with the whole error record:
// kind, code and status as their bytes (a blank where a byte shows nothing),
// the status in nine digits with its sign on the last, status text and
// description at 256 characters.
const std::string kErrorNoClienteAlGrabarViajes =
    "-  Error No. 1 \u00D0  @ 14746725yHY000" + std::string(251, ' ') +
    "Falló la comunicación con el servidor de base de datos" + std::string(202, ' ');

constexpr const char* kFaltanGrabacion = "Faltan datos para completar la grabación";
constexpr const char* kTituloGrabacion = "Teskal - Valida Captura de Registros en Inventario";

// The print class stand-in: what IMPVENFAC was asked, and a data file or a
// failure.
struct ImpresionViajes : objects::Object {
  enum class Modo { Archivo, Falla, Vacia };
  static inline Modo modo = Modo::Archivo;
  static inline std::vector<std::string> llamadas;
  static inline fs::path carpeta;
  ImpresionViajes() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      a[0].get<Text<200>>();
      a[1].get<Digits<9>>();
      // The whole logo record.
      a[6].get<LINKAGE_LOGO_EMPRESA_T>();
      llamadas.push_back(a[2].get<Text<5>>().trimmed() + "|" + a[3].get<Text<5>>().trimmed() + "|" +
                         a[4].get<Text<18>>().trimmed() + "|" + a[5].get<Digits<8>>().str() + "|" +
                         std::to_string(a[7].get<Digits<11>>().value()));
      if (modo == Modo::Falla) throw std::runtime_error("sin plantilla");
      if (modo == Modo::Vacia) return 0LL;
      const fs::path archivo = carpeta / ("rav" + std::to_string(llamadas.size()) + ".KWD");
      std::ofstream(archivo) << "TEMPLATE=REPORTES\\REMISION.KWX\n";
      a[8].get<Text<256>>() = archivo.string();
      return 0LL;
    });
  }
};

// A line as the capture stores it.
struct LineaViaje {
  const char* cod;
  const char* cantidad;
  const char* valoru;
  const char* valort;  // the line's value as its work row holds it
  const char* baseimp;
  const char* poriva = "19";
  int inciva = 0;
  const char* valdesc = "0";
  std::uint64_t mandante = 0;
  const char* comenta = "";
  int inv = 0, ser = 0, lot = 0;
  const char* porico = "0";
  int incico = 0;
  std::int64_t ldet = 0;  // what LblIdDet showed when the line was added
};

class RemisionViajesGrabarTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_viajes");
    unsetenv("TESKAL_PROGRAM_FILES");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_comprobantes", "mae_productos",   "mae_terceros",    "mae_terceros_suc",
          "tervinculo",       "mae_bodegas",     "mae_iva",         "tmp_cabeza",
          "tmp_detalle_inv",  "tmp_detalle_ser", "tmp_detalle_lot", "tmp_sel_ser",
          "tmp_sel_lot",      "movinv_det_2024", "movinv_cab_2024", "movinv_ven_2024",
          "movinv_ser_2024",  "movinv_lot_2024", "movinv_ent_2024", "movinv_kwx_2024",
          "movinv_imp_2024",  "mae_sucursales"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "zaraveva";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, "
        "com_proy, com_prox, com_fe_envio) VALUES (1, 'RV', 'Remisión de viajes', 1, 0, 0, 1, "
        "5), (1, 'RA', 'Remisión automática', 1, 1, 0, 457, 20)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
        "art_controlex, art_serie, art_lote, art_costo, art_pre_vta1, art_tipoprod) VALUES "
        "(1, 'TKT', 'Tiquete aéreo', '01', 0, 0, 0, 0, 0, 1000, 'SE'), "
        "(1, 'HTL', 'Noche de hotel', '01', 1, 0, 0, 0, 0, 119000, 'SE'), "
        "(1, 'PS', 'Maleta', '01', 0, 1, 1, 0, 80, 5000, 'PT'), "
        "(1, 'PL', 'Kit de viaje', '01', 0, 1, 0, 1, 5, 2000, 'PT')");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '01', 19)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, ter_descontinuado) VALUES "
        "(800100200, 'Viajes Andinos', 0), (900111222, 'Aerolínea del Sur', 0), "
        "(71000, 'Vendedora Ruiz', 0)");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega, zona, centro, vendedor, lp) "
        "VALUES (1, '01', 'Principal', 3, 'Z1', 'C1', 71000, 0)");
    root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (900111222, 25)");
    root().execute(
        "INSERT INTO mae_terceros_suc (ter_nit, tsuc_cod, tsuc_nom) VALUES "
        "(800100200, 7, 'Sede Norte'), (800100200, 9, 'Aeropuerto')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes) VALUES "
        "(1, 3, 'Norte', 1, 1)");
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'EI', '1', '2024-02-01', 'Activo')");
    for (const char* p : {"PS", "PL"})
      root().execute(
          "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
          "det_total, det_inv) VALUES (1, ?, 3, 10, 9, 90, 1)",
          {std::string(p)});
    signIn(uniqueId("rvg"), "U");
    const std::string u = linkageUsuario().usuario.trimmed();
    grant(u, "emp", "1", "");
    for (const char* t : {"RV", "RA"}) grant(u, "com", t, "", t);
    grant(u, "bod", "3", "", "3");
    grant(u, "op", "53", "");
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20240229u;
    lkLegaliza().clear();
    for (const char* n : {"FRMENTREGA", "FRMLEGALIZAZELQUOR", "FrmAutoriza"}) h.standIn("", n);

    ImpresionViajes::modo = ImpresionViajes::Modo::Archivo;
    ImpresionViajes::llamadas.clear();
    ImpresionViajes::carpeta = folder();
    objects::registerClass<ImpresionViajes>("PRINTKIT.CLSIMPDOC");
    const fs::path programa = folder() / "kwx";
    std::ofstream(programa) << "#!/bin/sh\n"
                               "out=\"$(dirname \"$0\")/llamada.txt\"\n"
                               "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$out.tmp\"; done\n"
                               "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa.c_str(), 0700);
    ::teskal::testing::programaReportes(programa.c_str());
  }

  // The form with the type, the customer and the concept typed.
  std::shared_ptr<FRMREMISIONAV> abrir(const char* tipo = "RV") {
    auto f = h.open<FRMREMISIONAV>();
    const ComboBox& c = f->combo("CboCom");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", "800100200");
    hl::press(*f, vk::kReturn);
    hl::type(*f, "txtSuc", "01");
    hl::type(*f, "txtVen", "71000");
    hl::type(*f, "TxtConcepto", "Viaje a Madrid");
    return f;
  }

  // The lines stored in the capture's work tables as the line capture stores
  // them (the first adds the capture's header row), each shown in the grid
  // and the capture's id in its box, as the form itself does.
  void lineas(FRMREMISIONAV& f, const std::vector<LineaViaje>& ls, const char* tipo = "RV",
              const char* numero = "100") {
    std::int64_t tmp = f.tmpId();
    Grid& g = f.grid("TABMOV");
    for (const LineaViaje& l : ls) {
      std::string serie, lote;
      if (l.ser) {
        serie = "ser" + std::to_string(g.rows());
        for (const char* s : {"S-1", "S-2"})
          root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                         {serie, std::string(s)});
      }
      if (l.lot) {
        lote = "lot" + std::to_string(g.rows());
        root().execute(
            "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, 'L1', ?)",
            {lote, std::string(l.cantidad)});
      }
      linea::FilaTmp fila;
      fila.cod = l.cod;
      fila.cantidad = *Decimal::parse(l.cantidad);
      // A stock line captured at a cost the stock no longer has: the note
      // keeps the captured one.
      if (l.inv) {
        fila.cosuni = Decimal(7);
        fila.total = fila.cantidad.mul(Decimal(7), 2);
      }
      fila.valoru = *Decimal::parse(l.valoru);
      fila.valort = *Decimal::parse(l.valort);
      fila.valdesc = *Decimal::parse(l.valdesc);
      fila.pordesc = "0";
      fila.codiva = "01";
      fila.poriva = *Decimal::parse(l.poriva);
      fila.inciva = l.inciva;
      fila.porico = *Decimal::parse(l.porico);
      fila.codico = l.incico || fila.porico > Decimal(0) ? "02" : "";
      fila.incico = l.incico;
      fila.comenta = l.comenta;
      fila.bod = 3;
      fila.inv = l.inv;
      fila.ser = l.ser;
      fila.lot = l.lot;
      fila.baseimp = *Decimal::parse(l.baseimp);
      fila.peso = Decimal(1);
      fila.mandante = l.mandante;
      fila.idLdet = l.ldet;
      const auto cabeza = [&] {
        root().execute(
            "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
            "tmp_fecha, tmp_nit, tmp_suc, tmp_cen, tmp_zon) VALUES (1, 'ven', ?, ?, ?, "
            "'2024-02-29', 800100200, '01', 'C1', 'Z1')",
            {linkageUsuario().usuario.trimmed(), std::string(tipo), std::string(numero)});
        return root().lastIdentity();
      };
      const linea::Guardado hecho = linea::adicionar(root(), tmp, cabeza, fila, serie, lote);
      tmp = hecho.tmpId;
      hl::setup::value(f.text("TxtTmpId"), Decimal(tmp));
      hl::setup::rows(g, g.rows() + 1);
      hl::setup::cell(g, g.rows() - 1, 1, l.cod);
      hl::setup::cell(g, g.rows() - 1, 16, std::to_string(hecho.idDet));
    }
  }

  std::vector<std::string> filas(const std::string& sql, std::vector<data::Value> p = {}) {
    std::vector<std::string> r;
    data::Recordset rs;
    rs.open(root(), sql, p);
    for (; !rs.eof(); rs.moveNext()) {
      std::string s;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) s += (i ? "|" : "") + rs.field(i).str();
      r.push_back(s);
    }
    return r;
  }
  long long contar(const std::string& sql, std::vector<data::Value> p = {}) {
    data::Recordset rs;
    rs.open(root(), sql, p);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }
  long long notas() { return contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_id <> 1"); }
  long long cabId() {
    return contar("SELECT IFNULL(MAX(cab_id), 0) FROM movinv_cab_2024 WHERE cab_id <> 1");
  }
  std::string contadores() {
    return filas("SELECT com_prox, com_fe_envio FROM mae_comprobantes WHERE com_cod = 'RA'")[0];
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }
  std::string foco(const Form& f) const { return f.focused() ? f.focused()->name() : ""; }
  std::string llamadaReportes() {
    const fs::path p = folder() / "llamada.txt";
    const std::string llamada = teskal::testing::esperarArchivo(p);
    fs::remove(p);
    return llamada;
  }
};

const LineaViaje kLineaTiquete{"TKT", "1", "1000", "1000",    "1000.0000",
                               "19",  0,   "0",    900111222, "Bogotá - Madrid"};

TEST_F(RemisionViajesGrabarTest, EachNoteStoresItsRowsWithTheirSignsAndPrincipals) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    std::vector<LineaViaje> lineas;
    int sucursal;            // the customer branch chosen, -1 none
    bool ordenTrabajo;       // a work order in LK-LEGALIZA
    std::string numero;      // as stored
    std::string contadores;  // com_prox|com_fe_envio of RA after the save
    // product, quantity, unit cost, cost, principal, discount, INC code
    std::vector<std::string> detalle;
    // unit price, value, discount, taxable base, concept
    std::vector<std::string> ventas;
    std::vector<std::string> series, lotes;
    std::string cabeza;  // cab_nit_suc|cab_leg_tip|cab_leg_num (the payment form blank)
  } casos[] = {
      {"two lines, a principal, a typed number",
       "RV",
       {kLineaTiquete, {"HTL", "2", "119000", "238000", "200000.0000", "19", 1}},
       1,
       false,
       "100",
       "457|20",
       {"TKT|-1.0000|0.0000|0.00|900111222|0.00|", "HTL|-2.0000|0.0000|0.00|0|0.00|"},
       {"1000.0000|1000.00|0.00|1000.0000|Bogotá - Madrid",
        "119000.0000|238000.00|0.00|200000.0000|_"},
       {},
       {},
       "7||"},
      {"tax-inclusive and exclusive with discounts, VAT and INC",
       "RV",
       // The base worked out at the save: value less discount over 1.19.
       {{"HTL", "1", "119000", "119000", "80000.0000", "19", 1, "11900"},
        {"TKT", "1", "1000", "900", "900.0000", "19", 0, "100", 0, "Tasa", 0, 0, 0, "8", 0}},
       1,
       false,
       "100",
       "457|20",
       {"HTL|-1.0000|0.0000|0.00|0|11900.00|", "TKT|-1.0000|0.0000|0.00|0|100.00|02"},
       {"119000.0000|119000.00|11900.00|90000.0000|_", "1000.0000|900.00|100.00|900.0000|Tasa"},
       {},
       {},
       "7||"},
      {"serial and lot lines, an automatic number, a work order",
       "RA",
       {{"PS", "2", "5000", "10000", "10000.0000", "19", 0, "0", 0, "", 1, 1, 0},
        {"PL", "2", "2000", "4000", "4000.0000", "19", 0, "0", 0, "", 1, 0, 1}},
       0,
       true,
       "457",
       "458|21",
       {"PS|-2.0000|7.0000|-14.00|0|0.00|", "PL|-2.0000|7.0000|-14.00|0|0.00|"},
       {"5000.0000|10000.00|0.00|10000.0000|_", "2000.0000|4000.00|0.00|4000.0000|_"},
       {"PS|S-1", "PS|S-2"},
       {"PL|L1|2.0000"},
       "9|OT|55"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    root().execute("DELETE FROM movinv_det_2024 WHERE cab_id <> 1");
    ImpresionViajes::llamadas.clear();
    h.messages.clear();
    lkLegaliza().clear();
    auto f = abrir(c.tipo);
    ASSERT_EQ(f->combo("CboSucCli").listCount(), 2);
    if (c.sucursal >= 0) hl::chooseIndex(*f, "CboSucCli", c.sucursal);
    if (c.ordenTrabajo) {
      std::string lg(100, ' ');
      lg.replace(8, 5, "OT   ");
      lg.replace(13, 18, "55");
      lkLegaliza().datos = lg;
    }
    lineas(*f, c.lineas, c.tipo, c.numero == "457" ? "" : c.numero.c_str());
    const long long tmp = f->tmpId();
    // The ticket the dialog stored for the ticket line, as its capture links it.
    root().execute(
        "INSERT INTO tmp_tkt_cab (tmp_tkt_prov, tmp_tkt_serie, tmp_tkt_num, tmp_tkt_total) "
        "VALUES (900111222, 'SA', '0451234567', 1000)");
    root().execute("UPDATE tmp_detalle_inv SET tmp_id_tiquete = ? WHERE tmp_cod = 'TKT'",
                   {root().lastIdentity()});
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << ultimo();
    EXPECT_FALSE(f->isOpen()) << ultimo();

    const long long id = cabId();
    EXPECT_EQ(filas("SELECT cab_tip, cab_num, cab_nit, cab_suc, cab_cen, cab_zon, cab_ven, "
                    "cab_comenta, DATE_FORMAT(cab_fec, '%Y%m%d'), cab_ctrl_ven = cab_fec, "
                    "crea_usuario, cab_token <> '' FROM movinv_cab_2024 WHERE cab_id = ?",
                    {id}),
              std::vector<std::string>{std::string(c.tipo) + "|" + c.numero +
                                       "|800100200|01|C1|Z1|71000|Viaje a Madrid|20240229|1|" +
                                       linkageUsuario().usuario.trimmed() + "|1"});
    EXPECT_EQ(filas("SELECT CONCAT(cab_nit_suc, '|', cab_leg_tip, '|', cab_leg_num, '|', "
                    "IFNULL(cab_forma_pago, 'null')) FROM movinv_cab_2024 WHERE cab_id = ?",
                    {id}),
              std::vector<std::string>{c.cabeza + "|"});
    EXPECT_EQ(filas("SELECT det_cod, det_cantidad, det_cosuni, det_total, det_mandante, "
                    "det_desc_val, det_codico FROM movinv_det_2024 WHERE cab_id = ? ORDER BY "
                    "det_id",
                    {id}),
              c.detalle);
    // The ticket's series and number stay in its own rows: no line column
    // of the note takes them.
    EXPECT_EQ(filas("SELECT det_cod FROM movinv_det_2024 WHERE cab_id = ? AND "
                    "(det_stock_serie <> '' OR det_stock_num <> '')",
                    {id}),
              std::vector<std::string>{});
    EXPECT_EQ(filas("SELECT v.ven_valuni, v.ven_total, v.ven_desc_val, v.ven_baseimp, "
                    "v.ven_concepto FROM movinv_ven_2024 v JOIN movinv_det_2024 d ON d.det_id = "
                    "v.det_id WHERE v.cab_id = ? ORDER BY v.det_id",
                    {id}),
              c.ventas);
    EXPECT_EQ(filas("SELECT d.det_cod, s.ser_serie FROM movinv_ser_2024 s JOIN movinv_det_2024 d "
                    "ON d.det_id = s.det_id WHERE s.cab_id = ? ORDER BY s.ser_serie",
                    {id}),
              c.series);
    EXPECT_EQ(filas("SELECT d.det_cod, l.lot_lote, l.lot_cantidad FROM movinv_lot_2024 l JOIN "
                    "movinv_det_2024 d ON d.det_id = l.det_id WHERE l.cab_id = ?",
                    {id}),
              c.lotes);
    // The delivery row on every save: what the opening prepared, each field
    // at its whole width.
    EXPECT_EQ(filas("SELECT CONCAT_WS('/', CHAR_LENGTH(ena_emp), CHAR_LENGTH(ena_nom), "
                    "CHAR_LENGTH(ena_dir), CHAR_LENGTH(ena_tel), CHAR_LENGTH(ena_ciu), "
                    "CHAR_LENGTH(ena_com), CHAR_LENGTH(ena_conduc), CHAR_LENGTH(ena_placa)), "
                    "TRIM(ena_emp), ena_fec, ena_hor FROM movinv_ent_2024 WHERE cab_id = ?",
                    {id}),
              std::vector<std::string>{"100/100/100/50/50/100/100/20||2024/02/29|08:00"});
    EXPECT_EQ(contadores(), c.contadores);
    EXPECT_EQ(contar("SELECT com_prox + com_fe_envio FROM mae_comprobantes WHERE com_cod = 'RV'"),
              6);
    // The capture's header row goes; its line work rows stay.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {tmp}),
              static_cast<long long>(c.lineas.size()));
    EXPECT_TRUE(lkLegaliza().datos.isBlank());
    // Printed at once from the stored note by IMPVENFAC; nothing asked. The
    // number goes only where the type numbered the note, blank for a typed one.
    const std::string numerado = std::string(c.tipo) == "RA" ? c.numero : "";
    EXPECT_EQ(ImpresionViajes::llamadas,
              std::vector<std::string>{"ven|" + std::string(c.tipo) + "|" + numerado +
                                       "|20240229|" + std::to_string(id)});
    EXPECT_EQ(llamadaReportes(),
              "[" + (folder() / "rav1.KWD").string() + "][/ORUX:1000,1000,14000,10000]");
    // Voided and deleted as the sales desk does: no row of it is left.
    const auto hecho =
        teskal::testing::anularYEliminarVenta(root(), {.empresa = 1,
                                                       .anio = 2024,
                                                       .id = static_cast<std::uint32_t>(id),
                                                       .clase = "REM",
                                                       .tipo = c.tipo,
                                                       .numero = c.numero,
                                                       .usuario = "ana"});
    EXPECT_EQ(hecho.cabecera, "Anulado");
    EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2024, id), std::vector<std::string>{});
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 457, com_fe_envio = 20 WHERE "
        "com_cod = 'RA'");
  }
}

// Each missing field in turn, in the checks' order, with its focus; then the
// refusals of the unit of work. Each writes nothing and keeps the capture; a
// refused check leaves the save button enabled, a refused write leaves it off
// (the menu item saves again).
TEST_F(RemisionViajesGrabarTest, EachCheckAndRefusalWritesNothingAndKeepsTheCapture) {
  // The header's read told with the whole error record.
  static constexpr const char* kSinCabeza =
      "Se generó error en el Método LEER-TMP-CABEZA     -  Error No. 1";
  struct Caso {
    const char* nombre;
    std::function<void(FRMREMISIONAV&, data::Connection&)> preparar;
    const char* mensaje;  // nullptr: nothing told
    const char* foco;     // nullptr: not checked
    bool conLineas = true;
    bool sucursal = true;          // a customer branch chosen
    bool escritura = false;        // refused by the write, after the checks
    bool preguntaTercero = false;  // leaving customer 0 asks to create it: No
    bool sinTrabajo = false;       // the grid's lines left without their work rows
  } casos[] = {
      {"no customer", [](FRMREMISIONAV& f, data::Connection&) { hl::type(f, "TxtIDCliente", "0"); },
       kFaltanGrabacion, "TxtIDCliente", true, true, false, true},
      {"no branch", [](FRMREMISIONAV& f, data::Connection&) { hl::type(f, "txtSuc", ""); },
       kFaltanGrabacion, "txtSuc"},
      {"no seller", [](FRMREMISIONAV& f, data::Connection&) { hl::type(f, "txtVen", "0"); },
       kFaltanGrabacion, "txtVen"},
      {"project 0",
       [](FRMREMISIONAV& f, data::Connection&) {
         // The project box as a type that asks for one opens it.
         hl::setup::enabled(f.text("TxtProy"), true);
         hl::type(f, "TxtProy", "0");
       },
       kFaltanGrabacion, "TxtProy"},
      // No line added: the capture has no header work row, and its read
      // fails as a missing one's does.
      {"no line", [](FRMREMISIONAV&, data::Connection&) {}, kSinCabeza, nullptr, false},
      // A note stored with none of the lines the grid shows would be told
      // as saved: the save refuses it.
      {"the work lines gone",
       [](FRMREMISIONAV&, data::Connection& root) { root.execute("DELETE FROM tmp_detalle_inv"); },
       kFaltanGrabacion, nullptr, true, true, true, false, true},
      // A type the company does not hold, blank included, gives the header's
      // read no row either.
      {"a blank type",
       [](FRMREMISIONAV&, data::Connection& root) {
         root.execute("UPDATE tmp_cabeza SET tmp_comp = ''");
       },
       kSinCabeza, nullptr},
      {"a type the company does not hold",
       [](FRMREMISIONAV&, data::Connection& root) {
         root.execute("UPDATE tmp_cabeza SET tmp_comp = 'XX'");
       },
       kSinCabeza, nullptr},
      {"the capture gone",
       [](FRMREMISIONAV& f, data::Connection& root) {
         root.execute("INSERT INTO tmp_cabeza (tmp_empresa) VALUES (1)");
         hl::setup::value(f.text("TxtTmpId"), Decimal(root.lastIdentity() + 1000));
       },
       kSinCabeza, nullptr},
      {"a typed number already used",
       [](FRMREMISIONAV&, data::Connection& root) {
         root.execute(
             "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_estado) "
             "VALUES (1, 'RV', '100', '2024-01-05', 'Activo')");
       },
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha", nullptr, true,
       true, true},
      // The year's missing tables are the database's missing table, which
      // the save's report passes over.
      {"a year without its tables",
       [](FRMREMISIONAV&, data::Connection& root) {
         root.execute("UPDATE tmp_cabeza SET tmp_fecha = '1990-01-05'");
       },
       nullptr, nullptr, true, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM tmp_detalle_inv");
    h.messages.clear();
    auto f = abrir();
    if (c.sucursal) hl::chooseIndex(*f, "CboSucCli", 0);
    if (c.conLineas) lineas(*f, {kLineaTiquete});
    c.preparar(*f, root());
    const long long antes = notas();
    if (c.preguntaTercero) h.answers.push_back(mb::kNo);
    hl::click(*f, "CMD-SALVAR");
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << ultimo();
    } else {
      ASSERT_FALSE(h.messages.empty());
      EXPECT_EQ(ultimo().rfind(c.mensaje, 0), 0u) << ultimo();
      if (std::string(c.mensaje) == kFaltanGrabacion) {
        EXPECT_EQ(h.messages.back().title, kTituloGrabacion);
      }
    }
    if (c.foco) {
      EXPECT_EQ(foco(*f), c.foco);
    }

    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->pictureButton("CMD-SALVAR").enabled(), !c.escritura);
    EXPECT_TRUE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), c.conLineas && !c.sinTrabajo ? 1 : 0);
    EXPECT_EQ(contadores(), "457|20");
    EXPECT_TRUE(ImpresionViajes::llamadas.empty());
    hl::closeBox(*f);
  }
}

// The comments' print lines come with the numbering: a type that numbers
// its notes stores them as its print setting says, one whose number is
// typed stores none, whatever its setting.
TEST_F(RemisionViajesGrabarTest, OnlyANumberingTypeStoresItsCommentsPrintLines) {
  const struct {
    const char* tipo;
    const char* numero;
    int kwx;  // com_use_kwx
    bool filas;
  } kCasos[] = {{"RA", "", 1, true}, {"RA", "", 0, false}, {"RV", "100", 1, false}};
  for (const auto& c : kCasos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.kwx));
    root().execute("UPDATE mae_comprobantes SET com_use_kwx = ?, com_kwx_ancho = 3.00", {c.kwx});
    root().execute("DELETE FROM movinv_kwx_2024");
    auto f = abrir(c.tipo);
    hl::chooseIndex(*f, "CboSucCli", 0);
    lineas(*f, {{"TKT", "1", "100", "100", "100", "19", 0, "0", 0, "un comentario"}}, c.tipo,
           c.numero);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_kwx_2024") > 0, c.filas);
  }
}

// A type of typed number stores the number as it stood in the work header:
// blank, or with its leading blanks.
TEST_F(RemisionViajesGrabarTest, ATypedNumberIsStoredAsItStood) {
  for (const char* numero : {"", "  77"}) {
    SCOPED_TRACE(std::string("[") + numero + "]");
    auto f = abrir();
    hl::chooseIndex(*f, "CboSucCli", 0);
    lineas(*f, {kLineaTiquete}, "RV", numero);
    const long long antes = notas();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(notas(), antes + 1) << ultimo();
    EXPECT_EQ(
        filas("SELECT CONCAT('[', cab_num, ']') FROM movinv_cab_2024 WHERE cab_id = ?", {cabId()}),
        std::vector<std::string>{std::string("[") + numero + "]"});
    EXPECT_EQ(contadores(), "457|20");
  }
}

// A line keeps its unit price's four decimals and the first 150 characters
// of its comment; the sale row keeps the comment whole.
TEST_F(RemisionViajesGrabarTest, ALineKeepsItsFourDecimalPriceAndAShortComment) {
  auto f = abrir();
  hl::chooseIndex(*f, "CboSucCli", 0);
  const std::string largo(200, 'x');
  lineas(*f, {{"TKT", "1", "1234.5678", "1234.56", "1234.5600", "19", 0, "0", 0, largo.c_str()}});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT v.ven_valuni, v.ven_valuni_mon, LENGTH(d.det_comenta), "
                  "LENGTH(v.ven_concepto) FROM movinv_det_2024 d JOIN movinv_ven_2024 v ON "
                  "v.det_id = d.det_id WHERE d.cab_id = ?",
                  {cabId()}),
            std::vector<std::string>{"1234.5678|1234.5678|150|200"});
}

// The work-row id LblIdDet showed when a line was added names no stored
// line: a saved line of the same product that happens to have that id keeps
// its quantity, and the note is stored with the whole line.
TEST_F(RemisionViajesGrabarTest, TheShownRowsIdLowersNoStoredLine) {
  const long long ps = contar("SELECT det_id FROM movinv_det_2024 WHERE det_cod = 'PS'");
  auto f = abrir();
  hl::chooseIndex(*f, "CboSucCli", 0);
  LineaViaje l{"PS", "4", "5000", "20000", "20000.0000"};
  l.ldet = ps;
  lineas(*f, {l});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT det_cantidad FROM movinv_det_2024 WHERE det_id = ?", {ps}),
            std::vector<std::string>{"10.0000"});
  EXPECT_EQ(filas("SELECT det_cantidad FROM movinv_det_2024 WHERE cab_id = ?", {cabId()}),
            std::vector<std::string>{"-4.0000"});
}

// A failure at the second line's sales row or print lines rolls everything
// back, both counters included, told under the sales row's update (a fault
// found on this side with the whole error record); the capture stays and
// the save, run again, stores the note once.
TEST_F(RemisionViajesGrabarTest, AFailureAtTheSecondLineLeavesNothing) {
  auto f = abrir("RA");
  hl::chooseIndex(*f, "CboSucCli", 0);
  lineas(*f,
         {kLineaTiquete,
          {"HTL", "1", "119000", "119000", "100000.0000", "19", 1, "0", 0, "Hotel Playa"}},
         "RA", "");
  // The comments' print lines are written for a type that prints through
  // the report program.
  root().execute("UPDATE mae_comprobantes SET com_use_kwx = 1, com_kwx_ancho = 3.00");
  const struct {
    const char* senal;
    std::string texto;  // after the step's name
    const char* fila;   // the row the failure comes at: the second line's
  } casos[] = {
      {"SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'", "-  Error Id. falla de prueba",
       "movinv_ven_2024 FOR EACH ROW BEGIN IF NEW.ven_valuni = 119000"},
      {"SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'", kErrorNoClienteAlGrabarViajes,
       "movinv_ven_2024 FOR EACH ROW BEGIN IF NEW.ven_valuni = 119000"},
      {"SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'", "-  Error Id. falla de prueba",
       "movinv_kwx_2024 FOR EACH ROW BEGIN IF NEW.kwx_com LIKE '%otel%'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.fila) + " " + c.senal);
    root().execute("DROP TRIGGER IF EXISTS tr_falla_viajes");
    root().execute(std::string("CREATE TRIGGER tr_falla_viajes BEFORE INSERT ON ") + c.fila +
                   " THEN SIGNAL " + c.senal + "; END IF; END");
    // The button the first time, the menu (the button left pressed) after.
    if (&c == casos)
      hl::click(*f, "CMD-SALVAR");
    else
      hl::menu(*f, "MNU-SALVAR");
    EXPECT_EQ(ultimo(), std::string("Se generó error en el Método Update-ALMACENAR-DET") + c.texto);
    EXPECT_FALSE(f->pictureButton("CMD-SALVAR").enabled());
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE cab_id <> 1"), 0);
    EXPECT_EQ(contadores(), "457|20");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
    EXPECT_TRUE(ImpresionViajes::llamadas.empty());
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->label("lblEstadoProc").caption(), "Almacenando comprobante");
  }
  root().execute("DROP TRIGGER tr_falla_viajes");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2024 WHERE cab_tip = 'RA'"),
            std::vector<std::string>{"457"});
  EXPECT_EQ(contadores(), "458|21");
}

// A customer with branches and none chosen: told as a missing field, and
// the note is stored all the same, without a customer branch.
TEST_F(RemisionViajesGrabarTest, AnUnchosenCustomerBranchIsToldAndTheNoteStoredWithoutIt) {
  auto f = abrir();
  ASSERT_EQ(f->combo("CboSucCli").listCount(), 2);
  lineas(*f, {kLineaTiquete});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kFaltanGrabacion);
  EXPECT_EQ(h.messages[0].title, kTituloGrabacion);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(notas(), 1);
  EXPECT_EQ(filas("SELECT cab_nit_suc FROM movinv_cab_2024 WHERE cab_id = ?", {cabId()}),
            std::vector<std::string>{"0"});
  EXPECT_EQ(ImpresionViajes::llamadas.size(), 1u);
}

// A branch whose name has accents is stored under its own code: the code
// stands at characters 101-111 of its entry, however many bytes the name takes.
TEST_F(RemisionViajesGrabarTest, ABranchNamedWithAccentsIsStoredUnderItsCode) {
  root().execute(
      "INSERT INTO mae_terceros_suc (ter_nit, tsuc_cod, tsuc_nom) VALUES "
      "(800100200, 5, 'Peña Bogotá')");
  auto f = abrir();
  const ComboBox& c = f->combo("CboSucCli");
  ASSERT_EQ(c.listCount(), 3);
  ASSERT_EQ(common::recortar(common::posiciones(c.list(1), 1, 100)), "Peña Bogotá");
  hl::chooseIndex(*f, "CboSucCli", 1);
  lineas(*f, {kLineaTiquete});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT cab_nit_suc FROM movinv_cab_2024 WHERE cab_id = ?", {cabId()}),
            std::vector<std::string>{"5"});
}

// The answer to the commit is lost: the token finds the note stored, the
// user is told so, and nothing is stored twice.
TEST_F(RemisionViajesGrabarTest, ALostCommitAnswerIsSettledByTheCapturesToken) {
  auto f = abrir("RA");
  hl::chooseIndex(*f, "CboSucCli", 0);
  lineas(*f, {kLineaTiquete}, "RA", "");
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text, common::mensajeQuedoGuardado("RA", "457"));
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(notas(), 1);
  EXPECT_EQ(contadores(), "458|21");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(ImpresionViajes::llamadas.size(), 1u);
}

// The signatures keep their first 20 characters: a name with accents loses
// no letter to them and none is cut in two.
TEST_F(RemisionViajesGrabarTest, TypedSignaturesWithAccentsAreStoredByCharacters) {
  auto f = abrir();
  hl::chooseIndex(*f, "CboSucCli", 0);
  lineas(*f, {kLineaTiquete});
  for (const auto& [caja, nombre] : {std::pair{"TxtElaboro", "María José Peña Núñez"},
                                     {"TxtReviso", "Luis Ángel Peñaranda Ruiz"},
                                     {"TxtAprobo", "Aprobó Gerencia Área Ñ"}}) {
    hl::focus(*f, caja);
    hl::type(*f, caja, nombre);
  }
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(
      filas("SELECT cab_elaboro, cab_reviso, cab_aprobo FROM movinv_cab_2024 WHERE cab_id = ?",
            {cabId()}),
      std::vector<std::string>{"María José Peña Núñe|Luis Ángel Peñaranda|Aprobó Gerencia Área"});
  // Printed after the save: the report program is waited for.
  EXPECT_FALSE(llamadaReportes().empty());
}

// After the commit a print that fails or has no class is told as a database
// failure, one that gives no file is not; the note stays, the report program
// is started all the same and the form closes.
TEST_F(RemisionViajesGrabarTest, APrintFailureAfterTheCommitIsTold) {
  const struct {
    const char* caso;
    ImpresionViajes::Modo modo;
    bool sinClase;
    bool dicho;
  } casos[] = {{"falla", ImpresionViajes::Modo::Falla, false, true},
               {"vacía", ImpresionViajes::Modo::Vacia, false, false},
               {"sin clase", ImpresionViajes::Modo::Archivo, true, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    h.messages.clear();
    ImpresionViajes::modo = c.modo;
    if (c.sinClase) teskal::testing::quitarClaseImpresion();
    auto f = abrir();
    hl::chooseIndex(*f, "CboSucCli", 0);
    lineas(*f, {kLineaTiquete});
    fs::remove(folder() / "llamada.txt");
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), c.dicho ? 1u : 0u) << h.messages.back().text;
    if (c.dicho) {
      EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método ", 0), 0u)
          << h.messages.back().text;
      EXPECT_NE(h.messages.back().text.find("-  Error Id. "), std::string::npos);
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    }
    EXPECT_EQ(notas(), 1);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(llamadaReportes(), "[/ORUX:1000,1000,14000,10000]");
  }
}

}  // namespace
}  // namespace teskal::sales
