-- The cost causation of a sale the consignment legalisation re-costed: the
-- lines of its cost difference appended to the sale's own accounting
-- voucher, sp_kernel_causar_costo_venta(json), where common::causarCostoVenta
-- sends
--   {"empresa", "anio", "comprobante" (the voucher's id in the year's
--    movctb_cab_), "usuario", "lineas": [{"cuenta", "tercero", "sucursal",
--    "centro", "proyecto", "concepto", "debito", "credito", "tiplin"}]}
-- with one or two lines, which take lmov_orden 98 and 99 in their order.
-- Everything is checked before the one write: who asks (a user with the
-- stock module in the company, fn_kernel_derecho), the year's tables, the
-- stored voucher of the company (locked), active and a sale's (origin "ven"
-- or "pos"), and the period of its stored date (sp_kernel_exigir_periodo),
-- the values (plain numbers that fit the lines' columns, none negative, two
-- decimals), the
-- year's chart (every line posts to a movement account) and that the lines
-- balance each other, so the voucher still does. Its header is not touched;
-- the month's totals follow the lines by the table's triggers. Inside the
-- caller's transaction, which it neither starts nor ends. A refusal is
-- SQLSTATE 45100 with the text to show (45101 for a closed period). Answers
-- one row: lineas, how many lines it appended.
CREATE OR REPLACE PROCEDURE sp_kernel_causar_costo_venta(IN p_causa LONGTEXT CHARSET utf8mb4)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_anio INT;
  DECLARE v_id INT UNSIGNED;
  DECLARE v_n INT;
  DECLARE v_msg VARCHAR(500);
  DECLARE v_lineas TEXT DEFAULT CONCAT(
    'JSON_TABLE(?, ''$.lineas[*]'' COLUMNS (orden FOR ORDINALITY, ',
    'cuenta VARCHAR(400) PATH ''$.cuenta'', tercero BIGINT UNSIGNED PATH ''$.tercero'', ',
    'sucursal VARCHAR(400) PATH ''$.sucursal'', centro VARCHAR(400) PATH ''$.centro'', ',
    'proyecto VARCHAR(400) PATH ''$.proyecto'', concepto TEXT PATH ''$.concepto'', ',
    'debito VARCHAR(100) PATH ''$.debito'', credito VARCHAR(100) PATH ''$.credito'', ',
    'tiplin VARCHAR(400) PATH ''$.tiplin'')) j');

  IF p_causa IS NULL OR NOT JSON_VALID(p_causa) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El costo a causar no es válido';
  END IF;
  SET v_empresa = JSON_VALUE(p_causa, '$.empresa');
  SET v_anio = JSON_VALUE(p_causa, '$.anio');
  SET v_id = JSON_VALUE(p_causa, '$.comprobante');
  SET v_n = IFNULL(JSON_LENGTH(p_causa, '$.lineas'), 0);
  IF v_empresa IS NULL OR v_id IS NULL OR v_anio IS NULL OR v_anio NOT BETWEEN 1000 AND 9999
     OR v_n NOT BETWEEN 1 AND 2 THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El costo a causar no es válido';
  END IF;
  IF NOT fn_kernel_derecho(v_empresa, '4') THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para causar costos de ventas en la empresa';
  END IF;
  CALL sp_kernel_exigir_tabla(CONCAT('movctb_det_', v_anio));

  -- The stored voucher, locked, and the period of its own date.
  SET @kcc_fecha = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT mov_fec INTO @kcc_fecha FROM movctb_cab_', v_anio,
                           ' WHERE id = ? AND empresa = ? AND mov_estado <> ''Anulado''',
                           ' AND mov_origen IN (''ven'', ''lumb'', ''pos'') FOR UPDATE')
    USING v_id, v_empresa;
  IF @kcc_fecha IS NULL THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'No existe el comprobante contable de la venta';
  END IF;
  CALL sp_kernel_exigir_periodo(v_empresa, @kcc_fecha, FALSE);

  -- The values: plain numbers ("1e3" is none) of at most the columns' 14
  -- integer digits, none negative, none with more than their two decimals,
  -- and debits equal to credits.
  SET @kcc_linea = NULL, @kcc_saldo = NULL, @kcc_blanca = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT MIN(IF(NOT (IFNULL(j.debito, '''') REGEXP ''^[0-9]{1,14}([.][0-9]+)?$'') ',
    'OR NOT (IFNULL(j.credito, '''') REGEXP ''^[0-9]{1,14}([.][0-9]+)?$'') ',
    'OR IFNULL(CAST(j.debito AS DECIMAL(38,10)), -1) < 0 ',
    'OR IFNULL(CAST(j.credito AS DECIMAL(38,10)), -1) < 0 ',
    'OR ROUND(CAST(j.debito AS DECIMAL(38,10)), 2) <> CAST(j.debito AS DECIMAL(38,10)) ',
    'OR ROUND(CAST(j.credito AS DECIMAL(38,10)), 2) <> CAST(j.credito AS DECIMAL(38,10)), ',
    'j.orden, NULL)), SUM(CAST(j.debito AS DECIMAL(38,10))) - SUM(CAST(j.credito AS DECIMAL(38,10))), ',
    'MIN(IF(TRIM(IFNULL(j.cuenta, '''')) = '''', j.orden, NULL)) ',
    'INTO @kcc_linea, @kcc_saldo, @kcc_blanca FROM ', v_lineas)
    USING p_causa;
  IF @kcc_linea IS NOT NULL THEN
    SET v_msg = CONCAT('La línea ', @kcc_linea, ' tiene un valor no válido');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  IF @kcc_saldo IS NULL OR @kcc_saldo <> 0 THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El comprobante debe tener sumas iguales en Débitos y Créditos';
  END IF;

  -- The chart, as the voucher kernel's save reads it.
  IF @kcc_blanca IS NOT NULL THEN
    SET v_msg = CONCAT('La línea ', @kcc_blanca, ' no tiene cuenta');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  SET @kcc_linea = NULL, @kcc_cuenta = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT j.orden, TRIM(TRAILING '' '' FROM j.cuenta) INTO @kcc_linea, @kcc_cuenta FROM ',
    v_lineas, ' WHERE NOT EXISTS (SELECT 1 FROM mae_puc p WHERE p.empresa = ? ',
    'AND p.puc_ano = ? AND p.puc_ma NOT LIKE ''M%'' AND p.puc_cod = ',
    'RPAD(REPLACE(TRIM(TRAILING '' '' FROM j.cuenta), '' '', ''0''), ',
    'GREATEST(20, CHAR_LENGTH(TRIM(TRAILING '' '' FROM j.cuenta))), ''0'')) ',
    'ORDER BY j.orden LIMIT 1')
    USING p_causa, v_empresa, v_anio;
  IF @kcc_linea IS NOT NULL THEN
    SET v_msg = CONCAT('La cuenta ', @kcc_cuenta, ' de la línea ', @kcc_linea,
                       ' no es una cuenta de movimiento del plan de cuentas de ', v_anio);
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;

  SET @kcc_sello = teskalf_hora_legal(), @kcc_usuario = JSON_VALUE(p_causa, '$.usuario');
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movctb_det_', v_anio, ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, ',
    'lmov_proy, lmov_tiplin, lmov_concepto, lmov_debito, lmov_credito, lmov_orden, ',
    'crea_fecha, crea_usuario, modif_fecha, modif_usuario) ',
    'SELECT ?, j.cuenta, j.tercero, j.sucursal, j.centro, j.proyecto, j.tiplin, j.concepto, ',
    'j.debito, j.credito, 97 + j.orden, @kcc_sello, @kcc_usuario, @kcc_sello, @kcc_usuario ',
    'FROM ', v_lineas, ' ORDER BY j.orden')
    USING v_id, p_causa;
  SELECT v_n AS lineas;
END;
