-- Copies masters from one company and year to another, with the caller's own
-- rights (it makes no work table: sessions may not).
--   'cpc': the source year's accounts that the target year lacks are added to
--          it; accounts the target already has are left as they are.
--   'puc': the same between two companies (the master copy's "Cuentas");
--          years 0 (as the master copy passes them) are the server's
--          current year in Colombian legal time.
--   'cpp': the parameters of each source account (all but its code, name and
--          year) are carried onto the target account of the same code.
--   'com' voucher types, 'suc' branches, 'cen' cost centres, 'pry' projects,
--   'fam' families, 'gru' groups, 'sub' subgroups, 'pro' products, 'iva' VAT
--   rates: the source company's rows whose key (the table's unique key
--   beside the company) the target lacks are added to it; rows it has are
--   left as they are. The years are not used (0).
--   'dia': the tax forms (mae_trib_cab with their lines and account ranges)
--          whose format, version and year the target lacks.
-- Between two companies the caller must be able to enter both (an
-- administrator, or a user with access to each), and voucher types are an
-- administrator's (their counters). Equal company and year change nothing.
-- A year outside 1900-9999 where one is used, or an unknown kind, is refused.
CREATE OR REPLACE PROCEDURE sp_copia_maestros(IN p_tipo VARCHAR(3), IN p_emp_origen INT UNSIGNED,
                                              IN p_emp_destino INT UNSIGNED,
                                              IN p_ano_origen INT, IN p_ano_destino INT)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_columnas, v_valores TEXT DEFAULT '';
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_admin BOOLEAN;
  DECLARE v_empresas INT;
  IF p_tipo IS NULL OR p_tipo NOT IN ('cpc', 'cpp', 'puc', 'com', 'suc', 'cen', 'pry', 'dia', 'fam',
                                      'gru', 'sub', 'pro', 'iva') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de copia no reconocido';
  END IF;
  -- Plain reads (SELECT ... INTO): in a SET or an IF the rows would be
  -- share-locked, and another session holding the user's rows would hold the
  -- copy.
  SELECT EXISTS (SELECT 1 FROM usuarios WHERE id = v_invocador AND tipo = 'A'),
         (SELECT COUNT(DISTINCT empresa) FROM usu_permisos
           WHERE id = v_invocador AND op_tipo = 'emp' AND empresa IN (p_emp_origen, p_emp_destino))
    INTO v_admin, v_empresas;
  IF p_emp_origen <> p_emp_destino AND NOT v_admin AND v_empresas < 2 THEN
    SIGNAL SQLSTATE '42000' SET MESSAGE_TEXT = 'No tiene acceso a las dos empresas';
  END IF;
  IF p_tipo = 'puc' AND p_ano_origen = 0 AND p_ano_destino = 0 THEN
    SET p_ano_origen = YEAR(UTC_TIMESTAMP() - INTERVAL 5 HOUR);
    SET p_ano_destino = p_ano_origen;
  END IF;
  IF p_tipo = 'com' AND NOT v_admin THEN
    SIGNAL SQLSTATE '42000' SET MESSAGE_TEXT = 'Solo un administrador puede copiar los tipos de comprobante';
  END IF;
  IF p_tipo NOT IN ('cpc', 'cpp', 'puc') THEN
    IF p_emp_origen <> p_emp_destino THEN
      IF p_tipo = 'dia' THEN
        CALL sp_copia_formatos_dian(p_emp_origen, p_emp_destino);
      ELSE
        CALL sp_copia_maestro_tabla(CASE p_tipo WHEN 'com' THEN 'mae_comprobantes'
                                      WHEN 'suc' THEN 'mae_sucursales' WHEN 'cen' THEN 'mae_centros'
                                      WHEN 'pry' THEN 'mae_proyectos' WHEN 'fam' THEN 'mae_prod_fam'
                                      WHEN 'gru' THEN 'mae_prod_gru' WHEN 'sub' THEN 'mae_prod_sub'
                                      WHEN 'pro' THEN 'mae_productos' ELSE 'mae_iva' END,
                                    p_emp_origen, p_emp_destino);
      END IF;
    END IF;
  ELSEIF p_ano_origen IS NULL OR p_ano_destino IS NULL OR p_ano_origen NOT BETWEEN 1900 AND 9999
     OR p_ano_destino NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El año debe estar entre 1900 y 9999';
  ELSEIF p_emp_origen <> p_emp_destino OR p_ano_origen <> p_ano_destino THEN
    IF p_tipo IN ('cpc', 'puc') THEN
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

-- A company's rows of one master table that the target company lacks, by the
-- table's unique key beside the company; every other column as the source
-- has it (the row id, if any, is the server's to give). Called by
-- sp_copia_maestros only, with a table name of its own.
CREATE OR REPLACE PROCEDURE sp_copia_maestro_tabla(IN p_tabla VARCHAR(64),
                                                   IN p_emp_origen INT UNSIGNED,
                                                   IN p_emp_destino INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_columnas, v_leidos, v_valores, v_campos, v_llave TEXT DEFAULT '';
  DECLARE v_indice VARCHAR(64);
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    RESIGNAL;
  END;
  SET v_indice = (SELECT index_name FROM information_schema.statistics
                   WHERE table_schema = DATABASE() AND table_name = p_tabla AND non_unique = 0
                     AND column_name = 'empresa'
                   ORDER BY index_name = 'PRIMARY' DESC, index_name LIMIT 1);
  IF v_indice IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El maestro no tiene llave por empresa';
  END IF;
  FOR k IN (SELECT column_name AS nombre FROM information_schema.statistics
             WHERE table_schema = DATABASE() AND table_name = p_tabla AND index_name = v_indice
               AND column_name <> 'empresa' ORDER BY seq_in_index) DO
    SET v_llave = CONCAT(v_llave, ' AND d.`', REPLACE(k.nombre, '`', '``'), '` <=> o.`',
                         REPLACE(k.nombre, '`', '``'), '`');
  END FOR;
  -- Each column read as text (bytes as base64) into a JSON row and written
  -- back from it; the company is the target's.
  FOR c IN (SELECT column_name AS nombre,
                   data_type IN ('binary', 'varbinary', 'tinyblob', 'blob', 'mediumblob',
                                 'longblob', 'bit') AS bytes
              FROM information_schema.columns
             WHERE table_schema = DATABASE() AND table_name = p_tabla
               AND extra NOT LIKE '%INVISIBLE%' AND extra NOT LIKE '%auto_increment%'
               AND extra NOT LIKE '%GENERATED%'
             ORDER BY ordinal_position) DO
    SET v_columnas = CONCAT(v_columnas, IF(v_columnas = '', '', ', '),
                            '`', REPLACE(c.nombre, '`', '``'), '`');
    IF c.nombre = 'empresa' THEN
      SET v_valores = CONCAT(v_valores, IF(v_valores = '', '', ', '), '?');
    ELSE
      SET v_leidos = CONCAT(v_leidos, IF(v_leidos = '', '', ', '),
                            IF(c.bytes, 'TO_BASE64(o.`', 'CAST(o.`'),
                            REPLACE(c.nombre, '`', '``'), IF(c.bytes, '`)', '` AS CHAR)'));
      SET v_campos = CONCAT(v_campos, IF(v_campos = '', '', ', '),
                            'c', v_n, ' LONGTEXT PATH ''$[', v_n, ']''');
      SET v_valores = CONCAT(v_valores, IF(v_valores = '', '', ', '),
                             IF(c.bytes, CONCAT('FROM_BASE64(j.c', v_n, ')'),
                                CONCAT('j.c', v_n)));
      SET v_n = v_n + 1;
    END IF;
  END FOR;
  -- The rows the target lacks are read by a plain read (SELECT ... INTO),
  -- then written: a read feeding the INSERT would share-lock the source's
  -- rows and the target's key range, and a session holding one of them
  -- (sessions read the masters) would hold the copy.
  SET SESSION group_concat_max_len = 1073741824;
  SET @cm_filas = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT JSON_ARRAYAGG(JSON_ARRAY(', v_leidos, ')) INTO @cm_filas FROM `', p_tabla,
    '` o WHERE o.empresa = ? AND NOT EXISTS (SELECT 1 FROM `', p_tabla,
    '` d WHERE d.empresa = ?', v_llave, ')')
    USING p_emp_origen, p_emp_destino;
  SET SESSION group_concat_max_len = v_gcl;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO `', p_tabla, '` (', v_columnas, ') SELECT ', v_valores,
    ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (', v_campos, ')) j')
    USING p_emp_destino, IFNULL(@cm_filas, '[]');
END;

-- The tax forms the target company lacks (by format, version and year), each
-- with its lines and their account ranges, under the ids the server gives.
-- Called by sp_copia_maestros only.
CREATE OR REPLACE PROCEDURE sp_copia_formatos_dian(IN p_emp_origen INT UNSIGNED,
                                                   IN p_emp_destino INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cab, v_det BIGINT UNSIGNED;
  FOR f IN (SELECT o.trib_id, o.trib_formato, o.trib_version, o.trib_ano, o.trib_nombre
              FROM mae_trib_cab o
             WHERE o.empresa = p_emp_origen
               AND NOT EXISTS (SELECT 1 FROM mae_trib_cab d
                                WHERE d.empresa = p_emp_destino AND d.trib_formato = o.trib_formato
                                  AND d.trib_version = o.trib_version AND d.trib_ano = o.trib_ano)
             ORDER BY o.trib_id) DO
    INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, trib_nombre)
    VALUES (p_emp_destino, f.trib_formato, f.trib_version, f.trib_ano, f.trib_nombre);
    SET v_cab = LAST_INSERT_ID();
    FOR l IN (SELECT dtrib_id, dtrib_renglon FROM mae_trib_det WHERE trib_id = f.trib_id
               ORDER BY dtrib_id) DO
      INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (v_cab, l.dtrib_renglon);
      SET v_det = LAST_INSERT_ID();
      INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval)
      SELECT v_det, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval
        FROM mae_trib_cta WHERE dtrib_id = l.dtrib_id ORDER BY ctrib_id;
    END FOR;
  END FOR;
END;
