-- The payroll's mail account keeps the 256 characters its boxes save: the
-- server and the user whole, and the password sealed (a 256-character text
-- of four-byte letters seals to some 1430 characters).
ALTER TABLE nom_fijos
  MODIFY COLUMN mail_host VARCHAR(256) NOT NULL DEFAULT '',
  MODIFY COLUMN mail_usr VARCHAR(256) NOT NULL DEFAULT '',
  MODIFY COLUMN mail_pwd VARCHAR(1500) NOT NULL DEFAULT '';
