-- The capture's lines summed per group of the tax engine (product family and
-- self-withholding mark, tax codes and rates, stock flag, project): the
-- totals read these rows instead of every line. con_prod 0 groups the lines
-- whose code is not a product (no family). lineas counts the group's lines;
-- base, desc_neto and costo are signed sums (a return subtracts), as
-- sp_totales_grupo_mover adds them.
CREATE TABLE IF NOT EXISTS tmp_totales_grupo (
  tmp_id INT UNSIGNED NOT NULL,
  con_prod TINYINT UNSIGNED NOT NULL,
  fam VARCHAR(20) NOT NULL,
  autor TINYINT UNSIGNED NOT NULL,
  codiva VARCHAR(2) NOT NULL,
  poriva DECIMAL(5,2) NOT NULL,
  codico VARCHAR(2) NOT NULL,
  porico DECIMAL(5,2) NOT NULL,
  inv TINYINT UNSIGNED NOT NULL,
  proy VARCHAR(5) NOT NULL,
  lineas INT NOT NULL,
  base DECIMAL(30,4) NOT NULL,
  desc_neto DECIMAL(30,4) NOT NULL,
  costo DECIMAL(30,2) NOT NULL,
  PRIMARY KEY (tmp_id, con_prod, fam, autor, codiva, poriva, codico, porico, inv, proy),
  CONSTRAINT fk_tmp_totales_grupo_cabeza FOREIGN KEY (tmp_id)
    REFERENCES tmp_cabeza (tmp_id) ON DELETE CASCADE
);

-- Every write of a line moves its group in the same statement. A capture's
-- header removed takes its groups with it (the lines go by cascade, which
-- fires no trigger).
CREATE TRIGGER IF NOT EXISTS tmp_detalle_inv_grupo_alta AFTER INSERT ON tmp_detalle_inv
  FOR EACH ROW
  CALL sp_totales_grupo_mover(NEW.tmp_id, NEW.tmp_cod, NEW.tmp_codiva, NEW.tmp_poriva,
                              NEW.tmp_codico, NEW.tmp_porico, NEW.tmp_inv, NEW.tmp_dproy,
                              NEW.tmp_valort, NEW.tmp_baseimp, NEW.tmp_valdesc, NEW.tmp_inciva,
                              NEW.tmp_incico, NEW.tmp_total, 1);

CREATE TRIGGER IF NOT EXISTS tmp_detalle_inv_grupo_baja AFTER DELETE ON tmp_detalle_inv
  FOR EACH ROW
  CALL sp_totales_grupo_mover(OLD.tmp_id, OLD.tmp_cod, OLD.tmp_codiva, OLD.tmp_poriva,
                              OLD.tmp_codico, OLD.tmp_porico, OLD.tmp_inv, OLD.tmp_dproy,
                              OLD.tmp_valort, OLD.tmp_baseimp, OLD.tmp_valdesc, OLD.tmp_inciva,
                              OLD.tmp_incico, OLD.tmp_total, -1);

-- A change that touches none of what the totals read (a comment, a quantity
-- with the same value) leaves the groups alone.
CREATE TRIGGER IF NOT EXISTS tmp_detalle_inv_grupo_cambio AFTER UPDATE ON tmp_detalle_inv
  FOR EACH ROW
BEGIN
  IF NOT (NEW.tmp_id <=> OLD.tmp_id AND NEW.tmp_cod <=> OLD.tmp_cod
          AND NEW.tmp_codiva <=> OLD.tmp_codiva AND NEW.tmp_poriva <=> OLD.tmp_poriva
          AND NEW.tmp_codico <=> OLD.tmp_codico AND NEW.tmp_porico <=> OLD.tmp_porico
          AND NEW.tmp_inv <=> OLD.tmp_inv AND NEW.tmp_dproy <=> OLD.tmp_dproy
          AND NEW.tmp_valort <=> OLD.tmp_valort AND NEW.tmp_baseimp <=> OLD.tmp_baseimp
          AND NEW.tmp_valdesc <=> OLD.tmp_valdesc AND NEW.tmp_inciva <=> OLD.tmp_inciva
          AND NEW.tmp_incico <=> OLD.tmp_incico AND NEW.tmp_total <=> OLD.tmp_total) THEN
    CALL sp_totales_grupo_mover(OLD.tmp_id, OLD.tmp_cod, OLD.tmp_codiva, OLD.tmp_poriva,
                                OLD.tmp_codico, OLD.tmp_porico, OLD.tmp_inv, OLD.tmp_dproy,
                                OLD.tmp_valort, OLD.tmp_baseimp, OLD.tmp_valdesc,
                                OLD.tmp_inciva, OLD.tmp_incico, OLD.tmp_total, -1);
    CALL sp_totales_grupo_mover(NEW.tmp_id, NEW.tmp_cod, NEW.tmp_codiva, NEW.tmp_poriva,
                                NEW.tmp_codico, NEW.tmp_porico, NEW.tmp_inv, NEW.tmp_dproy,
                                NEW.tmp_valort, NEW.tmp_baseimp, NEW.tmp_valdesc,
                                NEW.tmp_inciva, NEW.tmp_incico, NEW.tmp_total, 1);
  END IF;
END;

-- A product made, removed or given another family or mark under lines
-- already captured regroups the captures that hold it. Most products are in
-- no capture: a look at the lines' product index spares them the call.
CREATE TRIGGER IF NOT EXISTS mae_productos_grupo_alta AFTER INSERT ON mae_productos
  FOR EACH ROW
  IF EXISTS (SELECT 1 FROM tmp_detalle_inv d WHERE d.tmp_cod = NEW.art_codigo) THEN
    CALL sp_totales_grupos_rehacer(NEW.empresa, NEW.art_codigo);
  END IF;

CREATE TRIGGER IF NOT EXISTS mae_productos_grupo_baja AFTER DELETE ON mae_productos
  FOR EACH ROW
  IF EXISTS (SELECT 1 FROM tmp_detalle_inv d WHERE d.tmp_cod = OLD.art_codigo) THEN
    CALL sp_totales_grupos_rehacer(OLD.empresa, OLD.art_codigo);
  END IF;

CREATE TRIGGER IF NOT EXISTS mae_productos_grupo_cambio AFTER UPDATE ON mae_productos
  FOR EACH ROW
BEGIN
  IF NOT (NEW.empresa <=> OLD.empresa AND NEW.art_codigo <=> OLD.art_codigo
          AND NEW.art_fam <=> OLD.art_fam
          AND NEW.art_habilita_autor <=> OLD.art_habilita_autor) THEN
    IF NOT (NEW.empresa <=> OLD.empresa AND NEW.art_codigo <=> OLD.art_codigo)
       AND EXISTS (SELECT 1 FROM tmp_detalle_inv d WHERE d.tmp_cod = OLD.art_codigo) THEN
      CALL sp_totales_grupos_rehacer(OLD.empresa, OLD.art_codigo);
    END IF;
    IF EXISTS (SELECT 1 FROM tmp_detalle_inv d WHERE d.tmp_cod = NEW.art_codigo) THEN
      CALL sp_totales_grupos_rehacer(NEW.empresa, NEW.art_codigo);
    END IF;
  END IF;
END;

-- The captures open now.
CALL sp_totales_grupos_rehacer(NULL, NULL);
