-- What the payroll form's master lists show beyond the payroll of nomina.sql:
-- the official data of the year before (from the official minimum wage, the
-- UVT of both years) and an employee who left the company the year before,
-- linked as an employee with her employee row marked retired.
SET @nom_ano = IFNULL((SELECT MAX(anio) FROM ref_nom_salario_minimo WHERE anio <= YEAR(CURDATE())),
                      YEAR(CURDATE()));

INSERT IGNORE INTO nom_fijos (empresa, ano, sal_minimo, aux_trans, val_uvt, exonerado)
SELECT 1, anio, smmlv_cop, auxilio_transporte_cop, 0, 1
  FROM ref_nom_salario_minimo WHERE anio = @nom_ano - 1;
-- The UVT of each year, as the DIAN fixed it (ref_uvt).
UPDATE nom_fijos f JOIN ref_uvt u ON u.anio = f.ano SET f.val_uvt = u.valor
 WHERE f.empresa = 1 AND f.val_uvt = 0;

INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_EMAIL)
VALUES (1032415678, 2, '13', 'RAMÍREZ TORRES LUISA FERNANDA', 'CALLE 80 No. 24-30', '3156789012',
        '11', '001', 'luisa.ramirez@correo.com.co');
INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (1032415678, 2);
INSERT IGNORE INTO nom_mae_empleados (empresa, nit, estado, val_sal, cat_arl, cod_suc,
                                      cod_cen, tip_contrato, fec_ini)
VALUES (1, 1032415678, 'R', 1900000, 1, 'BOGOT', '10', 'FIJO', MAKEDATE(@nom_ano - 2, 15));
