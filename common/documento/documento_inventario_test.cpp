#include "common/documento/documento_inventario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/comprobante/origenes.h"
#include "common/comprobante/periodo_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "tests/support/plan_prueba.h"
#include "tests/support/test_database.h"

namespace teskal::common {
namespace {

// Tables with a cab_id that are no rows of an inventory document: the count's
// own header and lines, and the supplier's received electronic document,
// which stays when the purchase that took it goes.
const std::set<std::string> kNoHijas = {"movinv_cab_YYYY", "movinv_cab_fis", "movinv_det_fis",
                                        "movinv_cab_fe_prv"};

class DocumentoInventarioTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    teskal::testing::cuentasDeMovimiento(c, 1, 2024, {"1435", "2205"});
    // The products and the warehouse the documents' stock lines name.
    c.execute(
        "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'P1', 'P1'), (1, 'PL', 'PL'), (1, 'N1', 'N1'), (1, 'N2', 'N2')");
    c.execute("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Bodega')");
  }
  void SetUp() override {
    c.open(connectionText());
    for (const std::string& t : hijas()) c.execute("DELETE FROM " + anual(t));
    for (const char* t : {"movinv_cab_2024", "movctb_det_2024", "movctb_cab_2024"})
      c.execute(std::string("DELETE FROM ") + t);
  }

  static std::string anual(const std::string& t) {
    const auto p = t.find("YYYY");
    return p == std::string::npos ? t : t.substr(0, p) + "2024";
  }

  // Every table of the inventory documents' family (movinv_) with a cab_id,
  // as the kernel names them: the year's tables by their YYYY form. (Other
  // modules' cab_id name their own headers.)
  std::set<std::string> hijas() {
    std::set<std::string> r;
    data::Recordset rs(c,
                       "SELECT DISTINCT TABLE_NAME FROM information_schema.COLUMNS WHERE "
                       "TABLE_SCHEMA = DATABASE() AND COLUMN_NAME = 'cab_id' AND TABLE_NAME LIKE "
                       "'movinv\\_%' AND TABLE_NAME NOT LIKE '%\\_tpl'");
    for (; !rs.eof(); rs.moveNext()) {
      std::string t = rs.field(std::size_t{0}).str();
      if (t.size() > 5 && t.compare(t.size() - 5, 5, "_2024") == 0)
        t = t.substr(0, t.size() - 4) + "YYYY";
      else if (t.find_last_of("0123456789") == t.size() - 1)
        continue;  // another year's copy of a YYYY table
      if (!kNoHijas.count(t)) r.insert(t);
    }
    return r;
  }

  bool tieneColumna(const std::string& t, const char* columna) {
    data::Recordset rs(c,
                       "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                       "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
                       {t, columna});
    return rs.field(std::size_t{0}).int64() > 0;
  }
  bool anioCabId(const std::string& t) { return tieneColumna(t, "cab_ano"); }

  long long contar(const std::string& sql) {
    data::Recordset rs(c, sql);
    return rs.field(std::size_t{0}).int64();
  }

  // A header of company 1 with one row in every child table, and a voucher
  // under `origen` with the header's id; a second voucher of the same id
  // under another module, and another document's rows, to stay.
  void sembrar(std::uint32_t id) {
    c.execute("SET SESSION sql_mode = ''");  // every other column takes its default
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (?, 1, 'FV', ?, '2024-03-15', 'Activo')",
        {id, std::to_string(id)});
    for (const std::string& t : hijas())
      if (anioCabId(t))
        c.execute("INSERT INTO " + t + " (empresa, cab_ano, cab_id) VALUES (1, 2024, ?)", {id});
      else
        c.execute("INSERT INTO " + anual(t) + " (cab_id) VALUES (?)", {id});
    // What a later invoice took of it.
    c.execute(
        "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, leg_det_id) "
        "VALUES (1, 2024, ?, 2024, ?, 1)",
        {id + 1000, id});
    for (const char* o : {origen::kVentas, origen::kCompras})
      c.execute(
          "INSERT INTO movctb_cab_2024 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
          "mov_fec, mov_estado) VALUES (1, ?, ?, 'FV', ?, '2024-03-15', 'Activo')",
          {o, id, std::to_string(id)});
    c.execute("SET SESSION sql_mode = DEFAULT");
  }

  // Rows of each table that name document `id`.
  std::map<std::string, long long> filasDe(std::uint32_t id) {
    std::map<std::string, long long> r;
    for (const std::string& t : hijas()) {
      const long long n = anioCabId(t)
                              ? contar("SELECT COUNT(*) FROM " + t +
                                       " WHERE cab_ano = 2024 AND cab_id = " + std::to_string(id))
                              : contar("SELECT COUNT(*) FROM " + anual(t) +
                                       " WHERE cab_id = " + std::to_string(id));
      if (n) r[t] = n;
    }
    return r;
  }

  std::string estadoComprobante(const char* origen, std::uint32_t id) {
    data::Recordset rs(c,
                       "SELECT mov_estado FROM movctb_cab_2024 WHERE mov_origen = ? AND "
                       "mov_origen_id = ?",
                       {origen, id});
    return rs.eof() ? std::string("(ninguno)") : rs.field(std::size_t{0}).str();
  }

  DocumentoInventario factura(std::uint32_t id) {
    DocumentoInventario d;
    d.empresa = 1;
    d.anio = 2024;
    d.id = id;
    d.usuario = "ana";
    d.origen = origen::kVentas;
    return d;
  }

  data::Connection c;
};

// The kernel's one list is the schema's: a table added with a cab_id and not
// listed would keep rows of deleted documents.
TEST_F(DocumentoInventarioTest, LaListaDeHijasEsLaDelEsquema) {
  std::set<std::string> lista;
  for (const TablaHija& h : kTablasHijas) {
    lista.insert(h.tabla);
    EXPECT_EQ(h.llave != Llave::CabId, anioCabId(h.tabla)) << h.tabla;
    // A line taken off a changed document takes its rows of these tables.
    EXPECT_EQ(h.porLinea, h.llave == Llave::CabId && tieneColumna(anual(h.tabla), "det_id"))
        << h.tabla;
  }
  EXPECT_EQ(lista, hijas());
}

TEST_F(DocumentoInventarioTest, EliminarNoDejaFilasNiSuComprobante) {
  sembrar(41);
  sembrar(42);
  ASSERT_EQ(filasDe(41).size(), hijas().size());
  std::string paso;
  bool hallado = false;
  bool propio = false;
  data::runUnitOfWork(c, [&](data::Transaction& tx) {
    hallado = eliminarDocumento(tx, factura(41), paso, [&] { propio = true; });
  });
  EXPECT_TRUE(hallado);
  EXPECT_TRUE(propio);
  EXPECT_EQ(filasDe(41), (std::map<std::string, long long>{}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_id = 41"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg WHERE leg_cab_id = 41"), 0);
  EXPECT_EQ(estadoComprobante(origen::kVentas, 41), "(ninguno)");
  // Another module's voucher of the same id, and the other document, stay.
  EXPECT_EQ(estadoComprobante(origen::kCompras, 41), "Activo");
  EXPECT_EQ(filasDe(42).size(), hijas().size());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_leg WHERE leg_cab_id = 42"), 1);

  // A header gone answers false and runs nothing of the kind.
  propio = false;
  data::runUnitOfWork(c, [&](data::Transaction& tx) {
    hallado = eliminarDocumento(tx, factura(41), paso, [&] { propio = true; });
  });
  EXPECT_FALSE(hallado);
  EXPECT_FALSE(propio);
}

TEST_F(DocumentoInventarioTest, AnularMarcaLaCabezaYSuComprobante) {
  sembrar(41);
  std::string paso;
  bool hallado = false;
  data::runUnitOfWork(
      c, [&](data::Transaction& tx) { hallado = anularDocumento(tx, factura(41), paso); });
  EXPECT_TRUE(hallado);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_id = 41 AND cab_estado = "
                   "'Anulado' AND modif_usuario = 'ana'"),
            1);
  EXPECT_EQ(estadoComprobante(origen::kVentas, 41), "Anulado");
  EXPECT_EQ(estadoComprobante(origen::kCompras, 41), "Activo");
  EXPECT_EQ(filasDe(41).size(), hijas().size());  // a voided document keeps its rows

  // A desk that names the vouchers by the header's type and number.
  sembrar(43);
  c.execute(
      "UPDATE movctb_cab_2024 SET mov_num = 'otro' WHERE mov_origen = ? AND mov_origen_id = 43",
      {origen::kCompras});
  DocumentoInventario escritorio = factura(43);
  escritorio.origen = nullptr;
  escritorio.porTipoYNumero = true;
  data::runUnitOfWork(c, [&](data::Transaction& tx) { anularDocumento(tx, escritorio, paso); });
  EXPECT_EQ(estadoComprobante(origen::kVentas, 43), "Anulado");
  EXPECT_EQ(estadoComprobante(origen::kCompras, 43), "Activo");
}

// The save of a new document: numbered from the counter, its header, lines,
// serial, lot and side row under their ids, and its voucher under the
// document's origin and id.
class GrabarDocumentoTest : public DocumentoInventarioTest {
 protected:
  void SetUp() override {
    DocumentoInventarioTest::SetUp();
    for (const char* t : {"movctb_bloqueo", "mae_comprobantes", "movctb_doc_2024"})
      c.execute(std::string("DELETE FROM ") + t);
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox) VALUES "
        "(1, 'EA', 'Entrada', 1, 40), (1, 'ET', 'Entrada digitada', 0, 0)");
  }

  Documento entrada() const {
    Documento d{
        .empresa = 1,
        .usuario = "ana",
        .tipo = "EA",
        .numerar = true,
        .fecha = 20240315,
        .nit = 800100200,
        .comenta = "Compra local",
        .ctrlPropio = true,
        .otros = {{"cab_bod1", 4}},
        .series = {{.linea = 0, .serie = "S-1"}},
        .lotes = {{.linea = 1, .lote = "L1", .cantidad = Decimal(3)}},
        .laterales = {{.tabla = "movinv_ent_YYYY",
                       .paso = "ESCRIBIR-ENTREGA",
                       .filas = {{.campos = {{"ena_nom", "Juan"}}}}}},
        .asiento = AsientoDocumento{.origen = origen::kEntradas,
                                    .tercero = 800100200,
                                    .concepto = "Compra local",
                                    .lineas = {{.cuenta = "1435", .debito = Decimal(35)},
                                               {.cuenta = "2205",
                                                .credito = Decimal(35),
                                                .documento = DocumentoControl{.tipo = "EA"}}}}};
    d.lineas.push_back({.cod = "P1", .bod = 3, .cantidad = Decimal(1), .total = Decimal(20)});
    d.lineas.push_back({.cod = "PL", .bod = 3, .cantidad = Decimal(3), .total = Decimal(15)});
    return d;
  }

  DocumentoGrabado grabar(const Documento& d) {
    DocumentoGrabado g;
    std::string paso;
    data::runUnitOfWork(c, [&](data::Transaction& tx) { g = grabarDocumento(tx, d, paso); });
    return g;
  }

  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> r;
    for (data::Recordset rs(c, sql); !rs.eof(); rs.moveNext())
      r.push_back(rs.field(std::size_t{0}).str());
    return r;
  }
};

TEST_F(GrabarDocumentoTest, EscribeElDocumentoConSusFilasYSuComprobante) {
  Documento d = entrada();
  d.laterales.push_back({.tabla = "movinv_rel_facturas",
                         .paso = "REL",
                         .filas = {{.campos = {{"empresa", 1}, {"tfac", "EA"}}}},
                         .columnaNumero = "nfac"});
  const DocumentoGrabado g = grabar(d);
  EXPECT_EQ(g.numero, "40");
  ASSERT_EQ(g.lineas.size(), 2u);
  const std::string id = std::to_string(g.cabId);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_nit, cab_bod1, cab_ctrl_doc, "
                  "cab_ctrl_num, cab_ctrl_ven IS NULL, cab_hor IS NOT NULL, crea_usuario) FROM "
                  "movinv_cab_2024"),
            std::vector<std::string>{"EA|40|800100200|4|EA|40|1|1|ana"});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_id, det_cod, det_cantidad, det_inv) FROM "
                  "movinv_det_2024 ORDER BY det_id"),
            (std::vector<std::string>{std::to_string(g.lineas[0]) + "|P1|1.0000|1",
                                      std::to_string(g.lineas[1]) + "|PL|3.0000|1"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_id, ser_serie) FROM movinv_ser_2024"),
            std::vector<std::string>{std::to_string(g.lineas[0]) + "|S-1"});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_id, lot_lote, lot_cantidad) FROM movinv_lot_2024"),
            std::vector<std::string>{std::to_string(g.lineas[1]) + "|L1|3.0000"});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_id, ena_nom) FROM movinv_ent_2024"),
            std::vector<std::string>{id + "|Juan"});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', empresa, cab_ano, cab_id, tfac, nfac) FROM "
                  "movinv_rel_facturas"),
            std::vector<std::string>{"1|2024|" + id + "|EA|40"});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', id, mov_origen, mov_origen_id, mov_tipo, mov_num, "
                  "mov_ter_id) FROM movctb_cab_2024"),
            std::vector<std::string>{std::to_string(g.movId) + "|ent|" + id + "|EA|40|800100200"});
  EXPECT_EQ(filas("SELECT ldoc_num FROM movctb_doc_2024"), std::vector<std::string>{"40"});
  EXPECT_EQ(filas("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'EA'"),
            std::vector<std::string>{"41"});
}

// Each refusal leaves nothing written and the counter where it was.
TEST_F(GrabarDocumentoTest, CadaRechazoNoDejaNada) {
  c.execute(
      "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'ET', '7', "
      "'2024-02-01')");
  const struct Caso {
    const char* nombre;
    std::function<void(Documento&)> cambio;
    std::string mensaje;
  } casos[] = {
      {"número digitado en blanco",
       [](Documento& d) {
         d.tipo = "ET";
         d.numerar = false;
         d.numero = "  ";
       },
       "** Debe dar un número de comprobante **"},
      {"número digitado usado",
       [](Documento& d) {
         d.tipo = "ET";
         d.numerar = false;
         d.numero = "7";
       },
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2024/02/01"},
      {"tipo que no existe",
       [](Documento& d) {
         d.tipo = "XX";
         d.numerar = false;
         d.numero = "1";
       },
       "El comprobante XX no existe en la empresa"},
      {"mes bloqueado",
       [this](Documento&) {
         c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)");
       },
       mensajePeriodo(Periodo::MesBloqueado, 20240315)},
      {"sin líneas", [](Documento& d) { d.lineas.clear(); },
       "Faltan datos para completar la grabación"},
      {"tabla lateral fuera de la lista",
       [](Documento& d) { d.laterales.front().tabla = "mae_productos"; },
       "Tabla no válida en el documento: mae_productos"},
      {"registro de facturas de otra empresa",
       [](Documento& d) {
         d.laterales.push_back({.tabla = "movinv_rel_facturas",
                                .paso = "REL",
                                .filas = {{.campos = {{"empresa", 2}, {"tfac", "EA"}}}},
                                .columnaNumero = "nfac"});
       },
       "Una fila del documento es de otra empresa"},
      {"registro de facturas con filas de una línea",
       [](Documento& d) {
         d.laterales.push_back({.tabla = "movinv_rel_facturas",
                                .paso = "REL",
                                .porLinea = true,
                                .filas = {{.linea = 0, .campos = {{"empresa", 1}}}}});
       },
       "Tabla no válida en el documento: movinv_rel_facturas"},
      {"columna del número no válida",
       [](Documento& d) { d.laterales.front().columnaNumero = "cab_id"; },
       "Columna no válida en el documento: cab_id"},
      {"líneas con columnas distintas",
       [](Documento& d) {
         d.lineas[1].otros = {{"det_kit", "K1"}};
       },
       "Las filas del documento no tienen todas las mismas columnas"},
      {"comprobante sin origen", [](Documento& d) { d.asiento->origen = nullptr; },
       "El documento no tiene origen contable"},
      {"comprobante descuadrado", [](Documento& d) { d.asiento->lineas[0].debito = Decimal(36); },
       "El comprobante debe tener sumas iguales en Débitos y Créditos"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    c.execute("DELETE FROM movctb_bloqueo");
    Documento d = entrada();
    k.cambio(d);
    try {
      grabar(d);
      ADD_FAILURE() << "grabó";
    } catch (const ComprobanteRechazado& e) {
      EXPECT_EQ(e.what(), k.mensaje);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2024"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas"), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'EA'"), 40);
  }
}

// A save whose commit's answer is lost: the document and a voucher saved on
// its own were stored, and the save says so after looking its token up on a
// new connection; a retry of the same capture stores nothing more. Without
// the token it could only say that the connection was lost.
TEST_F(GrabarDocumentoTest, UnaRespuestaPerdidaSeAveriguaPorSuTokenYNoSeGrabaDosVeces) {
  Documento d = entrada();
  d.token = nuevoTokenGrabacion();
  const TokenGrabacion t{kTokenDocumento, 1, 2024, d.token};
  int corridas = 0;
  DocumentoGrabado g;
  std::string paso;
  const auto trabajo = [&](data::Transaction& tx) {
    ++corridas;
    g = grabarDocumento(tx, d, paso);
  };
  data::loseNextCommitAnswer();
  const GrabadoConToken hecho = grabarConToken(c, t, trabajo);
  EXPECT_TRUE(hecho.trasPerdida);
  EXPECT_FALSE(hecho.antes);
  EXPECT_EQ(hecho.id, g.cabId);
  EXPECT_EQ(hecho.numero, "40");
  EXPECT_TRUE(c.isOpen());

  const GrabadoConToken otra = grabarConToken(c, t, trabajo);
  EXPECT_TRUE(otra.antes);
  EXPECT_EQ(otra.id, hecho.id);
  EXPECT_EQ(otra.numero, "40");
  EXPECT_EQ(corridas, 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2024"), 1);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'EA'"), 41);

  // A voucher of its own, the same way.
  Comprobante v{.empresa = 1,
                .tipo = "EA",
                .numerar = true,
                .fecha = 20240316,
                .usuario = "ana",
                .lineas = {{.cuenta = "1435", .debito = Decimal(9)},
                           {.cuenta = "2205", .credito = Decimal(9)}},
                .token = nuevoTokenGrabacion()};
  const TokenGrabacion tv{kTokenComprobante, 1, 2024, v.token};
  ComprobanteGrabado gv;
  const auto asiento = [&](data::Transaction& tx) { gv = grabarComprobante(tx, v); };
  data::loseNextCommitAnswer();
  const GrabadoConToken hv = grabarConToken(c, tv, asiento);
  EXPECT_TRUE(hv.trasPerdida);
  EXPECT_EQ(hv.id, gv.id);
  EXPECT_EQ(hv.numero, "41");
  EXPECT_TRUE(grabarConToken(c, tv, asiento).antes);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2024"), 2);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'EA'"), 42);

  // A lost answer without the capture's token: the commit's own token finds
  // it made, and the save goes on as done.
  Documento sin = entrada();
  const TokenGrabacion ninguno{kTokenDocumento, 1, 2024, ""};
  const auto sinToken = [&](data::Transaction& tx) { grabarDocumento(tx, sin, paso); };
  data::loseNextCommitAnswer();
  const GrabadoConToken hs = grabarConToken(c, ninguno, sinToken);
  EXPECT_FALSE(hs.antes);
  EXPECT_TRUE(c.isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 2);
}

// The header's time and stamps are Colombian legal time, whatever the
// session's zone.
TEST_F(GrabarDocumentoTest, LaHoraEsLaLegalColombiana) {
  c.execute("SET time_zone = '+09:00'");
  const DocumentoGrabado g = grabar(entrada());
  c.execute("SET time_zone = '-05:00'");
  EXPECT_EQ(contar("SELECT ABS(TIMESTAMPDIFF(SECOND, crea_fecha, CONVERT_TZ(UTC_TIMESTAMP(), "
                   "'+00:00', '-05:00'))) < 30 AND ABS(TIMESTAMPDIFF(SECOND, TIMESTAMP(DATE("
                   "crea_fecha), cab_hor), crea_fecha)) < 2 FROM movinv_cab_2024 WHERE cab_id = " +
                   std::to_string(g.cabId)),
            1);
}

// A document of no lines (a production exit with nothing to consume): the
// header, its side rows and its voucher, all written by the routine; a side
// row that names a line has none to name.
TEST_F(GrabarDocumentoTest, UnDocumentoSinLineasGrabaSuCabezaYSusFilas) {
  Documento d = entrada();
  d.lineas.clear();
  d.series.clear();
  d.lotes.clear();
  d.sinLineas = true;
  d.laterales.push_back({.tabla = "movinv_fpg_YYYY",
                         .paso = "FORMA-PAGO",
                         .filas = {{.campos = {{"fpg_fpago", "Contado"}, {"fpg_valor", 35}}}}});
  const DocumentoGrabado g = grabar(d);
  EXPECT_TRUE(g.lineas.empty());
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2024 WHERE cab_id = " + std::to_string(g.cabId)),
            std::vector<std::string>{"40"});
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2024"), 0);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_id, ena_nom) FROM movinv_ent_2024"),
            std::vector<std::string>{std::to_string(g.cabId) + "|Juan"});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_id, fpg_fpago, fpg_valor) FROM movinv_fpg_2024"),
            std::vector<std::string>{std::to_string(g.cabId) + "|Contado|35.00"});
  EXPECT_EQ(filas("SELECT mov_num FROM movctb_cab_2024"), std::vector<std::string>{"40"});

  d.laterales.push_back({.tabla = "movinv_ven_YYYY",
                         .paso = "ALMACENAR-DETALLE-VE",
                         .porLinea = true,
                         .filas = {{.linea = 0, .campos = {{"ven_cod", "Q2"}}}}});
  try {
    grabar(d);
    ADD_FAILURE() << "grabó";
  } catch (const ComprobanteRechazado& e) {
    EXPECT_STREQ(e.what(), "Una fila del documento no corresponde a ninguna de sus líneas");
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2024"), 1);
}

// A stored document saved again over its own id: id and number kept, the
// header's named columns rewritten, a line taken off with its rows in every
// table that names a line, the side rows replaced, the new lines added.
class CambiarDocumentoTest : public GrabarDocumentoTest {
 protected:
  void SetUp() override {
    GrabarDocumentoTest::SetUp();
    Documento d = entrada();
    d.asiento.reset();
    g = grabar(d);
    // Rows of the stored lines in every table that names a line.
    c.execute("SET SESSION sql_mode = ''");
    for (const TablaHija& h : kTablasHijas)
      if (h.porLinea && std::string(h.tabla) != "movinv_det_YYYY")
        for (std::uint32_t det : g.lineas)
          c.execute("INSERT INTO " + anual(h.tabla) + " (cab_id, det_id) VALUES (?, ?)",
                    {g.cabId, det});
    c.execute("SET SESSION sql_mode = DEFAULT");
  }

  // The change: comment and warehouse rewritten, the first line taken off,
  // the delivery row replaced, one line added.
  Documento cambio() {
    Documento d = entrada();
    d.asiento.reset();
    d.lineas.clear();
    d.series.clear();
    d.lotes.clear();
    d.laterales = {{.tabla = "movinv_ent_YYYY",
                    .paso = "ESCRIBIR-ENTREGA",
                    .filas = {{.campos = {{"ena_nom", "Pedro"}}}}}};
    d.lineas = {LineaDocumento{.cod = "N1", .bod = 3}};
    return d;
  }

  CambioDocumento suCambio() const {
    return {.cabId = g.cabId,
            .cabeza = {{"cab_comenta", "Cambiado"}, {"cab_bod1", 7}},
            .quitadas = {g.lineas[0]},
            .noExiste = "No está",
            .modificado = "Cambiado por otro"};
  }

  DocumentoGrabado cambiar(const Documento& d, const CambioDocumento& k) {
    DocumentoGrabado r;
    std::string paso;
    data::runUnitOfWork(c, [&](data::Transaction& tx) { r = cambiarDocumento(tx, d, k, paso); });
    return r;
  }

  // Every row of the document, table by table, as text.
  std::map<std::string, long long> estado() {
    std::map<std::string, long long> r = filasDe(g.cabId);
    r["cabeza"] = contar("SELECT COUNT(*) FROM movinv_cab_2024 WHERE cab_comenta = 'Compra local'");
    return r;
  }

  DocumentoGrabado g;
};

TEST_F(CambiarDocumentoTest, GuardaElMismoDocumentoConSusCambios) {
  const DocumentoGrabado h = cambiar(cambio(), suCambio());
  EXPECT_EQ(h.cabId, g.cabId);
  EXPECT_EQ(h.numero, "40");
  ASSERT_EQ(h.lineas.size(), 1u);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_id, cab_num, cab_comenta, cab_bod1, crea_usuario, "
                  "modif_usuario) FROM movinv_cab_2024"),
            std::vector<std::string>{std::to_string(g.cabId) + "|40|Cambiado|7|ana|ana"});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_id, det_cod) FROM movinv_det_2024 ORDER BY det_id"),
            (std::vector<std::string>{std::to_string(g.lineas[1]) + "|PL",
                                      std::to_string(h.lineas[0]) + "|N1"}));
  // Nothing of the line taken off is left in any table that names a line.
  for (const TablaHija& t : kTablasHijas)
    if (t.porLinea) {
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + anual(t.tabla) +
                       " WHERE det_id = " + std::to_string(g.lineas[0])),
                0)
          << t.tabla;
    }
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM movinv_ser_2024 WHERE det_id = " + std::to_string(g.lineas[1])),
      1);
  EXPECT_EQ(filas("SELECT ena_nom FROM movinv_ent_2024"), std::vector<std::string>{"Pedro"});
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'EA'"), 41);
}

// New lines given as data are written as a new document's, after the kept
// ones, with the rows that name them; a side row of a table of all years
// names the document by its year, and one may take the document's number.
TEST_F(CambiarDocumentoTest, LasLineasNuevasComoDatosLlevanSusFilas) {
  Documento d = cambio();
  d.lineas = {LineaDocumento{.cod = "N2", .bod = 3, .cantidad = Decimal(1)}};
  d.laterales.push_back({.tabla = "movinv_ven_YYYY",
                         .paso = "VEN",
                         .porLinea = true,
                         .filas = {{.linea = 0, .campos = {{"ven_cod", "N2"}}}}});
  d.laterales.push_back({.tabla = "movinv_rel_facturas",
                         .paso = "REL",
                         .filas = {{.campos = {{"empresa", 1}, {"tfac", "EA"}}}},
                         .columnaNumero = "nfac"});
  const DocumentoGrabado h = cambiar(d, suCambio());
  ASSERT_EQ(h.lineas.size(), 1u);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_id, det_cod) FROM movinv_det_2024 ORDER BY det_id"),
            (std::vector<std::string>{std::to_string(g.lineas[1]) + "|PL",
                                      std::to_string(h.lineas[0]) + "|N2"}));
  EXPECT_EQ(filas("SELECT det_id FROM movinv_ven_2024 WHERE ven_cod = 'N2'"),
            std::vector<std::string>{std::to_string(h.lineas[0])});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_ano, cab_id, tfac, nfac) FROM movinv_rel_facturas"),
            std::vector<std::string>{"2024|" + std::to_string(g.cabId) + "|EA|40"});
}

// Each refusal leaves the stored document as it was.
TEST_F(CambiarDocumentoTest, CadaRechazoDejaElDocumentoComoEstaba) {
  const auto antes = estado();
  const struct Caso {
    const char* nombre;
    std::function<void(Documento&, CambioDocumento&)> cambio;
    std::string mensaje;
  } casos[] = {
      {"cabeza que no está", [](Documento&, CambioDocumento& k) { k.cabId += 1000; }, "No está"},
      {"línea quitada que no está",
       [](Documento&, CambioDocumento& k) { k.quitadas.push_back(k.quitadas[0] + 1000); },
       "Cambiado por otro"},
      {"mes bloqueado",
       [this](Documento&, CambioDocumento&) {
         c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)");
       },
       mensajePeriodo(Periodo::MesBloqueado, 20240315)},
      {"columna no válida",
       [](Documento&, CambioDocumento& k) {
         k.cabeza.push_back({"cab_num = 1; --", 1});
       },
       "Columna no válida en el documento: cab_num = 1; --"},
      {"filas de una línea",
       [](Documento& d, CambioDocumento&) {
         d.lineas.clear();
         d.laterales.push_back({.tabla = "movinv_ven_YYYY", .paso = "VEN", .porLinea = true});
       },
       "Las filas de una línea no se reemplazan en un cambio"},
      {"registro de facturas de otra empresa",
       [](Documento& d, CambioDocumento&) {
         d.laterales.push_back({.tabla = "movinv_rel_facturas",
                                .paso = "REL",
                                .filas = {{.campos = {{"empresa", 2}, {"tfac", "EA"}}}}});
       },
       "Una fila del documento es de otra empresa"},
      {"con comprobante",
       [](Documento& d, CambioDocumento&) { d.asiento = AsientoDocumento{.origen = "ent"}; },
       "El cambio de un documento no contabiliza"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    c.execute("DELETE FROM movctb_bloqueo");
    Documento d = cambio();
    CambioDocumento cb = suCambio();
    k.cambio(d, cb);
    try {
      cambiar(d, cb);
      ADD_FAILURE() << "cambió";
    } catch (const ComprobanteRechazado& e) {
      EXPECT_EQ(e.what(), k.mensaje);
    }
    EXPECT_EQ(estado(), antes);
  }
}

}  // namespace
}  // namespace teskal::common
