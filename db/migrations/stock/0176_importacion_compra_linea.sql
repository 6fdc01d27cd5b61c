-- Each imported row carries its line of the import grid in id, and the rate
-- defaults to 1. The rows keep their order of writing in reg, the key the
-- purchase capture reads and deletes them by.
ALTER TABLE tmpinvimport CHANGE COLUMN id reg INT UNSIGNED NOT NULL AUTO_INCREMENT;
ALTER TABLE tmpinvimport
  ADD COLUMN id INT NOT NULL DEFAULT 0 FIRST,
  ALTER COLUMN tmp_tasa SET DEFAULT 1;
