-- The lots of an inventory opening line: sp_kernel_lotes_iniciales(año,
-- cab_id, det_id, producto, bodega, empresa) writes, under the given header and
-- line of the next year's tables, every lot of the product in the warehouse
-- with a balance above zero at 31 December of `año`, with its dates;
-- sp_kernel_series_iniciales(the same six) the serials in stock with the
-- vehicle data their entries recorded. Lines count as every stock reading
-- counts them: documents 'Activo', 'Retorno' or 'Factura' (but an invoice's
-- lines of goods a delivery note took out) of a type that moves stock. The
-- kernel's operations of the inventory closing: for a user with the tools'
-- right in the company (fn_kernel_derecho, "Y"), inside the caller's
-- transaction (FRMCIERREINV's unit), which they neither start nor commit;
-- refused, writing nothing, for a line that is not of the company's header
-- or a header of a locked month (sp_kernel_linea_inicial).
CREATE OR REPLACE PROCEDURE sp_kernel_linea_inicial(IN p_ano INT, IN p_cab INT UNSIGNED,
                                                    IN p_det INT UNSIGNED,
                                                    IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cerrar el inventario de la empresa';
  END IF;
  IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 2098 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @ci_bloqueo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT teskalfbloqueo(c.empresa, YEAR(c.cab_fec), MONTH(c.cab_fec))',
                           ' INTO @ci_bloqueo FROM movinv_cab_', p_ano + 1, ' c JOIN movinv_det_',
                           p_ano + 1, ' d ON d.cab_id = c.cab_id AND d.det_id = ?',
                           ' WHERE c.empresa = ? AND c.cab_id = ?')
    USING p_det, p_empresa, p_cab;
  IF @ci_bloqueo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La línea del saldo inicial ya no existe';
  END IF;
  IF @ci_bloqueo = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del saldo inicial está bloqueado';
  END IF;
END;

CREATE OR REPLACE PROCEDURE sp_kernel_lotes_iniciales(IN p_ano INT, IN p_cab INT UNSIGNED,
                                                      IN p_det INT UNSIGNED, IN p_cod VARCHAR(20),
                                                      IN p_bod SMALLINT UNSIGNED,
                                                      IN p_empresa INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    IF @k_kernel_lotes_iniciales THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_lotes_iniciales;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_lotes_iniciales = FALSE;
    SET @k_kernel_lotes_iniciales = TRUE;
    SAVEPOINT k_kernel_lotes_iniciales;
  END;
  CALL sp_kernel_linea_inicial(p_ano, p_cab, p_det, p_empresa);
  SET @cl_cab = p_cab, @cl_det = p_det, @cl_emp = p_empresa, @cl_cod = RTRIM(p_cod),
      @cl_bod = p_bod, @cl_corte = MAKEDATE(p_ano, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY;
  -- The year's stock is read by a plain read (SELECT ... INTO), then the
  -- lots written from what was read: a read feeding the INSERT would
  -- share-lock every line, header and voucher type it reads, and a session
  -- holding one (sessions read them) would hold the closing.
  SET SESSION group_concat_max_len = 1073741824;
  SET @cl_filas = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT JSON_ARRAYAGG(JSON_OBJECT(''lote'', x.lot_lote, ''vence'', x.vence, ',
    '''fecprod'', x.lot_fecprod, ''fecven'', x.lot_fecven, ''saldo'', CAST(x.saldo AS CHAR)) ',
    'ORDER BY x.lot_lote) INTO @cl_filas FROM (',
    'SELECT l.lot_lote, MAX(l.lot_vence) AS vence, l.lot_fecprod, l.lot_fecven, ',
    '       SUM(IF(d.det_cantidad < 0, -l.lot_cantidad, l.lot_cantidad)) AS saldo ',
    '  FROM movinv_lot_', p_ano, ' l JOIN movinv_det_', p_ano,
    ' d ON d.cab_id = l.cab_id AND d.det_id = l.det_id ',
    '  JOIN movinv_cab_', p_ano, ' c ON c.cab_id = d.cab_id ',
    '  JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    ' WHERE c.empresa = ? AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') ',
    '   AND d.det_de_remision = 0 ',
    '   AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) ',
    '   AND c.cab_fec <= ? AND d.det_cod = ? AND d.det_bod = ? AND l.lot_lote <> '''' ',
    ' GROUP BY l.lot_lote, l.lot_fecprod, l.lot_fecven HAVING saldo > 0) x')
    USING @cl_emp, @cl_corte, @cl_cod, @cl_bod;
  SET SESSION group_concat_max_len = v_gcl;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_lot_', p_ano + 1,
    ' (cab_id, det_id, lot_lote, lot_vence, lot_fecprod, lot_fecven, lot_cantidad) ',
    'SELECT ?, ?, j.lote, j.vence, j.fecprod, j.fecven, j.saldo ',
    '  FROM JSON_TABLE(?, ''$[*]'' COLUMNS (o FOR ORDINALITY, lote VARCHAR(100) PATH ''$.lote'', ',
    '       vence VARCHAR(30) PATH ''$.vence'', fecprod VARCHAR(30) PATH ''$.fecprod'', ',
    '       fecven VARCHAR(30) PATH ''$.fecven'', saldo VARCHAR(70) PATH ''$.saldo'')) j ',
    ' ORDER BY j.o')
    USING @cl_cab, @cl_det, IFNULL(@cl_filas, '[]');
END;

CREATE OR REPLACE PROCEDURE sp_kernel_series_iniciales(IN p_ano INT, IN p_cab INT UNSIGNED,
                                                       IN p_det INT UNSIGNED,
                                                       IN p_cod VARCHAR(20),
                                                       IN p_bod SMALLINT UNSIGNED,
                                                       IN p_empresa INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    IF @k_kernel_series_iniciales THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_series_iniciales;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_series_iniciales = FALSE;
    SET @k_kernel_series_iniciales = TRUE;
    SAVEPOINT k_kernel_series_iniciales;
  END;
  CALL sp_kernel_linea_inicial(p_ano, p_cab, p_det, p_empresa);
  SET @cs_cab = p_cab, @cs_det = p_det, @cs_emp = p_empresa, @cs_cod = RTRIM(p_cod),
      @cs_bod = p_bod, @cs_corte = MAKEDATE(p_ano, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY;
  -- Read plainly first, then written, as the lots are.
  SET SESSION group_concat_max_len = 1073741824;
  SET @cs_filas = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT JSON_ARRAYAGG(JSON_OBJECT(''serie'', x.ser_serie, ''marca'', x.marca, ',
    '''motor'', x.motor, ''chasis'', x.chasis, ''color'', x.color, ''anof'', x.anof, ',
    '''anom'', x.anom) ORDER BY x.ser_serie) INTO @cs_filas FROM (',
    'SELECT s.ser_serie, ',
    '       IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_marca, NULL)), '''') AS marca, ',
    '       IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_motor, NULL)), '''') AS motor, ',
    '       IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_chasis, NULL)), '''') AS chasis, ',
    '       IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_color, NULL)), '''') AS color, ',
    '       IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_anof, NULL)), 0) AS anof, ',
    '       IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_anom, NULL)), 0) AS anom ',
    '  FROM movinv_ser_', p_ano, ' s JOIN movinv_det_', p_ano, ' d ON d.det_id = s.det_id ',
    '  JOIN movinv_cab_', p_ano, ' c ON c.cab_id = d.cab_id ',
    '  JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    ' WHERE c.empresa = ? AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') ',
    '   AND d.det_de_remision = 0 ',
    '   AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) ',
    '   AND c.cab_fec <= ? AND d.det_cantidad <> 0 AND d.det_cod = ? AND d.det_bod = ? ',
    ' GROUP BY s.ser_serie HAVING SUM(SIGN(d.det_cantidad)) > 0) x')
    USING @cs_emp, @cs_corte, @cs_cod, @cs_bod;
  SET SESSION group_concat_max_len = v_gcl;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_ser_', p_ano + 1,
    ' (cab_id, det_id, ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, ser_anof, ',
    '  ser_anom) ',
    'SELECT ?, ?, j.serie, j.marca, j.motor, j.chasis, j.color, j.anof, j.anom ',
    '  FROM JSON_TABLE(?, ''$[*]'' COLUMNS (o FOR ORDINALITY, serie VARCHAR(100) PATH ''$.serie'', ',
    '       marca VARCHAR(200) PATH ''$.marca'', motor VARCHAR(200) PATH ''$.motor'', ',
    '       chasis VARCHAR(200) PATH ''$.chasis'', color VARCHAR(200) PATH ''$.color'', ',
    '       anof VARCHAR(30) PATH ''$.anof'', anom VARCHAR(30) PATH ''$.anom'')) j ',
    ' ORDER BY j.o')
    USING @cs_cab, @cs_det, IFNULL(@cs_filas, '[]');
END;
