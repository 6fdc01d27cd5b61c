-- The authority's reference lines keep their form version under dian_ver,
-- the name the tax-form forms read; the rows stay as they are.
ALTER TABLE ref_dian_formularios RENAME COLUMN IF EXISTS dian_version TO dian_ver;
