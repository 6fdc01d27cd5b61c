-- The quantity, cost and discount of the capture's lines kept summed per
-- capture, product and warehouse: the stock check (TRAESALDO) reads one row
-- per open capture of the product instead of every line captured. Each line
-- counts as the check reads it: its quantity cut to two decimals, its
-- discount as a magnitude. The capture's company, voucher type and date stay
-- in its header, read with these rows, so a header changed needs no upkeep
-- here.
CREATE TABLE IF NOT EXISTS tmp_existencias_captura (
  tmp_cod VARCHAR(20) NOT NULL,
  tmp_bod SMALLINT UNSIGNED NOT NULL,
  tmp_id INT UNSIGNED NOT NULL,
  lineas INT NOT NULL,
  cantidad DECIMAL(30,2) NOT NULL,
  total DECIMAL(30,2) NOT NULL,
  descuento DECIMAL(30,2) NOT NULL,
  PRIMARY KEY (tmp_cod, tmp_bod, tmp_id),
  KEY ix_tmp_existencias_captura_cabeza (tmp_id),
  CONSTRAINT fk_tmp_existencias_captura_cabeza FOREIGN KEY (tmp_id)
    REFERENCES tmp_cabeza (tmp_id) ON DELETE CASCADE
);

-- Every write of a line moves its row in the same statement; a row left
-- without lines goes. A header removed takes its rows with it (its lines go
-- by cascade, which fires no trigger).
CREATE TRIGGER IF NOT EXISTS tmp_detalle_inv_existencia_alta AFTER INSERT ON tmp_detalle_inv
  FOR EACH ROW
  INSERT INTO tmp_existencias_captura (tmp_cod, tmp_bod, tmp_id, lineas, cantidad, total,
                                       descuento)
  VALUES (NEW.tmp_cod, NEW.tmp_bod, NEW.tmp_id, 1, TRUNCATE(NEW.tmp_cantidad, 2), NEW.tmp_total,
          ABS(IFNULL(NEW.tmp_valdesc, 0)))
  ON DUPLICATE KEY UPDATE lineas = lineas + 1, cantidad = cantidad + VALUES(cantidad),
                          total = total + VALUES(total), descuento = descuento + VALUES(descuento);

CREATE TRIGGER IF NOT EXISTS tmp_detalle_inv_existencia_baja AFTER DELETE ON tmp_detalle_inv
  FOR EACH ROW
BEGIN
  UPDATE tmp_existencias_captura
     SET lineas = lineas - 1, cantidad = cantidad - TRUNCATE(OLD.tmp_cantidad, 2),
         total = total - OLD.tmp_total, descuento = descuento - ABS(IFNULL(OLD.tmp_valdesc, 0))
   WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id;
  DELETE FROM tmp_existencias_captura
   WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id
     AND lineas <= 0;
END;

-- A change that touches none of what the check reads (a price, a comment)
-- leaves the rows alone.
CREATE TRIGGER IF NOT EXISTS tmp_detalle_inv_existencia_cambio AFTER UPDATE ON tmp_detalle_inv
  FOR EACH ROW
BEGIN
  IF NOT (NEW.tmp_id <=> OLD.tmp_id AND NEW.tmp_cod <=> OLD.tmp_cod
          AND NEW.tmp_bod <=> OLD.tmp_bod AND NEW.tmp_cantidad <=> OLD.tmp_cantidad
          AND NEW.tmp_total <=> OLD.tmp_total AND NEW.tmp_valdesc <=> OLD.tmp_valdesc) THEN
    UPDATE tmp_existencias_captura
       SET lineas = lineas - 1, cantidad = cantidad - TRUNCATE(OLD.tmp_cantidad, 2),
           total = total - OLD.tmp_total, descuento = descuento - ABS(IFNULL(OLD.tmp_valdesc, 0))
     WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id;
    DELETE FROM tmp_existencias_captura
     WHERE tmp_cod = OLD.tmp_cod AND tmp_bod = OLD.tmp_bod AND tmp_id = OLD.tmp_id
       AND lineas <= 0;
    INSERT INTO tmp_existencias_captura (tmp_cod, tmp_bod, tmp_id, lineas, cantidad, total,
                                         descuento)
    VALUES (NEW.tmp_cod, NEW.tmp_bod, NEW.tmp_id, 1, TRUNCATE(NEW.tmp_cantidad, 2),
            NEW.tmp_total, ABS(IFNULL(NEW.tmp_valdesc, 0)))
    ON DUPLICATE KEY UPDATE lineas = lineas + 1, cantidad = cantidad + VALUES(cantidad),
                            total = total + VALUES(total),
                            descuento = descuento + VALUES(descuento);
  END IF;
END;

-- The captures open now.
DELETE FROM tmp_existencias_captura;
INSERT INTO tmp_existencias_captura (tmp_cod, tmp_bod, tmp_id, lineas, cantidad, total, descuento)
SELECT d.tmp_cod, d.tmp_bod, d.tmp_id, COUNT(*), SUM(TRUNCATE(d.tmp_cantidad, 2)),
       SUM(d.tmp_total), SUM(ABS(IFNULL(d.tmp_valdesc, 0)))
  FROM tmp_detalle_inv d
  JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id
 GROUP BY d.tmp_cod, d.tmp_bod, d.tmp_id;
