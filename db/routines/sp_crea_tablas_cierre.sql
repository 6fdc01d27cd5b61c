-- The year-end closings make the next year's tables before they write into
-- it: sp_crea_tablas_ctb(año) for the accounting closing (FRMCIERRECTB),
-- sp_crea_tablas_inv(año) for the inventory closing (FRMCIERREINV). Both
-- make every table of the year from its template, as the installation
-- (sp_crear_tablas_anio, which sessions may not run), so a year they make is
-- the same as one the database update makes; a year already there is left as
-- it is. The caller must be an administrator of this database, the
-- installation, or a user with an option of the tools ("Y") in some company.
-- Making a table ends the open transaction, so a caller inside one is refused
-- rather than have its work committed here.
CREATE OR REPLACE PROCEDURE sp_crea_tablas_anio_cierre(IN p_anio INT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR fn_cuenta_global(v_invocador)
          OR EXISTS (SELECT 1 FROM sys_permisos
                      WHERE id = v_invocador AND op_tipo = 'op' AND op_id_1 LIKE 'Y%')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene derecho a generar el cierre de año';
  END IF;
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las tablas del año no se crean dentro de una transacción';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  CALL sp_crear_tablas_anio(p_anio);
END;

CREATE OR REPLACE PROCEDURE sp_crea_tablas_ctb(IN p_anio INT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
  CALL sp_crea_tablas_anio_cierre(p_anio);

CREATE OR REPLACE PROCEDURE sp_crea_tablas_inv(IN p_anio INT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
  CALL sp_crea_tablas_anio_cierre(p_anio);
