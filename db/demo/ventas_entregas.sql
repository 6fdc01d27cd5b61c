-- The delivery points of the transport company, for the delivery data of its
-- invoices and notes ("Sucursal Tercero" of the delivery dialog).
INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom, tsuc_contacto, tsuc_dir, tsuc_tel, tsuc_ciu)
SELECT 901245873, s.nom, s.contacto, s.dir, s.tel, s.ciu
  FROM (SELECT 'BODEGA FONTIBÓN' nom, 'CAMILO SUÁREZ' contacto, 'CALLE 17 No. 116-30' dir,
               '6014211100' tel, 'BOGOTÁ, D.C.' ciu
        UNION ALL SELECT 'CENTRO DE DISTRIBUCIÓN FUNZA', 'LAURA NIÑO', 'KM 2 VÍA FUNZA-SIBERIA',
                         '6018255500', 'FUNZA') s
 WHERE NOT EXISTS (SELECT 1 FROM mae_terceros_suc x WHERE x.ter_nit = 901245873);
