-- The refinancings of a credit: one header per refinancing (the remaining
-- capital financed again, with its rate and instalments) and its new
-- instalments. The loan form counts them; the refinancing form writes them.
CREATE TABLE IF NOT EXISTS cred_creditos_cabr (
  id1 BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  id_cred BIGINT UNSIGNED NOT NULL,
  credr_estado VARCHAR(10) NOT NULL DEFAULT 'Activo',
  credr_valcred DECIMAL(18,2) NOT NULL DEFAULT 0,
  credr_fecha CHAR(10) NOT NULL DEFAULT '0000/00/00',
  credr_cuotas INT UNSIGNED NOT NULL DEFAULT 0,
  credr_tasa DECIMAL(6,3) NOT NULL DEFAULT 0,
  credr_mora DECIMAL(6,3) NOT NULL DEFAULT 0,
  credr_user VARCHAR(20) NOT NULL DEFAULT '',
  credr_ctbid BIGINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_cred_creditos_cabr_credito (empresa, id_cred)
);

CREATE TABLE IF NOT EXISTS cred_creditos_detr (
  credr_id BIGINT UNSIGNED NOT NULL,
  cred_cuota INT UNSIGNED NOT NULL,
  cred_valcta DECIMAL(18,2) NOT NULL DEFAULT 0,
  cred_feccta CHAR(10) NOT NULL DEFAULT '0000/00/00',
  cred_sa DECIMAL(18,2) NOT NULL DEFAULT 0,
  cred_cap DECIMAL(18,2) NOT NULL DEFAULT 0,
  cred_int DECIMAL(18,2) NOT NULL DEFAULT 0,
  cred_sf DECIMAL(18,2) NOT NULL DEFAULT 0,
  cred_acucap DECIMAL(18,2) NOT NULL DEFAULT 0,
  cred_acuint DECIMAL(18,2) NOT NULL DEFAULT 0,
  cred_acupag DECIMAL(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (credr_id, cred_cuota)
);

-- Money: audited as the other credit tables that hold it.
CALL sp_crear_triggers_aud_maestros();
