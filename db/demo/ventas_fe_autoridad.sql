-- The simulated tax authority's numbering resolutions for the demo company's
-- tax id, the ones TAXWIRE "rangofactura" brings into fe_rangos: the same two
-- of the prefix SETP the desk already shows.
INSERT INTO fe_autoridad_rangos (nit, ResolutionNumber, ResolutionDate, Prefix, FromNumber,
                                 ToNumber, ValidDateFrom, ValidDateTo, TechnicalKey)
SELECT e.nit, r.ResolutionNumber, r.ResolutionDate, r.Prefix, r.FromNumber, r.ToNumber,
       r.ValidDateFrom, r.ValidDateTo, r.TechnicalKey
  FROM fe_rangos r
  JOIN empresas e ON e.cod = r.empresa
 WHERE r.empresa = 1
 ORDER BY r.id;
