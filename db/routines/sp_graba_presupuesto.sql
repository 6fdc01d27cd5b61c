-- sp_graba_presupuesto(cab_id, empresa, ano, nombre, responsable, fecha,
-- usuario): a budget's header, inside the caller's transaction (it never
-- commits). Id 0 makes a new header; any other id changes that budget of the
-- company. Answers one row, nuevo_id, the budget's cab_id; no row when the
-- id names no budget of the company (another session deleted it). The date
-- is kept as its text: one that names no day (2027/02/30) is refused as a
-- date column refuses it, nothing written.
CREATE OR REPLACE PROCEDURE sp_graba_presupuesto(IN p_cab INT UNSIGNED, IN p_empresa INT UNSIGNED,
                                                 IN p_ano SMALLINT UNSIGNED,
                                                 IN p_nombre VARCHAR(100),
                                                 IN p_responsable BIGINT UNSIGNED,
                                                 IN p_fecha CHAR(10), IN p_usuario VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  -- Taken apart by hand: a conversion of a text that names no day would fail
  -- with the server's own words under strict mode.
  DECLARE v_forma BOOLEAN DEFAULT p_fecha REGEXP '^[0-9]{4}/[0-9]{2}/[0-9]{2}$';
  DECLARE v_ano, v_mes, v_dia INT DEFAULT 0;
  IF v_forma THEN
    SET v_ano = CAST(SUBSTRING(p_fecha, 1, 4) AS UNSIGNED),
        v_mes = CAST(SUBSTRING(p_fecha, 6, 2) AS UNSIGNED),
        v_dia = CAST(SUBSTRING(p_fecha, 9, 2) AS UNSIGNED);
  END IF;
  -- An empty box is 0000/00/00, kept as the budget without a date.
  IF p_fecha IS NULL OR NOT v_forma OR
     (p_fecha <> '0000/00/00' AND
      (v_mes NOT BETWEEN 1 AND 12 OR v_dia < 1 OR
       v_dia > CASE
                 WHEN v_mes = 2 THEN
                   IF((v_ano % 4 = 0 AND v_ano % 100 <> 0) OR v_ano % 400 = 0, 29, 28)
                 WHEN v_mes IN (4, 6, 9, 11) THEN 30
                 ELSE 31
               END)) THEN
    SIGNAL SQLSTATE '22007' SET MYSQL_ERRNO = 1292,
      MESSAGE_TEXT = 'Incorrect date value for column `presup_fec` at row 1';
  END IF;
  IF p_cab = 0 THEN
    INSERT INTO presup_cab (empresa, presup_ano, presup_nom, presup_fec, presup_responsable,
                            presup_usuario)
    VALUES (p_empresa, p_ano, p_nombre, p_fecha, p_responsable, RTRIM(p_usuario));
    SELECT LAST_INSERT_ID() AS nuevo_id;
  ELSE
    UPDATE presup_cab
       SET presup_nom = p_nombre, presup_fec = p_fecha, presup_responsable = p_responsable,
           presup_usuario = RTRIM(p_usuario)
     WHERE cab_id = p_cab AND empresa = p_empresa;
    SELECT cab_id AS nuevo_id FROM presup_cab WHERE cab_id = p_cab AND empresa = p_empresa;
  END IF;
END;
