-- The routines that wrote the books beside their kernels, now the kernel's
-- named operations under the kernel's names (db/routines/sp_kernel_*.sql):
-- the old names are taken away so that no account keeps a door to them.
DROP PROCEDURE IF EXISTS sp_proceso_renumera;
DROP PROCEDURE IF EXISTS sp_fe_cambiafecha;
DROP PROCEDURE IF EXISTS sp_proceso_syncniif;
DROP PROCEDURE IF EXISTS sp_reversa_legconsignainv;
DROP PROCEDURE IF EXISTS sp_proceso_recosteoventa;
DROP PROCEDURE IF EXISTS sp_ventas_deslegaliza;
DROP PROCEDURE IF EXISTS sp_nc_devuelto;
DROP PROCEDURE IF EXISTS sp_crea_lotes_inv;
DROP PROCEDURE IF EXISTS sp_crea_series_inv;
DROP PROCEDURE IF EXISTS sp_add_documento_taxes;
DROP PROCEDURE IF EXISTS sp_add_detalle_taxes;
