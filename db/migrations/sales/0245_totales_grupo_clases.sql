-- A product's accounts come from the first of its subgroup, group and family
-- that carries them (sp_totales_tmpven), so the capture's groups are kept by
-- all three: two products of one family under different groups may post on
-- different accounts.
ALTER TABLE tmp_totales_grupo
  ADD COLUMN IF NOT EXISTS gru VARCHAR(20) NOT NULL DEFAULT '' AFTER fam,
  ADD COLUMN IF NOT EXISTS sub VARCHAR(20) NOT NULL DEFAULT '' AFTER gru,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (tmp_id, con_prod, fam, gru, sub, autor, codiva, poriva, codico, porico, inv,
                   proy);

-- A product given another group or subgroup under lines already captured
-- regroups them too.
DROP TRIGGER IF EXISTS mae_productos_grupo_cambio;
CREATE TRIGGER mae_productos_grupo_cambio AFTER UPDATE ON mae_productos
  FOR EACH ROW
BEGIN
  IF NOT (NEW.empresa <=> OLD.empresa AND NEW.art_codigo <=> OLD.art_codigo
          AND NEW.art_fam <=> OLD.art_fam AND NEW.art_gru <=> OLD.art_gru
          AND NEW.art_sub <=> OLD.art_sub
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
