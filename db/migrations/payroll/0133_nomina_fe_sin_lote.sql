-- The electronic payroll's builder writes the month's records itself: the
-- batch it handed its writers, and the writers, are gone.
DROP PROCEDURE IF EXISTS sp_fe_lote;
DROP PROCEDURE IF EXISTS sp_fe_registros_nom;
DROP PROCEDURE IF EXISTS sp_fe_xml_lote;
