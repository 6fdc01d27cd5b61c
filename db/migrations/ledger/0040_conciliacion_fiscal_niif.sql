-- The fiscal adjustments of an account and year (the fiscal reconciliation
-- adds them to the book balance), and the link of a NIIF company's copy of a
-- PCGA voucher to its source: mov_sync 1 marks a copy, mov_sync_id is the
-- source voucher's id in the PCGA company's tables of the same year, so a
-- rerun of the synchronisation replaces the copies instead of adding more.
CREATE TABLE IF NOT EXISTS movctb_cab_fiscal (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  fis_ano INT UNSIGNED NOT NULL,
  fis_cta VARCHAR(20) NOT NULL DEFAULT '',
  fis_comenta VARCHAR(512) NOT NULL DEFAULT '',
  fis_valor DECIMAL(16,2) NOT NULL DEFAULT 0,
  KEY ix_movctb_cab_fiscal_cuenta (empresa, fis_ano, fis_cta)
);

CALL sp_alterar_tablas_anio('movctb_cab_tpl',
  'ADD COLUMN IF NOT EXISTS mov_sync_id INT UNSIGNED NOT NULL DEFAULT 0 AFTER mov_sync,
   ADD KEY IF NOT EXISTS ix_movctb_cab_sync (empresa, mov_sync_id)');
