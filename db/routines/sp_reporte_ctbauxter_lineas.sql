-- The movement lines of the ledger by third party by account levels
-- ("Auxiliar por Tercero" of the point of sale) of the accounts between
-- p_ctaini and p_ctafin (the report asks for one posting account at a time,
-- both bounds its code): the lines of the company in the
-- start date's year tables dated up to p_fecfin (the opening ones too: they
-- sum into each third party's opening balance) whose type's kind com_ctb_mov
-- is 'M' or 'S' (closing types, and types without a row in mae_comprobantes,
-- are left out), of the third parties in p_terceros (ids without leading zeros
-- separated by commas; every one when blank). Annulled vouchers are listed with the description
-- "**** Anulado ****" and zero amounts; a third party the master lacks is
-- named "** No Existe Tercero en Maestro **", yet sorts by the master's name,
-- so before every named one. Ordered by account, the third party's name and
-- id and the date, ties in the lines' key order. A year without its
-- voucher tables is refused ("Año Sin Tablas de Movimiento").
CREATE OR REPLACE PROCEDURE sp_reporte_ctbauxter_lineas(IN p_empresa INT UNSIGNED,
                                                        IN p_fecini DATE, IN p_fecfin DATE,
                                                        IN p_ctaini VARCHAR(20),
                                                        IN p_ctafin VARCHAR(20),
                                                        IN p_terceros VARCHAR(500))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_terceros VARCHAR(500) DEFAULT REPLACE(TRIM(IFNULL(p_terceros, '')), ' ', '');
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL AND (
      SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio),
                            CONCAT('movctb_doc_', v_anio))) < 3 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  IF v_anio IS NULL OR p_fecfin IS NULL THEN
    SELECT '' AS lmov_cta FROM DUAL WHERE FALSE;
  ELSE
    SET @sql = CONCAT(
      'SELECT d.lmov_cta, c.mov_tipo, IFNULL(m.com_ctb_mov, '''') AS com_ctb_mov, c.mov_num,',
      '       DATE_FORMAT(c.mov_fec, ''%Y/%m/%d'') AS mov_fec, d.lmov_ter,',
      '       IFNULL(v.TER_NOMBRE, IF(d.lmov_ter = 0, '''',',
      '              ''** No Existe Tercero en Maestro **'')) AS ter_nombre,',
      '       IF(c.mov_estado = ''Activo'', d.lmov_concepto, ''**** Anulado ****'')',
      '         AS lmov_concepto,',
      '       IF(c.mov_estado = ''Activo'', d.lmov_debito, 0) AS lmov_debito,',
      '       IF(c.mov_estado = ''Activo'', d.lmov_credito, 0) AS lmov_credito,',
      '       IFNULL(o.ldoc_tipdoc, '''') AS ldoc_tipdoc, IFNULL(o.ldoc_num, '''') AS ldoc_num,',
      '       IFNULL(DATE_FORMAT(o.ldoc_vence, ''%Y/%m/%d''), '''') AS ldoc_vence',
      '  FROM movctb_cab_', v_anio, ' c',
      '  JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
      '  LEFT JOIN vterceros v ON v.TER_NIT = d.lmov_ter',
      '  LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
      ' WHERE c.empresa = ? AND c.mov_fec <= ? AND d.lmov_cta BETWEEN ? AND ?',
      '   AND m.com_ctb_mov IN (''M'', ''S'')',
      '   AND (? = '''' OR FIND_IN_SET(d.lmov_ter, ?) > 0)',
      ' ORDER BY d.lmov_cta, v.TER_NOMBRE, d.lmov_ter, c.mov_fec, d.lmov_id');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_fecfin, p_ctaini, p_ctafin, v_terceros, v_terceros;
    DEALLOCATE PREPARE s;
  END IF;
END;
