#include "common/comprobante/comprobante_contable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/comprobante/periodo_contable.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "tests/support/test_database.h"

namespace teskal::common {
namespace {

// A line of an account, third party, debit and credit.
LineaComprobante linea(const char* cuenta, std::uint64_t tercero, const char* debito,
                       const char* credito) {
  LineaComprobante l;
  l.cuenta = cuenta;
  l.tercero = tercero;
  l.debito = Decimal::fromString(debito);
  l.credito = Decimal::fromString(credito);
  return l;
}

class ComprobanteContable : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute("CALL sp_crear_tablas_anio(2025)");
  }
  void SetUp() override {
    c.open(connectionText());
    for (const char* t : {"movctb_doc_2024", "movctb_bas_2024", "movctb_bco_2024",
                          "movctb_det_2024", "movctb_cab_2024", "movctb_det_2025",
                          "movctb_cab_2025", "movctb_bloqueo", "mae_comprobantes"})
      c.execute(std::string("DELETE FROM ") + t);
    c.execute("DROP TRIGGER IF EXISTS tr_falla");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
        "VALUES (1, 'CE', 'EGRESO', 1, 1, 57), (1, 'NC', 'NOTA', 1, 0, 0), "
        "(1, 'CERO', 'SIN NUMERO', 1, 1, 0)");
    c.execute("UPDATE mae_comprobantes SET com_ctb_mov = 'M'");
    // The chart of 2024 holds the accounts the payment posts to; 2025's is
    // its copy with an account of its own; company 2 has one of its own.
    c.execute("DELETE FROM mae_puc");
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
        "(1, 2024, RPAD('22', 20, '0'), 'PROVEEDORES', 'May'), "
        "(1, 2024, RPAD('2205', 20, '0'), 'NACIONALES', 'Aux'), "
        "(1, 2024, RPAD('2365', 20, '0'), 'RETENCION', 'Aux'), "
        "(1, 2024, RPAD('1110', 20, '0'), 'BANCOS', 'Aux'), "
        "(1, 2024, RPAD('2408', 20, '0'), 'IVA', 'M'), "
        "(2, 2024, RPAD('1120', 20, '0'), 'AHORROS', 'Aux')");
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) SELECT empresa, 2025, "
        "puc_cod, puc_nom, puc_ma FROM mae_puc WHERE empresa = 1 AND puc_ano = 2024");
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
        "(1, 2025, RPAD('1305', 20, '0'), 'CLIENTES', 'Aux')");
  }

  // A payment of 1,000.00 to a supplier: the payable with its invoice, the
  // withholding with its base, the bank with its cheque.
  static Comprobante pago() {
    Comprobante k;
    k.empresa = 1;
    k.tipo = "CE";
    k.numerar = true;
    k.fecha = 20240327;
    k.usuario = "ana";
    LineaComprobante cxp = linea("2205", 800197268, "1000.00", "0");
    cxp.concepto = "Pago factura";
    cxp.documento = DocumentoControl{"FC", "A-17", 20240430};
    LineaComprobante rete = linea("2365", 800197268, "0", "25.00");
    rete.base = BaseRetencion{Decimal::fromString("1000.00"), Decimal::fromString("2.5")};
    LineaComprobante banco = linea("1110", 0, "0", "975.00");
    banco.banco = DatosBanco{"CE", "", 0, ""};
    k.lineas = {cxp, rete, banco};
    return k;
  }

  ComprobanteGrabado grabar(const Comprobante& k) {
    ComprobanteGrabado g;
    data::runUnitOfWork(c, [&](data::Transaction& tx) { g = grabarComprobante(tx, k); });
    return g;
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(c, sql);
    return rs.eof() ? std::string() : rs.field(std::size_t{0}).str();
  }
  long long filas2024() {
    long long n = 0;
    for (const char* t : {"movctb_cab_2024", "movctb_det_2024", "movctb_doc_2024",
                          "movctb_bas_2024", "movctb_bco_2024"})
      n += std::stoll(valor(std::string("SELECT COUNT(*) FROM ") + t));
    return n;
  }

  // A voucher made from BASE by the case's change: refused with the case's
  // message.
  struct Caso {
    const char* nombre;
    void (*cambiar)(Comprobante&);
    const char* mensaje;
  };
  void rechazado(const Comprobante& base, const Caso& caso) {
    Comprobante k = base;
    caso.cambiar(k);
    try {
      grabar(k);
      ADD_FAILURE() << caso.nombre << " was stored";
    } catch (const ComprobanteRechazado& e) {
      EXPECT_EQ(std::string(e.what()), caso.mensaje) << caso.nombre;
    }
  }

  data::Connection c;
};

TEST_F(ComprobanteContable, ABalancedVoucherIsNumberedAndStoredWithItsDetails) {
  const ComprobanteGrabado g = grabar(pago());
  EXPECT_EQ(g.numero, "57");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "58");
  const std::string id = std::to_string(g.id);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
                  "mov_estado, crea_usuario) FROM movctb_cab_2024 WHERE id = " +
                  id),
            "1|conta|CE|57|2024-03-27|Activo|ana");
  ASSERT_EQ(g.lineas.size(), 3u);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_orden, ':', lmov_cta, ':', lmov_debito, ':', "
                  "lmov_credito) ORDER BY lmov_orden) FROM movctb_det_2024 WHERE mov_id = " +
                  id),
            "1:2205:1000.00:0.00,2:2365:0.00:25.00,3:1110:0.00:975.00");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi) FROM "
                  "movctb_doc_2024 WHERE lmov_id = " +
                  std::to_string(g.lineas[0])),
            "FC|A-17|2024-04-30|2024-03-27");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lbas_base, lbas_por) FROM movctb_bas_2024 WHERE "
                  "lmov_id = " +
                  std::to_string(g.lineas[1])),
            "1000.00|2.500");
  // A cheque of the voucher's own type without a number takes the voucher's.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lbco_tipo, lbco_num, lbco_fec) FROM movctb_bco_2024 "
                  "WHERE lmov_id = " +
                  std::to_string(g.lineas[2])),
            "CE|57|2024-03-27");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_doc_2024"), "1") << "only the lines that carry one";
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT modif_fecha) FROM (SELECT modif_fecha FROM "
                  "movctb_cab_2024 UNION ALL SELECT modif_fecha FROM movctb_det_2024) s"),
            "1");
  // A typed number of a type the system does not number is kept as typed,
  // whatever its value.
  for (const char* numero : {"A-9", "0", "-5"}) {
    Comprobante nota = pago();
    nota.tipo = "NC";
    nota.numerar = false;
    nota.numero = numero;
    nota.lineas[2].banco.reset();
    EXPECT_EQ(grabar(nota).numero, numero);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_tipo = 'NC' AND mov_num = '" +
                    std::string(numero) + "'"),
              "1");
  }
}

TEST_F(ComprobanteContable, ARefusedVoucherLeavesNothingWrittenAndTheCounterAsItWas) {
  c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_abr) VALUES (1, 2024, 1)");
  c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2025, 1)");
  c.execute(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) "
      "VALUES (2, 'CE', '57', '2024-01-01')");  // another company's 57 is no clash
  const Caso casos[] = {
      {"unbalanced", [](Comprobante& k) { k.lineas[2].credito = Decimal::fromString("974.99"); },
       "El comprobante debe tener sumas iguales en Débitos y Créditos"},
      {"blank type", [](Comprobante& k) { k.tipo = "   "; },
       "Debe seleccionar un Comprobante de la lista"},
      {"no lines", [](Comprobante& k) { k.lineas.clear(); },
       "La grilla debe contener al menos un registro"},
      {"type without row", [](Comprobante& k) { k.tipo = "XX"; },
       "El comprobante XX no tiene numeración automática"},
      {"counter at 0", [](Comprobante& k) { k.tipo = "CERO"; },
       "El comprobante CERO no tiene numeración automática"},
      {"locked month", [](Comprobante& k) { k.fecha = 20240415; },
       "El período 2024/04 está bloqueado"},
      {"closed year", [](Comprobante& k) { k.fecha = 20250102; }, "El año 2025 está cerrado"},
      {"impossible day", [](Comprobante& k) { k.fecha = 20230229; },
       "Día fuera del rango permitido"},
      {"year without tables", [](Comprobante& k) { k.fecha = 20300115; },
       "Año Sin Tablas de Movimiento"},
      {"year of five digits", [](Comprobante& k) { k.fecha = 123450101; },
       "Año Sin Tablas de Movimiento"},
      {"negative value",
       [](Comprobante& k) {
         k.lineas[0].debito = Decimal::fromString("-1000.00");
         k.lineas[2].credito = Decimal::fromString("-1025.00");
       },
       "La línea 1 tiene un valor negativo"},
      {"zero voucher",
       [](Comprobante& k) {
         for (auto& l : k.lineas) l.debito = l.credito = Decimal();
       },
       "El comprobante no tiene valores en Débitos ni en Créditos"},
      {"third party of 15 digits", [](Comprobante& k) { k.tercero = 100000000000000; },
       "El tercero del comprobante está fuera del rango permitido"},
      {"line's third party of 15 digits",
       [](Comprobante& k) { k.lineas[1].tercero = 100000000000000; },
       "El tercero de la línea 2 está fuera del rango permitido"},
  };
  const long long antes = filas2024();
  for (const Caso& caso : casos) {
    rechazado(pago(), caso);
    EXPECT_EQ(filas2024(), antes) << caso.nombre;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2025"), "0") << caso.nombre;
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "57")
        << caso.nombre;
  }
  // A number the counter gives that is already stored is refused, not doubled.
  // (A header that carries the counter's number moves it on; the counter set
  // back to it, as the voucher-type form may.)
  c.execute(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) "
      "VALUES (1, 'CE', '57', '2024-02-01')");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "58");
  c.execute("UPDATE mae_comprobantes SET com_prox = 57 WHERE com_cod = 'CE'");
  try {
    grabar(pago());
    ADD_FAILURE();
  } catch (const ComprobanteRechazado& e) {
    EXPECT_STREQ(e.what(),
                 "El Tipo y Número de comprobante ya existe en el año de proceso con fecha "
                 "2024/02/01");
  }
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "57");
}

// A voucher posted as its source left it (sinLineas): with no lines its
// header alone, lines of no value as they stand; it must still balance.
TEST_F(ComprobanteContable, AVoucherAsItsSourceLeftItIsStoredWithoutLinesOrValues) {
  struct Asiento {
    const char* nombre;
    void (*cambiar)(Comprobante&);
    const char* lineas;  // stored
  };
  const Asiento casos[] = {
      {"no lines", [](Comprobante& k) { k.lineas.clear(); }, "0"},
      {"lines of no value",
       [](Comprobante& k) {
         for (auto& l : k.lineas) l.debito = l.credito = Decimal();
       },
       "3"},
  };
  Comprobante base = pago();
  base.sinLineas = true;
  for (const Asiento& caso : casos) {
    Comprobante k = base;
    caso.cambiar(k);
    const ComprobanteGrabado g = grabar(k);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE id = " + std::to_string(g.id)), "1")
        << caso.nombre;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE mov_id = " + std::to_string(g.id)),
              caso.lineas)
        << caso.nombre;
  }
  rechazado(base, {"unbalanced",
                   [](Comprobante& k) { k.lineas[2].credito = Decimal::fromString("974.99"); },
                   "El comprobante debe tener sumas iguales en Débitos y Créditos"});
}

// Each line posts to a movement account of the chart of the voucher's own
// year and company, matched on the chart's twenty digits: a refusal names the
// account and the first line that carries it, and writes nothing.
TEST_F(ComprobanteContable, AnAccountOutsideTheYearsChartIsRefusedByItsLine) {
  const Caso casos[] = {
      {"account in no chart", [](Comprobante& k) { k.lineas[2].cuenta = "9999"; },
       "La cuenta 9999 de la línea 3 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"major account 'May'", [](Comprobante& k) { k.lineas[0].cuenta = "22"; },
       "La cuenta 22 de la línea 1 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"major account 'M'",
       [](Comprobante& k) {
         k.lineas[1].cuenta = "2408";
         k.lineas[2].cuenta = "2408";
       },
       "La cuenta 2408 de la línea 2 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"account of another year's chart only", [](Comprobante& k) { k.lineas[1].cuenta = "1305"; },
       "La cuenta 1305 de la línea 2 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"account of another company's chart", [](Comprobante& k) { k.lineas[2].cuenta = "1120"; },
       "La cuenta 1120 de la línea 3 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"account longer than the chart's",
       [](Comprobante& k) { k.lineas[2].cuenta += "00000000000000000"; },
       "La cuenta 111000000000000000000 de la línea 3 no es una cuenta de movimiento del plan de "
       "cuentas de 2024"},
      {"blank account", [](Comprobante& k) { k.lineas[2].cuenta = "  "; },
       "La línea 3 no tiene cuenta"},
      {"year without a chart",
       [](Comprobante& k) {
         k.empresa = 3;
         k.tipo = "NC";
         k.numerar = false;
         k.numero = "1";
       },
       "No existe el plan de cuentas de 2024"},
  };
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
      "VALUES (3, 'NC', 'NOTA', 1, 'M')");
  for (const Caso& caso : casos) {
    rechazado(pago(), caso);
    EXPECT_EQ(filas2024(), 0) << caso.nombre;
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "57")
        << caso.nombre;
  }
  // Padded, or as the chart keys it; in 2025 the account of 2025's own chart.
  Comprobante k = pago();
  k.lineas[0].cuenta = "2205  ";
  k.lineas[1].cuenta = "23650000000000000000";
  EXPECT_EQ(grabar(k).numero, "57");
  k = pago();
  k.fecha = 20250110;
  k.lineas[0].cuenta = "1305";
  EXPECT_EQ(grabar(k).numero, "58");
}

// A stored line kept as it was loaded goes back even when its account left
// the chart since; changing its value or account, or adding a line on such
// an account, is refused.
TEST_F(ComprobanteContable, AStoredLineWhoseAccountLeftTheChartSavesBackOnlyAsItWas) {
  const ComprobanteGrabado g = grabar(pago());
  c.execute("DELETE FROM mae_puc WHERE puc_ano = 2024 AND puc_cod = RPAD('2365', 20, '0')");
  Comprobante k = pago();
  k.id = g.id;
  k.fechaOriginal = k.fecha;
  k.numero = g.numero;
  for (std::size_t i = 0; i < 3; ++i) k.lineas[i].id = g.lineas[i];
  k.concepto = "Revisado";
  grabar(k);
  EXPECT_EQ(valor("SELECT mov_concepto FROM movctb_cab_2024"), "Revisado");

  const Caso casos[] = {
      {"its value changed",
       [](Comprobante& k) {
         k.lineas[1].credito = Decimal::fromString("30.00");
         k.lineas[2].credito = Decimal::fromString("970.00");
       },
       "La cuenta 2365 de la línea 2 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"a new line on it",
       [](Comprobante& k) {
         k.lineas[2].credito = Decimal::fromString("970.00");
         k.lineas.insert(k.lineas.begin() + 1, linea("2365", 0, "0", "5.00"));
       },
       "La cuenta 2365 de la línea 2 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"another stored line moved to it", [](Comprobante& k) { k.lineas[0].cuenta = "2365"; },
       "La cuenta 2365 de la línea 1 no es una cuenta de movimiento del plan de cuentas de 2024"},
      {"posted again from its source, every line checked",
       [](Comprobante& k) { k.todasAlPlan = true; },
       "La cuenta 2365 de la línea 2 no es una cuenta de movimiento del plan de cuentas de 2024"},
  };
  const auto lineas = [this] {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(lmov_cta, ':', lmov_debito, ':', lmov_credito) ORDER BY "
        "lmov_orden) FROM movctb_det_2024");
  };
  const std::string antes = lineas();
  for (const Caso& caso : casos) {
    rechazado(k, caso);
    EXPECT_EQ(lineas(), antes) << caso.nombre;
  }
}

// A stored line given back as it is stored, to the byte, is not written
// again: it keeps its stamps and the totals their figures; a line that
// differs in anything, a trailing blank or its place, is rewritten.
TEST_F(ComprobanteContable, ALineGivenBackAsStoredIsNotWrittenAgain) {
  const ComprobanteGrabado g = grabar(pago());
  c.execute(
      "UPDATE movctb_det_2024 SET modif_fecha = '2024-03-27 08:00:00', modif_usuario = 'ana'");
  const auto totales = [this] {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(cuenta, ':', debito, ':', credito, ':', lineas) ORDER BY "
        "cuenta) FROM movctb_totmes_2024 WHERE mov_tipo = 'CE'");
  };
  const std::string antes = totales();
  Comprobante k = pago();
  k.id = g.id;
  k.fechaOriginal = k.fecha;
  k.numero = g.numero;
  k.usuario = "luis";
  for (std::size_t i = 0; i < 3; ++i) k.lineas[i].id = g.lineas[i];
  k.lineas[0].concepto += " ";
  k.lineas[2].orden = 7;
  const ComprobanteGrabado h = grabar(k);
  EXPECT_EQ(h.lineas, g.lineas);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_orden, ':', CONCAT('[', lmov_concepto, ']'), "
                  "':', modif_usuario, ':', modif_fecha = '2024-03-27 08:00:00') ORDER BY lmov_id) "
                  "FROM movctb_det_2024"),
            "1:[Pago factura ]:luis:0,2:[]:ana:1,7:[]:luis:0");
  EXPECT_EQ(totales(), antes);
  // Its detail rows as given: the withholding's base kept, the invoice kept.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_bas_2024"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_doc_2024"), "1");
}

// What does not fit the movement tables is refused with the capture's name
// of the field, never cut to fit: nothing is stored, the counter is not moved.
TEST_F(ComprobanteContable, AValueThatDoesNotFitItsFieldIsRefusedNotCut) {
  const Caso casos[] = {
      {"10^15",
       [](Comprobante& k) {
         k.lineas[0].debito = Decimal::fromString("1000000000000000");
         k.lineas[2].credito = Decimal::fromString("999999999999975");
       },
       "El valor del campo \"Débito\" está fuera del rango permitido"},
      {"10^20",
       [](Comprobante& k) {
         k.lineas[0].debito = Decimal::fromString("100000000000000000000");
         k.lineas[2].credito = Decimal::fromString("99999999999999999975");
       },
       "El valor del campo \"Débito\" está fuera del rango permitido"},
      {"a concept of 10,000 characters",
       [](Comprobante& k) { k.concepto = std::string(10000, 'x'); },
       "El texto del campo \"Concepto\" es más largo de lo que admite"},
      {"a line's concept of 101 characters",
       [](Comprobante& k) { k.lineas[1].concepto = std::string(101, 'x'); },
       "El texto del campo \"Concepto de la línea\" es más largo de lo que admite"},
      {"invalid UTF-8",
       [](Comprobante& k) {
         k.concepto =
             "AN\xD1"
             "A";
       },
       "El texto del campo \"Concepto\" tiene caracteres no válidos"},
      {"a withholding rate of 1000 %",
       [](Comprobante& k) { k.lineas[1].base->porcentaje = Decimal::fromString("1000"); },
       "El valor del campo \"Porcentaje de retención\" está fuera del rango permitido"},
  };
  for (const Caso& caso : casos) {
    rechazado(pago(), caso);
    EXPECT_EQ(filas2024(), 0) << caso.nombre;
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "57")
        << caso.nombre;
  }
  // The largest value that fits is stored as given.
  Comprobante k = pago();
  k.lineas[0].debito = Decimal::fromString("99999999999999.99");
  k.lineas[2].credito = Decimal::fromString("99999999999974.99");
  grabar(k);
  EXPECT_EQ(valor("SELECT MAX(lmov_debito) FROM movctb_det_2024"), "99999999999999.99");
  // More decimals than the column keeps are rounded half away from zero to
  // its scale, as the document kernel and the program's own writes round
  // them: half a cent is a cent, and the rounded lines still balance.
  k = pago();
  k.lineas[0].debito = Decimal::fromString("1000.005");
  k.lineas[2].credito = Decimal::fromString("975.005");
  const ComprobanteGrabado g = grabar(k);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_debito, '/', lmov_credito) ORDER BY lmov_id) "
                  "FROM movctb_det_2024 WHERE mov_id = " +
                  std::to_string(g.id)),
            "1000.01/0.00,0.00/25.00,0.00/975.01");
}

// The opening balances and the year-end closing may come to nothing; a typed
// number of the type's own form is kept as it stands.
TEST_F(ComprobanteContable, AZeroVoucherOfTheOpeningOrClosingAndATypedNumberAreStored) {
  c.execute("UPDATE mae_comprobantes SET com_ctb_mov = 'S' WHERE com_cod = 'NC'");
  Comprobante k = pago();
  k.tipo = "NC";
  k.numerar = false;
  k.numero = "A-0";
  for (auto& l : k.lineas) l.debito = l.credito = Decimal();
  EXPECT_EQ(grabar(k).numero, "A-0");
  k.numero = "000012";
  k.lineas = pago().lineas;
  EXPECT_EQ(grabar(k).numero, "000012");
}

TEST_F(ComprobanteContable, AFailureHalfWayLeavesNothing) {
  c.execute(
      "CREATE TRIGGER tr_falla BEFORE INSERT ON movctb_bco_2024 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
  EXPECT_THROW(grabar(pago()), data::DbError);
  c.execute("DROP TRIGGER tr_falla");
  EXPECT_EQ(filas2024(), 0);
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "57");
  EXPECT_EQ(grabar(pago()).numero, "57") << "the number was given back";
}

TEST_F(ComprobanteContable, AChangeRewritesTheStoredVoucherInItsYear) {
  Comprobante original = pago();
  original.lineas[0].beneficiario = 900111222;
  const ComprobanteGrabado g = grabar(original);
  c.execute("UPDATE movctb_cab_2024 SET crea_fecha = '2024-03-27 08:00:00'");
  c.execute("UPDATE movctb_det_2024 SET crea_fecha = '2024-03-27 08:00:00'");
  Comprobante k = pago();
  k.id = g.id;
  k.fechaOriginal = 20240327;
  k.fecha = 20240328;
  k.numero = g.numero;
  k.usuario = "luis";
  for (std::size_t i = 0; i < 3; ++i) k.lineas[i].id = g.lineas[i];
  // The withholding is taken out and the payable loses its invoice; the bank
  // line is paid by two cheques, the second one new.
  k.quitadas = {g.lineas[1]};
  k.lineas.erase(k.lineas.begin() + 1);
  k.lineas[0].documento.reset();
  k.lineas[0].debito = Decimal::fromString("975.00");
  k.lineas[1].credito = Decimal::fromString("900.00");
  LineaComprobante otro = linea("1110", 0, "0", "75.00");
  otro.banco = DatosBanco{"CH", "881", 20240329, ""};
  otro.beneficiario = 800555666;
  k.lineas.push_back(otro);
  const ComprobanteGrabado h = grabar(k);
  EXPECT_EQ(h.id, g.id);
  EXPECT_EQ(h.numero, "57");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CE'"), "58");
  const std::string id = std::to_string(g.id);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_fec, crea_usuario, crea_fecha, modif_usuario) FROM "
                  "movctb_cab_2024 WHERE id = " +
                  id),
            "2024-03-28|ana|2024-03-27 08:00:00|luis");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_id = " + std::to_string(g.lineas[0]) +
                  ", ':', lmov_cta, ':', lmov_debito + lmov_credito, ':', crea_usuario) "
                  "ORDER BY lmov_orden) FROM movctb_det_2024"),
            "1:2205:975.00:ana,0:1110:900.00:ana,0:1110:75.00:luis");
  // A stored line rewritten without a beneficiary keeps its own.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_beneficiario ORDER BY lmov_orden) FROM "
                  "movctb_det_2024"),
            "900111222,0,800555666");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_doc_2024"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_bas_2024"), "0");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lbco_num ORDER BY lmov_id) FROM movctb_bco_2024"), "57,881");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE crea_fecha = '2024-03-27 08:00:00'"),
            "2");

  // The stored date's period is checked too, and the year cannot change.
  c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)");
  k.lineas.pop_back();
  k.lineas[1].credito = Decimal::fromString("975.00");
  k.fecha = 20240402;
  k.fechaOriginal = 20240328;
  k.quitadas.clear();
  EXPECT_THROW(grabar(k), ComprobanteRechazado);
  k.fecha = 20250102;
  EXPECT_THROW(grabar(k), ComprobanteRechazado);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024"), "3");
  k.fecha = 20240402;
  k.id = 999999;
  c.execute("DELETE FROM movctb_bloqueo");
  try {
    grabar(k);
    ADD_FAILURE();
  } catch (const ComprobanteRechazado& e) {
    EXPECT_STREQ(e.what(), "No existe el comprobante que se está modificando");
  }
}

TEST_F(ComprobanteContable, LinesSharingAnOrderKeepItAndTheirRowsHangOnTheirOwnLine) {
  // A connection that still holds the lines' table of an earlier form of the
  // save gets it made again.
  c.execute("CREATE TEMPORARY TABLE tt_kernel_lineas (orden INT PRIMARY KEY, id INT)");
  Comprobante k = pago();
  for (LineaComprobante& l : k.lineas) l.orden = 4;
  k.lineas[2].orden.reset();
  const ComprobanteGrabado g = grabar(k);
  ASSERT_EQ(g.lineas.size(), 3u);
  const auto cuentaDe = [&](std::uint32_t lmov) {
    return valor("SELECT CONCAT(lmov_orden, ':', lmov_cta) FROM movctb_det_2024 WHERE lmov_id = " +
                 std::to_string(lmov));
  };
  EXPECT_EQ(cuentaDe(g.lineas[0]), "4:2205");
  EXPECT_EQ(cuentaDe(g.lineas[1]), "4:2365");
  EXPECT_EQ(cuentaDe(g.lineas[2]), "3:1110") << "a line without an order takes its place";
  const auto filas = [&](const char* tabla, const char* campo) {
    return valor(std::string("SELECT GROUP_CONCAT(CONCAT(d.lmov_cta, '=', x.") + campo +
                 ") ORDER BY d.lmov_id) FROM " + tabla +
                 " x JOIN movctb_det_2024 d ON d.lmov_id = x.lmov_id");
  };
  EXPECT_EQ(filas("movctb_doc_2024", "ldoc_num"), "2205=A-17");
  EXPECT_EQ(filas("movctb_bas_2024", "lbas_base"), "2365=1000.00");
  EXPECT_EQ(filas("movctb_bco_2024", "lbco_num"), "1110=57");

  // A change: the stored lines take another shared order and a new line of
  // that order, with its own invoice, goes first.
  Comprobante m = k;
  m.id = g.id;
  m.fechaOriginal = m.fecha;
  m.numero = g.numero;
  for (std::size_t i = 0; i < 3; ++i) {
    m.lineas[i].id = g.lineas[i];
    m.lineas[i].orden = 7;
  }
  m.lineas[2].credito = Decimal::fromString("985.00");
  LineaComprobante nueva = linea("2205", 800197268, "10.00", "0");
  nueva.documento = DocumentoControl{"FC", "A-18", 20240430};
  nueva.orden = 7;
  m.lineas.insert(m.lineas.begin(), nueva);
  const ComprobanteGrabado h = grabar(m);
  ASSERT_EQ(h.lineas.size(), 4u);
  EXPECT_EQ(std::vector<std::uint32_t>(h.lineas.begin() + 1, h.lineas.end()), g.lineas);
  EXPECT_EQ(cuentaDe(h.lineas[0]), "7:2205");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_orden ORDER BY lmov_id) FROM movctb_det_2024"),
            "7,7,7,7");
  EXPECT_EQ(filas("movctb_doc_2024", "ldoc_num"), "2205=A-17,2205=A-18");
  EXPECT_EQ(
      valor("SELECT ldoc_num FROM movctb_doc_2024 WHERE lmov_id = " + std::to_string(h.lineas[0])),
      "A-18");
  EXPECT_EQ(filas("movctb_bas_2024", "lbas_base"), "2365=1000.00");
  EXPECT_EQ(filas("movctb_bco_2024", "lbco_num"), "1110=57");
}

TEST_F(ComprobanteContable, TwoSessionsNumberingOneTypeGetDistinctNumbersWithoutGaps) {
  constexpr int kPorSesion = 15;
  std::vector<std::string> numeros[2];
  std::vector<std::thread> sesiones;
  for (auto& mios : numeros)
    sesiones.emplace_back([&mios] {
      data::Connection propia(connectionText());
      for (int i = 0; i < kPorSesion; ++i) {
        ComprobanteGrabado g;
        data::runUnitOfWork(propia,
                            [&](data::Transaction& tx) { g = grabarComprobante(tx, pago()); });
        mios.push_back(g.numero);
      }
    });
  for (auto& s : sesiones) s.join();
  std::set<int> todos;
  for (const auto& mios : numeros)
    for (const std::string& n : mios) todos.insert(std::stoi(n));
  ASSERT_EQ(todos.size(), 2u * kPorSesion);
  EXPECT_EQ(*todos.begin(), 57);
  EXPECT_EQ(*todos.rbegin(), 57 + 2 * kPorSesion - 1);
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT mov_num) FROM movctb_cab_2024"),
            std::to_string(2 * kPorSesion));
}

// Sixteen writers save 200 vouchers each through the program's own save
// while their connections are killed under them, at any point of a save,
// the COMMIT's answer included (some of them on purpose there): every save told done is stored once
// and whole (its lines, document, base and bank rows, a number of its own), and none told failed is
// stored at all. Each save is marked by its origin id.
TEST_F(ComprobanteContable, WritersKilledMidSaveLoseDoubleAndHalfWriteNothing) {
  constexpr int kEscritores = 16, kPorEscritor = 200;
  const char* tipos[] = {"CE", "L1", "L2", "L3"};
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox, "
      "com_ctb_mov) VALUES (1, 'L1', 'CARGA 1', 1, 1, 1, 'M'), (1, 'L2', 'CARGA 2', 1, 1, 1, 'M'), "
      "(1, 'L3', 'CARGA 3', 1, 1, 1, 'M')");
  std::atomic<std::uint64_t> hilos[kEscritores] = {};
  std::atomic<int> vivos = kEscritores;
  std::vector<std::vector<int>> hechas(kEscritores), fallidas(kEscritores);
  std::vector<std::thread> escritores;
  for (int k = 0; k < kEscritores; ++k)
    escritores.emplace_back([&, k] {
      data::Connection propia(connectionText());
      for (int i = 0; i < kPorEscritor; ++i) {
        if (!propia.isOpen()) propia.open(connectionText());
        hilos[k] = propia.threadId();
        Comprobante v = pago();
        v.tipo = tipos[k % 4];
        v.origenId = static_cast<std::uint64_t>(k * 1000 + i + 1);
        // Besides the random kills, every 25th save loses its COMMIT's answer
        // (made, the connection gone before it came) or its connection just
        // before the COMMIT goes out, so both ends of a lost commit are met.
        if (i % 25 == 12) data::loseNextCommitAnswer();
        if (i % 25 == 24)
          data::beforeNextCommit([&] {
            data::Connection otra(connectionText());
            otra.execute("KILL CONNECTION ?", {propia.threadId()});
          });
        try {
          data::runUnitOfWork(propia, [&](data::Transaction& tx) { grabarComprobante(tx, v); });
          hechas[k].push_back(static_cast<int>(v.origenId));
        } catch (const data::DbError&) {
          fallidas[k].push_back(static_cast<int>(v.origenId));
        }
      }
      --vivos;
    });
  int muertes = 0;
  {
    data::Connection verdugo(connectionText());
    std::mt19937 azar(193);
    while (vivos > 0) {
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<>(5, 60)(azar)));
      const std::uint64_t id = hilos[std::uniform_int_distribution<>(0, kEscritores - 1)(azar)];
      try {
        verdugo.execute("KILL CONNECTION ?", {id});
        ++muertes;
      } catch (const data::DbError&) {  // the writer had moved to a new connection
      }
    }
  }
  for (auto& e : escritores) e.join();
  // What each marked save left: headers, lines, detail rows, numbers.
  std::map<int, std::string> guardadas;
  {
    data::Recordset rs(c,
                       "SELECT k.mov_origen_id, COUNT(*), SUM(k.lineas), SUM(k.filas) FROM "
                       "(SELECT m.mov_origen_id, "
                       "(SELECT COUNT(*) FROM movctb_det_2024 d WHERE d.mov_id = m.id) AS lineas, "
                       "(SELECT COUNT(*) FROM movctb_doc_2024 d WHERE d.mov_id = m.id) + "
                       "(SELECT COUNT(*) FROM movctb_bas_2024 d WHERE d.mov_id = m.id) + "
                       "(SELECT COUNT(*) FROM movctb_bco_2024 d WHERE d.mov_id = m.id) AS filas "
                       "FROM movctb_cab_2024 m) k GROUP BY k.mov_origen_id");
    for (; !rs.eof(); rs.moveNext())
      guardadas[static_cast<int>(rs.field(std::size_t{0}).int64())] =
          rs.field(std::size_t{1}).str() + " " + rs.field(std::size_t{2}).str() + " " +
          rs.field(std::size_t{3}).str();
  }
  std::size_t dichas = 0, noDichas = 0;
  for (int k = 0; k < kEscritores; ++k) {
    for (int m : hechas[k]) EXPECT_EQ(guardadas[m], "1 3 3") << "told saved: " << m;
    for (int m : fallidas[k]) EXPECT_EQ(guardadas.count(m), 0u) << "told not saved: " << m;
    dichas += hechas[k].size();
    noDichas += fallidas[k].size();
  }
  EXPECT_EQ(guardadas.size(), dichas) << "a save stored that nobody was told of";
  EXPECT_EQ(valor("SELECT COUNT(*) - COUNT(DISTINCT mov_tipo, mov_num) FROM movctb_cab_2024"), "0");
  std::printf("%zu guardadas, %zu no guardadas, %d conexiones cortadas\n", dichas, noDichas,
              muertes);
  // A connection killed while the server was opening a table and reading its
  // triggers can leave that table's triggers marked unreadable for every later
  // statement ("Unknown trigger has an error in its body") until the table is
  // opened anew: the kills are this case's, so is putting the tables back.
  c.execute("FLUSH TABLES");
  EXPECT_GT(muertes, 0);
}

TEST_F(ComprobanteContable, APeriodIsOpenUnlessItsMonthIsLockedOrItsYearClosed) {
  c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_dic) VALUES (1, 2024, 1)");
  c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2023, 1)");
  EXPECT_EQ(periodoContable(c, 1, 20241231), Periodo::MesBloqueado);
  EXPECT_EQ(periodoContable(c, 1, 20240101), Periodo::Abierto);
  EXPECT_EQ(periodoContable(c, 1, 20230615), Periodo::AnoCerrado);
  EXPECT_EQ(periodoContable(c, 1, 20220615), Periodo::Abierto);
  EXPECT_EQ(periodoContable(c, 2, 20241231), Periodo::Abierto);

  // While a save that asked holds its transaction, the month cannot be locked.
  data::Transaction tx(c);
  EXPECT_EQ(periodoContable(c, 1, 20240101), Periodo::Abierto);
  data::Connection utilidad(connectionText());
  utilidad.execute("SET SESSION innodb_lock_wait_timeout = 1");
  try {
    utilidad.execute("UPDATE movctb_bloqueo SET blq_ene = 1 WHERE empresa = 1 AND blq_ano = 2024");
    ADD_FAILURE() << "the lock row was changed under the save";
  } catch (const data::DbError& e) {
    EXPECT_EQ(e.number(), data::kErrorLockWaitTimeout);
  }
  tx.commit();
  EXPECT_EQ(utilidad.execute(
                "UPDATE movctb_bloqueo SET blq_ene = 1 WHERE empresa = 1 AND blq_ano = 2024"),
            1u);
}

// A document's vouchers are found by their origin link; the browser's own
// vouchers by their id. Each key takes its voucher and no other.
TEST_F(ComprobanteContable, AVoucherIsVoidedAndDeletedByItsOriginOrItsId) {
  const auto de = [](const char* origen, std::uint64_t origenId) {
    Comprobante k = pago();
    k.origen = origen;
    k.origenId = origenId;
    return k;
  };
  struct Caso {
    const char* nombre;
    ComprobantePosteado clave;  // id 1: the first voucher's own id
    int cual;                   // index of the voucher it names
  };
  const auto clave = [](const char* origen, std::uint64_t origenId, const char* tipo = "",
                        const char* numero = "") {
    ComprobantePosteado k;
    k.empresa = 1;
    k.ano = 2024;
    k.origen = origen;
    k.origenId = origenId;
    k.tipo = tipo;
    k.numero = numero;
    return k;
  };
  const Caso casos[] = {
      {"origin and origin id", clave("ven", 10), 0},
      {"the same origin id of another module", clave("cpr", 10), 1},
      {"origin id, type and number", clave("", 11, "CE", "59"), 2},
      {"its own id", {}, 3},
  };
  for (bool borrar : {false, true}) {
    for (const char* t : {"movctb_doc_2024", "movctb_bas_2024", "movctb_bco_2024",
                          "movctb_det_2024", "movctb_cab_2024"})
      c.execute(std::string("DELETE FROM ") + t);
    c.execute("UPDATE mae_comprobantes SET com_prox = 57 WHERE com_cod = 'CE'");
    std::vector<ComprobanteGrabado> g{grabar(de("ven", 10)), grabar(de("cpr", 10)),
                                      grabar(de("ven", 11)), grabar(de("tes", 0))};
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(mov_origen, ':', mov_origen_id) ORDER BY id) "
                    "FROM movctb_cab_2024"),
              "ven:10,cpr:10,ven:11,tes:0");
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(caso.nombre) + (borrar ? " (delete)" : " (void)"));
      ComprobantePosteado k = caso.clave;
      if (k.empresa == 0) {
        k.empresa = 1;
        k.ano = 2024;
        k.id = g[caso.cual].id;
      }
      std::size_t n = 0;
      data::runUnitOfWork(c, [&](data::Transaction& tx) {
        n = borrar ? borrarComprobante(tx, k) : anularComprobante(tx, k, "luis");
      });
      EXPECT_EQ(n, 1u);
      const std::string id = std::to_string(g[caso.cual].id);
      if (borrar) {
        EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE id = " + id), "0");
        for (const char* t :
             {"movctb_det_2024", "movctb_doc_2024", "movctb_bas_2024", "movctb_bco_2024"})
          EXPECT_EQ(valor(std::string("SELECT COUNT(*) FROM ") + t + " WHERE mov_id = " + id), "0")
              << t;
      } else {
        EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_estado, modif_usuario) FROM movctb_cab_2024 "
                        "WHERE id = " +
                        id),
                  "Anulado|luis");
      }
    }
    // Every voucher was named once, so none is left untouched.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_estado = 'Activo'"), "0");
  }
  // Another company's voucher, a voucher of no key, or a key naming nothing.
  ComprobantePosteado otra = clave("ven", 10);
  otra.empresa = 2;
  data::runUnitOfWork(c, [&](data::Transaction& tx) {
    EXPECT_EQ(anularComprobante(tx, otra, "luis"), 0u);
    EXPECT_THROW(borrarComprobante(tx, clave("ven", 0)), std::invalid_argument);
  });
}

// The period's refusal is told apart, so a document can word it its own way;
// a voucher of a month locked after it was posted is neither voided nor
// deleted, and stays as it was.
TEST_F(ComprobanteContable, ALockedPeriodIsRefusedAsSuch) {
  const ComprobanteGrabado g = grabar(pago());
  c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)");
  EXPECT_THROW(grabar(pago()), PeriodoCerrado);
  const ComprobantePosteado k{1, 2024, g.id, {}, 0, {}, {}};
  for (bool borrar : {false, true}) {
    SCOPED_TRACE(borrar ? "delete" : "void");
    EXPECT_THROW(data::runUnitOfWork(c,
                                     [&](data::Transaction& tx) {
                                       if (borrar)
                                         borrarComprobante(tx, k);
                                       else
                                         anularComprobante(tx, k, "luis");
                                     }),
                 PeriodoCerrado);
    EXPECT_EQ(
        valor("SELECT CONCAT(mov_estado, ' ', (SELECT COUNT(*) FROM movctb_det_2024 WHERE "
              "mov_id = " +
              std::to_string(g.id) + ")) FROM movctb_cab_2024 WHERE id = " + std::to_string(g.id)),
        "Activo " + std::to_string(pago().lineas.size()));
  }
}

}  // namespace
}  // namespace teskal::common
