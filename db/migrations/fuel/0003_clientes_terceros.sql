-- The third party each station client was carried to, by its document: the
-- NIT the user accepted for it in "Importar Terceros Seleccionados", which
-- may differ from the document. Like the third parties it names, it belongs
-- to no company.
CREATE TABLE IF NOT EXISTS eds_clients_terceros (
  edsc_document BIGINT UNSIGNED NOT NULL PRIMARY KEY,
  edsc_teskalnit BIGINT UNSIGNED NOT NULL
);

CALL sp_crear_triggers_aud_tabla('eds_clients_terceros');
