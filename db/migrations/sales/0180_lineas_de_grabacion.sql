-- Work rows of a save (tmp_grabacion 1): a document that writes its lines
-- as work rows and removes them again inside its own transaction (the
-- contract invoice) writes them in one statement. No other session ever sees
-- them, so no stock is kept for them in tmp_existencias_captura, and the
-- line triggers leave their groups alone: the save sums the capture's groups
-- once from its lines (sp_totales_grupos_captura). Per row, the group
-- upkeep read the header and the product and moved the same group 600 times
-- for a contract of 300 machines, and the stock upkeep moved its one row as
-- often; both cost the save many times what writing the rows costs. A row
-- once written counts in the groups like any other, so the groups' delete
-- and change triggers are as they were.
ALTER TABLE tmp_detalle_inv
  ADD COLUMN IF NOT EXISTS tmp_grabacion TINYINT UNSIGNED NOT NULL DEFAULT 0;

CREATE OR REPLACE TRIGGER tmp_detalle_inv_grupo_alta AFTER INSERT ON tmp_detalle_inv
  FOR EACH ROW
  IF NEW.tmp_grabacion = 0 THEN
    CALL sp_totales_grupo_mover(NEW.tmp_id, NEW.tmp_cod, NEW.tmp_codiva, NEW.tmp_poriva,
                                NEW.tmp_codico, NEW.tmp_porico, NEW.tmp_inv, NEW.tmp_dproy,
                                NEW.tmp_valort, NEW.tmp_baseimp, NEW.tmp_valdesc,
                                NEW.tmp_inciva, NEW.tmp_incico, NEW.tmp_total, 1);
  END IF;

CREATE OR REPLACE TRIGGER tmp_detalle_inv_existencia_alta AFTER INSERT ON tmp_detalle_inv
  FOR EACH ROW
  IF NEW.tmp_grabacion = 0 THEN
    INSERT INTO tmp_existencias_captura (tmp_cod, tmp_bod, tmp_id, lineas, cantidad, total,
                                         descuento)
    VALUES (NEW.tmp_cod, NEW.tmp_bod, NEW.tmp_id, 1, TRUNCATE(NEW.tmp_cantidad, 2),
            NEW.tmp_total, ABS(IFNULL(NEW.tmp_valdesc, 0)))
    ON DUPLICATE KEY UPDATE lineas = lineas + 1, cantidad = cantidad + VALUES(cantidad),
                            total = total + VALUES(total),
                            descuento = descuento + VALUES(descuento);
  END IF;

CREATE OR REPLACE TRIGGER tmp_detalle_inv_existencia_baja AFTER DELETE ON tmp_detalle_inv
  FOR EACH ROW
  IF OLD.tmp_grabacion = 0 THEN
    UPDATE tmp_existencias_captura
       SET lineas = lineas - 1, cantidad = cantidad - TRUNCATE(OLD.tmp_cantidad, 2),
           total = total - OLD.tmp_total, descuento = descuento - ABS(IFNULL(OLD.tmp_valdesc, 0))
     WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id;
    DELETE FROM tmp_existencias_captura
     WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id
       AND lineas <= 0;
  END IF;

-- The old row leaves the stock it was counted in, the new one enters it, each
-- only when it is not a save's.
CREATE OR REPLACE TRIGGER tmp_detalle_inv_existencia_cambio AFTER UPDATE ON tmp_detalle_inv
  FOR EACH ROW
BEGIN
  IF NOT (NEW.tmp_id <=> OLD.tmp_id AND NEW.tmp_cod <=> OLD.tmp_cod
          AND NEW.tmp_bod <=> OLD.tmp_bod AND NEW.tmp_cantidad <=> OLD.tmp_cantidad
          AND NEW.tmp_total <=> OLD.tmp_total AND NEW.tmp_valdesc <=> OLD.tmp_valdesc
          AND NEW.tmp_grabacion <=> OLD.tmp_grabacion) THEN
    IF OLD.tmp_grabacion = 0 THEN
      UPDATE tmp_existencias_captura
         SET lineas = lineas - 1, cantidad = cantidad - TRUNCATE(OLD.tmp_cantidad, 2),
             total = total - OLD.tmp_total,
             descuento = descuento - ABS(IFNULL(OLD.tmp_valdesc, 0))
       WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id;
      DELETE FROM tmp_existencias_captura
       WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id
         AND lineas <= 0;
    END IF;
    IF NEW.tmp_grabacion = 0 THEN
      INSERT INTO tmp_existencias_captura (tmp_cod, tmp_bod, tmp_id, lineas, cantidad, total,
                                           descuento)
      VALUES (NEW.tmp_cod, NEW.tmp_bod, NEW.tmp_id, 1, TRUNCATE(NEW.tmp_cantidad, 2),
              NEW.tmp_total, ABS(IFNULL(NEW.tmp_valdesc, 0)))
      ON DUPLICATE KEY UPDATE lineas = lineas + 1, cantidad = cantidad + VALUES(cantidad),
                              total = total + VALUES(total),
                              descuento = descuento + VALUES(descuento);
    END IF;
  END IF;
END;
