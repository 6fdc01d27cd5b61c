-- Rebuilds a year's stock by product, warehouse and month from its lines: one
-- company, or every company when p_empresa is NULL. In one transaction, so a
-- document saved meanwhile waits and is counted once.
CREATE OR REPLACE PROCEDURE sp_rehacer_salmes(IN p_empresa INT UNSIGNED, IN p_anio INT)
  SQL SECURITY INVOKER
BEGIN
  -- It commits its own work: inside a caller's transaction it would commit
  -- the caller's too, so it refuses there and never rolls that one back.
  DECLARE v_en_curso BOOLEAN DEFAULT @@in_transaction;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF NOT v_en_curso THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF v_en_curso THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La reconstrucción de los saldos del mes se ejecuta sola: termine primero la operación en curso';
  END IF;
  IF p_anio IS NULL OR p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movinv_cab_', p_anio), CONCAT('movinv_det_', p_anio),
                            CONCAT('movinv_salmes_', p_anio))) < 3 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existen las tablas del año';
  END IF;
  SET @rehacer_empresa = p_empresa;
  START TRANSACTION;
  SET @sql = CONCAT('DELETE FROM movinv_salmes_', p_anio, ' WHERE ? IS NULL OR empresa = ?');
  PREPARE s FROM @sql;
  EXECUTE s USING @rehacer_empresa, @rehacer_empresa;
  DEALLOCATE PREPARE s;
  SET @sql = CONCAT(
    'INSERT INTO movinv_salmes_', p_anio,
    ' (empresa, det_cod, det_bod, periodo, cab_tip, cantidad, lineas)',
    ' SELECT c.empresa, d.det_cod, d.det_bod, EXTRACT(YEAR_MONTH FROM c.cab_fec), c.cab_tip,',
    '        SUM(d.det_cantidad), COUNT(*)',
    '   FROM movinv_cab_', p_anio, ' c JOIN movinv_det_', p_anio, ' d ON d.cab_id = c.cab_id',
    '  WHERE (? IS NULL OR c.empresa = ?) AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'')',
    '    AND d.det_de_remision = 0',
    '  GROUP BY c.empresa, d.det_cod, d.det_bod, EXTRACT(YEAR_MONTH FROM c.cab_fec), c.cab_tip');
  PREPARE s FROM @sql;
  EXECUTE s USING @rehacer_empresa, @rehacer_empresa;
  DEALLOCATE PREPARE s;
  COMMIT;
END;
