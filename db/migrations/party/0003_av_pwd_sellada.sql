-- The outside connection's password is kept sealed (common/secret_box.h):
-- the column takes the sealed text. A password stored before it was sealed
-- still opens as it stands (the key is the installation's, not the
-- database's, so no migration can seal it).
ALTER TABLE av_conex MODIFY av_pwd VARCHAR(200) NOT NULL DEFAULT '';
