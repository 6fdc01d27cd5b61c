-- A kit's component line names its product in prod, the column the kit
-- forms and reports read. The rows stay as they are; the audit triggers are
-- made again over the renamed column.
ALTER TABLE movinv_kit RENAME COLUMN IF EXISTS art_codigo TO prod;
CALL sp_crear_triggers_aud_maestros();
