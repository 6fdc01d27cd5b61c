-- The customer's documents of a voucher type still to be taken into a new
-- document: 'Activo' headers of the cut date's year and of the year before,
-- dated up to the cut date (year/month/day as the dialog types it; a day the
-- month lacks still bounds the dates by its text), with at least one line
-- not taken whole (det_cantidad_leg, what was taken of it, kept unsigned,
-- below the size of det_cantidad). A year without movement tables adds
-- nothing. One row per document, by date and number: its id, number, date,
-- the customer's order number, the delivery plate and the project.
CREATE OR REPLACE PROCEDURE sp_ventas_grurem(IN p_empresa INT, IN p_nit BIGINT,
                                             IN p_tipo VARCHAR(5), IN p_corte VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano INT;
  DECLARE v_sql TEXT DEFAULT '';
  DECLARE v_parte TEXT;
  DECLARE v_anos INT DEFAULT 0;
  DECLARE v_hasta INT DEFAULT IF(LEFT(IFNULL(p_corte, ''), 4) REGEXP '^[0-9]{4}$',
                               CAST(LEFT(p_corte, 4) AS UNSIGNED), 0);
  SET @gr_empresa = p_empresa, @gr_tipo = RTRIM(IFNULL(p_tipo, '')), @gr_nit = p_nit,
      @gr_corte = p_corte;
  SET v_ano = v_hasta - 1;
  WHILE v_ano <= v_hasta DO
    IF EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
                AND TABLE_NAME = CONCAT('movinv_cab_', v_ano)) THEN
      SET v_parte = REPLACE(CONCAT(
        'SELECT cb.cab_id, cb.cab_num, cb.cab_fec, cb.cab_odc AS cab_eds, ',
        'IFNULL((SELECT MAX(e.ena_placa) FROM movinv_ent_YYYY e WHERE e.cab_id = cb.cab_id), '''') AS placa, ',
        'cb.cab_proy AS proy FROM movinv_cab_YYYY cb ',
        'WHERE cb.empresa = ? AND cb.cab_tip = ? AND cb.cab_nit = ? AND cb.cab_fec <= ? ',
        'AND cb.cab_estado = ''Activo'' AND EXISTS (SELECT 1 FROM movinv_det_YYYY dt ',
        'WHERE dt.cab_id = cb.cab_id AND ABS(dt.det_cantidad) > dt.det_cantidad_leg)'),
        'YYYY', v_ano);
      SET v_sql = IF(v_anos = 0, v_parte, CONCAT(v_sql, ' UNION ALL ', v_parte));
      SET v_anos = v_anos + 1;
    END IF;
    SET v_ano = v_ano + 1;
  END WHILE;
  IF v_anos = 0 THEN
    SELECT CAST(0 AS UNSIGNED) AS cab_id, '' AS cab_num, CURDATE() AS cab_fec, '' AS cab_eds,
           '' AS placa, '' AS proy FROM DUAL WHERE FALSE;
  ELSE
    SET @gr_sql = CONCAT(v_sql, ' ORDER BY cab_fec, cab_num, cab_id');
    PREPARE s FROM @gr_sql;
    IF v_anos = 1 THEN
      EXECUTE s USING @gr_empresa, @gr_tipo, @gr_nit, @gr_corte;
    ELSE
      EXECUTE s USING @gr_empresa, @gr_tipo, @gr_nit, @gr_corte,
                      @gr_empresa, @gr_tipo, @gr_nit, @gr_corte;
    END IF;
    DEALLOCATE PREPARE s;
  END IF;
END;
