-- The messages of the main menu's alerts panel for a company and user, oldest
-- first: those addressed to the user or to every user of the company, in force
-- today, and for an alert kind only when the user was given that kind.
CREATE OR REPLACE PROCEDURE sp_consulta_alertas(IN p_empresa INT UNSIGNED, IN p_usuario VARCHAR(100))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(TRIM(IFNULL(p_usuario, '')));
  SELECT a.tipo AS tmp_tipo, a.origen AS tmp_origen, a.mensaje AS tmp_mensaje
    FROM mae_alertas a
   WHERE a.empresa = p_empresa
     AND (a.usu_id = '' OR a.usu_id = v_usuario)
     AND (a.desde IS NULL OR a.desde <= CURDATE())
     AND (a.hasta IS NULL OR a.hasta >= CURDATE())
     AND (a.alerta_id IS NULL
          OR EXISTS (SELECT 1 FROM usu_alertas u
                      WHERE u.empresa = a.empresa AND u.usu_id = v_usuario
                        AND u.usu_alerta = a.alerta_id))
   ORDER BY a.id;
END;
