// The delivery note save headless against the real database, on an ordinary
// user's session: the rows a note stores with their signs, the numbering,
// each check and refusal, lines moved from saved notes, a group of orders
// marked and given back by a void, the health company's patient and
// instruments, a failure that leaves nothing, a deadlock run again whole and
// the printout after the commit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_record.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/fixed_text.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/object.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/remision_grabar.h"
#include "sales/remision/frmremision.h"
#include "sales/remision/remision_prueba.h"
#include "tests/support/carpetas_compartidas.h"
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

constexpr const char* kFaltan = "Faltan datos para completar la grabación";
// The work header's read fails on this side (kind "1"): told with the whole
// error record.
const std::string kSinCabeza = common::errorMessageWithRecord(
    "LEER-TMP-CABEZA",
    data::DbError::client(3021, "No hay registro actual en la cabecera de la captura"));
// A fault found on this side (error 2000) while a line is written, with the
// whole error record: kind, code and status as their bytes (a blank where a
// byte shows nothing), the status in nine digits with its sign on the last,
// status text and description at 256 characters.
const std::string kErrorNoClienteAlGrabar =
    "-  Error No. 1 \u00D0  @ 14746725yHY000" + std::string(251, ' ') +
    "Falló la comunicación con el servidor de base de datos" + std::string(202, ' ');
constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";

// The print class stand-in: what it was asked, and a data file or a failure.
struct Impresion : objects::Object {
  enum class Modo { Archivo, Falla, Vacia };
  static inline Modo modo = Modo::Archivo;
  static inline std::vector<std::string> llamadas;
  static inline fs::path carpeta;
  Impresion() {
    method("IMPVENCOT", 8, [](const objects::Args& a) {
      a[0].get<Text<200>>();
      a[1].get<Digits<9>>();
      a[5].get<LINKAGE_LOGO_EMPRESA_T>();
      llamadas.push_back(a[2].get<Text<5>>().trimmed() + "|" + a[3].get<Text<18>>().trimmed() +
                         "|" + a[4].get<Digits<8>>().str() + "|" +
                         std::to_string(a[6].get<Digits<11>>().value()));
      if (modo == Modo::Falla) throw std::runtime_error("sin plantilla");
      if (modo == Modo::Vacia) return 0LL;
      const fs::path archivo = carpeta / ("rem" + std::to_string(llamadas.size()) + ".KWD");
      std::ofstream(archivo) << "TEMPLATE=REPORTES\\REMISION.KWX\n";
      a[7].get<Text<256>>() = archivo.string();
      return 0LL;
    });
  }
};

class RemisionGrabarTest : public testing::RemisionPrueba {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute("CALL sp_crear_tablas_anio(2023)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_remision");
    unsetenv("TESKAL_PROGRAM_FILES");
    fs::remove_all(perfil_);
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"mae_comprobantes", "mae_productos",   "mae_terceros",
                          "mae_bodegas",      "mae_zonas",       "mae_proyectos",
                          "mae_iva",          "tmp_cabeza",      "tmp_sel_ser",
                          "tmp_sel_lot",      "movinv_leg",      "movinv_det_2024",
                          "movinv_cab_2024",  "movinv_ven_2024", "movinv_ser_2024",
                          "movinv_lot_2024",  "movinv_ent_2024", "movinv_quorvantis_2024",
                          "movinv_imp_2024",  "movinv_det_2023", "movinv_cab_2023"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, "
        "com_proy, com_prox) VALUES (1, 'RM', 'Remisión', 1, 0, 0, 1), "
        "(1, 'RA', 'Remisión automática', 1, 1, 0, 457), (1, 'RP', 'Remisión obra', 1, 0, 1, 1)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_pedc) VALUES "
        "(1, 'EI', 'Entrada', 1, 0), (1, 'PC', 'Pedido', 0, 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
        "art_controlex, art_serie, art_lote, art_costo, art_pre_vta1, art_tipoprod) VALUES "
        "(1, 'P1', 'Lámina', '01', 0, 1, 0, 0, 10, 1000, 'PT'), "
        "(1, 'PS', 'Taladro', '01', 0, 1, 1, 0, 80, 5000, 'PT'), "
        "(1, 'PL', 'Pintura', '01', 0, 1, 0, 1, 5, 2000, 'PT'), "
        "(1, 'NN', 'Servicio', '01', 1, 0, 0, 0, 7, 1190, 'PT')");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '01', 19)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_ZON, TER_VENDEDOR, "
        "ter_descontinuado) VALUES (800100200, 'Obras del Norte', 'Z1', 71000, 0), "
        "(71000, 'Vendedor', '', 0, 0)");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes) VALUES "
        "(1, 3, 'Norte', 1, 1)");
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre, sucursal, centro, vendedor) VALUES "
        "(1, 'Z1', 'Zona norte', '01', 'C1', 71000)");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR1', 'Obra')");
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'EI', '1', '2024-02-01', 'Activo')");
    for (const char* p : {"P1", "PS", "PL"})
      root().execute(
          "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
          "det_total) VALUES (1, ?, 3, 10, 9, 90)",
          {std::string(p)});
    signIn(uniqueId("rmg"), "U");
    grant(linkageUsuario().usuario.trimmed(), "emp", "1", "");
    for (const char* t : {"RM", "RA", "RP"})
      grant(linkageUsuario().usuario.trimmed(), "com", t, "", t);
    grant(linkageUsuario().usuario.trimmed(), "bod", "3", "", "3");
    grant(linkageUsuario().usuario.trimmed(), "op", "53", "");
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20240229;
    lkLegalizaGrurem().clear();
    for (const char* n : {"FRMSSERIES", "FRMSLOTES", "FRMENTREGA", "FRMPASAREM", "FRMFACSUMAREM",
                          "FRMDESPAINSTRUM"})
      h.standIn("", n);

    // The print class and the report program, which writes its arguments down.
    Impresion::modo = Impresion::Modo::Archivo;
    Impresion::llamadas.clear();
    Impresion::carpeta = folder();
    objects::registerClass<Impresion>("PRINTKIT.CLSIMPDOC");
    const fs::path programa = folder() / "kwx";
    std::ofstream(programa) << "#!/bin/sh\n"
                               "out=\"$(dirname \"$0\")/llamada.txt\"\n"
                               "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$out.tmp\"; done\n"
                               "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa.c_str(), 0700);
    ::teskal::testing::programaReportes(programa.c_str());
    // The transfer file's name holds 72 characters: a short temp root.
    perfil_ = fs::path("/tmp") / ("trg" + std::to_string(getpid()));
    fs::remove_all(perfil_);
    setenv("TESKAL_TEMP_ROOT", perfil_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
  }

  std::shared_ptr<FRMREMISION> abrir(const std::string& tipo = "RM",
                                     const std::string& numero = "100") {
    auto f = h.open<FRMREMISION>();
    const auto& cbo = f->combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    if (f->text("TxtNum").enabled()) {
      hl::focus(*f, "TxtNum");
      hl::type(*f, "TxtNum", numero);
    }
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", "800100200");
    hl::focus(*f, "txtSuc");
    hl::type(*f, "txtSuc", "Z1");
    if (f->text("TxtProy").enabled()) {
      hl::focus(*f, "TxtProy");
      hl::type(*f, "TxtProy", "PR1");
    }
    hl::focus(*f, "TxtConcepto");
    hl::type(*f, "TxtConcepto", "Despacho obra");
    return f;
  }

  // Moves the saved lines `regs` names into the note through the moving dialog.
  void mover(FRMREMISION& f, const std::vector<REG_LINEA_PREVIA_T>& regs) {
    h.script("FRMPASAREM",
             [regs](Form&) { escribirMovidas(lkLegaliza().datos.sub(85, 256), regs); });
    hl::click(f, "CmdMueveRem");
  }

  // An earlier note of 2024 (cab_id 2, RM 50) whose line det_id 120 issued
  // `cantidad` units of P1 at 1 500.
  void notaAnterior(int cantidad) {
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (2, 1, 'RM', '50', '2024-02-10', 'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_codiva, det_poriva, det_inv) VALUES "
        "(120, 2, 'P1', 3, ?, 1500, ?, '01', 19, 1)",
        {-cantidad, -cantidad * 1500});
    root().execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_mon) VALUES (2, 120, 2000, "
        "'USD')");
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
  long long notas() {
    return contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_tip LIKE 'R%'");
  }
  long long cabId() {
    return contar("SELECT IFNULL(MAX(cab_id), 0) FROM movinv_cab_2024 WHERE cab_tip LIKE 'R%'");
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }
  std::string foco(const Form& f) const { return f.focused() ? f.focused()->name() : ""; }

  // The report program's arguments, once it wrote them.
  std::string llamadaReportes() {
    const fs::path p = folder() / "llamada.txt";
    const std::string llamada = teskal::testing::esperarArchivo(p);
    fs::remove(p);
    return llamada;
  }

  fs::path perfil_;
};

TEST_F(RemisionGrabarTest, EachNoteStoresItsRowsWithTheirSigns) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    std::vector<std::pair<const char*, const char*>> lineas;
    bool direccion;
    std::string numero;
    std::vector<std::string> detalle;  // product, quantity, unit cost, cost, sale value, kit
    std::vector<std::string> series, lotes;
  } casos[] = {
      {"two lines",
       "RM",
       {{"P1", "2"}, {"NN", "1"}},
       false,
       "100",
       {"P1|-2.0000|9.0000|-18.00|2000.00", "NN|-1.0000|0.0000|0.00|1190.00"},
       {},
       {}},
      {"a delivery address",
       "RM",
       {{"P1", "1"}},
       true,
       "100",
       {"P1|-1.0000|9.0000|-9.00|1000.00"},
       {},
       {}},
      {"serials and lots",
       "RM",
       {{"PS", "2"}, {"PL", "2"}},
       false,
       "100",
       {"PS|-2.0000|9.0000|-18.00|10000.00", "PL|-2.0000|9.0000|-18.00|4000.00"},
       {"PS|S-1", "PS|S-2"},
       {"PL|L1|2.0000"}},
      {"an automatic number",
       "RA",
       {{"P1", "3"}},
       false,
       "457",
       {"P1|-3.0000|9.0000|-27.00|3000.00"},
       {},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    root().execute("DELETE FROM movinv_det_2024 WHERE cab_id <> 1");
    Impresion::llamadas.clear();
    lkEntregarA().clear();
    auto f = abrir(c.tipo);
    for (const auto& [cod, cantidad] : c.lineas) {
      if (std::string(cod) == "PS") series();
      if (std::string(cod) == "PL") lotes();
      linea(*f, cod, cantidad);
    }
    ASSERT_EQ(f->grid("TABMOV").rows(), static_cast<int>(c.lineas.size()) + 1) << ultimo();
    if (c.direccion) lkEntregarA().direccion = "Calle 80 No. 20-10";
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.size(), antes) << ultimo();
    EXPECT_FALSE(f->isOpen());

    const long long id = cabId();
    EXPECT_EQ(filas("SELECT cab_tip, cab_num, cab_nit, cab_suc, cab_cen, cab_zon, cab_ven, "
                    "cab_comenta, DATE_FORMAT(cab_fec, '%Y%m%d'), cab_ctrl_ven = cab_fec, "
                    "crea_usuario, crea_fecha = modif_fecha, crea_fecha = DATE(crea_fecha), "
                    "(SELECT COUNT(*) FROM movinv_det_2024 d WHERE d.cab_id = ? AND "
                    "(d.crea_fecha <> c.crea_fecha OR d.modif_fecha <> c.crea_fecha)) FROM "
                    "movinv_cab_2024 c WHERE cab_id = ?",
                    {id, id}),
              std::vector<std::string>{std::string(c.tipo) + "|" + c.numero +
                                       "|800100200|01|C1|Z1|71000|Despacho obra|20240229|1|" +
                                       linkageUsuario().usuario.trimmed() + "|1|1|0"});
    EXPECT_EQ(filas("SELECT d.det_cod, d.det_cantidad, d.det_cosuni, d.det_total, v.ven_total "
                    "FROM movinv_det_2024 d JOIN movinv_ven_2024 v ON v.det_id = d.det_id "
                    "WHERE d.cab_id = ? ORDER BY d.det_id",
                    {id}),
              c.detalle);
    EXPECT_EQ(filas("SELECT d.det_cod, s.ser_serie FROM movinv_ser_2024 s JOIN movinv_det_2024 d "
                    "ON d.det_id = s.det_id WHERE s.cab_id = ? ORDER BY s.ser_serie",
                    {id}),
              c.series);
    EXPECT_EQ(filas("SELECT d.det_cod, l.lot_lote, l.lot_cantidad FROM movinv_lot_2024 l JOIN "
                    "movinv_det_2024 d ON d.det_id = l.det_id WHERE l.cab_id = ?",
                    {id}),
              c.lotes);
    EXPECT_EQ(
        filas("SELECT ena_emp, ena_dir FROM movinv_ent_2024 WHERE cab_id = ?", {id}),
        c.direccion ? std::vector<std::string>{"|Calle 80 No. 20-10"} : std::vector<std::string>{});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_quorvantis_2024"), 0);
    // The note keeps no tax rows: the invoice that takes it works out its own;
    // its sale rows hold the sale values, not the line's product and quantity.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_imp_2024"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_ven_2024 WHERE cab_id = ? AND (ven_cod <> '' "
                     "OR ven_cantidad <> 0 OR ven_preuni <> 0)",
                     {id}),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RA'"),
              c.numero == "457" ? 458 : 457);
    // Printed at once from the stored note; nothing asked.
    EXPECT_EQ(Impresion::llamadas, std::vector<std::string>{std::string(c.tipo) + "|" + c.numero +
                                                            "|20240229|" + std::to_string(id)});
    EXPECT_EQ(llamadaReportes(),
              "[" + (folder() / "rem1.KWD").string() + "][/ORUX:1000,1000,14000,10000]");
    // Voided and deleted as the sales desk does: no row of it is left in any
    // table of the schema (its lines gone, the stock is back), the counter
    // stays where the save left it.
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
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE det_bod = 3 AND det_cantidad < 0"),
              0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RA'"),
              c.numero == "457" ? 458 : 457);
    root().execute("UPDATE mae_comprobantes SET com_prox = 457 WHERE com_cod = 'RA'");
  }
}

// Each missing field in turn, then the refusals of the unit of work: each
// writes nothing, keeps the capture and leaves the save button enabled.
// A stock line leaves at the cost it was captured with, though a receipt
// after it was entered moved the average: captured at 9, stored at 9, not
// at the 12 of 10 in at 9 and 10 at 15.
TEST_F(RemisionGrabarTest, AStockLineLeavesAtTheCostItWasCapturedWith) {
  auto f = abrir("RM");
  linea(*f, "P1", "2");
  ASSERT_EQ(filas("SELECT tmp_cosuni, tmp_total FROM tmp_detalle_inv"),
            (std::vector<std::string>{"9.0000|18.00"}));
  root().execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (1, 'P1', 3, 10, 15, 150)");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT det_cosuni, det_total FROM movinv_det_2024 WHERE cab_id = ?", {cabId()}),
            (std::vector<std::string>{"9.0000|-18.00"}));
}

// The signatures keep their first 20 characters: a name with accents loses
// no letter to them and none is cut in two.
TEST_F(RemisionGrabarTest, TypedSignaturesWithAccentsAreStoredByCharacters) {
  auto f = abrir("RM");
  linea(*f, "P1", "1");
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

// A typed number is the one the capture's work header took with the first
// line: a number typed over afterwards is not the note's; a blank one is
// stored blank.
TEST_F(RemisionGrabarTest, TheNoteTakesTheNumberOfItsWorkHeader) {
  for (const char* numero : {"100", ""}) {
    auto f = abrir("RM", "100");
    linea(*f, "P1", "1");
    // The first line shut the typed number: the work header's is the note's.
    EXPECT_FALSE(f->text("TxtNum").enabled());
    if (*numero == '\0') root().execute("UPDATE tmp_cabeza SET tmp_numero = ''");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << numero << ": " << ultimo();
    EXPECT_EQ(
        filas("SELECT cab_num FROM movinv_cab_2024 WHERE cab_tip = 'RM' AND cab_id = ?", {cabId()}),
        std::vector<std::string>{numero});
  }
}

// A line's comment is stored whole in its line row as in its sale row, past
// the 150 characters an invoice's line row keeps.
TEST_F(RemisionGrabarTest, ALineKeepsItsWholeCommentInItsRow) {
  auto f = abrir("RM", "100");
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", std::string(300, 'c'));
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCantidad", "1");
  hl::focus(*f, "TxtBod");
  hl::type(*f, "TxtBod", "3");
  salir(*f, "TxtConc");
  hl::keyUp(*f, 35);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT CHAR_LENGTH(d.det_comenta), d.det_comenta = v.ven_concepto FROM "
                  "movinv_det_2024 d JOIN movinv_ven_2024 v ON v.det_id = d.det_id WHERE "
                  "d.cab_id = ?",
                  {cabId()}),
            std::vector<std::string>{"300|1"});
}

TEST_F(RemisionGrabarTest, EachCheckAndRefusalWritesNothingAndKeepsTheCapture) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    std::function<void(FRMREMISION&)> cambio;
    std::string mensaje, foco;
    bool trasLosChequeos = false;  // refused by the save: the button stays off
  } casos[] = {
      {"no customer", "RM", [](FRMREMISION& f) { hl::type(f, "TxtIDCliente", "0"); }, kFaltan,
       "TxtIDCliente"},
      {"no zone", "RM", [](FRMREMISION& f) { hl::type(f, "txtSuc", ""); }, kFaltan, "txtSuc"},
      {"project 0", "RP", [](FRMREMISION& f) { hl::type(f, "TxtProy", "0"); }, kFaltan, "TxtProy"},
      {"no lines", "RM",
       [this](FRMREMISION& f) {
         hl::clickCell(f, "TABMOV", 1, 1);
         h.answers.push_back(mb::kYes);
         hl::click(f, "CMDRET");
       },
       kFaltan, "TxtCod"},
      {"a used number", "RM",
       [this](FRMREMISION&) {
         root().execute(
             "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec) VALUES "
             "(9, 1, 'RM', '100', '2024-01-15')");
       },
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2024/01/15", "",
       true},
      {"a type the company lacks", "RM",
       [this](FRMREMISION&) {
         root().execute("UPDATE mae_comprobantes SET empresa = 2 WHERE com_cod = 'RM'");
       },
       kSinCabeza, ""},
      // A work header whose type went blank holds no type of the company.
      {"a blank type", "RM",
       [this](FRMREMISION&) { root().execute("UPDATE tmp_cabeza SET tmp_comp = ''"); }, kSinCabeza,
       ""},
      // A warning of code 1 while the work header is read is passed over:
      // nothing of it was read, and the checks refuse the blank type (the
      // type box, closed after the first line, cannot take the focus).
      {"a warning reading the header", "RM",
       [this](FRMREMISION&) {
         root().execute("RENAME TABLE mae_zonas TO mae_zonas_leida");
         root().execute(
             "CREATE FUNCTION f_aviso_zona() RETURNS INT BEGIN SIGNAL SQLSTATE '45000' SET "
             "MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; RETURN 0; END");
         root().execute(
             "CREATE VIEW mae_zonas AS SELECT empresa, cod, nombre, sucursal, centro + "
             "f_aviso_zona() AS centro FROM mae_zonas_leida");
       },
       kFaltan, ""},
      // A year nobody made tables for: the save ends with nothing told.
      {"a year without tables", "RM",
       [this](FRMREMISION&) {
         root().execute("UPDATE tmp_cabeza SET tmp_fecha = '2091-01-15'");
         h.messages.clear();
       },
       "", "", true},
      // Its work header gone: reading it fails, told as a database error.
      {"a capture saved elsewhere", "RM",
       [this](FRMREMISION& f) {
         root().execute("DELETE FROM tmp_cabeza");
         (void)f;
       },
       kSinCabeza, ""},
      // The surgery date goes as the dialog gave it; a day the calendar
      // lacks is the server's refusal, told under the patient step.
      {"a surgery day the calendar lacks", "RM",
       [](FRMREMISION&) {
         linkageEmpresa().tipo = "Quorvantis";
         lkQuorvantis().datos = std::string(64, '0') + Text<100>("ANA PÉREZ").str() +
                                Text<30>("HC-9").str() + "20241307";
       },
       "Se generó error en el Método ALMACENAR-DATOS-PACI-  Error Id. El valor del campo "
       "\"Fec cirugia\" no es válido",
       "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    root().execute("UPDATE mae_comprobantes SET empresa = 1 WHERE com_cod = 'RM'");
    auto f = abrir(c.tipo);
    linea(*f, "P1", "1");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    c.cambio(*f);
    const long long antes = notas();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(ultimo(), c.mensaje);
    if (!c.foco.empty()) {
      EXPECT_EQ(foco(*f), c.foco);
    }
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE cab_id <> 1"), 0);
    EXPECT_TRUE(Impresion::llamadas.empty());
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->pictureButton("CMD-SALVAR").enabled(), !c.trasLosChequeos);
    f->close();
    if (contar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
               "AND table_name = 'mae_zonas_leida'") > 0) {
      root().execute("DROP VIEW mae_zonas");
      root().execute("RENAME TABLE mae_zonas_leida TO mae_zonas");
      root().execute("DROP FUNCTION f_aviso_zona");
    }
  }
  linkageEmpresa().tipo = "";
  // The menu item runs the same checks: the zone box is never disabled, so a
  // blank zone stops it too; with its zone typed the note is saved.
  auto f = abrir();
  linea(*f, "P1", "1");
  hl::type(*f, "txtSuc", "");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(ultimo(), kFaltan);
  EXPECT_EQ(foco(*f), "txtSuc");
  ASSERT_TRUE(f->isOpen());
  hl::type(*f, "txtSuc", "Z1");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_tip = 'RM' AND cab_zon = 'Z1'"),
            1);
}

// The project "0" is the box's five characters "0" and blanks: one typed with
// a blank before it is another code, stored as typed.
TEST_F(RemisionGrabarTest, OnlyTheProjectZeroAndBlanksIsRefused) {
  const struct {
    const char* tecleado;
    const char* guardado;  // none: refused
  } casos[] = {{"0", nullptr}, {"0    ", nullptr}, {" 0", " 0"}, {"PR1", "PR1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    auto f = abrir("RP");
    linea(*f, "P1", "1");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    hl::type(*f, "TxtProy", c.tecleado);
    hl::click(*f, "CMD-SALVAR");
    if (!c.guardado) {
      EXPECT_EQ(ultimo(), kFaltan);
      EXPECT_EQ(foco(*f), "TxtProy");
      EXPECT_EQ(notas(), 0);
      f->close();
      continue;
    }
    EXPECT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(
        filas("SELECT CONCAT('[', cab_proy, ']') FROM movinv_cab_2024 WHERE cab_id = ?", {cabId()}),
        std::vector<std::string>{std::string("[") + c.guardado + "]"});
  }
  // The zone too is its box's first five characters as typed, a leading blank
  // kept (saved from the menu, the box not left).
  root().execute("DELETE FROM tmp_cabeza");
  root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
  auto f = abrir("RP");
  linea(*f, "P1", "1");
  hl::type(*f, "txtSuc", " Z1   X");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(
      filas("SELECT CONCAT('[', cab_zon, ']') FROM movinv_cab_2024 WHERE cab_id = ?", {cabId()}),
      std::vector<std::string>{"[ Z1]"});
}

// Branch and cost centre are those of the work header's zone as the zone
// master holds them when the note is saved; the zone stored is the form's.
TEST_F(RemisionGrabarTest, TheBranchAndCostCentreAreTheZonesAsTheNoteIsSaved) {
  const struct {
    const char* caso;
    const char* sql;       // after the line was added
    const char* guardado;  // cab_suc|cab_cen|cab_zon
  } casos[] = {
      {"zone changed since", "UPDATE mae_zonas SET sucursal = '02', centro = 'C2' WHERE cod = 'Z1'",
       "02|C2|Z1"},
      {"zone not in the master", "UPDATE tmp_cabeza SET tmp_zon = 'ZX'", "||Z1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    root().execute("UPDATE mae_zonas SET sucursal = '01', centro = 'C1' WHERE cod = 'Z1'");
    auto f = abrir();
    linea(*f, "P1", "1");
    root().execute(c.sql);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(
        filas("SELECT cab_suc, cab_cen, cab_zon FROM movinv_cab_2024 WHERE cab_id = ?", {cabId()}),
        std::vector<std::string>{c.guardado});
  }
  // Nothing captured yet: there is no work header to read.
  root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
  auto f = abrir();
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(ultimo(), kSinCabeza);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(notas(), 0);
}

// A moved line takes its quantity off the saved note's line once; a source
// gone or overdrawn refuses the save with nothing written.
TEST_F(RemisionGrabarTest, MovedLinesReduceTheirSourceOnce) {
  notaAnterior(10);
  // A source that is no line of the product any more is left as it is and
  // the note is stored; one the move would bring past zero refuses it.
  enum class Fin { Rehusada, SinFuente, Reduce };
  struct Caso {
    const char* nombre;
    std::function<void()> antes;
    Fin fin;
  } casos[] = {
      {"the source gone",
       [this] { root().execute("DELETE FROM movinv_det_2024 WHERE det_id = 120"); },
       Fin::SinFuente},
      {"overdrawn",
       [this] {
         root().execute("UPDATE movinv_det_2024 SET det_cantidad = -2 WHERE det_id = 120");
       },
       Fin::Rehusada},
      {"another product",
       [this] { root().execute("UPDATE movinv_det_2024 SET det_cod = 'PL' WHERE det_id = 120"); },
       Fin::SinFuente},
      {"three of ten", [] {}, Fin::Reduce},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_det_2024 WHERE det_id = 120");
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_codiva, det_poriva, det_inv) VALUES (120, 2, 'P1', 3, -10, 1500, -15000, "
        "'01', 19, 1)");
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir();
    mover(*f, {movida(120, 30000)});
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    c.antes();
    const std::vector<std::string> fuente =
        filas("SELECT det_cantidad, det_total FROM movinv_det_2024 WHERE det_id = 120");
    if (c.fin == Fin::SinFuente) {
      hl::click(*f, "CMD-SALVAR");
      EXPECT_FALSE(f->isOpen()) << ultimo();
      EXPECT_EQ(filas("SELECT det_cantidad, det_total FROM movinv_det_2024 WHERE det_id = 120"),
                fuente);
      EXPECT_EQ(filas("SELECT det_cantidad FROM movinv_det_2024 WHERE cab_id = ?", {cabId()}),
                std::vector<std::string>{"-3.0000"});
      const long long nueva = cabId();
      root().execute("DELETE FROM movinv_det_2024 WHERE cab_id = ?", {nueva});
      root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id = ?", {nueva});
      continue;
    }
    if (c.fin == Fin::Reduce) {
      // A failure after the source was reduced gives it back.
      root().execute(
          "CREATE TRIGGER tr_falla_remision BEFORE INSERT ON movinv_ent_2024 FOR EACH ROW "
          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
      lkEntregarA().empresa = "Obra norte";
    }
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(filas("SELECT det_cantidad, det_total FROM movinv_det_2024 WHERE det_id = 120"),
              fuente);
    EXPECT_EQ(notas(), 1);  // the earlier note alone
    EXPECT_TRUE(f->isOpen());
    // Off once the checks passed; the menu item saves again.
    EXPECT_FALSE(f->pictureButton("CMD-SALVAR").enabled());
    if (c.fin == Fin::Rehusada) {
      EXPECT_EQ(ultimo(), grabar::kOrigenSinCantidad);
      f->close();
      continue;
    }
    EXPECT_NE(ultimo().find("falla de prueba"), std::string::npos) << ultimo();
    // The delivery row's store names itself.
    EXPECT_EQ(ultimo().rfind("Se generó error en el Método Update-Entrega ", 0), 0u) << ultimo();
    // The retry, from the menu, reduces it once.
    root().execute("DROP TRIGGER tr_falla_remision");
    hl::menu(*f, "MNU-SALVAR");
    EXPECT_FALSE(f->isOpen()) << ultimo();
    EXPECT_EQ(filas("SELECT det_cantidad, det_total FROM movinv_det_2024 WHERE det_id = 120"),
              std::vector<std::string>{"-7.0000|-10500.00"});
    EXPECT_EQ(filas("SELECT d.det_cantidad, v.ven_mon FROM movinv_det_2024 d JOIN movinv_ven_2024 "
                    "v ON v.det_id = d.det_id WHERE d.cab_id = ?",
                    {cabId()}),
              std::vector<std::string>{"-3.0000|USD"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_ent_2024 WHERE ena_emp = 'Obra norte'"), 1);
  }
}

// A note loaded from a group of orders marks them taken by it; voiding the
// note gives them back; an order taken meanwhile refuses the save.
TEST_F(RemisionGrabarTest, AGroupOfOrdersIsMarkedAndAVoidGivesItBack) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (5, 1, 'PC', '7', '2024-02-05', 'Activo'), (6, 1, 'PC', '8', '2024-02-06', "
      "'Activo')");
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
      "(301, 5, 'P1', 3, 2), (302, 6, 'P1', 3, 1), (303, 6, 'NN', 0, 4)");
  const auto grupo = [this](FRMREMISION& f) {
    h.script("FRMFACSUMAREM", [](Form&) {
      auto& g = lkLegalizaGrurem().datos;
      std::string t = g.str();
      t.replace(5, 16, "0000000800100200");
      t.replace(21, 5, "01   ");
      t.replace(31, 16, "0000000000071000");
      const std::string condicion = "AND cb.cab_id IN (5,6)|";
      t.replace(47, condicion.size(), condicion);
      g = t;
      escribirArchivo(g.sub(36432, 256), {registro(1, "P1", 30000, 3, 900, 100000),
                                          registro(2, "NN", 40000, 0, 0, 119000)});
    });
    // The form keeps the button off; its grouping is reached only so.
    hl::setup::enabled(f.pictureButton("CMDSUMAREM"), true);
    hl::click(f, "CMDSUMAREM");
  };
  auto f = abrir();
  grupo(*f);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << ultimo();
  const long long id = cabId();
  EXPECT_EQ(filas("SELECT cab_id, cab_estado, cab_leg_tip, cab_leg_num FROM movinv_cab_2024 "
                  "WHERE cab_tip = 'PC' ORDER BY cab_id"),
            (std::vector<std::string>{"5|Remisión|RM|100", "6|Remisión|RM|100"}));
  EXPECT_EQ(
      filas("SELECT det_id, det_cantidad_leg, det_com_leg, det_num_leg FROM movinv_det_2024 "
            "WHERE cab_id IN (5, 6) ORDER BY det_id"),
      (std::vector<std::string>{"301|2.0000|RM|100", "302|1.0000|RM|100", "303|4.0000|RM|100"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg WHERE cab_ano = 2024 AND cab_id = ?", {id}), 3);
  EXPECT_EQ(lkLegalizaGrurem().datos.sub(48, 30).find_first_not_of(' '), std::string::npos);

  common::DocumentoVenta doc{1,    2024,  static_cast<std::uint32_t>(id),    "REM",
                             "RM", "100", linkageUsuario().usuario.trimmed()};
  std::string paso;
  data::Connection sesion(conexionAdo().texto.trimmed());
  ASSERT_TRUE(common::anularDocumento(sesion, doc, paso));
  EXPECT_EQ(filas("SELECT cab_id, cab_estado, cab_leg_tip, cab_leg_num FROM movinv_cab_2024 "
                  "WHERE cab_tip = 'PC' ORDER BY cab_id"),
            (std::vector<std::string>{"5|Activo||", "6|Activo||"}));
  EXPECT_EQ(filas("SELECT det_id, det_cantidad_leg, det_com_leg FROM movinv_det_2024 WHERE "
                  "cab_id IN (5, 6) ORDER BY det_id"),
            (std::vector<std::string>{"301|0.0000|", "302|0.0000|", "303|0.0000|"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg"), 0);

  // Taken by an invoice, or by another note, while the next note was captured.
  for (const char* estado : {"Factura", "Remisión"}) {
    SCOPED_TRACE(estado);
    root().execute("UPDATE movinv_cab_2024 SET cab_estado = 'Activo' WHERE cab_tip = 'PC'");
    auto g = abrir("RM", "101");
    grupo(*g);
    root().execute("UPDATE movinv_cab_2024 SET cab_estado = ? WHERE cab_id = 6",
                   {std::string(estado)});
    const long long antes = notas();
    hl::click(*g, "CMD-SALVAR");
    EXPECT_EQ(ultimo(), "El documento a legalizar ya fue facturado");
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE cab_id = 5 AND det_cantidad_leg <> 0"),
        0);
    EXPECT_TRUE(g->isOpen());
    g->close();
  }
}

// The group's dialog names the order lines its file carries: the note marks
// those, an order stays open while a line of it is left, and a note short of
// a line the file carried (never added, or added and removed) is refused.
TEST_F(RemisionGrabarTest, AGroupOfOrdersMarksTheLinesTheNoteCarries) {
  struct Caso {
    const char* nombre;
    std::string condicion;
    std::vector<int> bodegas;  // of the file's records, all of P1
    std::string mensaje;       // the save's refusal; "" stored
    std::vector<std::string> pedidos, lineas;
    int quitada = 0;  // the grid row removed after the load
  };
  const std::vector<Caso> casos = {
      {"lo que el archivo lleva",
       "AND cb.cab_id IN (5,6)| AND dt.det_id IN (301, 302)|",
       {3},
       "",
       {"5|Remisión", "6|Activo"},
       {"301|2.0000", "302|1.0000", "303|0.0000"}},
      {"una línea que no entró",
       "AND cb.cab_id IN (5,6)| AND dt.det_id IN (301, 302, 303)|",
       {3, 99},
       "La remisión no lleva todas las líneas del grupo de pedidos. Ciérrela sin grabar y "
       "cargue el grupo de nuevo",
       {"5|Activo", "6|Activo"},
       {"301|0.0000", "302|0.0000", "303|0.0000"}},
      {"una línea cargada y retirada",
       "AND cb.cab_id IN (5,6)| AND dt.det_id IN (301, 302, 303)|",
       {3, 3},
       "La remisión no lleva todas las líneas del grupo de pedidos. Ciérrela sin grabar y "
       "cargue el grupo de nuevo",
       {"5|Activo", "6|Activo"},
       {"301|0.0000", "302|0.0000", "303|0.0000"},
       2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_tip IN ('PC', 'RM')");
    root().execute("DELETE FROM movinv_det_2024 WHERE cab_id IN (5, 6)");
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (5, 1, 'PC', '7', '2024-02-05', 'Activo'), (6, 1, 'PC', '8', '2024-02-06', "
        "'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(301, 5, 'P1', 3, 2), (302, 6, 'P1', 3, 1), (303, 6, 'P1', 4, 4)");
    h.script("FRMFACSUMAREM", [&c](Form&) {
      auto& g = lkLegalizaGrurem().datos;
      std::string t = g.str();
      t.replace(5, 16, "0000000800100200");
      t.replace(21, 5, "01   ");
      t.replace(31, 16, "0000000000071000");
      t.replace(47, c.condicion.size(), c.condicion);
      g = t;
      std::vector<REG_GRUREM_T> registros;
      for (std::size_t i = 0; i < c.bodegas.size(); ++i)
        registros.push_back(
            registro(static_cast<int>(i + 1), "P1", 30000, c.bodegas[i], 900, 100000));
      escribirArchivo(g.sub(36432, 256), registros);
    });
    auto f = abrir();
    hl::setup::enabled(f->pictureButton("CMDSUMAREM"), true);
    hl::click(*f, "CMDSUMAREM");
    if (c.quitada) {
      ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
      hl::clickCell(*f, "TABMOV", c.quitada, 1);
      h.answers.push_back(mb::kYes);
      hl::click(*f, "CMDRET");
    }
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    const long long antes = notas();
    hl::click(*f, "CMD-SALVAR");
    if (c.mensaje.empty()) {
      EXPECT_FALSE(f->isOpen()) << ultimo();
    } else {
      EXPECT_EQ(ultimo(), c.mensaje);
      EXPECT_EQ(notas(), antes);
      f->close();
    }
    EXPECT_EQ(filas("SELECT cab_id, cab_estado FROM movinv_cab_2024 WHERE cab_tip = 'PC' ORDER "
                    "BY cab_id"),
              c.pedidos);
    EXPECT_EQ(filas("SELECT det_id, det_cantidad_leg FROM movinv_det_2024 WHERE cab_id IN (5, 6) "
                    "ORDER BY det_id"),
              c.lineas);
  }
}

// The health company: the patient row when the dialog gave any of it, the
// instruments question after the printout and its dialog on Yes.
TEST_F(RemisionGrabarTest, AHealthCompanysPatientAndInstruments) {
  struct Caso {
    const char* nombre;
    const char* tipoEmpresa;
    std::string paciente;  // the first 202 bytes of LK-QUORVANTIS ("" keeps the opening's)
    int respuesta;         // 0: no question
    std::vector<std::string> fila;
    bool dialogo;
  } casos[] = {
      {"nothing given, No", "Quorvantis", "", mb::kNo, {}, false},
      {"a name only, Yes",
       "Quorvantis",
       std::string(64, '0') + Text<100>("ANA PÉREZ").str() + Text<30>("HC-9").str() + "20240307",
       mb::kYes,
       {"0|0|0|0|ANA PÉREZ|HC-9|2024-03-07|RM|100|2024-02-29"},
       true},
      {"the four ids, No",
       "Quorvantis",
       "0000000000000011000000000000002200000000000000330000000000000044" + std::string(130, ' ') +
           "00000000",
       mb::kNo,
       {"11|22|33|44|||0000-00-00|RM|100|2024-02-29"},
       false},
      {"another spelling",
       "QUORVANTIS",
       std::string(64, '1') + std::string(138, ' '),
       0,
       {},
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    root().execute("DELETE FROM movinv_quorvantis_2024");
    linkageEmpresa().tipo = c.tipoEmpresa;
    lkInstrumental().clear();
    auto f = abrir();
    if (!c.paciente.empty()) lkQuorvantis().datos = c.paciente;
    linea(*f, "P1", "1");
    std::string visto;
    h.script("FRMDESPAINSTRUM", [&visto](Form&) { visto = lkInstrumental().str(); });
    if (c.respuesta) h.answers.push_back(c.respuesta);
    const auto antes = h.messages.size();
    const int dialogos = h.count("FRMDESPAINSTRUM");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << ultimo();
    ASSERT_EQ(h.messages.size(), antes + (c.respuesta ? 1 : 0)) << ultimo();
    if (c.respuesta) {
      EXPECT_EQ(h.messages.back().text, "Despacha Instrumental ?");
      EXPECT_EQ(h.messages.back().title, "TeskalERP - Valida Información");
      EXPECT_EQ(h.messages.back().style, 36);
    }
    EXPECT_EQ(filas("SELECT quov_eps, quov_clinica, quov_doctor, quov_paciente, "
                    "quov_paciente_nom, quov_historia, IFNULL(quov_fec_cirugia, 'NULL'), "
                    "quov_tdoc, quov_ndoc, quov_fdoc FROM movinv_quorvantis_2024 WHERE cab_id = ? "
                    "AND cab_ano = 2024",
                    {cabId()}),
              c.fila);
    EXPECT_EQ(h.count("FRMDESPAINSTRUM") - dialogos, c.dialogo ? 1 : 0);
    if (c.dialogo) {
      char id[16];
      std::snprintf(id, sizeof id, "%014lld", cabId());
      EXPECT_EQ(visto, "RM   100" + std::string(17, ' ') + "2024" + id);
    }
  }
}

// A row that cannot be stored is named by the last column it sets.
TEST_F(RemisionGrabarTest, EachRowsFailureIsNamedByItsLastColumn) {
  const struct {
    const char* tabla;
    const char* columna;
  } casos[] = {{"movinv_cab_2024", "modif_usuario"},
               {"movinv_ven_2024", "ven_concepto"},
               {"movinv_lot_2024", "lot_cantidad"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute(std::string("CREATE OR REPLACE TRIGGER tr_falla_remision BEFORE INSERT ON ") +
                   c.tabla + " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
    auto f = abrir("RA");
    lotes();
    linea(*f, "PL", "1");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(ultimo(), "Se generó error en el Método " + data::fitText(c.columna, 20) +
                            "-  Error Id. falla");
    EXPECT_EQ(notas(), 0);
    f->close();
    root().execute("DROP TRIGGER tr_falla_remision");
  }
}

// A failure at the third line leaves no row and the counter as it was; the
// button is enabled again and the next save stores the note once.
TEST_F(RemisionGrabarTest, AFailureAtTheThirdLineLeavesNothing) {
  auto f = abrir("RA");
  for (const char* p : {"P1", "NN", "PL"}) {
    if (std::string(p) == "PL") lotes();
    linea(*f, p, "1");
  }
  ASSERT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
  const struct {
    const char* senal;
    std::string texto;  // after the step's name
  } casos[] = {
      {"SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'", "-  Error Id. falla de prueba"},
      {"SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'", kErrorNoClienteAlGrabar},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.senal);
    root().execute(std::string("CREATE OR REPLACE TRIGGER tr_falla_remision BEFORE INSERT ON "
                               "movinv_det_2024 FOR EACH ROW BEGIN IF NEW.det_cod = 'PL' THEN "
                               "SIGNAL ") +
                   c.senal + "; END IF; END");
    // The button the first time, the menu (the button left off) after.
    if (&c == casos)
      hl::click(*f, "CMD-SALVAR");
    else
      hl::menu(*f, "MNU-SALVAR");
    EXPECT_EQ(ultimo(), "Se generó error en el Método modif_usuario       " + c.texto);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE cab_id <> 1"), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RA'"), 457);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 3);
    EXPECT_TRUE(Impresion::llamadas.empty());
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->pictureButton("CMD-SALVAR").enabled());
  }
  root().execute("DROP TRIGGER tr_falla_remision");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2024 WHERE cab_tip = 'RA'"),
            std::vector<std::string>{"457"});
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024 WHERE cab_id <> 1"), 3);
}

// The update of a moved line's source has no step name of its own: its
// failure is named by the last column the line's own rows set, or by the
// serial or lot step that found no row; nothing stays.
TEST_F(RemisionGrabarTest, AFailureAtTheSourceLineIsNamedByTheLinesLastRow) {
  notaAnterior(10);
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (121, 2, 'PS', 3, -10, 80, -800), (122, 2, 'PL', 3, -10, 5, -50)");
  root().execute(
      "CREATE TRIGGER tr_falla_remision BEFORE UPDATE ON movinv_det_2024 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  const struct Caso {
    const char* cod;
    std::uint64_t origen;
    int ser, lot;
    const char* fila;  // the line's serial or lot row in the capture; none: null
    const char* paso;
  } casos[] = {
      {"P1", 120, 0, 0, nullptr, "ven_concepto"},
      {"PS", 121, 1, 0,
       "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie, tmp_anom) VALUES (?, ?, "
       "'S-9', 2023)",
       "ser_anom"},
      {"PS", 121, 1, 0, nullptr, "ALMACENAR-DETALLE-SE"},
      {"PL", 122, 0, 1,
       "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_cantidad) VALUES (?, ?, "
       "'L1', 1)",
       "lot_cantidad"},
      {"PL", 122, 0, 1, nullptr, "ALMACENAR-DETALLE-LO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.paso);
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_comp) VALUES (1, 'rem', 'RA')");
    const long long tmp = static_cast<long long>(root().lastIdentity());
    root().execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, "
        "tmp_total, tmp_valoru, tmp_valort, tmp_inv, tmp_id_ldet) VALUES (?, ?, 3, 1, 5, 5, 9, 9, "
        "1, ?)",
        {tmp, std::string(c.cod), static_cast<long long>(c.origen)});
    const long long det = static_cast<long long>(root().lastIdentity());
    if (c.fila) root().execute(c.fila, {tmp, det});
    grabar::Remision r;
    r.empresa = 1;
    r.tmpId = tmp;
    r.tipo = "RA";
    r.numerar = true;
    r.fecha = 20240229;
    r.nit = 800100200;
    r.usuario = linkageUsuario().usuario.trimmed();
    grabar::Linea l;
    l.idTmp = det;
    l.cod = c.cod;
    l.bod = 3;
    l.cantidad = Decimal(1);
    l.cosuni = l.total = Decimal(5);
    l.valoru = l.valort = Decimal(9);
    l.inv = 1;
    l.ser = c.ser;
    l.lot = c.lot;
    r.lineas = {l};
    r.origenes = {c.origen};
    data::Connection sesion(conexionAdo().texto.trimmed());
    std::string contexto;
    try {
      grabar::escribirRemision(sesion, r, contexto);
      ADD_FAILURE() << "saved";
    } catch (const data::DbError& e) {
      EXPECT_EQ(contexto, c.paso);
      EXPECT_EQ(e.description(), "falla de prueba");
    }
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_ser_2024"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_2024"), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RA'"), 457);
  }
}

// A failed read of a line's serial or lot work rows is named by its own
// step; nothing stays.
TEST_F(RemisionGrabarTest, AFailedReadOfTheSerialsOrLotsIsNamedByItsStep) {
  const struct Caso {
    const char* cod;
    int ser, lot;
    const char *tabla, *columna, *paso;
  } casos[] = {
      {"PS", 1, 0, "tmp_detalle_ser", "tmp_anom", "ALMACENAR-DETALLE-SE"},
      {"PL", 0, 1, "tmp_detalle_lot", "tmp_cantidad", "ALMACENAR-DETALLE-LO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.paso);
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_comp) VALUES (1, 'rem', 'RA')");
    const long long tmp = static_cast<long long>(root().lastIdentity());
    root().execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, "
        "tmp_total, tmp_valoru, tmp_valort, tmp_inv) VALUES (?, ?, 3, 1, 5, 5, 9, 9, 1)",
        {tmp, std::string(c.cod)});
    grabar::Remision r;
    r.empresa = 1;
    r.tmpId = tmp;
    r.tipo = "RA";
    r.numerar = true;
    r.fecha = 20240229;
    r.nit = 800100200;
    r.usuario = linkageUsuario().usuario.trimmed();
    grabar::Linea l;
    l.idTmp = static_cast<long long>(root().lastIdentity());
    l.cod = c.cod;
    l.bod = 3;
    l.cantidad = Decimal(1);
    l.cosuni = l.total = Decimal(5);
    l.valoru = l.valort = Decimal(9);
    l.inv = 1;
    l.ser = c.ser;
    l.lot = c.lot;
    r.lineas = {l};
    // The work table no longer has the column its read asks for.
    const std::string tabla = c.tabla, columna = c.columna;
    root().execute("ALTER TABLE " + tabla + " RENAME COLUMN " + columna + " TO " + columna + "_x");
    data::Connection sesion(conexionAdo().texto.trimmed());
    std::string contexto;
    try {
      grabar::escribirRemision(sesion, r, contexto);
      ADD_FAILURE() << "saved";
    } catch (const data::DbError& e) {
      EXPECT_EQ(contexto, c.paso) << e.description();
    }
    root().execute("ALTER TABLE " + tabla + " RENAME COLUMN " + columna + "_x TO " + columna);
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RA'"), 457);
  }
}

// The answer to the commit is lost: the capture's token finds the note
// stored, the user is told so and it is printed; nothing is stored twice.
TEST_F(RemisionGrabarTest, ALostCommitAnswerIsSettledByTheCapturesToken) {
  auto f = abrir("RA");
  linea(*f, "P1", "1");
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text, common::mensajeQuedoGuardado("RA", "457"));
  EXPECT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(notas(), 1);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RA'"), 458);
  EXPECT_EQ(Impresion::llamadas.size(), 1u);
}

// After the commit a print that fails or has no class is told, and ends the
// save: no instrument question, the form open with its button off. A print
// that gives no file starts the report program all the same, with the
// window switch alone, tells nothing and the form closes as after a
// printout. The note stays.
TEST_F(RemisionGrabarTest, APrintFailureAfterTheCommitIsToldAndABlankPathStillStarts) {
  const struct {
    const char* caso;
    Impresion::Modo modo;
    bool sinClase;
    bool avisa;
  } casos[] = {{"falla", Impresion::Modo::Falla, false, true},
               {"vacía", Impresion::Modo::Vacia, false, false},
               {"sin clase", Impresion::Modo::Archivo, true, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 1");
    Impresion::modo = c.modo;
    if (c.sinClase) teskal::testing::quitarClaseImpresion();
    // A health company's kind: a told failure asks nothing of the instruments.
    linkageEmpresa().tipo = c.avisa ? "Quorvantis" : "";
    auto f = abrir();
    linea(*f, "P1", "1");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    linkageEmpresa().tipo = "";
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(f->isOpen(), c.avisa);
    if (!c.avisa) {
      EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
      EXPECT_EQ(llamadaReportes(), "[/ORUX:1000,1000,14000,10000]");
      continue;
    }
    ASSERT_EQ(h.messages.size(), antes + 1);
    const std::string& texto = h.messages.back().text;
    EXPECT_EQ(texto.rfind("La remisión RM 100 quedó guardada; no se pudo imprimir", 0), 0u)
        << texto;
    if (c.sinClase) {
      EXPECT_NE(texto.find("\nNo está instalado el componente de impresión de documentos"),
                std::string::npos)
          << texto;
    }
    EXPECT_TRUE(teskal::testing::sinNombresInternos(texto)) << texto;
    EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
    EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
    EXPECT_EQ(h.count("FRMDESPAINSTRUM"), 0);
    f->close();
  }
}

// The writer on its own: a year without tables is refused; a save given up
// in a deadlock is run again whole and stores the note once.
TEST_F(RemisionGrabarTest, TheUnitOfWorkRefusesAYearWithoutTablesAndRerunsADeadlock) {
  notaAnterior(10);
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_comp) VALUES (1, 'rem', 'RA')");
  const long long tmp = static_cast<long long>(root().lastIdentity());
  root().execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, tmp_total, "
      "tmp_valoru, tmp_valort, tmp_inv, tmp_id_ldet) VALUES (?, 'P1', 3, 2, 1500, 3000, 2000, "
      "4000, 1, 120)",
      {tmp});
  grabar::Remision r;
  r.empresa = 1;
  r.tmpId = tmp;
  r.tipo = "RA";
  r.numerar = true;
  r.fecha = 19900105;
  r.nit = 800100200;
  r.usuario = linkageUsuario().usuario.trimmed();
  grabar::Linea l;
  l.idTmp = contar("SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ?", {tmp});
  l.cod = "P1";
  l.bod = 3;
  l.cantidad = Decimal(2);
  l.cosuni = Decimal(1500);
  l.total = Decimal(3000);
  l.valoru = Decimal(2000);
  l.valort = Decimal(4000);
  l.inv = 1;
  l.kit = "KT";
  l.numKit = "K1";
  r.lineas = {l};
  r.origenes = {120};
  data::Connection sesion(conexionAdo().texto.trimmed());
  std::string contexto;
  try {
    grabar::escribirRemision(sesion, r, contexto);
    ADD_FAILURE() << "a year without tables was saved";
  } catch (const common::ComprobanteRechazado& e) {
    EXPECT_STREQ(e.what(), "Año Sin Tablas de Movimiento");
  }
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'RA'"), 457);

  // Another session holds the source line and has written much; once the
  // save waits for the line, it asks for the counter the save holds.
  r.fecha = 20240229;
  data::Connection otra(connectionText());
  otra.execute("START TRANSACTION");
  otra.execute(
      "INSERT INTO movinv_det_2023 (cab_id, det_cod, det_bod) SELECT 999, 'peso', 1 FROM "
      "seq_1_to_300");
  {
    data::Recordset fuente(otra,
                           "SELECT det_id FROM movinv_det_2024 WHERE det_id = 120 FOR UPDATE");
  }
  std::string falloOtra;
  std::thread hilo([&] {
    try {
      data::Connection vigia(connectionText());
      bool espera = false;
      for (int i = 0; i < 250 && !espera; ++i) {
        data::Recordset rs(vigia,
                           "SELECT COUNT(*) FROM information_schema.processlist WHERE id <> ? "
                           "AND info LIKE 'SELECT d.det_cantidad, d.det_cod FROM movinv_det_%'",
                           {otra.threadId()});
        espera = rs[0].int64() > 0;
        if (!espera) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!espera) falloOtra = "the save never waited";
      data::Recordset contador(
          otra,
          "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RA' FOR UPDATE");
      otra.execute("ROLLBACK");
    } catch (const data::DbError& e) {
      falloOtra = e.description();
    }
  });
  grabar::RemisionGrabada g;
  try {
    g = grabar::escribirRemision(sesion, r, contexto);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  hilo.join();
  EXPECT_EQ(falloOtra, "");
  EXPECT_EQ(g.numero, "457");
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2024 WHERE cab_tip = 'RA'"),
            std::vector<std::string>{"457"});
  // The counter itself: its visible copy in mae_comprobantes waits for the
  // next save when the rerun stored the note while the other session still
  // held that row.
  EXPECT_EQ(contar("SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'RA'"), 458);
  EXPECT_EQ(filas("SELECT det_cantidad, det_total FROM movinv_det_2024 WHERE det_id = 120"),
            std::vector<std::string>{"-8.0000|-12000.00"});
  EXPECT_EQ(filas("SELECT det_cantidad, det_kit, det_num_kit FROM movinv_det_2024 WHERE cab_id = ?",
                  {static_cast<long long>(g.cabId)}),
            std::vector<std::string>{"-2.0000|KT|K1"});
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {tmp}), 0);
}

}  // namespace
}  // namespace teskal::sales
