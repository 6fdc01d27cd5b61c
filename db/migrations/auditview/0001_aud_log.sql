-- The audit log: who added, changed or deleted which master record or voucher
-- row, when (the server's clock) and from where. Written only by triggers, in
-- the changing statement's own transaction, as their definer; sessions may
-- read it, never write or delete it (SP_DERECHOS_SESION). Read by the audit
-- query (sp_consulta_log).
--
-- usuario and ip are the two parts of SESSION_USER(). A voucher's rows carry
-- its type and number (tipo, numero); a line's row names its header
-- (tabla_padre, id_padre) and keeps its money values before and after: debit
-- and credit of an accounting line, quantity and total of an inventory line.
CREATE TABLE IF NOT EXISTS aud_log (
  id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL DEFAULT 0,
  fecha DATETIME NOT NULL,
  usuario VARCHAR(80) NOT NULL DEFAULT '',
  ip VARCHAR(255) NOT NULL DEFAULT '',
  evento VARCHAR(15) NOT NULL,
  tabla VARCHAR(64) NOT NULL,
  codigo VARCHAR(60) NOT NULL DEFAULT '',
  descripcion VARCHAR(500) NOT NULL DEFAULT '',
  origen VARCHAR(5) NOT NULL DEFAULT '',
  reg_id BIGINT UNSIGNED NOT NULL DEFAULT 0,
  tabla_padre VARCHAR(64) NOT NULL DEFAULT '',
  id_padre BIGINT UNSIGNED NOT NULL DEFAULT 0,
  tipo VARCHAR(5) NOT NULL DEFAULT '',
  numero VARCHAR(20) NOT NULL DEFAULT '',
  debito_ant DECIMAL(16,2) NULL,
  debito_nue DECIMAL(16,2) NULL,
  credito_ant DECIMAL(16,2) NULL,
  credito_nue DECIMAL(16,2) NULL,
  cantidad_ant DECIMAL(16,4) NULL,
  cantidad_nue DECIMAL(16,4) NULL,
  total_ant DECIMAL(18,2) NULL,
  total_nue DECIMAL(18,2) NULL,
  KEY ix_aud_log_fecha (empresa, fecha),
  KEY ix_aud_log_registro (empresa, tabla, reg_id),
  -- A voucher's detail: the rows of its lines.
  KEY ix_aud_log_padre (tabla_padre, id_padre)
);

CALL sp_crear_triggers_aud_maestros();

-- The years made before the log get their triggers now.
BEGIN NOT ATOMIC
  FOR a IN (SELECT DISTINCT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^mov(ctb|inv)_(cab|det)_[0-9]{4}$'
             ORDER BY 1) DO
    CALL sp_crear_triggers_auditoria(a.anio);
  END FOR;
END;
