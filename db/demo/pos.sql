-- The demo's point of sale: register CAJA01 of the demo company, selling to
-- the walk-in customer from the main warehouse with the electronic invoice's
-- voucher type. Its cashiers are the company's users, made in TeskalERP; the
-- demo's own, "cajero", is made by ./teskal pos (tools/run_folders.sh).
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI)
VALUES (222222222222, 7, '13', 'CLIENTES VARIOS', 'CALLE 72 No. 10-34', '6017458200', '11', '001');

INSERT IGNORE INTO mae_cajapos
  (id, empresa, caja_descripcion, caja_dir, caja_tel, caja_depto, caja_mun, caja_fac, caja_ter,
   caja_zon, caja_bod, caja_cta_efectivo, caja_cta_tdeb, caja_cta_tcre, caja_cta_bonos,
   caja_cta_chq, caja_cta_cdto, caja_cta_separa, caja_nom_impresora, caja_com_abrecaja, caja_comx,
   crea_usuario, crea_fecha)
VALUES
  ('CAJA01', 1, 'CAJA PRINCIPAL', 'CALLE 72 No. 10-34 LOCAL 1', '6017458200', '11', '001', 'FV',
   222222222222, 'NORTE', 1, '110505', '111005', '111005', '110510', '110505', '130505',
   '', '', '', 0, 'demo', NOW());
