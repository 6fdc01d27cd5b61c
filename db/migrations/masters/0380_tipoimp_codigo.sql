-- An account keeps its tax kind by the kind's code (ref_tipoimp.ID), no
-- longer by the first 20 characters of its name, which could not tell the
-- withholdings on VAT and on ICA apart. The CREE withholding, which had no
-- kind, gets one of its own.
INSERT INTO ref_tipoimp (ID, nombre, sigla, origen) VALUES
  ('CREE', 'Retención y autorretención CREE', 'CREE', 'teskal')
  ON DUPLICATE KEY UPDATE nombre = VALUES(nombre), sigla = VALUES(sigla);
CALL sp_tipoimp_codigos();
