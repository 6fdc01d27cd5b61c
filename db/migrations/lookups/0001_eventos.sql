-- Events that a form records with the user's comment: what happened (tipo),
-- on which table and code, the comment itself, who recorded it and when (the
-- server's clock). One row per closing of the events dialog.
CREATE TABLE IF NOT EXISTS Teskal_eventos (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tipo VARCHAR(20) NOT NULL DEFAULT '',
  empresa INT UNSIGNED NOT NULL DEFAULT 0,
  tabla VARCHAR(50) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  evento TEXT NOT NULL,
  usuario VARCHAR(20) NOT NULL DEFAULT '',
  fecha TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ix_teskal_eventos_codigo (empresa, tabla, codigo)
);
