-- Brings each account's tax kind (mae_puc.puc_tipoimp) to the kind's code
-- (ref_tipoimp.ID). The chart form once kept the first 20 characters of the
-- kind's name instead: a start that names one kind takes its code; the
-- withholdings on VAT and on ICA, which both began "Retención sobre el I",
-- are told apart by the account (the chart's 2367 and 135517 are VAT's, 2368
-- and 135518 ICA's) or by its name; a start that names several kinds and no
-- rule settles is cleared, for the kind to be chosen again in the form. A
-- code already kept, and a text that names no kind, stay as they are. Run by
-- the migration that made the change; running it again changes nothing.
CREATE OR REPLACE PROCEDURE sp_tipoimp_codigos()
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  UPDATE mae_puc p
     SET p.puc_tipoimp =
           CASE
             WHEN (SELECT COUNT(*) FROM ref_tipoimp r
                    WHERE LEFT(r.nombre, CHAR_LENGTH(p.puc_tipoimp)) = p.puc_tipoimp) = 1
               THEN (SELECT r.ID FROM ref_tipoimp r
                      WHERE LEFT(r.nombre, CHAR_LENGTH(p.puc_tipoimp)) = p.puc_tipoimp)
             WHEN p.puc_tipoimp = 'Retención sobre el I'
                  AND (p.puc_cod LIKE '2367%' OR p.puc_cod LIKE '135517%'
                       OR p.puc_nom REGEXP '\\bIVA\\b|VENTAS') THEN '05'
             WHEN p.puc_tipoimp = 'Retención sobre el I'
                  AND (p.puc_cod LIKE '2368%' OR p.puc_cod LIKE '135518%'
                       OR p.puc_nom REGEXP '\\bICA\\b|INDUSTRIA') THEN '07'
             ELSE ''
           END
   WHERE p.puc_tipoimp <> ''
     AND NOT EXISTS (SELECT 1 FROM ref_tipoimp c WHERE c.ID = p.puc_tipoimp)
     AND EXISTS (SELECT 1 FROM ref_tipoimp r
                  WHERE LEFT(r.nombre, CHAR_LENGTH(p.puc_tipoimp)) = p.puc_tipoimp);
END;
