-- The stock card's correction of a serial row (movinv_ser_YYYY) of the year
-- p_anio: the row p_id changed to the values given, or deleted (p_borrar);
-- with p_id 0, a new row of the line p_det of the document p_cab. Only rows
-- of documents of the company p_empresa: a row or line of another company,
-- or gone, changes nothing. For a user with the stock card's option in that
-- company (fn_kernel_derecho, "C3"), inside the caller's transaction, which
-- it neither starts nor commits. Answers one row: filas, the rows written.
CREATE OR REPLACE PROCEDURE sp_kernel_corregir_serie(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                     IN p_id INT UNSIGNED, IN p_cab INT UNSIGNED,
                                                     IN p_det INT UNSIGNED, IN p_borrar BOOLEAN,
                                                     IN p_serie VARCHAR(30),
                                                     IN p_marca VARCHAR(20),
                                                     IN p_motor VARCHAR(20),
                                                     IN p_chasis VARCHAR(20),
                                                     IN p_color VARCHAR(20), IN p_anof INT,
                                                     IN p_anom INT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_corregir_serie THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_corregir_serie;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_corregir_serie = FALSE;
    SET @k_kernel_corregir_serie = TRUE;
    SAVEPOINT k_kernel_corregir_serie;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'C3') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir series en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF IFNULL(p_id, 0) = 0 THEN
    IF p_borrar THEN
      SELECT 0 AS filas;
    ELSE
      EXECUTE IMMEDIATE CONCAT('INSERT INTO movinv_ser_', p_anio,
                               ' (cab_id, det_id, ser_serie, ser_marca, ser_motor, ser_chasis,',
                               ' ser_color, ser_anof, ser_anom) SELECT d.cab_id, d.det_id,',
                               ' RTRIM(?), RTRIM(?), RTRIM(?), RTRIM(?), RTRIM(?), ?, ?',
                               ' FROM movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                               ' c ON c.cab_id = d.cab_id',
                               ' WHERE c.empresa = ? AND d.cab_id = ? AND d.det_id = ?')
        USING p_serie, p_marca, p_motor, p_chasis, p_color, p_anof, p_anom, p_empresa, p_cab,
              p_det;
      SELECT ROW_COUNT() AS filas;
    END IF;
  ELSEIF p_borrar THEN
    EXECUTE IMMEDIATE CONCAT('DELETE s FROM movinv_ser_', p_anio, ' s JOIN movinv_cab_', p_anio,
                             ' c ON c.cab_id = s.cab_id WHERE c.empresa = ? AND s.ser_id = ?')
      USING p_empresa, p_id;
    SELECT ROW_COUNT() AS filas;
  ELSE
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_ser_', p_anio, ' s JOIN movinv_cab_', p_anio,
                             ' c ON c.cab_id = s.cab_id SET s.ser_serie = RTRIM(?),',
                             ' s.ser_marca = RTRIM(?), s.ser_motor = RTRIM(?),',
                             ' s.ser_chasis = RTRIM(?), s.ser_color = RTRIM(?), s.ser_anof = ?,',
                             ' s.ser_anom = ? WHERE c.empresa = ? AND s.ser_id = ?')
      USING p_serie, p_marca, p_motor, p_chasis, p_color, p_anof, p_anom, p_empresa, p_id;
    SELECT ROW_COUNT() AS filas;
  END IF;
END;
