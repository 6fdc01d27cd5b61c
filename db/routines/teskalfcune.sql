-- The CUNE of a payroll document: lower-case hex SHA-384 of the
-- electronic-payroll annex's concatenation, in its order: number (prefix and
-- consecutive), generation date and time with its offset, earnings,
-- deductions and the payslip's total (a point and two decimals), the
-- employer's tax id, the worker's document, the XML kind ('102', '103'), the
-- software PIN of the company's payroll (fe_config.fe_sw_pin_nom) and the
-- environment. The PIN stays in here: sessions may not read it, so the
-- function runs with its definer's rights, and only for a caller who may work
-- in the company (as SP_NUMERO_COMPROBANTE asks, from tables no session can
-- write or shadow).
CREATE OR REPLACE FUNCTION teskalfcune(p_empresa INT UNSIGNED, p_numne VARCHAR(40),
                                       p_fecne DATE, p_horne VARCHAR(20),
                                       p_valdev DECIMAL(20,2), p_valded DECIMAL(20,2),
                                       p_valtol DECIMAL(20,2), p_nitne VARCHAR(20),
                                       p_docemp VARCHAR(20), p_tipoxml CHAR(3),
                                       p_ambiente VARCHAR(1))
  RETURNS CHAR(96)
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_pin VARCHAR(512);
  IF NOT (EXISTS (SELECT 1 FROM usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM usu_permisos
                      WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'No está autorizado para generar documentos de nómina de la empresa';
  END IF;
  SELECT IFNULL(MAX(fe_sw_pin_nom), '') INTO v_pin FROM fe_config WHERE empresa = p_empresa;
  RETURN LOWER(SHA2(CONCAT(p_numne, DATE_FORMAT(p_fecne, '%Y-%m-%d'), p_horne, p_valdev, p_valded,
                           p_valtol, p_nitne, p_docemp, p_tipoxml, v_pin, p_ambiente), 384));
END;

-- The software security code of a payroll document (ProveedorXML
-- SoftwareSC): SHA-384 of the payroll software's id, its PIN and the
-- document's number, under the same rights and check as teskalfcune.
CREATE OR REPLACE FUNCTION teskalfscnom(p_empresa INT UNSIGNED, p_numne VARCHAR(40))
  RETURNS CHAR(96)
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_id, v_pin VARCHAR(512);
  IF NOT (EXISTS (SELECT 1 FROM usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM usu_permisos
                      WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'No está autorizado para generar documentos de nómina de la empresa';
  END IF;
  SELECT IFNULL(MAX(fe_sw_id_nom), ''), IFNULL(MAX(fe_sw_pin_nom), '') INTO v_id, v_pin
    FROM fe_config WHERE empresa = p_empresa;
  RETURN LOWER(SHA2(CONCAT(v_id, v_pin, p_numne), 384));
END;
