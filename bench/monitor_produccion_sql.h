/*
 * Splices three arguments into one SELECT text. The inner query joins each order line to its
 * header, product, state, delivery and third parties, and the outer one sorts the result by the
 * inner one's column names.
 */
#pragma once
// The production monitor's order-line select as sp_monitor_produccion builds
// it for mode 'D', written out for one year's tables: the baseline of the
// monitor's benches. `estprod` is what the state parameter's id is compared
// with; `donde` the conditions after WHERE.
#include <string>

namespace teskal::bench {

// The arguments enter the text as they stand, so they must be ready SQL: `y` plain year digits,
// used both as table suffix and as a number, `estprod` a literal or expression, `donde` a
// non-empty condition on the inner aliases, since WHERE cannot see the tmp_ names.
inline std::string consultaMonitor(const std::string& y, const std::string& estprod,
                                   const std::string& donde) {
  // MAX(estp_id) and MIN(ena_id) settle on a single id, so a line with several states or
  // deliveries is not repeated. The LPAD makes document number 9 sort before 10, which plain text
  // order would reverse.
  return "SELECT * FROM (SELECT c.cab_id AS tmp_cab_id, d.det_id AS tmp_id, c.cab_tip AS "
         "tmp_tip, c.cab_num AS tmp_num, DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS tmp_fec, "
         "IFNULL(TIME_FORMAT(c.cab_hor, '%H:%i:%s'), '') AS tmp_hor, c.cab_suc AS tmp_suc, "
         "d.det_cod AS tmp_cod, p.art_nombre AS tmp_cod_nom, p.art_peso * d.det_cantidad AS "
         "tmp_peso, d.det_cantidad AS tmp_can, IFNULL(CAST(h.estp_est_act AS CHAR), "
         "c.cab_estado) AS tmp_estado, IFNULL(NULLIF(e.ena_fec, ''), DATE_FORMAT(c.cab_fec, "
         "'%Y/%m/%d')) AS tmp_fec_ent, IFNULL(e.ena_hor, '') AS tmp_hor_ent, d.det_total AS "
         "tmp_valor, IFNULL(c.cab_comenta, '') AS tmp_comenta, IFNULL(cli.TER_NOMBRE, '') AS "
         "tmp_cli, IFNULL((SELECT MIN(v.lot_famp1_combo) FROM movinv_lot_" +
         y + " v WHERE v.det_id = d.det_id AND v.lot_famp1_id = " + estprod +
         "), '') AS tmp_estprod, IFNULL(ven.TER_NOMBRE, '') AS tmp_vendedor, p.art_controlex AS "
         "tmp_ctrlmp FROM movinv_cab_" +
         y +
         " c JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND "
         "t.com_pedc = 1 JOIN movinv_det_" +
         y +
         " d ON d.cab_id = c.cab_id JOIN mae_productos p ON p.empresa = c.empresa AND "
         "p.art_codigo = d.det_cod LEFT JOIN movinv_fab_estados h ON h.estp_id = (SELECT "
         "MAX(x.estp_id) FROM movinv_fab_estados x WHERE x.estp_ano = " +
         y + " AND x.estp_id_det = d.det_id) LEFT JOIN movinv_ent_" + y +
         " e ON e.ena_id = (SELECT MIN(z.ena_id) FROM movinv_ent_" + y +
         " z WHERE z.cab_id = c.cab_id) LEFT JOIN mae_terceros cli ON cli.TER_NIT = c.cab_nit "
         "LEFT JOIN mae_terceros ven ON ven.TER_NIT = c.cab_ven AND c.cab_ven <> 0 WHERE " +
         donde + ") m ORDER BY tmp_fec, LPAD(TRIM(tmp_num), 18, ' '), tmp_id";
}

}  // namespace teskal::bench
