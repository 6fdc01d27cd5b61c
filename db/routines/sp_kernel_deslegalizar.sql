-- Undoes what the save of a sales document (company, year, cab_id) legalised,
-- as movinv_leg recorded it, in the prior documents of that year and the one
-- before: each line (and each lot row it was taken from) gets its quantity
-- back and loses the marks naming the document (or any mark, once nothing of
-- it stays legalised); each prior
-- header loses the document's marks (cab_num_fac, and cab_leg_tip/cab_leg_num
-- a delivery note leaves on its orders) and, when nothing of it stays
-- legalised, goes from 'Factura' or 'Remisión' back to 'Activo'. The record
-- is then removed, so a second call changes nothing. For a user with the
-- sales module in the company (fn_kernel_derecho, "5"), inside the caller's
-- transaction, which it neither starts nor commits (the void or delete of
-- the document itself, by the inventory kernel, checks its month).
CREATE OR REPLACE PROCEDURE sp_kernel_deslegalizar(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                   IN p_cab_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_fin BOOLEAN DEFAULT FALSE;
  DECLARE v_ano INT;
  DECLARE c CURSOR FOR
    SELECT DISTINCT leg_ano FROM movinv_leg
     WHERE empresa = p_empresa AND cab_ano = p_anio AND cab_id = p_cab_id
       AND leg_ano IN (p_anio, p_anio - 1)
     ORDER BY leg_ano;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = TRUE;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_deslegalizar THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_deslegalizar;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_deslegalizar = FALSE;
    SET @k_kernel_deslegalizar = TRUE;
    SAVEPOINT k_kernel_deslegalizar;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para anular documentos de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio < 1901 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;

  -- The document's own type and number, as its marks hold them.
  SET @deslegaliza_tip = '', @deslegaliza_num = '';
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_num INTO @deslegaliza_tip, @deslegaliza_num ',
                           'FROM movinv_cab_', p_anio, ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_cab_id;
  SET v_fin = FALSE;  -- a document already gone raised NOT FOUND above

  OPEN c;
  anios: LOOP
    FETCH c INTO v_ano;
    IF v_fin THEN
      LEAVE anios;
    END IF;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_det_', v_ano, ' d JOIN (SELECT leg_det_id, SUM(leg_cantidad) AS q ',
      'FROM movinv_leg WHERE empresa = ? AND cab_ano = ? AND cab_id = ? AND leg_ano = ? ',
      'GROUP BY leg_det_id) l ON l.leg_det_id = d.det_id ',
      'SET d.det_cantidad_leg = d.det_cantidad_leg - l.q')
      USING p_empresa, p_anio, p_cab_id, v_ano;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_lot_', v_ano, ' t JOIN (SELECT leg_det_id, leg_lot_id, ',
      'SUM(leg_cantidad) AS q FROM movinv_leg WHERE empresa = ? AND cab_ano = ? AND cab_id = ? ',
      'AND leg_ano = ? AND leg_lot_id <> 0 GROUP BY leg_det_id, leg_lot_id) l ',
      'ON l.leg_lot_id = t.lot_id AND l.leg_det_id = t.det_id ',
      'SET t.lot_leg = t.lot_leg - l.q')
      USING p_empresa, p_anio, p_cab_id, v_ano;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_det_', v_ano, ' d JOIN (SELECT DISTINCT leg_det_id FROM movinv_leg ',
      'WHERE empresa = ? AND cab_ano = ? AND cab_id = ? AND leg_ano = ?) l ',
      'ON l.leg_det_id = d.det_id ',
      'SET d.det_leg_tip = '''', d.det_leg_num = '''', d.det_leg_fec = NULL ',
      'WHERE d.det_cantidad_leg = 0 OR (d.det_leg_tip = ? AND d.det_leg_num = ?)')
      USING p_empresa, p_anio, p_cab_id, v_ano, @deslegaliza_tip, @deslegaliza_num;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_cab_', v_ano, ' h JOIN (SELECT DISTINCT leg_cab_id FROM movinv_leg ',
      'WHERE empresa = ? AND cab_ano = ? AND cab_id = ? AND leg_ano = ?) l ',
      'ON l.leg_cab_id = h.cab_id ',
      'SET h.cab_num_fac = IF(h.cab_num_fac = CONCAT(RPAD(?, 5, '' ''), '' '', ?), '''', ',
      'h.cab_num_fac), h.cab_estado = IF(h.cab_estado IN (''Factura'', ''Remisión'') AND NOT EXISTS ',
      '(SELECT 1 FROM movinv_det_', v_ano, ' d WHERE d.cab_id = h.cab_id ',
      'AND d.det_cantidad_leg <> 0), ''Activo'', h.cab_estado)')
      USING p_empresa, p_anio, p_cab_id, v_ano, @deslegaliza_tip, @deslegaliza_num;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_cab_', v_ano, ' h JOIN (SELECT DISTINCT leg_cab_id FROM movinv_leg ',
      'WHERE empresa = ? AND cab_ano = ? AND cab_id = ? AND leg_ano = ?) l ',
      'ON l.leg_cab_id = h.cab_id SET h.cab_leg_tip = '''', h.cab_leg_num = '''' ',
      'WHERE h.cab_leg_tip = ? AND h.cab_leg_num = ?')
      USING p_empresa, p_anio, p_cab_id, v_ano, @deslegaliza_tip, @deslegaliza_num;
  END LOOP;
  CLOSE c;

  DELETE FROM movinv_leg
   WHERE empresa = p_empresa AND cab_ano = p_anio AND cab_id = p_cab_id
     AND leg_ano IN (p_anio, p_anio - 1);
END;
