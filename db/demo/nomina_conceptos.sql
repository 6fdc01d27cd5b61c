-- The official data's receivers of the parafiscal contributions on the demo
-- company's years: SENA and ICBF, whose tax ids are public.
UPDATE nom_fijos SET nit_sena = 899999034 WHERE empresa = 1 AND nit_sena = 0;
UPDATE nom_fijos SET nit_icbf = 899999239 WHERE empresa = 1 AND nit_icbf = 0;
