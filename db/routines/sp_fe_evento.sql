-- What the outside programs read of a company's event ("030" to "033") on a
-- document a supplier sent it (movinv_cab_fe_prv.id p_recibido), in one row,
-- so that they need not know the received documents' tables: the
-- document's code and number, whether it has the event (con_evento), the
-- event as built and as signed, whether the authority accepted it, and the
-- events of the document it accepted, separated by commas. No row when the
-- document is not the company's. It runs with the caller's rights.
CREATE OR REPLACE PROCEDURE sp_fe_evento(IN p_empresa INT UNSIGNED, IN p_recibido INT UNSIGNED,
                                         IN p_evento CHAR(3))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT p.fep_cufe, p.doc_num, e.prv_id IS NOT NULL AS con_evento,
         IFNULL(e.eve_xml, '') AS eve_xml, IFNULL(e.eve_xml_firmado, '') AS eve_xml_firmado,
         IFNULL(e.eve_aceptado, 0) AS eve_aceptado,
         IFNULL((SELECT GROUP_CONCAT(a.evento ORDER BY a.evento)
                   FROM movinv_cab_fe_prv_eve a
                  WHERE a.prv_id = p.id AND a.eve_aceptado = 1), '') AS aceptados
    FROM movinv_cab_fe_prv p
    LEFT JOIN movinv_cab_fe_prv_eve e ON e.prv_id = p.id AND e.evento = p_evento
   WHERE p.id = p_recibido AND p.empresa = p_empresa;
END;
