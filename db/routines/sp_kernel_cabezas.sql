-- The checks the administrator's corrections make on the server before they
-- change a stored document: the headers of type p_tipo and number p_numero
-- of the year p_anio of the company p_empresa, of the inventory documents
-- (p_libro 'inv') or of the vouchers ('ctb'), locked until the caller's
-- transaction ends, whatever their state; a header of a locked month or a
-- closed year refuses the change. Called by the
-- corrections' definer routines only (it runs with their rights; sessions do
-- not run it).
CREATE OR REPLACE PROCEDURE sp_kernel_cabezas(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                              IN p_tipo VARCHAR(5), IN p_numero VARCHAR(18),
                                              IN p_libro CHAR(3))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @kc_bloqueados = 0;
  IF p_libro = 'inv' THEN
    EXECUTE IMMEDIATE CONCAT('SELECT IFNULL(SUM(teskalfbloqueo(empresa, YEAR(cab_fec), MONTH(cab_fec)) = 1), 0)',
                             ' INTO @kc_bloqueados FROM movinv_cab_', p_anio,
                             ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ? FOR UPDATE')
      USING p_empresa, p_tipo, p_numero;
  ELSE
    EXECUTE IMMEDIATE CONCAT('SELECT IFNULL(SUM(teskalfbloqueo(empresa, YEAR(mov_fec), MONTH(mov_fec)) = 1), 0)',
                             ' INTO @kc_bloqueados FROM movctb_cab_', p_anio,
                             ' WHERE empresa = ? AND mov_tipo = ? AND mov_num = ? FOR UPDATE')
      USING p_empresa, p_tipo, p_numero;
  END IF;
  IF @kc_bloqueados > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del comprobante está bloqueado';
  END IF;
END;

-- The corrections' refusal of a document the authority accepted: an
-- inventory header of type p_tipo and number p_numero of the year p_anio of
-- the company p_empresa whose electronic record it accepted keeps what it
-- was accepted with (fn_kernel_fe_aceptado), and a note corrects it. Called
-- by the corrections' definer routines only, after sp_kernel_cabezas locked
-- the headers.
CREATE OR REPLACE PROCEDURE sp_kernel_sin_aceptar(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                  IN p_tipo VARCHAR(5), IN p_numero VARCHAR(18))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SET @kc_aceptados = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kc_aceptados FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ?',
                           ' AND fn_kernel_fe_aceptado(empresa, ?, cab_id)')
    USING p_empresa, p_tipo, p_numero, p_anio;
  IF @kc_aceptados > 0 THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. Corríjalo con una nota crédito o débito.';
  END IF;
END;
