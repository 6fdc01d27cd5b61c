-- A user writes only in the companies it has: the tables already there get
-- their company check (sp_crear_triggers_empresa), in the triggers their
-- migrations made, so it runs after theirs; the migrator gives it to the
-- tables the later migrations make.
CALL sp_crear_triggers_empresa();
