-- A settlement's lines, adjustments and contributions are people's pay: they
-- are audited as their header is, each row under its header's company. The
-- lines of the modules' documents that carry no company column are kept to
-- the user's companies through their headers (sp_crear_triggers_empresa, which
-- the migrator runs after this).
CALL sp_crear_triggers_aud_maestros();
