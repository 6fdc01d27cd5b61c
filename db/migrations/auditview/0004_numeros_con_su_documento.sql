-- A voucher type's counter lives where no session reaches it, so none can
-- lock it: sys_numeracion, one row per type, which sessions may not even read
-- (SP_DERECHOS_CUENTA). SP_NUMERO_COMPROBANTE locks it and answers the next
-- number; the header that carries that number moves it on
-- (sp_crear_triggers_numeracion). mae_comprobantes.com_prox shows it and is
-- where the voucher-type form sets it: a type made, renamed, given a counter
-- or deleted carries its row here along.
CREATE TABLE IF NOT EXISTS sys_numeracion (
  empresa INT UNSIGNED NOT NULL,
  com_cod VARCHAR(5) NOT NULL,
  prox BIGINT UNSIGNED NOT NULL DEFAULT 1,
  PRIMARY KEY (empresa, com_cod)
);

INSERT INTO sys_numeracion (empresa, com_cod, prox)
  SELECT empresa, com_cod, com_prox FROM mae_comprobantes
  ON DUPLICATE KEY UPDATE prox = VALUES(prox);

CREATE TRIGGER IF NOT EXISTS mae_comprobantes_numeracion_ai AFTER INSERT ON mae_comprobantes
FOR EACH ROW
  INSERT INTO sys_numeracion (empresa, com_cod, prox) VALUES (NEW.empresa, NEW.com_cod, NEW.com_prox)
  ON DUPLICATE KEY UPDATE prox = NEW.com_prox;

-- The copy a numbered save writes is the counter's own value: nothing to
-- carry back.
CREATE TRIGGER IF NOT EXISTS mae_comprobantes_numeracion_au AFTER UPDATE ON mae_comprobantes
FOR EACH ROW
BEGIN
  IF NOT (NEW.empresa <=> OLD.empresa AND NEW.com_cod <=> OLD.com_cod) THEN
    DELETE FROM sys_numeracion WHERE empresa = OLD.empresa AND com_cod = OLD.com_cod;
    INSERT INTO sys_numeracion (empresa, com_cod, prox)
      VALUES (NEW.empresa, NEW.com_cod, NEW.com_prox)
      ON DUPLICATE KEY UPDATE prox = NEW.com_prox;
  ELSEIF NEW.com_prox <> OLD.com_prox THEN
    UPDATE sys_numeracion SET prox = NEW.com_prox
     WHERE empresa = NEW.empresa AND com_cod = NEW.com_cod AND prox <> NEW.com_prox;
  END IF;
END;

CREATE TRIGGER IF NOT EXISTS mae_comprobantes_numeracion_ad AFTER DELETE ON mae_comprobantes
FOR EACH ROW
  DELETE FROM sys_numeracion WHERE empresa = OLD.empresa AND com_cod = OLD.com_cod;

-- The years already there.
BEGIN NOT ATOMIC
  FOR a IN (SELECT DISTINCT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^mov(ctb|inv)_cab_[0-9]{4}$'
             ORDER BY 1) DO
    CALL sp_crear_triggers_numeracion(a.anio);
  END FOR;
END;
