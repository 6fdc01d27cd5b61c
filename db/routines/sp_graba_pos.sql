-- Records a point-of-sale sale from its capture's work rows, inside the
-- caller's transaction (it never commits): sp_graba_pos(empresa, año, fecha
-- 'YYYY/MM/DD', tmp_id, usuario, numero). The number is the voucher type's
-- next one, taken by the caller just before in the same transaction.
--
-- Writes the header into movinv_cab_YYYY (state 'Activo'; the register in
-- cab_comenta, where the register's closing finds its sales; the customer,
-- zone, branch, cost centre and seller of the work header; the capture
-- token, unique per company), one stock issue per line into movinv_det_YYYY
-- (the line's warehouse, negative quantity and cost) and its sale values
-- into movinv_ven_YYYY, as the invoice save lays them out: the taxable base
-- is the line's work row's (without VAT when the price includes it, as the
-- screen and the voucher take it) and its VAT is worked out on it. Answers one row:
-- cab_id, cab_tip, cab_num, cab_fec ('YYYY/MM/DD').
--
-- Refused (SQLSTATE 45000, nothing written): a year that is not four digits
-- or not the date's, a blank or zero number, a capture that is not this
-- company's point-of-sale capture (already recorded and cleared, or never
-- made), a capture without lines, and one whose token a sale already carries.
CREATE OR REPLACE PROCEDURE sp_graba_pos(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                         IN p_fecha VARCHAR(10), IN p_tmp_id INT UNSIGNED,
                                         IN p_usuario VARCHAR(20), IN p_numero VARCHAR(18))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  DECLARE v_tip VARCHAR(5);
  DECLARE v_token VARCHAR(64);
  DECLARE v_lineas INT DEFAULT 0;
  DECLARE v_cab INT UNSIGNED;
  DECLARE v_cab_t VARCHAR(64);
  DECLARE v_det_t VARCHAR(64);
  DECLARE v_ven_t VARCHAR(64);
  DECLARE v_sello DATETIME DEFAULT NOW();

  IF p_ano IS NULL OR p_ano < 1000 OR p_ano > 9999 OR v_fecha IS NULL
     OR YEAR(v_fecha) <> p_ano THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha de la venta no corresponde al año de proceso';
  END IF;
  IF TRIM(IFNULL(p_numero, '')) IN ('', '0') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante de la caja no tiene numeración automática';
  END IF;
  SET v_cab_t = CONCAT('movinv_cab_', p_ano);
  SET v_det_t = CONCAT('movinv_det_', p_ano);
  SET v_ven_t = CONCAT('movinv_ven_', p_ano);

  -- The capture is locked until the caller commits: a second recording of
  -- it waits here and then finds it gone.
  SELECT tmp_comp, NULLIF(TRIM(tmp_token), '') INTO v_tip, v_token
    FROM tmp_cabeza
   WHERE tmp_id = p_tmp_id AND tmp_empresa = p_empresa AND tmp_modulo = 'pos'
   FOR UPDATE;
  IF v_tip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La venta ya fue grabada o no existe';
  END IF;
  SELECT COUNT(*) INTO v_lineas FROM tmp_detalle_inv WHERE tmp_id = p_tmp_id;
  IF v_lineas = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La venta no tiene productos';
  END IF;
  IF v_token IS NOT NULL THEN
    SET @pos_sql = CONCAT('SELECT COUNT(*) INTO @pos_ya FROM `', v_cab_t,
                          '` WHERE empresa = ? AND cab_token = ?');
    PREPARE s FROM @pos_sql;
    EXECUTE s USING p_empresa, v_token;
    DEALLOCATE PREPARE s;
    IF @pos_ya > 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La venta ya fue grabada';
    END IF;
  END IF;

  SET @pos_sql = CONCAT(
    'INSERT INTO `', v_cab_t, '` (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, ',
    'cab_comenta, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, cab_zon, cab_ven, cab_estado, ',
    'cab_token, crea_fecha, modif_fecha, crea_usuario, modif_usuario) ',
    'SELECT tmp_empresa, tmp_comp, ?, ?, TIME(CONVERT_TZ(UTC_TIMESTAMP(), ''+00:00'', ''-05:00'')), ',
    'tmp_nit, IF(TRIM(tmp_caja) <> '''', tmp_caja, TRIM(tmp_conc)), ?, tmp_suc, tmp_cen, tmp_proy, ',
    'tmp_zon, tmp_ven, ''Activo'', NULLIF(TRIM(tmp_token), ''''), ?, ?, ?, ? ',
    'FROM tmp_cabeza WHERE tmp_id = ?');
  PREPARE s FROM @pos_sql;
  EXECUTE s USING p_numero, v_fecha, v_fecha, v_sello, v_sello, p_usuario, p_usuario, p_tmp_id;
  DEALLOCATE PREPARE s;
  SET v_cab = LAST_INSERT_ID();

  -- Issues of stock, in the lines' order; their ids rise in that order.
  SET @pos_sql = CONCAT(
    'INSERT INTO `', v_det_t, '` (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, ',
    'det_total, det_desc_val, det_codiva, det_poriva, det_inciva, det_comenta, det_inv, ',
    'det_ser, det_lot, det_proy) ',
    'SELECT ?, tmp_cod, tmp_bod, -tmp_cantidad, tmp_cosuni, -tmp_total, IFNULL(tmp_valdesc, 0), ',
    'tmp_codiva, tmp_poriva, tmp_inciva, LEFT(tmp_comenta, 150), tmp_inv, tmp_ser, tmp_lot, ',
    'tmp_dproy FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det');
  PREPARE s FROM @pos_sql;
  EXECUTE s USING v_cab, p_tmp_id;
  DEALLOCATE PREPARE s;

  -- The sale values of each line, paired with its issue by their order.
  SET @pos_sql = CONCAT(
    'INSERT INTO `', v_ven_t, '` (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ',
    'ven_valuni, ven_valuni_mon, ven_total, ven_total_mon, ven_desc_por, ven_desc_val, ',
    'ven_baseimp, ven_iva_val, ven_concepto) ',
    'SELECT ?, d.det_id, t.tmp_cod, t.tmp_cantidad, t.tmp_valoru, t.tmp_valoru, t.tmp_valoru, ',
    't.tmp_valort, t.tmp_valort, IF(TRIM(t.tmp_pordesc) REGEXP ''^[0-9]{1,3}([.][0-9]{1,10})?$'', ',
    'CAST(TRIM(t.tmp_pordesc) AS DECIMAL(13,10)), 0), IFNULL(t.tmp_valdesc, 0), t.base, ',
    'ROUND(t.base * t.tmp_poriva / 100, 2), t.tmp_comenta ',
    'FROM (SELECT det_id, ROW_NUMBER() OVER (ORDER BY det_id) AS n FROM `', v_det_t,
    '` WHERE cab_id = ?) d ',
    'JOIN (SELECT x.*, ROW_NUMBER() OVER (ORDER BY x.tmp_id_det) AS n, ',
    'IF(x.tmp_baseimp <> 0, x.tmp_baseimp, x.tmp_valort - IFNULL(x.tmp_valdesc, 0)) AS base ',
    'FROM tmp_detalle_inv x WHERE x.tmp_id = ?) t ON t.n = d.n ORDER BY d.n');
  PREPARE s FROM @pos_sql;
  EXECUTE s USING v_cab, v_cab, p_tmp_id;
  DEALLOCATE PREPARE s;

  SELECT v_cab AS cab_id, v_tip AS cab_tip, p_numero AS cab_num,
         DATE_FORMAT(v_fecha, '%Y/%m/%d') AS cab_fec;
END;
