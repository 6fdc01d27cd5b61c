-- Copies masters from one company and year to another, with the caller's own
-- rights (it makes no work table: sessions may not).
--   'cpc': the source year's accounts that the target year lacks are added to
--          it; accounts the target already has are left as they are.
--   'cpp': the parameters of each source account (all but its code, name and
--          year) are carried onto the target account of the same code.
-- Equal company and year change nothing. A year outside 1900-9999 or an
-- unknown kind is refused.
CREATE OR REPLACE PROCEDURE sp_copia_maestros(IN p_tipo VARCHAR(3), IN p_emp_origen INT UNSIGNED,
                                              IN p_emp_destino INT UNSIGNED,
                                              IN p_ano_origen INT, IN p_ano_destino INT)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_columnas, v_valores TEXT DEFAULT '';
  IF p_tipo NOT IN ('cpc', 'cpp') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de copia no reconocido';
  END IF;
  IF p_ano_origen IS NULL OR p_ano_destino IS NULL OR p_ano_origen NOT BETWEEN 1900 AND 9999
     OR p_ano_destino NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El año debe estar entre 1900 y 9999';
  END IF;
  IF p_emp_origen <> p_emp_destino OR p_ano_origen <> p_ano_destino THEN
    IF p_tipo = 'cpc' THEN
      -- Every column of the chart as the source has it but the company and the
      -- year (the row id is the server's to give).
      FOR c IN (SELECT column_name AS nombre FROM information_schema.columns
                 WHERE table_schema = DATABASE() AND table_name = 'mae_puc'
                   AND extra NOT LIKE '%INVISIBLE%' AND extra NOT LIKE '%auto_increment%'
                   AND extra NOT LIKE '%GENERATED%'
                 ORDER BY ordinal_position) DO
        SET v_columnas = CONCAT(v_columnas, IF(v_columnas = '', '', ', '),
                                '`', REPLACE(c.nombre, '`', '``'), '`');
        SET v_valores = CONCAT(v_valores, IF(v_valores = '', '', ', '),
                               CASE c.nombre WHEN 'empresa' THEN 'p.e' WHEN 'puc_ano' THEN 'p.a'
                                    ELSE CONCAT('o.`', REPLACE(c.nombre, '`', '``'), '`') END);
      END FOR;
      SET v_columnas = CONCAT(
        'INSERT INTO mae_puc (', v_columnas, ') SELECT ', v_valores,
        ' FROM mae_puc o JOIN (SELECT ? AS e, ? AS a) p
           WHERE o.empresa = ? AND o.puc_ano = ?
             AND NOT EXISTS (SELECT 1 FROM mae_puc d
                              WHERE d.empresa = p.e AND d.puc_ano = p.a AND d.puc_cod = o.puc_cod)');
      EXECUTE IMMEDIATE v_columnas USING p_emp_destino, p_ano_destino, p_emp_origen, p_ano_origen;
    ELSE
      UPDATE mae_puc d
        JOIN mae_puc o ON o.empresa = p_emp_origen AND o.puc_ano = p_ano_origen
                      AND o.puc_cod = d.puc_cod
         SET d.puc_desc = o.puc_desc, d.puc_nom_niif = o.puc_nom_niif, d.puc_ma = o.puc_ma,
             d.puc_nat = o.puc_nat, d.puc_gru = o.puc_gru, d.puc_grugyp = o.puc_grugyp,
             d.puc_ctbnal = o.puc_ctbnal, d.puc_ctbnalniif = o.puc_ctbnalniif,
             d.puc_ctbniif = o.puc_ctbniif, d.puc_ter = o.puc_ter, d.puc_ter_iyb = o.puc_ter_iyb,
             d.puc_suc = o.puc_suc, d.puc_cen = o.puc_cen, d.puc_proy = o.puc_proy,
             d.puc_doc = o.puc_doc, d.puc_bp = o.puc_bp, d.puc_uno = o.puc_uno,
             d.puc_nit = o.puc_nit, d.puc_base = o.puc_base, d.puc_por = o.puc_por,
             d.puc_tipoimp = o.puc_tipoimp, d.puc_formato = o.puc_formato,
             d.puc_proxcheque = o.puc_proxcheque, d.puc_siaji = o.puc_siaji,
             d.puc_ctadeb = o.puc_ctadeb, d.puc_ctacre = o.puc_ctacre,
             d.puc_tipo_caja = o.puc_tipo_caja, d.puc_tipo_cajapag = o.puc_tipo_cajapag,
             d.puc_tipo_banco = o.puc_tipo_banco, d.puc_tipo_bancorec = o.puc_tipo_bancorec,
             d.puc_tipo_inv = o.puc_tipo_inv, d.puc_tipo_cxc = o.puc_tipo_cxc,
             d.puc_tipo_cxp = o.puc_tipo_cxp, d.puc_tipo_impuesto = o.puc_tipo_impuesto,
             d.puc_tipo_aji = o.puc_tipo_aji, d.puc_tipo_baserf = o.puc_tipo_baserf,
             d.puc_tipo_utilidad = o.puc_tipo_utilidad, d.puc_tipo_perdida = o.puc_tipo_perdida,
             d.puc_tipo_interes = o.puc_tipo_interes, d.puc_tipo_interesm = o.puc_tipo_interesm,
             d.puc_tipo_interesd = o.puc_tipo_interesd, d.puc_tipo_flete = o.puc_tipo_flete,
             d.puc_tipo_fpago = o.puc_tipo_fpago, d.puc_tipo_antc = o.puc_tipo_antc,
             d.puc_tipo_desc = o.puc_tipo_desc, d.puc_exoformato = o.puc_exoformato,
             d.puc_exoconcepto = o.puc_exoconcepto, d.puc_exovalor = o.puc_exovalor,
             d.puc_exotipoacum = o.puc_exotipoacum, d.puc_300 = o.puc_300,
             d.puc_350 = o.puc_350, d.puc_cta_saldo = o.puc_cta_saldo
       WHERE d.empresa = p_emp_destino AND d.puc_ano = p_ano_destino;
    END IF;
  END IF;
END;
