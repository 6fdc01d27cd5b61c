-- Rebuilds a year's monthly account totals, and its totals by day, from its
-- lines: one company, or every company when p_empresa is NULL. In one
-- transaction, so a voucher saved meanwhile waits and is counted once.
CREATE OR REPLACE PROCEDURE sp_rehacer_totmes(IN p_empresa INT UNSIGNED, IN p_anio INT)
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
      SET MESSAGE_TEXT = 'La reconstrucción de los totales del mes se ejecuta sola: termine primero la operación en curso';
  END IF;
  IF p_anio IS NULL OR p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', p_anio), CONCAT('movctb_det_', p_anio),
                            CONCAT('movctb_totmes_', p_anio))) < 3 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existen las tablas del año';
  END IF;
  SET @rehacer_empresa = p_empresa;
  START TRANSACTION;
  SET @sql = CONCAT('DELETE FROM movctb_totmes_', p_anio, ' WHERE ? IS NULL OR empresa = ?');
  PREPARE s FROM @sql;
  EXECUTE s USING @rehacer_empresa, @rehacer_empresa;
  DEALLOCATE PREPARE s;
  SET @sql = CONCAT(
    'INSERT INTO movctb_totmes_', p_anio,
    ' (empresa, cuenta, mes, mov_tipo, debito, credito, lineas)',
    ' SELECT c.empresa, d.lmov_cta, MONTH(c.mov_fec), c.mov_tipo,',
    '        SUM(d.lmov_debito), SUM(d.lmov_credito), COUNT(*)',
    '   FROM movctb_cab_', p_anio, ' c JOIN movctb_det_', p_anio, ' d ON d.mov_id = c.id',
    '  WHERE (? IS NULL OR c.empresa = ?) AND c.mov_estado = ''Activo''',
    '  GROUP BY c.empresa, d.lmov_cta, MONTH(c.mov_fec), c.mov_tipo');
  PREPARE s FROM @sql;
  EXECUTE s USING @rehacer_empresa, @rehacer_empresa;
  DEALLOCATE PREPARE s;
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE() AND table_name = CONCAT('movctb_totdia_', p_anio)) THEN
    EXECUTE IMMEDIATE CONCAT('DELETE FROM movctb_totdia_', p_anio, ' WHERE ? IS NULL OR empresa = ?')
      USING @rehacer_empresa, @rehacer_empresa;
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movctb_totdia_', p_anio,
      ' (empresa, cuenta, fecha, mov_tipo, debito, credito, lineas)',
      ' SELECT c.empresa, d.lmov_cta, c.mov_fec, c.mov_tipo,',
      '        SUM(d.lmov_debito), SUM(d.lmov_credito), COUNT(*)',
      '   FROM movctb_cab_', p_anio, ' c JOIN movctb_det_', p_anio, ' d ON d.mov_id = c.id',
      '  WHERE (? IS NULL OR c.empresa = ?) AND c.mov_estado = ''Activo''',
      '  GROUP BY c.empresa, d.lmov_cta, c.mov_fec, c.mov_tipo')
      USING @rehacer_empresa, @rehacer_empresa;
  END IF;
  COMMIT;
END;
