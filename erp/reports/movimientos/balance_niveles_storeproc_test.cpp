// The report builder's "SP-BALPRU" and the general ledger's balance by level
// read the ledger by one rule set: over the builder's ledger they give the
// same rows, code by code, with and without the closing vouchers.
#include <gtest/gtest.h>

#include <map>

#include "erp/reports/movimientos/balance_niveles.h"
#include "reporting/storeproc_fixture.h"

namespace teskal::erp::reports {
namespace {

class BalanceNivelesYBuilder : public reporting::testing::LibroBuilderTest {};

TEST_F(BalanceNivelesYBuilder, TheTrialBalanceEqualsTheBalanceByLevel) {
  for (const auto& [excluyeCierre, condicion] :
       {std::pair{false, ""}, {true, " AND mae_comprobantes.com_ctb_mov <> 'C'"}}) {
    for (const auto& [desde, hasta] :
         {std::pair{reporting::testing::kDesde, reporting::testing::kHasta},
          {"2031/01/01", "2031/12/31"},
          {"2031/03/11", "2031/03/20"}}) {
      std::map<std::string, std::string> esperado;
      data::Connection c(connectionText());
      for (const FilaBalance& f :
           balancePorNiveles(c, 1, desde, hasta, "0", "99999999", !excluyeCierre))
        esperado[f.codigo] = f.nombre + "|" + f.naturaleza + "|" + f.mayor + "|" +
                             std::to_string(f.nivel) + "|" + f.anterior.toString(2) + "|" +
                             f.debito.toString(2) + "|" + f.credito.toString(2) + "|" +
                             f.final_.toString(2);
      ASSERT_FALSE(esperado.empty());
      const auto r = runStoreproc("SP-BALPRU", condicion, desde, hasta);
      ASSERT_EQ(r.refusal, "");
      std::map<std::string, std::string> obtenido;
      for (const std::string& fila : rows(r,
                                          "temp_cod, CONCAT_WS('|', temp_nom, temp_nat, temp_ma, "
                                          "temp_niv, temp_sa, temp_db, temp_cr, temp_sf)",
                                          "temp_cod")) {
        const auto corte = fila.find('|');
        obtenido[fila.substr(0, corte)] = fila.substr(corte + 1);
      }
      EXPECT_EQ(obtenido, esperado) << desde << "-" << hasta << condicion;
    }
  }
}

}  // namespace
}  // namespace teskal::erp::reports
