-- What a user may use in one company, as an administrator of this database
-- (a user of kind 'A', SESSION_USER()) or an account with global privileges
-- saw and marked it: SP_GRABAR_PERMISOS_USUARIO(empresa, usuario, marcas).
--
-- `marcas` is one JSON array of the items the user form shows, each
-- {"tipo": ..., "codigo": ..., "codigo2": ..., "marcado": true|false}
-- ("marcado" left out is true):
--   "alerta"  codigo = the alert's id (usu_alertas.usu_alerta, 50 at most)
--   "op"      codigo = op_id_1 (2 at most), codigo2 = op_id_2 (1 at most)
--   "com"     codigo = the voucher type (5 at most)
--   "bod"     codigo = the warehouse code (a number of 4 digits at most)
--   "pcr", "pcb"  codigo = the account as the lists show it (20 at most)
--
-- In one transaction (the caller's, when it has one): the user's access row
-- to the company ('emp') is made when missing; then each item's row of the
-- company is deleted, and written again when the item is marked. Only the
-- items given are touched: rows the form does not show (the register's copy
-- command's "op" rows of module POS, an account of another year's chart, an
-- alert no longer listed) stay as they were. For an administrator (kind 'A')
-- the items other than alerts are not applied: its rows of those kinds stay.
-- Any failure leaves every row as it was. Rows of other companies are never
-- touched. The user's row must exist (SP_GRABAR_USUARIO writes it first).
-- Saved on its own, the user's session account then gets the module tables
-- its rights open (SP_DERECHOS_CUENTA).
CREATE OR REPLACE PROCEDURE SP_GRABAR_PERMISOS_USUARIO(
  IN p_empresa INT UNSIGNED, IN p_usuario VARCHAR(100), IN p_marcas LONGTEXT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_marcas LONGTEXT DEFAULT IFNULL(p_marcas, '[]');
  DECLARE v_restringido BOOLEAN;
  DECLARE v_filas INT;
  -- A caller inside a transaction keeps it: the writes join it and it commits;
  -- a failure half way (a row another session holds) goes back to where this
  -- call started, so the caller's commit keeps no half of the rights.
  DECLARE v_propia BOOLEAN DEFAULT @@in_transaction = 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propia THEN
      ROLLBACK;
    ELSEIF @k_grabar_permisos_usuario THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_grabar_permisos_usuario;
      END;
    END IF;
    RESIGNAL;
  END;
  SET @k_grabar_permisos_usuario = FALSE;

  -- fn_cuenta_global, not mysql.global_priv, whose engine would refuse the
  -- savepoint below.
  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR fn_cuenta_global(v_invocador)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para cambiar los permisos de otro usuario';
  END IF;
  IF p_empresa IS NULL OR p_empresa = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Compañía inválida';
  END IF;
  SELECT MAX(tipo <> 'A') INTO v_restringido FROM usuarios WHERE id = v_usuario;
  IF v_restringido IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el usuario';
  END IF;
  IF NOT JSON_VALID(v_marcas) OR JSON_TYPE(v_marcas) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los permisos no llegaron en el formato esperado';
  END IF;
  IF EXISTS (SELECT 1
               FROM JSON_TABLE(v_marcas, '$[*]' COLUMNS (
                      tipo VARCHAR(200) PATH '$.tipo',
                      codigo VARCHAR(200) PATH '$.codigo',
                      codigo2 VARCHAR(200) PATH '$.codigo2',
                      marcado JSON PATH '$.marcado')) m
              WHERE m.tipo IS NULL
                 OR NOT IFNULL(m.marcado IN ('true', 'false'), TRUE)
                 OR m.tipo NOT IN ('alerta', 'op', 'com', 'bod', 'pcr', 'pcb')
                 OR RTRIM(IFNULL(m.codigo, '')) = ''
                 OR CHAR_LENGTH(RTRIM(m.codigo)) >
                      CASE m.tipo WHEN 'alerta' THEN 50 WHEN 'op' THEN 2 WHEN 'com' THEN 5
                                  WHEN 'bod' THEN 4 ELSE 20 END
                 OR (m.tipo = 'op' AND CHAR_LENGTH(RTRIM(IFNULL(m.codigo2, ''))) > 1)
                 OR (m.tipo = 'bod' AND NOT (m.codigo REGEXP '^[0-9]+$'))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los permisos no llegaron en el formato esperado';
  END IF;

  IF v_propia THEN
    START TRANSACTION;
  ELSE
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1178 SET @k_grabar_permisos_usuario = FALSE;
      SET @k_grabar_permisos_usuario = TRUE;
      SAVEPOINT k_grabar_permisos_usuario;
    END;
  END IF;
  -- The user's rows of the company taken first: another session holding one
  -- (sessions read them) makes the change wait here, before any row or its
  -- copy is written, so the user's saves, which read the copies, are not held
  -- behind the wait.
  SELECT COUNT(*) INTO v_filas FROM usu_permisos
   WHERE empresa = p_empresa AND id = v_usuario FOR UPDATE;

  INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
  SELECT p_empresa, v_usuario, 'emp', '', '', ''
   WHERE NOT EXISTS (SELECT 1 FROM usu_permisos
                      WHERE empresa = p_empresa AND id = v_usuario AND op_tipo = 'emp');

  -- Each item's row as the tables keep it: the key columns and the mark.
  DELETE FROM usu_alertas
   WHERE empresa = p_empresa AND usu_id = v_usuario
     AND usu_alerta IN (SELECT RTRIM(m.codigo)
                          FROM JSON_TABLE(v_marcas, '$[*]' COLUMNS (
                                 tipo VARCHAR(200) PATH '$.tipo',
                                 codigo VARCHAR(200) PATH '$.codigo')) m
                         WHERE m.tipo = 'alerta');
  INSERT INTO usu_alertas (empresa, usu_id, usu_alerta)
  SELECT DISTINCT p_empresa, v_usuario, RTRIM(m.codigo)
    FROM JSON_TABLE(v_marcas, '$[*]' COLUMNS (
           tipo VARCHAR(200) PATH '$.tipo',
           codigo VARCHAR(200) PATH '$.codigo',
           marcado JSON PATH '$.marcado')) m
   WHERE m.tipo = 'alerta' AND IFNULL(m.marcado, 'true') = 'true';

  IF v_restringido THEN
    DELETE FROM usu_permisos
     WHERE empresa = p_empresa AND id = v_usuario
       AND (op_tipo, op_id_1, op_id_2, op_com) IN (
             SELECT m.tipo,
                    IF(m.tipo = 'op', RTRIM(m.codigo), ''),
                    IF(m.tipo = 'op', RTRIM(IFNULL(m.codigo2, '')), ''),
                    CASE m.tipo WHEN 'op' THEN ''
                                WHEN 'bod' THEN CAST(CAST(m.codigo AS UNSIGNED) AS CHAR)
                                ELSE RTRIM(m.codigo) END
               FROM JSON_TABLE(v_marcas, '$[*]' COLUMNS (
                      tipo VARCHAR(200) PATH '$.tipo',
                      codigo VARCHAR(200) PATH '$.codigo',
                      codigo2 VARCHAR(200) PATH '$.codigo2')) m
              WHERE m.tipo <> 'alerta');
    INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
    SELECT DISTINCT p_empresa, v_usuario, m.tipo,
           IF(m.tipo = 'op', RTRIM(m.codigo), ''),
           IF(m.tipo = 'op', RTRIM(IFNULL(m.codigo2, '')), ''),
           CASE m.tipo WHEN 'op' THEN ''
                       WHEN 'bod' THEN CAST(CAST(m.codigo AS UNSIGNED) AS CHAR)
                       ELSE RTRIM(m.codigo) END
      FROM JSON_TABLE(v_marcas, '$[*]' COLUMNS (
             tipo VARCHAR(200) PATH '$.tipo',
             codigo VARCHAR(200) PATH '$.codigo',
             codigo2 VARCHAR(200) PATH '$.codigo2',
             marcado JSON PATH '$.marcado')) m
     WHERE m.tipo <> 'alerta' AND IFNULL(m.marcado, 'true') = 'true';
  END IF;

  IF v_propia THEN
    COMMIT;
    -- The module tables follow the new rights at once. Grants commit on their
    -- own, so inside a caller's transaction they wait for "Pasar Usuarios BD"
    -- or the next migrate.
    CALL SP_DERECHOS_CUENTA(v_usuario);
  END IF;
END;
