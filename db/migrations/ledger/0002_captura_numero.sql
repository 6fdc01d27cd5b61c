-- The capture header keeps the voucher number as the form holds it (up to
-- 20 characters); the stored voucher takes its first 18.
ALTER TABLE tmp_cabeza MODIFY COLUMN tmp_numero VARCHAR(20) NOT NULL DEFAULT '';
