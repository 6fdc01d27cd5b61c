-- The accounting vouchers of the agency's two ticket invoices
-- (ventas_viajes_devolucion.sql), as the invoice's save posts them: the
-- receivable for the whole invoice with the invoice as its document, due in
-- 30 days, the flight on the travel services' income account, the airport
-- tax, collected for the airline, on the liability for third parties, and the
-- flight's VAT. Without them the invoices printed their totals and amount in
-- words as zeros and left the agency's books without its sales.

-- The agency's chart, every year of it, holds the liability for what it
-- collects for third parties.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_ter, puc_cen, puc_doc, puc_bp, puc_tipo_banco, puc_por,
                            puc_tipo_caja, puc_tipo_bancorec, puc_tipo_inv, puc_tipo_cxc,
                            puc_tipo_cxp, puc_tipo_fpago)
SELECT 11, a.puc_ano, RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom, c.ma, 'Cre', 'Bal',
       c.ter, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
  FROM (SELECT DISTINCT puc_ano FROM mae_puc WHERE empresa = 11) a
  JOIN (SELECT '28' cod, '11' niveles, 'OTROS PASIVOS' nom, 'May' ma, 0 ter
        UNION ALL SELECT '2815', '112', 'INGRESOS RECIBIDOS PARA TERCEROS', 'May', 0
        UNION ALL SELECT '281505', '1122', 'VALORES RECIBIDOS PARA TERCEROS', 'Aux', 1) c;

BEGIN NOT ATOMIC
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_fecha DATE;
  DECLARE v_anio INT;
  DECLARE v_cab INT;
  DECLARE v_num VARCHAR(18);
  DECLARE v_concepto VARCHAR(100);
  WHILE v_i < 2 DO
    SET v_fecha = IF(v_i = 0, MAKEDATE(YEAR(CURDATE()) - 1, 1) + INTERVAL 11 MONTH + INTERVAL 9 DAY,
                     DATE_FORMAT(CURDATE(), '%Y-%m-01'));
    SET v_anio = YEAR(v_fecha);
    SET v_cab = 9711 + v_i;
    SET v_num = CAST(5001 + v_i AS CHAR);
    SET v_concepto = CONCAT('FACTURA FV ', v_num);
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movctb_cab_', v_anio,
      ' (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_estado, mov_ter_id,',
      '  crea_fecha, crea_usuario)',
      ' SELECT 11, ''ven'', ?, ''FV'', ?, ?, ''Activo'', 900321457, NOW(), ''demo'' FROM DUAL',
      ' WHERE NOT EXISTS (SELECT 1 FROM movctb_cab_', v_anio,
      '                    WHERE empresa = 11 AND mov_origen = ''ven'' AND mov_origen_id = ?)')
      USING v_cab, v_num, v_fecha, v_cab;
    IF ROW_COUNT() > 0 THEN
      SET @via_mov = LAST_INSERT_ID();
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO movctb_det_', v_anio,
        ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_concepto, lmov_debito,',
        '  lmov_credito, lmov_tiplin, lmov_orden, crea_usuario) VALUES',
        ' (?, ''130505'', 900321457, '''', ''20'', ?, 4643000, 0, ''CXC'', 1, ''demo''),',
        ' (?, ''413595'', 900321457, '''', ''20'', ?, 0, 3700000, ''ST'', 2, ''demo''),',
        ' (?, ''281505'', 900321457, '''', ''20'', ?, 0, 240000, ''ST'', 3, ''demo''),',
        ' (?, ''240805'', 900321457, '''', ''20'', ?, 0, 703000, ''IV'', 4, ''demo'')')
        USING @via_mov, v_concepto, @via_mov, v_concepto, @via_mov, v_concepto, @via_mov,
              v_concepto;
      -- A statement of several rows gives the first row's id: the receivable.
      SET @via_cxc = LAST_INSERT_ID();
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO movctb_doc_', v_anio,
        ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi)',
        ' VALUES (?, ?, ''FV'', ?, ? + INTERVAL 30 DAY, ?)')
        USING @via_mov, @via_cxc, v_num, v_fecha, v_fecha;
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
END;
