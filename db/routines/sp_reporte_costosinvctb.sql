-- The cost of each active inventory voucher of a date range (yyyymmdd) set
-- against its accounting voucher: one row per voucher and account its stock
-- lines post to (a purchase's to its families' puc_compra, any other's to
-- puc_inv), with Σdet_total, Σ(debit − credit) of its active voucher on that
-- account (an invoice's: origin 'ven', 'lumb' for a contract's, or 'pos' for a point-of-sale sale;
-- another's: same type and number) and the difference; tmp_sifac 1 for
-- invoices. The last three arguments are kept for the callers and not used.
CREATE OR REPLACE PROCEDURE sp_reporte_costosinvctb(IN p_empresa INT UNSIGNED,
                                                    IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10),
                                                    IN p_op1 CHAR(1), IN p_op2 CHAR(1),
                                                    IN p_op3 CHAR(1))
BEGIN
  DECLARE v_desde DATE DEFAULT teskalf_fecha(p_desde, '%Y%m%d');
  DECLARE v_hasta DATE DEFAULT teskalf_fecha(p_hasta, '%Y%m%d');
  DECLARE v_anio INT;
  DROP TEMPORARY TABLE IF EXISTS rci_costos;
  CREATE TEMPORARY TABLE rci_costos (
    anio SMALLINT, cab_id INT UNSIGNED, tmp_tipo VARCHAR(5), tmp_num VARCHAR(18), tmp_fec DATE,
    tmp_sifac TINYINT, tmp_cuenta VARCHAR(20), tmp_invcos DECIMAL(18,2),
    tmp_ctbcos DECIMAL(18,2) NOT NULL DEFAULT 0);
  SET @rc_emp = p_empresa, @rc_desde = v_desde, @rc_hasta = v_hasta;
  SET v_anio = YEAR(v_desde);
  WHILE v_desde IS NOT NULL AND v_hasta IS NOT NULL AND v_anio <= YEAR(v_hasta) DO
    IF EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE()
                  AND table_name = CONCAT('movctb_det_', v_anio))
       AND EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE()
                  AND table_name = CONCAT('movinv_det_', v_anio)) THEN
      SET @sql = CONCAT('INSERT INTO rci_costos (anio, cab_id, tmp_tipo, tmp_num, tmp_fec, ',
                        'tmp_sifac, tmp_cuenta, tmp_invcos) SELECT ', v_anio, ', c.cab_id, ',
                        'c.cab_tip, c.cab_num, c.cab_fec, m.com_fac, ',
                        'IF(m.com_inv_compra = 1, f.puc_compra, f.puc_inv) AS cuenta, ',
                        'SUM(d.det_total) FROM movinv_det_', v_anio, ' d JOIN movinv_cab_', v_anio,
                        ' c ON c.cab_id = d.cab_id JOIN mae_comprobantes m ON m.empresa = ',
                        'c.empresa AND m.com_cod = c.cab_tip JOIN mae_productos a ON a.empresa ',
                        '= c.empresa AND a.art_codigo = d.det_cod JOIN mae_prod_fam f ON ',
                        'f.empresa = a.empresa AND f.cod = a.art_fam WHERE c.empresa = ? AND ',
                        'c.cab_estado = ''Activo'' AND d.det_inv = 1 AND c.cab_fec BETWEEN ? ',
                        'AND ? GROUP BY c.cab_id, c.cab_tip, c.cab_num, c.cab_fec, m.com_fac, ',
                        'cuenta');
      PREPARE s FROM @sql;
      EXECUTE s USING @rc_emp, @rc_desde, @rc_hasta;
      DEALLOCATE PREPARE s;
      SET @sql = CONCAT('UPDATE rci_costos t SET t.tmp_ctbcos = (SELECT IFNULL(SUM(',
                        'l.lmov_debito - l.lmov_credito), 0) FROM movctb_det_', v_anio, ' l ',
                        'JOIN movctb_cab_', v_anio, ' v ON v.id = l.mov_id WHERE v.empresa = ? ',
                        'AND v.mov_estado = ''Activo'' AND v.mov_origen_id = t.cab_id AND ',
                        'IF(t.tmp_sifac = 1, v.mov_origen IN (''ven'', ''lumb'', ''pos''), ',
                        'v.mov_tipo = t.tmp_tipo ',
                        'AND v.mov_num = t.tmp_num) AND RPAD(l.lmov_cta, 20, ''0'') = ',
                        'RPAD(t.tmp_cuenta, 20, ''0'')) WHERE t.anio = ', v_anio);
      PREPARE s FROM @sql;
      EXECUTE s USING @rc_emp;
      DEALLOCATE PREPARE s;
    END IF;
    SET v_anio = v_anio + 1;
  END WHILE;
  SELECT tmp_tipo, tmp_num, DATE_FORMAT(tmp_fec, '%Y/%m/%d') AS tmp_fec, tmp_sifac, tmp_cuenta,
         tmp_invcos, tmp_ctbcos, tmp_invcos - tmp_ctbcos AS diferencia
    FROM rci_costos ORDER BY tmp_fec, tmp_tipo, tmp_num, cab_id, tmp_cuenta;
  DROP TEMPORARY TABLE IF EXISTS rci_costos;
END;
