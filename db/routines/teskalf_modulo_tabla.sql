-- The module whose tables a table is, as the menu option that opens it ('6'
-- production, '7' payroll, '8' credits, '9' budgets, 'A' property, 'E'
-- service stations, 'P' point of sale, 'S' workshop); NULL for a table of no
-- module. A module's tables are here only when its own forms alone write
-- them (the readers of other modules, where there are any, get SELECT).
-- SP_DERECHOS_CUENTA grants a module's tables only to the users holding its
-- right; a table of a new module gets its line here.
CREATE OR REPLACE FUNCTION teskalf_modulo_tabla(p_tabla VARCHAR(64))
  RETURNS VARCHAR(2)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
RETURN CASE WHEN p_tabla LIKE 'nom\_%' THEN '7'
            -- the production monitor's states and consumptions and the batch
            -- plant's imports; not the orders' lines (movinv_odp_YYYY), which
            -- go with any inventory document deleted, nor the families'
            -- production details, which the masters and the orders write
            WHEN p_tabla IN ('movinv_fab_estados', 'tmp_fab_monitor', 'movinv_fab_importa',
                             'tmp_fab_importa') THEN '6'
            WHEN p_tabla LIKE 'cred\_%' THEN '8'
            WHEN p_tabla LIKE 'presup\_%' THEN '9'
            -- the workshop's, but the equipment the purchases register
            WHEN p_tabla LIKE 'taller\_%' AND p_tabla <> 'taller_equipos' THEN 'S'
            -- the service station's
            WHEN p_tabla LIKE 'eds\_%' THEN 'E'
            -- the condominium's masters and each year's units of the
            -- vouchers' lines (proph_det_YYYY), which the instalments, the
            -- refinancing and the receivables read
            WHEN p_tabla LIKE 'proph\_%' THEN 'A'
            -- the point of sale's registers, day bases and redeemed vouchers
            WHEN p_tabla IN ('mae_cajapos', 'movpos_base', 'pos_bonos') THEN 'P' END;
