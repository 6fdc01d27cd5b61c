// The sales line writer stores, for each sales document, the line and sale
// columns that document stores and leaves every other one at the table's
// default: one line with a value in every field, saved through the kernel
// as each document saves it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/documento/documento_venta_grabar.h"
#include "tests/support/test_database.h"

namespace teskal::sales::grabar {
namespace {

class LineasVentaColumnasTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    c.open(connectionText());
    for (const char* t : {"movinv_cab_2024", "movinv_det_2024", "movinv_ven_2024", "tmp_cabeza",
                          "mae_comprobantes", "movctb_bloqueo"})
      c.execute(std::string("DELETE FROM ") + t);
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem) VALUES "
        "(1, 'FV', 'Factura', 1, 0), (1, 'RM', 'Remisión', 0, 1)");
    c.execute(
        "INSERT INTO empresas (cod, rsocial) VALUES (1, 'Prueba SAS') ON DUPLICATE KEY "
        "UPDATE cod = cod");
    // The product and the warehouse the lines name.
    c.execute(
        "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'P1', "
        "'P1')");
    c.execute("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Bodega')");
    // A delivery note that took product P1 out of warehouse 3.
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_estado) VALUES (7, 1, 'RM', '5', '2024-03-01', 800100200, 'Activo')");
    c.execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(7, 'P1', 3, -2)");
    c.execute("INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp) VALUES (1, 'FV')");
    tmpId_ = static_cast<long long>(c.lastIdentity());
  }

  // A line with a value in every field a sales line may carry.
  static Linea lineaCompleta() {
    Linea l;
    l.cod = "P1";
    l.bod = 3;
    l.cantidad = Decimal(2);
    l.cosuni = Decimal(10);
    l.total = Decimal(20);
    l.valoru = Decimal(119);
    l.valort = Decimal(238);
    l.codiva = "19";
    l.poriva = Decimal(19);
    l.pordesc = Decimal(5);
    l.valdesc = Decimal::parse("11.90").value();
    l.inciva = 1;
    l.comenta = "Tornillo";
    l.inv = 1;
    l.codico = "08";
    l.porico = Decimal(8);
    l.incico = 1;
    l.baseimp = Decimal(200);
    l.peso = Decimal::parse("2.5").value();
    l.proy = "PR1";
    l.kit = "K1";
    l.numKit = "7";
    l.mon = "USD";
    l.mandante = 900111222;
    return l;
  }

  // The document saved with the line, its header id.
  std::uint32_t grabar(const ColumnasLineas& columnas) {
    common::Documento d{.empresa = 1,
                        .usuario = "ana",
                        .tipo = "FV",
                        .numero = "30",
                        .fecha = 20240315,
                        .nit = 800100200};
    // The group's note makes the line one of goods it took out.
    const DestinoLineas destino{
        .empresa = 1, .ano = 2024, .tmpId = tmpId_, .grupo = {7}, .columnas = columnas};
    std::uint32_t cabId = 0;
    data::runUnitOfWork(c, [&](data::Transaction& tx) {
      std::string paso;
      lineasDelDocumento(c, destino, {lineaCompleta()}, d, paso);
      cabId = common::grabarDocumento(tx, d, paso).cabId;
    });
    return cabId;
  }

  // The columns of the stored line (`tabla` its line or sale row) among
  // `columnas` that are not at the table's default.
  std::string escritas(const std::string& tabla, const std::vector<std::string>& columnas,
                       std::uint32_t cabId) {
    std::map<std::string, std::string> defecto;
    for (data::Recordset rs(c,
                            "SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS "
                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
                            {tabla});
         !rs.eof(); rs.moveNext())
      defecto[rs[0].str()] = rs[1].str();
    data::Recordset fila(c, "SELECT * FROM " + tabla + " WHERE cab_id = ?", {cabId});
    EXPECT_FALSE(fila.eof()) << tabla;
    std::string lista;
    for (const std::string& col : columnas) {
      const std::string valor = fila.eof() ? "" : fila[col.c_str()].str();
      const std::string& d = defecto.at(col);
      const bool enDefecto = d.size() >= 2 && d.front() == '\''
                                 ? valor == d.substr(1, d.size() - 2)
                                 : Decimal::parse(valor) == Decimal::parse(d);
      if (!enDefecto) lista += (lista.empty() ? "" : " ") + col;
    }
    return lista;
  }

  data::Connection c;
  long long tmpId_ = 0;
};

const std::vector<std::string> kOpcionalesDetalle = {
    "det_inciva",      "det_codico",   "det_porico",     "det_incico",      "det_peso",
    "det_proy",        "det_mandante", "det_kit",        "det_num_kit",     "det_desc_val",
    "det_de_remision", "det_stock_id", "det_stock_iata", "det_stock_serie", "det_stock_num"};
const std::vector<std::string> kOpcionalesVenta = {
    "ven_mon",      "ven_valuni",   "ven_valuni_mon", "ven_total",   "ven_total_mon",
    "ven_desc_por", "ven_desc_val", "ven_concepto",   "ven_baseimp", "ven_iva_val",
    "ven_cod",      "ven_cantidad", "ven_preuni"};

// Each document stores what its own save sets (the common columns aside),
// and besides only what a later reader takes of it: the stock a delivery
// note already moved, the reports' discount, base and VAT, the consumption
// tax and discount an invoice takes over from a note, the principal an
// electronic note names.
TEST_F(LineasVentaColumnasTest, EachDocumentStoresItsOwnColumns) {
  const struct {
    const char* documento;
    ColumnasLineas columnas;
    std::string linea, venta;
  } casos[] = {
      {"invoice", kColumnasFactura,
       "det_inciva det_codico det_porico det_incico det_peso det_proy det_de_remision",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_desc_por ven_desc_val "
       "ven_concepto ven_baseimp ven_iva_val"},
      {"travel invoice", kColumnasFacturaViajes,
       "det_inciva det_codico det_porico det_incico det_peso det_mandante det_de_remision",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_desc_por ven_desc_val "
       "ven_concepto ven_baseimp ven_iva_val"},
      {"contract invoice", kColumnasContrato, "",
       "ven_valuni ven_valuni_mon ven_total ven_total_mon ven_concepto ven_baseimp ven_iva_val"},
      {"delivery note", kColumnasRemision,
       "det_inciva det_codico det_porico det_incico det_kit det_num_kit",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_desc_val ven_concepto "
       "ven_baseimp ven_iva_val"},
      {"travel delivery note", kColumnasRemisionViajes,
       "det_inciva det_codico det_porico det_incico det_peso det_mandante det_desc_val",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_desc_por ven_desc_val "
       "ven_concepto ven_baseimp ven_iva_val"},
      {"return", kColumnasNota, "det_inciva",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_concepto ven_baseimp "
       "ven_iva_val"},
      {"travel return", kColumnasNotaViajes, "det_inciva det_mandante",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_concepto ven_baseimp "
       "ven_iva_val"},
      {"quotation", kColumnasCotizacion, "det_inciva",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_concepto"},
      {"order", kColumnasPedido, "det_inciva det_codico det_porico det_incico",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_total_mon ven_concepto ven_baseimp "
       "ven_iva_val"},
      {"order, second revision", kColumnasPedido2, "det_inciva det_codico det_porico det_incico",
       "ven_mon ven_valuni ven_valuni_mon ven_total ven_concepto ven_baseimp ven_iva_val"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.documento);
    c.execute("DELETE FROM movinv_cab_2024 WHERE cab_id <> 7");
    const std::uint32_t cabId = grabar(caso.columnas);
    EXPECT_EQ(escritas("movinv_det_2024", kOpcionalesDetalle, cabId), caso.linea);
    EXPECT_EQ(escritas("movinv_ven_2024", kOpcionalesVenta, cabId), caso.venta);
  }
}

// The electronic document takes each line's product and quantity from its
// line row: a sale row without them still states both.
TEST_F(LineasVentaColumnasTest, TheElectronicLinesTakeProductAndQuantityFromTheLineRow) {
  const std::uint32_t cabId = grabar(kColumnasFactura);
  c.execute("CALL sp_fe_totales(2024, ?, NULL)", {cabId});
  data::Recordset rs(c, "SELECT CONCAT_WS('|', cod, cantidad, base) FROM tt_fe_lineas");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(std::size_t{0}).str(), "P1|2.0000|200.000000");
}

}  // namespace
}  // namespace teskal::sales::grabar
