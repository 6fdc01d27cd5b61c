-- The totals of a travel delivery note capture p_tmp_id from its work lines,
-- on the figures the note stores: each line's taxable base (its value, or,
-- when the price includes a tax, its value net of its discount without the
-- tax), its discount without included taxes, its value before the discount
-- without them, its VAT and consumption tax on the base unrounded, each
-- total rounded once; a return line (negative value) counts against the
-- others. The work lines
-- carry no year: p_ano, the document's, is taken for its callers and not
-- read. One row: subtot, totdesc, totiva, totico, total.
CREATE OR REPLACE PROCEDURE sp_av_totremision(IN p_tmp_id BIGINT UNSIGNED, IN p_ano INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT t.subtot, t.totdesc, t.totiva, t.totico,
         CAST(t.subtot - t.totdesc + t.totiva + t.totico AS DECIMAL(18,2)) AS total
    FROM (SELECT CAST(teskalfredondeo(IFNULL(SUM(l.signo * IF(l.incluida > 0, l.base + l.descuento,
                                                                 l.base)), 0), 2)
                      AS DECIMAL(18,2)) AS subtot,
                 CAST(teskalfredondeo(IFNULL(SUM(l.signo * l.descuento), 0), 2)
                      AS DECIMAL(18,2)) AS totdesc,
                 CAST(teskalfredondeo(IFNULL(SUM(l.signo * l.iva), 0), 2) AS DECIMAL(18,2))
                      AS totiva,
                 CAST(teskalfredondeo(IFNULL(SUM(l.signo * l.ico), 0), 2) AS DECIMAL(18,2))
                      AS totico
            FROM (SELECT IF(d.tmp_valort < 0, -1, 1) AS signo, ABS(d.tmp_baseimp) AS base,
                         IF(d.tmp_inciva = 1 AND d.tmp_codiva <> '', d.tmp_poriva, 0)
                           + IF(d.tmp_incico = 1 AND d.tmp_codico <> '', d.tmp_porico, 0)
                           AS incluida,
                         ABS(IFNULL(d.tmp_valdesc, 0)) * 100
                           / (100 + IF(d.tmp_inciva = 1 AND d.tmp_codiva <> '', d.tmp_poriva, 0)
                              + IF(d.tmp_incico = 1 AND d.tmp_codico <> '', d.tmp_porico, 0))
                           AS descuento,
                         IF(d.tmp_codiva = '', 0, ABS(d.tmp_baseimp) * d.tmp_poriva / 100) AS iva,
                         IF(d.tmp_codico = '', 0, ABS(d.tmp_baseimp) * d.tmp_porico / 100) AS ico
                    FROM tmp_detalle_inv d
                   WHERE d.tmp_id = p_tmp_id) l) t;
END;
