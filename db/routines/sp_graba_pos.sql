-- Records a point-of-sale sale from its capture's work rows, inside the
-- caller's transaction (it never commits): sp_graba_pos(empresa, año, fecha
-- 'YYYY/MM/DD', tmp_id, usuario, numero). The number is the voucher type's
-- next one, taken by the caller just before in the same transaction.
--
-- Writes, through the inventory document kernel (sp_kernel_grabar_documento,
-- which checks the session's rights and the period and stamps it), the header
-- into movinv_cab_YYYY (state 'Activo'; the register in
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
  DECLARE v_doc LONGTEXT;
  DECLARE v_gcl BIGINT UNSIGNED;

  IF p_ano IS NULL OR p_ano < 1000 OR p_ano > 9999 OR v_fecha IS NULL
     OR YEAR(v_fecha) <> p_ano THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha de la venta no corresponde al año de proceso';
  END IF;
  IF TRIM(IFNULL(p_numero, '')) IN ('', '0') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante de la caja no tiene numeración automática';
  END IF;
  SET v_cab_t = CONCAT('movinv_cab_', p_ano);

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

  -- The sale as the inventory document kernel takes it: the header of the
  -- work header, one stock issue a line (the line's warehouse, negative
  -- quantity and cost) and its sale values, paired with it by their order.
  -- The lists are built by the server's JSON aggregate, which is bounded by
  -- group_concat_max_len: the session's own is given back after it.
  SET v_gcl = @@SESSION.group_concat_max_len;
  SET SESSION group_concat_max_len = 1073741824;
  SELECT JSON_OBJECT(
           'empresa', c.tmp_empresa, 'tipo', c.tmp_comp, 'numero', p_numero, 'numerar', 0,
           'libre', 0, 'fecha', DATE_FORMAT(v_fecha, '%Y-%m-%d'), 'nit', c.tmp_nit,
           'comenta', TRIM(c.tmp_conc),
           'ctrl_tipo', '', 'ctrl_numero', '', 'ctrl_vence', DATE_FORMAT(v_fecha, '%Y-%m-%d'),
           'suc', c.tmp_suc, 'cen', c.tmp_cen, 'proy', c.tmp_proy, 'elaboro', '',
           'reviso', '', 'aprobo', '', 'usuario', p_usuario, 'responde', 0,
           'cabeza', JSON_OBJECT('cab_zon', c.tmp_zon, 'cab_ven', c.tmp_ven,
                                 'cab_estado', 'Activo',
                                 'cab_token', NULLIF(TRIM(c.tmp_token), '')),
           'lineas', JSON_EXTRACT(l.lineas, '$'), 'series', JSON_ARRAY(), 'lotes', JSON_ARRAY(),
           'laterales', JSON_ARRAY(JSON_OBJECT(
             'tabla', 'movinv_ven_YYYY', 'linea', 1,
             'columnas', JSON_ARRAY('ven_cod', 'ven_cantidad', 'ven_preuni', 'ven_valuni',
                                    'ven_valuni_mon', 'ven_total', 'ven_total_mon', 'ven_desc_por',
                                    'ven_desc_val', 'ven_baseimp', 'ven_iva_val', 'ven_concepto'),
             'filas', JSON_EXTRACT(l.ventas, '$'))))
    INTO v_doc
    FROM tmp_cabeza c
    JOIN (SELECT JSON_ARRAYAGG(JSON_OBJECT(
                   'cod', x.tmp_cod, 'bod', x.tmp_bod, 'cantidad', -x.tmp_cantidad,
                   'cosuni', x.tmp_cosuni, 'total', -x.tmp_total, 'codiva', x.tmp_codiva,
                   'poriva', x.tmp_poriva, 'comenta', LEFT(x.tmp_comenta, 150),
                   'inv', x.tmp_inv, 'ser', x.tmp_ser, 'lot', x.tmp_lot,
                   'c', JSON_OBJECT('det_desc_val', IFNULL(x.tmp_valdesc, 0),
                                    'det_inciva', x.tmp_inciva, 'det_proy', x.tmp_dproy))
                   ORDER BY x.tmp_id_det) AS lineas,
                 JSON_ARRAYAGG(JSON_OBJECT(
                   'l', x.n, 'c', JSON_OBJECT(
                     'ven_cod', x.tmp_cod, 'ven_cantidad', x.tmp_cantidad,
                     'ven_preuni', x.tmp_valoru, 'ven_valuni', x.tmp_valoru,
                     'ven_valuni_mon', x.tmp_valoru, 'ven_total', x.tmp_valort,
                     'ven_total_mon', x.tmp_valort,
                     'ven_desc_por', IF(TRIM(x.tmp_pordesc) REGEXP '^[0-9]{1,3}([.][0-9]{1,10})?$',
                                        CAST(TRIM(x.tmp_pordesc) AS DECIMAL(13,10)), 0),
                     'ven_desc_val', IFNULL(x.tmp_valdesc, 0), 'ven_baseimp', x.base,
                     'ven_iva_val', ROUND(x.base * x.tmp_poriva / 100, 2),
                     'ven_concepto', x.tmp_comenta))
                   ORDER BY x.tmp_id_det) AS ventas
            FROM (SELECT d.*, ROW_NUMBER() OVER (ORDER BY d.tmp_id_det) - 1 AS n,
                         IF(d.tmp_baseimp <> 0, d.tmp_baseimp,
                            d.tmp_valort - IFNULL(d.tmp_valdesc, 0)) AS base
                    FROM tmp_detalle_inv d WHERE d.tmp_id = p_tmp_id) x) l
   WHERE c.tmp_id = p_tmp_id;
  SET SESSION group_concat_max_len = v_gcl;
  CALL sp_kernel_grabar_documento(v_doc, v_cab);

  SELECT v_cab AS cab_id, v_tip AS cab_tip, p_numero AS cab_num,
         DATE_FORMAT(v_fecha, '%Y/%m/%d') AS cab_fec;
END;
