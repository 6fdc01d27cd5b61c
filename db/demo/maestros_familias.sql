-- The demo's families post with the accounts they carry: "Contabilizar" on.
UPDATE mae_prod_fam SET contab = 1 WHERE empresa = 1 AND puc_compra <> '';
