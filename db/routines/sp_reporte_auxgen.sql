-- Rows of the general ledger auxiliary: by account, opening row, lines and
-- closing row (sp_aux_movimientos), with the line's base and rate.
CREATE OR REPLACE PROCEDURE sp_reporte_auxgen(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                              IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                              IN p_ctafin VARCHAR(20), IN p_cierre VARCHAR(1))
  SQL SECURITY INVOKER
BEGIN
  CALL sp_aux_movimientos(p_empresa, p_fecini, p_fecfin, p_ctaini, p_ctafin, p_cierre, 'cta', '',
                          '');
  SELECT a.cta AS tmp_cta, IFNULL(p.puc_nom, '') AS tmp_nom_cta,
         IF(p.puc_nat = 'Cre', 'Cre', 'Deb') AS tmp_nat, IFNULL(p.puc_bp, 0) AS tmp_bp,
         a.suc AS tmp_suc, a.cen AS tmp_cen, a.proy AS tmp_proy, a.mov_tipo AS tmp_tipo,
         a.mov_num AS tmp_num, IFNULL(DATE_FORMAT(a.mov_fec, '%Y/%m/%d'), '') AS tmp_fec,
         a.ter AS tmp_nit, IFNULL(t.TER_NOMBRE, '') AS tmp_nom_nit, a.concepto AS tmp_concepto,
         a.base AS tmp_base, a.por AS tmp_por, a.deb AS tmp_deb, a.cre AS tmp_cre,
         a.efecto AS tmp_sal, a.adic1 AS tmp_adic1, a.adic2 AS tmp_adic2
    FROM tmp_aux a
    LEFT JOIN mae_puc p ON p.empresa = p_empresa AND p.puc_ano = YEAR(p_fecini)
                       AND p.puc_cod = RPAD(a.cta, 20, '0')
    LEFT JOIN mae_terceros t ON t.TER_NIT = a.ter AND a.parte = 1
   ORDER BY a.cta, a.k_num, a.k_txt, a.parte, a.mov_fec, a.mov_tipo, a.mov_num, a.lmov_id;
END;
