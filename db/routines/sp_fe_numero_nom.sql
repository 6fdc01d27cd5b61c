-- Whether the session's user may number and write the company's electronic
-- payroll: an administrator, the installation or a user holding the payroll
-- right ("7") in the company, read from the rights' copies no session reads
-- or locks.
CREATE OR REPLACE FUNCTION fn_fe_derecho_nomina(p_empresa INT UNSIGNED)
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  RETURN EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
      OR EXISTS (SELECT 1 FROM sys_permisos
                  WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                    AND op_id_1 LIKE '7%')
      OR EXISTS (SELECT 1 FROM mysql.global_priv
                  WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0');
END;

-- The first of p_cantidad consecutive numbers of the company's payroll
-- document type p_tipo (the type marked com_nom_liq, or com_nom_aj for
-- adjustments), for the payroll XML builders, answered in p_numero (a routine
-- cannot read a result set). The electronic documents are numbered on their
-- own, one sequence per prefix (com_fac_pref), as the authority takes them:
-- the type's voucher counter (sys_numeracion) numbers its ledger vouchers and
-- is not touched here. The sequence is the row 'nomfe <company> <prefix>' of
-- sys_contadores, made on first use one past the highest document already
-- numbered with that prefix and never below the range's start; it is locked
-- until the caller's transaction ends, so a builder that fails gives its
-- numbers back and two builders at once get consecutive blocks. A block that
-- reaches past the type's range (com_fac_ini to com_fac_fin) is refused,
-- naming its first number outside it; so is a type without a range, and one
-- that is no payroll type, and a block of less than one number. The caller
-- must be an administrator, the installation or a user holding the payroll
-- right ("7") in the company (fn_fe_derecho_nomina). Only the payroll's
-- builder (sp_fe_genxmlnom_empleado, which writes the records that carry the
-- numbers in the same transaction) calls it: sessions may not, since a
-- block taken alone and committed is a run of numbers no document carries.
CREATE OR REPLACE PROCEDURE sp_fe_numeros_nom(IN p_empresa INT UNSIGNED, IN p_tipo VARCHAR(5),
                                              IN p_cantidad INT UNSIGNED,
                                              OUT p_numero BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_numero, v_ini, v_fin BIGINT UNSIGNED;
  DECLARE v_filas INT;
  DECLARE v_msg VARCHAR(300);
  DECLARE v_pref VARCHAR(20);
  DECLARE v_contador VARCHAR(30);
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_numeros_nom THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_numeros_nom;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_numeros_nom = FALSE;
    SET @k_fe_numeros_nom = TRUE;
    SAVEPOINT k_fe_numeros_nom;
  END;
  SET p_numero = NULL;
  IF NOT fn_fe_derecho_nomina(p_empresa) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para numerar documentos de la empresa';
  END IF;
  -- A block of no numbers would answer a number it never took.
  IF IFNULL(p_cantidad, 0) < 1 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La cantidad de números de nómina electrónica no es válida';
  END IF;
  -- The type and the records are read by plain reads (SELECT ... INTO): a
  -- read feeding the INSERT would share-lock their rows, and a session
  -- holding one (sessions read both) would hold every payroll number.
  SELECT COUNT(*) INTO v_filas FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = p_tipo AND (com_nom_liq <> 0 OR com_nom_aj <> 0);
  IF v_filas = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El tipo no es de documentos de nómina electrónica';
  END IF;
  SELECT IFNULL(com_fac_pref, ''), com_fac_ini, com_fac_fin INTO v_pref, v_ini, v_fin
    FROM mae_comprobantes WHERE empresa = p_empresa AND com_cod = p_tipo;
  SET v_contador = CONCAT('nomfe ', p_empresa, ' ', v_pref);
  -- Made once: the scan of the numbered documents runs only then.
  SELECT COUNT(*) INTO v_filas FROM sys_contadores WHERE contador = v_contador;
  IF v_filas = 0 THEN
    SELECT GREATEST(IFNULL(v_ini, 1), IFNULL(MAX(CAST(f.fe_num AS UNSIGNED)), 0) + 1)
      INTO v_numero
      FROM movinv_cab_fe f
      JOIN mae_comprobantes t ON t.empresa = f.empresa AND t.com_cod = f.fe_tip
     WHERE f.empresa = p_empresa AND f.fe_origen = 'nom' AND IFNULL(t.com_fac_pref, '') = v_pref;
    INSERT IGNORE INTO sys_contadores (contador, prox) VALUES (v_contador, v_numero);
  END IF;
  SELECT COUNT(*), MAX(prox) INTO v_filas, v_numero
    FROM sys_contadores WHERE contador = v_contador FOR UPDATE;
  IF v_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el contador de la nómina electrónica en sys_contadores';
  END IF;
  -- A new range that starts further on moves the sequence to its start.
  SET v_numero = GREATEST(v_numero, IFNULL(v_ini, 0));
  IF IFNULL(v_fin, 0) = 0 OR v_numero < v_ini OR v_numero + p_cantidad - 1 > v_fin THEN
    -- the first number of the block past the range is the one named
    SET v_msg = CONCAT('El consecutivo ',
                       IF(IFNULL(v_fin, 0) = 0 OR v_numero > v_fin, v_numero, v_fin + 1),
                       ' del tipo ', p_tipo,
                       ' está fuera del rango autorizado de nómina electrónica (del ',
                       IFNULL(v_ini, 0), ' al ', IFNULL(v_fin, 0), ')');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  UPDATE sys_contadores SET prox = v_numero + p_cantidad WHERE contador = v_contador;
  SET p_numero = v_numero;
END;

-- The next number of the company's payroll document type p_tipo: a block of
-- one of sp_fe_numeros_nom.
CREATE OR REPLACE PROCEDURE sp_fe_numero_nom(IN p_empresa INT UNSIGNED, IN p_tipo VARCHAR(5),
                                             OUT p_numero BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
  CALL sp_fe_numeros_nom(p_empresa, p_tipo, 1, p_numero);
