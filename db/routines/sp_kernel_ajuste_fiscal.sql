-- A line of the fiscal reconciliation's adjustments of an account
-- (movctb_cab_fiscal) of the company p_empresa: deleted (p_borrar), stored
-- new (p_id 0, or an id no line holds any more: of the year p_ano and the
-- account p_cta) or, on a stored line of that company, its comment and
-- amount changed (its company, year and account stay; another company's
-- line is left as it is). For a user with the accounting module in that company
-- (fn_kernel_derecho, "2"), inside the caller's transaction, which it neither
-- starts nor commits. Answers one row: id, the line's (0 when deleted or not
-- the company's).
CREATE OR REPLACE PROCEDURE sp_kernel_ajuste_fiscal(IN p_empresa INT UNSIGNED,
                                                    IN p_id INT UNSIGNED, IN p_borrar BOOLEAN,
                                                    IN p_ano INT UNSIGNED,
                                                    IN p_cta VARCHAR(20),
                                                    IN p_comenta VARCHAR(512),
                                                    IN p_valor DECIMAL(16, 2))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_ajuste_fiscal THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_ajuste_fiscal;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_ajuste_fiscal = FALSE;
    SET @k_kernel_ajuste_fiscal = TRUE;
    SAVEPOINT k_kernel_ajuste_fiscal;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '2') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para ajustar la conciliación fiscal en la empresa';
  END IF;
  IF p_borrar THEN
    DELETE FROM movctb_cab_fiscal WHERE id = p_id AND empresa = p_empresa;
    SELECT 0 AS id;
  ELSEIF IFNULL(p_id, 0) = 0 THEN
    INSERT INTO movctb_cab_fiscal (empresa, fis_ano, fis_cta, fis_comenta, fis_valor)
    VALUES (p_empresa, p_ano, p_cta, p_comenta, p_valor);
    SELECT LAST_INSERT_ID() AS id;
  ELSEIF EXISTS (SELECT 1 FROM movctb_cab_fiscal WHERE id = p_id) THEN
    UPDATE movctb_cab_fiscal SET fis_comenta = p_comenta, fis_valor = p_valor
     WHERE id = p_id AND empresa = p_empresa;
    SELECT p_id AS id;
  ELSE
    -- A stored line deleted meanwhile is stored again under its id.
    INSERT INTO movctb_cab_fiscal (empresa, id, fis_ano, fis_cta, fis_comenta, fis_valor)
    VALUES (p_empresa, p_id, p_ano, p_cta, p_comenta, p_valor);
    SELECT p_id AS id;
  END IF;
END;
