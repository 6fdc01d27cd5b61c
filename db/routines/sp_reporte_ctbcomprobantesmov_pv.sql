-- The voucher listing of the point of sale, and through
-- sp_reporte_ctbcomprobantesmov TeskalERP's. The lines of the accounting
-- vouchers of a period, voucher by voucher, with the second line's data:
-- lines of "Activo" vouchers of the company in the start date's year tables,
-- dated from p_fecini to p_fecfin, of the type p_tipo (every type when
-- blank), every kind of type when p_cierre is 'S', otherwise all but the
-- closing kind (com_ctb_mov 'C'). With p_anulados 'S' the annulled vouchers
-- are listed too, every line's concept "COMPROBANTE ANULADO" and its amounts
-- 0. Ordered by mov_fec, mov_tipo, mov_num, id, then lmov_id, or lmov_cta and
-- lmov_id when p_por_cuenta is 'S'. Every column is always returned; names of
-- missing masters are blank and sin_plan, sin_tercero, sin_sucursal,
-- sin_centro and sin_proyecto tell which master lacks the line's code, puc_ma
-- blank when the year's chart lacks the account. A year without its voucher
-- tables is refused ("Año Sin Tablas de Movimiento").
CREATE OR REPLACE PROCEDURE sp_reporte_ctbcomprobantesmov_pv(IN p_empresa INT UNSIGNED,
                                                             IN p_fecini DATE, IN p_fecfin DATE,
                                                             IN p_tipo VARCHAR(5),
                                                             IN p_cierre VARCHAR(1),
                                                             IN p_anulados VARCHAR(1),
                                                             IN p_por_cuenta VARCHAR(1))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_tipo VARCHAR(5) DEFAULT RTRIM(IFNULL(p_tipo, ''));
  DECLARE v_anulados INT DEFAULT IF(UPPER(p_anulados) = 'S', 1, 0);
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL AND (
      SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio),
                            CONCAT('movctb_doc_', v_anio), CONCAT('movctb_bas_', v_anio),
                            CONCAT('movctb_bco_', v_anio))) < 5 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  SET @sql = CONCAT(
    'SELECT c.id, c.mov_tipo, c.mov_num, c.mov_fec, d.lmov_cta, IFNULL(p.puc_nom, '''') AS puc_nom,',
    '       IFNULL(p.puc_ma, '''') AS puc_ma, IFNULL(p.puc_ter, 0) AS puc_ter,',
    '       IFNULL(p.puc_suc, 0) AS puc_suc, IFNULL(p.puc_cen, 0) AS puc_cen,',
    '       IFNULL(p.puc_proy, 0) AS puc_proy, d.lmov_ter, IFNULL(t.TER_NOMBRE, '''') AS ter_nom,',
    '       IF(c.mov_estado = ''Activo'', d.lmov_concepto, ''COMPROBANTE ANULADO'') AS lmov_concepto,',
    '       IF(c.mov_estado = ''Activo'', d.lmov_debito, 0) AS lmov_debito,',
    '       IF(c.mov_estado = ''Activo'', d.lmov_credito, 0) AS lmov_credito, d.lmov_suc,',
    '       IFNULL(s.nombre, '''') AS suc_nom, d.lmov_cen, IFNULL(n.nombre, '''') AS cen_nom,',
    '       d.lmov_proy, IFNULL(y.nombre, '''') AS proy_nom, IFNULL(p.puc_doc, 0) AS puc_doc,',
    '       IFNULL(o.ldoc_tipdoc, '''') AS ldoc_tipdoc, IFNULL(o.ldoc_num, '''') AS ldoc_num,',
    '       o.ldoc_vence, IFNULL(p.puc_bp, 0) AS puc_bp, IFNULL(b.lbas_base, 0) AS lbas_base,',
    '       IFNULL(b.lbas_por, 0) AS lbas_por, IFNULL(p.puc_tipo_banco, 0) AS puc_tipo_banco,',
    '       IFNULL(q.lbco_tipo, '''') AS lbco_tipo, IFNULL(q.lbco_num, '''') AS lbco_num,',
    '       q.lbco_fec, p.puc_cod IS NULL AS sin_plan, t.TER_NIT IS NULL AS sin_tercero,',
    '       s.cod IS NULL AS sin_sucursal, n.cod IS NULL AS sin_centro,',
    '       y.cod IS NULL AS sin_proyecto',
    '  FROM movctb_cab_', v_anio, ' c',
    '  JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
    '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
    '  LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ?',
    '                     AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
    '  LEFT JOIN mae_terceros t ON t.TER_NIT = d.lmov_ter',
    '  LEFT JOIN mae_sucursales s ON s.empresa = c.empresa AND s.cod = d.lmov_suc',
    '  LEFT JOIN mae_centros n ON n.empresa = c.empresa AND n.cod = d.lmov_cen',
    '  LEFT JOIN mae_proyectos y ON y.empresa = c.empresa AND y.cod = d.lmov_proy',
    '  LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
    '  LEFT JOIN movctb_bas_', v_anio, ' b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id',
    '  LEFT JOIN movctb_bco_', v_anio, ' q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id',
    ' WHERE c.empresa = ? AND (c.mov_estado = ''Activo'' OR ? = 1) AND c.mov_fec BETWEEN ? AND ?',
    '   AND (? = '''' OR c.mov_tipo = ?)',
    '   AND (? = ''S'' OR IFNULL(m.com_ctb_mov, '''') <> ''C'')',
    ' ORDER BY c.mov_fec, c.mov_tipo, c.mov_num, c.id,',
    IF(UPPER(p_por_cuenta) = 'S', ' d.lmov_cta,', ''), ' d.lmov_id');
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL THEN
    PREPARE s FROM @sql;
    EXECUTE s USING v_anio, p_empresa, v_anulados, p_fecini, p_fecfin, v_tipo, v_tipo, p_cierre;
    DEALLOCATE PREPARE s;
  ELSE
    SELECT 0 AS id FROM DUAL WHERE FALSE;
  END IF;
END;
