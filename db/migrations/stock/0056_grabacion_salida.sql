-- What the save of an issue writes beyond the purchase's columns: the kit a
-- line came from (its kit product beside the kit number), and the unit sale
-- value of a consignment delivery, which det_desc_por holds for these
-- documents and which a percentage's width could not take.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_kit VARCHAR(20) NOT NULL DEFAULT '''' AFTER det_mandante,
   MODIFY COLUMN det_desc_por DECIMAL(17,3) NOT NULL DEFAULT 0');
