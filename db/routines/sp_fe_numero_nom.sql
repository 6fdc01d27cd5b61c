-- The next number of the company's payroll document type p_tipo (the type
-- marked com_nom_liq, or com_nom_aj for adjustments), for the payroll XML
-- builders: SP_NUMERO_COMPROBANTE answers its number as a result set, which a
-- routine cannot read, so this one answers in p_numero. It locks the type's
-- counter (sys_numeracion) until the caller's transaction ends and moves it
-- on at once (its shown copy com_prox when free): a builder that fails rolls the
-- number back with its document, and two builders at once get consecutive
-- numbers. A number past the type's range (com_fac_ini to com_fac_fin) is
-- refused, naming it; so is a type without a range, and one that is no payroll
-- type. The caller must be an administrator, the installation or a user
-- holding the payroll right ("7") in the company.
CREATE OR REPLACE PROCEDURE sp_fe_numero_nom(IN p_empresa INT UNSIGNED, IN p_tipo VARCHAR(5),
                                             OUT p_numero BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_numero, v_ini, v_fin BIGINT UNSIGNED;
  DECLARE v_filas INT;
  DECLARE v_msg VARCHAR(300);
  DECLARE v_visto BIGINT UNSIGNED;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_visto = NULL;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_numero_nom THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_numero_nom;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_numero_nom = FALSE;
    SET @k_fe_numero_nom = TRUE;
    SAVEPOINT k_fe_numero_nom;
  END;
  SET p_numero = NULL;
  IF NOT (EXISTS (SELECT 1 FROM usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM usu_permisos
                      WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                        AND op_id_1 LIKE '7%')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para numerar documentos de la empresa';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM mae_comprobantes
                  WHERE empresa = p_empresa AND com_cod = p_tipo
                    AND (com_nom_liq <> 0 OR com_nom_aj <> 0)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El tipo no es de documentos de nómina electrónica';
  END IF;
  SELECT COUNT(*), MAX(prox) INTO v_filas, v_numero
    FROM sys_numeracion WHERE empresa = p_empresa AND com_cod = p_tipo FOR UPDATE;
  IF v_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el contador com_prox en mae_comprobantes';
  END IF;
  SELECT com_fac_ini, com_fac_fin INTO v_ini, v_fin
    FROM mae_comprobantes WHERE empresa = p_empresa AND com_cod = p_tipo;
  IF IFNULL(v_fin, 0) = 0 OR v_numero < v_ini OR v_numero > v_fin THEN
    SET v_msg = CONCAT('El consecutivo ', v_numero, ' del tipo ', p_tipo,
                       ' está fuera del rango autorizado de nómina electrónica (del ',
                       IFNULL(v_ini, 0), ' al ', IFNULL(v_fin, 0), ')');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  UPDATE sys_numeracion SET prox = prox + 1 WHERE empresa = p_empresa AND com_cod = p_tipo;
  -- The shown copy only when no other session holds its row, as the headers'
  -- numbering triggers write it: every session reads mae_comprobantes, and a
  -- builder waiting for it while another waits for the counter would deadlock.
  SELECT com_prox INTO v_visto FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = p_tipo FOR UPDATE SKIP LOCKED;
  IF v_visto IS NOT NULL AND v_visto <> v_numero + 1 THEN
    UPDATE mae_comprobantes SET com_prox = v_numero + 1
     WHERE empresa = p_empresa AND com_cod = p_tipo;
  END IF;
  SET p_numero = v_numero;
END;
