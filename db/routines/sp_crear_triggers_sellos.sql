-- The change stamps of a year's vouchers (movctb_cab_YYYY, movctb_det_YYYY,
-- movinv_cab_YYYY, movinv_det_YYYY) are the server's for a session: who
-- created a row (crea_usuario) and who changed it (modif_usuario) are the
-- session's own account (SESSION_USER()), never what the statement says, and
-- an update keeps the creation stamps (crea_usuario, crea_fecha) as they were.
-- A stamp the statement leaves alone stays as it is, so the writers' own
-- stamps (the same account) are untouched. The installation (an account that
-- is no user of usuarios: the migrations, the demo) writes what it gives.
-- A header's triggers refuse first a company the session's user lacks
-- (teskalf_control_empresa).
-- Made by sp_crear_tablas_anio and, for the years before, by the audit log's
-- migration; an existing trigger is left as it is.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_sellos(IN p_anio INT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cuenta TEXT DEFAULT
    'DECLARE v_cuenta VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1));';
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_alta TEXT;
  DECLARE v_cambio TEXT;
  -- Whether the session is a user, from the users' copy no session reads
  -- (sys_usuarios: a row a session reads it may lock, and hold every write
  -- that reads it), once its migration made it.
  DECLARE v_usuarios TEXT DEFAULT IF(EXISTS (SELECT 1 FROM information_schema.tables
                                              WHERE table_schema = DATABASE()
                                                AND table_name = 'sys_usuarios'),
                                     'sys_usuarios', 'usuarios');
  IF p_anio NOT BETWEEN 1000 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  -- Without users there is no session to tell apart.
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                  WHERE table_schema = DATABASE() AND table_name = 'usuarios') THEN
    SET v_i = 4;
  END IF;
  WHILE v_i < 4 DO
    SET v_i = v_i + 1;
    SET v_tabla = CONCAT(ELT(v_i, 'movctb_cab_', 'movctb_det_', 'movinv_cab_', 'movinv_det_'), p_anio);
    IF (SELECT COUNT(*) FROM information_schema.columns
         WHERE table_schema = DATABASE() AND table_name = v_tabla
           AND column_name IN ('crea_usuario', 'crea_fecha', 'modif_usuario')) = 3 THEN
      SET v_alta = IF(v_i IN (1, 3), teskalf_control_empresa(1), '');
      SET v_cambio = IF(v_i IN (1, 3), teskalf_control_empresa(2), '');
      EXECUTE IMMEDIATE CONCAT(
        'CREATE TRIGGER IF NOT EXISTS ', v_tabla, '_sello_bi BEFORE INSERT ON ', v_tabla,
        ' FOR EACH ROW BEGIN ', v_alta, ' BEGIN ', v_cuenta,
        ' IF EXISTS (SELECT 1 FROM ', v_usuarios, ' WHERE id = v_cuenta) THEN',
        ' SET NEW.crea_usuario = LEFT(v_cuenta, 20);',
        ' IF NEW.modif_usuario <> '''' THEN SET NEW.modif_usuario = LEFT(v_cuenta, 20); END IF;',
        ' END IF; END; END');
      EXECUTE IMMEDIATE CONCAT(
        'CREATE TRIGGER IF NOT EXISTS ', v_tabla, '_sello_bu BEFORE UPDATE ON ', v_tabla,
        ' FOR EACH ROW BEGIN ', v_cambio, ' BEGIN ', v_cuenta,
        ' IF EXISTS (SELECT 1 FROM ', v_usuarios, ' WHERE id = v_cuenta) THEN',
        ' SET NEW.crea_usuario = OLD.crea_usuario, NEW.crea_fecha = OLD.crea_fecha;',
        ' IF NOT (NEW.modif_usuario <=> OLD.modif_usuario) THEN',
        ' SET NEW.modif_usuario = LEFT(v_cuenta, 20); END IF;',
        ' END IF; END; END');
    END IF;
  END WHILE;
END;
