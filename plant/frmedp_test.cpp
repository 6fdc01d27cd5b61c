// The production entry form by an ordinary user: its lists by flag and
// grant, the loading of an order (and of one without lines, and of last
// year's), the raw materials a product row needs against their stock, and
// the form reached under both of its names.
#include "plant/frmedp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "plant/frmedp_fixture.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmedpTest : public testing::EntradaProduccionTest {};

std::vector<std::string> entradas(const Form& f, const char* lista) {
  std::vector<std::string> v;
  for (const std::string& e : f.combo(lista).items()) v.push_back(e.substr(0, 24));
  return v;
}

// Every warehouse of the company, by name.
const std::vector<std::string> kTodas{"0006 | DESPACHOS",         "0008 | EN PROCESO",
                                      "0007 | GENERAL",           "0001 | MATERIAS PRIMAS C",
                                      "0002 | MATERIAS PRIMAS N", "0005 | PRODUCTO TERMINAD"};

TEST_F(FrmedpTest, ListsByFlagAndByTheUsersGrants) {
  orden(499, 2025, "130", "2025-03-15", "Activo", {});
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->caption(), "Captura Entradas de Producción / Fabricación");
  // Voucher types of their flag, by name, whatever the user was granted: EN
  // is not granted.
  EXPECT_EQ(entradas(*f, "cbocome"),
            (std::vector<std::string>{"EP    | ENTRADA DE PRODU", "EN    | ENTRADA NO PERMI",
                                      "EQ    | ENTRADA PLANTA D", "EX    | ENTRADA SIN CONS"}));
  EXPECT_EQ(entradas(*f, "cbocoms"),
            (std::vector<std::string>{"SP    | SALIDA A PRODUCC", "SQ    | SALIDA PLANTA DO"}));
  // Finished goods into any warehouse of the company, by name; raw materials
  // by their flag and granted (7 is granted but no raw-material warehouse, 2
  // is one but not granted).
  EXPECT_EQ(entradas(*f, "cbobode"), kTodas);
  EXPECT_EQ(entradas(*f, "cbobods"), (std::vector<std::string>{"0001 | MATERIAS PRIMAS C"}));
  // Orders in process or active of the date's year only, in the table's key
  // order; 127 was made.
  EXPECT_EQ(f->combo("cboodp").items(),
            (std::vector<std::string>{"OP    130                2025-03-15",
                                      "OP    125                2025-03-10",
                                      "OP    126                2025-03-11"}));
  // Nothing chosen until an order is; the voucher id of the call is zeroed.
  for (const char* l : {"cboodp", "cbocome", "cbocoms", "cbobode", "cbobods"})
    EXPECT_EQ(f->combo(l).listIndex(), -1) << l;
  EXPECT_EQ(linkageFrmmovcap().id.value(), 0u);
  EXPECT_EQ(f->datePicker("fecha").date(), (Date{2025, 3, 18}));
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);

  // The granted raw-material warehouses come in the table's key order, an
  // administrator's by name.
  f->close();
  root().execute("UPDATE mae_bodegas SET nombre = 'ZAGUAN' WHERE empresa = 1 AND cod = 1");
  grant(usuario_, "bod", "", "", "2");
  f = abrir();
  EXPECT_EQ(entradas(*f, "cbobods"),
            (std::vector<std::string>{"0001 | ZAGUAN", "0002 | MATERIAS PRIMAS N"}));
  f->close();
  linkageUsuario().tipo = "A";
  auto g = abrir();
  EXPECT_EQ(entradas(*g, "cbobods"),
            (std::vector<std::string>{"0002 | MATERIAS PRIMAS N", "0001 | ZAGUAN"}));
  EXPECT_EQ(entradas(*g, "cbocome").size(), 4u);
}

TEST_F(FrmedpTest, TheTabKeyGoesThroughTheHeaderTheProductsTheSaveAndTheMaterials) {
  auto f = abrir();
  std::vector<std::string> orden;
  const forms::Control* c = nullptr;
  while ((c = f->nextInTabOrder(c)) && orden.size() < 20) {
    if (!orden.empty() && c->name() == orden.front()) break;
    orden.push_back(c->name());
  }
  EXPECT_EQ(orden, (std::vector<std::string>{"cboodp", "fecha", "TxtIDCliente", "TxtConcepto",
                                             "cbocome", "cbocoms", "cbobode", "cbobods", "TABMOV",
                                             "CMD-SALVAR", "TABMP"}));
}

TEST_F(FrmedpTest, AnEmptyListIsRefusedAtTheChecks) {
  root().execute("UPDATE mae_comprobantes SET com_inv_sdp = 0 WHERE empresa = 1");
  auto f = abrir();
  EXPECT_EQ(f->combo("cbocoms").listCount(), 0);
  elegir(*f, "cboodp", "OP    125");
  producir(*f, 1, "10");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Debe seleccionar un tipo de comprobante para la salida de Materias Primas");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida datos Entrada de Producción");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(cuenta("movinv_cab_2025"), 4);
  // Leaving the order list blank is told, every time.
  f->close();
  h.messages.clear();
  auto g = abrir();
  hl::focus(*g, "cboodp");
  // The focus does not get there: it comes back to the list.
  EXPECT_ANY_THROW(hl::focus(*g, "TxtConcepto"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una órden de producción para legalizar");
  EXPECT_EQ(g->focused(), &g->control("cboodp"));
}

TEST_F(FrmedpTest, AnOrderIsLoadedAndOneWithoutLinesKeepsTheResponsibleShown) {
  auto f = abrir();
  elegir(*f, "cboodp", "OP    125");
  const auto& tab = f->grid("TABMOV");
  ASSERT_EQ(tab.rows(), 4);
  for (const auto& [fila, cod, nombre, ordenada] :
       {std::tuple{1, "PAN-01", "Pan tajado integral", "10.0000"},
        {2, "TOR-02", "Torta de chocolate", "4.0000"},
        {3, "GAL-03", "Galletas de avena", "6.0000"}}) {
    EXPECT_EQ(tab.textMatrix(fila, 0), std::to_string(fila));  // "Fila"
    EXPECT_EQ(tab.textMatrix(fila, 1), cod);
    EXPECT_EQ(tab.textMatrix(fila, 2), nombre);
    EXPECT_EQ(tab.value(fila, 3).toString(4), ordenada) << cod;
    EXPECT_TRUE(tab.value(fila, 4).isZero());
  }
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 71654321);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Jorge Iván Restrepo");
  EXPECT_EQ(static_cast<FRMEDP&>(*f).ordenId(), kOrden);
  // The responsible's box takes typing, which changes nothing of the order.
  hl::type(*f, "TxtIDCliente", "123");
  EXPECT_EQ(static_cast<FRMEDP&>(*f).ordenId(), kOrden);
  // Choosing an order chooses the first entry of the other four lists.
  for (const char* l : {"cbocome", "cbocoms", "cbobode", "cbobods"})
    EXPECT_EQ(f->combo(l).listIndex(), 0) << l;
  EXPECT_EQ(f->grid("TABMP").rows(), 1);

  producir(*f, 1, "5");
  elegir(*f, "cboodp", "OP    126");
  EXPECT_EQ(tab.rows(), 1);
  EXPECT_EQ(f->grid("TABMP").rows(), 1);
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 123);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Jorge Iván Restrepo");
  EXPECT_EQ(static_cast<FRMEDP&>(*f).ordenId(), kOrden);
  // No line is marked, so nothing of the previous order is posted.
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text,
            "No hay producción en la entrada. Revise cantidad producida y existencias en materias "
            "primas");

  // Last year's order, from its own year's tables, on a date of that year.
  f->close();
  f = abrir(20241228);
  ASSERT_EQ(f->combo("cboodp").items(),
            (std::vector<std::string>{"OP    124                2024-12-20"}));
  elegir(*f, "cboodp", "OP    124");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 1), "PAN-01");
  EXPECT_EQ(static_cast<FRMEDP&>(*f).ordenId(), kOrdenAnterior);

  // An order whose third party is not in the third parties shows no line.
  f->close();
  root().execute("UPDATE movinv_cab_2024 SET cab_nit = 55555 WHERE cab_id = ?", {kOrdenAnterior});
  f = abrir(20241228);
  elegir(*f, "cboodp", "OP    124");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

TEST_F(FrmedpTest, TheRequirementGridNeedStockFabAndCost) {
  auto f = abrir();
  elegirOrden(*f, "125");
  const auto& tab = f->grid("TABMOV");
  const auto& mp = f->grid("TABMP");
  // Only the produced quantity and the columns after it are typed into.
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 3, "7"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 1, "X"));

  struct Materia {
    const char* cod;
    const char* control;
    const char* formula;
    const char* utilizar;
    const char* disponible;
    const char* fab;
    const char* unitario;
    const char* total;
  };
  struct Caso {
    int fila;
    const char* producida;
    std::vector<Materia> materias;
    const char* fab;
    const char* costo;
  };
  const Caso casos[] = {
      // Flour summed over its two lines; water is not stock-controlled.
      {1,
       "10",
       {{"MP-AGU", "0", "1.0000", "10.0000", "0.0000", "-1", "0.0000", "0.0000"},
        {"MP-HAR", "1", "0.7500", "7.5000", "100.0000", "-1", "2.5000", "18.7500"},
        {"MP-SAL", "1", "0.0100", "0.1000", "10.0000", "-1", "1.0000", "0.1000"}},
       "-1",
       "18.8500"},
      // Cacao short of stock clears the product's mark; flour is still costed.
      {2,
       "4",
       {{"MP-CAC", "1", "0.2000", "0.8000", "0.5000", "0", "16.0000", "12.8000"},
        {"MP-HAR", "1", "0.3000", "1.2000", "100.0000", "-1", "2.5000", "3.0000"}},
       "0",
       "15.8000"},
      // No formula: nothing to show, no mark, no cost.
      {3, "6", {}, "0", "0.0000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fila);
    producir(*f, c.fila, c.producida);
    ASSERT_EQ(mp.rows(), static_cast<int>(c.materias.size()) + 1);
    for (std::size_t i = 0; i < c.materias.size(); ++i) {
      const Materia& m = c.materias[i];
      const int r = static_cast<int>(i) + 1;
      EXPECT_EQ(mp.textMatrix(r, 0), std::to_string(r));  // "Fila"
      EXPECT_EQ(mp.textMatrix(r, 1), m.cod);
      EXPECT_EQ(mp.textMatrix(r, 4), m.control);
      EXPECT_EQ(mp.value(r, 5).toString(4), m.formula) << m.cod;
      EXPECT_EQ(mp.value(r, 6).toString(4), m.utilizar) << m.cod;
      EXPECT_EQ(mp.value(r, 7).toString(4), m.disponible) << m.cod;
      EXPECT_EQ(mp.textMatrix(r, 8), m.fab) << m.cod;
      EXPECT_EQ(mp.value(r, 10).toString(4), m.unitario) << m.cod;
      EXPECT_EQ(mp.value(r, 11).toString(4), m.total) << m.cod;
    }
    EXPECT_EQ(tab.textMatrix(c.fila, 5), c.fab);
    EXPECT_EQ(tab.value(c.fila, 7).toString(4), c.costo);
  }
  EXPECT_EQ(mp.textMatrix(1, 3), "");
  // A tick taken off by hand comes back while the row has a quantity and its
  // materials; a tick put by hand on a row short of them goes. A tick reads
  // "-1", as the posting takes it.
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", 1, 5));
  EXPECT_EQ(tab.textMatrix(1, 5), "-1");
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", 2, 5));
  EXPECT_EQ(tab.textMatrix(2, 5), "0");
  // Moving back to a row shows its materials again; the comment column too.
  hl::clickCell(*f, "TABMOV", 1, 6);
  EXPECT_EQ(mp.rows(), 4);
  EXPECT_EQ(mp.textMatrix(2, 3), "BULTO");
  hl::editCell(*f, "TABMOV", 2, 6, "Lote de prueba");
  EXPECT_EQ(mp.rows(), 3);
  // The stock of another warehouse: flour only, 40 costing 120.00.
  linkageUsuario().tipo = "A";
  auto g = abrir();
  elegirOrden(*g, "125", "EP", "SP", "0005", "0002");
  producir(*g, 2, "4");
  EXPECT_EQ(g->grid("TABMP").value(2, 7).toString(4), "40.0000");
  EXPECT_EQ(g->grid("TABMP").value(2, 10).toString(4), "3.0000");
  EXPECT_EQ(g->grid("TABMP").value(1, 7).toString(4), "0.0000");
}

// The stock routine tells its failure for each material, which is shown at
// no stock; the formula's later materials are still listed and costed.
TEST_F(FrmedpTest, AStockThatCannotBeReadIsToldForEachMaterial) {
  auto f = abrir();
  elegirOrden(*f, "125");
  hl::clickCell(*f, "TABMOV", 1, 4);
  root().execute("ALTER TABLE movinv_det_2025 RENAME COLUMN det_desc_val TO det_desc_fuera");
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() {
      c.execute("ALTER TABLE movinv_det_2025 RENAME COLUMN det_desc_fuera TO det_desc_val");
    }
  } devuelve{root()};
  h.messages.clear();
  producir(*f, 1, "10");
  ASSERT_EQ(h.messages.size(), 3u);
  for (const auto& m : h.messages) {
    EXPECT_EQ(m.text.rfind("Se generó error en el Método TRAESALDO", 0), 0u) << m.text;
    EXPECT_EQ(m.title, "Teskal - Valida Base de Datos");
  }
  const auto& mp = f->grid("TABMP");
  ASSERT_EQ(mp.rows(), 4);
  for (const auto& [fila, cod, fab] :
       {std::tuple{1, "MP-AGU", "-1"}, {2, "MP-HAR", "0"}, {3, "MP-SAL", "0"}}) {
    EXPECT_EQ(mp.textMatrix(fila, 1), cod);
    EXPECT_TRUE(mp.value(fila, 7).isZero()) << cod;
    EXPECT_TRUE(mp.value(fila, 11).isZero()) << cod;
    EXPECT_EQ(mp.textMatrix(fila, 8), fab) << cod;
  }
  // The stock-controlled materials are short of it: the row is not made.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 5), "0");
  EXPECT_TRUE(f->grid("TABMOV").value(1, 7).isZero());
}

TEST_F(FrmedpTest, AListThatFailsIsToldAndStaysEmpty) {
  root().execute("RENAME TABLE mae_bodegas TO mae_bodegas_fuera");
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() { c.execute("RENAME TABLE mae_bodegas_fuera TO mae_bodegas"); }
  } devuelve{root()};
  auto f = abrir();
  ASSERT_EQ(h.messages.size(), 2u);
  for (const auto& m : h.messages) {
    EXPECT_EQ(m.title, "Teskal - Valida Base de Datos");
    EXPECT_NE(m.text.find("Se generó error en el Método CARGAR-CBOBOD"), std::string::npos)
        << m.text;
  }
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->combo("cbobode").listCount(), 0);
  EXPECT_EQ(f->combo("cbobods").listCount(), 0);
  EXPECT_EQ(f->combo("cbocome").listCount(), 4);
  // The checks then refuse the blank warehouse.
  elegir(*f, "cboodp", "OP    125");
  producir(*f, 1, "10");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Debe seleccionar una Bodega para dar ingreso a los productos fabricados");
}

// FRMCHKEDP: the same capture, its raw materials from any warehouse of the
// company, whatever its kind or the user's grants.
TEST_F(FrmedpTest, FrmchkedpListsEveryWarehouse) {
  auto f = abrir(20250318, "FRMCHKEDP");
  ASSERT_TRUE(f);
  EXPECT_NE(dynamic_cast<FRMEDP*>(f.get()), nullptr);
  EXPECT_EQ(f->icon(), "ICOVEN");
  // Its menu holds no item; its button posts.
  EXPECT_TRUE(f->has("CfMenu1"));
  EXPECT_FALSE(f->has("MNU-ARCHIVO"));
  EXPECT_FALSE(f->has("MNU-SALVAR"));
  EXPECT_FALSE(f->has("MNU-SALIR"));
  EXPECT_TRUE(f->has("CMD-SALVAR"));
  EXPECT_EQ(f->combo("cboodp").listCount(), 2);
  EXPECT_EQ(entradas(*f, "cbobode"), kTodas);
  EXPECT_EQ(entradas(*f, "cbobods"), kTodas);
  EXPECT_EQ(f->combo("cbocome").listCount(), 4);
}

TEST_F(FrmedpTest, AConnectionThatFailsIsToldAndTheFormCloses) {
  conexionAdo().texto = userConnectionText(usuario_, "otra clave");
  auto f = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Se generó error en el Método"), std::string::npos);
  EXPECT_FALSE(f->isOpen());
}

}  // namespace
}  // namespace teskal::plant
