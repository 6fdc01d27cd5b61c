-- Third parties with their municipality's and department's names, as the
-- search form and the validation routines read them.
CREATE OR REPLACE VIEW vterceros AS
SELECT t.*, IFNULL(m.mun_nombre, '') AS mun_nombre, IFNULL(d.dep_nombre, '') AS dep_nombre
  FROM mae_terceros t
  LEFT JOIN ref_departamentos d ON d.dep_codigo = t.TER_DEPTO
  LEFT JOIN ref_municipios m ON m.mun_departamento = t.TER_DEPTO AND m.mun_codigo = t.TER_MUNI;
