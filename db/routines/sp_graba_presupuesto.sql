-- sp_graba_presupuesto(cab_id, empresa, ano, nombre, responsable, fecha,
-- usuario): a budget's header, inside the caller's transaction (it never
-- commits). Id 0 makes a new header; any other id changes that budget of the
-- company. Answers one row, nuevo_id, the budget's cab_id; no row when the
-- id names no budget of the company (another session deleted it). The date
-- is kept as the text the form made of its box, whatever day it names.
CREATE OR REPLACE PROCEDURE sp_graba_presupuesto(IN p_cab INT UNSIGNED, IN p_empresa INT UNSIGNED,
                                                 IN p_ano SMALLINT UNSIGNED,
                                                 IN p_nombre VARCHAR(100),
                                                 IN p_responsable BIGINT UNSIGNED,
                                                 IN p_fecha CHAR(10), IN p_usuario VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_cab = 0 THEN
    INSERT INTO presup_cab (empresa, presup_ano, presup_nom, presup_fec, presup_responsable,
                            presup_usuario)
    VALUES (p_empresa, p_ano, p_nombre, p_fecha, p_responsable, RTRIM(p_usuario));
    SELECT LAST_INSERT_ID() AS nuevo_id;
  ELSE
    UPDATE presup_cab
       SET presup_nom = p_nombre, presup_fec = p_fecha, presup_responsable = p_responsable,
           presup_usuario = RTRIM(p_usuario)
     WHERE cab_id = p_cab AND empresa = p_empresa;
    SELECT cab_id AS nuevo_id FROM presup_cab WHERE cab_id = p_cab AND empresa = p_empresa;
  END IF;
END;
