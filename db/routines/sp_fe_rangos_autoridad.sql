-- SP_FE_RANGOS_AUTORIDAD(empresa): the company's numbering ranges, as the tax
-- authority holds them for its tax id (fe_autoridad_rangos), replace those it
-- answered before, inside the caller's transaction (TAXWIRE "rangofactura"
-- holds one: all or none). Sessions only read fe_rangos: a range widened by
-- hand would let invoices be numbered past the authority's resolution.
-- Administrators, the installation and users with the sales and electronic
-- invoicing right (an option under "5") in the company; anyone else is refused
-- before anything. An answer with no range for the company (the service down,
-- a tax id it does not know) keeps the ranges stored: the company would be
-- left with none to invoice from. The table's audit triggers log each row
-- replaced, with the caller as its author.
CREATE OR REPLACE PROCEDURE SP_FE_RANGOS_AUTORIDAD(IN p_empresa INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
cuerpo:
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_rangos INT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_SP_FE_RANGOS_AUTORIDAD THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_SP_FE_RANGOS_AUTORIDAD;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_SP_FE_RANGOS_AUTORIDAD = FALSE;
    SET @k_SP_FE_RANGOS_AUTORIDAD = TRUE;
    SAVEPOINT k_SP_FE_RANGOS_AUTORIDAD;
  END;
  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM sys_permisos
                      WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                        AND op_id_1 LIKE '5%')
          OR fn_cuenta_global(v_invocador)) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso de facturación electrónica en la empresa';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM empresas WHERE cod = p_empresa) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La empresa no existe';
  END IF;
  SELECT COUNT(*) INTO v_rangos
    FROM fe_autoridad_rangos a JOIN empresas e ON e.cod = p_empresa AND a.nit = e.nit;
  IF v_rangos = 0 THEN
    LEAVE cuerpo;
  END IF;
  DELETE FROM fe_rangos WHERE empresa = p_empresa;
  INSERT INTO fe_rangos (empresa, ResolutionNumber, ResolutionDate, Prefix, FromNumber, ToNumber,
                         ValidDateFrom, ValidDateTo, TechnicalKey)
  SELECT p_empresa, a.ResolutionNumber, a.ResolutionDate, a.Prefix, a.FromNumber, a.ToNumber,
         a.ValidDateFrom, a.ValidDateTo, a.TechnicalKey
    FROM fe_autoridad_rangos a JOIN empresas e ON e.cod = p_empresa AND a.nit = e.nit
   ORDER BY a.id;
END;
