-- What a station sale became in the system: beside teskalid (the document's
-- header id in its year's movinv_cab_) and remisiones ("<type> <number>"),
-- the document's year, type, number and kind: FAC an invoice, REM a
-- delivery note, SAL an inventory issue. The provider settings gain the
-- voucher types and the warehouse the sales are converted with.
ALTER TABLE eds_sales_cab
  ADD COLUMN IF NOT EXISTS teskal_ano SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS teskal_tipo VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS teskal_numero VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS teskal_clase VARCHAR(3) NOT NULL DEFAULT ''
    CHECK (teskal_clase IN ('', 'FAC', 'REM', 'SAL'));

ALTER TABLE eds_config
  ADD COLUMN IF NOT EXISTS tipo_factura VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo_remision VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo_salida VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bodega INT UNSIGNED NOT NULL DEFAULT 0;

CALL sp_crear_triggers_aud_maestros();
