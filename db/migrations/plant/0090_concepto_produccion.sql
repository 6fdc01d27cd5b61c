-- A production order's general concept is kept whole in its work row, as
-- the voucher's own column (TEXT) keeps it: up to 8192 characters.
ALTER TABLE tmp_cabeza MODIFY tmp_conc TEXT NOT NULL DEFAULT '';
