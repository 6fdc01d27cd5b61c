-- The reception's contact texts and the events' comments are long texts: the
-- forms send up to 8192 characters of them, stored as typed.
ALTER TABLE taller_movimiento
  MODIFY COLUMN mov_quien TEXT NOT NULL DEFAULT '',
  MODIFY COLUMN mov_qdir TEXT NOT NULL DEFAULT '',
  MODIFY COLUMN mov_qtel TEXT NOT NULL DEFAULT '',
  MODIFY COLUMN mov_qemail TEXT NOT NULL DEFAULT '';

ALTER TABLE taller_lmovimiento
  MODIFY COLUMN lmov_comenta TEXT NOT NULL DEFAULT '';
