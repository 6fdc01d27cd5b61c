-- The rights as the writing statements read them: a copy of usu_permisos
-- (sys_permisos) and of each user's kind (sys_usuarios) that no session
-- reads (SP_DERECHOS_SESION). A row a session may read it may lock (SELECT
-- ... FOR UPDATE needs no more on this server), and a company table's check
-- read the writer's own access row inside the writing statement, so another
-- session holding that row held every save of the user. The copies follow
-- every write of usu_permisos and usuarios, in the same statement (their
-- triggers below, as the installation), whoever writes them.
CREATE TABLE IF NOT EXISTS sys_permisos (
  empresa INT UNSIGNED NOT NULL,
  id VARCHAR(20) NOT NULL,
  op_tipo VARCHAR(3) NOT NULL,
  op_id_1 VARCHAR(2) NOT NULL DEFAULT '',
  op_id_2 VARCHAR(1) NOT NULL DEFAULT '',
  op_com VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, id, op_tipo, op_id_1, op_id_2, op_com),
  KEY ix_sys_permisos_usuario (id, op_tipo)
);

CREATE TABLE IF NOT EXISTS sys_usuarios (
  id VARCHAR(20) NOT NULL PRIMARY KEY,
  tipo CHAR(1) NOT NULL DEFAULT 'U'
);

DELETE FROM sys_permisos;
INSERT INTO sys_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
SELECT empresa, id, op_tipo, op_id_1, op_id_2, op_com FROM usu_permisos;
DELETE FROM sys_usuarios;
INSERT INTO sys_usuarios (id, tipo) SELECT id, tipo FROM usuarios;

CREATE TRIGGER IF NOT EXISTS usu_permisos_sys_ai AFTER INSERT ON usu_permisos FOR EACH ROW
  REPLACE INTO sys_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
  VALUES (NEW.empresa, NEW.id, NEW.op_tipo, NEW.op_id_1, NEW.op_id_2, NEW.op_com);

CREATE TRIGGER IF NOT EXISTS usu_permisos_sys_au AFTER UPDATE ON usu_permisos FOR EACH ROW
BEGIN
  DELETE FROM sys_permisos
   WHERE empresa = OLD.empresa AND id = OLD.id AND op_tipo = OLD.op_tipo
     AND op_id_1 = OLD.op_id_1 AND op_id_2 = OLD.op_id_2 AND op_com = OLD.op_com;
  REPLACE INTO sys_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
  VALUES (NEW.empresa, NEW.id, NEW.op_tipo, NEW.op_id_1, NEW.op_id_2, NEW.op_com);
END;

CREATE TRIGGER IF NOT EXISTS usu_permisos_sys_ad AFTER DELETE ON usu_permisos FOR EACH ROW
  DELETE FROM sys_permisos
   WHERE empresa = OLD.empresa AND id = OLD.id AND op_tipo = OLD.op_tipo
     AND op_id_1 = OLD.op_id_1 AND op_id_2 = OLD.op_id_2 AND op_com = OLD.op_com;

CREATE TRIGGER IF NOT EXISTS usuarios_sys_ai AFTER INSERT ON usuarios FOR EACH ROW
  REPLACE INTO sys_usuarios (id, tipo) VALUES (NEW.id, NEW.tipo);

CREATE TRIGGER IF NOT EXISTS usuarios_sys_au AFTER UPDATE ON usuarios FOR EACH ROW
BEGIN
  IF NOT (NEW.id <=> OLD.id AND CAST(NEW.tipo AS BINARY) <=> CAST(OLD.tipo AS BINARY)) THEN
    DELETE FROM sys_usuarios WHERE id = OLD.id;
    REPLACE INTO sys_usuarios (id, tipo) VALUES (NEW.id, NEW.tipo);
  END IF;
END;

CREATE TRIGGER IF NOT EXISTS usuarios_sys_ad AFTER DELETE ON usuarios FOR EACH ROW
  DELETE FROM sys_usuarios WHERE id = OLD.id;

-- The triggers that read usuarios or usu_permisos are made again on the
-- copies by sp_crear_triggers_empresa(), which the migrator runs after this
-- run's migrations (the modules' too, whose own triggers come later).
