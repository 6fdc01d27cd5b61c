-- The origin connection of the invoice import (FRMCONEXAV): one row per
-- company. Where a company has two, its newest is kept. The driver takes the
-- 102 characters of a driver name as the list gives it (with its braces);
-- the password stays sealed (party 0003).
DELETE a FROM av_conex a
  JOIN av_conex b ON b.empresa = a.empresa AND b.av_id > a.av_id;

ALTER TABLE av_conex
  MODIFY av_driver VARCHAR(102) NOT NULL DEFAULT '',
  MODIFY av_servidor VARCHAR(92) NOT NULL DEFAULT '',
  MODIFY av_puerto VARCHAR(12) NOT NULL DEFAULT '',
  MODIFY av_db VARCHAR(102) NOT NULL DEFAULT '',
  MODIFY av_user VARCHAR(50) NOT NULL DEFAULT '',
  DROP KEY ix_av_conex_empresa,
  ADD UNIQUE KEY uk_av_conex_empresa (empresa);
