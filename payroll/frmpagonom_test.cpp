// The payment posting of a settlement: its lists, its one voucher of origin
// "nompg", the refusals that leave the ledger as it was, and two users at once.
#include "payroll/frmpagonom.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "payroll/pagos_nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmPagoNomTest : public PagosNominaTest {
 protected:
  std::shared_ptr<Form> abrir(int cab) {
    linkageLiquidacion().liquidacion = cab;
    linkageLiquidacion().ano = 2024;
    auto r = h.open("FRMPAGONOM", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::shared_ptr<Form> elegido(int cab) {
    auto f = abrir(cab);
    hl::choose(*f, "CboTipo", "COMPROBANTE DE EGRESO");
    hl::choose(*f, "CboBanco", "BANCO ANDINO");
    return f;
  }
  std::string pago(int cab) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(d.lmov_cta, ':', d.lmov_ter, ':', ROUND(d.lmov_debito), ':', "
        "ROUND(d.lmov_credito)) ORDER BY d.lmov_orden SEPARATOR ' ') FROM movctb_cab_2024 c JOIN "
        "movctb_det_2024 d ON d.mov_id = c.id WHERE c.mov_origen = 'nompg' AND "
        "c.mov_origen_id = " +
        std::to_string(cab));
  }
  std::string pagos() {
    return valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_origen = 'nompg'");
  }
};

TEST_F(FrmPagoNomTest, ListasDeEgresosYCuentasDelAno) {
  // Made last, first by name and last by code: the list follows neither,
  // also where the year's accounts are few beside another year's, and the
  // server would rather read them through an index by code or by name.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_tipo_banco) VALUES "
      "(1, 2024, RPAD('111020', 20, '0'), 'AAA BANCO', 1)");
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) SELECT 1, 2022, "
      "RPAD(5100 + seq, 20, '0'), CONCAT('GASTO ', seq) FROM seq_1_to_2000");
  root().execute("ANALYZE TABLE mae_puc");
  auto f = abrir(101);
  EXPECT_EQ(f->caption(), "Contabilizar Pago de Nómina");
  // Its menu bar holds no item.
  EXPECT_EQ(f->control("CfMenu1").kind(), forms::Kind::MenuBar);
  EXPECT_TRUE(f->childrenOf(&f->control("CfMenu1")).empty());
  const auto& tipo = f->combo("CboTipo");
  ASSERT_EQ(tipo.listCount(), 1);  // only the disbursement type
  EXPECT_EQ(tipo.list(0), "COMPROBANTE DE EGRESO");
  const auto& banco = f->combo("CboBanco");
  ASSERT_EQ(banco.listCount(), 3);  // 2024's banks and cash, not 2023's bank
  // By name, in the order the accounts were made; the code travels apart.
  EXPECT_EQ((std::vector<std::string>{banco.list(0), banco.list(1), banco.list(2)}),
            (std::vector<std::string>{"BANCO ANDINO", "CAJA GENERAL", "AAA BANCO"}));
  EXPECT_EQ(tipo.listIndex(), -1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Seleccione el tipo de comprobante del egreso");
  EXPECT_EQ(pagos(), "0");
}

TEST_F(FrmPagoNomTest, UnComprobanteCuadradoPorLiquidacion) {
  auto f = elegido(101);
  h.pointers.clear();
  hl::click(*f, "CMD-SALVAR");
  // The posting sets no pointer of its own.
  EXPECT_TRUE(h.pointers.empty()) << h.pointers.front();
  EXPECT_EQ(h.messages.back().text, "Se ha generado el comprobante CE    No. 1");
  EXPECT_EQ(h.messages.back().title, "TeskalERP - Valida Proceso");
  // Each net debited where the settlement's posting credits it: centre 10's
  // own account for ANA, the concept's for BETO.
  EXPECT_EQ(pago(101),
            "250510:1001:1358000:0 111005:1001:0:1358000 250505:1002:11960000:0 "
            "111005:1002:0:11960000");
  EXPECT_EQ(valor("SELECT CONCAT(mov_tipo, ' ', mov_fec, ' ', SUM(d.lmov_debito) - "
                  "SUM(d.lmov_credito)) FROM movctb_cab_2024 c JOIN movctb_det_2024 d ON "
                  "d.mov_id = c.id WHERE c.mov_origen = 'nompg' GROUP BY c.id"),
            "CE 2024-03-31 0.00");
  // Again, BETO's net changed: one voucher still, ANA's two lines kept as
  // stored (their ids and stamps), BETO's written again; the month's totals
  // follow the lines.
  const auto lineas = [this] {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(d.lmov_id, ':', d.modif_usuario) ORDER BY d.lmov_orden "
        "SEPARATOR ' ') FROM movctb_det_2024 d JOIN movctb_cab_2024 c ON c.id = d.mov_id "
        "WHERE c.mov_origen = 'nompg'");
  };
  root().execute("UPDATE movctb_det_2024 SET modif_usuario = 'antes'");
  const std::string antes = lineas();
  root().execute(
      "UPDATE nom_liqempl_det SET det_valtot = det_valtot + 1000 WHERE cab_id = 101 AND "
      "det_nitempl = 1002 AND IFNULL(det_tmov, 'T') = 'T' ORDER BY det_id LIMIT 1");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(pagos(), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_origen = 'nomin'"), "1");
  EXPECT_EQ(pago(101),
            "250510:1001:1358000:0 111005:1001:0:1358000 250505:1002:11961000:0 "
            "111005:1002:0:11961000");
  const std::string despues = lineas();
  EXPECT_EQ(despues.substr(0, despues.find(' ', despues.find(' ') + 1)),
            antes.substr(0, antes.find(' ', antes.find(' ') + 1)));
  EXPECT_EQ(despues.find("antes", despues.find(' ', despues.find(' ') + 1)), std::string::npos)
      << despues;
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(cuenta, ':', debito, ':', credito, ':', lineas) "
                  "ORDER BY cuenta) FROM movctb_totmes_2024 WHERE mov_tipo = 'CE'"),
            valor("SELECT GROUP_CONCAT(CONCAT(cuenta, ':', debito, ':', credito, ':', lineas) "
                  "ORDER BY cuenta) FROM (SELECT d.lmov_cta AS cuenta, SUM(d.lmov_debito) AS "
                  "debito, SUM(d.lmov_credito) AS credito, COUNT(*) AS lineas FROM "
                  "movctb_det_2024 d JOIN movctb_cab_2024 c ON c.id = d.mov_id WHERE "
                  "c.mov_tipo = 'CE' GROUP BY d.lmov_cta) s"));
}

TEST_F(FrmPagoNomTest, ElConceptoDeLaLineaSeCortaPorLetras) {
  // The line's concept holds 60 characters: the 60th byte falls inside the Ñ.
  const std::string nombre = std::string(46, 'A') + "ÑEZ";
  root().execute("UPDATE mae_terceros SET TER_NOMBRE = ? WHERE TER_NIT = 1001", {nombre});
  auto f = elegido(101);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Se ha generado el comprobante CE    No. 1");
  EXPECT_EQ(valor("SELECT d.lmov_concepto FROM movctb_cab_2024 c JOIN movctb_det_2024 d ON "
                  "d.mov_id = c.id WHERE c.mov_origen = 'nompg' AND d.lmov_ter = 1001 LIMIT 1"),
            "Pago nómina " + std::string(46, 'A') + "ÑE");
}

TEST_F(FrmPagoNomTest, RechazosNoDejanComprobante) {
  struct Caso {
    const char* nombre;
    int cab;
    const char* preparar;
    const char* deshacer;
    const char* mensaje;
  };
  for (const Caso& c : {
           Caso{"mes bloqueado", 101,
                "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)",
                "DELETE FROM movctb_bloqueo", "El período 2024/03 está bloqueado"},
           Caso{"sin cuenta", 101, "UPDATE nom_mae_conc SET nconc_cta = '' WHERE nconc_cod = 99",
                "UPDATE nom_mae_conc SET nconc_cta = '250505' WHERE nconc_cod = 99",
                "No hay cuenta contable para el concepto 99 NETO A PAGAR del empleado 1002 "
                "BETO GIL"},
           Caso{"sin líneas", 103, "DO 0", "DO 0",
                "La liquidación de nómina seleccionada no tiene valores a pagar"},
           Caso{"cuenta de otro año", 101,
                "UPDATE mae_puc SET puc_ano = 2023 WHERE empresa = 1 AND puc_cod LIKE '111005%'",
                "UPDATE mae_puc SET puc_ano = 2024 WHERE empresa = 1 AND puc_cod LIKE '111005%'",
                "La cuenta 111005 no es una cuenta de bancos o caja de 2024"},
       }) {
    auto f = elegido(c.cab);
    root().execute(c.preparar);
    hl::click(*f, "CMD-SALVAR");
    root().execute(c.deshacer);
    EXPECT_EQ(h.messages.back().text, c.mensaje) << c.nombre;
    EXPECT_EQ(pagos(), "0") << c.nombre;
  }
}

// Two sessions posting one settlement at once post it once: the header's
// lock makes the second wait and then replace the first's voucher.
TEST_F(FrmPagoNomTest, DosUsuariosAlMismoTiempoDejanUnComprobante) {
  std::string fallos[2];
  auto contabilizar = [&](int i) {
    try {
      data::Connection c;
      c.open(conexionAdo().texto.trimmed());
      data::runUnitOfWork(c, [&](data::Transaction& tx) {
        contabilizarPago(tx, 1, 101, "CE", "111005", "u" + std::to_string(i));
      });
    } catch (const std::exception& e) {
      fallos[i] = e.what();
    }
  };
  std::thread a(contabilizar, 0), b(contabilizar, 1);
  a.join();
  b.join();
  EXPECT_EQ(fallos[0], "");
  EXPECT_EQ(fallos[1], "");
  EXPECT_EQ(pagos(), "1");
  EXPECT_EQ(pago(101),
            "250510:1001:1358000:0 111005:1001:0:1358000 250505:1002:11960000:0 "
            "111005:1002:0:11960000");
}

}  // namespace
}  // namespace teskal::payroll
