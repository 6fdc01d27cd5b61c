-- The change stamps of one table outside the year's documents (the masters,
-- the companies, the registers...) are the server's for a session, as the
-- year's tables are (sp_crear_triggers_sellos): who created a row
-- (crea_usuario) and who changed it (modif_usuario) are the session's own
-- account (SESSION_USER(), also inside a definer routine), never what the
-- statement says; their dates (crea_fecha, modif_fecha) are Colombian legal
-- time of the server's UTC clock (teskalf_hora_legal), never the session's.
-- An update keeps the creation stamps as they were and stamps the change only
-- when the statement touched modif_usuario or modif_fecha, as the forms do
-- when they save. The installation (an account that is no user of usuarios:
-- the migrations, the demo) writes what it gives.
-- Made for the tables already there by their migration; an existing trigger
-- is left as it is. Nothing for a table without crea_usuario nor
-- modif_usuario.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_sellos_tabla(IN p_tabla VARCHAR(64))
  SQL SECURITY INVOKER
cuerpo:
BEGIN
  DECLARE v_tabla TEXT DEFAULT CONCAT('`', REPLACE(p_tabla, '`', '``'), '`');
  DECLARE v_crea_usuario INT;
  DECLARE v_modif_usuario INT;
  DECLARE v_crea_fecha BOOLEAN;
  DECLARE v_modif_fecha BOOLEAN;
  DECLARE v_alta TEXT DEFAULT '';
  DECLARE v_cambio TEXT DEFAULT '';
  -- Whether the session is a user, from the users' copy no session reads
  -- (sys_usuarios: a row a session reads it may lock, and hold every write
  -- that reads it), once its migration made it.
  DECLARE v_usuarios TEXT DEFAULT IF(EXISTS (SELECT 1 FROM information_schema.tables
                                              WHERE table_schema = DATABASE()
                                                AND table_name = 'sys_usuarios'),
                                     'sys_usuarios', 'usuarios');
  -- The account as each column can hold it.
  SELECT MAX(IF(column_name = 'crea_usuario', character_maximum_length, NULL)),
         MAX(IF(column_name = 'modif_usuario', character_maximum_length, NULL)),
         MAX(column_name = 'crea_fecha'), MAX(column_name = 'modif_fecha')
    INTO v_crea_usuario, v_modif_usuario, v_crea_fecha, v_modif_fecha
    FROM information_schema.columns
   WHERE table_schema = DATABASE() AND table_name = p_tabla
     AND column_name IN ('crea_usuario', 'modif_usuario', 'crea_fecha', 'modif_fecha');
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                  WHERE table_schema = DATABASE() AND table_name = p_tabla
                    AND table_type = 'BASE TABLE')
     OR (v_crea_usuario IS NULL AND v_modif_usuario IS NULL)
     OR NOT EXISTS (SELECT 1 FROM information_schema.tables
                     WHERE table_schema = DATABASE() AND table_name = 'usuarios') THEN
    LEAVE cuerpo;
  END IF;
  IF v_crea_usuario IS NOT NULL THEN
    SET v_alta = CONCAT('SET NEW.crea_usuario = LEFT(v_cuenta, ', v_crea_usuario, ');',
                        IF(v_crea_fecha, ' SET NEW.crea_fecha = teskalf_hora_legal();', ''));
    SET v_cambio = CONCAT('SET NEW.crea_usuario = OLD.crea_usuario;',
                          IF(v_crea_fecha, ' SET NEW.crea_fecha = OLD.crea_fecha;', ''));
  END IF;
  IF v_modif_usuario IS NOT NULL THEN
    SET v_alta = CONCAT(v_alta, ' IF NEW.modif_usuario <> '''' THEN SET NEW.modif_usuario = LEFT(v_cuenta, ',
                        v_modif_usuario, ');',
                        IF(v_modif_fecha, ' SET NEW.modif_fecha = teskalf_hora_legal();', ''), ' END IF;');
    SET v_cambio = CONCAT(v_cambio, ' IF NOT (NEW.modif_usuario <=> OLD.modif_usuario)',
                          IF(v_modif_fecha, ' OR NOT (NEW.modif_fecha <=> OLD.modif_fecha)', ''),
                          ' THEN SET NEW.modif_usuario = LEFT(v_cuenta, ', v_modif_usuario, ');',
                          IF(v_modif_fecha, ' SET NEW.modif_fecha = teskalf_hora_legal();', ''),
                          ' END IF;');
  END IF;
  EXECUTE IMMEDIATE CONCAT(
    'CREATE TRIGGER IF NOT EXISTS `', REPLACE(p_tabla, '`', '``'), '_sello_bi` BEFORE INSERT ON ',
    v_tabla, ' FOR EACH ROW BEGIN',
    ' DECLARE v_cuenta VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1));',
    ' IF EXISTS (SELECT 1 FROM ', v_usuarios, ' WHERE id = v_cuenta) THEN ', v_alta, ' END IF; END');
  EXECUTE IMMEDIATE CONCAT(
    'CREATE TRIGGER IF NOT EXISTS `', REPLACE(p_tabla, '`', '``'), '_sello_bu` BEFORE UPDATE ON ',
    v_tabla, ' FOR EACH ROW BEGIN',
    ' DECLARE v_cuenta VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1));',
    ' IF EXISTS (SELECT 1 FROM ', v_usuarios, ' WHERE id = v_cuenta) THEN ', v_cambio, ' END IF; END');
END;
