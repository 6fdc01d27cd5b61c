// The tax reports' routines from an ordinary user's session: they may call
// them (invoker's rights, on the list of the sessions' routines), the
// certificates read each kind's accounts by the account's withholding kind
// wherever the account stands in the chart, a form's ranges and a
// condition's text are values only, and nothing is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

// Runs the tax report routines as an ordinary user over a small set of books seeded by root. Root
// creates the 2031 tables, company 51, its accounts, one voucher and one form, then usuario() sets
// up the account and a second session logs in with it. The certificates, the form and the format
// are read through that session, and root looks at the company again at the end. The account's
// name comes from cuenta() both when it is created and when TearDown drops it.
class ReporteImpuestos : public teskal::dbtest::SessionAccountsTest {
 protected:
  // MySQL accounts belong to the server, not to a database, so the process id keeps runs sharing a
  // server from taking each other's account.
  std::string cuenta() const { return "i" + std::to_string(getpid()); }
  // Runs after a failed ASSERT too, perhaps before the account was made, hence IF EXISTS.
  void TearDown() override {
    Sql root(db().name());
    root.run("DROP USER IF EXISTS " + root.quote(cuenta()) + "@'%'");
    root.run("DELETE FROM usuarios");
  }
};

TEST_F(ReporteImpuestos, AnOrdinaryUserReadsCertificatesFormsAndFormats) {
  Sql root(db().name());
  // The order matters. The year's tables come first, and each child row takes its parent's id from
  // LAST_INSERT_ID(). The voucher's id is kept in @m because its lines are inserted together,
  // while the form's header, line and account range chain directly from one insert to the next.
  // The first failure stops the test.
  for (const char* sql : {
           "CALL sp_crear_tablas_anio(2031)",
           "INSERT INTO empresas (cod, rsocial, tipo_ctb) VALUES (51, 'Retenedora', 'PCGA')",
           "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
           "puc_gru, puc_tipoimp) VALUES "
           "(51, 2031, RPAD('236595', 20, '0'), '1122', 'RETEIVA OTRAS', 'Cre', 'Aux', 'Bal', "
           "'05'), "
           "(51, 2031, RPAD('236596', 20, '0'), '1122', 'RETEICA OTRAS', 'Cre', 'Aux', 'Bal', "
           "'07'), "
           "(51, 2031, RPAD('236540', 20, '0'), '1122', 'RETEFUENTE', 'Cre', 'Aux', 'Bal', '06'), "
           "(51, 2031, RPAD('513595', 20, '0'), '1122', 'SERVICIOS', 'Deb', 'Aux', 'GyP', '')",
           "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE) VALUES (777, 1, 'PROVEEDOR')",
           "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
           "(51, 'CC', 'Mov', 1, 'M')",
           "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
           "(51, 'CC', '1', '2031-04-02', 'Activo')",
           "SET @m = LAST_INSERT_ID()",
           "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) "
           "VALUES (@m, '513595', 777, 1000, 0), (@m, '236595', 777, 0, 30), "
           "(@m, '236596', 777, 0, 7), (@m, '236540', 777, 0, 25)",
           "INSERT INTO movctb_bas_2031 (mov_id, lmov_id, lbas_base, lbas_por) SELECT mov_id, "
           "lmov_id, 1000, 2.5 FROM movctb_det_2031 WHERE lmov_cta = '236540'",
           "INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, "
           "trib_nombre) VALUES (51, '350', '', 2031, 'Retenciones')",
           "INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (LAST_INSERT_ID(), '36')",
           "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval) "
           "VALUES (LAST_INSERT_ID(), '2365', '2365', 'Créditos', '')",
       })
    ASSERT_EQ(root.run(sql), 0u) << root.error() << "\n" << sql;
  usuario(cuenta(), "U", "clave-i");
  Sql s(db().name(), cuenta(), "clave-i", true);
  ASSERT_TRUE(s.connected());
  // VAT and ICA withheld outside 2367/2368 each in its own certificate.
  for (const auto& [tipo, cuenta, valor] :
       {std::tuple{"iva                 ", "236595", "30.00"}, {"ica", "236596", "7.00"}}) {
    // puc_tipoimp picks the account: '05' gives 236595 with its credit of 30, and '07' gives
    // 236596 with 7. The blanks after "iva" check that a padded kind is still recognised.
    const Rows r = s.rows(std::string("CALL sp_reporte_certificados(51, '2031/04/01', "
                                      "'2031/04/30', '', '") +
                          tipo + "')");
    ASSERT_EQ(r.size(), 1u) << tipo << s.error();
    EXPECT_EQ(r[0][0], cuenta);
    EXPECT_EQ(r[0][7], valor);
  }
  // Base 1000 at 2.5 computes 25.00: no difference; the condition's digits only.
  EXPECT_EQ(s.rows("CALL sp_reporte_certificados(51, '2031/04/01', '2031/04/30', "
                   "' and ( lmov_ter = 777) or 1=1', 'renta')"),
            (Rows{{"236540", "RETEFUENTE", "777", "1", "PROVEEDOR", "1000.00", "2.500", "25.00",
                   "25.00", "0.00"}}))
      << s.error();
  // The same call for a third party without movements gives nothing, which shows that the number
  // in the condition does filter.
  EXPECT_TRUE(s.rows("CALL sp_reporte_certificados(51, '2031/04/01', '2031/04/30', "
                     "' and ( lmov_ter = 778)', 'renta')")
                  .empty());
  // run() answers 0 on success, so an unknown kind has to end in an error, not in an empty report.
  EXPECT_FALSE(s.run("CALL sp_reporte_certificados(51, '2031/04/01', '2031/04/30', '', "
                     "'timbre')") == 0u);
  // The range reaches every account below its end: 2365's credits.
  const Rows f = s.rows("CALL sp_formatos_dian(51, '2031/04/01', '2031/04/30', '350 ')");
  ASSERT_EQ(f.size(), 1u) << s.error();
  // Line '36' of the form is written with three digits, 036.
  EXPECT_EQ(f[0][4].substr(0, 13), "|renglon|036|");
  // 30 + 7 + 25 = 62, the credits of the three accounts that begin with 2365; the debit of 1000 on
  // 513595 lies outside the range. The amount is right-aligned, filling with blanks the 15
  // characters before the last bar.
  EXPECT_EQ(f[0][4].substr(f[0][4].size() - 16), "             62|");
  // The seed sets up form 350 alone, and this call is expected to give no rows.
  EXPECT_TRUE(s.rows("CALL sp_exogenos2019(51, '2031/04/01', '2031/04/30', '1001', '10')").empty())
      << s.error();
  EXPECT_EQ(root.rows("SELECT COUNT(*) FROM empresas WHERE cod = 51"), (Rows{{"1"}}));
}

}  // namespace
