-- The reception of work orders: the photos' whole paths (a path longer than
-- the column is refused, never cut) and the number handed out by
-- sp_numero_taller, the one writer of the counter.
ALTER TABLE taller_movimiento
  MODIFY mov_foto1 VARCHAR(1024) NOT NULL DEFAULT '',
  MODIFY mov_foto2 VARCHAR(1024) NOT NULL DEFAULT '',
  MODIFY mov_foto3 VARCHAR(1024) NOT NULL DEFAULT '',
  MODIFY mov_foto4 VARCHAR(1024) NOT NULL DEFAULT '',
  MODIFY mov_foto5 VARCHAR(1024) NOT NULL DEFAULT '',
  MODIFY crea_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP;

CALL sp_crear_triggers_aud_maestros();
