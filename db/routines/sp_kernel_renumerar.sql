-- The accounting vouchers of one type in one year renumbered from a start:
-- sp_kernel_renumerar(empresa, año, tipo, inicio), inside the caller's
-- transaction, which it neither starts nor commits (FRMRENUMCTB holds the
-- type's counter first and sets it after, both through the counters' definer
-- procedures). Every voucher of the type,
-- annulled ones included, in date and then id order, takes the next number
-- from `inicio`; the control documents and the bank rows of its own lines
-- that carried its number carry the new one. Answers one row: primero,
-- ultimo (NULL when the year has no voucher of the type) and cantidad.
-- Administrators only (and the installation, fn_kernel_derecho): anyone else
-- is refused before anything, as the form refuses. A year with a locked
-- month or closed is refused whole, as its vouchers' numbers are part of
-- what was closed.
CREATE OR REPLACE PROCEDURE sp_kernel_renumerar(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                                IN p_tipo VARCHAR(5), IN p_inicio BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_cab VARCHAR(20);
  DECLARE v_mapa TEXT;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_renumerar THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_renumerar;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_renumerar = FALSE;
    SET @k_kernel_renumerar = TRUE;
    SAVEPOINT k_kernel_renumerar;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Solo un administrador puede renumerar comprobantes';
  END IF;
  IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 2099 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  -- The locks' copy: an EXISTS share-locks what it reads, and a session may
  -- hold any row of movctb_bloqueo.
  IF EXISTS (SELECT 1 FROM sys_periodos
              WHERE empresa = p_empresa AND blq_ano = p_ano
                AND blq_ene + blq_feb + blq_mar + blq_abr + blq_may + blq_jun + blq_jul + blq_ago
                    + blq_sep + blq_oct + blq_nov + blq_dic + blq_cie > 0) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El año tiene períodos bloqueados; no se pueden renumerar sus comprobantes';
  END IF;
  IF p_inicio IS NULL OR p_inicio < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El número inicial debe ser mayor a cero';
  END IF;
  SET @rn_emp = p_empresa, @rn_tip = TRIM(p_tipo), @rn_ini = p_inicio, @rn_n = 0;
  SET v_cab = CONCAT('movctb_cab_', p_ano);
  -- Each voucher's new number, read from the headers as they stand.
  SET v_mapa = CONCAT('(SELECT id, mov_num AS viejo, CAST(? + ROW_NUMBER() OVER ',
                      '(ORDER BY mov_fec, id) - 1 AS CHAR) AS nuevo FROM ', v_cab,
                      ' WHERE empresa = ? AND mov_tipo = ?) m');
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @rn_n FROM ', v_cab,
                           ' WHERE empresa = ? AND mov_tipo = ? FOR UPDATE')
    USING @rn_emp, @rn_tip;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movctb_doc_', p_ano, ' d JOIN ', v_mapa, ' ON m.id = d.mov_id ',
    '   SET d.ldoc_num = m.nuevo WHERE d.ldoc_tipdoc = ? AND d.ldoc_num = m.viejo')
    USING @rn_ini, @rn_emp, @rn_tip, @rn_tip;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movctb_bco_', p_ano, ' b JOIN ', v_mapa, ' ON m.id = b.mov_id ',
    '   SET b.lbco_num = m.nuevo WHERE b.lbco_tipo = ? AND b.lbco_num = m.viejo')
    USING @rn_ini, @rn_emp, @rn_tip, @rn_tip;
  EXECUTE IMMEDIATE CONCAT('UPDATE ', v_cab, ' c JOIN ', v_mapa,
                           ' ON m.id = c.id SET c.mov_num = m.nuevo')
    USING @rn_ini, @rn_emp, @rn_tip;
  SELECT IF(@rn_n = 0, NULL, p_inicio) AS primero, IF(@rn_n = 0, NULL, p_inicio + @rn_n - 1) AS ultimo,
         @rn_n AS cantidad;
END;
