-- The annex of a sales invoice (company, year, type, number; type and number
-- trimmed): one finished line of the report data file per row, column
-- linea_imp. First the invoice (|ANEXOFAC|type|number|date|customer id|
-- customer|), then each line of a prior document it legalised, in its year or
-- the one before (|DETALLE|type|number|date|product|quantity|). An invoice
-- that legalised nothing has no annex: no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_venanexo(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_tipo VARCHAR(5), IN p_numero VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano INT;
  DECLARE v_sql TEXT;
  IF p_anio IS NULL OR p_anio < 1901 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @anexo_empresa = p_empresa, @anexo_anio = p_anio,
      @anexo_tipo = TRIM(p_tipo), @anexo_numero = TRIM(p_numero);
  SET v_sql = CONCAT(
    'SELECT 0 AS orden, 0 AS ano, '''' AS tip, 0 AS num, 0 AS det, CONCAT(''|ANEXOFAC|'', ',
    'c.cab_tip, ''|'', c.cab_num, ''|'', DATE_FORMAT(c.cab_fec, ''%Y/%m/%d''), ''|'', ',
    'c.cab_nit, ''|'', IFNULL(teskalfnomter(c.cab_nit), ''''), ''|'') AS linea_imp ',
    'FROM movinv_cab_', p_anio, ' c WHERE c.empresa = @anexo_empresa ',
    'AND c.cab_tip = @anexo_tipo AND c.cab_num = @anexo_numero AND EXISTS (SELECT 1 ',
    'FROM movinv_leg l WHERE l.empresa = c.empresa AND l.cab_ano = @anexo_anio ',
    'AND l.cab_id = c.cab_id AND l.leg_ano IN (@anexo_anio, @anexo_anio - 1))');
  SET v_ano = p_anio;
  WHILE v_ano >= p_anio - 1 DO
    IF (SELECT COUNT(*) FROM information_schema.tables
         WHERE table_schema = DATABASE()
           AND table_name IN (CONCAT('movinv_cab_', v_ano), CONCAT('movinv_det_', v_ano))) = 2 THEN
      SET v_sql = CONCAT(v_sql,
        ' UNION ALL SELECT 1, l.leg_ano, h.cab_tip, CAST(h.cab_num AS SIGNED), d.det_id, ',
        'CONCAT(''|DETALLE|'', h.cab_tip, ''|'', h.cab_num, ''|'', ',
        'DATE_FORMAT(h.cab_fec, ''%Y/%m/%d''), ''|'', d.det_cod, ''|'', l.leg_cantidad, ''|'') ',
        'FROM movinv_cab_', p_anio, ' c JOIN movinv_leg l ON l.empresa = c.empresa ',
        'AND l.cab_ano = @anexo_anio AND l.cab_id = c.cab_id AND l.leg_ano = ', v_ano,
        ' JOIN movinv_cab_', v_ano, ' h ON h.cab_id = l.leg_cab_id ',
        'JOIN movinv_det_', v_ano, ' d ON d.det_id = l.leg_det_id ',
        'WHERE c.empresa = @anexo_empresa AND c.cab_tip = @anexo_tipo ',
        'AND c.cab_num = @anexo_numero');
    END IF;
    SET v_ano = v_ano - 1;
  END WHILE;
  EXECUTE IMMEDIATE CONCAT('SELECT linea_imp FROM (', v_sql,
                           ') x ORDER BY orden, ano, tip, num, det');
END;
